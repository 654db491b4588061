// Occlusion portals: a closed one stops sight through its box.

#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/OcclusionPortal.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Each test places its own doorway and asks about sight lines at once; no frames are needed for
// changes to the portal to count.
class OcclusionPortalTest : public test::EngineTest {
 protected:
  // A doorway 2 m wide and 2 m high at z = 5, turned a quarter about y when bTurned.
  OcclusionPortal* Doorway(bool bOpen, bool bTurned = false) {
    GameObject* pObject = GameObject::Create("Doorway");
    pObject->transform()->SetPosition({0.0f, 1.0f, 5.0f});
    if (bTurned) pObject->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* pPortal = pObject->AddComponent<OcclusionPortal>();
    // Centred at {0, 1, 5}, the box covers x -1..1, y 0..2 and z 4.95..5.05.
    pPortal->SetSize({2.0f, 2.0f, 0.1f});
    pPortal->SetOpen(bOpen);
    return pPortal;
  }
};

// One sight line with the expected answer; sName becomes part of the test's name.
struct SightCase {
  const char* sName;
  Vector3 vFrom;
  Vector3 vTo;
  bool bCrosses;
};

class OcclusionSightTest : public OcclusionPortalTest, public testing::WithParamInterface<SightCase> {};

TEST_P(OcclusionSightTest, AClosedPortalCullsOnlyWhatTheLineThroughItReaches) {
  const SightCase& c = GetParam();
  OcclusionPortal* pPortal = Doorway(false);
  EXPECT_EQ(pPortal->Crosses(c.vFrom, c.vTo), c.bCrosses);
  // With a single portal about, the question put to them all must agree with the portal's own
  // answer.
  EXPECT_EQ(OcclusionPortal::IsOccluded(c.vFrom, c.vTo), c.bCrosses);
  pPortal->SetOpen(true);
  EXPECT_FALSE(OcclusionPortal::IsOccluded(c.vFrom, c.vTo));
}

// The misses are close ones: x = 1.5 is past the half width of 1, y = 2.5 is over the top at 2,
// and z = 4.9 ends before the near face at 4.95. The slanted line passes through the centre at its
// midpoint. GoogleTest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Lines, OcclusionSightTest,
                         testing::Values(SightCase{"StraightThrough", {0, 1, 0}, {0, 1, 10}, true},
                                         SightCase{"ThroughACorner", {0.9f, 1.9f, 0}, {0.9f, 1.9f, 10}, true},
                                         SightCase{"BesideIt", {1.5f, 1, 0}, {1.5f, 1, 10}, false},
                                         SightCase{"OverIt", {0, 2.5f, 0}, {0, 2.5f, 10}, false},
                                         SightCase{"StoppingShort", {0, 1, 0}, {0, 1, 4.9f}, false},
                                         SightCase{"FromTheFarSide", {0, 1, 10}, {0, 1, 0}, true},
                                         SightCase{"SlantedAcross", {-3, 1, 0}, {3, 1, 10}, true},
                                         SightCase{"AlongItsFace", {-3, 1, 5}, {3, 1, 5}, true}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(OcclusionPortalTest, OnlyPortalsThatTakePartCull) {
  OcclusionPortal* pPortal = Doorway(false);
  const Vector3 vEye{0, 1, 0};
  const Vector3 vTarget{0, 1, 10};
  ASSERT_TRUE(OcclusionPortal::IsOccluded(vEye, vTarget));
  // The portal stays closed throughout, so each change in the answer comes from the component or
  // its object being switched.
  pPortal->SetEnabled(false);
  EXPECT_FALSE(OcclusionPortal::IsOccluded(vEye, vTarget));
  pPortal->SetEnabled(true);
  pPortal->gameObject()->SetActive(false);
  EXPECT_FALSE(OcclusionPortal::IsOccluded(vEye, vTarget));
  pPortal->gameObject()->SetActive(true);
  EXPECT_TRUE(OcclusionPortal::IsOccluded(vEye, vTarget));
  // pPortal dangles from here on, so only static calls follow.
  DestroyImmediate(pPortal->gameObject());
  EXPECT_FALSE(OcclusionPortal::IsOccluded(vEye, vTarget));
  EXPECT_TRUE(OcclusionPortal::Live().empty());
}

TEST_F(OcclusionPortalTest, TheBoxTurnsAndScalesWithItsObject) {
  OcclusionPortal* pPortal = Doorway(false, true);
  // Turned a quarter, the doorway spans z 4..6 and is thin along x.
  EXPECT_FALSE(pPortal->Crosses({0, 1, 0}, {0, 1, 3.9f}));
  // At z = 5.9 the line is just inside the turned box; unturned, the doorway would end at 5.05.
  EXPECT_TRUE(pPortal->Crosses({-5, 1, 5.9f}, {5, 1, 5.9f}));
  // Scale applies along the object's own x axis, so the 2 m width becomes 4 m and spans z 3..7,
  // which takes in 6.5.
  pPortal->transform()->SetLocalScale({2, 1, 1});
  EXPECT_TRUE(pPortal->Crosses({-5, 1, 6.5f}, {5, 1, 6.5f}));
  // Sizes below zero are taken as zero.
  pPortal->SetSize({-1, 2, 0.1f});
  // Only the negative component is clamped; the other two are kept as given.
  EXPECT_EQ(pPortal->size(), Vector3(0, 2, 0.1f));
}

}  // namespace
}  // namespace torvane
