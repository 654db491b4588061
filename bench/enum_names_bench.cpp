// Name look-ups over the largest table (item types) and the formatter's
// common cases.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/ItemEnums.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"

using namespace torvane;

static void BM_ItemTypeName(benchmark::State& state) {
  const auto values = EnumNames<EItemType>::Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnumName(values[i]));
    // Wraps to 0 after the last entry, so long runs keep cycling through the whole table; the
    // modulo is part of the timed cost and needs a non-empty table.
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_ItemTypeName);

static void BM_ItemTypeParse(benchmark::State& state) {
  std::vector<std::string> names;
  // The strings are built before the timed loop, so their allocations stay out of the result. Each
  // comes from the table itself, so no unknown name is timed.
  for (const auto& e : EnumNames<EItemType>::Entries()) names.emplace_back(e.sName);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnumNames<EItemType>::Parse(names[i]));
    i = (i + 1) % names.size();
  }
}
BENCHMARK(BM_ItemTypeParse);

static void BM_ItemTypeParseIgnoreCase(benchmark::State& state) {
  std::vector<std::string> names;
  for (const auto& e : EnumNames<EItemType>::Entries()) {
    std::string s(e.sName);
    // Shifts only ASCII lower-case letters: 'b' gives 98 - 97 + 65 = 66, 'B'. Digits and
    // underscores pass unchanged.
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    names.push_back(s);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnumNames<EItemType>::ParseIgnoreCase(names[i]));
    i = (i + 1) % names.size();
  }
}
BENCHMARK(BM_ItemTypeParseIgnoreCase);

static void BM_FormatGradedName(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Format("{0}_{1}", EItemType::Sword, "Purple"));
}
BENCHMARK(BM_FormatGradedName);

static void BM_FormatNumbers(benchmark::State& state) {
  float f = 113.0625f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format("{0}/{1} {2:F1}", 90, 100, f));
    // Gives the formatter a different float on the next pass: 113.0625, then 113.3125.
    f += 0.25f;
  }
}
BENCHMARK(BM_FormatNumbers);
