/*
 * Flies the shots that sweep a volume (flame streams, Earthshatter waves and beams) at characters,
 * props, vehicles and ground, and checks the damage, where they stop and when they return. A test
 * builds a pool from a template, takes and arms a copy with Shoot, and lets Frames carry it along
 * +Z through targets placed on its line. The kinds end differently: a flame whose penetration is
 * used up rests where it is until its time runs out, while a beam goes back to its pool at once.
 * BeamTest adds the beam and impact pools to the same helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "combat/Beam.h"
#include "combat/BeamImpact.h"
#include "combat/ComplexProjectile.h"
#include "combat/ProjectileTestWorld.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
// The part of the attack that a team-mate takes from a flame; a beam gives a mate the whole of it.
constexpr float kMateShare = 0.3f;

class ProjectileSweptTest : public test::ProjectileTestWorld {
 protected:
  // A flame stream template: a small box, the given penetration and kind.
  std::shared_ptr<UnitPool<FlameThrower>> Flames(int iPenetrate, const char* sSpecial = "None") {
    // iPenetrate counts the characters passed before the one that stops the flame: 0 stops it at
    // the first, 2 at the third.
    return PoolOf<FlameThrower>("Flame" + std::to_string(s_iTemplates++),
                                R"({ "type": "FlameThrower", "m_vPhysicalSize": [0.1, 0.1, 0.1], "m_eCastType": "Box",
                                     "m_iPenetrateCount": )" +
                                    std::to_string(iPenetrate) + R"(, "m_eSpecialProjectile": ")" + sSpecial + "\" }");
  }

  template <class T>
  T* Shoot(const std::shared_ptr<UnitPool<T>>& pPool, float fLifeTime, Vector3 vFrom = {0.0f, 1.0f, 0.0f}) {
    T* pShot = pPool->Take(fLifeTime);
    EXPECT_NE(pShot, nullptr);
    pShot->Shot(m_pShooter, vFrom, kForward);
    return pShot;
  }

  // Loaded templates are cached by path for the whole run: each gets a name of its own.
  static inline int s_iTemplates = 0;
};

TEST_F(ProjectileSweptTest, AFlameStreamHurtsAMateForAThirdOfTheAttackThenRestsUntilItsTimeIsUp) {
  Role* pMate = Target("Mate", ETeam::TeamA, 30, {0.0f, 1.0f, 2.0f}, StaticInfo::SpineTeamA);
  pMate->m_pInvincibleClock.Begin(10.0f);
  FlameThrower* pFlame = Shoot(Flames(0), 2.0f);
  EXPECT_FLOAT_EQ(pFlame->m_fSpeed, 7.0f);
  // A life of 2 s thus gives at most 1.3 s of flight, then 0.7 s at rest before the flame is
  // collected.
  EXPECT_FLOAT_EQ(pFlame->m_fStopMoveTime, pFlame->m_fCollectTime - 0.7f);
  Frames(20);
  // The mates' share ignores the invincibility.
  EXPECT_NEAR(Health(pMate), 100.0f - kMateShare * kAttack, 1e-3f);
  ASSERT_TRUE(pFlame->m_bActiveGo);
  const Vector3 vRest = pFlame->m_vPosition;
  // Twenty frames of 1/30 s at 7 m/s would reach about 4.7 m, so a place short of 3 m shows that
  // the mate at 2 m stopped it.
  EXPECT_LT(vRest.z, 3.0f);
  Frames(20);
  // The flame still lies at the mate during these frames, yet the health stays the same: a
  // character is hurt once by a shot, not once a frame.
  EXPECT_EQ(pFlame->m_vPosition, vRest);
  EXPECT_NEAR(Health(pMate), 100.0f - kMateShare * kAttack, 1e-3f);
  EXPECT_TRUE(pFlame->m_bActiveGo);
  // That makes 65 frames, about 2.17 s, which is past the life of 2 s.
  Frames(25);
  EXPECT_FALSE(pFlame->m_bActiveGo);
}

TEST_F(ProjectileSweptTest, PenetrationTwoPassesTwoRivalsOnceEachAndStopsAtTheThird) {
  Role* pRivals[] = {Target("A", ETeam::TeamB, 31, {0.0f, 1.0f, 2.0f}, StaticInfo::SpineTeamB),
                     Target("B", ETeam::TeamB, 32, {0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamB),
                     Target("C", ETeam::TeamB, 33, {0.0f, 1.0f, 6.0f}, StaticInfo::SpineTeamB)};
  Role* pFourth = Target("D", ETeam::TeamB, 34, {0.0f, 1.0f, 8.0f}, StaticInfo::SpineTeamB);
  FlameThrower* pFlame = Shoot(Flames(2), 3.0f);
  // Seventy frames are about 2.3 s, time for some 16 m of free flight. The fourth rival at 8 m is
  // therefore spared by the stop at the third, not by a lack of range, and the life of 3 s is not
  // yet over.
  Frames(70);
  for (Role* pRival : pRivals) EXPECT_NEAR(Health(pRival), 100.0f - kAttack, 1e-3f) << pRival->name();
  EXPECT_FLOAT_EQ(Health(pFourth), 100.0f);
  EXPECT_TRUE(pFlame->m_bActiveGo);
  EXPECT_LT(pFlame->m_vPosition.z, 7.0f);
}

TEST_F(ProjectileSweptTest, FastRelativeSpeedBetweenTargetAndShooterAddsUpToThreeQuarters) {
  struct Case {
    // The square of the speed, which the formula squares again: 50 gives 1 + 0.75 x (2500 x
    // 0.0002) = 1.375, and 100 gives 10000 x 0.0002 = 2, cut to 1, so 1.75. For 20 the formula
    // would give 1.06, but the threshold keeps it at 1.
    float fSqrSpeed;
    float fFactor;
  };
  // The shooter backs away from a rival who stands still; what counts is
  // the speed between them: 1 + 0.75 x min(s^2 x 0.0002, 1), nothing up to 20.
  Rigidbody* pBody = m_pShooter->gameObject()->AddComponent<Rigidbody>();
  // Without this, falling would add to the speed between the two.
  pBody->SetUseGravity(false);
  m_pShooter->m_pCharacterController = pBody;
  // Off to the side of the line of flight; Shoot passes its own starting point, so the flame does
  // not start from here.
  m_pShooter->transform()->SetPosition({20.0f, 1.0f, 0.0f});
  for (const Case& c : {Case{50.0f, 1.375f}, Case{20.0f, 1.0f}, Case{100.0f, 1.75f}}) {
    SCOPED_TRACE(c.fSqrSpeed);
    Role* pRival = Target("Rival", ETeam::TeamB, 35, {0.0f, 1.0f, 3.0f}, StaticInfo::SpineTeamB);
    FlameThrower* pFlame = Shoot(Flames(0), 3.0f);
    for (int i = 0; i < 40 && Health(pRival) == 100.0f; ++i) {
      // Set again before each frame so that the speed is right in whichever frame the flame
      // arrives; the root turns the case's square into a speed, about 7.07 m/s for 50.
      pBody->SetVelocity({0.0f, 0.0f, -std::sqrt(c.fSqrSpeed)});
      Frames(1);
    }
    EXPECT_NEAR(Health(pRival), 100.0f - c.fFactor * kAttack, 0.05f);
    pFlame->Collect();
    DestroyImmediate(pRival->gameObject());
  }
}

TEST_F(ProjectileSweptTest, PropsInTheSweepTakeTheFullAttackAndVehiclesAFifthEveryFrame) {
  Prop* pProp = MakeProp({0.0f, 1.0f, 2.0f});
  Vehicle* pVehicle = Wall("Vehicle", StaticInfo::Vehicle, {3.0f, 1.0f, 2.0f})->AddComponent<Vehicle>();
  pVehicle->m_pCurrentData.SetHealth(100.0f);
  auto pPool = Flames(0);
  Shoot(pPool, 3.0f);
  Shoot(pPool, 3.0f, {3.0f, 1.0f, 0.0f});
  Frames(40);
  // Loss divided by the damage of one hit gives the number of hits. It must be whole and at least
  // 2, which shows that each frame of contact takes the full share again, unlike the single hit on
  // a character.
  const float fPropHits = (100.0f - pProp->m_fHealth) / kAttack;
  const float fVehicleHits = (100.0f - pVehicle->m_pCurrentData.GetHealth()) / (0.2f * kAttack);
  EXPECT_GE(fPropHits, 2.0f);
  EXPECT_NEAR(fPropHits, std::round(fPropHits), 1e-3f);
  EXPECT_GE(fVehicleHits, 2.0f);
  EXPECT_NEAR(fVehicleHits, std::round(fVehicleHits), 1e-3f);
}

TEST_F(ProjectileSweptTest, GroundReturnsASweptShotUnlessItIgnoresTheGround) {
  Wall("Ground", StaticInfo::Ground, {0.0f, 1.0f, 2.0f});
  Role* pRival = Target("Rival", ETeam::TeamB, 36, {0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamB);
  FlameThrower* pFlame = Shoot(Flames(0), 3.0f);
  Frames(30);
  EXPECT_FALSE(pFlame->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
  // The rival stands behind the same wall that returned the first flame, so his loss shows that
  // this one passed through it; it is still active because it rests at him.
  FlameThrower* pOver = Shoot(Flames(0, "IgnoreGround"), 3.0f);
  EXPECT_EQ(pOver->m_iCastLayerMask, StaticInfo::CharacterItemVehicleObstaclePropBlockLayerMask);
  Frames(30);
  EXPECT_TRUE(pOver->m_bActiveGo);
  EXPECT_NEAR(Health(pRival), 100.0f - kAttack, 1e-3f);
}

TEST_F(ProjectileSweptTest, EarthshatterSweepsAboveItsPointAndMatesTakeFifteenThirtyOrFortyFive) {
  auto pPool = PoolOf<Earthshatter>("Spikes", R"({ "type": "Earthshatter", "m_vPhysicalSize": [0.1, 0.5, 0.1],
      "m_iPenetrateCount": 20 })");
  // Farther apart than a sweep is long, so each is met on its own.
  Role* pMates[3];
  for (int i = 0; i < 3; ++i)
    pMates[i] = Target("Mate", ETeam::TeamA, 40 + i, {0.0f, 1.0f, 2.0f + 2.5f * i}, StaticInfo::SpineTeamA);
  Earthshatter* pWave = Shoot(pPool, 2.0f, {0.0f, 0.5f, 0.0f});
  EXPECT_FLOAT_EQ(pWave->m_fSpeed, 28.0f);
  // The sweep runs 0.5 above the point given to Shot, the height in the template, while the
  // transform stays at that point.
  EXPECT_FLOAT_EQ(pWave->m_vPosition.y, 1.0f);
  EXPECT_EQ(pWave->transform()->localPosition(), Vector3(0.0f, 0.5f, 0.0f));
  // At 28 m/s, 0.35 s is 9.8 m of travel, enough to pass the last mate at 7 m; the 15 frames below
  // last 0.5 s and so cover all of it.
  EXPECT_FLOAT_EQ(pWave->m_fStopMoveTime, GameManager::m_fTime + 0.35f);
  Frames(15);
  for (Role* pMate : pMates) {
    // The amount may differ from mate to mate, so any of the three passes; a mate who was missed
    // would show 0 and fail.
    const float fTaken = 100.0f - Health(pMate);
    EXPECT_TRUE(std::abs(fTaken - 15.0f) < 1e-3f || std::abs(fTaken - 30.0f) < 1e-3f ||
                std::abs(fTaken - 45.0f) < 1e-3f)
        << fTaken;
  }
}

class BeamTest : public ProjectileSweptTest {
 protected:
  void SetUp() override {
    ProjectileSweptTest::SetUp();
    m_pBeams = PoolOf<Beam>("TestBeam", R"({ "type": "Beam", "m_iPenetrateCount": 1 })");
    // Beams have an impact pool of their own in the match, apart from the one for bullets, and it
    // is put in place before a test fires.
    m_pMatch->m_pBeamImpactPool = PoolOf<BeamImpact>("TestBeamImpact", R"({ "type": "BeamImpact",
        "m_pOptimizeGroup": { "m_pOptimizeArray": [
          { "m_fSqrDistance": 2500.0, "m_pParticleSystem": { "ref": "Sparks", "component": "ParticleSystem" } } ] } } ],
      "children": [ { "name": "Sparks", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] })");
  }
  std::shared_ptr<UnitPool<Beam>> m_pBeams;
};

TEST_F(BeamTest, CountOnePassesTheFirstCharacterAndIsReturnedAtTheSecond) {
  Role* pFirst = Target("First", ETeam::TeamB, 50, {0.0f, 1.0f, 3.0f}, StaticInfo::SpineTeamB);
  // On the shooter's side, yet he takes the full attack and uses up the penetration just as a
  // rival would.
  Role* pSecond = Target("Second", ETeam::TeamA, 51, {0.0f, 1.0f, 6.0f}, StaticInfo::SpineTeamA);
  Prop* pBehind = MakeProp({0.0f, 1.0f, 9.0f});
  Beam* pBeam = Shoot(m_pBeams, 3.0f);
  Frames(15);
  EXPECT_FALSE(pBeam->m_bActiveGo);
  EXPECT_NEAR(Health(pFirst), 100.0f - kAttack, 1e-3f);
  EXPECT_NEAR(Health(pSecond), 100.0f - kAttack, 1e-3f);
  EXPECT_FLOAT_EQ(pBehind->m_fHealth, 100.0f);
  // The set is emptied by the next shot.
  pBeam = Shoot(m_pBeams, 3.0f);
  // Characters kept from the last flight would otherwise carry over into this one when the copy is
  // reused.
  EXPECT_TRUE(pBeam->m_pPenetrateUnitHashSet.empty());
}

TEST_F(BeamTest, GroundShowsTheBeamsImpactAndLetsItFlyOn) {
  Wall("Ground", StaticInfo::Ground, {0.0f, 1.0f, 3.0f});
  Prop* pBehind = MakeProp({0.0f, 1.0f, 6.0f});
  Shoot(m_pBeams, 3.0f);
  Frames(10);
  // One fifth, taken once: a beam does not hurt a prop again in each frame as a flame does.
  EXPECT_FLOAT_EQ(pBehind->m_fHealth, 100.0f - 0.2f * kAttack);
  // Two surfaces stand in the beam's path, the wall and the prop, and two impacts were made.
  ASSERT_EQ(m_pMatch->m_pBeamImpactPool->MadeCount(), 2u);
}

}  // namespace
}  // namespace torvane
