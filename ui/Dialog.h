#pragma once
// The one reusable yes/no dialog of the UI manager (template "UI/Dialog").
// With a no-action it shows a yes and a no button, without one a single
// confirm button. The buttons only invoke the stored actions; callers close
// the dialog themselves when they should.
//
// Until the UI toolkit is in, the text and the button labels are plain state
// and the dialog closes without an animation.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace torvane {

class Dialog : public Component {
 public:
  const char* TypeName() const override { return "Dialog"; }

  // The yes and confirm buttons call Yes, the no button No.
  void Yes();
  void No();
  // Closing: the dialog hides once its closing animation ends.
  virtual void OnClose();
  // Deactivates the dialog object.
  virtual void DisablePanel();
  virtual void EnablePanel() {}

  // Button objects (template).
  Ref<GameObject> m_pYesButton;
  Ref<GameObject> m_pNoButton;
  Ref<GameObject> m_pConfirmButton;
  // Labels given by the caller; empty keeps the dialog's own.
  std::string m_sYesText;
  std::string m_sNoText;
  std::function<void()> m_pYes;
  std::function<void()> m_pNo;

  // What the dialog shows: its text and its three button labels.
  std::string m_sContentText;
  std::string m_sYesLabel;
  std::string m_sNoLabel;
  std::string m_sConfirmLabel;

 protected:
  // Once in the dialog's life: the labels, from the caller's texts or the defaults.
  void Start() override;

 private:
  static const RegisterComponent<Dialog> s_Registration;
};

}  // namespace torvane
