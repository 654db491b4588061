// The AI's most frequent question: every fighter of a 1,000-character battle
// asks for its nearest rival in the same frame, each with an empty cache (as
// on a cache-cleaning frame), and every position is read from the engine
// again at the frame's first query of it. Each query should stay well under
// 10 microseconds and allocate nothing (reported as allocs/op).

#include <benchmark/benchmark.h>

#include "bench/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

void BM_NearestRivalOfEveryCharacter(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  {
    Engine engine;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
    engine.Run(1);

    CharacterInitial definition;
    definition.m_fHealth = 100.0f;
    const int iCount = static_cast<int>(state.range(0));
    std::vector<Role*> pRoles;
    for (int i = 0; i < iCount; ++i) {
      GameObject* pObject = GameObject::Create("Fighter");
      // A 40 x 25 grid with the sides interleaved, so rivals lie everywhere.
      const float fX = static_cast<float>(i % 40) * 3.0f;
      const float fZ = static_cast<float>(i / 40) * 3.0f;
      pObject->transform()->SetLocalPosition({fX, 0.0f, fZ});
      Role* pRole = pObject->AddComponent<Role>();
      pRole->m_iId = i + 1;
      pRole->m_eTeam = i % 2 == 0 ? ETeam::TeamA : ETeam::TeamB;
      pRole->m_pInitialData = &definition;
      pRole->m_pCurrentData->m_fHealth = 100.0f;
      pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
      pRoles.push_back(pRole);
    }
    // One round to settle the result list's capacity.
    for (Role* pRole : pRoles) pMatch->GetNearestCharacter(pRole, false);

    const long long iBefore = bench::g_iAllocations.load();
    for (auto _ : state) {
      // A new frame: positions are read from the engine again.
      ++GameManager::m_iTimeframeCount;
      for (Role* pRole : pRoles) {
        pRole->CleanSensingCache();
        benchmark::DoNotOptimize(pMatch->GetNearestCharacter(pRole, false));
      }
    }
    const double fQueries = static_cast<double>(state.iterations()) * iCount;
    state.counters["allocs/op"] = static_cast<double>(bench::g_iAllocations.load() - iBefore) / fQueries;
    state.counters["time/query"] =
        benchmark::Counter(fQueries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  PlayerPrefs::Close();
}
BENCHMARK(BM_NearestRivalOfEveryCharacter)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
