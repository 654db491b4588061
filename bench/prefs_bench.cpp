// Throughput of the preferences store: 100,000 writes, then 100,000 reads, on
// a file (each write synced to disk) and in memory.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PlayerPrefs.h"

using namespace torvane;

namespace {

constexpr int kItems = 100000;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    k.reserve(kItems);
    for (int i = 0; i < kItems; ++i) k.push_back("R" + std::to_string(i % 97) + "_" + std::to_string(i));
    return k;
  }();
  return keys;
}

// One store of each kind for the whole run, so the reads can use the file the
// writes filled (filling it again, synced write by synced write, takes long).
// The temporary directory is removed at exit.
class TempStore {
 public:
  ~TempStore() {
    PlayerPrefs::Close();
    std::error_code ec;
    if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, ec);
  }
  static void Use(bool onFile) {
    static TempStore store;
    if (!onFile) {
      if (store.m_bOnFile || !store.m_bOpen) PlayerPrefs::OpenInMemory();
    } else {
      if (store.m_Dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvane-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) store.m_Dir = pattern;
      }
      if (!store.m_bOnFile || !store.m_bOpen) PlayerPrefs::Open((store.m_Dir / "prefs.sqlite3").string());
    }
    store.m_bOnFile = onFile;
    store.m_bOpen = true;
  }

 private:
  std::filesystem::path m_Dir;
  bool m_bOnFile = false;
  bool m_bOpen = false;
};

void BM_PrefsWrite(benchmark::State& state, bool onFile) {
  const auto& keys = Keys();
  TempStore::Use(onFile);
  for (auto _ : state) {
    for (int i = 0; i < kItems; ++i)
      if (!PlayerPrefs::SetInt(keys[i], i)) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_PrefsRead(benchmark::State& state, bool onFile) {
  const auto& keys = Keys();
  TempStore::Use(onFile);
  for (int i = 0; i < kItems; ++i)
    if (PlayerPrefs::GetInt(keys[i], -1) != i) PlayerPrefs::SetInt(keys[i], i);
  int64_t sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kItems; ++i) sum += PlayerPrefs::GetInt(keys[i], -1);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kItems);
}

// Strings the size of a small save entry, written over the int keys.
void BM_PrefsWriteString(benchmark::State& state, bool onFile) {
  const auto& keys = Keys();
  const std::string value(200, 's');
  TempStore::Use(onFile);
  for (auto _ : state) {
    for (int i = 0; i < kItems; ++i)
      if (!PlayerPrefs::SetString(keys[i], value)) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PrefsWrite, file, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrefsRead, file, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrefsWriteString, file, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrefsWrite, memory, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrefsRead, memory, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrefsWriteString, memory, false)->Iterations(1)->Unit(benchmark::kMillisecond);
