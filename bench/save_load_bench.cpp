// Reading saves: a real one, and the worst a damaged or hostile store can
// hold under the size limit (a document of the most values per byte). The
// peak memory of the worst case is reported (peak_rss_mb) beside its time.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/PersistManager.h"

namespace torvane {
namespace {

std::string RealSave() {
  std::ifstream in(std::string(TORVANE_BENCH_DATA_DIR) + "/saves/lobby_save_545_7.json", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills the size limit with one-digit heroes.
std::string WorstSave() {
  std::string text = RealSave();
  const std::string heroes = "\"m_pHeroPersistList\":[";
  const std::size_t at = text.find(heroes) + heroes.size();
  std::string many;
  const std::size_t room = PersistManager::DefaultMaxSaveTextBytes - text.size() - 2;
  many.reserve(room);
  while (many.size() + 2 < room) many += "6,";
  text.insert(at, many);
  return text;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadRealSave(benchmark::State& state) {
  const std::string text = RealSave();
  for (auto _ : state) {
    PersistDataList document;
    std::string error;
    benchmark::DoNotOptimize(PersistDataList::FromSaveText(text, document, error));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadRealSave);

void BM_ReadWorstSaveUnderTheLimit(benchmark::State& state) {
  const std::string text = WorstSave();
  for (auto _ : state) {
    PersistDataList document;
    std::string error;
    benchmark::DoNotOptimize(PersistDataList::FromSaveText(text, document, error));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["peak_rss_mb"] = PeakMegabytes();
}
BENCHMARK(BM_ReadWorstSaveUnderTheLimit)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace torvane
