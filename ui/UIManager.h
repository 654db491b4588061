#pragma once
// Opens, closes, looks up and refreshes every panel by its EUIType, and owns
// the small shared services that talk to the player: the reusable yes/no
// dialog, the pop-message strip with its queue of waiting messages, and the
// switches that show or hide the HUD and the lobby together.
//
// A panel is made from its template the first time it is opened in a scene,
// parented under the scene's "UIRoot" and kept: closing only deactivates it.
// Until the UI toolkit is in, what the pop-message strip shows is plain state
// (m_sPopMessageText while m_bPopMessageShowing).

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "ui/Dialog.h"
#include "ui/UIBase.h"
#include "ui/UIEnums.h"

namespace torvane {

class Transform;

class UIManager : public SingletonComponent<UIManager> {
 public:
  // At most this many messages wait while one shows.
  static constexpr std::size_t MaxQueuedPopMessages = 5;

  struct PopMessage {
    std::string m_sText;
    float m_fSeconds = 0.0f;
  };

  const char* TypeName() const override { return "UIManager"; }

  // Opens the panel of that type with the arguments. A panel that is open
  // already stays as it is (its InitArgs is not called again); a kept hidden
  // one is shown again; a missing one is made from its template.
  void ShowSurface(EUIType eType, const UIArgs& pArgs = {});
  // Deactivates the kept panel, without animation.
  void HideSurface(EUIType eType);
  // Activates the kept panel without calling InitArgs.
  void DisplaySurface(EUIType eType);
  // Plays the kept, open panel's closing.
  void CloseActiveUIBase(EUIType eType);
  void RefreshUIBase(EUIType eType);
  bool UIBaseIsActive(EUIType eType) const;
  // The first of the types whose panel is open, or None.
  EUIType GetEnterUIType(std::span<const EUIType> pTypes) const;

  // The kept panel of the type when it is a T, or null.
  template <class T>
  T* GetUIBase(EUIType eType) const {
    const auto found = m_pActiveUI.find(eType);
    return found == m_pActiveUI.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
  }
  // The same, and null as well when the panel is not open.
  template <class T>
  T* GetActiveUIBase(EUIType eType) const {
    T* pPanel = GetUIBase<T>(eType);
    return pPanel && pPanel->m_bActiveGO ? pPanel : nullptr;
  }

  // Shows the dialog: yes and no buttons when pNo is given, else a single
  // confirm button. Without pYes the yes or confirm button just closes it.
  // Empty labels keep the dialog's own.
  void ShowDialog(const std::string& sText, std::function<void()> pYes, std::function<void()> pNo,
                  const std::string& sYesText = "", const std::string& sNoText = "");
  void HideDialog();

  // Shows the text for 2 seconds, or queues it while another message shows.
  void ShowPopMessage(const std::string& sText);
  // Shows the text for fSeconds. While a message shows, the text waits in
  // the queue instead (unless bForce: it replaces the one on screen): at most
  // five wait, and a text already waiting is not queued again.
  void ShowPopMessage(const std::string& sText, float fSeconds, bool bForce);

  // The scene's "UIRoot", looked up again after a scene change; null when the
  // scene has none.
  Transform* GetUIRoot();

  // Show or hide the HUD's widgets, the lobby's widgets, or both.
  void ActiveInGamePanel(bool bActive);
  void ActiveLobbyPanel(bool bActive);
  void ActiveAllBGPanel(bool bActive);
  // Shows or hides the minimap, where the scene has one with its picture.
  void ActiveMinimap(bool bActive);

  // Kept panels by type; an entry reads null once its panel is destroyed.
  std::map<EUIType, Ref<UIBase>> m_pActiveUI;
  Ref<Transform> m_pUIRoot;
  Ref<Dialog> m_pDialog;
  std::vector<PopMessage> m_pPopMessageQueue;
  bool m_bPopMessageShowing = false;
  // Seconds left of the message on screen.
  float m_fPopMessageTime = 0.0f;
  // The text of the pop-message strip.
  std::string m_sPopMessageText;

 protected:
  // Counts down the message on screen, then shows the next waiting one.
  void Update() override;

 private:
  static const RegisterComponent<UIManager> s_Registration;
};

}  // namespace torvane
