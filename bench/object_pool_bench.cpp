// The warm pool path: taking pooled units and giving them back once the pool
// holds enough of them. It should cost a stack pop or push and an active flip
// each, and allocate nothing (reported as allocs/op).

#include <benchmark/benchmark.h>

#include "bench/CountingNew.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace torvane {
namespace {

class BenchShell : public PoolUnitBase {
  TORVANE_COMPONENT(BenchShell)
  void OnPop() override { ++m_iUses; }
  int m_iUses = 0;

 private:
  static const RegisterComponent<BenchShell, PoolUnitBase> s_Registration;
};
const RegisterComponent<BenchShell, PoolUnitBase> BenchShell::s_Registration{{}};

// A resources root holding the one template the pool makes copies of.
std::string MakeRoot() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("torvane_object_pool_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Pool");
  std::ofstream(root / "Pool" / "Shell.json") << R"({ "name": "Shell", "components": [ { "type": "BenchShell" } ] })";
  return root.string();
}

void BM_WarmTakeAndCollect(benchmark::State& state) {
  Engine engine;
  Resources::SetRoot(MakeRoot());
  const int iCount = static_cast<int>(state.range(0));
  UnitPool<BenchShell> pool("Pool/Shell");
  pool.Prewarm(iCount);
  std::vector<BenchShell*> taken(static_cast<size_t>(iCount));
  // One round to settle the stack's capacity.
  for (auto& u : taken) u = pool.Take(1.0f);
  for (auto* u : taken) u->Collect();

  const long long iBefore = bench::g_iAllocations.load();
  for (auto _ : state) {
    for (auto& u : taken) u = pool.Take(1.0f);
    for (auto* u : taken) u->Collect();
    benchmark::DoNotOptimize(taken.data());
  }
  const double fOps = static_cast<double>(state.iterations()) * iCount;
  state.SetItemsProcessed(static_cast<int64_t>(fOps));
  state.counters["allocs/op"] = static_cast<double>(bench::g_iAllocations.load() - iBefore) / fOps;
}
BENCHMARK(BM_WarmTakeAndCollect)->Arg(1)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane
