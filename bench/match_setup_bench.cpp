// Building the battle's pools and prewarming them for a battle of 300
// characters, as the match does before its first frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "actors/Character.h"
#include "combat/Bullet.h"
#include "combat/ImpactEffect.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace torvane {
namespace {

void BM_MatchSetupPrewarm300(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto pEngine = std::make_unique<Engine>();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* pHolder = GameObject::Create("Match");
    pHolder->SetActive(false);
    state.ResumeTiming();
    Match* pMatch = pHolder->AddComponent<Match>();
    pHolder->SetActive(true);
    // 300 characters on the roster lists; the prewarm counts them.
    pMatch->m_pAllCharacterDict[ETeam::TeamA].assign(150, nullptr);
    pMatch->m_pAllCharacterDict[ETeam::TeamB].assign(150, nullptr);
    pEngine->Step();
    state.counters["bullets"] = static_cast<double>(pMatch->m_pBulletPool->MadeCount());
    state.counters["impacts"] = static_cast<double>(pMatch->m_pImpactConcretePool->MadeCount());
    state.PauseTiming();
    pEngine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MatchSetupPrewarm300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
