/*
 * Checks three blasts on characters: one that also hurts its caster and heals it for kills, one
 * that pushes and one that pulls. SetUp builds a pool for each, gives the shooter 6000 health and
 * a collider, and sets the heal pool that the kill test needs. Cast takes a blast, places it and
 * deals its damage at once, so health can be read straight away, while velocities need one more
 * frame. Two small drivable types let the push test compare a rider with a driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/IDrivable.h"
#include "combat/ExplosionKinds.h"
#include "combat/HealBuff.h"
#include "combat/ProjectileTestWorld.h"
#include "platform/Rigidbody.h"
#include "support/IdleDrivable.h"

namespace torvane {

// A rideable animal: a character that drives as a mount.
class BlastMount : public Role, public test::IdleDrivable {
  TORVANE_COMPONENT(BlastMount)
  void DriverEnter(Role* pRole, bool /*bKeepTeam*/) override { pRole->m_pDrivable = this; }
  void DriverExit(Role* pRole) override { pRole->m_pDrivable.Reset(); }

 private:
  static const RegisterComponent<BlastMount, Role> s_Registration;
};
// Built during static initialisation, with the base type as second argument, so that the component
// can be added by type in the tests.
const RegisterComponent<BlastMount, Role> BlastMount::s_Registration{{}};

// A vehicle whose driver just sits in it.
class BlastCar : public Vehicle {
  TORVANE_COMPONENT(BlastCar)
  void DriverEnter(Role* pRole, bool /*bKeepTeam*/) override { pRole->m_pDrivable = this; }
  void DriverExit(Role* pRole) override { pRole->m_pDrivable.Reset(); }

 private:
  static const RegisterComponent<BlastCar, Vehicle> s_Registration;
};
const RegisterComponent<BlastCar, Vehicle> BlastCar::s_Registration{{}};

namespace {

// The expected share falls in a straight line, one minus distance over radius: 1 at the centre,
// 0.6 at 2 m, 0.5 at 2.5 m.
constexpr float kRadius = 5.0f;

class ExplosionKindsTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    // The heal is worked out from this defined health, not from what the caster has left.
    m_definition.m_fHealth = 6000.0f;
    m_pMatch->m_pHealBuffPool = PoolOf<HealBuff>("TestHeal", R"({ "type": "HealBuff" })");
    m_pSelf = PoolOf<SelfExplosion>("TestSelf", R"({ "type": "SelfExplosion" })");
    m_pPush = PoolOf<PushBombHit>("TestPush", R"({ "type": "PushBombHit" })");
    m_pPull = PoolOf<AbsorbBombHit>("TestPull", R"({ "type": "AbsorbBombHit" })");
    // The caster stands at the origin with a whole-body collider.
    m_pShooter->m_pInitialData = &m_definition;
    m_pShooter->m_pCurrentData->SetHealth(6000.0f);
    Part(m_pShooter, StaticInfo::WholeBody);
  }

  Role* Body(ETeam eTeam, Vector3 vAt, float fHealth) {
    Role* pRole = Target("Body", eTeam, m_iNextId++, vAt, StaticInfo::WholeBody);
    pRole->m_pCurrentData->SetHealth(fHealth);
    return pRole;
  }

  // A body with its own rigid body, free to move, no gravity.
  static Rigidbody* Controller(Character* pCharacter) {
    Rigidbody* pBody = pCharacter->gameObject()->AddComponent<Rigidbody>();
    // Without gravity, a velocity seen after a frame comes from the blast.
    pBody->SetUseGravity(false);
    pCharacter->m_pCharacterController = pBody;
    return pBody;
  }

  // Returns void because ASSERT_NE needs that; a failed assert leaves Cast but not the calling
  // test.
  template <class T>
  static void Cast(const std::shared_ptr<UnitPool<T>>& pPool, Character* pOwner, Vector3 vAt, float fDamage) {
    T* pBlast = pPool->Take(3.0f);
    ASSERT_NE(pBlast, nullptr);
    pBlast->transform()->SetPosition(vAt);
    pBlast->CastDamage(pOwner, vAt, fDamage, kRadius);
  }

  // The shooter keeps a pointer to this, so it is a member and not a local of SetUp.
  CharacterInitial m_definition;
  std::shared_ptr<UnitPool<SelfExplosion>> m_pSelf;
  std::shared_ptr<UnitPool<PushBombHit>> m_pPush;
  std::shared_ptr<UnitPool<AbsorbBombHit>> m_pPull;
  // Counts up so that each body gets an id of its own.
  int32_t m_iNextId = 200;
};

TEST_F(ExplosionKindsTest, TheCasterTakesTenTimesItsShareAndMatesAreSpared) {
  Role* pMate = Body(ETeam::TeamA, {1.0f, 0.0f, 0.0f}, 1000.0f);
  Role* pRival = Body(ETeam::TeamB, {2.5f, 0.0f, 0.0f}, 1000.0f);
  Role* pInvincible = Body(ETeam::TeamB, {-1.0f, 0.0f, 0.0f}, 1000.0f);
  pInvincible->m_pInvincibleClock.Begin(10.0f);
  // The caster is at the centre with a share of 1, so it takes 10 times 200. The mate and the
  // invincible rival stand 1 m away, where a share of 0.8 would have cost them 160.
  Cast(m_pSelf, m_pShooter, {0.0f, 0.0f, 0.0f}, 200.0f);
  EXPECT_FLOAT_EQ(Health(m_pShooter), 6000.0f - 2000.0f);
  EXPECT_FLOAT_EQ(Health(pMate), 1000.0f);
  EXPECT_FLOAT_EQ(Health(pInvincible), 1000.0f);
  EXPECT_FLOAT_EQ(Health(pRival), 1000.0f - 0.5f * 200.0f);
  // Nobody fell: no heal.
  EXPECT_EQ(m_pShooter->m_iHealOrInjuryCout, 0);
}

TEST_F(ExplosionKindsTest, TwoKillsLeaveTheCasterAtOneHealthHealedByTwoThirdsOverFiveSeconds) {
  Role* pFirst = Body(ETeam::TeamB, {1.0f, 0.0f, 0.0f}, 10.0f);
  Role* pSecond = Body(ETeam::TeamB, {0.0f, 0.0f, 1.0f}, 10.0f);
  // At 1 m the victims take 160 against 10 health. The caster's 2000 would leave it 4000, yet with
  // kills it drops to 1 and is healed instead.
  Cast(m_pSelf, m_pShooter, {0.0f, 0.0f, 0.0f}, 200.0f);
  EXPECT_TRUE(pFirst->IsDie());
  EXPECT_TRUE(pSecond->IsDie());
  EXPECT_FLOAT_EQ(Health(m_pShooter), 1.0f);
  EXPECT_TRUE(m_pShooter->m_pPlayingBuffHashSet.contains(EBuffType::Heal));
  EXPECT_EQ(m_pShooter->m_iHealOrInjuryCout, 5);
  // Two thirds of 6000 are 4000, given in 5 portions of 800.
  EXPECT_FLOAT_EQ(m_pShooter->m_fHealOrInjury, 2.0f / 3.0f * 6000.0f / 5.0f);
  // The extra half second lets the fifth portion arrive before the total is read.
  const float fEnd = GameManager::m_fTime + 5.5f;
  while (GameManager::m_fTime < fEnd) Frames(1);
  EXPECT_NEAR(Health(m_pShooter), 1.0f + 4000.0f, 1e-1f);
}

TEST_F(ExplosionKindsTest, TheSkillsReleaseBlowsUpAroundTheCasterWithTheSkillsAttack) {
  // The skill takes its blast from the match, so the pool has to be set there before the event.
  m_pMatch->m_pSelfExplosionPool = m_pSelf;
  Role* pNear = Body(ETeam::TeamB, {2.5f, 0.0f, 0.0f}, 1000.0f);
  Role* pFar = Body(ETeam::TeamB, {6.0f, 0.0f, 0.0f}, 1000.0f);
  Magic& skill = m_pShooter->m_pMagicCacheArray[0];
  skill.m_eMagic = EMagic::SelfExplosion;
  skill.m_fAttack = 40.0f;
  m_pShooter->m_pCurrentMagic = &skill;
  // The anim event is what releases the skill. The blast uses the skill's attack of 40: 20 at half
  // the radius, and ten times 40 for the caster.
  m_pShooter->ReceiverAnimEvent(StaticInfo::MagicStartEvent);
  // Radius 5 around the caster's position.
  EXPECT_FLOAT_EQ(Health(pNear), 1000.0f - 0.5f * 40.0f);
  EXPECT_FLOAT_EQ(Health(pFar), 1000.0f);
  EXPECT_FLOAT_EQ(Health(m_pShooter), 6000.0f - 10.0f * 40.0f);
}

TEST_F(ExplosionKindsTest, APushMovesWhatTheCharacterRidesAndNothingOfADriver) {
  // A rider on its mount, and a driver in a car, each to the +X of the blast.
  Role* pRider = Body(ETeam::TeamB, {2.0f, 0.0f, 0.0f}, 1000.0f);
  BlastMount* pMount = MakeRole<BlastMount>("Mount");
  pMount->transform()->SetPosition({2.0f, 0.0f, 0.0f});
  // The mount must not count as riding something itself, or the push could be passed on from it.
  pMount->m_pDrivable.Reset();
  pMount->DriverEnter(pRider, true);
  Rigidbody* pRiderBody = Controller(pRider);
  Rigidbody* pMountBody = Controller(pMount);
  Role* pDriver = Body(ETeam::TeamB, {0.0f, 0.0f, 2.0f}, 1000.0f);
  BlastCar* pCar = GameObject::Create("Car")->AddComponent<BlastCar>();
  pCar->DriverEnter(pDriver, true);
  Rigidbody* pDriverBody = Controller(pDriver);
  // Moves the shooter 30 m down, far outside the 5 m radius, so the blast finds just the bodies
  // under test.
  m_pShooter->transform()->SetPosition({0.0f, -30.0f, 0.0f});

  Cast(m_pPush, m_pShooter, {0.0f, 0.0f, 0.0f}, 100.0f);
  // Both were hurt; only the mount was thrown.
  EXPECT_LT(Health(pRider), 1000.0f);
  EXPECT_LT(Health(pDriver), 1000.0f);
  EXPECT_TRUE(pMount->LoseControl());
  EXPECT_TRUE(pMount->m_pActiveCharacterControllerClock.IsRunning());
  // The rider is hurt but keeps control, because the push goes to what it rides; the driver in the
  // car is hurt and nothing about it is pushed.
  EXPECT_FALSE(pRider->LoseControl());
  EXPECT_FALSE(pDriver->LoseControl());
  // The push shows up as velocity once a frame has run.
  Frames(1);
  EXPECT_GT(pMountBody->velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(pRiderBody->velocity().sqrMagnitude(), 0.0f);
  EXPECT_FLOAT_EQ(pDriverBody->velocity().sqrMagnitude(), 0.0f);
}

TEST_F(ExplosionKindsTest, APullDrawsTheCharacterTowardsTheCentreSilently) {
  Role* pBody = Body(ETeam::TeamB, {2.0f, 0.0f, 0.0f}, 1000.0f);
  Rigidbody* pController = Controller(pBody);
  m_pShooter->transform()->SetPosition({0.0f, -30.0f, 0.0f});
  // Taken by hand and not through Cast, as the blast itself is looked at afterwards.
  AbsorbBombHit* pBlast = m_pPull->Take(3.0f);
  pBlast->CastDamage(m_pShooter, {0.0f, 0.0f, 0.0f}, 100.0f, kRadius);
  EXPECT_FLOAT_EQ(Health(pBody), 1000.0f - 0.6f * 100.0f);
  EXPECT_TRUE(pBody->LoseControl());
  // Shows nothing, and so is never sent back early.
  EXPECT_TRUE(pBlast->m_bActiveGo);
  Frames(1);
  // The body stands at +X, so a negative x velocity leads it to the centre.
  EXPECT_LT(pController->velocity().x, 0.0f);
}

}  // namespace
}  // namespace torvane
