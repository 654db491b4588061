#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "combat/Bullet.h"
#include "combat/BulletBlock.h"
#include "combat/ImpactEffect.h"
#include "combat/ProjectileTestWorld.h"
#include "combat/Shield.h"
#include "content/VehicleInitial.h"
#include "match/MatchSettleData.h"

namespace torvane {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

class ProjectileDispatchTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    m_pBullets = PoolOf<Bullet>("TestBullet", R"({ "type": "Bullet" })");
    m_pMatch->m_pImpactConcretePool = PoolOf<ImpactEffect>("TestImpact", R"({ "type": "ImpactEffect",
        "m_pDirtDebrisParticlesCollision": { "ref": "Debris", "component": "ParticleSystem" },
        "m_pConcreteBulletHoleParticles": { "ref": "Hole", "component": "ParticleSystem" } } ],
      "children": [
        { "name": "Debris", "components": [ { "type": "ParticleSystem", "loop": false, "playOnAwake": false } ] },
        { "name": "Hole", "components": [ { "type": "ParticleSystem", "loop": false, "playOnAwake": false } ] })");
    // One effect made and given back, so the next impact reuses it.
    m_pImpact = m_pMatch->m_pImpactConcretePool->Take(1.0f);
    ASSERT_NE(m_pImpact, nullptr);
    m_pImpact->Collect();
  }

  // A shot from vFrom along vDirection, flown until it is back in its pool.
  Projectile* Fire(Vector3 vFrom, Vector3 vDirection = kForward, Projectile* pShot = nullptr) {
    if (!pShot) pShot = m_pBullets->Take(5.0f);
    pShot->transform()->SetPositionAndRotation(vFrom, Quaternion::LookRotation(vDirection));
    pShot->Shot(m_pShooter, vFrom, vDirection);
    for (int i = 0; i < 40 && pShot->m_bActiveGo; ++i) Frames(1);
    return pShot;
  }

  bool Debris() const { return m_pImpact->m_pDirtDebrisParticlesCollision->isPlaying(); }
  bool Hole() const { return m_pImpact->m_pConcreteBulletHoleParticles->isPlaying(); }

  std::shared_ptr<UnitPool<Bullet>> m_pBullets;
  ImpactEffect* m_pImpact = nullptr;
};

TEST_F(ProjectileDispatchTest, CharactersTakeTheWeaponAttackByBodyPartWhateverTheirTeam) {
  struct Case {
    std::string_view sLayer;
    ETeam eTeam;
    float fHealthLeft;
  };
  const Case cases[] = {
      {StaticInfo::HeadTeamB, ETeam::TeamB, 100.0f - 2.5f * kAttack},
      {StaticInfo::SpineTeamB, ETeam::TeamB, 100.0f - kAttack},
      {StaticInfo::LimbTeamB, ETeam::TeamB, 100.0f - 0.7f * kAttack},
      // A team-mate is hit exactly like a rival.
      {StaticInfo::SpineTeamA, ETeam::TeamA, 100.0f - kAttack},
  };
  int32_t iId = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sLayer);
    Role* pTarget = Target("Target", c.eTeam, iId++, {0.0f, 1.0f, 4.0f}, c.sLayer);
    Prop* pBehind = MakeProp({0.0f, 1.0f, 8.0f});
    const Projectile* pShot = Fire({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(pShot->m_bActiveGo);
    EXPECT_NEAR(Health(pTarget), c.fHealthLeft, 1e-3f);
    EXPECT_FLOAT_EQ(pBehind->m_fHealth, 100.0f);
    // A character hit shows no surface impact.
    EXPECT_FALSE(m_pImpact->m_bActiveGo);
    DestroyImmediate(pTarget->gameObject());
    DestroyImmediate(pBehind->gameObject());
  }
}

// Blocks and shields of every side in front of a prop: those of the
// shooter's side (and a shield nobody wears) let the shot through to the
// prop; the others stop it with the surface or the shield's impact.
TEST_F(ProjectileDispatchTest, BulletBlocksAndShieldsStopOnlyShotsOfAnotherSide) {
  Role* pMate = Target("Mate", ETeam::TeamA, 24, {0.0f, -10.0f, 0.0f}, StaticInfo::SpineTeamA);
  Role* pRival = Target("Rival", ETeam::TeamB, 25, {0.0f, -10.0f, 0.0f}, StaticInfo::SpineTeamB);
  struct Case {
    const char* sName;
    bool bShield;
    ETeam eSide;  // of the block, or of the shield's wearer (None: nobody wears it)
    bool bStops;
    bool bHole;
  };
  const Case cases[] = {
      {"own block", false, ETeam::TeamA, false, false},  {"rival block", false, ETeam::TeamB, true, true},
      {"unowned block", false, ETeam::None, true, true}, {"mate's shield", true, ETeam::TeamA, false, false},
      {"rival's shield", true, ETeam::TeamB, true, false}, {"worn by nobody", true, ETeam::None, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Prop* pBehind = MakeProp({0.0f, 1.0f, 8.0f});
    GameObject* pGuard = nullptr;
    Shield* pShield = nullptr;
    if (c.bShield) {
      pGuard = Wall("Shield", StaticInfo::Item, {0.0f, 1.0f, 4.0f});
      pShield = pGuard->AddComponent<Shield>();
      pShield->m_pCurrentData.m_fHealth = 100.0f;
      if (c.eSide != ETeam::None) pShield->m_pOwner = c.eSide == ETeam::TeamA ? pMate : pRival;
    } else {
      pGuard = Wall("Block", "BulletBlock", {0.0f, 1.0f, 4.0f});
      if (c.eSide != ETeam::None) pGuard->AddComponent<BulletBlock>()->m_eTeam = c.eSide;
    }
    const Projectile* pShot = Fire({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(pShot->m_bActiveGo);
    EXPECT_FLOAT_EQ(pBehind->m_fHealth, c.bStops ? 100.0f : 100.0f - 0.2f * kAttack);
    if (pShield) EXPECT_FLOAT_EQ(pShield->m_pCurrentData.m_fHealth, c.bStops ? 100.0f - kAttack : 100.0f);
    // A stop shows its impact: the hole for a block, the debris only on a shield.
    if (c.bStops) {
      EXPECT_TRUE(Debris());
      EXPECT_EQ(Hole(), c.bHole);
    }
    m_pImpact->Collect();
    DestroyImmediate(pGuard);
    DestroyImmediate(pBehind->gameObject());
  }
}

TEST_F(ProjectileDispatchTest, TheShootersOwnColliderAndAnInvincibleCharacterLetTheShotThrough) {
  Part(m_pShooter, StaticInfo::SpineTeamA);
  m_pShooter->m_pCurrentData->SetHealth(100.0f);
  m_pShooter->transform()->SetPosition({0.0f, 1.0f, 2.0f});
  Role* pInvincible = Target("Invincible", ETeam::TeamB, 20, {0.0f, 1.0f, 5.0f}, StaticInfo::SpineTeamB);
  pInvincible->m_pInvincibleClock.Begin(10.0f);
  Role* pRival = Target("Rival", ETeam::TeamB, 21, {0.0f, 1.0f, 8.0f}, StaticInfo::SpineTeamB);
  const Projectile* pShot = Fire({0.0f, 1.0f, 0.5f});
  EXPECT_FALSE(pShot->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(m_pShooter), 100.0f);
  EXPECT_FLOAT_EQ(Health(pInvincible), 100.0f);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f - kAttack);
}

TEST_F(ProjectileDispatchTest, AKillIsRecordedForTheShooterAndPushesTheBodyAlongTheShot) {
  Role* pRival = Target("Rival", ETeam::TeamB, 22, {0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamB);
  pRival->m_pCurrentData->SetHealth(30.0f);
  // The battle keeps a result for each fighter it set up.
  m_pGameManager->m_pMatchSettleDataDict[m_pShooter->m_iId].m_iId = m_pShooter->m_iId;
  Fire({0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(pRival->IsDie());
  const MatchSettleData& record = m_pGameManager->m_pMatchSettleDataDict[m_pShooter->m_iId];
  EXPECT_EQ(record.m_iEnemyKillCount, 1);
  EXPECT_EQ(record.m_iKillStreak, 1);
  EXPECT_EQ(pRival->m_eRagdollForceMode, ERagdollForceMode::Muscle);
  // 0.9 to 1.2 of max(attack, 40) x 25 on a body layer, along the shot.
  EXPECT_GE(pRival->m_vRagdollMuscleForce.z, 0.9f * 40.0f * 25.0f - 1e-2f);
  EXPECT_LE(pRival->m_vRagdollMuscleForce.z, 1.2f * 40.0f * 25.0f + 1e-2f);
  EXPECT_NEAR(pRival->m_vRagdollMuscleForce.x, 0.0f, 1e-3f);
}

TEST_F(ProjectileDispatchTest, VehiclesAndPropsTakeOneFifthAndShowTheSurfaceImpact) {
  Vehicle* pVehicle = Wall("Vehicle", StaticInfo::Vehicle, {0.0f, 1.0f, 4.0f})->AddComponent<Vehicle>();
  pVehicle->m_pCurrentData.SetHealth(100.0f);
  Prop* pProp = MakeProp({3.0f, 1.0f, 4.0f});
  Fire({0.0f, 1.0f, 0.0f});
  EXPECT_FLOAT_EQ(pVehicle->m_pCurrentData.GetHealth(), 100.0f - 0.2f * kAttack);
  EXPECT_TRUE(m_pImpact->m_bActiveGo);
  m_pImpact->Collect();
  const Projectile* pShot = Fire({3.0f, 1.0f, 0.0f});
  EXPECT_FALSE(pShot->m_bActiveGo);
  EXPECT_FLOAT_EQ(pProp->m_fHealth, 100.0f - 0.2f * kAttack);
  EXPECT_TRUE(m_pImpact->m_bActiveGo);
}

TEST_F(ProjectileDispatchTest, GroundReturnsTheShotAndAnObstacleLetsItThrough) {
  Wall("Obstacle", StaticInfo::Obstacle, {0.0f, 1.0f, 3.0f});
  Prop* pBehind = MakeProp({0.0f, 1.0f, 6.0f});
  Fire({0.0f, 1.0f, 0.0f});
  EXPECT_FLOAT_EQ(pBehind->m_fHealth, 100.0f - 0.2f * kAttack);
  m_pImpact->Collect();
  Wall("Ground", StaticInfo::Ground, {5.0f, 1.0f, 3.0f});
  const Projectile* pShot = Fire({5.0f, 1.0f, 0.0f});
  EXPECT_FALSE(pShot->m_bActiveGo);
  EXPECT_TRUE(m_pImpact->m_bActiveGo);
  EXPECT_TRUE(Hole());
  EXPECT_NEAR(m_pImpact->transform()->position().z, 2.9f, 1e-4f);
}

TEST_F(ProjectileDispatchTest, AShotFromAnEmptyHandDoesNoDamage) {
  m_pShooter->m_pAcitveItem.Reset();
  auto pPool = PoolOf<VerticalBullet>("TestVertical", R"({ "type": "VerticalBullet" })");
  Role* pRival = Target("Rival", ETeam::TeamB, 23, {0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamB);
  const Projectile* pShot = Fire({0.0f, 1.0f, 0.0f}, kForward, pPool->Take(5.0f));
  EXPECT_FALSE(pShot->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
}

// Impacts on a wall straight ahead of the camera (at the origin, looking
// along +Z), hit on the first frame from half a metre before it.
TEST_F(ProjectileDispatchTest, TheImpactsDetailFollowsTheCamerasDistanceAndView) {
  struct Case {
    float fDistance;
    bool bLocal;
    Vector3 vDirection;
    bool bShown;
    bool bDebris;
    bool bHole;
  };
  const Case cases[] = {
      {15.0f, false, kForward, true, true, true},     // squared below 500: full
      {25.0f, false, kForward, true, true, false},    // below 1000: debris
      {40.0f, false, kForward, true, false, false},   // below 2500: taken, plays nothing
      {60.0f, false, kForward, false, false, false},  // farther: nothing taken
      {80.0f, true, kForward, true, true, true},      // the player's own shot: full when in view
      {80.0f, true, -kForward, false, false, false},  // behind the camera: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fDistance);
    StaticInfo::PlayerId = c.bLocal ? m_pShooter->m_iId : -1;
    GameObject* pGround = Wall("Ground", StaticInfo::Ground, c.vDirection * c.fDistance + Vector3(0.0f, 1.0f, 0.0f));
    Fire(c.vDirection * (c.fDistance - 0.5f) + Vector3(0.0f, 1.0f, 0.0f), c.vDirection);
    EXPECT_EQ(m_pImpact->m_bActiveGo, c.bShown);
    EXPECT_EQ(Debris(), c.bDebris);
    EXPECT_EQ(Hole(), c.bHole);
    EXPECT_EQ(m_pMatch->m_pImpactConcretePool->MadeCount(), 1u);
    m_pImpact->Collect();
    DestroyImmediate(pGround);
  }
}

}  // namespace
}  // namespace torvane
