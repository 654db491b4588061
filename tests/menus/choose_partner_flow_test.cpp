/*
 * Drives the partner chooser as the step between asking for a panel and seeing it. A request for
 * the shop first lands in the chooser, which holds the offers and shop id; picking a character
 * then opens the shop beside that character's backpack and leaves a return action bound on the
 * chooser. The persist records made in the fixture decide which ids can be picked, and the static
 * selected id carries the choice between panels.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "content/ShopItemData.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/Translation.h"
#include "menus/BackPackPanel.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/DepositoryPanel.h"
#include "menus/Lobby.h"
#include "menus/ShopPanel.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class ChoosePartnerFlowTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    m_pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    // The selected id is static and outlives a test, so it is put back to 0 both here and in
    // TearDown.
    ChoosePartnerPanel::m_iSelectedId = 0;
    // Two characters, ids 0 and -1, each with four empty slots. The tests pick -1 because it
    // differs from the starting selection of 0.
    for (int32_t iId : {0, -1}) {
      auto pRecord = std::make_shared<CharacterPersist>();
      pRecord->m_iId = iId;
      for (int i = 0; i < 4; ++i) pRecord->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
      m_pPersist->m_pCharacterPersistList.push_back(pRecord);
    }
    Frames(1);
  }
  void TearDown() override {
    ChoosePartnerPanel::m_iSelectedId = 0;
    test::UITestWorld::TearDown();
  }

  PersistManager* m_pPersist = nullptr;
};

TEST_F(ChoosePartnerFlowTest, ChoosingAMateForTheShopOpensItBesideTheMatesBackpack) {
  auto pOffers = std::make_shared<ChoosePartnerPanel::ShopItemDataList>();
  ShopPanel::ShowShopPanel(pOffers, 23, false);
  ChoosePartnerPanel* pChooser = m_pUi->GetActiveUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel);
  ASSERT_NE(pChooser, nullptr);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::ShopPanel));
  EXPECT_EQ(pChooser->m_pShopItemDataList, pOffers);
  EXPECT_EQ(pChooser->m_iId, 23);

  // Choosing closes the chooser and opens two panels in its place; the shop gets the id 23 that
  // the chooser was holding.
  pChooser->ChoosePartner(-1);
  EXPECT_EQ(ChoosePartnerPanel::m_iSelectedId, -1);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::ChoosePartnerPanel));
  ShopPanel* pShop = m_pUi->GetActiveUIBase<ShopPanel>(EUIType::ShopPanel);
  BackPackPanel* pBackPack = m_pUi->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pShop, nullptr);
  ASSERT_NE(pBackPack, nullptr);
  EXPECT_EQ(pShop->m_iShopId, 23);
  // Addresses are compared, not contents: the backpack panel must work on the record's own list,
  // so that what is bought ends up in that character's record.
  EXPECT_EQ(pBackPack->m_pStackItemList, &m_pPersist->FindCharacterPersist(-1)->m_pBackPackDataList);
  EXPECT_TRUE(pChooser->m_pBackToShopPanelActionParam.HasAction());
  EXPECT_FALSE(pChooser->m_pBackToDepositoryPanelActionParam.HasAction());
  EXPECT_FALSE(pChooser->m_pBackToWorkTablePanelActionParam.HasAction());

  // Opening the storage the ordinary way forgets the pending return.
  DepositoryPanel::ShowDepositoryPanel(false);
  EXPECT_FALSE(pChooser->m_pBackToShopPanelActionParam.HasAction());
  EXPECT_EQ(pChooser->m_pShopItemDataList, nullptr);
}

TEST_F(ChoosePartnerFlowTest, ChoosingACharacterWithoutABackpackIsRefused) {
  m_pUi->ShowSurface(EUIType::ChoosePartnerPanel, {std::any(&m_pPersist->m_pDepositoryPersistList)});
  ChoosePartnerPanel* pChooser = m_pUi->GetActiveUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel);
  ASSERT_NE(pChooser, nullptr);
  // No record has the id -7. The refusal must leave the chooser open and bind no return action, so
  // that the player can pick again.
  pChooser->ChoosePartner(-7);
  EXPECT_EQ(m_pUi->PopMessageText(), Translation::TheCharacterIsDead());
  EXPECT_TRUE(m_pUi->UIBaseIsActive(EUIType::ChoosePartnerPanel));
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_FALSE(pChooser->m_pBackToDepositoryPanelActionParam.HasAction());
}

}  // namespace
}  // namespace torvane
