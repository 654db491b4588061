// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include "platform/Input.h"

using namespace torvane;

namespace {

// The Input calls are static, so state set by one test outlives its test object. Resetting before
// and after each test keeps results independent of the order the tests run in.
class InputTest : public testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

// Read fills these by position, and the macro takes its flags in the same order.
struct Frame {
  bool down, held, up;
};

Frame Read(KeyCode k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }

// A macro rather than a function makes a failure report the line of the calling test. All three
// flags are read before the first check, and the do-while makes the call a single statement.
#define EXPECT_FRAME(k, d, h, u)                 \
  do {                                           \
    const Frame f_ = Read(k);                    \
    EXPECT_EQ(f_.down, d) << "down";             \
    EXPECT_EQ(f_.held, h) << "held";             \
    EXPECT_EQ(f_.up, u) << "up";                 \
  } while (0)

}  // namespace

TEST_F(InputTest, PressHoldReleaseEdgesLastOneFrame) {
  Input::SetKey(KeyCode::Escape, true);
  // Nothing changes before the frame starts.
  EXPECT_FRAME(KeyCode::Escape, false, false, false);

  // SetKey only queues the change and this call publishes it. The down flag lasts one frame, while
  // held stays true with no further SetKey calls.
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Escape, true, true, false);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Escape, false, true, false);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Escape, false, true, false);

  Input::SetKey(KeyCode::Escape, false);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Escape, false, false, true);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Escape, false, false, false);
}

TEST_F(InputTest, TapBetweenFramesStillShowsBothEdges) {
  // Both changes land before one BeginFrame, so the key is never held at a frame start. Comparing
  // held states from frame to frame would miss the tap, which is why both edges must show at once.
  Input::SetKey(KeyCode::Space, true);
  Input::SetKey(KeyCode::Space, false);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Space, true, false, true);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::Space, false, false, false);
}

TEST_F(InputTest, RepeatedSetIsNotANewPress) {
  Input::SetKey(KeyCode::A, true);
  Input::BeginFrame();
  // The key is already held, so this call must not raise the down flag again.
  Input::SetKey(KeyCode::A, true);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::A, false, true, false);
}

TEST_F(InputTest, KeysAreIndependent) {
  Input::SetKey(KeyCode::W, true);
  Input::SetKey(KeyCode::Alpha1, true);
  Input::BeginFrame();
  Input::SetKey(KeyCode::W, false);
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::W, false, false, true);
  EXPECT_FRAME(KeyCode::Alpha1, false, true, false);
  EXPECT_FRAME(KeyCode::S, false, false, false);
}

TEST_F(InputTest, MouseButtonsAreKeysToo) {
  Input::SetMouseButton(0, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  Input::SetMouseButton(0, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Buttons and key codes outside the known ones read false and are ignored.
  Input::SetMouseButton(99, true);
  Input::SetMouseButton(-1, true);
  Input::SetKey(static_cast<KeyCode>(-5), true);
  Input::SetKey(static_cast<KeyCode>(5000), true);
  // A frame has to start before the checks, since a queued press would not be visible yet.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButton(99));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(5000)));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, AxesPointerAndTouches) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Input::SetAxis("Horizontal", -1.0f);
  Input::SetAxis("Mouse X", 3.5f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 3.5f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  // A second set replaces the first; adding to it would give -0.75.
  Input::SetAxis("Horizontal", 0.25f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);

  Input::SetMousePosition(Vector3(320, 240, 0));
  EXPECT_TRUE(Input::mousePosition().Exact(Vector3(320, 240, 0)));
  Input::SetTouchCount(2);
  EXPECT_EQ(Input::touchCount(), 2);
  // The count was 2, so reading 0 shows that a negative count is stored as zero, not ignored.
  Input::SetTouchCount(-3);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ResetClearsEverything) {
  Input::SetKey(KeyCode::Escape, true);
  Input::BeginFrame();
  Input::SetKey(KeyCode::E, true);  // pending, not yet seen
  Input::SetAxis("Vertical", 1.0f);
  Input::SetMousePosition(Vector3(1, 2, 0));
  Input::SetTouchCount(1);
  Input::Reset();
  EXPECT_FRAME(KeyCode::Escape, false, false, false);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(Input::mousePosition().Exact(Vector3::zero()));
  EXPECT_EQ(Input::touchCount(), 0);
  // Starts a frame after the reset, so that a press of E still in the queue would come to light.
  Input::BeginFrame();
  EXPECT_FRAME(KeyCode::E, false, false, false);
}
