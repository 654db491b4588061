#pragma once
// The one reusable yes/no dialog of the UI manager (template "UI/Dialog").
// With a no-action it shows a yes and a no button, without one a single
// confirm button. The buttons only invoke the stored actions; callers close
// the dialog themselves when they should. Closing plays "Disable", whose end
// deactivates the dialog (at once when the dialog has no animator).

#include <functional>
#include <string>

#include "platform/AnimationEvent.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/Widgets.h"

namespace torvane {

class Dialog : public Component {
  TORVANE_COMPONENT(Dialog)

  // The yes and confirm buttons call Yes, the no button No.
  void Yes();
  void No();
  // Closing: the dialog hides once its closing animation ends.
  virtual void OnClose();
  // Deactivates the dialog object.
  virtual void DisablePanel();
  virtual void EnablePanel() {}

  // Plays the state of the dialog's animator; false when it cannot.
  bool PlayState(int32_t iStateHash);

  Ref<Text> m_pContentText;
  // Button objects and their labels (template).
  Ref<GameObject> m_pYesButton;
  Ref<GameObject> m_pNoButton;
  Ref<GameObject> m_pConfirmButton;
  Ref<Text> m_pYesText;
  Ref<Text> m_pNoText;
  Ref<Text> m_pConfirmText;
  // Labels given by the caller; empty keeps the dialog's own.
  std::string m_sYesText;
  std::string m_sNoText;
  std::function<void()> m_pYes;
  std::function<void()> m_pNo;

 protected:
  // Once in the dialog's life: the labels, from the caller's texts or the defaults.
  void Start() override;

 private:
  Ref<Animator> m_pAnim;
  static const RegisterComponent<Dialog> s_Registration;
  static const RegisterAnimationEvents<Dialog> s_AnimationEvents;
  static const RegisterUIEvents<Dialog> s_UIEvents;
};

}  // namespace torvane
