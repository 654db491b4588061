/*
 * Covers the lobby's start and its delete-archive command, and the reset of the partner chooser.
 * Starting the lobby puts a set of battle choices on the game manager back to their defaults.
 * Deleting the archive goes through one shared dialog twice before the preferences are cleared and
 * the application is asked to quit. The chooser test needs no UI world and works on the bare
 * component.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/Lobby.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/Dialog.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class LobbyTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    m_pGameManager = GameManager::Instance;
  }
  void TearDown() override { test::UITestWorld::TearDown(); }
  GameManager* m_pGameManager = nullptr;
};

TEST_F(LobbyTest, StartPutsTheNewBattleChoicesBack) {
  // The fields are set away from their expected defaults first, otherwise the checks below would
  // pass without any reset.
  m_pGameManager->m_eLevelSelectPrimaryItemTypeTeamB = EItemType::AK47;
  m_pGameManager->m_eLevelSelectTeamAMagicAB = EMagic::HealCircle;
  m_pGameManager->m_iLevelSelectFlagCount = 4;
  m_pGameManager->m_iRoundEndTime = 300;
  m_pGameManager->m_iLevelSelectTeamACount = 12;
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  GameObject::Create("Lobby")->AddComponent<Lobby>();
  // The reset is checked after one frame, which gives the new component time to start.
  Frames(1);
  EXPECT_EQ(m_pGameManager->m_eLevelSelectPrimaryItemTypeTeamB, EItemType::None);
  EXPECT_EQ(m_pGameManager->m_eLevelSelectTeamAMagicAB, EMagic::None);
  EXPECT_EQ(m_pGameManager->m_iLevelSelectFlagCount, -1);
  EXPECT_EQ(m_pGameManager->m_iRoundEndTime, -1);
  // The team count is not among the values put back: 12 survives while the flag count and round
  // time return to -1.
  EXPECT_EQ(m_pGameManager->m_iLevelSelectTeamACount, 12);
  EXPECT_EQ(m_pGameManager->m_eMatchConditionFinish, EMatchCondition::Flag);
}

// Two confirmations; the second dialog replaces the first one's actions while
// the first yes is still running.
TEST_F(LobbyTest, DeleteArchiveAsksTwiceThenClearsTheSaveAndQuits) {
  Lobby* pLobby = GameObject::Create("Lobby")->AddComponent<Lobby>();
  PlayerPrefs::SetInt("Coin", 500);

  pLobby->DeleteArchive();
  Dialog* pDialog = m_pUi->m_pDialog.Get();
  ASSERT_NE(pDialog, nullptr);
  // The first question's text is kept to tell the second question from it, since both appear in
  // the same dialog object.
  const std::string sFirst = pDialog->m_pContentText->text();
  // Declining closes the dialog and must leave the stored coins alone.
  pDialog->No();
  Frames(test::kClosingFrames);  // the closing animation ends
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
  EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));

  pLobby->DeleteArchive();
  // The first yes asks the second question in place of closing, so the dialog stays active with
  // new text, and neither the deletion nor the quit has happened yet.
  pDialog->Yes();
  EXPECT_TRUE(pDialog->gameObject()->activeSelf());
  EXPECT_NE(pDialog->m_pContentText->text(), sFirst);
  EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));
  EXPECT_FALSE(Application::IsQuitRequested());

  pDialog->Yes();
  Frames(test::kClosingFrames);  // the closing animation ends
  EXPECT_FALSE(pDialog->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
  EXPECT_TRUE(Application::IsQuitRequested());
}

// Built on the plain engine fixture, as the component is created directly and not shown through
// the UI manager.
class ChoosePartnerPanelTest : public test::EngineTest {};

TEST_F(ChoosePartnerPanelTest, ResetForgetsEveryPendingReturn) {
  ChoosePartnerPanel* pPanel = GameObject::Create("Chooser")->AddComponent<ChoosePartnerPanel>();
  int iReturns = 0;
  // A list with one entry: invoking the work table action adds its size, 1, to iReturns, which
  // shows that the bound list reached the callback.
  auto pTypes = std::make_shared<ChoosePartnerPanel::ItemTypeList>(ChoosePartnerPanel::ItemTypeList{EItemType::AK47});
  pPanel->m_pBackToDepositoryPanelActionParam.Bind([&](bool) { ++iReturns; }, true);
  pPanel->m_pBackToWorkTablePanelActionParam.Bind(
      [&](std::shared_ptr<ChoosePartnerPanel::ItemTypeList> p, bool) { iReturns += static_cast<int>(p->size()); },
      pTypes, true);
  pPanel->m_pBackToWorkTablePanelActionParam.Invoke();
  EXPECT_EQ(iReturns, 1);
  // The depository action was never invoked and the work table action was invoked once; the reset
  // must drop both. The shop action was never bound and has to stay empty.
  pPanel->ResetData();
  EXPECT_FALSE(pPanel->m_pBackToDepositoryPanelActionParam.HasAction());
  EXPECT_FALSE(pPanel->m_pBackToShopPanelActionParam.HasAction());
  EXPECT_FALSE(pPanel->m_pBackToWorkTablePanelActionParam.HasAction());
}

}  // namespace
}  // namespace torvane
