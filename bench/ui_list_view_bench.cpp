// The recycling list view over a long list: a reload of 10,000 rows with
// five on screen. It should cost the row sizes (one delegate call each) and
// the few views on screen, and allocate nothing once warm (allocs/op).

#include <benchmark/benchmark.h>

#include "bench/CountingNew.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace torvane {
namespace {

class BenchRow : public CellView {
  TORVANE_COMPONENT(BenchRow)
  Ref<Text> m_pLabel;

 private:
  static const RegisterComponent<BenchRow, CellView> s_Registration;
};
const RegisterComponent<BenchRow, CellView> BenchRow::s_Registration{{{"m_pLabel", &BenchRow::m_pLabel}}};

class Rows : public IScrollerDelegate {
 public:
  int32_t GetNumberOfCells(Scroller*) override { return m_iCount; }
  // One height for every row: 10,000 rows of 100 make a list 1,000,000 long behind a view 500
  // high.
  float GetCellViewSize(Scroller*, int32_t) override { return 100.0f; }
  // A recycled view still holds the label of the row it showed before, so the text is written on
  // every call, not just for a new view.
  CellView* GetCellView(Scroller* pScroller, int32_t iData, int32_t) override {
    auto* pRow = static_cast<BenchRow*>(pScroller->GetCellView(m_pTemplate));
    // Room for any int32_t: "row " and at most 11 characters (-2147483648) make 15, and the
    // terminator takes the sixteenth.
    char sLabel[16];
    std::snprintf(sLabel, sizeof sLabel, "row %d", static_cast<int>(iData));
    pRow->m_pLabel->SetText(sLabel);  // short: kept inside the string
    return pRow;
  }
  int32_t m_iCount = 10000;
  BenchRow* m_pTemplate = nullptr;
};

void BM_ReloadTenThousandRows(benchmark::State& state) {
  Engine engine;
  GameObject* pCanvas = GameObject::Create("Canvas");
  pCanvas->AddComponent<Canvas>()->SetSize({1920, 1080});
  GameObject* pList = GameObject::Create("List");
  pList->transform()->SetParent(pCanvas->transform(), false);
  pList->AddComponent<RectTransform>()->SetSizeDelta({600, 500});
  Scroller* pScroller = pList->AddComponent<Scroller>();
  GameObject* pTemplate = GameObject::Create("Row");
  pTemplate->AddComponent<RectTransform>()->SetSizeDelta({600, 100});
  Rows rows;
  rows.m_pTemplate = pTemplate->AddComponent<BenchRow>();
  GameObject* pLabel = GameObject::Create("Label");
  pLabel->transform()->SetParent(pTemplate->transform(), false);
  rows.m_pTemplate->m_pLabel = pLabel->AddComponent<Text>();
  pTemplate->SetActive(false);
  pScroller->SetDelegate(&rows);

  // Warm: the views for both places exist.
  pScroller->ReloadData(0.0f);
  pScroller->ReloadData(0.5f);
  float fAt = 0.0f;
  // Read after the two warming reloads, so what they allocate stays out of the measured count.
  const long long iBefore = bench::g_iAllocations.load();
  for (auto _ : state) {
    // The exact comparison holds because fAt only takes the literals 0.0f and 0.5f. The first pass
    // goes to 0.5, the next to 0, so from the second pass on each reload jumps to the other place.
    fAt = fAt == 0.0f ? 0.5f : 0.0f;
    pScroller->ReloadData(fAt);
    benchmark::DoNotOptimize(pScroller->activeCellViews().data());
  }
  // The difference is a total over the run; kAvgIterations divides it by the iteration count, so
  // 2,000 allocations in 1,000 reloads would show as 2.
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(bench::g_iAllocations.load() - iBefore),
                                                   benchmark::Counter::kAvgIterations);
  state.counters["views"] = static_cast<double>(pScroller->createdCellViewCount());
}
BENCHMARK(BM_ReloadTenThousandRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane
