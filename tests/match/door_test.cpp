// Doors of the door test scene: the match's static and physical doors with
// their portals, the double door's portal and the box of hatches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/DoorYardWorld.h"
#include "match/DoorTag.h"
#include "match/Portals.h"
#include "platform/Diagnostics.h"
#include "platform/HingeJoint.h"
#include "platform/OcclusionPortal.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

class DoorTest : public test::DoorYardWorld {
 protected:
  bool Open(const char* sPortal) const { return Find<OcclusionPortal>(sPortal)->open(); }

  // The player fMetres in front of the door (along -x), up to the next door frame.
  void StandBefore(const DoorTag* pTag, float fMetres) {
    Place(m_pPlayer, pTag->m_vPosCache - Vector3(fMetres, 0.0f, 0.0f));
    ToSixthFrame();
  }
  static bool Physical(const DoorTag* pTag) {
    return !pTag->gameObject()->activeSelf() && pTag->m_pDoorUnit->gameObject()->activeSelf();
  }
  static bool Static(const DoorTag* pTag) {
    return pTag->gameObject()->activeSelf() && !pTag->m_pDoorUnit->gameObject()->activeSelf();
  }
  // Degrees the door has turned from rest about the vertical.
  static float Swing(const DoorTag* pTag) {
    return Vector3::Angle(pTag->m_vQuaternionCache * Vector3::forward(), pTag->m_pDoorUnit->transform()->forward());
  }
  // A push on the free edge of a door unit (the doors turn about their
  // origin, the leaf 1 m along +x), as a body walking into it.
  static void Push(DoorUnit* pDoor, float fImpulse) {
    Transform* pLeaf = pDoor->transform();
    pDoor->m_pRigidbody->AddForceAtPosition(pLeaf->forward() * fImpulse, pLeaf->TransformPoint({1.0f, 0.0f, 0.0f}),
                                            ForceMode::Impulse);
  }
};

TEST_F(DoorTest, ThePlayerOpensAHingedDoorThatTurnsStaticAgainOnceItRests) {
  DoorTag* pTag = Find<DoorTag>("HingedDoor");
  ASSERT_NE(pTag, nullptr);
  ASSERT_TRUE(pTag->m_pDoorUnit);
  EXPECT_TRUE(pTag->m_bHasOcclusionPortal);
  EXPECT_TRUE(Static(pTag));
  StandBefore(pTag, 3.1f);
  EXPECT_TRUE(Static(pTag));
  EXPECT_FALSE(Open("HingedDoorFront"));
  EXPECT_FALSE(Open("HingedDoorBack"));

  // Within 3 m on a sixth frame: the physical door shows and the portals open.
  StandBefore(pTag, 2.9f);
  ASSERT_TRUE(Physical(pTag));
  EXPECT_TRUE(Open("HingedDoorFront"));
  EXPECT_TRUE(Open("HingedDoorBack"));
  DoorUnit* pDoor = pTag->m_pDoorUnit.Get();
  EXPECT_EQ(pDoor->GetComponent<DoorTag>(), nullptr);
  EXPECT_EQ(pTag->GetComponent<HingeJoint>(), nullptr);

  // Pushed open, it turns on its hinge: the hinged edge stays where it was.
  const Vector3 vHinge = pDoor->transform()->position();
  Push(pDoor, 20.0f);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_NEAR((pDoor->transform()->position() - vHinge).magnitude(), 0.0f, 0.05f) << i;
  }
  EXPECT_GT(Swing(pTag), 60.0f);
  EXPECT_GT(std::abs(pDoor->GetComponent<HingeJoint>()->angle()), 60.0f);

  // The player walks away: swung wide open, the door stays physical.
  StandBefore(pTag, 10.0f);
  EXPECT_TRUE(Physical(pTag));
  EXPECT_TRUE(Open("HingedDoorFront"));

  // Pushed back near its rest rotation, it turns static on the next door
  // frame: stopped, at rest, with its portals shut.
  pDoor->m_pRigidbody->SetAngularVelocity(Vector3::zero());
  pDoor->m_pRigidbody->SetVelocity(Vector3::zero());
  for (int i = 0; i < 200 && Swing(pTag) > 20.0f; ++i) {
    Push(pDoor, -1.0f);
    Frames(1);
  }
  ASSERT_LE(Swing(pTag), 40.0f);
  pDoor->m_pRigidbody->SetAngularVelocity(Vector3::zero());
  pDoor->m_pRigidbody->SetVelocity(Vector3::zero());
  ToSixthFrame();
  EXPECT_TRUE(Static(pTag));
  EXPECT_FALSE(Open("HingedDoorFront"));
  EXPECT_FALSE(Open("HingedDoorBack"));
  EXPECT_EQ(pDoor->m_pRigidbody->velocity(), Vector3::zero());
  EXPECT_EQ(pDoor->m_pRigidbody->angularVelocity(), Vector3::zero());
  EXPECT_TRUE(pDoor->transform()->rotation() == pTag->m_vQuaternionCache);
  EXPECT_LT((pDoor->transform()->position() - pTag->m_vPosCache).magnitude(), 0.05f);

  // Shown again it stands on its hinge at rest.
  StandBefore(pTag, 1.0f);
  ASSERT_TRUE(Physical(pTag));
  Frames(2);
  EXPECT_LT(Swing(pTag), 1.0f);
}

TEST_F(DoorTest, ADoorWithoutPortalsSwapsWithoutTouchingAny) {
  DoorTag* pTag = Find<DoorTag>("PlainDoor");
  ASSERT_NE(pTag, nullptr);
  EXPECT_FALSE(pTag->m_bHasOcclusionPortal);
  StandBefore(pTag, 2.0f);
  ASSERT_TRUE(Physical(pTag));
  EXPECT_FALSE(Open("BystanderShut"));
  EXPECT_TRUE(Open("BystanderOpen"));
  StandBefore(pTag, 12.0f);
  EXPECT_TRUE(Static(pTag));
  EXPECT_FALSE(Open("BystanderShut"));
  EXPECT_TRUE(Open("BystanderOpen"));
  // The hinged door's portals are not this door's either.
  EXPECT_TRUE(Static(Find<DoorTag>("HingedDoor")));
  EXPECT_FALSE(Open("HingedDoorFront"));
}

// ---- Double door ---------------------------------------------------------------

class DoubleDoorTest : public test::DoorYardWorld {
 protected:
  void SetUp() override {
    DoorYardWorld::SetUp();
    m_pDoors = Find<DoorsPortal>("DoubleDoor");
    ASSERT_NE(m_pDoors, nullptr);
    m_pPortal = m_pDoors->GetComponent<OcclusionPortal>();
    m_main = PoseOf(m_pDoors->m_pDoorMain.Get());
    m_other = PoseOf(m_pDoors->m_pDoorOther.Get());
  }
  // Puts a leaf fDegrees about its hinge from where it rested, as a push would leave it.
  struct Pose {
    Vector3 vPosition;
    Quaternion qRotation;
  };
  static Pose PoseOf(const Transform* pLeaf) { return {pLeaf->position(), pLeaf->rotation()}; }
  // The leaves turn about their origins.
  void Turn(Transform* pLeaf, Pose rest, float fDegrees) {
    pLeaf->SetPositionAndRotation(rest.vPosition, rest.qRotation);
    pLeaf->RotateAround(rest.vPosition, Vector3::up(), fDegrees);
    Frames(1);
  }
  static float Off(const Transform* pLeaf, Vector3 vRest) { return Vector3::Angle(pLeaf->forward(), vRest); }

  DoorsPortal* m_pDoors = nullptr;
  OcclusionPortal* m_pPortal = nullptr;
  Pose m_main;
  Pose m_other;
};

TEST_F(DoubleDoorTest, ALeafThirteenDegreesOffOpensThePortalAndSnapsShutBackWithinTheLimit) {
  Transform* pMain = m_pDoors->m_pDoorMain.Get();
  Transform* pOther = m_pDoors->m_pDoorOther.Get();
  // The leaves left the door for the scene root when it started.
  EXPECT_EQ(pMain->parent(), nullptr);
  EXPECT_EQ(pOther->parent(), nullptr);
  EXPECT_FALSE(m_pDoors->m_bSingleDoor);
  EXPECT_FALSE(m_pPortal->open());

  // Ajar by 5 degrees with the portal shut: nothing snaps it back.
  Turn(pMain, m_main, 5.0f);
  EXPECT_FALSE(m_pPortal->open());
  EXPECT_NEAR(Off(pMain, m_pDoors->m_vDoorMainForward), 5.0f, 0.5f);

  Turn(pMain, m_main, 13.0f);
  EXPECT_TRUE(m_pDoors->m_bDoorMoved);
  EXPECT_TRUE(m_pPortal->open());
  // Back within 12.8 degrees: the leaf snaps to rest and stops, the portal shuts.
  m_pDoors->m_pDoorMainRigidbody->SetAngularVelocity({0.0f, 0.3f, 0.0f});
  Turn(pMain, m_main, 12.0f);
  EXPECT_FALSE(m_pPortal->open());
  EXPECT_LT(Off(pMain, m_pDoors->m_vDoorMainForward), 0.01f);
  EXPECT_LT((pMain->position() - m_main.vPosition).magnitude(), 0.01f);
  EXPECT_EQ(m_pDoors->m_pDoorMainRigidbody->angularVelocity(), Vector3::zero());
}

TEST_F(DoubleDoorTest, TheSecondLeafOpensThePortalButNeverShutsItForTheMainLeaf) {
  Transform* pMain = m_pDoors->m_pDoorMain.Get();
  Transform* pOther = m_pDoors->m_pDoorOther.Get();
  Turn(pOther, m_other, -20.0f);
  EXPECT_TRUE(m_pPortal->open());
  // Main open too, then the second leaf back at rest: the main leaf keeps it open.
  Turn(pMain, m_main, 30.0f);
  Turn(pOther, m_other, -2.0f);
  EXPECT_TRUE(m_pPortal->open());
  EXPECT_LT(Off(pOther, m_pDoors->m_vDoorOtherForward), 0.01f);
  Turn(pMain, m_main, 1.0f);
  EXPECT_FALSE(m_pPortal->open());
}

TEST_F(DoubleDoorTest, ADoubleDoorWithoutItsPortalSaysSo) {
  DiagnosticCollector reports;
  test::MakeAuthored<DoorsPortal>("BareDoors", [](DoorsPortal& doors) {
    GameObject* pLeaf = GameObject::Create("Leaf");
    pLeaf->transform()->SetParent(doors.transform(), false);
    doors.m_pDoorMain = pLeaf->transform();
  });
  Frames(2);
  EXPECT_TRUE(
      reports.Contains("\"BareDoors\" needs an occlusion portal on its object and a main leaf; it lacks the portal"));
}

// ---- Box of hatches ------------------------------------------------------------

TEST_F(DoorTest, ABoxKeepsItsPortalsInTheSceneAndTogglesOnlyTheListedOnes) {
  GameObject* pCrate = Named("Crate");
  BoxPortal* pBox = pCrate->GetComponent<BoxPortal>();
  ASSERT_EQ(pBox->m_pPortalArray.size(), 3u);
  for (const char* sHatch : {"Hatch0", "Hatch1", "Hatch2"})
    EXPECT_EQ(Named(sHatch)->transform()->parent(), Named("Storeroom")->transform()) << sHatch;
  // Shown from the start: the listed hatches 0 and 2 are open.
  EXPECT_TRUE(Open("Hatch0"));
  EXPECT_FALSE(Open("Hatch1"));
  EXPECT_TRUE(Open("Hatch2"));
  Find<OcclusionPortal>("Hatch1")->SetOpen(true);
  pCrate->SetActive(false);
  EXPECT_FALSE(Open("Hatch0"));
  EXPECT_TRUE(Open("Hatch1"));
  EXPECT_FALSE(Open("Hatch2"));
  // Hiding the box does not hide its portals.
  EXPECT_TRUE(Named("Hatch0")->activeInHierarchy());
  pCrate->SetActive(true);
  EXPECT_TRUE(Open("Hatch0"));
  EXPECT_TRUE(Open("Hatch2"));
}

TEST_F(DoorTest, ABoxListingAPortalItDoesNotHaveSaysSoAndOpensTheRest) {
  DiagnosticCollector reports;
  GameObject* pHatch = GameObject::Create("LoneHatch");
  auto* pPortal = pHatch->AddComponent<OcclusionPortal>();
  pPortal->SetOpen(false);
  BoxPortal* pBox = test::MakeAuthored<BoxPortal>("OddBox", [&](BoxPortal& box) {
    pHatch->transform()->SetParent(box.transform(), false);
    box.m_pOpenIndexArray = {4, 0};
  });
  EXPECT_TRUE(pPortal->open());
  EXPECT_EQ(pHatch->transform()->parent(), nullptr);
  EXPECT_TRUE(reports.Contains("\"OddBox\" lists portal 4 but has 1"));
  EXPECT_EQ(pBox->m_pPortalArray.size(), 1u);
}

}  // namespace
}  // namespace torvane
