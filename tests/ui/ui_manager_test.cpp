/*
 * Checks what UIManager keeps between calls: the pop message on screen and its queue, the panels
 * by type, and one reused dialog. The panel tests write a small template to a temporary directory
 * and point Resources at it, so that ShowSurface builds a CountingPanel whose counter tells which
 * openings reached it. Timed tests step frames of 1/30 s and then read the manager's state.
 * Further tests cover the switches for the HUD and lobby, the cached crosshair state and the row
 * count of list panels.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "menus/Lobby.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/Dialog.h"
#include "ui/InGamePanel.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

// A panel that counts its openings.
class CountingPanel : public UIBase {
  TORVANE_COMPONENT(CountingPanel)
  void InitArgs(const UIArgs& pArgs) override {
    UIBase::InitArgs(pArgs);
    ++m_iOpened;
    // Kept so that a test can tell which opening's arguments arrived last, not just how many
    // openings there were.
    m_pLastArgs = pArgs;
  }
  int m_iOpened = 0;
  UIArgs m_pLastArgs;

 private:
  static const RegisterComponent<CountingPanel, UIBase> s_Registration;
};
// Initialising this static registers the type, so that a template can name it as "CountingPanel".
const RegisterComponent<CountingPanel, UIBase> CountingPanel::s_Registration{{}};

class UIManagerTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    Frames(1);
  }
  void TearDown() override { test::UITestWorld::TearDown(); }
};

// ---- Pop messages ----------------------------------------------------------

TEST_F(UIManagerTest, FirstMessageShowsAtOnceForTwoSeconds) {
  m_pUi->ShowPopMessage("金币不足");
  EXPECT_TRUE(m_pUi->m_bPopMessageShowing);
  EXPECT_EQ(m_pUi->PopMessageText(), "金币不足");
  // The call gives only a text, so the two seconds are the default. Nothing was on screen, so
  // nothing had to be queued.
  EXPECT_FLOAT_EQ(m_pUi->m_fPopMessageTime, 2.0f);
  EXPECT_TRUE(m_pUi->m_pPopMessageQueue.empty());
}

TEST_F(UIManagerTest, AtMostFiveWaitAndNoTextWaitsTwice) {
  m_pUi->ShowPopMessage("on screen", 2.0f, false);
  // The text on screen is not compared: it may wait for its next turn.
  m_pUi->ShowPopMessage("on screen", 1.0f, false);
  m_pUi->ShowPopMessage("b", 1.0f, false);
  m_pUi->ShowPopMessage("b", 3.0f, false);  // already waiting
  m_pUi->ShowPopMessage("c", 1.0f, false);
  m_pUi->ShowPopMessage("d", 1.0f, false);
  m_pUi->ShowPopMessage("e", 1.0f, false);
  m_pUi->ShowPopMessage("f", 1.0f, false);  // sixth: dropped
  std::vector<std::string> waiting;
  for (const UIManager::PopMessage& p : m_pUi->m_pPopMessageQueue) waiting.push_back(p.m_sText);
  // After the first call the queue takes "on screen", "b", "c", "d" and "e"; that makes five, so
  // "f" finds it full.
  EXPECT_EQ(waiting, (std::vector<std::string>{"on screen", "b", "c", "d", "e"}));
  // The first "b" wins: its 1.0 s stays, and the 3.0 s of the duplicate is not taken over.
  EXPECT_FLOAT_EQ(m_pUi->m_pPopMessageQueue[1].m_fSeconds, 1.0f);

  // A forced message replaces the one on screen and leaves the queue alone.
  m_pUi->ShowPopMessage("forced", 5.0f, true);
  EXPECT_EQ(m_pUi->PopMessageText(), "forced");
  EXPECT_FLOAT_EQ(m_pUi->m_fPopMessageTime, 5.0f);
  // The message that was replaced is not put back into the queue, so the size is unchanged.
  EXPECT_EQ(m_pUi->m_pPopMessageQueue.size(), 5u);
}

TEST_F(UIManagerTest, WaitingMessagesFollowInOrderEachForItsOwnTime) {
  // The times lie between whole frames, 0.51 s being 15.3 frames and 0.21 s 6.3, so rounding in
  // the clock cannot move an ending by a frame.
  m_pUi->ShowPopMessage("first", 0.51f, false);
  m_pUi->ShowPopMessage("second", 0.21f, false);
  m_pUi->ShowPopMessage("third", 0.21f, false);

  std::vector<std::string> shown;
  std::vector<int> frames;
  int iFrame = 0;
  std::string sLast = "first";
  // The whole run takes 32 frames (16, a gap of 1, 7, a gap of 1, 7), so 60 leave room to see that
  // nothing follows the third message.
  for (; iFrame < 60; ++iFrame) {
    Frames(1);
    // An empty text stands for no message, so the gaps are recorded as changes too.
    const std::string sNow = m_pUi->m_bPopMessageShowing ? m_pUi->PopMessageText() : "";
    if (sNow != sLast) {
      shown.push_back(sNow);
      frames.push_back(iFrame);
      sLast = sNow;
    }
  }
  // One frame without a message between two.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "second", "", "third", ""}));
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[3], frames[2] + 1);
  // 0.51 s of 1/30 s frames: still on after 15 frames, off in the 16th.
  EXPECT_EQ(frames[0], 15);
  // "second" appears in frame 16 and is gone in frame 23: 6.3 frames, rounded up to 7.
  EXPECT_EQ(frames[2] - frames[1], 7);
}

TEST_F(UIManagerTest, MessageStaysWhileTheGameClockStandsStill) {
  m_pUi->ShowPopMessage("paused", 0.1f, false);
  Time::SetTimeScale(0.0f);
  // Thirty frames are ten times the message's 0.1 s, but with a time scale of 0 none of it counts
  // down.
  Frames(30);
  EXPECT_TRUE(m_pUi->m_bPopMessageShowing);
  Time::SetTimeScale(1.0f);
  // 0.1 s is three frames; five leave a margin.
  Frames(5);
  EXPECT_FALSE(m_pUi->m_bPopMessageShowing);
}

// ---- Panels ----------------------------------------------------------------

class UIManagerPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's directories.
    m_Dir = std::filesystem::temp_directory_path() / ("torvane_ui_" + std::to_string(::getpid()));
    // The path comes from the same tool that maps panel types to assets, so the template lies
    // where the manager looks for it.
    const std::filesystem::path file = m_Dir / (AssetPathTool::GetUITypePath(EUIType::SettingPanel) + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Resources can read it.
    std::ofstream(file) << R"({ "name": "SettingPanel", "components": [ { "type": "CountingPanel" } ] })";
    Resources::SetRoot(m_Dir.string());
  }
  void TearDown() override {
    // The world goes first, so nothing of it is left when its templates are deleted.
    UIManagerTest::TearDown();
    std::filesystem::remove_all(m_Dir);
  }
  std::filesystem::path m_Dir;
};

TEST_F(UIManagerPanelTest, OpenPanelIsLeftAloneAndHiddenOneReopens) {
  m_pUi->ShowSurface(EUIType::SettingPanel, {std::any(1)});
  CountingPanel* pPanel = m_pUi->GetActiveUIBase<CountingPanel>(EUIType::SettingPanel);
  ASSERT_NE(pPanel, nullptr);
  EXPECT_EQ(pPanel->m_eUIType, EUIType::SettingPanel);
  EXPECT_EQ(pPanel->transform()->parent(), m_pRoot->transform());
  EXPECT_EQ(pPanel->m_iOpened, 1);

  // The panel is already open, so this call is ignored as a whole: the count stays at 1 and the
  // argument 2 never arrives.
  m_pUi->ShowSurface(EUIType::SettingPanel, {std::any(2)});
  EXPECT_EQ(pPanel->m_iOpened, 1);
  EXPECT_EQ(std::any_cast<int>(pPanel->m_pLastArgs.at(0)), 1);

  m_pUi->HideSurface(EUIType::SettingPanel);
  EXPECT_FALSE(pPanel->gameObject()->activeSelf());
  EXPECT_EQ(m_pUi->GetActiveUIBase<CountingPanel>(EUIType::SettingPanel), nullptr);
  // A hidden panel is still found here, while the lookup for active ones gives null.
  EXPECT_EQ(m_pUi->GetUIBase<CountingPanel>(EUIType::SettingPanel), pPanel);
  // Asking for a type the panel does not have gives null and not a miscast pointer.
  EXPECT_EQ(m_pUi->GetUIBase<Dialog>(EUIType::SettingPanel), nullptr);

  // Reopening shows the same object but initialises it again with the new arguments.
  m_pUi->ShowSurface(EUIType::SettingPanel, {std::any(3)});
  EXPECT_EQ(m_pUi->GetActiveUIBase<CountingPanel>(EUIType::SettingPanel), pPanel);
  EXPECT_EQ(pPanel->m_iOpened, 2);
  EXPECT_EQ(std::any_cast<int>(pPanel->m_pLastArgs.at(0)), 3);

  // Closing goes through the panel's own closing and hides it.
  m_pUi->CloseActiveUIBase(EUIType::SettingPanel);
  // This template has no Animator, so the panel is hidden at once and no frames are needed.
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::SettingPanel));
}

TEST_F(UIManagerPanelTest, DestroyedPanelIsMadeAgain) {
  m_pUi->ShowSurface(EUIType::SettingPanel);
  CountingPanel* pFirst = m_pUi->GetUIBase<CountingPanel>(EUIType::SettingPanel);
  ASSERT_NE(pFirst, nullptr);
  DestroyImmediate(pFirst->gameObject());
  // The table must not hand out the destroyed object; a lookup gives null until the panel is made
  // again.
  EXPECT_EQ(m_pUi->GetUIBase<CountingPanel>(EUIType::SettingPanel), nullptr);
  m_pUi->ShowSurface(EUIType::SettingPanel);
  CountingPanel* pSecond = m_pUi->GetActiveUIBase<CountingPanel>(EUIType::SettingPanel);
  ASSERT_NE(pSecond, nullptr);
  // A count of 1 proves that this is a new object. Comparing addresses would not, since memory can
  // be reused.
  EXPECT_EQ(pSecond->m_iOpened, 1);
}

TEST_F(UIManagerPanelTest, PanelWithoutATemplateIsReportedAndNotKept) {
  // Has to exist before the call whose report it is to catch.
  DiagnosticCollector reports;
  m_pUi->ShowSurface(EUIType::TavernPanel);
  EXPECT_TRUE(reports.Contains("no panel template"));
  // A failed opening leaves no empty entry behind in the table.
  EXPECT_EQ(m_pUi->m_pActiveUI.count(EUIType::TavernPanel), 0u);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::TavernPanel));
}

TEST_F(UIManagerPanelTest, EnterTypeIsTheFirstOpenOne) {
  const std::vector<EUIType> pTypes{EUIType::TavernPanel, EUIType::SettingPanel, EUIType::ShopPanel};
  // With none of the types open the answer is None, as it is for an empty list.
  EXPECT_EQ(m_pUi->GetEnterUIType(pTypes), EUIType::None);
  EXPECT_EQ(m_pUi->GetEnterUIType({}), EUIType::None);
  m_pUi->ShowSurface(EUIType::SettingPanel);
  // TavernPanel stands earlier in the list but is not open, so it is passed over.
  EXPECT_EQ(m_pUi->GetEnterUIType(pTypes), EUIType::SettingPanel);
}

// ---- Dialog ----------------------------------------------------------------

class UIManagerDialogTest : public UIManagerTest {
 protected:
  void SetUp() override { UIManagerTest::SetUp(); }
  // A missing object counts as not shown, so a positive check also proves that the button exists,
  // while a negative one would pass without it.
  static bool Shown(const Ref<GameObject>& pObject) { return pObject && pObject->activeSelf(); }
};

TEST_F(UIManagerDialogTest, TwoButtonsWithANoActionOneWithout) {
  int iYes = 0;
  int iNo = 0;
  // The second action decides the layout: with one, the yes and no buttons show; without, the
  // single confirm button.
  m_pUi->ShowDialog(
      "Delete?", [&] { ++iYes; }, [&] { ++iNo; });
  Dialog* pDialog = m_pUi->m_pDialog.Get();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->transform()->parent(), m_pRoot->transform());
  EXPECT_EQ(pDialog->m_pContentText->text(), "Delete?");
  EXPECT_TRUE(Shown(pDialog->m_pYesButton));
  EXPECT_TRUE(Shown(pDialog->m_pNoButton));
  EXPECT_FALSE(Shown(pDialog->m_pConfirmButton));
  pDialog->Yes();
  pDialog->No();
  EXPECT_EQ(iYes, 1);
  EXPECT_EQ(iNo, 1);
  // The actions do not close it; callers do.
  EXPECT_TRUE(pDialog->gameObject()->activeSelf());

  m_pUi->ShowDialog(
      "Done.", [&] { ++iYes; }, nullptr);
  // The dialog is made once and filled again for each call.
  EXPECT_EQ(m_pUi->m_pDialog.Get(), pDialog);
  EXPECT_FALSE(Shown(pDialog->m_pYesButton));
  EXPECT_FALSE(Shown(pDialog->m_pNoButton));
  EXPECT_TRUE(Shown(pDialog->m_pConfirmButton));
  // The second call replaced the earlier no action with none, so this runs nothing and the count
  // stays at 1.
  pDialog->No();
  EXPECT_EQ(iNo, 1);

  m_pUi->HideDialog();
  Frames(test::kClosingFrames);  // the closing animation ends
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
}

TEST_F(UIManagerDialogTest, WithoutAYesActionConfirmJustCloses) {
  m_pUi->ShowDialog("Notice", nullptr, nullptr);
  Dialog* pDialog = m_pUi->m_pDialog.Get();
  ASSERT_NE(pDialog, nullptr);
  // With no action to run, Yes() closes the dialog itself; with one, closing is left to the
  // caller.
  pDialog->Yes();
  Frames(test::kClosingFrames);  // the closing animation ends
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
}

TEST_F(UIManagerDialogTest, TheButtonsAnswerTapsAndConfirmIsYes) {
  int iYes = 0;
  int iNo = 0;
  m_pUi->ShowDialog(
      "Buy?", [&] { ++iYes; }, [&] { ++iNo; });
  Dialog* pDialog = m_pUi->m_pDialog.Get();
  ASSERT_NE(pDialog, nullptr);
  Frames(1);
  Tap(pDialog->m_pYesButton.Get());
  Tap(pDialog->m_pNoButton.Get());
  // The hidden confirm button takes no tap.
  Tap(pDialog->m_pConfirmButton.Get());
  // Of the three taps one reached yes and one reached no; had the hidden button answered, this
  // would be 2.
  EXPECT_EQ(iYes, 1);
  EXPECT_EQ(iNo, 1);
  m_pUi->ShowDialog(
      "Done.", [&] { ++iYes; }, nullptr);
  Tap(pDialog->m_pConfirmButton.Get());
  EXPECT_EQ(iYes, 2);
  // Closing plays "Disable"; the dialog hides when it ends.
  m_pUi->HideDialog();
  Frames(1);
  EXPECT_TRUE(pDialog->gameObject()->activeSelf());
  Frames(test::kClosingFrames);
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
}

TEST_F(UIManagerDialogTest, EmptyLabelsKeepTheDialogsOwn) {
  // Only the no label is replaced. A no action is passed, though it does nothing, because the yes
  // and no pair shows only with one.
  m_pUi->ShowDialog(
      "?", nullptr, [] {}, "", "算了");
  Frames(1);
  Dialog* pDialog = m_pUi->m_pDialog.Get();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->m_pYesText->text(), "是");
  EXPECT_EQ(pDialog->m_pNoText->text(), "算了");
  EXPECT_EQ(pDialog->m_pConfirmText->text(), "确定");
}

// ---- HUD and lobby switches ------------------------------------------------

TEST_F(UIManagerTest, BackgroundPanelsAreShownAndHiddenTogether) {
  GameObject* pHudRoot = GameObject::Create("HUD widgets");
  GameObject* pLobbyRoot = GameObject::Create("Lobby widgets");
  // The switches act on the root container and not on the panel's own object, so the component
  // stays active while its widgets are hidden.
  GameObject::Create("HUD")->AddComponent<InGamePanel>()->m_pRootContainer = pHudRoot;
  GameObject::Create("Lobby")->AddComponent<Lobby>()->m_pRootContainer = pLobbyRoot;
  m_pUi->ActiveAllBGPanel(false);
  EXPECT_FALSE(pHudRoot->activeSelf());
  EXPECT_FALSE(pLobbyRoot->activeSelf());
  // Touches the lobby alone: the HUD, hidden by the call before, stays hidden.
  m_pUi->ActiveLobbyPanel(true);
  EXPECT_FALSE(pHudRoot->activeSelf());
  EXPECT_TRUE(pLobbyRoot->activeSelf());
}

TEST_F(UIManagerTest, CrosshairSettersTouchTheObjectsOnlyOnChange) {
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  GameObject* pAim = GameObject::Create("Aim");
  pHud->m_pAimCrosshair = pAim;
  // The cached state says hidden: setting hidden again changes nothing.
  pHud->SetActiveAimCrosshair(false);
  EXPECT_TRUE(pAim->activeSelf());
  pHud->SetActiveAimCrosshair(true);
  // Hidden behind the setter's back, so the cached state still says shown and the next call has no
  // effect. Code that changes the object directly runs into the same thing.
  pAim->SetActive(false);
  pHud->SetActiveAimCrosshair(true);
  EXPECT_FALSE(pAim->activeSelf());
}

// ---- List panels -----------------------------------------------------------

struct RowCase {
  int iCount;  // -1: nothing bound
  int iCellsPerRow;
  // The count divided by the cells per row, rounded up.
  int iRows;
};

class RowCountTest : public test::EngineTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowCountTest, CountsRowsOfTheBoundCollection) {
  const RowCase& c = GetParam();
  ScrollViewUIBase* pPanel = GameObject::Create("List")->AddComponent<ScrollViewUIBase>();
  EXPECT_EQ(pPanel->m_iCellsPerRow, 1);
  // The check for a positive count matters: -1 cast to size_t would ask for an enormous vector.
  const std::vector<int> pData(c.iCount > 0 ? static_cast<std::size_t>(c.iCount) : 0u);
  // A count of -1 leaves the panel unbound, while 0 binds an empty collection. The two take
  // different paths, and both give no rows.
  if (c.iCount >= 0) pPanel->SetScrollData(pData, c.iCellsPerRow);
  EXPECT_EQ(pPanel->GetNumberOfCells(pPanel->m_pScroller.Get()), c.iRows);
}

// 7 entries by 3 fill two rows and start a third; 6 by 3 fit exactly and add none. Zero cells per
// row counts as one, so 5 entries give 5 rows and not a division by zero.
INSTANTIATE_TEST_SUITE_P(Rows, RowCountTest,
                         testing::Values(RowCase{-1, 1, 0}, RowCase{7, 3, 3}, RowCase{6, 3, 2}, RowCase{7, 1, 7},
                                         RowCase{0, 4, 0}, RowCase{5, 0, 5}),
                         [](const testing::TestParamInfo<RowCase>& info) {
                           const RowCase& c = info.param;
                           // GoogleTest names allow only letters, digits and underscores, so -1 is
                           // spelled out: "UnboundBy1" beside "7EntriesBy3".
                           const std::string sData =
                               c.iCount < 0 ? std::string("Unbound") : std::to_string(c.iCount) + "Entries";
                           return sData + "By" + std::to_string(c.iCellsPerRow);
                         });

}  // namespace
}  // namespace torvane
