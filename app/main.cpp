// The torvane program: boots the game headless, plays one battle from the
// lobby to its round's end and prints what happened.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"

using namespace torvane;

int main(int argc, char** argv) {
  Options options;
  options.resources = TORVANE_RESOURCES_DIR;
  std::string output;
  if (const int code = ParseCommandLine(argc, argv, options, output); code >= 0) {
    std::fputs(output.c_str(), code == 0 ? stdout : stderr);
    return code;
  }
  Program program(options, std::cout);
  if (const int code = program.Boot(); code >= 0) return code;
  const BattleOutcome outcome = program.PlayBattle();
  std::cout.flush();
  return program.Shutdown(outcome);
}
