#pragma once
// Opens, closes, looks up and refreshes every panel by its EUIType, and owns
// the small shared services that talk to the player: the reusable yes/no
// dialog, the pop message with its queue of waiting messages, the pooled
// flow texts (rising numbers and labels), and the switches that show or hide
// the HUD, the minimap and the lobby together.
//
// A panel is made from its template the first time it is opened in a scene,
// parented under the scene's "UIRoot" keeping its template layout, and kept:
// closing only deactivates it. The dialog and the pop-message object are made
// on first use, reused, and made again once their scene's root is gone.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "content/ItemEnums.h"
#include "core/ObjectPool.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "ui/Dialog.h"
#include "ui/FlowText.h"
#include "ui/UIBase.h"
#include "ui/UIEnums.h"

namespace torvane {

class Transform;

class UIManager : public SingletonComponent<UIManager> {
  TORVANE_COMPONENT(UIManager)

  // At most this many messages wait while one shows.
  static constexpr std::size_t MaxQueuedPopMessages = 5;

  struct PopMessage {
    std::string m_sText;
    float m_fSeconds = 0.0f;
  };

  // ---- Panels ---------------------------------------------------------------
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

  // ---- Dialog ---------------------------------------------------------------
  // Shows the dialog: yes and no buttons when pNo is given, else a single
  // confirm button. Without pYes the yes or confirm button just closes it.
  // Empty labels keep the dialog's own.
  void ShowDialog(const std::string& sText, std::function<void()> pYes, std::function<void()> pNo,
                  const std::string& sYesText = "", const std::string& sNoText = "");
  void HideDialog();

  // ---- Pop messages and flow texts -------------------------------------------
  // Shows the text for 2 seconds, or queues it while another message shows.
  void ShowPopMessage(const std::string& sText);
  // Shows the text for fSeconds. While a message shows, the text waits in
  // the queue instead (unless bForce: it replaces the one on screen): at most
  // five wait, and a text already waiting is not queued again.
  void ShowPopMessage(const std::string& sText, float fSeconds, bool bForce);
  // The text of the message on screen; empty when none shows (also when the
  // pop-message template is missing: the message then only keeps its time).
  std::string PopMessageText() const;

  // A pooled text at the local position under the UI root for fLifeTime
  // seconds of game time.
  void ShowFlowText(const std::string& sText, float fX, float fY, float fLifeTime);
  // Damage taken as a rising number; quick series spread out.
  void ShowBeHitFlowText(float fDamage);

  // ---- Roots, pointer and background panels -----------------------------------
  // The scene's "UIRoot", looked up again after a scene change (which also
  // drops the idle flow texts of the old scene); null when the scene has none.
  Transform* GetUIRoot();
  // True when the pointer is over a widget on the layer "UI".
  bool BlockUI();

  // Show or hide the HUD's widgets, the lobby's widgets, or all together.
  void ActiveInGamePanel(bool bActive);
  void ActiveLobbyPanel(bool bActive);
  void ActiveAllBGPanel(bool bActive);
  void ActiveInGamePanelAndMinimap(bool bActive);
  // Shows or hides the minimap, where the scene has one with its picture.
  void ActiveMinimap(bool bActive);
  // Redraws the lobby when there is one.
  void LobbyRefreshUI();

  // The first skill icon that matches: "Summon" matches every summoning
  // skill, any other sprite the skill of its own name. Null when none.
  SpriteHandle GetMagicSprite(EMagic eMagic) const;

  // ---- State ------------------------------------------------------------------
  std::vector<SpriteHandle> m_pMagicSpriteList;
  SpriteHandle m_pCoinSprite;
  // Kept panels by type; an entry reads null once its panel is destroyed.
  std::map<EUIType, Ref<UIBase>> m_pActiveUI;
  Ref<Transform> m_pUIRoot;
  ObjectPool<FlowText> m_pFlowTextPool{"UI/FlowText"};
  Ref<Text> m_pPopMessageText;
  Ref<Text> m_pPopMessageShadowText;
  std::vector<PopMessage> m_pPopMessageQueue;
  bool m_bPopMessageShowing = false;
  // The message on screen, as given.
  PopMessage m_pShowingPopMessage;
  // Seconds left of the message on screen.
  float m_fPopMessageTime = 0.0f;
  Ref<Dialog> m_pDialog;
  Ref<EventSystem> m_pEventSystem;
  std::vector<RaycastResult> m_pRaycastResults;

 protected:
  // Turns the authored sprite names into sprites.
  void Awake() override;
  // Counts down the message on screen, then shows the next waiting one.
  void Update() override;

 private:
  // Authored: names of the skill icons and of the coin icon.
  std::vector<std::string> m_pMagicSpriteNames;
  std::string m_sCoinSpriteName;

  static const RegisterComponent<UIManager> s_Registration;
};

}  // namespace torvane
