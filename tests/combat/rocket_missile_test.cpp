// The Barrage's missiles: their launch, their bend onto the aim, and the
// role's barrage clock that fires them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/Magic.h"
#include "combat/Missile.h"
#include "combat/ProjectileTestWorld.h"

namespace torvane {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

class MissileTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    // A template fall that the missile must ignore.
    m_pMatch->m_pMissilePool = PoolOf<Missile>("TestMissile", R"({ "type": "Missile", "m_fSpeedY": 9.0 })");
  }
};

TEST_F(MissileTest, LaunchesUpwardsTiltedAtMostNinetyDegreesThenBendsOntoTheAimWithoutGravity) {
  for (int iShot = 0; iShot < 12; ++iShot) {
    SCOPED_TRACE(iShot);
    Missile* pMissile = m_pMatch->m_pMissilePool->Take(4.0f);
    const Vector3 vFrom{0.0f, 1.0f, 0.0f};
    pMissile->Shot(m_pShooter, vFrom, kForward);
    const Vector3 vLaunch = pMissile->m_vDirection;
    // Up, leaning left or right about the forward axis only.
    EXPECT_NEAR(vLaunch.magnitude(), 1.0f, 1e-5f);
    EXPECT_GE(vLaunch.y, -1e-5f);
    EXPECT_NEAR(vLaunch.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(pMissile->m_fSpeed, 20.0f);
    EXPECT_GE(pMissile->m_fTurnRate, 15.0f);
    EXPECT_LE(pMissile->m_fTurnRate, 20.0f);
    EXPECT_NEAR(Vector3::Distance(pMissile->transform()->position(), vFrom), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(pMissile->transform()->forward(), vLaunch), 1.0f, 1e-4f);

    // Each frame: a step along the last direction, then an unnormalised
    // blend toward the aim by the turn rate, and nothing else.
    const float fDelta = engine().frameDelta();
    const float fShare = std::min(fDelta * pMissile->m_fTurnRate, 1.0f);
    Vector3 vPosition = vFrom;
    Vector3 vDirection = vLaunch;
    float fHighest = vFrom.y;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      vPosition += vDirection * (fDelta * 20.0f);
      vDirection += (kForward - vDirection) * fShare;
      fHighest = std::max(fHighest, pMissile->m_vPosition.y);
      ASSERT_NEAR(Vector3::Distance(pMissile->m_vPosition, vPosition), 0.0f, 1e-3f) << "frame " << i;
      ASSERT_NEAR(Vector3::Distance(pMissile->m_vDirection, vDirection), 0.0f, 1e-4f) << "frame " << i;
    }
    if (vLaunch.y > 0.1f) {
      EXPECT_GT(fHighest, vFrom.y + 0.1f) << "it climbs first";
    }
    EXPECT_NEAR(Vector3::Distance(pMissile->m_vDirection, kForward), 0.0f, 1e-3f) << "on the aim";
    pMissile->Collect();
  }
}

TEST_F(MissileTest, TheLaunchTurnsWithTheShooter) {
  m_pShooter->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  m_pShooter->m_iLocalQuaternionFrameCount = Unit::StaleFrame;
  for (int i = 0; i < 6; ++i) {
    Missile* pMissile = m_pMatch->m_pMissilePool->Take(4.0f);
    pMissile->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
    // Facing +X, the tilt is about +X: the launch has no X part.
    EXPECT_NEAR(pMissile->m_vDirection.x, 0.0f, 1e-5f);
    pMissile->Collect();
  }
}

TEST_F(MissileTest, AHitIsTheBaseDispatchWithTheShootersWeapon) {
  Role* pRival = Target("Rival", ETeam::TeamB, 20, {0.0f, 1.0f, 0.0f}, StaticInfo::SpineTeamB);
  Missile* pMissile = m_pMatch->m_pMissilePool->Take(4.0f);
  // Launched from under the rival, straight into it whatever the tilt.
  pMissile->Shot(m_pShooter, {0.0f, -1.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
  pMissile->m_vDirection = {0.0f, 1.0f, 0.0f};
  for (int i = 0; i < 10 && pMissile->m_bActiveGo; ++i) Frames(1);
  EXPECT_FALSE(pMissile->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f - kAttack);
}

// A role casting Barrage under a wide prop ceiling, aiming at the sky: every
// missile it fires ends in the ceiling.
class BarrageTest : public MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    // Small frames, so each firing falls on its own time.
    engine().SetFrameDelta(0.01f);
    // The match ticks the role's clocks only while it runs.
    m_pMatch->m_eMatchState = EMatchState::Start;
    m_pCeiling = RecordedProp(Wall("Ceiling", StaticInfo::Prop, {0.0f, 6.0f, 0.0f}, {400.0f, 0.5f, 400.0f}), 1.0e6f);
    m_pShooter->m_pCurrentData->SetHealth(100.0f);
    // An AI caster keeps looking at its focus point: the sky.
    m_pShooter->m_bIsAi = true;
    m_pShooter->m_vAIFocusPos = {0.0f, 100.0f, 0.0f};
    m_pShooter->m_vLookAtPos = m_pShooter->m_vAIFocusPos;
    m_pShooter->m_pCurrentMagic = &m_barrage;
  }

  int FiredCount() const {
    const ActionClock* pClock = m_pShooter->m_pBarrageActionClock.get();
    return pClock ? 80 - pClock->m_iRepeatCount : 0;
  }
  int CeilingHits() const { return static_cast<int>(std::lround((1.0e6f - m_pCeiling->m_fHealth) / (0.2f * kAttack))); }

  // Runs frames, noting the game time of each firing.
  void Run(int iFrames, std::vector<float>& pTimes) {
    for (int i = 0; i < iFrames; ++i) {
      const int iBefore = FiredCount();
      Frames(1);
      for (int k = iBefore; k < FiredCount(); ++k) pTimes.push_back(GameManager::m_fTime);
    }
  }

  Prop* m_pCeiling = nullptr;
  // The caster's slot of the skill being cast.
  Magic m_barrage{EMagic::Barrage, 0};
};

TEST_F(BarrageTest, FiresEightyMissilesFiveHundredthsApart) {
  const float fCast = GameManager::m_fTime;
  m_pShooter->MagicTrigger();
  std::vector<float> pTimes;
  Run(500, pTimes);
  ASSERT_EQ(pTimes.size(), 80u);
  EXPECT_GE(pTimes.front() - fCast, 0.05f - 1e-4f);
  for (size_t i = 1; i < pTimes.size(); ++i) {
    EXPECT_GE(pTimes[i] - pTimes[i - 1], 0.05f - 1e-4f) << i;
    EXPECT_LE(pTimes[i] - pTimes[i - 1], 0.06f + 1e-4f) << i;
  }
  Run(200, pTimes);
  EXPECT_EQ(pTimes.size(), 80u) << "the clock is done";
  EXPECT_EQ(CeilingHits(), 80);
}

TEST_F(BarrageTest, ACasterWhoDiesStopsTheBarrageAfterTheNextMissile) {
  m_pShooter->MagicTrigger();
  std::vector<float> pTimes;
  Run(100, pTimes);
  const size_t iBeforeDeath = pTimes.size();
  ASSERT_GT(iBeforeDeath, 5u);
  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  Run(400, pTimes);
  EXPECT_EQ(pTimes.size(), iBeforeDeath + 1) << "the repetition that finds it dead still fires";
}

}  // namespace
}  // namespace torvane
