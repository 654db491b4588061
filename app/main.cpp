// The torvane program: boots the game headless and runs it.

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "ui/Loading.h"

using namespace torvane;

namespace {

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
  options.resources = TORVANE_RESOURCES_DIR;
  std::string output;
  if (const int code = ParseCommandLine(argc, argv, options, output); code >= 0) {
    std::fputs(output.c_str(), code == 0 ? stdout : stderr);
    return code;
  }

  const std::string prefsPath = options.prefs.empty() ? PlayerPrefs::DefaultPath() : options.prefs;
  // A store that cannot be written (read-only, or in use by another running
  // copy) still opens: the game runs and the store has said it saves nothing.
  const bool opened = prefsPath == ":memory:" ? PlayerPrefs::OpenInMemory() : PlayerPrefs::Open(prefsPath);
  if (!opened) {
    Report(Severity::Error, "torvane", "cannot start without the preferences store: " + PlayerPrefs::LastError());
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
    Report(Severity::Error, "torvane", "start-up failed");
    PlayerPrefs::Close();
    return 1;
  }
  const StaticInfo& info = StaticInfo::Instance();
  std::printf("torvane: started (seed %d, preferences %s%s; %zu items, %zu vehicles, %zu skills, %zu characters)\n",
              options.seed, prefsPath.c_str(), PlayerPrefs::IsWritable() ? "" : ", read-only",
              info.m_pItemInitialData.Count(), info.m_pVehicleInitialData.Count(), info.m_pMagicInitialData.Count(),
              info.m_pCharacterInitialData.Count());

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
