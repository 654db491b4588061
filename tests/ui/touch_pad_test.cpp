/*
 * Covers the touch pad's drag values, which are read once per axis and scaled by 0.0061, and its
 * rule of a single instance. A press comes first, each drag sets a new delta, and lifting the
 * finger discards what was not read.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/TouchPad.h"

namespace torvane {
namespace {

class TouchPadTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    m_pPad = GameObject::Create("TouchPad")->AddComponent<TouchPad>();
    Frames(1);
  }
  TouchPad* m_pPad = nullptr;
};

TEST_F(TouchPadTest, IsTheSingletonAndASecondCopyGoes) {
  EXPECT_EQ(TouchPad::Instance(), m_pPad);
  // The second component is refused with a null result, and the first stays the instance.
  EXPECT_EQ(GameObject::Create("Other")->AddComponent<TouchPad>(), nullptr);
  EXPECT_EQ(TouchPad::Instance(), m_pPad);
}

TEST_F(TouchPadTest, EachDragDeltaIsHandedOutOnce) {
  m_pPad->OnPointerDown();
  EXPECT_TRUE(m_pPad->IsPressed());
  m_pPad->OnDrag({100.0f, -50.0f});
  // 100 * 0.0061 = 0.61; reading it uses it up, so the next read gives 0.
  EXPECT_FLOAT_EQ(m_pPad->HorizontalValue(), 0.61f);
  EXPECT_FLOAT_EQ(m_pPad->HorizontalValue(), 0.0f);
  // Each axis keeps its own read value.
  EXPECT_FLOAT_EQ(m_pPad->VerticalValue(), -0.305f);
  EXPECT_FLOAT_EQ(m_pPad->VerticalValue(), 0.0f);

  m_pPad->OnDrag({20.0f, -50.0f});
  EXPECT_FLOAT_EQ(m_pPad->HorizontalValue(), 0.122f);
  // The same delta as the one last handed out reads as no movement.
  EXPECT_FLOAT_EQ(m_pPad->VerticalValue(), 0.0f);
}

TEST_F(TouchPadTest, LiftingTheFingerDropsTheDeltas) {
  m_pPad->OnPointerDown();
  m_pPad->OnDrag({10.0f, 10.0f});
  EXPECT_NE(m_pPad->HorizontalValue(), 0.0f);
  // This delta is still unread when the finger lifts, so the zeros below show that it was dropped.
  m_pPad->OnDrag({30.0f, 30.0f});
  m_pPad->OnPointerUp();
  EXPECT_FALSE(m_pPad->IsPressed());
  EXPECT_FLOAT_EQ(m_pPad->HorizontalValue(), 0.0f);
  EXPECT_FLOAT_EQ(m_pPad->VerticalValue(), 0.0f);
  // A new drag after the lift reads again.
  m_pPad->OnPointerDown();
  // A delta of 10 was also the last one read while the finger was down, yet after the lift it
  // counts as new.
  m_pPad->OnDrag({10.0f, 0.0f});
  EXPECT_FLOAT_EQ(m_pPad->HorizontalValue(), 0.061f);
}

}  // namespace
}  // namespace torvane
