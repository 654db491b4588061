// One frame of the event system over a canvas of 500 widgets (250 buttons
// with a label each): a press and a release at one button, each ray-casting
// the whole canvas to find the topmost target.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace torvane {
namespace {

void BM_EventSystemFrameOverFiveHundredWidgets(benchmark::State& state) {
  Engine engine;
  GameObject* pCanvas = GameObject::Create("Canvas");
  pCanvas->AddComponent<Canvas>()->SetSize({1920, 1080});
  pCanvas->AddComponent<GraphicRaycaster>();
  EventSystem* pEvents = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  int iClicks = 0;
  for (int i = 0; i < 250; ++i) {
    GameObject* pButton = GameObject::Create("Button");
    pButton->transform()->SetParent(pCanvas->transform(), false);
    auto* pRect = pButton->AddComponent<RectTransform>();
    pRect->SetAnchors({0, 0}, {0, 0});
    pRect->SetSizeDelta({70, 40});
    pRect->SetAnchoredPosition(
        {40.0f + 76.0f * static_cast<float>(i % 25), 30.0f + 100.0f * static_cast<float>(i / 25)});
    pButton->AddComponent<Image>();
    pButton->AddComponent<Button>()->onClick.AddListener([&iClicks] { ++iClicks; });
    GameObject* pLabel = GameObject::Create("Label");
    pLabel->transform()->SetParent(pButton->transform(), false);
    pLabel->AddComponent<RectTransform>()->SetSizeDelta({60, 30});
    pLabel->AddComponent<Text>()->SetRaycastTarget(false);
  }
  const Vector2 vAt{40.0f + 76.0f * 12, 30.0f + 100.0f * 5};
  for (auto _ : state) {
    pEvents->PointerDown(vAt);
    pEvents->PointerUp(vAt);
  }
  state.counters["clicks/op"] = benchmark::Counter(static_cast<double>(iClicks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EventSystemFrameOverFiveHundredWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane
