// The release of the skills that fire one bolt, ball or bomb: each from the
// hip (or ahead of it) toward the look-at point, with its lifetime.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/NotedShots.h"
#include "combat/SkillBolts.h"
#include "combat/SkillBombs.h"
#include "combat/SkillTestWorld.h"

namespace torvane {
namespace {

// Each line pairs a class name used as a component type in the pool templates below with the
// projectile it stands in for. Shots are then noted under the projectile's name, which the cases
// compare with sKind.
NOTED_SHOT_KIND(CastStunKnife, StunKnife)
NOTED_SHOT_KIND(CastAbsorbBomb, AbsorbBomb)
NOTED_SHOT_KIND(CastRopeBolt, RopeBolt)
NOTED_SHOT_KIND(CastShieldBolt, ShieldBolt)
NOTED_SHOT_KIND(CastHealBall, HealBall)
NOTED_SHOT_KIND(CastPushBomb, PushBomb)
NOTED_SHOT_KIND(CastPinBall, PinBall)

class SkillBoltCastTest : public test::SkillTestWorld {
 protected:
  // Every skill's pool is filled with a noting projectile, so a release can be read back from
  // NotedShots without any flight. The look-at point is off the facing direction, which keeps a
  // shot along the role's forward from passing as one toward the aim.
  void SetUp() override {
    SkillTestWorld::SetUp();
    m_pMatch->m_pStunKnifePool = PoolOf<StunKnife>("CastKnife", R"({ "type": "CastStunKnife" })");
    m_pMatch->m_pAbsorbBombPool = PoolOf<AbsorbBomb>("CastAbsorb", R"({ "type": "CastAbsorbBomb" })");
    m_pMatch->m_pRopeBoltPool = PoolOf<RopeBolt>("CastRope", R"({ "type": "CastRopeBolt" })");
    m_pMatch->m_pShieldBoltPool = PoolOf<ShieldBolt>("CastShield", R"({ "type": "CastShieldBolt" })");
    m_pMatch->m_pHealBallPool = PoolOf<HealBall>("CastHeal", R"({ "type": "CastHealBall" })");
    m_pMatch->m_pPushBombPool = PoolOf<PushBomb>("CastPush", R"({ "type": "CastPushBomb" })");
    m_pMatch->m_pPinBallPool = PoolOf<PinBall>("CastPin", R"({ "type": "CastPinBall" })");
    test::NotedShots().clear();
    // Facing +X, looking at a point up and to the side.
    m_pShooter->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The rotation was just set directly on the transform, so the role's frame stamp is marked
    // stale to keep it from using an older rotation.
    m_pShooter->m_iLocalQuaternionFrameCount = Unit::StaleFrame;
    m_pShooter->m_bIsAi = true;
    m_pShooter->m_vAIFocusPos = {12.0f, 4.0f, 3.0f};
    m_pShooter->m_vLookAtPos = m_pShooter->m_vAIFocusPos;
  }
};

TEST_F(SkillBoltCastTest, EachSkillReleasesItsProjectileFromTheHipTowardTheLookAtPoint) {
  struct Case {
    EMagic eMagic;
    const char* sKind;
    float fLifeTime;
    float fAhead;  // metres ahead of the hip along the role's forward
  };
  const Case cases[] = {
      {EMagic::StunKnife, "StunKnife", 5.0f, 0.0f},   {EMagic::AbsorbBomb, "AbsorbBomb", 2.0f, 0.0f},
      {EMagic::RopeBolt, "RopeBolt", 2.0f, 0.0f},     {EMagic::ShieldBolt, "ShieldBolt", 2.0f, 0.0f},
      {EMagic::HealBall, "HealBall", 3.5f, 0.0f},     {EMagic::PushBomb, "PushBomb", 4.0f, 1.0f},
      {EMagic::PinBall, "PinBall", 15.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sKind);
    Magic skill{c.eMagic, 0};
    m_pShooter->m_pCurrentMagic = &skill;
    // Emptied for each case, so the single entry expected below belongs to this skill.
    test::NotedShots().clear();
    // Sending the animation event by hand releases the shot at once. No frame runs in between, so
    // game time is unchanged when the lifetime is checked.
    m_pShooter->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
    // Must be fatal, because the next line reads the first entry.
    ASSERT_EQ(test::NotedShots().size(), 1u);
    const test::NotedShot& shot = test::NotedShots()[0];
    EXPECT_EQ(shot.sKind, c.sKind);
    const Vector3 vHip = m_pShooter->OffsetHipPos();
    // A yaw of 90 degrees turns forward into +X, so PushBomb leaves 1 metre and PinBall 2 metres
    // along X from the hip, and the others from the hip itself.
    EXPECT_NEAR(Vector3::Distance(shot.vPosition, vHip + Vector3{1.0f, 0.0f, 0.0f} * c.fAhead), 0.0f, 1e-4f);
    // The direction is taken from the hip, not from where the shot leaves.
    EXPECT_NEAR(Vector3::Distance(shot.vDirection, (m_pShooter->m_vLookAtPos - vHip).normalized()), 0.0f, 1e-4f);
    // The collect time is an absolute game time, so subtracting the current time gives the
    // lifetime, such as 3.5 seconds for HealBall.
    EXPECT_NEAR(shot.pProjectile->m_fCollectTime - GameManager::m_fTime, c.fLifeTime, 1e-4f);
    shot.pProjectile->Collect();
  }
}

// The same skill and event as in the test above, with health at zero as the difference, so the
// empty list comes from the caster being dead.
TEST_F(SkillBoltCastTest, ADeadCasterReleasesNothing) {
  Magic skill{EMagic::StunKnife, 0};
  m_pShooter->m_pCurrentMagic = &skill;
  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  m_pShooter->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  EXPECT_TRUE(test::NotedShots().empty());
}

}  // namespace
}  // namespace torvane
