#pragma once
// The program's command line: what it accepts and how it refuses the rest.

#include <cstdint>
#include <string>
#include <vector>

namespace torvane {

// What a refused command line exits with (the help exits with 0).
constexpr int kUsageExitCode = 2;

struct Options {
  int64_t frames = 0;  // 0: until the round ends, a quit is asked for or the time bound is reached
  double maxSeconds = 3600.0;
  int seed = 1;
  std::string prefs;  // empty: the user's data directory
  std::string resources;
  // The battle to play and how; a team size of -1 is what the scene and the
  // mode field.
  std::string scene = "DesertAssault_18";
  std::string mode = "killall";
  int32_t teamSize = -1;
  bool quiet = false;
};

// The modes --mode accepts, in the order the help lists them.
const std::vector<std::string>& ModeNames();

// Fills options from the command line. Returns -1 when the program should
// run; otherwise the exit code, with what to print in `output` (the help, or
// a message naming the option and the value it refused).
int ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& output);

// -1 when the scene is one of the battles the game can load; otherwise
// kUsageExitCode, with a message listing those battles in `output`.
int CheckSceneName(const std::string& sScene, const std::vector<std::string>& pBattleScenes, std::string& output);

}  // namespace torvane
