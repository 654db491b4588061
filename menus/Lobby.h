#pragma once
// The main-menu scene's singleton. When the lobby starts it puts the choices
// of a new battle back to their defaults; its handlers are bound to the
// lobby's buttons.

#include <functional>
#include <memory>

#include "core/Clock.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace torvane {

class AsyncOperation;

class Lobby : public SingletonComponent<Lobby> {
  TORVANE_COMPONENT(Lobby)

  // Asks twice, then deletes every saved key and quits.
  void DeleteArchive();

  // Redraws what the lobby shows of the profile: the coin count.
  void RefreshUI();

  // ---- Starting a battle ------------------------------------------------------
  // The start button: the guarded start below.
  void StartMatch();
  // Unless a start was accepted in the last 10 seconds: a new run (the
  // scene's AI count, nothing played yet) and the intermission scene loaded
  // in the background, replacing the lobby as soon as it is ready. False
  // when the guard refused it or the intermission scene is not in the build.
  bool Confirm();
  static constexpr float StartGuardSeconds = 10.0f;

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
  // A new clock counts as elapsed, so the first start is accepted.
  Clock m_pStartGuardClock{StartGuardSeconds};
  std::shared_ptr<AsyncOperation> m_pLoadOperation;

  static const RegisterComponent<Lobby> s_Registration;
};

}  // namespace torvane
