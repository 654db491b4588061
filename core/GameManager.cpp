#include "core/GameManager.h"

#include "core/Clock.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace torvane {

GameManager::GameManager()
    : m_pPointSaveClock(std::make_unique<Clock>(10.0f)), m_pAutoSaveClock(std::make_unique<Clock>(20.0f)) {}

GameManager::~GameManager() = default;

void GameManager::RefreshClock() {
  m_iTimeframeCount = Time::frameCount();
  m_fTime = Time::time();
  m_fUnscaledTime = Time::unscaledTime();
  m_fDeltaTime = Time::deltaTime();
}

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
    DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  RefreshClock();
  m_eRuntimePlatform = Application::platform();
  m_pUniversalRenderPipelineAsset = dynamic_cast<UniversalRenderPipelineAsset*>(GraphicsSettings::currentRenderPipeline());
  m_iYear = PlayerPrefs::GetInt("Year", 542);
  m_iMonth = PlayerPrefs::GetInt("Month", 1);
  m_fDayTime = PlayerPrefs::GetFloat("DayTime", 0.0f);
}

void GameManager::OnEnable() {
  if (Instance == this) RefreshClock();
}

void GameManager::Update() {
  RefreshClock();
  RefreshFrameFlags(m_iTimeframeCount);
}

void GameManager::OnDestroy() {
  // Only the registered instance clears the registration.
  if (Instance == this) Instance = nullptr;
}

}  // namespace torvane
