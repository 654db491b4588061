#include <gtest/gtest.h>
#include "platform/Math.h"
using namespace torvane;
TEST(Math, EulerRoundTrip) {
  Quaternion q = Quaternion::Euler(30, 60, 10);
  Vector3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3); EXPECT_NEAR(e.y, 60, 1e-3); EXPECT_NEAR(e.z, 10, 1e-3);
}
