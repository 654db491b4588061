#include "app/Program.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/SceneEnums.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "menus/Lobby.h"
#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "ui/Loading.h"

namespace torvane {

namespace {

constexpr const char* kSource = "torvane";
// The scenes before the battles, at the build indices the game loads them by.
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kLobbyScene = "Lobby";
constexpr const char* kWorldScene = "World";
constexpr const char* kLargeMapScene = "LargeMap";
// A scene switch takes effect at the end of the frame that asks for it;
// these bound the frames the program waits for one before it gives up.
constexpr int kLobbyFrames = 10;
// The intermission waits 2 s, then up to 5 s more, then loads for a few frames.
constexpr float kBattleStartSeconds = 30.0f;

std::string ScenePath(const std::string& sName) { return "Scenes/" + sName; }

// The first scene (resources "Scenes/Loading"): the game manager, the
// run-long services and the resource paths, kept across every later load,
// and the start-up screen that prepares the run. Null when it cannot be built.
Loading* BuildFirstScene(Engine& engine) {
  const TemplateHandle scene = Resources::Load(ScenePath(kLoadingScene));
  if (!scene || !BuildScene(*scene, *engine.activeScene())) return nullptr;
  if (GameManager* manager = GameManager::Instance) DontDestroyOnLoad(manager->gameObject());
  return Loading::Instance();
}

const char* ModeText(EMatchCondition eMode) { return eMode == EMatchCondition::Flag ? "flag" : "kill-all"; }

}  // namespace

std::vector<std::string> BattleSceneNames(const std::string& sResources) {
  std::vector<std::string> pNames;
  for (const ESceneName eScene : EnumNames<ESceneName>::Values()) {
    if (eScene == ESceneName::None) continue;
    const std::string sName = EnumToString(eScene);
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::path(sResources) / (ScenePath(sName) + ".json"), error))
      pNames.push_back(sName);
  }
  return pNames;
}

Program::Program(Options options, std::ostream& out)
    : m_Options(std::move(options)), m_Out(out), m_Report(out, !m_Options.quiet) {}

Program::~Program() {
  m_Report.End();
  m_pEngine.reset();
  if (m_bStoreOpen) PlayerPrefs::Close();
}

int Program::Boot() {
  std::string sRefused;
  if (CheckSceneName(m_Options.scene, BattleSceneNames(m_Options.resources), sRefused) >= 0) {
    if (!sRefused.empty() && sRefused.back() == '\n') sRefused.pop_back();
    Report(Severity::Error, kSource, sRefused);
    return kUsageExitCode;
  }

  const std::string sPrefsPath = m_Options.prefs.empty() ? PlayerPrefs::DefaultPath() : m_Options.prefs;
  // A store that cannot be written (read-only, or in use by another running
  // copy) still opens: the game runs and the store has said it saves nothing.
  const bool bOpened = sPrefsPath == ":memory:" ? PlayerPrefs::OpenInMemory() : PlayerPrefs::Open(sPrefsPath);
  if (!bOpened) {
    Report(Severity::Error, kSource, "cannot start without the preferences store: " + PlayerPrefs::LastError());
    return 1;
  }
  m_bStoreOpen = true;
  // Every draw of the run comes from the seed: the engine's generator and
  // the one the shuffles keep for themselves.
  Random::InitState(m_Options.seed);
  GameUtility::SeedShuffle(m_Options.seed);
  Application::ClearQuitRequest();
  Resources::SetRoot(m_Options.resources);
  // The constants come first: templates name the layers it registers.
  StaticInfo::Instance();

  m_pEngine = std::make_unique<Engine>();
  RegisterScenes();
  Loading* pLoading = BuildFirstScene(*m_pEngine);
  // The first scene's start sets the text language before anything reads it;
  // consent being taken as given, the start-up follows at once.
  Translation::InitSystemLanguage();
  // Tables, scene table, save, settings and profile, in their fixed order.
  if (pLoading == nullptr || !pLoading->LoadingComplete()) {
    Report(Severity::Error, kSource, "start-up failed");
    return 1;
  }
  if (!m_Options.quiet) {
    const StaticInfo& info = StaticInfo::Instance();
    m_Out << Format("torvane: started (seed {0}, preferences {1}{2}; {3} items, {4} vehicles, {5} skills, {6} "
                    "characters)\n",
                    m_Options.seed, sPrefsPath, PlayerPrefs::IsWritable() ? "" : ", read-only",
                    info.m_pItemInitialData.Count(), info.m_pVehicleInitialData.Count(),
                    info.m_pMagicInitialData.Count(), info.m_pCharacterInitialData.Count());
    WriteProfile("before");
  }
  m_pEngine->sceneManager().LoadScene(StaticInfo::LobbySceneId);
  if (!ReachLobby()) {
    Report(Severity::Error, kSource, "the lobby scene did not open");
    return 1;
  }
  return -1;
}

void Program::RegisterScenes() {
  SceneManager& scenes = m_pEngine->sceneManager();
  // Build indices are the game's scene ids; the large map has no scene file
  // yet and refuses to load with the resource's error.
  const struct {
    const char* sName;
    int32_t iId;
  } pFixed[] = {{kLoadingScene, 0},
                {kLobbyScene, StaticInfo::LobbySceneId},
                {kWorldScene, StaticInfo::WorldSceneId},
                {kLargeMapScene, StaticInfo::LargeMapSceneId}};
  for (const auto& scene : pFixed) {
    const int iIndex = scenes.AddScene(scene.sName, Resources::SceneBuilder(ScenePath(scene.sName)));
    if (iIndex != scene.iId)
      Report(Severity::Error, kSource, Format("scene \"{0}\" sits at build index {1}, not {2}", scene.sName, iIndex,
                                              scene.iId));
  }
  for (const std::string& sName : BattleSceneNames(m_Options.resources))
    scenes.AddScene(sName, Resources::SceneBuilder(ScenePath(sName)));
}

void Program::Step() {
  m_pEngine->Step();
  // Headless, nobody touches the screen: the player's character follows its
  // kind's tree, pressing the same virtual buttons the HUD would.
  if (Match* pMatch = Match::Instance; pMatch && pMatch->m_eMatchState == EMatchState::Start)
    if (Role* pPlayer = pMatch->m_pPlayer.Get()) pPlayer->EngageAutopilot();
}

bool Program::ReachLobby() {
  for (int i = 0; i < kLobbyFrames; ++i) {
    const bool bInLobby = Lobby::Instance() != nullptr;
    Step();
    // One frame in the lobby has run its start, which resets the level choices.
    if (bInLobby) return true;
  }
  return false;
}

void Program::ApplyLevelChoices() {
  GameManager* pGameManager = GameManager::Instance;
  if (pGameManager == nullptr) return;
  // What the level selection writes when it closes.
  pGameManager->m_sSceneNameForShow = m_Options.scene;
  if (m_Options.teamSize > 0) {
    pGameManager->m_iLevelSelectTeamACount = m_Options.teamSize;
    pGameManager->m_iLevelSelectTeamBCount = m_Options.teamSize;
  }
  pGameManager->m_eMatchConditionFinish = m_Options.mode == "flag" ? EMatchCondition::Flag : EMatchCondition::KillAll;
}

void Program::WriteProfile(const char* sWhen) {
  const PlayerProfile& profile = PlayerProfile::Instance();
  m_Out << "Profile " << sWhen << ": ladder score " << profile.m_iLadderScore << ", matches " << profile.m_iMatchCount
        << '\n';
}

bool Program::StartBattle() {
  m_Outcome = BattleOutcome();
  m_bBattleOn = false;
  Lobby* pLobby = Lobby::Instance();
  GameManager* pGameManager = GameManager::Instance;
  if (m_pEngine == nullptr || pLobby == nullptr || pGameManager == nullptr) {
    Report(Severity::Error, kSource, "a battle starts from the lobby, and the program is not there");
    m_Outcome.iExitCode = 1;
    return false;
  }
  ++m_iBattles;
  ApplyLevelChoices();
  if (!m_Options.quiet)
    m_Out << Format("Battle {0}: {1}, {2}, {3}\n", m_iBattles, m_Options.scene,
                    ModeText(pGameManager->m_eMatchConditionFinish),
                    m_Options.teamSize > 0 ? Format("{0} a side", m_Options.teamSize)
                                           : std::string("sides as the scene fields them"));
  m_Report.Begin();
  pLobby->StartMatch();
  m_fBattleStart = Time::time();
  // Through the intermission until the battle's match runs.
  while (Match::Instance == nullptr || Match::Instance->m_eMatchState == EMatchState::None) {
    if (Time::time() - m_fBattleStart > kBattleStartSeconds || Application::IsQuitRequested()) {
      Report(Severity::Error, kSource, Format("the battle scene \"{0}\" did not start", m_Options.scene));
      m_Report.End();
      m_Outcome.iExitCode = 1;
      return false;
    }
    Step();
  }
  m_bBattleOn = true;
  return true;
}

bool Program::StepBattle() {
  if (!m_bBattleOn) return false;
  if (m_Report.RoundEnded() || Application::IsQuitRequested() ||
      (m_Options.frames != 0 && m_Outcome.iFrames >= m_Options.frames) ||
      Time::time() - m_fBattleStart >= m_Options.maxSeconds)
    return false;
  Step();
  ++m_Outcome.iFrames;
  return true;
}

BattleOutcome Program::FinishBattle() {
  if (!m_bBattleOn) return m_Outcome;
  m_bBattleOn = false;
  m_Outcome.bRoundEnded = m_Report.RoundEnded();
  m_Outcome.eWinner = m_Report.Winner();
  for (const BattleReport::Fighter& fighter : m_Report.Fighters()) {
    m_Outcome.iKills += fighter.iKills;
    m_Outcome.iDeaths += fighter.iDeaths;
  }
  // The round's results are in the profile (the settle panel stored them);
  // the whole game is saved before the battle scene goes.
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
  m_Report.WriteResult();
  m_Report.End();
  if (!m_Options.quiet) WriteProfile("after");

  m_pEngine->sceneManager().LoadScene(StaticInfo::LobbySceneId);
  if (!ReachLobby()) {
    Report(Severity::Error, kSource, "the lobby scene did not open again after the battle");
    m_Outcome.iExitCode = 1;
  }
  return m_Outcome;
}

BattleOutcome Program::PlayBattle() {
  if (!StartBattle()) return m_Outcome;
  while (StepBattle()) {
  }
  return FinishBattle();
}

int Program::Shutdown(const BattleOutcome& outcome) {
  m_Report.End();
  m_pEngine.reset();
  if (m_bStoreOpen) {
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    m_bStoreOpen = false;
  }
  return outcome.iExitCode;
}

}  // namespace torvane
