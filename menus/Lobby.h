#pragma once
// The main-menu scene's singleton. When the lobby starts it puts the choices
// of a new battle back to their defaults; its handlers are bound to the
// lobby's buttons.

#include <functional>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace torvane {

class Lobby : public SingletonComponent<Lobby> {
  TORVANE_COMPONENT(Lobby)

  // Asks twice, then deletes every saved key and quits.
  void DeleteArchive();

  // Redraws what the lobby shows of the profile: the coin count.
  void RefreshUI();

  // Holds the lobby's widgets (shown and hidden by the UI manager).
  Ref<GameObject> m_pRootContainer;
  // May be absent.
  Ref<Text> m_pCoinText;

 protected:
  // New-battle defaults of the game manager.
  void Start() override;

 private:
  // The two confirmations' actions, made once and reused.
  std::function<void()> m_pDeleteArchiveYes;
  std::function<void()> m_pDeleteArchiveConfirmYes;
  std::function<void()> m_pDeleteArchiveNo;

  static const RegisterComponent<Lobby> s_Registration;
};

}  // namespace torvane
