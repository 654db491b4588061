#pragma once
// A world for item tests: the test data's templates, a game manager, and item
// definitions that the test adds and that are taken out again (earlier ones
// put back) when it ends. The local player's id is put back too, so a fixture
// may set it. Fixtures add the UI manager and the match they need.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/ItemEnums.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/DefinitionScope.h"
#include "support/EngineFixture.h"

namespace torvane::test {

class ItemTestWorld : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
    m_iOldPlayerId = StaticInfo::PlayerId;
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  }

  void TearDown() override {
    // Objects go first: they may still read their definitions as they go.
    EngineTest::TearDown();
    m_items.Restore();
    StaticInfo::PlayerId = m_iOldPlayerId;
    Resources::SetRoot(m_sOldRoot);
  }

  static int32_t RootMask(ERootItemType eRoot) { return int32_t{1} << static_cast<int32_t>(eRoot); }

  // A fresh definition of the kind, knowing only its type.
  ItemInitial* Define(EItemType eType) {
    ItemInitial& item = m_items.Define(eType);
    item.m_eItemType = eType;
    return &item;
  }
  // The same, with one root type.
  ItemInitial* Define(EItemType eType, ERootItemType eRoot) {
    ItemInitial* pItem = Define(eType);
    pItem->m_iRootItemType = RootMask(eRoot);
    return pItem;
  }
  // Gives the definition the kind's own name.
  static ItemInitial* Named(ItemInitial* pItem) {
    pItem->m_sName = std::string(EnumNames<EItemType>::Name(pItem->m_eItemType));
    return pItem;
  }

  GameManager* m_pGameManager = nullptr;

 private:
  DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
  std::string m_sOldRoot;
  int32_t m_iOldPlayerId = 0;
};

}  // namespace torvane::test
