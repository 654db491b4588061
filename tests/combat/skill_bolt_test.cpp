// Skill bolts, knives, daggers and healing balls over a running match with
// real colliders: what each hits, what it does, and what stops it; and the
// dagger skill's fan of five.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/BulletBlock.h"
#include "combat/SkillBolts.h"
#include "combat/SkillTestWorld.h"

namespace torvane {
namespace {

// Shots along this start at z = 0, so a target's z is also its distance from the launch point.
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

// A dagger that notes each shot, so the skill's fan can be read back.
class NotedDagger : public PoisonedDagger {
  TORVANE_COMPONENT(NotedDagger)

  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override {
    // The real shot runs first, so a noted dagger flies and hits like any other. Only its pointer
    // is kept: the fan test reads position and direction straight after the cast, before a frame
    // can move it.
    PoisonedDagger::Shot(pOwner, vPosition, vDirection);
    s_pShots.push_back(this);
  }
  // Shared by all tests in the process, so SetUp empties it; a leftover entry would point into an
  // earlier test's world.
  static inline std::vector<NotedDagger*> s_pShots;

 private:
  static const RegisterComponent<NotedDagger, PoisonedDagger> s_Registration;
};
// Ties the class to its base PoisonedDagger under the type name that the pool's JSON below asks
// for.
const RegisterComponent<NotedDagger, PoisonedDagger> NotedDagger::s_Registration{{}};

// Each skill gets a pool whose prefab is just the bare projectile. A test takes one with a
// lifetime in seconds, calls Shot, lets Fly run the frames and then reads what the roles and the
// projectile hold.
class SkillBoltTest : public test::SkillTestWorld {
 protected:
  void SetUp() override {
    SkillTestWorld::SetUp();
    m_pMatch->m_pStunKnifePool = PoolOf<StunKnife>("TestStunKnife", R"({ "type": "StunKnife" })");
    m_pMatch->m_pRopeBoltPool = PoolOf<RopeBolt>("TestRopeBolt", R"({ "type": "RopeBolt" })");
    m_pMatch->m_pShieldBoltPool = PoolOf<ShieldBolt>("TestShieldBolt", R"({ "type": "ShieldBolt" })");
    // Typed on the base but filled with NotedDagger, so daggers thrown by the skill itself are
    // noted as well as those a test takes by hand.
    m_pMatch->m_pPoisonedDaggerPool = PoolOf<PoisonedDagger>("TestDagger", R"({ "type": "NotedDagger" })");
    m_pMatch->m_pHealBallPool = PoolOf<HealBall>("TestHealBall", R"({ "type": "HealBall" })");
    m_pMatch->m_pSacreBallPool = PoolOf<SacreBall>("TestSacreBall", R"({ "type": "SacreBall" })");
    NotedDagger::s_pShots.clear();
  }

  // Flies the projectile until it goes back or the frames run out.
  void Fly(Projectile* pProjectile, int iFrames = 90) {
    // A projectile that ends is switched off as it goes back to its pool, which is the signal used
    // here. The frame cap keeps one that never ends from hanging the test, so a caller that needs
    // an end must check m_bActiveGo afterwards.
    for (int i = 0; i < iFrames && pProjectile->m_bActiveGo; ++i) Frames(1);
  }

  // LoseControl is wider than a stun: the bomb tests see it for roles that are pulled or thrown.
  // It can stand for a stun here because the knife is the only thing acting on these roles.
  static bool Stunned(const Character* pCharacter) { return pCharacter->LoseControl(); }
};

// ---- Stun knife ------------------------------------------------------------------

TEST_F(SkillBoltTest, AStunKnifeStunsEveryLivingRivalItPassesAndStopsOnlyOnWhatIsSolid) {
  struct Case {
    const char* sName;
    std::string_view sLayer;
    bool bStops;
  };
  const Case cases[] = {{"ground", StaticInfo::Ground, true},
                        {"prop", StaticInfo::Prop, true},
                        {"vehicle", StaticInfo::Vehicle, true},
                        {"item", StaticInfo::Item, true},
                        {"obstacle", StaticInfo::Obstacle, false}};
  float fLane = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // Nothing is cleared away between cases, so each gets its own lane, 10 further along x.
    fLane += 10.0f;
    // Along the knife's line: three rivals, a mate, an invincible and a dead
    // rival, then the stopper and one more rival behind it.
    std::vector<Role*> pRivals;
    for (const float z : {2.25f, 4.25f, 6.25f})
      pRivals.push_back(Fighter(ETeam::TeamB, {fLane, 1.0f, z}, StaticInfo::SpineTeamB));
    // The mate, the invincible and the dead rival stand before the stopper. In the obstacle case
    // the rival at 16.25 is stunned, which shows that the knife flew past all three and spared
    // them, rather than never reaching them.
    Role* pMate = Fighter(ETeam::TeamA, {fLane, 1.0f, 8.25f}, StaticInfo::SpineTeamA);
    Role* pInvincible = Fighter(ETeam::TeamB, {fLane, 1.0f, 10.25f}, StaticInfo::SpineTeamB);
    pInvincible->m_pInvincibleClock.Begin(100.0f);
    Role* pDead = Fighter(ETeam::TeamB, {fLane, 1.0f, 12.25f}, StaticInfo::SpineTeamB);
    pDead->m_pCurrentData->SetHealth(0.0f);
    Wall("Stopper", c.sLayer, {fLane, 1.0f, 14.25f});
    Role* pBehind = Fighter(ETeam::TeamB, {fLane, 1.0f, 16.25f}, StaticInfo::SpineTeamB);

    // Two seconds at speed 15 reach z = 30, well past the last rival at 16.25, so only the stopper
    // can keep the knife from it.
    StunKnife* pKnife = m_pMatch->m_pStunKnifePool->Take(2.0f);
    pKnife->Shot(m_pShooter, {fLane, 1.0f, 0.0f}, kForward);
    EXPECT_FLOAT_EQ(pKnife->m_fSpeed, 15.0f);
    Fly(pKnife);
    for (Role* pRival : pRivals) {
      EXPECT_TRUE(Stunned(pRival));
      EXPECT_FLOAT_EQ(Health(pRival), 100.0f) << "no damage at all";
    }
    EXPECT_FALSE(Stunned(pMate));
    EXPECT_FALSE(Stunned(pInvincible));
    EXPECT_FALSE(Stunned(pDead));
    EXPECT_EQ(Stunned(pBehind), !c.bStops);
    // In the obstacle case the knife may still be flying. In the others it may already have gone
    // back, so Collect has to bear a second call.
    pKnife->Collect();
  }
}

// ---- Rope bolt -------------------------------------------------------------------

TEST_F(SkillBoltTest, ARopeBoltTeleportsItsOwnerToWhereItLands) {
  const Vector3 vDown = Vector3{0.0f, -1.0f, 1.0f}.normalized();
  // Along the flight, the horizontal part of the unit direction: 0.15 x 0.707.
  const float fAhead = 0.15f * vDown.z;
  struct Case {
    const char* sName;
    Vector3 vFrom;
    Vector3 vDirection;
    // What it meets: a mate, flat ground, a slope, or a thin upright ground sheet.
    int iKind;
    // Relative to the lane's origin. The slope row leaves it empty because that landing is worked
    // out from the recorded hit.
    Vector3 vLanding;
  };
  const float fSlope = std::tan(20.0f * Mathf::Deg2Rad);
  // On flat ground the bolt drops 2 while going 2 forward, meets y = 0 at z = 2, and the owner is
  // set 0.15 x 0.707 = 0.106 further on, at z = 2.106. On the mate at z = 4 the hit is on the near
  // side, at 3.8, and no step is added.
  const Case cases[] = {
      {"on a mate", {0.0f, 1.0f, 0.0f}, kForward, 0, {0.0f, 1.0f, 3.8f}},
      {"flat ground", {0.0f, 2.0f, 0.0f}, vDown, 1, {0.0f, 0.0f, 2.0f + fAhead}},
      {"slope", {0.0f, 4.0f, 0.0f}, vDown, 2, {}},
      {"no ground under the drop", {0.0f, 1.0f, 0.0f}, kForward, 3, {0.0f, 1.0f, 3.95f}},
  };
  float fLane = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    fLane += 20.0f;
    const Vector3 vLane{fLane, 0.0f, 0.0f};
    GameObject* pStop = nullptr;
    if (c.iKind == 0) {
      pStop = Fighter(ETeam::TeamA, vLane + Vector3{0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamA)->gameObject();
    } else if (c.iKind == 1) {
      pStop = Wall("Flat", StaticInfo::Ground, vLane + Vector3{0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 20.0f});
    } else if (c.iKind == 2) {
      // Rising 20 degrees along +z through the lane's origin.
      pStop = Wall("Slope", StaticInfo::Ground, vLane + Vector3{0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 40.0f});
      pStop->transform()->SetRotation(Quaternion::Euler(-20.0f, 0.0f, 0.0f));
    } else {
      // The sheet spans z 3.95 to 4.05. A step of 0.15 from the hit would end at 4.1, behind it
      // and with no ground below, so the owner stays at the hit point, 3.95.
      pStop = Wall("Sheet", StaticInfo::Ground, vLane + Vector3{0.0f, 1.0f, 4.0f}, {4.0f, 20.0f, 0.1f});
    }
    // Starting 5 behind the origin keeps the owner off the flight line and makes a teleport that
    // did not happen show up as z = -5.
    m_pShooter->transform()->SetPosition(vLane + Vector3{0.0f, 0.0f, -5.0f});
    RopeBolt* pBolt = m_pMatch->m_pRopeBoltPool->Take(3.0f);
    pBolt->Shot(m_pShooter, vLane + c.vFrom, c.vDirection);
    EXPECT_FLOAT_EQ(pBolt->m_fSpeed, 15.0f);
    Fly(pBolt);
    // The owner's position and the bolt's recorded hit mean something only after a landing, so the
    // test ends here without one.
    ASSERT_FALSE(pBolt->m_bActiveGo);
    const Vector3 vAt = m_pShooter->transform()->position();
    if (c.iKind == 2) {
      // On the slope's surface, 0.15 of the way on from the hit.
      const Vector3 vHit = pBolt->m_vRaycastHit.point;
      EXPECT_NEAR(vAt.z - vHit.z, fAhead, 1e-3f);
      // The top face of a 1 m slab turned about its centre, 0.5 m down.
      EXPECT_NEAR(vAt.y, vAt.z * fSlope + 0.5f / std::cos(20.0f * Mathf::Deg2Rad) - 0.5f, 1e-3f);
      // The step ahead goes uphill: 0.106 x tan 20 = 0.039 above the hit. An owner left at the
      // hit's height would be inside the slab.
      EXPECT_GT(vAt.y, vHit.y);
    } else {
      EXPECT_NEAR(Vector3::Distance(vAt, vLane + c.vLanding), 0.0f, 1e-3f);
    }
    pStop->SetActive(false);
  }
}

TEST_F(SkillBoltTest, ARopeBoltFliesThroughItsOwnerAndBulletBlocks) {
  // Puts a collider on the owner, right on the flight line at z = 2; without it, flying through
  // the owner would prove nothing.
  Part(m_pShooter, StaticInfo::SpineTeamA);
  m_pShooter->transform()->SetPosition({0.0f, 1.0f, 2.0f});
  Wall("Block", "BulletBlock", {0.0f, 1.0f, 4.0f});
  Wall("Ground", StaticInfo::Ground, {0.0f, 1.0f, 6.0f}, {4.0f, 20.0f, 0.1f});
  RopeBolt* pBolt = m_pMatch->m_pRopeBoltPool->Take(3.0f);
  pBolt->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
  Fly(pBolt);
  // One number covers both: a stop on the owner or the block would leave it well short of the
  // sheet's near face at 5.95.
  EXPECT_NEAR(m_pShooter->transform()->position().z, 5.95f, 1e-3f);
}

// ---- Shield bolt -----------------------------------------------------------------

TEST_F(SkillBoltTest, AShieldBoltOnItsOwnBulletBlockShieldsTheOwnersTeamWithinSeven) {
  // The layer lets the bolt meet the block, and the component carries the team that makes it the
  // owner's own side.
  Wall("Block", "BulletBlock", {0.0f, 1.0f, 4.0f})->AddComponent<BulletBlock>()->m_eTeam = ETeam::TeamA;
  // From the block, pNear and the rival are both 3 away, so only its team keeps the rival
  // unshielded. pFar is on the right team but 8 away, beyond the seven.
  Role* pNear = Fighter(ETeam::TeamA, {3.0f, 1.0f, 4.0f}, StaticInfo::Obstacle);
  Role* pFar = Fighter(ETeam::TeamA, {0.0f, 1.0f, 12.0f}, StaticInfo::Obstacle);
  Role* pRival = Fighter(ETeam::TeamB, {-3.0f, 1.0f, 4.0f}, StaticInfo::Obstacle);
  ShieldBolt* pBolt = m_pMatch->m_pShieldBoltPool->Take(3.0f);
  pBolt->Shot(m_pShooter, {0.0f, 1.0f, 0.0f}, kForward);
  EXPECT_FLOAT_EQ(pBolt->m_fSpeed, 15.0f);
  Fly(pBolt);
  ASSERT_FALSE(pBolt->m_bActiveGo);
  EXPECT_TRUE(pNear->m_pPlayingBuffHashSet.contains(EBuffType::Shield));
  EXPECT_TRUE(pNear->m_pInvincibleClock.IsRunning());
  EXPECT_TRUE(m_pShooter->m_pPlayingBuffHashSet.contains(EBuffType::Shield)) << "the owner, 4 away";
  EXPECT_FALSE(pFar->m_pPlayingBuffHashSet.contains(EBuffType::Shield));
  EXPECT_FALSE(pRival->m_pPlayingBuffHashSet.contains(EBuffType::Shield));
  // One impact for the burst, though it shields two roles.
  EXPECT_EQ(m_pMatch->m_pShieldBoltImpactPool->MadeCount(), 1u);
}

// ---- Poisoned dagger -------------------------------------------------------------

TEST_F(SkillBoltTest, APoisonedDaggerHurtsARivalWithTheSkillsAttackAndPoisonsItOnce) {
  struct Case {
    const char* sName;
    ETeam eTeam;
    bool bPoisoned;
    bool bInvincible;
    bool bStops;
    float fHealth;
  };
  // The already poisoned rival loses the same kSkillAttack as the fresh one, so the poison itself
  // takes no health during the flight.
  const Case cases[] = {
      {"rival", ETeam::TeamB, false, false, true, 100.0f - kSkillAttack},
      {"poisoned rival", ETeam::TeamB, true, false, true, 100.0f - kSkillAttack},
      {"invincible rival", ETeam::TeamB, false, true, false, 100.0f},
      {"mate", ETeam::TeamA, false, false, false, 100.0f},
  };
  float fLane = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    fLane += 10.0f;
    Role* pTarget = Fighter(c.eTeam, {fLane, 1.0f, 3.0f},
                            c.eTeam == ETeam::TeamB ? StaticInfo::SpineTeamB : StaticInfo::SpineTeamA);
    if (c.bInvincible) pTarget->m_pInvincibleClock.Begin(100.0f);
    if (c.bPoisoned) m_pMatch->m_pPoisonBuffPool->Take(10.0f)->CastDamage(pTarget, false);
    // Counted after the poison given just above, so a rise by the end could come only from the
    // dagger.
    const size_t iPoisonsBefore = m_pMatch->m_pPoisonBuffPool->MadeCount();
    Wall("Ground", StaticInfo::Ground, {fLane, 1.0f, 6.0f}, {4.0f, 20.0f, 0.1f});
    PoisonedDagger* pDagger = m_pMatch->m_pPoisonedDaggerPool->Take(3.0f);
    pDagger->Shot(m_pShooter, {fLane, 1.0f, 0.0f}, kForward);
    EXPECT_FLOAT_EQ(pDagger->m_fSpeed, 20.0f);
    Fly(pDagger);
    ASSERT_FALSE(pDagger->m_bActiveGo) << "the ground stops it at last";
    // The hit point tells what ended the flight: 2.8 is the near side of the target at z = 3, and
    // 5.95 the near face of the ground sheet behind it.
    EXPECT_NEAR(pDagger->m_vRaycastHit.point.z, c.bStops ? 2.8f : 5.95f, 1e-3f);
    EXPECT_FLOAT_EQ(Health(pTarget), c.fHealth);
    const bool bPoisonedNow = pTarget->m_pPlayingBuffHashSet.contains(EBuffType::Poison);
    EXPECT_EQ(bPoisonedNow, c.bPoisoned || (c.bStops && c.eTeam == ETeam::TeamB));
    if (c.bPoisoned) {
      EXPECT_EQ(m_pMatch->m_pPoisonBuffPool->MadeCount(), iPoisonsBefore) << "not restarted";
    }
  }
}

TEST_F(SkillBoltTest, ThePoisonedDaggerSkillThrowsFiveFannedFromAboveTheHead) {
  m_pShooter->m_vLookAtPos = {0.0f, 0.0f, 20.0f};
  m_pShooter->m_bIsAi = true;
  // Both aim fields hold the same point, so the expected aim is right whichever of them the cast
  // reads.
  m_pShooter->m_vAIFocusPos = m_pShooter->m_vLookAtPos;
  Magic skill{EMagic::PoisonedDagger, 0};
  // The role holds just a pointer to this local, so it has to live until the cast is done.
  m_pShooter->m_pCurrentMagic = &skill;
  const Vector3 vOrigin = m_pShooter->OffsetHeadPos() + Vector3{0.0f, 0.2f, 0.0f};
  m_pShooter->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  // All five are out as soon as the event returns, with no frame run in between, unlike the time
  // bomb skill, which spaces its throws by a clock.
  ASSERT_EQ(NotedDagger::s_pShots.size(), 5u);
  const Vector3 vAim = (m_pShooter->m_vLookAtPos - vOrigin).normalized();
  // In throwing order, as the list is compared index by index: the middle one, then two steps of
  // 20 degrees to one side, then two to the other.
  const float fAngles[] = {0.0f, -20.0f, -40.0f, 20.0f, 40.0f};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    NotedDagger* pDagger = NotedDagger::s_pShots[i];
    EXPECT_NEAR(Vector3::Distance(pDagger->m_vPosition, vOrigin), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(vAim, pDagger->m_vDirection, Vector3::up()), fAngles[i], 1e-2f);
    EXPECT_NEAR(pDagger->m_vDirection.y, vAim.y, 1e-4f) << "turned about the up axis only";
    EXPECT_NEAR(pDagger->m_fCollectTime - GameManager::m_fTime, 5.0f, 1e-4f);
  }
}

// ---- Heal and sacred balls -------------------------------------------------------

TEST_F(SkillBoltTest, HealingBallsHurtRivalsHealAlliesAndDifferOnTheGround) {
  struct Case {
    const char* sName;
    bool bSacred;
    // What is on its line: 0 a rival, 1 an ally, 2 an ally already healing, 3 the ground.
    int iTarget;
    bool bStops;
    int32_t iHealTicks;
    float fHealPerTick;
  };
  // In all, the heal ball gives 20 x kAttack over its ticks and the sacred ball 3 x 1.3 = 3.9 x
  // kAttack. An ally who is already healing still stops the ball but gets no new ticks.
  const Case cases[] = {
      {"heal ball, rival", false, 0, true, 0, 0.0f},
      {"heal ball, ally", false, 1, true, 20, kAttack},
      {"heal ball, healing ally", false, 2, true, 0, 0.0f},
      {"heal ball, ground", false, 3, false, 0, 0.0f},
      {"sacred ball, rival", true, 0, true, 0, 0.0f},
      {"sacred ball, ally", true, 1, true, 3, 1.3f * kAttack},
      {"sacred ball, ground", true, 3, true, 0, 0.0f},
  };
  float fLane = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    fLane += 10.0f;
    Role* pTarget = nullptr;
    if (c.iTarget == 3) {
      Wall("Ground", StaticInfo::Ground, {fLane, 1.0f, 3.0f}, {4.0f, 20.0f, 0.1f});
    } else {
      const ETeam eTeam = c.iTarget == 0 ? ETeam::TeamB : ETeam::TeamA;
      pTarget = Fighter(eTeam, {fLane, 1.0f, 3.0f}, c.iTarget == 0 ? StaticInfo::SpineTeamB : StaticInfo::SpineTeamA);
      // The flag is set without a real buff, so the tick count stays 0 unless the ball wrongly
      // starts a heal.
      if (c.iTarget == 2) pTarget->m_pPlayingBuffHashSet.insert(EBuffType::Heal);
    }
    HealBall* pBall = c.bSacred ? m_pMatch->m_pSacreBallPool->Take(1.0f) : m_pMatch->m_pHealBallPool->Take(1.0f);
    pBall->Shot(m_pShooter, {fLane, 1.0f, 0.0f}, kForward);
    EXPECT_FLOAT_EQ(pBall->m_fSpeed, 20.0f);
    // Kept short: the ball has to reach z = 3, but a heal ball that passes the ground must still
    // be within its one second of life, or it would look as if the ground had stopped it.
    Fly(pBall, 6);
    EXPECT_EQ(!pBall->m_bActiveGo, c.bStops);
    if (pTarget) {
      // Allies start at full health, so a heal cannot show here; it is read from the tick count
      // and the amount per tick below. Rivals lose kAttack, not the kSkillAttack that a dagger
      // deals.
      EXPECT_FLOAT_EQ(Health(pTarget), c.iTarget == 0 ? 100.0f - kAttack : 100.0f);
      EXPECT_EQ(pTarget->m_iHealOrInjuryCout, c.iHealTicks);
      if (c.iHealTicks > 0) {
        EXPECT_FLOAT_EQ(pTarget->m_fHealOrInjury, c.fHealPerTick);
      }
    }
    pBall->Collect();
    if (pTarget) pTarget->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace torvane
