// The torvane program: boots the game headless and runs it.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "ui/Loading.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"

using namespace torvane;

namespace {

struct Options {
  int64_t frames = 0;  // 0: until a quit is asked for or the bound is reached
  double maxSeconds = 3600.0;
  int seed = 1;
  std::string prefs;
  std::string resources = TORVANE_RESOURCES_DIR;
};

// The first scene (resources "Scenes/Loading"): the game manager, the
// run-long services and the resource paths, kept across every later load,
// and the start-up screen that prepares the run. Null when it cannot be built.
Loading* BuildFirstScene(Engine& engine) {
  const TemplateHandle scene = Resources::Load("Scenes/Loading");
  if (!scene || !BuildScene(*scene, *engine.activeScene())) return nullptr;
  if (GameManager* manager = GameManager::Instance) DontDestroyOnLoad(manager->gameObject());
  return Loading::Instance();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Torvane: a third-person action role-playing game, run headless."};
  app.add_option("--frames", options.frames, "Frames to run (default: until the game quits or --max-seconds)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-seconds", options.maxSeconds, "Upper bound on simulated game time, in seconds")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--prefs", options.prefs,
                 "Preferences file (default: the user's data directory; ':memory:' keeps nothing)");
  app.add_option("--resources", options.resources, "Folder of the game's templates and scenes")
      ->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  const std::string prefsPath = options.prefs.empty() ? PlayerPrefs::DefaultPath() : options.prefs;
  const bool opened = prefsPath == ":memory:" ? PlayerPrefs::OpenInMemory() : PlayerPrefs::Open(prefsPath);
  if (!opened) {
    std::fprintf(stderr, "torvane: %s\n", PlayerPrefs::LastError().c_str());
    return 1;
  }
  Random::InitState(options.seed);
  Resources::SetRoot(options.resources);
  // The constants come first: templates name the layers it registers.
  StaticInfo::Instance();

  Engine engine;
  Loading* loading = BuildFirstScene(engine);
  // Tables, scene table, save, settings and profile, in their fixed order.
  if (loading == nullptr || !loading->LoadingComplete()) {
    std::fprintf(stderr, "torvane: start-up failed\n");
    PlayerPrefs::Close();
    return 1;
  }
  const StaticInfo& info = StaticInfo::Instance();
  std::printf("torvane: started (seed %d, preferences %s; %zu items, %zu vehicles, %zu skills, %zu characters)\n",
              options.seed, prefsPath.c_str(), info.m_pItemInitialData.Count(), info.m_pVehicleInitialData.Count(),
              info.m_pMagicInitialData.Count(), info.m_pCharacterInitialData.Count());

  int64_t frames = 0;
  while ((options.frames == 0 || frames < options.frames) && !Application::IsQuitRequested() &&
         Time::time() < options.maxSeconds) {
    engine.Step();
    ++frames;
  }

  std::printf("torvane: stopped after %lld frames, %.2f s of game time\n", static_cast<long long>(frames),
              static_cast<double>(Time::time()));
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  return 0;
}
