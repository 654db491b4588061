// The character in a running physics scene: the ground probe on slopes and
// the visibility test against the camera and walls.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/character_frame_world.h"
#include "platform/Collider.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"

namespace torvane {
namespace {

class CharacterWorldTest : public test::CharacterFrameWorld {
 protected:
  // A box on the ground layer, turned about x by the angle (degrees).
  static void Ground(Vector3 vCenter, Vector3 vSize, float fAngle = 0.0f) {
    GameObject* pGround = GameObject::Create("Ground");
    pGround->SetLayer(LayerMask::NameToLayer("Ground"));
    pGround->transform()->SetPositionAndRotation(vCenter, Quaternion::Euler(fAngle, 0.0f, 0.0f));
    pGround->AddComponent<BoxCollider>()->SetSize(vSize);
    // Hands the new pose to the physics scene at once, so that the next probe or sight ray meets
    // the box where it was just put.
    Physics::SyncTransforms();
  }

  // Runs until a probe frame has passed.
  void ThroughAProbeFrame() { Frames(3); }
};

struct SlopeCase {
  const char* sName;
  float fAngle;  // of the ground under the character; NaN for none
  bool bOnSlope;
  float fSlopeCos;
  bool bGrounded;
};

class SlopeTest : public CharacterWorldTest, public testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, TheProbeReadsTheGroundUnderTheFeet) {
  const SlopeCase& c = GetParam();
  if (!std::isnan(c.fAngle)) Ground(Vector3::zero(), Vector3(10.0f, 1.0f, 10.0f), c.fAngle);
  // The box is 1 m high around the origin, so its flat top lies at 0.5, just under the feet at
  // 0.6. Tilted by 20 degrees, the surface below the feet is at 0.5 / cos 20 = 0.53, still beneath
  // them.
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB, Vector3(0.0f, 0.6f, 0.0f));
  ThroughAProbeFrame();
  EXPECT_EQ(pCharacter->m_bOnSlope, c.bOnSlope);
  EXPECT_NEAR(pCharacter->m_fSlopeCos, c.fSlopeCos, 1e-4f);
  EXPECT_EQ(pCharacter->m_bIsGrounded, c.bGrounded);
  // The flag is up while there is no ground below and down once the character stands.
  EXPECT_EQ(pCharacter->m_bOnReGrounded, !c.bGrounded);
}

// Ten degrees (cosine 0.985) still counts as flat and 20 (0.940) as a slope, so the limit lies
// between them. The cosine is reported in both cases; without ground it is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlopeTest,
    testing::Values(SlopeCase{"Ramp20", 20.0f, true, std::cos(20.0f * Mathf::Deg2Rad), true},
                    SlopeCase{"Flat", 0.0f, false, 1.0f, true},
                    SlopeCase{"Gentle10", 10.0f, false, std::cos(10.0f * Mathf::Deg2Rad), true},
                    SlopeCase{"NoGround", std::nanf(""), false, 1.0f, false}),
    [](const testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.sName); });

TEST_F(CharacterWorldTest, LandingIsNoticedOnce) {
  struct Lander : Character {
    void OnReGrounded() override {
      ++m_iLandings;
      // The base call keeps the real landing work running while the calls are counted.
      Character::OnReGrounded();
    }
    int m_iLandings = 0;
  };
  Lander* pCharacter = MakeCharacter<Lander>(5, ETeam::TeamB, Vector3(0.0f, 5.0f, 0.0f));
  ThroughAProbeFrame();
  pCharacter->m_bInJumpTrigger = true;
  Ground(Vector3::zero(), Vector3(10.0f, 1.0f, 10.0f));
  pCharacter->transform()->SetLocalPosition(Vector3(0.0f, 0.6f, 0.0f));
  ThroughAProbeFrame();
  // A second probe on the same ground must not count as another landing.
  ThroughAProbeFrame();
  EXPECT_EQ(pCharacter->m_iLandings, 1);
  EXPECT_FALSE(pCharacter->m_bInJumpTrigger);
  EXPECT_TRUE(pCharacter->m_bIsGrounded);
}

TEST_F(CharacterWorldTest, SlopesGroundTheFeetOfVisibleCharactersNearTheCamera) {
  Ground(Vector3::zero(), Vector3(10.0f, 1.0f, 10.0f), 20.0f);
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB, Vector3(0.0f, 0.6f, 0.0f));
  GrounderFBBIK* pGrounder = pCharacter->gameObject()->AddComponent<GrounderFBBIK>();
  FullBodyBipedIK* pSolver = pCharacter->gameObject()->AddComponent<FullBodyBipedIK>();
  // Both start disabled, so finding them enabled later shows that the step did it.
  pGrounder->SetEnabled(false);
  pSolver->SetEnabled(false);
  pCharacter->m_pGrounderIK = pGrounder;
  pCharacter->m_pFullBodyBipedIK = pSolver;
  // Near the camera (the match's visibility ticks measure it too).
  m_pCamera->transform()->SetPosition(Vector3(0.0f, 0.6f, -10.0f));
  pCharacter->m_bIsVisable = true;
  pCharacter->m_fCameraSqrDistance = 100.0f;
  Frames(10);
  EXPECT_TRUE(pGrounder->enabled());
  EXPECT_TRUE(pSolver->enabled());
  EXPECT_FLOAT_EQ(pGrounder->weight(), 1.0f);
  // Far from the camera the feet are left alone; the solver goes 2 s after the last slope frame.
  m_pCamera->transform()->SetPosition(Vector3(0.0f, 0.6f, -30.0f));
  pCharacter->m_fCameraSqrDistance = 900.0f;
  Frames(1);
  EXPECT_FALSE(pGrounder->enabled());
  Frames(55);
  // The solver's 2 s are 60 frames: after 1 + 55 it still runs, after 10 more it is off. The
  // grounder has already gone in the first far frame.
  EXPECT_TRUE(pSolver->enabled());
  Frames(10);
  EXPECT_FALSE(pSolver->enabled());
}

// ---- Visibility ---------------------------------------------------------------------

class VisibilityTest : public CharacterWorldTest {
 protected:
  void SetUp() override {
    CharacterWorldTest::SetUp();
    // A wall across the view 5 m ahead of the camera.
    Ground(Vector3(0.0f, 0.0f, 5.0f), Vector3(20.0f, 20.0f, 0.5f));
  }

  Character* Seen(Vector3 vPosition) {
    Character* pCharacter = MakeCharacter(5, ETeam::TeamB, vPosition);
    pCharacter->m_fFocusOffset = 1.5f;
    return pCharacter;
  }
};

TEST_F(VisibilityTest, BehindAWallBeyondTheNearRangeTurnsInvisibleOnTheNextTick) {
  Character* pCharacter = Seen(Vector3(0.0f, 0.0f, 20.0f));
  pCharacter->m_bIsVisable = true;
  Frames(1);
  // An ordinary frame does no visibility test, so the value set by hand stays although the wall is
  // in the way.
  EXPECT_TRUE(pCharacter->m_bIsVisable);
  // A running match raises the tick on every seventh frame by itself.
  Match::m_bIsVisableTick = true;
  Frames(7);
  Match::m_bIsVisableTick = false;
  EXPECT_FALSE(pCharacter->m_bIsVisable);
  EXPECT_FALSE(pCharacter->m_bEnabledSkinnedMeshRenderer);
  // The 20 m ahead give 400; the rest comes from measuring to a point 0.825 m above the
  // character's position, 400.68 in all.
  EXPECT_NEAR(pCharacter->m_fCameraSqrDistance, 400.0f + 0.825f * 0.825f, 1e-3f);
}

TEST_F(VisibilityTest, WithinTheNearRangeWallsDoNotHide) {
  Character* pCharacter = Seen(Vector3(0.0f, 0.0f, 13.0f));
  // At 13 m the squared distance is about 170. The wall at 5 m is in the way here too, but it does
  // not count this close.
  pCharacter->UpdateVisibility();
  EXPECT_LT(pCharacter->m_fCameraSqrDistance, 200.0f);
  EXPECT_TRUE(pCharacter->m_bIsVisable);
  EXPECT_TRUE(pCharacter->m_pKeepVisibleClock.IsRunning());
}

TEST_F(VisibilityTest, OnceSeenACharacterStaysVisibleForSevenSeconds) {
  Character* pCharacter = Seen(Vector3(0.0f, 0.0f, 13.0f));
  pCharacter->UpdateVisibility();
  pCharacter->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 30.0f));
  // Six of the seven seconds pass. The visibility tick is off, so these frames do no test of their
  // own that could start the clock again.
  Frames(6 * 30);
  pCharacter->UpdateVisibility();
  EXPECT_TRUE(pCharacter->m_bIsVisable);
  // The distance is kept up to date all the same.
  EXPECT_GT(pCharacter->m_fCameraSqrDistance, 900.0f);
  // 180 + 31 frames are 7.03 s, just over the limit. The check at 6 s must not restart the clock,
  // or the character would still show.
  Frames(31);
  pCharacter->UpdateVisibility();
  EXPECT_FALSE(pCharacter->m_bIsVisable);
}

TEST_F(VisibilityTest, OutsideTheViewAngleIsInvisible) {
  Character* pCharacter = Seen(Vector3(0.0f, 0.0f, -20.0f));
  pCharacter->m_bIsVisable = true;
  pCharacter->UpdateVisibility();
  EXPECT_FALSE(pCharacter->m_bIsVisable);
}

TEST_F(VisibilityTest, FarCharactersShowTheirFarModel) {
  StaticInfo::FarLODSqrDistance = 1000.0f;
  GameObject* pLod = GameObject::Create("Lod");
  pLod->SetActive(false);
  // In plain view to the side of the wall.
  Character* pCharacter = Seen(Vector3(100.0f, 0.0f, 20.0f));
  // The character is about 79 degrees off the view axis, so the angle is widened for it. The line
  // of sight crosses the wall's plane at x = 25, past the edge at x = 10, and the squared distance
  // of about 10400 is well over the 1000 set above.
  StaticInfo::FOV = 90.0f;
  pCharacter->m_pModelLod = pLod;
  pCharacter->UpdateVisibility();
  // The far model replaces the character, which itself counts as invisible even though it is in
  // plain view.
  EXPECT_FALSE(pCharacter->m_bIsVisable);
  EXPECT_TRUE(pLod->activeSelf());
  EXPECT_FALSE(pCharacter->m_bEnabledSkinnedMeshRenderer);
}

TEST_F(VisibilityTest, ThePlayerIsAlwaysVisible) {
  Character* pPlayer = MakeCharacter(0, ETeam::TeamA, Vector3(0.0f, 0.0f, 40.0f));
  pPlayer->m_fCameraSqrDistance = 0.0f;
  pPlayer->UpdateVisibility();
  EXPECT_TRUE(pPlayer->m_bIsVisable);
  // Measured, the distance would be about 1600; the 0 shows that the player's is left alone.
  EXPECT_FLOAT_EQ(pPlayer->m_fCameraSqrDistance, 0.0f);
}

TEST_F(VisibilityTest, AnInvisibleCharacterHitByThePlayerShowsAtOnce) {
  Character* pCharacter = Seen(Vector3(0.0f, 0.0f, 20.0f));
  pCharacter->UpdateVisibility();
  ASSERT_FALSE(pCharacter->m_bIsVisable);
  pCharacter->BeHitEffect(nullptr, false, Vector3::zero(), Vector3::forward(), false);
  EXPECT_FALSE(pCharacter->m_bIsVisable);
  // With true as second argument, a hit by the player, the character appears within the call,
  // without waiting for a visibility test.
  pCharacter->BeHitEffect(nullptr, true, Vector3::zero(), Vector3::forward(), false);
  EXPECT_TRUE(pCharacter->m_bIsVisable);
  EXPECT_TRUE(pCharacter->m_bEnabledSkinnedMeshRenderer);
}

}  // namespace
}  // namespace torvane
