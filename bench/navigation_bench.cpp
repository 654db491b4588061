// A crowd of 500 agents walking across a 120 x 120 m field with 100 pillars,
// each given a new destination when it arrives: the time of one frame.
// Also the build of that field's mesh, and single path queries on it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace {

using namespace torvane;

constexpr float kHalf = 60.0f;

void AddField(NavMeshBuilder& b) {
  b.AddBox({0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      b.AddBox({-54.0f + 12.0f * i, 1.5f, -54.0f + 12.0f * j}, {2, 3, 2}, Quaternion::Euler(0, 20.0f * (i + j), 0));
}

Vector3 RandomPoint() { return {Random::Range(-kHalf + 2, kHalf - 2), 0, Random::Range(-kHalf + 2, kHalf - 2)}; }

void BM_NavigationBuild(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    NavMeshBuilder b;
    AddField(b);
    benchmark::DoNotOptimize(b.Build());
  }
}
BENCHMARK(BM_NavigationBuild)->Unit(benchmark::kMillisecond);

void BM_NavigationCalculatePath(benchmark::State& state) {
  Engine engine;
  Random::InitState(7);
  NavMeshBuilder b;
  AddField(b);
  b.Build();
  NavMeshPath path;
  for (auto _ : state)
    benchmark::DoNotOptimize(NavMesh::CalculatePath(RandomPoint(), RandomPoint(), NavMesh::AllAreas, path));
}
BENCHMARK(BM_NavigationCalculatePath)->Unit(benchmark::kMicrosecond);

void BM_NavigationCrowdFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  Random::InitState(11);
  NavMeshBuilder b;
  AddField(b);
  b.Build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPosition(RandomPoint());
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetRadius(0.4f);
    agent->SetStoppingDistance(0.4f);
    agents.push_back(agent);
  }
  // The search budget the game gives a battle of this many actors.
  NavMesh::SetPathfindingIterationsPerFrame(100 + 900 * std::min(count, 600) / 600);
  engine.Step();
  for (NavMeshAgent* a : agents) a->SetDestination(RandomPoint());
  engine.Run(60);  // everyone under way
  for (auto _ : state) {
    for (NavMeshAgent* a : agents) {
      const Vector3 d = a->destination() - a->nextPosition();
      if (!a->pathPending() && d.x * d.x + d.z * d.z <= 1.0f) a->SetDestination(RandomPoint());
    }
    engine.Step();
  }
  int walking = 0, pending = 0;
  for (NavMeshAgent* a : agents) {
    walking += a->velocity().sqrMagnitude() > 0.01f ? 1 : 0;
    pending += a->pathPending() ? 1 : 0;
  }
  state.counters["walking"] = walking;
  state.counters["pending"] = pending;
  NavMesh::SetPathfindingIterationsPerFrame(100);
}
BENCHMARK(BM_NavigationCrowdFrame)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
