/*
 * Checks the vector, quaternion, scalar and matrix helpers against small cases that can be worked
 * out by hand. Angles are in degrees and the axes are left-handed with Y up. Results are compared
 * within a tolerance, and rotations mostly by their effect on a vector, since different angles can
 * describe the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace torvane {
namespace {

// Compares each component on its own, so a failure shows which axis is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Left-handed, Y up: yaw 90 turns forward to the right, pitch 90 turns it down.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // Roll first, then pitch, then yaw.
  const Quaternion q = Quaternion::Euler(30, 60, 10);
  // In a product the rightmost rotation acts on the vector first, so this reads roll, pitch, yaw
  // from right to left.
  const Quaternion composed = Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 10);
  EXPECT_TRUE(q == composed);
}

TEST(Math, EulerAnglesReadBack) {
  // A pitch of 270 points straight up, where yaw and roll turn about the same axis and cannot be
  // told apart.
  const Vector3 cases[] = {{30, 60, 10}, {0, 270, 0}, {350, 10, 200}, {89, 45, 0}, {0, 0, 0}, {270, 30, 0}};
  for (Vector3 e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    const Vector3 back = q.eulerAngles();
    // Compares rotations and not angles, because the angles read back may be a different triple
    // for the same rotation.
    EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(Quaternion::Euler(30, 60, 10).eulerAngles(), {30, 60, 10}, 1e-3f);
}

TEST(Math, LookRotationAndAngles) {
  const Quaternion q = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
  EXPECT_NEAR(q.eulerAngles().y, 45, 1e-3);
  // A zero direction has no heading, so the result falls back to identity.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
  // Straight up still gives a valid rotation.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());

  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
  const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.eulerAngles().y, 45, 1e-3);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
  ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()) * Vector3::right(), Vector3::forward());
}

TEST(Math, VectorHelpers) {
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90, 1e-4);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4);
  ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  // The step of 3 is longer than the distance of 1, so the result stops at the target.
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3});
  ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
  ExpectNear(Vector3::zero().normalized(), Vector3::zero());
  // The length is 5, so scaling to 1 gives 3/5 and 4/5.
  ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
}

TEST(Math, FloatHelpers) {
  // Angle helpers take the short way round: 350 to 10 is +20, so a step of 5 gives 355.
  // PingPong(3, 2) runs up to 2 and back by 1, giving 1.
  struct Case {
    float got, want;
  } cases[] = {
      {Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
      {Mathf::Clamp01(-1), 0},
      {Mathf::Lerp(0, 10, 2), 10},
      {Mathf::LerpUnclamped(0, 10, 2), 20},
      {Mathf::InverseLerp(10, 20, 15), 0.5f},
      {Mathf::MoveTowards(0, 10, 4), 4},
      {Mathf::MoveTowards(9, 10, 4), 10},
      {Mathf::Repeat(370, 360), 10},
      {Mathf::Repeat(-10, 360), 350},
      {Mathf::DeltaAngle(10, 350), -20},
      {Mathf::DeltaAngle(350, 10), 20},
      {Mathf::DeltaAngle(0, 180), 180},
      {Mathf::MoveTowardsAngle(350, 10, 5), 355},
      {Mathf::PingPong(3, 2), 1},
      {Mathf::Round(2.5f), 2},  // half to even
      {Mathf::Round(3.5f), 4},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Math, MatrixPlacesPoints) {
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (3, 2, 3).
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  ExpectNear(m.MultiplyPoint({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.inverse().MultiplyPoint({3, 2, 3}), {0, 0, 1});
  // A vector is scaled and rotated but not moved, so it stays at (2, 0, 0).
  ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
}

}  // namespace
}  // namespace torvane
