// Making and releasing the objects of a big scene. Each object should cost
// the same whatever the scene holds, so releasing 200k objects takes about
// twice as long as releasing 100k (target: BM_SceneRelease/200000 under 2.5
// times BM_SceneRelease/100000).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace torvane {
namespace {

// A component with frame callbacks, as most scene objects have.
class Ticker : public Component {
  TORVANE_COMPONENT(Ticker)
  void Update() override { ++m_iTicks; }
  int m_iTicks = 0;
};

// n root objects, every fourth with a child, all with a ticking component.
void Fill(Scene& scene, int64_t n) {
  GameObject* parent = nullptr;
  for (int64_t i = 0; i < n; ++i) {
    GameObject* object = GameObject::Create("Object", &scene);
    object->AddComponent<Ticker>();
    if (i % 4 == 1 && parent) object->transform()->SetParent(parent->transform(), false);
    parent = object;
  }
}

// Releases the scene and frees what it held (the engine frees at the next frame).
void Release(Engine& engine, Scene& scene) {
  scene.Clear();
  engine.Step();
}

void BM_SceneCreate(benchmark::State& state) {
  Engine engine;
  Scene* scene = engine.activeScene();
  for (auto _ : state) {
    Fill(*scene, state.range(0));
    state.PauseTiming();
    Release(engine, *scene);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneCreate)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SceneRelease(benchmark::State& state) {
  Engine engine;
  Scene* scene = engine.activeScene();
  for (auto _ : state) {
    state.PauseTiming();
    Fill(*scene, state.range(0));
    state.ResumeTiming();
    Release(engine, *scene);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneRelease)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
