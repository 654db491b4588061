/*
 * Publishes the engine's time once per frame for clocks and caches to read, and keeps a single
 * instance through scene switches. The scene functions all load the same intermission scene; what
 * differs is the recorded scene name, whether a save comes first and how the load is timed. Awake
 * must run first, since it registers the instance, reads the platform and builds the quit dialog's
 * actions that Update later uses through the quit key check.
 */
#include "core/GameManager.h"

#include "core/Clock.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

namespace torvane {

// What the first scene gives; everything else is the run's own state.
const RegisterComponent<GameManager> GameManager::s_Registration{{
    {"m_bSiege", &GameManager::m_bSiege},
    {"m_pForwardRendererData", &GameManager::m_pForwardRendererData},
}};

namespace {
void ReportWorldSceneMissing() {
  Report(Severity::Error, "GameManager",
         Format("the intermission scene (build index {0}) cannot be loaded", StaticInfo::WorldSceneId));
}
}  // namespace

// Both clocks are created already elapsed with their end marked as reported, so FireOnce stays
// false until one is started.
GameManager::GameManager()
    : m_pPointSaveClock(std::make_unique<Clock>(10.0f)), m_pAutoSaveClock(std::make_unique<Clock>(20.0f)) {}

GameManager::~GameManager() = default;

// Readers see the same values until the next refresh, so two clocks compared within a frame agree
// on the time.
void GameManager::RefreshClock() {
  m_iTimeframeCount = Time::frameCount();
  m_fTime = Time::time();
  m_fUnscaledTime = Time::unscaledTime();
  m_fDeltaTime = Time::deltaTime();
}

// Lets periodic work run on a fraction of the frames. Frame 24 sets the flags for 3, 4, 6 and 8
// and clears the others; the last member holds the remainder itself, here 24.
void GameManager::RefreshFrameFlags(int32_t c) {
  m_bTimeframeCountRemainder3 = c % 3 == 0;
  m_bTimeframeCountRemainder4 = c % 4 == 0;
  m_bTimeframeCountRemainder6 = c % 6 == 0;
  m_bTimeframeCountRemainder8 = c % 8 == 0;
  m_bTimeframeCountRemainder11 = c % 11 == 0;
  m_bTimeframeCountRemainder19 = c % 19 == 0;
  m_bTimeframeCountRemainder10 = c % 10 == 0;
  m_bTimeframeCountRemainder26 = c % 26 == 0;
  m_iTimeframeCountRemainder31 = c % 31;
}

void GameManager::Awake() {
  // A later scene's game manager gives way to the first one, whose state
  // (calendar, scene names, choices, results) must survive the switch.
  if (Instance) {
    // The object is destroyed at once, so nothing of this may be touched afterwards. Its OnDestroy
    // finds another instance registered and leaves it alone.
    DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  // Gives the clocks valid time before the first Update.
  RefreshClock();
  m_eRuntimePlatform = Application::platform();
  m_pUniversalRenderPipelineAsset =
      dynamic_cast<UniversalRenderPipelineAsset*>(GraphicsSettings::currentRenderPipeline());
  // A calendar with no stored values starts at year 542, month 1, time 0.
  m_iYear = PlayerPrefs::GetInt("Year", 542);
  m_iMonth = PlayerPrefs::GetInt("Month", 1);
  m_fDayTime = PlayerPrefs::GetFloat("DayTime", 0.0f);
  // The dialog may outlive a scene, so the actions hold nothing of one.
  m_pQuitConfirmAction = [] { Application::Quit(); };
  m_pQuitCancelAction = [] {
    if (UIManager* pManager = UIManager::Instance()) pManager->HideDialog();
  };
}

void GameManager::OnEnable() {
  if (Instance == this) RefreshClock();
}

void GameManager::Update() {
  // The refresh comes first, since the flags are computed from the frame count it reads.
  RefreshClock();
  RefreshFrameFlags(m_iTimeframeCount);
  CheckQuitKey();
}

void GameManager::OnDestroy() {
  // Only the registered instance clears the registration.
  if (Instance == this) Instance = nullptr;
}

// ---- Scene flow ---------------------------------------------------------------

void GameManager::GameStart() {
  m_iMatchAICount = -1;
  m_pPlayedSceneNameHashSet.clear();
}

// A missing engine and a refused load are reported alike and give false.
bool GameManager::LoadWorldScene() {
  Engine* pEngine = Engine::Current();
  if (pEngine && pEngine->sceneManager().LoadScene(StaticInfo::WorldSceneId)) return true;
  ReportWorldSceneMissing();
  return false;
}

void GameManager::LoadScene(const std::string& sSceneName) {
  // The old name must be saved before it is overwritten: with "A" current, loading "B" leaves "A"
  // as the previous name and "B" as the current one. The names stay changed even if the load
  // fails.
  m_sPreSceneName = m_sSceneName;
  m_sSceneName = sSceneName;
  LoadWorldScene();
}

void GameManager::LoadSceneAndSave(const std::string& sSceneName) {
  m_sPreSceneName = m_sSceneName;
  m_sSceneName = sSceneName;
  // Saving comes after the names change and before the load, so the save runs with the new names
  // in place.
  if (PersistManager* pPersist = PersistManager::Instance())
    pPersist->SaveAll();
  else
    Report(Severity::Error, "GameManager", "no PersistManager; the scene switch goes on unsaved");
  LoadWorldScene();
}

Routine GameManager::ReloadWorld() {
  co_await WaitForSeconds(3.0f);
  LoadWorldScene();
}

// Loads in the background during the delay, so the switch comes when both the delay and the load
// are done. If the load cannot start, it ends at once without waiting.
Routine GameManager::ReloadWorld(float fDelay) {
  Engine* pEngine = Engine::Current();
  std::shared_ptr<AsyncOperation> pLoad =
      pEngine ? pEngine->sceneManager().LoadSceneAsync(StaticInfo::WorldSceneId) : nullptr;
  if (!pLoad) {
    ReportWorldSceneMissing();
    co_return;
  }
  // Activation must be held back before the first wait, or a quick load would switch scenes before
  // the delay is over.
  pLoad->SetAllowSceneActivation(false);
  m_pWorldSceneLoad = pLoad;
  co_await WaitForSeconds(fDelay);
  pLoad->SetAllowSceneActivation(true);
  co_await pLoad;
  m_pWorldSceneLoad.reset();
}

void GameManager::CheckQuitKey() {
  // Android delivers its back button as Escape; on other platforms the key does nothing here.
  if (m_eRuntimePlatform != RuntimePlatform::Android || !Input::GetKeyDown(KeyCode::Escape)) return;
  if (UIManager* pManager = UIManager::Instance())
    pManager->ShowDialog(Translation::QuitOrNot(), m_pQuitConfirmAction, m_pQuitCancelAction, "", "");
}

}  // namespace torvane
