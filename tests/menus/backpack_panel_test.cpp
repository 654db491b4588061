/*
 * Drives the backpack, partner backpack and storage panels through taps and checks both the cells
 * and the slot lists behind them. Each panel is opened with a pointer to a list, so a tap changes
 * the test's own data, and the list has to outlive the panel. The first tap selects an entry in a
 * static shared by all the panels, and a second tap on an empty cell of another panel moves it
 * there. Closing animations and warnings run over frames, so the tests advance time before
 * checking how they end.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "menus/BackPackPanel.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/DepositoryPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/Lobby.h"
#include "menus/StackItemCell.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/Dialog.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

using List = StackItem::List;

// Sets up the lobby objects and item definitions that the panels need, and offers helpers to build
// slot lists and to reach cells by slot index.
class BackPackPanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    m_pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    // The selection, the chosen partner and the coins are static or belong to a singleton, so they
    // are reset here. Otherwise an earlier test's values would carry over.
    StackItemContainer::m_pSelectedStackItem.reset();
    ChoosePartnerPanel::m_iSelectedId = 0;
    PlayerProfile::Instance().m_iCoin = 0;

    Define(EItemType::Ammo556, 30, EEquipType::None, EGrade::White);
    m_pHelmet = Define(EItemType::MilitaryHelmet, 1, EEquipType::Head, EGrade::White);
    m_pBag = Define(EItemType::LightBag, 1, EEquipType::Bag, EGrade::White);
    // Must agree with WornBagBackPack, where the worn bag accounts for the last four of the 16
    // slots.
    m_pBag->m_iSpace = 4;
    Frames(1);
  }
  void TearDown() override {
    // The static shares ownership of the selected slot and would keep it alive beyond the test, so
    // it is released before the base tears the world down.
    StackItemContainer::m_pSelectedStackItem.reset();
    test::UITestWorld::TearDown();
  }

  // Makes empty slots, each constructed with its own position in the list.
  static List Slots(int iCount) {
    List list;
    for (int i = 0; i < iCount; ++i) list.push_back(std::make_shared<StackItem>(i));
    return list;
  }

  // A backpack of 12 slots wearing a bag (slot 0) that added slots 12 to 15;
  // slot 14 holds rounds.
  List WornBagBackPack() {
    // Twelve slots of the backpack itself plus the four that the light bag adds.
    List list = Slots(16);
    list[0]->m_iCount = 1;
    list[0]->ItemType(EItemType::LightBag);
    list[0]->m_bEquip = true;
    list[14]->m_iCount = 5;
    list[14]->ItemType(EItemType::Ammo556);
    return list;
  }

  // Rows hold four cells, so slot 13 is cell 1 of row 3. The row must be on screen:
  // GetVisibleRowView gives null for a row scrolled out of view, and the result is used unchecked.
  StackItemCell& Cell(StackItemContainer* pPanel, int32_t iIndex) {
    return *pPanel->GetVisibleRowView(iIndex / 4)->m_pStackItemCellArray[static_cast<std::size_t>(iIndex % 4)];
  }

  // Lists the slots whose warning is showing at the moment. A cell can still be in the warning
  // list with its image hidden or its object gone, and is then left out.
  std::vector<int32_t> WarnedIndices(const BackPackPanel* pPanel) {
    std::vector<int32_t> pIndices;
    for (const Ref<StackItemCell>& pCell : pPanel->m_pWarningCellList)
      if (pCell && pCell->m_pWarnningImage->gameObject()->activeSelf()) pIndices.push_back(pCell->m_iDataIndex);
    return pIndices;
  }

  PersistManager* m_pPersist = nullptr;
  ItemInitial* m_pHelmet = nullptr;
  ItemInitial* m_pBag = nullptr;
};

// ---- Cells -----------------------------------------------------------------

TEST_F(BackPackPanelTest, CellsShowCountsAndTheWornSlotWordOnlyInTheBackpack) {
  // Three entries for three displays: a single item, a stack of two and a worn helmet.
  List backPack = Slots(4);
  backPack[0]->m_iCount = 1;
  backPack[0]->ItemType(EItemType::Ammo556);
  backPack[1]->m_iCount = 2;
  backPack[1]->ItemType(EItemType::Ammo556);
  backPack[2]->m_iCount = 1;
  backPack[2]->ItemType(EItemType::MilitaryHelmet);
  backPack[2]->m_bEquip = true;
  List storage = Slots(4);

  // The any holds a List*, so the panel works on the local list and the moves below can be read
  // straight from it.
  DepositoryPanel* pStorage = Open<DepositoryPanel>(EUIType::DepositoryPanel, {std::any(&storage)});
  BackPackPanel* pBackPack = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pStorage, nullptr);
  ASSERT_NE(pBackPack, nullptr);
  // A count of one is not written out, while two shows as "x2".
  EXPECT_FALSE(Cell(pBackPack, 0).m_pCountText->gameObject()->activeSelf());
  EXPECT_TRUE(Cell(pBackPack, 1).m_pCountText->gameObject()->activeSelf());
  EXPECT_EQ(Cell(pBackPack, 1).m_pCountText->text(), "x2");
  EXPECT_TRUE(Cell(pBackPack, 2).m_pEquipTypeText->gameObject()->activeSelf());
  // The word shown is the one for the head, the slot the helmet is defined for.
  EXPECT_EQ(Cell(pBackPack, 2).m_pEquipTypeText->text(), "头");
  // Never set in this test, so the mark comes from opening the backpack with the list.
  EXPECT_TRUE(backPack[2]->m_bOwnerIsBackPack);

  // Moved into the storage it is no longer worn.
  Tap(Cell(pBackPack, 2).gameObject());
  // With the helmet selected, a tap on an empty cell moves it there instead of selecting that
  // cell.
  Tap(Cell(pStorage, 3).gameObject());
  EXPECT_EQ(storage[3]->ItemType(), EItemType::MilitaryHelmet);
  EXPECT_FALSE(storage[3]->m_bEquip);
  EXPECT_EQ(backPack[2]->ItemType(), EItemType::None);
  // The move uses up the selection, so the next tap starts afresh.
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
}

TEST_F(BackPackPanelTest, TappingAnEmptyCellWithNothingSelectedSelectsNothing) {
  List backPack = Slots(4);
  BackPackPanel* pBackPack = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pBackPack, nullptr);
  // Shown by hand, so that finding it hidden afterwards is the work of the tap.
  pBackPack->m_pItemDetailSubPanel->gameObject()->SetActive(true);
  Tap(Cell(pBackPack, 1).gameObject());
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_FALSE(pBackPack->m_pItemDetailSubPanel->gameObject()->activeSelf());
}

// ---- Opening and tapping ---------------------------------------------------

TEST_F(BackPackPanelTest, ATapOnAnEntrySelectsItAndTheDetailShowsIt) {
  List backPack = Slots(40);
  for (int i = 0; i < 40; ++i) {
    // Counts run 1, 2, 3 in turn and odd slots hold rounds. Slot 13 therefore has 1 + 13 % 3 = 2
    // rounds, which the cell checks below rely on.
    backPack[static_cast<std::size_t>(i)]->m_iCount = 1 + i % 3;
    backPack[static_cast<std::size_t>(i)]->ItemType(i % 2 ? EItemType::Ammo556 : EItemType::MilitaryHelmet);
  }
  BackPackPanel::ShowBackPackPanel(false);
  m_pUi->HideSurface(EUIType::BackPackPanel);
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pPanel, nullptr);
  // Ten rows of four; five fit on screen.
  EXPECT_EQ(pPanel->GetNumberOfCells(pPanel->m_pScroller.Get()), 10);
  EXPECT_EQ(pPanel->m_pScroller->activeCellViews().size(), 5u);
  // Rows 0 to 4 are on screen, so row 5 is the first without a view, although the list has it.
  EXPECT_EQ(pPanel->GetVisibleRowView(5), nullptr);
  ItemDetailSubPanel* pDetail = pPanel->m_pItemDetailSubPanel.Get();
  ASSERT_NE(pDetail, nullptr);
  EXPECT_FALSE(pDetail->gameObject()->activeSelf());

  StackItemCell& cell = Cell(pPanel, 13);
  EXPECT_EQ(cell.m_pNameText->text(), "Ammo556");
  EXPECT_EQ(cell.m_pCountText->text(), "x2");
  Tap(cell.gameObject());
  // Compares pointers: the selection is the list's own entry and not a copy of it.
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, backPack[13]);
  EXPECT_TRUE(cell.m_pSelectedImageGo->activeSelf());
  EXPECT_TRUE(pDetail->gameObject()->activeSelf());
  EXPECT_EQ(pDetail->m_pStackItem, backPack[13]);
  EXPECT_EQ(pDetail->m_iDataIndex, 13);
  EXPECT_EQ(pDetail->m_pNameText->text(), "Ammo556");

  // Tapping it again lets it go and hides the detail.
  Tap(Cell(pPanel, 13).gameObject());
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_FALSE(pDetail->gameObject()->activeSelf());
}

// ---- Worn bags -------------------------------------------------------------

TEST_F(BackPackPanelTest, WornBagWithFilledSlotsCannotMoveToTheStorage) {
  List backPack = WornBagBackPack();
  List storage = Slots(4);
  DepositoryPanel* pStorage = Open<DepositoryPanel>(EUIType::DepositoryPanel, {std::any(&storage)});
  BackPackPanel* pBackPack = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pStorage, nullptr);
  ASSERT_NE(pBackPack, nullptr);

  // Selects the worn bag. The tap on the storage then tries to move it, which is refused because
  // slot 14 still holds rounds.
  Tap(Cell(pBackPack, 0).gameObject());
  Tap(Cell(pStorage, 0).gameObject());
  // The message says that there are items in the backpack's slots.
  EXPECT_EQ(Pops(), std::vector<std::string>{"背包格子内存在物品"});
  EXPECT_EQ(backPack.size(), 16u);
  EXPECT_EQ(backPack[0]->ItemType(), EItemType::LightBag);
  EXPECT_TRUE(backPack[0]->m_bEquip);
  EXPECT_EQ(storage[0]->ItemType(), EItemType::None);
  // All four slots of the bag are marked, not just slot 14, which is the one that is filled.
  EXPECT_EQ(WarnedIndices(pBackPack), (std::vector<int32_t>{12, 13, 14, 15}));

  // With its slots emptied the bag moves and takes them along.
  ClearPops();
  // The refused move left the bag selected, so one tap on the storage is enough to try again.
  backPack[14]->ItemType(EItemType::None);
  Tap(Cell(pStorage, 0).gameObject());
  EXPECT_TRUE(Pops().empty());
  // The bag takes its four slots with it: 16 - 4 = 12.
  EXPECT_EQ(backPack.size(), 12u);
  EXPECT_EQ(storage[0]->ItemType(), EItemType::LightBag);
  EXPECT_FALSE(storage[0]->m_bEquip);
  EXPECT_EQ(backPack[0]->ItemType(), EItemType::None);
}

// ---- Warning cells ---------------------------------------------------------

TEST_F(BackPackPanelTest, WarningShowsForOneSecondAndFadesInItsLastFifth) {
  List backPack = WornBagBackPack();
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pPanel, nullptr);
  BackPackPanel::ShowWarnningCell(backPack, backPack[0]);
  // The bag's slots are the last four of the 16, so the warning starts at 16 - 4 = 12.
  EXPECT_EQ(pPanel->m_iWarningStartIndex, 12);
  ASSERT_EQ(WarnedIndices(pPanel), (std::vector<int32_t>{12, 13, 14, 15}));
  // The warning is timed on the unscaled clock, so the test has to measure with the same one.
  const float fStart = GameManager::m_fUnscaledTime;
  for (const Ref<StackItemCell>& pCell : pPanel->m_pWarningCellList)
    EXPECT_FLOAT_EQ(pCell->m_pWarnningImage->color().a, 0.3254902f);

  // Until 0.2 s before the end the colour holds.
  while (GameManager::m_fUnscaledTime - fStart < 0.75f) Frames(1);
  // The fade begins at 0.8 s. Checking from 0.75 s leaves room for the frame that passes the mark.
  EXPECT_FLOAT_EQ(pPanel->m_pWarningCellList[0]->m_pWarnningImage->color().a, 0.3254902f);
  EXPECT_EQ(WarnedIndices(pPanel).size(), 4u);
  while (GameManager::m_fUnscaledTime - fStart < 0.95f) Frames(1);
  // At 0.95 s the fade is under way, so the alpha is lower, but the cells still count as warned
  // until the full second is over.
  EXPECT_LT(pPanel->m_pWarningCellList[3]->m_pWarnningImage->color().a, 0.3254902f);
  EXPECT_EQ(WarnedIndices(pPanel).size(), 4u);
  while (GameManager::m_fUnscaledTime - fStart < 1.05f) Frames(1);
  EXPECT_TRUE(WarnedIndices(pPanel).empty());

  // A second warning starts from full colour again.
  BackPackPanel::ShowWarnningCell(backPack, backPack[0]);
  // The cells were left faded by the first warning, so the colour has to be set again and not
  // merely shown.
  EXPECT_FLOAT_EQ(pPanel->m_pWarningCellList[0]->m_pWarnningImage->color().a, 0.3254902f);
  EXPECT_EQ(WarnedIndices(pPanel).size(), 4u);
}

TEST_F(BackPackPanelTest, WarningMarksOnlyRowsOnScreen) {
  List backPack = WornBagBackPack();
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pPanel, nullptr);
  // Two rows fit: slots 12 to 15 (row 3) are scrolled out of view.
  pPanel->m_pScroller->GetComponent<RectTransform>()->SetSizeDelta({800, 210});
  // Reloads at the top, so that rows 0 and 1 are the visible ones.
  pPanel->ReloadData(0.0f);
  BackPackPanel::ShowWarnningCell(backPack, backPack[0]);
  // Slots without a visible cell are not collected at all, so nothing lights up later when they
  // scroll into view.
  EXPECT_TRUE(pPanel->m_pWarningCellList.empty());
  // Reloads at the bottom, which brings row 3 on screen, and the same call now finds its four
  // cells.
  pPanel->ReloadData(1.0f);
  BackPackPanel::ShowWarnningCell(backPack, backPack[0]);
  EXPECT_EQ(WarnedIndices(pPanel), (std::vector<int32_t>{12, 13, 14, 15}));
}

TEST_F(BackPackPanelTest, WarningWithoutAnOpenBackpackDoesNothing) {
  List backPack = WornBagBackPack();
  BackPackPanel::ShowWarnningCell(backPack, backPack[0]);
  // A null entry must be accepted as well while no panel is open.
  BackPackPanel::ShowWarnningCell(backPack, nullptr);
  // The calls must not create the panel as a side effect.
  EXPECT_EQ(m_pUi->GetUIBase<BackPackPanel>(EUIType::BackPackPanel), nullptr);
}

// ---- Owner of a slot -------------------------------------------------------

TEST_F(BackPackPanelTest, EntriesFindTheirListThroughTheOpenPanels) {
  List backPack = Slots(2);
  List partner = Slots(2);
  BackPackPanel* pBackPack = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  // The null has to be cast to Role*, because an any keeps the exact type it is given and a bare
  // nullptr would not be found as a Role*.
  PartnerBackPackPanel* pPartner = Open<PartnerBackPackPanel>(
      EUIType::PartnerBackPackPanel, {std::any(&partner), std::any(static_cast<Role*>(nullptr))});
  ASSERT_NE(pBackPack, nullptr);
  ASSERT_NE(pPartner, nullptr);
  EXPECT_EQ(pPartner->m_pTitleNameText->text(), Translation::PartnerBackpack());
  // Compares addresses: each entry must find the very list its panel was opened with, not one with
  // equal contents.
  EXPECT_EQ(backPack[0]->ItemOwnerList(), &backPack);
  EXPECT_EQ(partner[1]->ItemOwnerList(), &partner);
  EXPECT_EQ(backPack[0]->GetOwnerBackPackPanel(), pBackPack);
  EXPECT_EQ(partner[0]->GetOwnerBackPackPanel(), pPartner);

  // The equip toggle writes the caption of the panel that shows the slot.
  partner[0]->m_iCount = 1;
  partner[0]->ItemType(EItemType::MilitaryHelmet);
  StackItem::ToggleEquip(partner[0], partner, nullptr);
  // The caption now offers to take the item off, and it appears in the partner's panel, as the
  // entry belongs to that list.
  EXPECT_EQ(pPartner->m_pItemDetailSubPanel->m_pEquipText->text(), "卸下");

  // Closing the backpack takes the partner's panel with it, once the closing animation has run.
  pBackPack->OnClose();
  Frames(test::kClosingFrames);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::PartnerBackPackPanel));
  // The owner is looked up through the open panels, so an entry has none after they close,
  // although its list still exists.
  EXPECT_EQ(backPack[0]->ItemOwnerList(), nullptr);
}

// ---- Storage capacity ------------------------------------------------------

TEST_F(BackPackPanelTest, StorageSlotIsBoughtWithEnoughCoinsOnly) {
  // Thirty slots is the count from which the next one costs coins. The 15 coins pay for one slot
  // at 10 but not for a second at 20.
  m_pPersist->m_pDepositoryPersistList = Slots(30);
  PlayerProfile::Instance().m_iCoin = 15;
  DepositoryPanel* pStorage =
      Open<DepositoryPanel>(EUIType::DepositoryPanel, {std::any(&m_pPersist->m_pDepositoryPersistList)});
  ASSERT_NE(pStorage, nullptr);

  pStorage->OnDepositoryCapacity();
  Dialog* pDialog = m_pUi->m_pDialog.Get();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->m_pContentText->text(), "是否花费10金币\n永久增加仓库容积1");
  // The purchase is complete when Yes returns, so coins, list and message are checked without
  // running a frame. The dialog itself needs the frames below to close.
  pDialog->Yes();
  EXPECT_EQ(PlayerProfile::Instance().m_iCoin, 5);
  // The new balance of 15 - 10 = 5 must also be stored, not just held in the profile.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
  ASSERT_EQ(m_pPersist->m_pDepositoryPersistList.size(), 31u);
  // The added slot carries its own position, 30, as its index and starts empty.
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList[30]->m_iIndex, 30);
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList[30]->ItemType(), EItemType::None);
  EXPECT_EQ(Pops(), std::vector<std::string>{Translation::InventoryCapacityHasBeenIncreased()});
  Frames(test::kClosingFrames);  // the closing animation ends
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
  EXPECT_TRUE(PlayerPrefs::HasKey(StaticInfo::SaveDataGameName));
  // With four slots to a row, 31 slots need eight rows, the last of them partly filled.
  EXPECT_EQ(pStorage->GetNumberOfCells(pStorage->m_pScroller.Get()), 8);

  // The 32nd slot costs 20: too much.
  ClearPops();
  pStorage->OnDepositoryCapacity();
  EXPECT_EQ(pDialog->m_pContentText->text(), "是否花费20金币\n永久增加仓库容积1");
  pDialog->Yes();
  // The message says that there are not enough coins. Neither the coins nor the list may change.
  EXPECT_EQ(Pops(), std::vector<std::string>{"金币不足"});
  EXPECT_EQ(PlayerProfile::Instance().m_iCoin, 5);
  EXPECT_EQ(m_pPersist->m_pDepositoryPersistList.size(), 31u);
  // A refused purchase leaves the dialog open, so it takes No to close it.
  EXPECT_TRUE(pDialog->gameObject()->activeSelf());
  pDialog->No();
  Frames(test::kClosingFrames);  // the closing animation ends
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
}

TEST_F(BackPackPanelTest, StorageSlotPriceStartsAtTheThirtyFirst) {
  // The argument is the number of slots already owned. Up to 29 the price is 0, and it is 10 at 30
  // and 20 at 31.
  EXPECT_EQ(DepositoryPanel::CapacityPrice(0), 0);
  EXPECT_EQ(DepositoryPanel::CapacityPrice(29), 0);
  EXPECT_EQ(DepositoryPanel::CapacityPrice(30), 10);
  EXPECT_EQ(DepositoryPanel::CapacityPrice(31), 20);
}

TEST_F(BackPackPanelTest, ClosingTheStorageSaves) {
  m_pPersist->m_pDepositoryPersistList = Slots(3);
  DepositoryPanel* pStorage =
      Open<DepositoryPanel>(EUIType::DepositoryPanel, {std::any(&m_pPersist->m_pDepositoryPersistList)});
  ASSERT_NE(pStorage, nullptr);
  // Nothing has been saved yet, so the key found at the end was written by closing the panel.
  ASSERT_FALSE(PlayerPrefs::HasKey(StaticInfo::SaveDataGameName));
  pStorage->OnClose();
  Frames(test::kClosingFrames);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_TRUE(PlayerPrefs::HasKey(StaticInfo::SaveDataGameName));
}

}  // namespace
}  // namespace torvane
