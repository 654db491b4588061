// Cost of the start-up fill of the definition tables (texts, constants,
// items, vehicles, skills, characters): time per fill from empty
// dictionaries, and the heap it needs. Every plain allocation of this program goes
// through the counting operator new below, so the counters show the peak of
// live heap bytes during one fill above what was live before it, what the
// filled tables keep, and how many allocations one fill makes. Under
// AddressSanitizer, which owns operator new itself, only the time is shown.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/Startup.h"
#include "core/StaticInfo.h"

#if defined(__SANITIZE_ADDRESS__)
#define TORVANE_COUNT_HEAP 0
#else
#define TORVANE_COUNT_HEAP 1
#endif

namespace {

std::atomic<int64_t> g_iLiveBytes{0};
std::atomic<int64_t> g_iPeakBytes{0};
std::atomic<int64_t> g_iAllocations{0};

#if TORVANE_COUNT_HEAP
void* CountedAlloc(std::size_t iSize) {
  void* p = std::malloc(iSize == 0 ? 1 : iSize);
  if (!p) throw std::bad_alloc();
  const auto iBytes = static_cast<int64_t>(malloc_usable_size(p));
  const int64_t iLive = g_iLiveBytes.fetch_add(iBytes, std::memory_order_relaxed) + iBytes;
  int64_t iPeak = g_iPeakBytes.load(std::memory_order_relaxed);
  while (iLive > iPeak && !g_iPeakBytes.compare_exchange_weak(iPeak, iLive, std::memory_order_relaxed)) {
  }
  g_iAllocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void CountedFree(void* p) noexcept {
  if (!p) return;
  g_iLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
#endif

}  // namespace

#if TORVANE_COUNT_HEAP
void* operator new(std::size_t iSize) { return CountedAlloc(iSize); }
void* operator new[](std::size_t iSize) { return CountedAlloc(iSize); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
#endif

namespace {

using namespace torvane;

void BM_FillDefinitionTables(benchmark::State& state) {
  // The first fill also makes the singletons and the texts kept for the run;
  // a start-up pays that once, so it stays out of the measured fills.
  if (!FillDefinitionTables().Succeeded()) {
    state.SkipWithError("the definition tables did not fill");
    return;
  }
  int64_t iPeakAbove = 0;
  int64_t iKept = 0;
  int64_t iAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Empty dictionaries, as at start-up.
    StaticInfo::Instance().Init();
    const int64_t iBaseline = g_iLiveBytes.load(std::memory_order_relaxed);
    g_iPeakBytes.store(iBaseline, std::memory_order_relaxed);
    const int64_t iAllocationsBefore = g_iAllocations.load(std::memory_order_relaxed);
    state.ResumeTiming();

    DefinitionFillResult result = FillDefinitionTables();
    benchmark::DoNotOptimize(result);

    state.PauseTiming();
    // A successful result holds no heap, so what is left above the baseline
    // is what the tables keep.
    iPeakAbove = std::max(iPeakAbove, g_iPeakBytes.load(std::memory_order_relaxed) - iBaseline);
    iKept = g_iLiveBytes.load(std::memory_order_relaxed) - iBaseline;
    iAllocations = g_iAllocations.load(std::memory_order_relaxed) - iAllocationsBefore;
    if (!result.Succeeded()) state.SkipWithError(result.m_sError.c_str());
    state.ResumeTiming();
  }
  if (TORVANE_COUNT_HEAP) {
    state.counters["peak_KiB"] = benchmark::Counter(static_cast<double>(iPeakAbove) / 1024.0);
    state.counters["kept_KiB"] = benchmark::Counter(static_cast<double>(iKept) / 1024.0);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(iAllocations));
  }
  const StaticInfo& info = StaticInfo::Instance();
  state.counters["records"] =
      benchmark::Counter(static_cast<double>(info.m_pItemInitialData.Count() + info.m_pVehicleInitialData.Count() +
                                             info.m_pMagicInitialData.Count() + info.m_pCharacterInitialData.Count()));
}
BENCHMARK(BM_FillDefinitionTables)->Unit(benchmark::kMicrosecond);

}  // namespace
