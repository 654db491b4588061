// One battle frame of 1,000 AI roles (500 a side) running the tree
// "BehaviorTree/FightNearestRival" (nearest rival, aim at its head, fire in
// reach, else walk to it) the way their AI branch runs it: the aimer every
// 19th frame, the mover every 10th, the tree on each role's own tick interval
// (every frame while a press holds it), the sensing caches emptied every
// sixth frame. Target: under 3 ms per frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/bt/BehaviorTree.h"

namespace {

using namespace torvane;

constexpr int kRoles = 1000;

struct Actor {
  Role* pRole = nullptr;
  BehaviorTree* pTree = nullptr;
  int32_t iAITick = 2;
  int32_t iOffset = 0;
};

struct World {
  Engine engine;
  Match* pMatch = nullptr;
  BehaviorManager* pManager = nullptr;
  CharacterInitial definition;
  ItemInitial gun;
  std::vector<Actor> actors;
  int32_t iFrame = 0;

  World() {
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    Random::InitState(11);
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    pMatch = GameObject::Create("Match")->AddComponent<Match>();
    pMatch->InitData();
    pManager = pMatch->gameObject()->AddComponent<BehaviorManager>();
    definition.m_fRadius = 0.4f;
    gun.m_fSqrRange = 400.0f;
    ExternalBehaviorHandle asset = ExternalBehavior::Load("BehaviorTree/FightNearestRival");
    for (int i = 0; i < kRoles && asset; ++i) {
      const ETeam eTeam = i % 2 == 0 ? ETeam::TeamA : ETeam::TeamB;
      GameObject* pObject = GameObject::Create("Actor");
      pObject->transform()->SetLocalPosition(
          {Random::Range(0.0f, 200.0f), 0.0f, Random::Range(0.0f, 200.0f) + (eTeam == ETeam::TeamA ? 0.0f : 60.0f)});
      Role* pRole = pObject->AddComponent<Role>();
      pRole->m_eTeam = eTeam;
      pRole->m_iId = i + 1;
      pRole->m_pInitialData = &definition;
      pRole->m_pCurrentData->m_fHealth = 100.0f;
      pRole->m_bIsGrounded = true;
      pRole->m_fFocusOffset = 1.5f;
      pRole->m_fAILevel = Random::Range(0.0f, 1.0f);
      Item* pGun = GameObject::Create("Gun")->AddComponent<Item>();
      pGun->m_pInitialData = &gun;
      pRole->m_pAcitveItem = pGun;
      pMatch->m_pAllCharacterDict[eTeam].push_back(pRole);
      Actor actor;
      actor.pRole = pRole;
      actor.iAITick = static_cast<int32_t>(2.0001f + 37.9999f * (1.0f - pRole->m_fAILevel));
      actor.iOffset = Random::Range(0, actor.iAITick);
      actor.pTree = pObject->AddComponent<BehaviorTree>();
      actor.pTree->SetExternalBehavior(asset);
      actors.push_back(actor);
    }
  }

  void Frame() {
    ++iFrame;
    GameManager::m_iTimeframeCount = iFrame;
    GameManager::m_fTime += 1.0f / 30.0f;
    const bool bAim = iFrame % 19 == 0;
    const bool bMove = iFrame % 10 == 0;
    const bool bClean = iFrame % 6 == 0;
    for (Actor& actor : actors) {
      Role& role = *actor.pRole;
      if (bClean) role.CleanSensingCache();
      if (bAim && role.m_pCalculateFocusPos) role.m_pCalculateFocusPos();
      if (bMove && role.m_pCalculateMovePos) role.m_pCalculateMovePos();
      if ((iFrame + actor.iOffset) % actor.iAITick == 0 || role.m_bIsBehaviorRunning) pManager->Tick(actor.pTree);
    }
  }
};

void BM_ThousandAIRolesOneFrame(benchmark::State& state) {
  World world;
  if (world.actors.size() != kRoles || !world.actors[0].pTree->graph()) {
    state.SkipWithError("the roles or their tree did not build");
    return;
  }
  for (int i = 0; i < 60; ++i) world.Frame();  // warm: every role has ticked
  for (auto _ : state) world.Frame();
  size_t iSlots = 0;
  for (const Actor& actor : world.actors) iSlots += actor.pRole->m_pCalculateActionList.size();
  state.counters["routines_per_role"] = static_cast<double>(iSlots) / kRoles;
}

BENCHMARK(BM_ThousandAIRolesOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
