/*
 * Turns argv into Options through CLI11 and refuses bad values with a message saying what is
 * wrong. Numeric options are first read as text, checked by small functions that return an empty
 * string for a good value and a message for a bad one, and converted after the parse by the same
 * helpers under the same bounds. CheckSceneName stands apart, since the list of battle scenes
 * comes from its caller. Both entry points return -1 to go on and an exit code to stop.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <system_error>

namespace torvane {
namespace {

// Whole numbers in [lo, hi], given in full (no sign of "+", no exponent, no
// trailing text); the message says why not, with the bounds as plain digits.
std::string WholeNumber(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars ignores the locale and skips no leading blanks, so " 5" is refused.
  const auto [end, ec] = std::from_chars(first, last, out);
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  if (ec == std::errc::result_out_of_range) return "\"" + text + "\" is outside " + range;
  // Text such as "12abc" parses as 12 but stops early, which the end test catches; empty text
  // gives an error code.
  if (ec != std::errc() || end != last) return "\"" + text + "\" is not a whole number";
  if (out < lo || out > hi) return text + " is outside " + range;
  return {};
}

std::string PositiveSeconds(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, out);
  if (ec != std::errc() || end != last) return "\"" + text + "\" is not a number of seconds";
  // from_chars accepts "inf" and "nan". A nan is not <= 0, so without this test it would pass the
  // next one.
  if (!std::isfinite(out)) return "\"" + text + "\" is not a finite number of seconds";
  if (out <= 0) return text + " is not more than 0 seconds";
  return {};
}

CLI::Validator Check(const char* name, std::string (*check)(const std::string&)) {
  return CLI::Validator([check](std::string& text) { return check(text); }, "", name);
}

std::string CheckFrames(const std::string& text) {
  int64_t value = 0;
  return WholeNumber(text, 0, std::numeric_limits<int64_t>::max(), value);
}
std::string CheckSeed(const std::string& text) {
  int64_t value = 0;
  return WholeNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
std::string CheckSeconds(const std::string& text) {
  double value = 0;
  return PositiveSeconds(text, value);
}
// Options uses an empty prefs string for the default file, so a given empty name could not be told
// apart later.
std::string CheckPrefs(const std::string& text) {
  return text.empty() ? "an empty name names no file (leave the option out for the default file)" : "";
}
// A side of one fighter up to what the match fields at most.
constexpr int64_t kMostTeamSize = 200;
std::string CheckTeamSize(const std::string& text) {
  int64_t value = 0;
  return WholeNumber(text, 1, kMostTeamSize, value);
}
std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}
std::string CheckMode(const std::string& text) {
  for (const std::string& name : ModeNames())
    if (text == name) return {};
  return "\"" + text + "\" is not a mode; the modes are " + Listed(ModeNames());
}

}  // namespace

const std::vector<std::string>& ModeNames() {
  // Built on the first call and kept, so the returned reference stays valid for callers.
  static const std::vector<std::string> names{"killall", "flag"};
  return names;
}

int ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& output) {
  CLI::App app{"Torvane: a third-person action role-playing game, run headless."};
  // Held as text so the checks see what was typed; still empty after the parse means the option
  // was left out.
  std::string frames, maxSeconds, seed, teamSize;
  app.add_option("--scene", options.scene, "Battle scene to play (default DesertAssault_18)");
  app.add_option("--mode", options.mode, "How the round is won: killall or flag (default killall)")
      ->check(Check("MODE", CheckMode));
  app.add_option("--team-size", teamSize, "Fighters per side, 1 to 200 (default: what the scene and mode field)")
      ->check(Check("N", CheckTeamSize));
  app.add_option("--frames", frames, "Upper bound on the frames of the battle (default: until the round ends or --max-seconds)")
      ->check(Check("FRAMES", CheckFrames));
  app.add_option("--max-seconds", maxSeconds, "Upper bound on simulated game time, in seconds (default 3600)")
      ->check(Check("SECONDS", CheckSeconds));
  app.add_option("--seed", seed, "Seed of the random generator (default 1)")->check(Check("SEED", CheckSeed));
  app.add_option("--prefs", options.prefs,
                 "Preferences file (default: the user's data directory; ':memory:' keeps nothing)")
      ->check(Check("FILE", CheckPrefs));
  app.add_option("--resources", options.resources, "Folder of the game's templates and scenes")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--quiet", options.quiet, "Print only the result: no start-up line and no line per kill");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A help request arrives here as a ParseError too. exit() writes to the two streams and
    // returns 0 for help; other codes become kUsageExitCode, so the caller sees a single refusal
    // code.
    std::ostringstream out, err;
    const int code = app.exit(error, out, err);
    output = out.str() + err.str();
    return code == 0 ? 0 : kUsageExitCode;
  }
  // Checked above, so these convert.
  int64_t value = 0;
  // Options left out keep their defaults, such as 3600 seconds.
  if (!frames.empty()) WholeNumber(frames, 0, std::numeric_limits<int64_t>::max(), options.frames);
  if (!maxSeconds.empty()) PositiveSeconds(maxSeconds, options.maxSeconds);
  // The range test on the 64-bit value comes before the cast, so the cast cannot change it: with a
  // 32-bit int, 3000000000 is refused, not wrapped.
  if (!seed.empty() &&
      WholeNumber(seed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value).empty())
    options.seed = static_cast<int>(value);
  if (!teamSize.empty() && WholeNumber(teamSize, 1, kMostTeamSize, value).empty())
    options.teamSize = static_cast<int32_t>(value);
  return -1;
}

// The match is exact, case included, and an empty list refuses any name with its own wording.
int CheckSceneName(const std::string& sScene, const std::vector<std::string>& pBattleScenes, std::string& output) {
  for (const std::string& sName : pBattleScenes)
    if (sName == sScene) return -1;
  output = "--scene: \"" + sScene + "\" is not a battle scene of the game; the battle scenes are " +
           (pBattleScenes.empty() ? std::string("none (no battle scene file is there)") : Listed(pBattleScenes)) +
           "\n";
  return kUsageExitCode;
}

}  // namespace torvane
