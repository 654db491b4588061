// 310 prop generators (spread over the frame slots, half within their
// active distance of the player, each generation drawing an empty kind) and
// 500 props in one running match: the time of one engine frame.
// Target: under 0.2 ms a frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actors/Prop.h"
#include "actors/PropGenerator.h"
#include "actors/Role.h"
#include "content/ItemWeight.h"
#include "content/PropInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace {

using namespace torvane;

constexpr int kGenerators = 310;
constexpr int kProps = 500;

void BM_GeneratorsAndProps(benchmark::State& state) {
  Engine engine;
  Random::InitState(9);
  StaticInfo& info = StaticInfo::Instance();
  info.Init();
  const auto eKind = static_cast<EPropType>(7);
  info.m_pPropInitialData.Remove(eKind);
  info.m_pPropInitialData.Add(eKind, std::make_unique<PropInitial>(EPropYield::DestroyDrop, 50.0f));
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  engine.Step();
  Role* pPlayer = GameObject::Create("Player")->AddComponent<Role>();
  pMatch->m_pPlayer = pPlayer;
  for (int i = 0; i < kProps; ++i) {
    GameObject* pGo = GameObject::Create("Crate");
    pGo->transform()->SetPosition({static_cast<float>(i % 25) * 4.0f, 0.0f, static_cast<float>(i / 25) * 4.0f});
    GameObject* pTagGo = GameObject::Create("Tag");
    pTagGo->transform()->SetParent(pGo->transform(), false);
    auto* pTag = pTagGo->AddComponent<PropTag>();
    pTag->m_sPropType = std::to_string(static_cast<int>(eKind));
    pTag->m_fSqrRadius = 1.0f;
    pGo->AddComponent<Prop>()->m_pPropTag = pTag;
  }
  for (int i = 0; i < kGenerators; ++i) {
    GameObject* pGo = GameObject::Create("Generator");
    pGo->SetActive(false);
    pGo->transform()->SetPosition({static_cast<float>(i % 2) * 200.0f, 0.0f, static_cast<float>(i)});
    auto* pGenerator = pGo->AddComponent<PropGenerator>();
    // No kind rows: each generation makes nothing, as a used single-instance kind would.
    pGenerator->m_pPropWeightList = {PropWeight(EPropType::None, 1)};
    pGenerator->m_fActiveDistance = 150.0f;
    pGenerator->m_bWaitBeforeCollected = false;
    pGenerator->m_fMimGenerateTime = 1.0f;
    pGenerator->m_fMaxGenerateTime = 4.0f;
    pGo->SetActive(true);
  }
  for (int i = 0; i < 2; ++i) engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["props"] = static_cast<double>(pMatch->m_pAllPropList.size());
  state.counters["generators"] = kGenerators;
  info.m_pPropInitialData.Remove(eKind);
}

BENCHMARK(BM_GeneratorsAndProps)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
