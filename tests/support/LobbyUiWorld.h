#pragma once
// The objects the lobby's panels need to open through the UI manager: the
// asset paths, the game and save managers, a "UIRoot" and the lobby, with
// the real resources folder as the root. Made in a test's SetUp once the
// engine is up; the engine's tear-down destroys the objects, and dropping
// this puts the old resources root back. Header-only: only the game's test
// binaries include it.

#include <string>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "menus/Lobby.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "ui/StackItemContainer.h"
#include "ui/UIManager.h"

namespace torvane::test {

class LobbyUiWorld {
 public:
  LobbyUiWorld() : m_sOldRoot(Resources::Root()) {
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    GameObject::Create("UIRoot");
    GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    StackItemContainer::m_pSelectedStackItem.reset();
  }
  ~LobbyUiWorld() {
    StackItemContainer::m_pSelectedStackItem.reset();
    Resources::SetRoot(m_sOldRoot);
  }
  LobbyUiWorld(const LobbyUiWorld&) = delete;
  LobbyUiWorld& operator=(const LobbyUiWorld&) = delete;

  UIManager* Ui() const { return m_pUi; }

 private:
  std::string m_sOldRoot;
  UIManager* m_pUi = nullptr;
};

}  // namespace torvane::test
