#pragma once
// The program's command line: what it accepts and how it refuses the rest.

#include <cstdint>
#include <string>

namespace torvane {

struct Options {
  int64_t frames = 0;  // 0: until a quit is asked for or the bound is reached
  double maxSeconds = 3600.0;
  int seed = 1;
  std::string prefs;  // empty: the user's data directory
  std::string resources;
};

// Fills options from the command line. Returns -1 when the program should
// run; otherwise the exit code, with what to print in `output` (the help, or
// a message naming the option and the value it refused).
int ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& output);

}  // namespace torvane
