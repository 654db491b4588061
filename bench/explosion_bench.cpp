// Blasts in a crowd: 200 fighters (a whole-body collider each, body parts on
// their sides' layers, a quarter of them visible) and 10 vehicles stand in a
// 40 x 40 m square; each blast of radius 5 goes off at a random fighter,
// credited to another, through the match's explosion pool and the shipped
// "Explosion/Explosion" template. A blast should cost under 50 us and
// allocate nothing once the pools are warm (allocs/blast).
//
// Only the blast is timed. Every few blasts a frame runs untimed, so that
// the blood it leaves and the game clock move on as in a battle.

#include <benchmark/benchmark.h>

#include "bench/CombatArena.h"
#include "bench/CountingNew.h"

#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/Blood.h"
#include "combat/Explosion.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

constexpr int kFighters = 200;
constexpr int kVehicles = 10;
constexpr float kHalfArena = 20.0f;
constexpr float kRadius = 5.0f;
constexpr float kDamage = 1.0f;
constexpr int kBlastsPerFrame = 8;

class BlastCrowd : public bench::CombatArena {
 public:
  BlastCrowd() : CombatArena(13) {
    // Nobody falls: every blast finds the same crowd.
    m_definition.m_fHealth = 1e9f;
    BuildScene();
    // Warm the pools: the explosions and the blood the blasts leave (a
    // second of it stays out; its count wanders, so room is made ahead).
    m_pMatch->m_pBloodPool->Prewarm(2000);
    for (int i = 0; i < 20000; ++i) Blast();
    m_iBlastAllocations = 0;
  }

  // One blast, timed; a frame after every few, untimed. Returns seconds.
  double Blast() {
    Role* pAt = m_pFighters[static_cast<size_t>(Random::Range(0, kFighters))];
    Role* pOwner = m_pFighters[static_cast<size_t>(Random::Range(0, kFighters))];
    const Vector3 vCenter = pAt->transform()->position();
    const long long iBefore = bench::g_iAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    Explosion* pBlast = m_pMatch->m_pExplosionPool->Take(3.0f);
    pBlast->transform()->SetPosition(vCenter);
    pBlast->CastDamage(pOwner, vCenter, kDamage, kRadius);
    pBlast->Collect();
    const auto end = std::chrono::steady_clock::now();
    m_iBlastAllocations += bench::g_iAllocations.load() - iBefore;
    if (++m_iSinceFrame == kBlastsPerFrame) {
      m_iSinceFrame = 0;
      m_engine.Step();
    }
    return std::chrono::duration<double>(end - start).count();
  }

  long long m_iBlastAllocations = 0;

 private:
  void BuildScene() {
    AddGround(kHalfArena);
    for (int i = 0; i < kFighters; ++i) {
      GameObject* pObject = GameObject::Create("Fighter");
      pObject->transform()->SetPosition(RandomSpot());
      Role* pRole = pObject->AddComponent<Role>();
      pRole->m_iId = i + 1;
      pRole->m_eTeam = i % 2 == 0 ? ETeam::TeamA : ETeam::TeamB;
      pRole->m_pInitialData = &m_definition;
      pRole->m_pCurrentData->m_fHealth = m_definition.m_fHealth;
      pRole->m_bIsVisable = i % 4 == 0;
      m_pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
      const bool bTeamA = pRole->m_eTeam == ETeam::TeamA;
      AddPart(pObject, StaticInfo::WholeBody, {0.0f, 0.9f, 0.0f}, {0.6f, 1.8f, 0.4f});
      AddPart(pObject, bTeamA ? StaticInfo::SpineTeamA : StaticInfo::SpineTeamB, {0.0f, 1.3f, 0.0f},
              {0.5f, 0.6f, 0.3f});
      AddPart(pObject, bTeamA ? StaticInfo::HeadTeamA : StaticInfo::HeadTeamB, {0.0f, 1.75f, 0.0f},
              {0.25f, 0.3f, 0.25f});
      m_pFighters.push_back(pRole);
    }
    for (int i = 0; i < kVehicles; ++i) {
      GameObject* pObject = GameObject::Create("Vehicle");
      pObject->SetLayer(LayerMask::NameToLayer(StaticInfo::Vehicle));
      pObject->transform()->SetPosition(RandomSpot() + Vector3{0.0f, 1.0f, 0.0f});
      pObject->AddComponent<BoxCollider>()->SetSize({2.5f, 2.0f, 5.0f});
      pObject->AddComponent<Vehicle>()->m_pCurrentData.SetHealth(1e9f);
    }
    Physics::SyncTransforms();
  }

  static Vector3 RandomSpot() {
    return {Random::Range(-kHalfArena, kHalfArena), 0.0f, Random::Range(-kHalfArena, kHalfArena)};
  }

  CharacterInitial m_definition;
  std::vector<Role*> m_pFighters;
  int m_iSinceFrame = 0;
};

void BM_Blast(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  {
    BlastCrowd crowd;
    for (auto _ : state) state.SetIterationTime(crowd.Blast());
    state.counters["allocs/blast"] =
        static_cast<double>(crowd.m_iBlastAllocations) / static_cast<double>(state.iterations());
  }
  PlayerPrefs::Close();
}
BENCHMARK(BM_Blast)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane
