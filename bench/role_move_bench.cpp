// 1,000 AI roles walking across a 120 x 120 m field with 100 pillars, each
// given a new destination when it arrives: the time of both per-frame
// branches of every role (the AI branch with its mover, and the shared
// branch), run once more for every role; the engine's frame (the crowd's
// step and the roles' own steps) is left out. Target: under 3 ms a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/UIManager.h"

namespace {

using namespace torvane;

constexpr float kHalf = 60.0f;
constexpr ECharacterType kKind = ECharacterType::Soldier;

void AddField(NavMeshBuilder& b) {
  b.AddBox({0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      b.AddBox({-54.0f + 12.0f * i, 1.5f, -54.0f + 12.0f * j}, {2, 3, 2}, Quaternion::Euler(0, 20.0f * (i + j), 0));
}

Vector3 RandomPoint() { return {Random::Range(-kHalf + 2, kHalf - 2), 0, Random::Range(-kHalf + 2, kHalf - 2)}; }

void BM_RoleBranchesFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  Random::InitState(13);
  StaticInfo& info = StaticInfo::Instance();
  info.Init();
  auto pKind = std::make_unique<CharacterInitial>();
  pKind->m_eCharacterType = kKind;
  pKind->m_eAssetCharacterType = kKind;
  pKind->m_fHealth = 100.0f;
  pKind->m_fStamina = 10.0f;
  pKind->m_fSpeed = 3.0f;
  pKind->m_fAcceleration = 8.0f;
  pKind->m_fAngleSpeed = 360.0f;
  pKind->m_iBackPackCount = 6;
  info.m_pCharacterInitialData.Remove(kKind);
  info.m_pCharacterInitialData.Add(kKind, std::move(pKind));

  GameObject::Create("GameManager")->AddComponent<GameManager>();
  GameObject::Create("UIManager")->AddComponent<UIManager>();
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  NavMeshBuilder b;
  AddField(b);
  b.Build();
  // The ground the roles' probes stand them on.
  GameObject* pGround = GameObject::Create("Ground");
  pGround->SetLayer(LayerMask::NameToLayer(StaticInfo::Ground));
  pGround->transform()->SetPosition({0, -0.5f, 0});
  pGround->AddComponent<BoxCollider>()->SetSize({2 * kHalf, 1, 2 * kHalf});
  NavMesh::SetPathfindingIterationsPerFrame(100 + 900 * std::min(count, 600) / 600);
  engine.Step();
  pMatch->m_eMatchState = EMatchState::Start;

  std::vector<Role*> roles;
  for (int i = 0; i < count; ++i) {
    Role* pRole = GameObject::Create("Role")->AddComponent<Role>();
    auto* pAgent = pRole->gameObject()->AddComponent<NavMeshAgent>();
    pAgent->SetRadius(0.4f);
    pAgent->SetStoppingDistance(0.4f);
    pRole->m_pNavMeshAgent = pAgent;
    pRole->Init(i + 1, kKind, i % 2 ? ETeam::TeamA : ETeam::TeamB, RandomPoint(), Quaternion::identity(), false, false,
                nullptr, nullptr, false, false);
    roles.push_back(pRole);
  }
  // The first step (start hooks) puts each role's destination where it stands.
  engine.Step();
  for (size_t i = 0; i < roles.size(); ++i) {
    Role* pRole = roles[i];
    pRole->m_iAITick = 2 + static_cast<int32_t>(i % 39);
    pRole->m_iAITickOffset = Random::Range(0, pRole->m_iAITick);
    pRole->m_bIsGrounded = true;
    pRole->m_vAIDestination = RandomPoint();
    pRole->m_vAIFocusPos = pRole->m_vAIDestination;
  }
  engine.Run(60);  // everyone under way: the roles' own steps move them
  for (auto _ : state) {
    for (Role* pRole : roles) {
      pRole->OnlyLocalAIExecute();
      pRole->AllExecute();
    }
    state.PauseTiming();
    for (Role* pRole : roles) {
      const Vector3 d = pRole->m_vAIDestination - pRole->LocalPosCache();
      if (d.x * d.x + d.z * d.z <= 1.0f) {
        pRole->m_vAIDestination = RandomPoint();
        pRole->m_vAIFocusPos = pRole->m_vAIDestination;
      }
    }
    engine.Step();
    state.ResumeTiming();
  }
  int walking = 0;
  for (Role* pRole : roles)
    walking += pRole->m_pNavMeshAgent && pRole->m_pNavMeshAgent->velocity().sqrMagnitude() > 0.01f ? 1 : 0;
  state.counters["walking"] = walking;
  NavMesh::SetPathfindingIterationsPerFrame(100);
}
BENCHMARK(BM_RoleBranchesFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
