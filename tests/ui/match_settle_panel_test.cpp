/*
 * Shows the match settle panel for a given winner and checks the effects: a new ladder score and
 * match count in PlayerProfile and PlayerPrefs, the victory or defeat object, and the sorted list
 * of records. The player is on TeamB throughout, so only a TeamB winner is a victory. Scores and
 * records must be in place before Settle is called, because showing the panel is what applies and
 * reads them.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/MatchSettlePanel.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class MatchSettlePanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    m_pGameManager = GameManager::Instance;
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
    // Set after the first frame, so that the start of the Match cannot replace it.
    m_pMatch->m_ePlayerTeam = ETeam::TeamB;
    // The profile is a singleton; starting from zero lets the ladder test expect exactly 1.
    PlayerProfile::Instance().m_iMatchCount = 0;
  }
  void TearDown() override { test::UITestWorld::TearDown(); }

  // Hides the panel first so that each call is a fresh showing. It uses EXPECT because ASSERT
  // macros cannot be used in a function that returns a value, so callers must check for null
  // themselves.
  MatchSettlePanel* Settle(const std::any& pWinner) {
    m_pUi->HideSurface(EUIType::MatchSettlePanel);
    m_pUi->ShowSurface(EUIType::MatchSettlePanel, {pWinner});
    MatchSettlePanel* pPanel = m_pUi->GetActiveUIBase<MatchSettlePanel>(EUIType::MatchSettlePanel);
    EXPECT_NE(pPanel, nullptr);
    return pPanel;
  }

  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
};

struct LadderCase {
  int32_t iBefore;
  ETeam eWinner;
  int32_t iAfter;
};

class MatchSettleLadderTest : public MatchSettlePanelTest, public testing::WithParamInterface<LadderCase> {};

TEST_P(MatchSettleLadderTest, LadderMovesByTheResultAndNeverGoesBelowZero) {
  const LadderCase& c = GetParam();
  PlayerProfile::Instance().m_iLadderScore = c.iBefore;
  MatchSettlePanel* pPanel = Settle(std::any(c.eWinner));
  ASSERT_NE(pPanel, nullptr);
  EXPECT_EQ(PlayerProfile::Instance().m_iLadderScore, c.iAfter);
  // The fallback of -1 tells a score that was never saved from a saved 0.
  EXPECT_EQ(PlayerPrefs::GetInt("LadderScore", -1), c.iAfter);
  EXPECT_EQ(PlayerProfile::Instance().m_iMatchCount, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("MatchCount"), 1);
  const bool bVictory = c.eWinner == ETeam::TeamB;
  EXPECT_EQ(pPanel->m_bVictory, bVictory);
  EXPECT_EQ(pPanel->m_pVictoryGo->activeSelf(), bVictory);
  EXPECT_EQ(pPanel->m_pDefeatGo->activeSelf(), !bVictory);
}

// A victory adds 15 and a defeat takes 5, with zero as the floor: 100 becomes 115, 20 becomes 15,
// and 3 becomes 0 rather than -2. ETeam::None as winner counts as a defeat.
INSTANTIATE_TEST_SUITE_P(Results, MatchSettleLadderTest,
                         testing::Values(LadderCase{3, ETeam::TeamA, 0}, LadderCase{0, ETeam::TeamB, 15},
                                         LadderCase{20, ETeam::None, 15}, LadderCase{5, ETeam::TeamA, 0},
                                         LadderCase{100, ETeam::TeamB, 115}));

// The argument holds a string instead of an ETeam, so even the text of the player's own team does
// not win: 10 - 5 = 5.
TEST_F(MatchSettlePanelTest, WinnerThatIsNoTeamIsADefeat) {
  PlayerProfile::Instance().m_iLadderScore = 10;
  MatchSettlePanel* pPanel = Settle(std::any(std::string("TeamB")));
  ASSERT_NE(pPanel, nullptr);
  EXPECT_FALSE(pPanel->m_bVictory);
  EXPECT_EQ(PlayerProfile::Instance().m_iLadderScore, 5);
}

TEST_F(MatchSettlePanelTest, TeamAComesFirstEachTeamByEnemyKills) {
  auto Add = [&](int32_t iId, ETeam eTeam, int32_t iKills) {
    MatchSettleData& record = m_pGameManager->m_pMatchSettleDataDict[iId];
    record.m_iId = iId;
    record.m_eTeam = eTeam;
    record.m_iEnemyKillCount = iKills;
  };
  Add(1, ETeam::TeamB, 9);
  Add(2, ETeam::TeamA, 1);
  Add(3, ETeam::TeamA, 4);
  Add(4, ETeam::None, 50);
  Add(5, ETeam::TeamB, 2);
  MatchSettlePanel* pPanel = Settle(std::any(ETeam::TeamA));
  ASSERT_NE(pPanel, nullptr);
  std::vector<int32_t> pIds;
  for (const MatchSettleData& record : pPanel->m_pMatchSettleDataList) pIds.push_back(record.m_iId);
  // TeamA gives 3 (4 kills) and 2 (1 kill), then TeamB gives 1 (9 kills) and 5 (2 kills). Record 4
  // has no team and is left out despite its 50 kills, so the scroller gets four cells.
  EXPECT_EQ(pIds, (std::vector<int32_t>{3, 2, 1, 5}));
  EXPECT_EQ(pPanel->GetNumberOfCells(pPanel->m_pScroller.Get()), 4);
}

}  // namespace
}  // namespace torvane
