#pragma once
// The main-menu scene's singleton. When the lobby starts it puts the choices
// of a new battle back to their defaults; its handlers are bound to the
// lobby's buttons.

#include <functional>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace torvane {

class Lobby : public SingletonComponent<Lobby> {
 public:
  const char* TypeName() const override { return "Lobby"; }

  // Asks twice, then deletes every saved key and quits.
  void DeleteArchive();

  // Holds the lobby's widgets (shown and hidden by the UI manager).
  Ref<GameObject> m_pRootContainer;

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
