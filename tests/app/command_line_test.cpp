/*
 * Runs short argument lists through the real parser and checks both the values taken and the words
 * used to refuse bad ones. A return of -1 means the run may go on; the other results seen here are
 * exit codes, 0 after help and kUsageExitCode after a refusal, with the text left in output.
 * Whether a scene exists is judged in a separate call, CheckSceneName, against a list of battles
 * handed to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace torvane {
namespace {

// Builds an argv as main gets it, with the program name first. The pointers refer to the strings
// in args, so they are taken after the insertion, which may move those strings, and are good only
// until this function returns.
int Parse(std::vector<std::string> args, Options& options, std::string& output) {
  args.insert(args.begin(), "torvane");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, output);
}

TEST(CommandLine, GoodValuesAreTaken) {
  Options options;
  std::string output;
  // INT64_MAX and INT32_MIN are the ends of their ranges, so this also shows that the ends
  // themselves are allowed.
  ASSERT_EQ(
      Parse({"--frames", "9223372036854775807", "--max-seconds", "0.5", "--seed", "-2147483648", "--prefs", ":memory:"},
            options, output),
      -1)
      << output;
  EXPECT_EQ(options.frames, INT64_MAX);
  EXPECT_EQ(options.maxSeconds, 0.5);
  EXPECT_EQ(options.seed, INT32_MIN);
  EXPECT_EQ(options.prefs, ":memory:");

  Options defaults;
  ASSERT_EQ(Parse({}, defaults, output), -1);
  EXPECT_EQ(defaults.frames, 0);
  EXPECT_EQ(defaults.maxSeconds, 3600.0);
  EXPECT_EQ(defaults.seed, 1);
  EXPECT_EQ(defaults.prefs, "");
}

// Each bad value is refused with the option's name and readable numbers.
TEST(CommandLine, BadValuesAreRefusedClearly) {
  struct Case {
    std::vector<std::string> args;
    const char* sMessage;
  };
  // For the whole-number options, text that is no number or is too large for 64 bits is quoted
  // back as typed, while a value that was read but lies outside the range is printed as a number,
  // as with -1 and 99999999999.
  const Case cases[] = {
      {{"--frames", "99999999999999999999"}, "--frames: \"99999999999999999999\" is outside 0 to 9223372036854775807"},
      {{"--frames", "-1"}, "--frames: -1 is outside 0 to 9223372036854775807"},
      {{"--frames", "1e3"}, "--frames: \"1e3\" is not a whole number"},
      {{"--frames", "12x"}, "--frames: \"12x\" is not a whole number"},
      {{"--max-seconds", "nan"}, "--max-seconds: \"nan\" is not a finite number of seconds"},
      {{"--max-seconds", "inf"}, "--max-seconds: \"inf\" is not a finite number of seconds"},
      {{"--max-seconds", "-infinity"}, "--max-seconds: \"-infinity\" is not a finite number of seconds"},
      {{"--max-seconds", "0"}, "--max-seconds: 0 is not more than 0 seconds"},
      {{"--max-seconds", "-5"}, "--max-seconds: -5 is not more than 0 seconds"},
      {{"--seed", "99999999999"}, "--seed: 99999999999 is outside -2147483648 to 2147483647"},
      {{"--prefs", ""}, "--prefs: an empty name names no file"},
      {{"--mode", "KillAll"}, "--mode: \"KillAll\" is not a mode; the modes are killall, flag"},
      {{"--team-size", "201"}, "--team-size: 201 is outside 1 to 200"},
      {{"--team-size", "0"}, "--team-size: 0 is outside 1 to 200"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string output;
    EXPECT_EQ(Parse(c.args, options, output), kUsageExitCode) << c.args[0] << " " << c.args[1];
    EXPECT_NE(output.find(c.sMessage), std::string::npos) << output;
    EXPECT_EQ(output.find("e+"), std::string::npos) << "numbers are written out: " << output;
  }
}

TEST(CommandLine, TheBattleIsChosenByNameModeAndSize) {
  Options options;
  std::string output;
  ASSERT_EQ(Parse({"--scene", "Toybox_17", "--mode", "flag", "--team-size", "200", "--quiet"}, options, output), -1)
      << output;
  EXPECT_EQ(options.scene, "Toybox_17");
  EXPECT_EQ(options.mode, "flag");
  EXPECT_EQ(options.teamSize, 200);
  EXPECT_TRUE(options.quiet);

  Options defaults;
  ASSERT_EQ(Parse({}, defaults, output), -1);
  EXPECT_EQ(defaults.scene, "DesertAssault_18");
  EXPECT_EQ(defaults.mode, "killall");
  // The option takes 1 to 200, so -1 cannot come from the command line and stands for no size
  // given.
  EXPECT_EQ(defaults.teamSize, -1);
  EXPECT_FALSE(defaults.quiet);
}

// A scene is refused by name against the battles the game has, listing them.
TEST(CommandLine, AnUnknownSceneListsTheBattleScenes) {
  std::string output;
  EXPECT_EQ(CheckSceneName("Road_16", {"Road_16", "Toybox_17"}, output), -1);
  EXPECT_EQ(CheckSceneName("Lobby", {"Road_16", "Toybox_17"}, output), kUsageExitCode);
  EXPECT_NE(output.find("\"Lobby\" is not a battle scene of the game; the battle scenes are Road_16, Toybox_17"),
            std::string::npos)
      << output;
  // The name that passed above is refused once the list is empty, and the message says so in words
  // instead of ending in an empty list.
  EXPECT_EQ(CheckSceneName("Road_16", {}, output), kUsageExitCode);
  EXPECT_NE(output.find("none (no battle scene file is there)"), std::string::npos) << output;
}

TEST(CommandLine, HelpIsPrintedAndEndsTheRun) {
  Options options;
  std::string output;
  EXPECT_EQ(Parse({"--help"}, options, output), 0);
  EXPECT_NE(output.find("--max-seconds"), std::string::npos);
}

}  // namespace
}  // namespace torvane
