// The program as a player starts it: boot, lobby, intermission, a battle to
// its round's end, the printout, the saved results and the refusals.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/PersistManager.h"
#include "actors/Role.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/bt/BehaviorTree.h"
#include "e2e/program_run.h"
#include "platform/Diagnostics.h"
#include "platform/PlayerPrefs.h"

namespace torvane::test {
namespace {

// Runs the program inside the test process with its printout caught in a string stream. -1 from
// Boot is taken here as leave to go on to the battle.
TEST(ProgramTest, TheTestBattlePlaysFromTheLobbyToItsRoundEnd) {
  const TestResources resources;
  std::ostringstream out;
  Program program(TestBattleOptions(resources.root()), out);
  ASSERT_EQ(program.Boot(), -1) << out.str();
  const BattleOutcome outcome = program.PlayBattle();
  EXPECT_EQ(outcome.iExitCode, 0);
  EXPECT_TRUE(outcome.bRoundEnded) << out.str();
  EXPECT_EQ(program.Shutdown(outcome), 0);

  // The text is copied only after Shutdown, so whatever is printed up to the very end is searched
  // too.
  const std::string sText = out.str();
  EXPECT_NE(sText.find("Battle 1: MiddleEast_21, flag, 2 a side"), std::string::npos) << sText;
  EXPECT_NE(sText.find("Winner: "), std::string::npos) << sText;
  // A battle cut off by its frame bound also prints a line starting with "Winner: ", so the check
  // above would pass on it; this one rules it out.
  EXPECT_EQ(sText.find("the round did not end"), std::string::npos) << sText;
  EXPECT_NE(sText.find("Round time: "), std::string::npos) << sText;
  int iKills = -1;
  int iDeaths = -1;
  // Both counts start at -1, so on a text without totals the equality below would hold. The ASSERT
  // ends the test before that can happen.
  ASSERT_TRUE(TotalsLine(sText, iKills, iDeaths)) << sText;
  EXPECT_EQ(iKills, iDeaths);
  // Both sides were in it: the table lists four fighters.
  EXPECT_NE(sText.find("  4 fighters"), std::string::npos) << sText;
  // The round was counted in the profile.
  EXPECT_NE(sText.find("Profile after: ladder score"), std::string::npos) << sText;
  // The newline is part of the match: without it "matches 12" would pass for 1.
  EXPECT_NE(sText.find(", matches 1\n"), std::string::npos) << sText;
}

// Headless, the player's character is driven by its kind's tree like the AI
// of its kind, from its first frame in the battle on.
TEST(ProgramTest, ThePlayersCharacterIsOnTheAutopilot) {
  const TestResources resources;
  std::ostringstream out;
  Program program(TestBattleOptions(resources.root()), out);
  ASSERT_EQ(program.Boot(), -1);
  ASSERT_TRUE(program.StartBattle());
  // The battle is taken apart into start, step and finish, which PlayBattle does in one call
  // elsewhere, so the live match can be looked at after exactly one frame.
  ASSERT_TRUE(program.StepBattle());
  ASSERT_NE(Match::Instance, nullptr);
  Role* pPlayer = Match::Instance->m_pPlayer.Get();
  ASSERT_NE(pPlayer, nullptr);
  EXPECT_TRUE(pPlayer->IsLocalPlayer());
  // The two flags hold together: being driven as an AI does not stop the character from being the
  // local player.
  EXPECT_TRUE(pPlayer->m_bIsAi);
  BehaviorTree* pTree = pPlayer->m_pBehaviourTree.Get();
  ASSERT_NE(pTree, nullptr);
  EXPECT_TRUE(pTree->enabled());
  // An enabled tree is not enough; it must also have been given a behaviour to run.
  EXPECT_NE(pTree->externalBehavior(), nullptr);
  const BattleOutcome outcome = program.FinishBattle();
  EXPECT_EQ(program.Shutdown(outcome), 0);
}

TEST(ProgramTest, AFrameBoundStopsABattleThatHasNotEnded) {
  const TestResources resources;
  Options options = TestBattleOptions(resources.root());
  options.frames = 60;
  options.quiet = true;
  std::ostringstream out;
  Program program(options, out);
  ASSERT_EQ(program.Boot(), -1);
  const BattleOutcome outcome = program.PlayBattle();
  EXPECT_EQ(outcome.iFrames, 60);
  EXPECT_FALSE(outcome.bRoundEnded);
  // Reaching the bound is no failure: the exit code stays 0 although no round ended.
  EXPECT_EQ(program.Shutdown(outcome), 0);
  // Quiet: the result alone.
  EXPECT_EQ(out.str().rfind("Winner: none, the round did not end\n", 0), 0u) << out.str();
}

// The shipped battles through the built program: each mode's round ends with
// a winner, every fall has its line and is somebody's kill in the table.
TEST(ProgramTest, TheShippedBattlesEndWithAWinnerAndAKillForEveryDeath) {
  struct Case {
    const char* sScene;
    const char* sMode;
  };
  for (const Case& c : {Case{"DesertAssault_18", "killall"}, Case{"MiddleEast_21", "flag"}}) {
    const ProgramRun run = RunProgram(
        {"--scene", c.sScene, "--mode", c.sMode, "--team-size", "6", "--seed", "7", "--prefs", ":memory:"});
    ASSERT_EQ(run.iExitCode, 0) << c.sScene << ": " << run.sOutput;
    // Either side may win, but "Winner: none" must not pass, hence the full team names up to the
    // line's end.
    const bool bWinner = run.sOutput.find("Winner: TeamA\n") != std::string::npos ||
                         run.sOutput.find("Winner: TeamB\n") != std::string::npos;
    EXPECT_TRUE(bWinner) << c.sScene << ": " << run.sOutput;
    int iKills = -1;
    int iDeaths = -1;
    ASSERT_TRUE(TotalsLine(run.sOutput, iKills, iDeaths)) << run.sOutput;
    // Without this a battle in which nobody fell would satisfy the equalities below with 0 on both
    // sides.
    EXPECT_GT(iKills, 0) << c.sScene;
    EXPECT_EQ(iKills, iDeaths) << c.sScene;
    EXPECT_EQ(CountLines(run.sOutput, " killed "), iKills) << c.sScene;
    // Together with the two checks above this leaves no room for " fell" lines: with 9 kills and 9
    // deaths there are 9 " killed " lines, so the " fell" count must be 0.
    EXPECT_EQ(CountLines(run.sOutput, " killed ") + CountLines(run.sOutput, " fell\n"), iDeaths) << c.sScene;
    // Two sides of six make 12.
    EXPECT_NE(run.sOutput.find("  12 fighters\n"), std::string::npos) << c.sScene << ": " << run.sOutput;
  }
}

// Two runs with one seed print the same bytes.
TEST(ProgramTest, OneSeedPrintsTheSameBattleTwice) {
  // Preferences in memory keep the runs apart. With a shared file the second would start from the
  // first's profile and print other match counts.
  const std::vector<std::string> pArgs = {"--team-size", "6", "--seed", "5", "--prefs", ":memory:"};
  const ProgramRun first = RunProgram(pArgs);
  const ProgramRun second = RunProgram(pArgs);
  ASSERT_EQ(first.iExitCode, 0) << first.sOutput;
  // Equal outputs prove little if both runs broke off early, so the first must show a kill and a
  // result.
  EXPECT_NE(first.sOutput.find(" killed "), std::string::npos) << first.sOutput;
  EXPECT_NE(first.sOutput.find("Winner: "), std::string::npos) << first.sOutput;
  EXPECT_EQ(first.sOutput, second.sOutput);
}

TEST(ProgramTest, RefusedOptionsNameTheValidChoicesAndExitWithTwo) {
  const TestResources resources;
  struct Case {
    std::vector<std::string> pArgs;
    const char* sMessage;
  };
  // Each message is a fragment to be found in the output; the scene list, for one, may go on after
  // its first name. The first argument of a case labels its failures, so no case may be empty.
  const Case cases[] = {
      {{"--scene", "Atlantis_99"}, "\"Atlantis_99\" is not a battle scene of the game; the battle scenes are MiddleEast_21"},
      {{"--mode", "siege"}, "\"siege\" is not a mode; the modes are killall, flag"},
      {{"--team-size", "0"}, "--team-size: 0 is outside 1 to 200"},
      {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pArgs = {"--resources", resources.root(), "--prefs", ":memory:"};
    // The case's options follow the shared ones, so each run differs from the others only in the
    // refused option.
    pArgs.insert(pArgs.end(), c.pArgs.begin(), c.pArgs.end());
    const ProgramRun run = RunProgram(pArgs, true);
    EXPECT_EQ(run.iExitCode, kUsageExitCode) << c.pArgs[0] << ": " << run.sOutput;
    EXPECT_NE(run.sOutput.find(c.sMessage), std::string::npos) << run.sOutput;
    EXPECT_EQ(run.sOutput.find("Winner"), std::string::npos) << "no battle is played: " << run.sOutput;
  }
}

// The profile and the save outlive the run; a damaged save is kept aside
// and the battle still plays on a new game.
TEST(ProgramTest, ResultsAreSavedAndADamagedSaveIsKeptAside) {
  const TempFolder folder("prefs");
  const std::string sPrefs = (folder.path() / "prefs.sqlite3").string();
  const std::string sSaveKey(StaticInfo::SaveDataGameName);
  // JSON cut off inside its list, so it cannot be parsed.
  const std::string sDamaged = "{\"m_pCharacterPersistList\": [";
  ASSERT_TRUE(PlayerPrefs::Open(sPrefs));
  ASSERT_TRUE(PlayerPrefs::SetString(sSaveKey, sDamaged));
  ASSERT_TRUE(PlayerPrefs::Save());
  // The store is closed before the program opens the same file, and opened again below only after
  // both runs are over.
  PlayerPrefs::Close();

  const std::vector<std::string> pArgs = {"--team-size", "4", "--seed", "9", "--prefs", sPrefs};
  const ProgramRun first = RunProgram(pArgs, true);
  ASSERT_EQ(first.iExitCode, 0) << first.sOutput;
  EXPECT_NE(first.sOutput.find("Winner: "), std::string::npos) << first.sOutput;
  EXPECT_NE(first.sOutput.find("cannot be read"), std::string::npos) << first.sOutput;
  EXPECT_NE(first.sOutput.find("Profile before: ladder score 0, matches 0"), std::string::npos) << first.sOutput;
  const ProgramRun second = RunProgram(pArgs, true);
  ASSERT_EQ(second.iExitCode, 0) << second.sOutput;
  EXPECT_NE(second.sOutput.find("Profile before: ladder score"), std::string::npos);
  // The second run goes from 1 match to 2, so only its "Profile before" line can end in "matches
  // 1".
  EXPECT_NE(second.sOutput.find(", matches 1\n"), std::string::npos) << "the second run starts from the first's "
                                                                        "profile: "
                                                                     << second.sOutput;
  EXPECT_EQ(second.sOutput.find("cannot be read"), std::string::npos) << "the first run wrote a good save";

  ASSERT_TRUE(PlayerPrefs::Open(sPrefs));
  // The damaged text is kept unchanged under its own key, while the usual key now holds a new
  // save.
  EXPECT_EQ(PlayerPrefs::GetString(PersistManager::DamagedSaveKey(1)), sDamaged);
  EXPECT_NE(PlayerPrefs::GetString(sSaveKey), sDamaged);
  // Counted from 0, one match for each run; the damaged save did not stop the first from counting.
  EXPECT_EQ(PlayerPrefs::GetInt(StaticInfo::MatchCount), 2);
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace torvane::test
