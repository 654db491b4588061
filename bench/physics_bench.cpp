// Line casts as the projectiles throw them: a frame of 10,000 segments
// against a level of 1,000 colliders (boxes, spheres, capsules and a few
// mesh pieces on four layers, with some triggers).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"

namespace {

using namespace torvane;

// The kind, layer and trigger flag follow from the index and the rest from Random, so a fixed seed
// gives the same level. Adding or reordering a draw shifts every value after it, the segments'
// too.
void BuildLevel(int colliders) {
  for (int i = 0; i < colliders; ++i) {
    GameObject* go = GameObject::Create("Collider");
    go->transform()->SetPosition(
        {Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 10.0f), Random::Range(-100.0f, 100.0f)});
    go->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
    // Layers 8 to 11 in turn, a quarter of the colliders on each.
    go->SetLayer(8 + i % 4);
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
      case 3: {
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({Random::Range(0.5f, 4.0f), Random::Range(0.5f, 4.0f), Random::Range(0.5f, 4.0f)});
        // Multiples of 40 reach only case 0, so 25 of 1,000 colliders are triggers, all of them
        // boxes on layer 8.
        box->SetIsTrigger(i % 40 == 0);
        break;
      }
      case 4:
      case 5:
      case 6: go->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.3f, 1.5f)); break;
      case 7:
      case 8: {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        break;
      }
      default: {
        // A bumpy 4 x 4 m patch of ground, 18 triangles.
        std::vector<Vector3> vertices;
        std::vector<int32_t> triangles;
        for (int z = 0; z < 4; ++z)
          for (int x = 0; x < 4; ++x) vertices.push_back({x * 1.33f - 2, Random::Range(0.0f, 0.5f), z * 1.33f - 2});
        for (int z = 0; z < 3; ++z)
          for (int x = 0; x < 3; ++x) {
            const int a = z * 4 + x;
            // Two triangles a cell, with rows four vertices apart: z = 1, x = 2 gives a = 6 and
            // triangles 6, 10, 11 and 6, 11, 7.
            triangles.insert(triangles.end(), {a, a + 4, a + 5, a, a + 5, a + 1});
          }
        go->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
        break;
      }
    }
  }
}

void BM_LinecastFrame(benchmark::State& state) {
  Engine engine;
  Random::InitState(7);
  BuildLevel(1000);
  engine.Step();
  struct Segment {
    Vector3 from, to;
  };
  // Drawn before the timed loop, so that only the casts are measured and each iteration repeats
  // the same segments.
  std::vector<Segment> segments(10000);
  for (Segment& s : segments) {
    s.from = {Random::Range(-100.0f, 100.0f), Random::Range(0.5f, 9.5f), Random::Range(-100.0f, 100.0f)};
    s.to = s.from + Vector3{Random::Range(-20.0f, 20.0f), Random::Range(-2.0f, 2.0f), Random::Range(-20.0f, 20.0f)};
  }
  // Layer 11 is left out, so a quarter of the colliders must be filtered away.
  const int32_t mask = (1 << 8) | (1 << 9) | (1 << 10);
  int64_t hits = 0;
  for (auto _ : state) {
    for (const Segment& s : segments) {
      RaycastHit hit;
      hits += Physics::Linecast(s.from, s.to, hit, mask, QueryTriggerInteraction::Ignore) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  // Hits add up over all iterations, hence the division by iterations times segments: 6,000 hits
  // in 3 iterations give 0.2.
  state.counters["hit share"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * static_cast<int64_t>(segments.size()));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segments.size()));
}
BENCHMARK(BM_LinecastFrame)->Unit(benchmark::kMillisecond);

}  // namespace
