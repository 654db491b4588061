// The battle scenes play themselves on the shipped content: both sides find
// each other across the map (or go for the flags), shoot, and the round ends
// with a winner, every fall counted as one fighter's kill.

#include <gtest/gtest.h>

#include <string>

#include "e2e/BattleContentWorld.h"

namespace torvane::test {
namespace {

struct RoundCase {
  const char* sName;
  const char* sScene;
  EMatchCondition eMode;
  int32_t iTeamSize;
  int32_t iSeed;
};

class BattleRoundTest : public BattleContentWorld, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(BattleRoundTest, EndsWithAWinnerAndAKillForEveryFall) {
  const RoundCase& round = GetParam();
  DiagnosticCollector reports;
  Boot(round.iSeed);
  // The player's role is on the autopilot of the same tree as everyone else's.
  const BattleOutcome outcome = Play(round.sScene, round.eMode, round.iTeamSize, 30 * 240);
  ExpectNoFaults(reports);
  EXPECT_EQ(outcome.m_iFighters, 2 * round.iTeamSize);
  ASSERT_TRUE(outcome.m_bEnded) << "after " << outcome.m_iFrames << " frames, " << outcome.m_iDeaths << " falls";
  EXPECT_EQ(outcome.m_iRoundEnds, 1);
  EXPECT_NE(outcome.m_eWinner, ETeam::None);
  EXPECT_GT(outcome.m_iDeaths, 0);
  // Every fall seen on the field was told, with the fighter who dealt it.
  EXPECT_EQ(outcome.m_iHeardDeaths, outcome.m_iDeaths);
  EXPECT_EQ(outcome.m_iKills, outcome.m_iDeaths);
}

const RoundCase kRounds[] = {
    {"DesertKillAll", "DesertAssault_18", EMatchCondition::KillAll, 2, 7},
    {"MarketFlags", "MiddleEast_21", EMatchCondition::Flag, 2, 7},
};

INSTANTIATE_TEST_SUITE_P(Scenes, BattleRoundTest, ::testing::ValuesIn(kRounds),
                         [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane::test
