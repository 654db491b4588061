// Buffs in a battle: 1,000 pooled buffs of every kind from the shipped
// templates on 250 fighters, half of them in view (followed each frame) and
// half out of it (parked). One frame with the buffs should cost under 1 ms
// more than the same battle without them, and the buffs' step should
// allocate nothing (allocs/frame).

#include <benchmark/benchmark.h>

#include "bench/CountingNew.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "actors/Character.h"
#include "combat/Buffs.h"
#include "combat/HealBuff.h"
#include "combat/StunStar.h"
#include "content/CharacterInitial.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

constexpr int kOwners = 250;
constexpr float kHalfArena = 60.0f;
// Longer than any run: the buffs stay for the whole benchmark.
constexpr float kLifeTime = 1e6f;

class BuffBattle {
 public:
  explicit BuffBattle(int iBuffs) {
    Random::InitState(5);
    Resources::SetRoot((std::filesystem::path(TORVANE_BENCH_DATA_DIR) / ".." / ".." / "resources").string());
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The pools find the shared buff templates through it.
    GameObject::Create("AssetPathTool")->AddComponent<AssetPathTool>();
    StaticInfo::Instance().Init();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    m_engine.Run(1);
    m_definition.m_fHealth = 1e9f;
    for (int i = 0; i < kOwners; ++i) {
      GameObject* pObject = GameObject::Create("Fighter");
      pObject->transform()->SetPosition(
          {Random::Range(-kHalfArena, kHalfArena), 0.0f, Random::Range(-kHalfArena, kHalfArena)});
      Character* pOwner = pObject->AddComponent<Character>();
      pOwner->m_iId = i + 1;
      pOwner->m_bIsAi = true;
      pOwner->m_pInitialData = &m_definition;
      pOwner->m_pCurrentData->m_fHealth = m_definition.m_fHealth;
      pOwner->m_fFocusOffset = 1.6f;
      pOwner->m_bIsVisable = i % 2 == 0;
      pOwner->m_fCameraSqrDistance = Random::Range(1.0f, 4000.0f);
      m_pOwners.push_back(pOwner);
    }
    // Each owner takes the kinds in turn, never one kind twice.
    const std::vector<std::function<void(Character*)>> pCasts = {
        [this](Character* p) { m_pMatch->m_pPoisonBuffPool->Take(kLifeTime)->CastDamage(p, false); },
        [this](Character* p) { m_pMatch->m_pShieldBuffPool->Take(kLifeTime)->CastDamage(p, false); },
        [this](Character* p) { m_pMatch->m_pAssaultBuffPool->Take(kLifeTime)->CastDamage(p); },
        [this](Character* p) { m_pMatch->m_pCelerityBuffPool->Take(kLifeTime)->CastDamage(p); },
        [this](Character* p) { m_pMatch->m_pNothingnessPool->Take(kLifeTime)->CastDamage(p); },
        [this](Character* p) { m_pMatch->m_pSilenceBuffPool->Take(kLifeTime)->CastDamage(p); },
        [this](Character* p) { m_pMatch->m_pStunStarPool->Take(kLifeTime)->CastDamage(p); },
        [this](Character* p) { m_pMatch->m_pBlindnessBuffPool->Take(kLifeTime)->CastDamage(p); },
        [this](Character* p) { m_pMatch->m_pHealBuffPool->Take(kLifeTime)->CastDamage(p, 1.0f, 0, 0.0f, false); },
    };
    for (int i = 0; i < iBuffs; ++i) {
      Character* pOwner = m_pOwners[static_cast<size_t>(i % kOwners)];
      pCasts[static_cast<size_t>((i + i / kOwners) % static_cast<int>(pCasts.size()))](pOwner);
    }
    for (int i = 0; i < 30; ++i) m_engine.Step();
  }
  ~BuffBattle() { Resources::SetRoot("resources"); }

  void Frame() {
    const long long iBefore = bench::g_iAllocations.load();
    m_engine.Step();
    m_iStepAllocations += bench::g_iAllocations.load() - iBefore;
  }

  long long m_iStepAllocations = 0;

 private:
  Engine m_engine;
  Match* m_pMatch = nullptr;
  CharacterInitial m_definition;
  std::vector<Character*> m_pOwners;
};

void BM_BuffFrame(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  {
    BuffBattle battle(static_cast<int>(state.range(0)));
    battle.m_iStepAllocations = 0;
    for (auto _ : state) battle.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(battle.m_iStepAllocations) / static_cast<double>(state.iterations());
  }
  PlayerPrefs::Close();
}
// 0 buffs: the same fighters without them, the frame's share of everything else.
BENCHMARK(BM_BuffFrame)->ArgName("buffs")->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
