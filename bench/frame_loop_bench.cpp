// The bare frame loop: how much one frame costs before any game code.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using namespace torvane;

class Spinner : public Component {
 protected:
  void Update() override { m_fAngle += 1.0f; }

 public:
  float m_fAngle = 0.0f;
};

void BM_FrameLoop(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("Object")->AddComponent<Spinner>();
  // One untimed frame first, to keep first-frame work on the new objects out of the measurement.
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    // Destroy receives the owning object, not just its Spinner, so whole objects do not pile up
    // between iterations.
    for (int i = 0; i < 1000; ++i) Destroy(GameObject::Create("Object")->AddComponent<Spinner>()->gameObject());
    engine.Step();
  }
  // Counts objects, not batches: 5 iterations report 5000 items, each carrying its share of the
  // batch's single frame.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
