#pragma once
// The torvane program's run: it boots in the start-up order (preferences,
// seed, the first scene's start-up sequence), goes to the lobby and, for each
// battle, makes the level choices the options give, starts the match from
// the lobby, passes through the intermission scene into the battle, lets it
// play with the player's character on the autopilot until the round ends (or
// a bound is reached), prints what happened, saves and returns to the lobby.
//
//   Program program(options, std::cout);
//   if (const int code = program.Boot(); code >= 0) return code;
//   const BattleOutcome outcome = program.PlayBattle();
//   return program.Shutdown(outcome);
//
// One program at a time: it runs on the engine's globals (the clock, the
// random generator, the preferences store).

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/BattleReport.h"
#include "app/CommandLine.h"
#include "match/MatchEnums.h"

namespace torvane {

class Engine;

struct BattleOutcome {
  // 0 when the battle was played (to its end or to a bound); otherwise the
  // program's exit code.
  int iExitCode = 0;
  bool bRoundEnded = false;
  ETeam eWinner = ETeam::None;
  int64_t iFrames = 0;  // frames of the running battle (the intermission not counted)
  int32_t iKills = 0;
  int32_t iDeaths = 0;
};

// The battle scenes the game knows (the scene table's names) that have a
// scene file under the resources folder, in the table's order.
std::vector<std::string> BattleSceneNames(const std::string& sResources);

class Program {
 public:
  Program(Options options, std::ostream& out);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // -1 when the game is in the lobby, ready for a battle; otherwise the exit
  // code (a refused scene name, a store that cannot open, a start-up that failed).
  int Boot();
  // One battle from the lobby and back to it: the three steps below.
  BattleOutcome PlayBattle();
  // From the lobby through the intermission until the battle's match runs;
  // false (reported, the outcome's exit code set) when it does not start.
  bool StartBattle();
  // One frame of the running battle; false, stepping nothing, once its round
  // has ended or a bound is reached.
  bool StepBattle();
  // Prints the result, saves the game and goes back to the lobby.
  BattleOutcome FinishBattle();
  // Writes the preferences store and closes it; the exit code of the run.
  int Shutdown(const BattleOutcome& outcome);

  Engine* engine() const { return m_pEngine.get(); }
  const BattleReport& report() const { return m_Report; }

 private:
  void RegisterScenes();
  // Steps one frame, then keeps the player's character on the autopilot.
  void Step();
  // Steps until the lobby is the active scene; false after a bound of frames.
  bool ReachLobby();
  void ApplyLevelChoices();
  void WriteProfile(const char* sWhen);

  Options m_Options;
  std::ostream& m_Out;
  BattleReport m_Report;
  std::unique_ptr<Engine> m_pEngine;
  bool m_bStoreOpen = false;
  int32_t m_iBattles = 0;
  // The battle being played.
  BattleOutcome m_Outcome;
  bool m_bBattleOn = false;
  float m_fBattleStart = 0.0f;
};

}  // namespace torvane
