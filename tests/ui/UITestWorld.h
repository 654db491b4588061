#pragma once
// The UI world the panel tests share: a game manager, the UI manager, a
// "UIRoot" canvas with its ray caster and an event system, and the game's
// own templates under resources/. Taps go through the event system, at the
// centre of the widget tapped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "core/StaticInfo.h"
#include "platform/EnumNames.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane::test {

// Frames that a panel's or the dialog's closing animation needs to end.
constexpr int kClosingFrames = 10;

class UITestWorld : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pUi = GameObject::Create("UIManager")->AddComponent<UIManager>();
    m_pRoot = GameObject::Create("UIRoot");
    m_pRoot->AddComponent<Canvas>()->SetSize({1920, 1080});
    m_pRoot->AddComponent<GraphicRaycaster>();
    m_pEvents = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Frames(1);
  }
  void TearDown() override {
    for (EItemType eType : m_pDefined) StaticInfo::Instance().m_pItemInitialData.Remove(eType);
    Resources::SetRoot(m_sOldRoot);
    EngineTest::TearDown();
  }

  // Opens the panel through the UI manager; null (and a failure) when it is
  // not open afterwards.
  template <class T>
  T* Open(EUIType eType, const UIArgs& pArgs = {}) {
    m_pUi->ShowSurface(eType, pArgs);
    T* pPanel = m_pUi->GetActiveUIBase<T>(eType);
    EXPECT_NE(pPanel, nullptr) << EnumNames<EUIType>::Name(eType);
    return pPanel;
  }

  // An item definition for this test (named after its type), dropped again
  // when the test ends.
  ItemInitial* Define(EItemType eType, int32_t iStackLimit, EEquipType eSlot = EEquipType::None,
                      EGrade eGrade = EGrade::None) {
    auto& data = StaticInfo::Instance().m_pItemInitialData;
    data.Remove(eType);
    auto pItem = std::make_unique<ItemInitial>();
    pItem->m_eItemType = eType;
    pItem->m_eEquipType = eSlot;
    pItem->m_eGrade = eGrade;
    pItem->m_iStackLimit = iStackLimit;
    pItem->m_sName = std::string(EnumNames<EItemType>::Name(eType));
    ItemInitial* pRaw = pItem.get();
    data.Add(eType, std::move(pItem));
    m_pDefined.push_back(eType);
    return pRaw;
  }

  // The pop message on screen, then those waiting.
  std::vector<std::string> Pops() const {
    std::vector<std::string> pTexts;
    if (m_pUi->m_bPopMessageShowing) pTexts.push_back(m_pUi->PopMessageText());
    for (const UIManager::PopMessage& p : m_pUi->m_pPopMessageQueue) pTexts.push_back(p.m_sText);
    return pTexts;
  }
  void ClearPops() {
    m_pUi->m_bPopMessageShowing = false;
    m_pUi->m_pPopMessageQueue.clear();
  }

  // A tap at the centre of the widget: down and up through the event system.
  void Tap(const GameObject* pWidget) {
    const RectTransform* pRect = pWidget ? pWidget->GetComponent<RectTransform>() : nullptr;
    ASSERT_NE(pRect, nullptr) << "no widget to tap";
    m_pEvents->Click(ScreenCentre(*pRect));
  }
  // The screen point of a widget's centre (rotation and scale left out).
  static Vector2 ScreenCentre(const RectTransform& rect) {
    Vector2 p = rect.rect().center();
    for (const RectTransform* r = &rect; r; r = r->parentRect()) {
      const Vector3 s = r->transform()->localScale();
      p = Vector2{p.x * s.x, p.y * s.y} + r->PivotInParent();
    }
    const Canvas* pCanvas = Canvas::Of(rect.gameObject());
    return pCanvas ? pCanvas->CanvasToScreen(p) : p;
  }

  std::string m_sOldRoot;
  std::vector<EItemType> m_pDefined;
  UIManager* m_pUi = nullptr;
  GameObject* m_pRoot = nullptr;
  EventSystem* m_pEvents = nullptr;
};

}  // namespace torvane::test
