// One battle frame of 500 characters on a visibility tick: each runs its
// per-frame step (stamina, ground probe, grounding, visibility with its view
// and wall tests) and its animator steps. Target: under 2 ms a frame.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

namespace {

using namespace torvane;

constexpr int kCharacters = 500;

AnimatorControllerHandle ShippedController() {
  std::ifstream in(std::string(TORVANE_RESOURCES_DIR) + "/Animator/Character.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  return RuntimeAnimatorController::FromJson(text.str(), "Character", error);
}

void Box(Vector3 vCenter, Vector3 vSize) {
  GameObject* pBox = GameObject::Create("Ground");
  pBox->SetLayer(LayerMask::NameToLayer("Ground"));
  pBox->transform()->SetPosition(vCenter);
  pBox->AddComponent<BoxCollider>()->SetSize(vSize);
}

// A battle: ground, a wall across part of the view, a camera at the origin
// and the characters in a grid ahead of it, half of them behind the wall.
struct Battle {
  Engine engine;
  CharacterInitial definition;
  std::vector<Character*> characters;

  Battle() {
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    StaticInfo::Instance().Init();
    StaticInfo::FOV = 60.0f;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
    pMatch->m_fFPS = 60.0f;
    GameObject::Create("Camera")->AddComponent<CameraManager>()->transform()->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    Box(Vector3(0.0f, -0.5f, 60.0f), Vector3(200.0f, 1.0f, 200.0f));
    Box(Vector3(-20.0f, 2.0f, 12.0f), Vector3(40.0f, 4.0f, 0.5f));
    definition.m_fHealth = 100.0f;
    definition.m_fStamina = 8.0f;
    definition.m_fSpeed = 2.0f;
    const AnimatorControllerHandle controller = ShippedController();
    for (int i = 0; i < kCharacters; ++i) {
      GameObject* pObject = GameObject::Create("Character");
      pObject->transform()->SetLocalPosition(Vector3(-25.0f + 2.0f * (i % 25), 0.05f, 4.0f + 2.0f * (i / 25)));
      Character* pCharacter = pObject->AddComponent<Character>();
      pCharacter->m_iId = i + 1;
      pCharacter->m_bIsAi = true;
      pCharacter->m_fFocusOffset = 1.5f;
      pCharacter->m_pInitialData = &definition;
      pCharacter->m_pCurrentData->m_fHealth = 100.0f;
      pCharacter->m_pCurrentData->m_fAgility = 1.0f;
      pCharacter->m_bRun = i % 2 == 0;
      GameObject* pModel = GameObject::Create("Model");
      pModel->transform()->SetParent(pObject->transform(), false);
      Animator* pAnimator = pModel->AddComponent<Animator>();
      pAnimator->SetRuntimeAnimatorController(controller);
      pCharacter->m_pAnimator = pAnimator;
      characters.push_back(pCharacter);
    }
    Physics::SyncTransforms();
    engine.Run(3);
  }
};

void RunFrames(benchmark::State& state, bool bRetest) {
  Battle battle;
  for (auto _ : state) {
    state.PauseTiming();
    Match::m_bIsVisableTick = true;
    // Every character tested again, as if none had been seen for 7 s.
    if (bRetest)
      for (Character* pCharacter : battle.characters) pCharacter->m_pKeepVisibleClock.ExpireNow();
    state.ResumeTiming();
    battle.engine.Step();
  }
  Match::m_bIsVisableTick = false;
  int iVisible = 0;
  for (const Character* pCharacter : battle.characters) iVisible += pCharacter->m_bIsVisable ? 1 : 0;
  state.counters["visible"] = iVisible;
}

void BM_CharacterFrameOnVisibilityTick(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_CharacterFrameOnVisibilityTick)->Unit(benchmark::kMillisecond);

void BM_CharacterFrameEveryoneRetested(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_CharacterFrameEveryoneRetested)->Unit(benchmark::kMillisecond);

}  // namespace
