/*
 * Drives the grids of item stacks behind the backpack, depository and treasure box panels: opening
 * and binding a list, filling rows of four cells, swapping two stacks, and closing. A test owns
 * its lists and hands a panel only an address, so a list has to outlive the panel's use of it. The
 * selected stack is one static shared by the containers, so a tap in one panel affects what the
 * others do next. The lobby's root container serves as the sign of whether the background is
 * hidden, and the chooser panel holds the returns that run on closing.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "content/ShopItemData.h"
#include "content/StackItem.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "menus/BackPackPanel.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/Lobby.h"
#include "menus/StackItemCell.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "ui/StackItemContainer.h"
#include "ui/TreasureBoxPanel.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

using List = StackItem::List;

class StackItemContainerTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    m_pLobbyRoot = GameObject::Create("Lobby widgets");
    m_pLobby = GameObject::Create("Lobby")->AddComponent<Lobby>();
    // Panels hide and show the lobby through this container, so its active state tells the tests
    // whether the background is visible.
    m_pLobby->m_pRootContainer = m_pLobbyRoot;
    // Statics outlive a test within the process; without these resets the result of one test would
    // depend on which ran before it.
    StackItemContainer::m_pSelectedStackItem.reset();
    ChoosePartnerPanel::m_iSelectedId = 0;
    PlayerProfile::Instance().m_iCoin = 0;
    Define(EItemType::Ammo556, 30);
    Frames(1);
  }
  void TearDown() override {
    // Dropped before the base tears the world down, so the static does not keep a stack alive into
    // the next test.
    StackItemContainer::m_pSelectedStackItem.reset();
    test::UITestWorld::TearDown();
  }

  // Entry i holds the count 1 + i, so Filled(4) has counts 1, 2, 3 and 4 and a swap can be
  // recognised from the counts alone.
  static List Filled(int iCount) {
    List list;
    for (int i = 0; i < iCount; ++i) list.push_back(std::make_shared<StackItem>(i, EItemType::Ammo556, 1 + i, 0));
    return list;
  }

  // A chooser that the manager holds, closed, with nothing pending.
  ChoosePartnerPanel* HeldChooser() {
    // Hiding keeps the instance in the manager, so a return bound to it later counts as pending
    // although the chooser is not on screen.
    ChoosePartnerPanel* pChooser = Open<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel, {});
    m_pUi->HideSurface(EUIType::ChoosePartnerPanel);
    return pChooser;
  }

  Lobby* m_pLobby = nullptr;
  GameObject* m_pLobbyRoot = nullptr;
};

// ---- Opening ---------------------------------------------------------------

TEST_F(StackItemContainerTest, OpeningAListPanelClearsTheSelectionButOpeningABoxDoesNot) {
  List backPack = Filled(3);
  List box = Filled(2);
  // Selected before either panel opens: the box has to leave this entry selected, and the backpack
  // has to clear it.
  StackItemContainer::m_pSelectedStackItem = box[1];
  TreasureBoxPanel* pBox = Open<TreasureBoxPanel>(EUIType::TreasureBoxPanel, {});
  ASSERT_NE(pBox, nullptr);
  // The box takes its list here and not from the opening arguments, which is why it is opened with
  // none.
  pBox->ReloadData(&box);
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, box[1]);
  // The box leaves the HUD and the lobby as they are.
  EXPECT_TRUE(m_pLobbyRoot->activeSelf());

  BackPackPanel* pBackPack = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pBackPack, nullptr);
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_EQ(pBackPack->m_pStackItemList, &backPack);
  EXPECT_EQ(pBackPack->m_pArrangementText->text(), "整理");
  EXPECT_FALSE(pBackPack->m_pItemDetailSubPanel->gameObject()->activeSelf());
  EXPECT_FALSE(m_pLobbyRoot->activeSelf());
}

TEST_F(StackItemContainerTest, TheRowTemplateMovesUnderTheListViewWithItsLayout) {
  List list = Filled(2);
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&list)});
  ASSERT_NE(pPanel, nullptr);
  Scroller* pScroller = pPanel->m_pScroller.Get();
  ASSERT_NE(pScroller, nullptr);
  // The column that held the template gives its spacing; the template is
  // never shown itself, only its copies.
  EXPECT_FLOAT_EQ(pScroller->m_fSpacing, 10.0f);
  EXPECT_EQ(pPanel->m_pCellTemplate->transform()->parent(), pScroller->transform());
  EXPECT_FALSE(pPanel->m_pCellTemplate->gameObject()->activeSelf());
  // The height is taken over from the template, and GetCellViewSize then reports that same value
  // for a row.
  EXPECT_FLOAT_EQ(pPanel->m_fRowHeight, 100.0f);
  EXPECT_FLOAT_EQ(pPanel->GetCellViewSize(pScroller, 0), 100.0f);
  EXPECT_NE(pPanel->GetVisibleRowView(0), pPanel->m_pCellTemplate.Get());
}

TEST_F(StackItemContainerTest, ArgumentThatIsNoListShowsAnEmptyGrid) {
  // No argument, a number and a string each have to end as a null list with zero rows, not as a
  // failed cast.
  for (const UIArgs& pArgs : {UIArgs{}, UIArgs{std::any(42)}, UIArgs{std::any(std::string("list"))}}) {
    // A panel that is still open ignores the arguments of a further opening, so without this the
    // second and third case would not reach it. On the first pass there is nothing to hide.
    m_pUi->HideSurface(EUIType::BackPackPanel);
    BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, pArgs);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_pStackItemList, nullptr);
    EXPECT_EQ(pPanel->GetNumberOfCells(pPanel->m_pScroller.Get()), 0);
    EXPECT_EQ(pPanel->GetVisibleRowView(0), nullptr);
  }
}

TEST_F(StackItemContainerTest, NineEntriesShowThreeRowsTheLastWithOneEntry) {
  List list = Filled(9);
  PlayerProfile::Instance().m_iCoin = 1234;
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&list)});
  ASSERT_NE(pPanel, nullptr);
  // Nine entries at four to a row need three rows, the division rounded up; row 2 starts at index
  // 2 * 4 = 8.
  EXPECT_EQ(pPanel->GetNumberOfCells(pPanel->m_pScroller.Get()), 3);
  EXPECT_EQ(pPanel->m_pCoinText->text(), "1234");
  StackItemRow* pLast = pPanel->GetVisibleRowView(2);
  ASSERT_NE(pLast, nullptr);
  EXPECT_TRUE(pLast->m_bActiveGO);
  EXPECT_EQ(pLast->m_pStackItemCellArray[0]->m_pStackItem, list[8]);
  EXPECT_EQ(pLast->m_pStackItemCellArray[0]->m_iDataIndex, 8);
  for (int i = 1; i < 4; ++i) {
    // These cells stand for indices 9 to 11, past the end of the list, so they hold no stack and
    // hide their background.
    const StackItemCell& cell = *pLast->m_pStackItemCellArray[static_cast<std::size_t>(i)];
    EXPECT_EQ(cell.m_pStackItem, nullptr);
    EXPECT_FALSE(cell.m_pBackGroundGo->activeSelf());
  }
  // The row reads the list as it is when it is filled again.
  list.push_back(std::make_shared<StackItem>(9, EItemType::Ammo556, 2, 0));
  // The panel keeps the address of the list and is not told of the push, so the new entry appears
  // only after a refresh. Index 9 falls in row 9 / 4 = 2, cell 9 % 4 = 1.
  pPanel->RefreshUI();
  EXPECT_EQ(pPanel->GetVisibleRowView(2)->m_pStackItemCellArray[1]->m_pStackItem, list[9]);
  EXPECT_EQ(pPanel->GetVisibleRowView(2)->m_pStackItemCellArray[1]->m_pCountText->text(), "x2");
}

TEST_F(StackItemContainerTest, TreasureBoxBindsANewListFromTheTopAndIgnoresTheSameOne) {
  // Thirty entries make eight rows, enough for row 0 to leave the view when the list is scrolled
  // to its end.
  List first = Filled(30);
  List second = Filled(5);
  TreasureBoxPanel* pBox = Open<TreasureBoxPanel>(EUIType::TreasureBoxPanel, {});
  ASSERT_NE(pBox, nullptr);
  pBox->ReloadData(&first);
  // The qualified name picks the base overload that takes a scroll position, with 1.0 as the far
  // end.
  pBox->StackItemContainer::ReloadData(1.0f);
  // Proves that the list really scrolled; otherwise the check that the position is kept would mean
  // little.
  ASSERT_EQ(pBox->GetVisibleRowView(0), nullptr);
  // The address is the one already bound, so the call changes nothing and the position stays at
  // 1.0. The other list below is a real change and starts at 0.0.
  pBox->ReloadData(&first);
  EXPECT_FLOAT_EQ(pBox->m_pScroller->NormalizedScrollPosition(), 1.0f);
  pBox->ReloadData(&second);
  EXPECT_FLOAT_EQ(pBox->m_pScroller->NormalizedScrollPosition(), 0.0f);
  EXPECT_EQ(pBox->GetNumberOfCells(pBox->m_pScroller.Get()), 2);
  EXPECT_EQ(pBox->GetVisibleRowView(1)->m_pStackItemCellArray[0]->m_pStackItem, second[4]);
}

// ---- Arrange button --------------------------------------------------------

TEST_F(StackItemContainerTest, ArrangeWithNothingSelectedOnlySaysSo) {
  List list = Filled(4);
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&list)});
  ASSERT_NE(pPanel, nullptr);
  // Nothing is selected, so OnSwap shows the hint and does not start waiting for a target: the
  // caption stays as it was.
  pPanel->OnSwap();
  EXPECT_TRUE(m_pUi->m_bPopMessageShowing);
  EXPECT_EQ(m_pUi->PopMessageText(), "先选中任意物品");
  EXPECT_EQ(pPanel->m_pArrangementText->text(), "整理");
}

TEST_F(StackItemContainerTest, ArrangeWaitsForATargetAndTheNextTapSwapsAndResetsBothCaptions) {
  List backPack = Filled(4);
  List storage = Filled(4);
  StackItemContainer* pStorage = Open<StackItemContainer>(EUIType::DepositoryPanel, {std::any(&storage)});
  // Both panels are open before the first tap, since opening the backpack clears the selection.
  BackPackPanel* pBackPack = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pStorage, nullptr);
  ASSERT_NE(pBackPack, nullptr);

  StackItemCell& first = *pBackPack->GetVisibleRowView(0)->m_pStackItemCellArray[0];
  Tap(first.gameObject());
  ASSERT_EQ(StackItemContainer::m_pSelectedStackItem, backPack[0]);
  EXPECT_TRUE(pBackPack->m_pItemDetailSubPanel->gameObject()->activeSelf());
  // With a stack selected, OnSwap starts the wait and changes the caption in both open panels,
  // because the target may be tapped in either.
  pBackPack->OnSwap();
  EXPECT_FALSE(m_pUi->m_bPopMessageShowing);
  EXPECT_EQ(pBackPack->m_pArrangementText->text(), "点击任意格子");
  EXPECT_EQ(pStorage->m_pArrangementText->text(), "点击任意格子");

  // Within the backpack: counts 1 and 3 trade places, the selection ends.
  Tap(pBackPack->GetVisibleRowView(0)->m_pStackItemCellArray[2]->gameObject());
  EXPECT_EQ(backPack[0]->m_iCount, 3);
  EXPECT_EQ(backPack[2]->m_iCount, 1);
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_EQ(pBackPack->m_pArrangementText->text(), "整理");
  EXPECT_EQ(pStorage->m_pArrangementText->text(), "整理");
  EXPECT_FALSE(pBackPack->m_pItemDetailSubPanel->gameObject()->activeSelf());
}

TEST_F(StackItemContainerTest, ArrangeDoesNothingWhileInventoryUseIsBarred) {
  List list = Filled(4);
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&list)});
  ASSERT_NE(pPanel, nullptr);
  StackItemContainer::m_pSelectedStackItem = list[0];
  // A battle without a living player role.
  DestroyImmediate(m_pLobby->gameObject());
  GameObject::Create("Match")->AddComponent<Match>();
  Frames(1);
  // Guards the premise: if inventory use were allowed here, the checks below would fail for
  // another reason.
  ASSERT_FALSE(StackItem::CanUseInventory());
  // Called once with a selection and once without. The first would otherwise change the caption
  // and the second show the hint, so the bar has to be tested ahead of both branches.
  pPanel->OnSwap();
  StackItemContainer::m_pSelectedStackItem.reset();
  pPanel->OnSwap();
  EXPECT_FALSE(m_pUi->m_bPopMessageShowing);
  EXPECT_EQ(pPanel->m_pArrangementText->text(), "整理");
}

// ---- Closing ---------------------------------------------------------------

TEST_F(StackItemContainerTest, ClosingRunsOnlyTheFirstPendingReturnAndShowsNoBackground) {
  ChoosePartnerPanel* pChooser = HeldChooser();
  ASSERT_NE(pChooser, nullptr);
  int iShop = 0;
  int iWorkTable = 0;
  int32_t iShopId = 0;
  auto pOffers = std::make_shared<ChoosePartnerPanel::ShopItemDataList>();
  // Bind stores the action together with its arguments, and closing calls it with them; the id 23
  // and the flag come back unchanged.
  pChooser->m_pBackToShopPanelActionParam.Bind(
      [&](std::shared_ptr<ChoosePartnerPanel::ShopItemDataList>, int32_t iId, bool bKeep) {
        ++iShop;
        iShopId = iId;
        EXPECT_TRUE(bKeep);
      },
      pOffers, 23, true);
  // Bound as well, so two returns are pending at once; the shop's comes first and this one must
  // not run.
  pChooser->m_pBackToWorkTablePanelActionParam.Bind(
      [&](std::shared_ptr<ChoosePartnerPanel::ItemTypeList>, bool) { ++iWorkTable; }, nullptr, true);

  List list = Filled(2);
  BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&list)});
  ASSERT_NE(pPanel, nullptr);
  ASSERT_FALSE(m_pLobbyRoot->activeSelf());
  pPanel->OnClose();
  // OnClose starts the closing, and the panel is inactive only after these frames.
  Frames(test::kClosingFrames);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::BackPackPanel));
  EXPECT_EQ(iShop, 1);
  EXPECT_EQ(iShopId, 23);
  EXPECT_EQ(iWorkTable, 0);
  // A return that ran takes the place of showing the background, so the lobby stays hidden.
  EXPECT_FALSE(m_pLobbyRoot->activeSelf());
  // The return stays bound for the next closing.
  EXPECT_TRUE(pChooser->m_pBackToShopPanelActionParam.HasAction());
}

TEST_F(StackItemContainerTest, ClosingWithoutAPendingReturnShowsTheBackgroundAgain) {
  List list = Filled(2);
  // The first pass has no chooser at all, the second a held one with no return bound; both have to
  // count as nothing pending.
  for (bool bWithChooser : {false, true}) {
    if (bWithChooser) HeldChooser();
    BackPackPanel* pPanel = Open<BackPackPanel>(EUIType::BackPackPanel, {std::any(&list)});
    ASSERT_NE(pPanel, nullptr);
    ASSERT_FALSE(m_pLobbyRoot->activeSelf());
    // Acts at once, unlike OnClose, so no frames are needed before the check.
    pPanel->DisablePanel();
    EXPECT_TRUE(m_pLobbyRoot->activeSelf()) << "chooser held: " << bWithChooser;
  }
}

}  // namespace
}  // namespace torvane
