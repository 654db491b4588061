// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "content/ItemInitial.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/DailySignPanel.h"
#include "menus/HeroPanel.h"
#include "menus/Lobby.h"
#include "menus/PartnerPanel.h"
#include "menus/WorkTablePanel.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/UITestWorld.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

// World for the crafting tests: one character with three empty slots, two plain materials and two
// recipes. Tests fill slots through m_pBackPack, open the work table and call OnMake directly,
// then read the result from the same slots.
class WorkTablePanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    m_pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    // Static, so a choice made by an earlier test would otherwise still apply.
    ChoosePartnerPanel::m_iSelectedId = 0;
    auto pPlayer = std::make_shared<CharacterPersist>();
    for (int i = 0; i < 3; ++i) pPlayer->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
    m_pPersist->m_pCharacterPersistList.push_back(pPlayer);
    // Points into the character's record. It stays valid because the persist manager's list shares
    // ownership of that record.
    m_pBackPack = &pPlayer->m_pBackPackDataList;

    Define(EItemType::Ammo556, 30, {});
    Define(EItemType::AK47, 1, {});
    // Made from three rounds; made from a rifle.
    m_pFromAmmo = Define(EItemType::Ammo762, 30, {EItemType::Ammo556, EItemType::Ammo556, EItemType::Ammo556});
    // This recipe needs a rifle, which no test puts into the backpack, so it stands for one that
    // cannot be made.
    m_pFromRifle = Define(EItemType::AmmoShotgun, 30, {EItemType::AK47});
    Frames(1);
  }
  void TearDown() override {
    test::UITestWorld::TearDown();
  }

  ItemInitial* Define(EItemType eType, int32_t iStackLimit, std::vector<EItemType> pMaterials) {
    ItemInitial* pItem = UITestWorld::Define(eType, iStackLimit);
    // An empty list means a plain material: the formula is then left as the base Define made it.
    if (!pMaterials.empty()) pItem->m_pFormulaItemTypeList = std::move(pMaterials);
    return pItem;
  }

  PersistManager* m_pPersist = nullptr;
  StackItem::List* m_pBackPack = nullptr;
  ItemInitial* m_pFromAmmo = nullptr;
  ItemInitial* m_pFromRifle = nullptr;
};

TEST_F(WorkTablePanelTest, MakeableRecipesComeFirstAndMakingTakesTheMaterials) {
  (*m_pBackPack)[1]->m_iCount = 3;
  (*m_pBackPack)[1]->ItemType(EItemType::Ammo556);
  // Recipes reach the table from two sources, the persisted formulas here and the list passed at
  // opening. Both must appear, hence two rows.
  m_pPersist->m_pFormulaPersistList = {EItemType::Ammo762};
  auto pOwner = std::make_shared<WorkTablePanel::ItemTypeList>(WorkTablePanel::ItemTypeList{EItemType::AmmoShotgun});
  m_pUi->ShowSurface(EUIType::WorkTablePanel, {std::any(pOwner)});
  WorkTablePanel* pTable = m_pUi->GetActiveUIBase<WorkTablePanel>(EUIType::WorkTablePanel);
  ASSERT_NE(pTable, nullptr);
  ASSERT_EQ(pTable->m_pWorkTableItemTypeList.size(), 2u);
  // The three rounds in slot 1 cover the first recipe and there is no rifle for the second, so the
  // order shows makeable recipes ahead of the rest.
  EXPECT_EQ(pTable->m_pWorkTableItemTypeList[0].m_eItemType, EItemType::Ammo762);
  EXPECT_TRUE(pTable->m_pWorkTableItemTypeList[0].m_bCanMake);
  EXPECT_EQ(pTable->m_pWorkTableItemTypeList[1].m_eItemType, EItemType::AmmoShotgun);
  EXPECT_FALSE(pTable->m_pWorkTableItemTypeList[1].m_bCanMake);

  // Starts as the opposite of the expected answer, so the check proves that OnMake wrote to it.
  bool bCanMake = true;
  pTable->OnMake(false, m_pFromRifle, bCanMake);
  EXPECT_FALSE(bCanMake);
  // The message names the missing material, and the failed attempt must not have taken any of the
  // three rounds.
  EXPECT_EQ(Pops(), std::vector<std::string>{"缺少:AK47"});
  EXPECT_EQ((*m_pBackPack)[1]->m_iCount, 3);

  m_pUi->m_bPopMessageShowing = false;
  // The recipe lists the same round three times, and one stack of 3 meets all three entries.
  pTable->OnMake(false, m_pFromAmmo, bCanMake);
  EXPECT_TRUE(bCanMake);
  EXPECT_EQ(Pops().at(0), "制作成功");
  // The three stacked rounds went; the made item took the first empty slot.
  EXPECT_EQ((*m_pBackPack)[0]->ItemType(), EItemType::Ammo762);
  EXPECT_EQ((*m_pBackPack)[1]->ItemType(), EItemType::None);
  // The rows are worked out again after making. With the rounds used up, the first recipe can no
  // longer be made.
  EXPECT_FALSE(pTable->m_pWorkTableItemTypeList[0].m_bCanMake);
}

TEST_F(WorkTablePanelTest, FailureRateOfAHundredAlwaysLosesTheMaterials) {
  // A rate of 100 takes chance out of the test: the attempt has to fail each time.
  m_pFromAmmo->m_byMakeFailureRate = 100;
  (*m_pBackPack)[0]->m_iCount = 4;
  (*m_pBackPack)[0]->ItemType(EItemType::Ammo556);
  // No recipe list is passed and no formula is persisted, so the table is empty. OnMake still
  // runs, as it works from the item it is given and not from a row.
  m_pUi->ShowSurface(EUIType::WorkTablePanel, {});
  WorkTablePanel* pTable = m_pUi->GetActiveUIBase<WorkTablePanel>(EUIType::WorkTablePanel);
  ASSERT_NE(pTable, nullptr);
  EXPECT_TRUE(pTable->m_pWorkTableItemTypeList.empty());
  bool bCanMake = false;
  pTable->OnMake(false, m_pFromAmmo, bCanMake);
  EXPECT_EQ(Pops().at(0), Translation::CraftingFailedMaterialDisappeared());
  // The failure still uses up the materials: 4 rounds less the 3 in the recipe leaves 1.
  EXPECT_EQ((*m_pBackPack)[0]->m_iCount, 1);
  // Slot 0 still holds a round, so a made item would have gone to slot 1, the first empty one. It
  // is empty, so nothing was made.
  EXPECT_EQ((*m_pBackPack)[1]->ItemType(), EItemType::None);
}

// Every panel template loads and carries its panel class.
TEST_F(WorkTablePanelTest, PanelTemplatesLoad) {
  // Pairs a panel type with the class name its template must carry. The names mostly match;
  // MatchSettlePanel is the exception and expects MatchSettlePanelTorvane. A new panel type needs
  // an entry here to be covered.
  const std::vector<std::pair<EUIType, std::string>> pPanels{
      {EUIType::WorkTablePanel, "WorkTablePanel"}, {EUIType::DailySignPanel, "DailySignPanel"},
      {EUIType::HeroPanel, "HeroPanel"},           {EUIType::TavernPanel, "TavernPanel"},
      {EUIType::PartnerPanel, "PartnerPanel"},     {EUIType::DeployArmyPanel, "DeployArmyPanel"},
      {EUIType::ShopPanel, "ShopPanel"},           {EUIType::DepositoryPanel, "DepositoryPanel"},
      {EUIType::BackPackPanel, "BackPackPanel"},   {EUIType::PartnerBackPackPanel, "PartnerBackPackPanel"},
      {EUIType::TreasureBoxPanel, "TreasureBoxPanel"}, {EUIType::SettingPanel, "SettingPanel"},
      {EUIType::ChoosePartnerPanel, "ChoosePartnerPanel"}, {EUIType::MatchSettlePanel, "MatchSettlePanelTorvane"}};
  for (const auto& [eType, sClass] : pPanels) {
    // Shown with an empty argument list, so the panels listed must cope with being opened without
    // data.
    m_pUi->ShowSurface(eType, {});
    // Asks for the panel whether or not it is active, because an opening may end with the panel
    // hidden, as the daily sign panel does when nothing can be claimed.
    const UIBase* pPanel = m_pUi->GetUIBase<UIBase>(eType);
    // Ends the test at the first panel that is absent, since the next line reads through the
    // pointer; the class name tells which entry it was.
    ASSERT_NE(pPanel, nullptr) << sClass;
    EXPECT_EQ(std::string(pPanel->TypeName()), sClass);
  }
}

}  // namespace
}  // namespace torvane
