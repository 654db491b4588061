/*
 * Casts blasts from pooled templates and checks damage, knock, whom they reach, how vehicles fare
 * and when the effect is shown. ProbeExplosion notes each character it is told about, which tells
 * a fighter reached without damage from one not reached. Cast takes a blast, places it and deals
 * the damage at once, so health, noted hits and blood effects are read without running a frame.
 * Loops return the blast and destroy the target after each case, so that one case does not leak
 * into the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/Blood.h"
#include "combat/Explosion.h"
#include "combat/ProjectileTestWorld.h"
#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"

namespace torvane {

// A blast that remembers whom it pushed and how hard.
class ProbeExplosion : public Explosion {
  TORVANE_COMPONENT(ProbeExplosion)
  std::vector<std::pair<Character*, Vector3>> m_pHits;

 protected:
  // Just notes the knock and moves nobody, so bodies stay where the test put them.
  void OnCharacterHit(Character* pCharacter, Vector3 vKnock) override { m_pHits.emplace_back(pCharacter, vKnock); }

 private:
  static const RegisterComponent<ProbeExplosion, Explosion> s_Registration;
};
const RegisterComponent<ProbeExplosion, Explosion> ProbeExplosion::s_Registration{{}};

namespace {

constexpr float kDamage = 100.0f;
constexpr float kRadius = 4.0f;
constexpr float kHealth = 1000.0f;

// The effect parts every blast template of the tests has.
constexpr const char* kEffectJson = R"(
    "m_pOptimizeGroup": { "m_pOptimizeArray": [
      { "m_fSqrDistance": 100.0, "m_pParticleSystem": { "ref": "Near", "component": "ParticleSystem" } },
      { "m_fSqrDistance": 2500.0, "m_pParticleSystem": { "ref": "Far", "component": "ParticleSystem" } } ] },
    "m_pAudioSource": { "ref": "", "component": "AudioSource" },
    "m_pExplosionSounds": [ { "asset": "Audio/BoomA" } ] },
  { "type": "AudioSource", "playOnAwake": false } ],
  "children": [
    { "name": "Near", "components": [ { "type": "ParticleSystem", "loop": false, "playOnAwake": false } ] },
    { "name": "Far", "components": [ { "type": "ParticleSystem", "loop": false, "playOnAwake": false } ] })";

class ExplosionTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    std::filesystem::create_directories(m_sDir / "Audio");
    Write("Audio/BoomA", R"({ "length": 1.0 })");
    // The prefix opens the component object and kEffectJson finishes it, so extra fields such as
    // m_bIgnoreDistanceAttenuation go in between.
    m_pProbes = PoolOf<ProbeExplosion>("ProbeBlast", std::string(R"({ "type": "ProbeExplosion",)") + kEffectJson);
    m_pFullProbes = PoolOf<ProbeExplosion>(
        "FullBlast", std::string(R"({ "type": "ProbeExplosion", "m_bIgnoreDistanceAttenuation": true,)") + kEffectJson);
    // The tests count blood effects through this pool, so it replaces whatever the match had.
    m_pMatch->m_pBloodPool = PoolOf<Blood>("TestBlood", R"({ "type": "Blood" })");
    // The closest blast cast here is centred at z -30, 20 m away, and no radius exceeds 4 m, so
    // the shooter is not among the targets.
    m_pShooter->transform()->SetPosition({0.0f, 0.0f, -50.0f});
  }

  // A fighter of the team standing at vAt with one whole-body collider.
  Role* Body(ETeam eTeam, Vector3 vAt, float fHealth = kHealth) {
    Role* pRole = Target("Body", eTeam, m_iNextId++, vAt, StaticInfo::WholeBody);
    pRole->m_pCurrentData->SetHealth(fHealth);
    return pRole;
  }

  // A null pOwner means that the shooter owns the blast.
  ProbeExplosion* Cast(Vector3 vCenter, float fRadius = kRadius, bool bFull = false, Character* pOwner = nullptr) {
    ProbeExplosion* pBlast = (bFull ? m_pFullProbes : m_pProbes)->Take(3.0f);
    EXPECT_NE(pBlast, nullptr);
    pBlast->transform()->SetPosition(vCenter);
    pBlast->CastDamage(pOwner ? pOwner : m_pShooter, vCenter, kDamage, fRadius);
    return pBlast;
  }

  // Null means not reached, which differs from a knock of zero: a fighter at the centre or at the
  // rim is reached and gets a zero knock.
  static const Vector3* KnockOf(const ProbeExplosion* pBlast, const Character* pCharacter) {
    for (const auto& [pHit, vKnock] : pBlast->m_pHits)
      if (pHit == pCharacter) return &vKnock;
    return nullptr;
  }
  // Effects now out of the pool: with 3 made and 1 idle, 2 are showing.
  size_t Bloods() const { return m_pMatch->m_pBloodPool->MadeCount() - m_pMatch->m_pBloodPool->IdleCount(); }

  std::shared_ptr<UnitPool<ProbeExplosion>> m_pProbes;
  std::shared_ptr<UnitPool<ProbeExplosion>> m_pFullProbes;
  int32_t m_iNextId = 100;
};

// One fighter a case, the blast at the origin with radius 4 and damage 100.
TEST_F(ExplosionTest, DamageAndPushFallOffFromTheCentreToTheRim) {
  struct Case {
    const char* sName;
    float fX;           // where the fighter stands
    bool bFull;         // the template ignores distance
    bool bHit;          // the blast reaches a collider of it
    float fDealt;
    float fKnockX;
  };
  // Damage is scaled by one minus x over 4, and the knock is x times kKnockPerMetre times that
  // same share. At 2 m that gives 50 damage and half of a 2 m knock. At 4.2 m the share stops at
  // zero instead of turning negative. Without fall-off the share stays 1, but the knock still
  // grows with distance.
  const Case cases[] = {
      {"centre", 0.0f, false, true, kDamage, 0.0f},
      {"half the radius", 2.0f, false, true, 0.5f * kDamage, 0.5f * 2.0f * Explosion::kKnockPerMetre},
      // Its position lies past the rim, its collider reaches in.
      {"rim", 4.2f, false, true, 0.0f, 0.0f},
      {"beyond", 6.0f, false, false, 0.0f, 0.0f},
      {"half the radius, no fall-off", 2.0f, true, true, kDamage, 2.0f * Explosion::kKnockPerMetre},
      {"rim, no fall-off", 4.2f, true, true, kDamage, 4.2f * Explosion::kKnockPerMetre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Role* pBody = Body(ETeam::TeamB, {c.fX, 0.0f, 0.0f});
    // Taken before the cast and compared afterwards, since blood from earlier cases may still be
    // out.
    const size_t iBloods = Bloods();
    ProbeExplosion* pBlast = Cast({0.0f, 0.0f, 0.0f}, kRadius, c.bFull);
    EXPECT_NEAR(Health(pBody), kHealth - c.fDealt, 1e-3f);
    const Vector3* pKnock = KnockOf(pBlast, pBody);
    // An assert, because a wrong answer here would make the later checks of the case meaningless.
    ASSERT_EQ(pKnock != nullptr, c.bHit);
    if (pKnock) {
      EXPECT_NEAR(pKnock->x, c.fKnockX, 1e-1f);
      EXPECT_NEAR(pKnock->y, 0.0f, 1e-3f);
    }
    // A visible fighter the blast reaches shows the hit, even for no damage.
    EXPECT_EQ(Bloods() - iBloods, c.bHit ? 1u : 0u);
    // Being reached is enough to turn the fighter against the blast's owner, even at the rim where
    // no damage is dealt.
    EXPECT_EQ(pBody->m_pRivalHostility.Get(), c.bHit ? m_pShooter : nullptr);
    pBlast->Collect();
    // Otherwise the next blast at the origin would reach this body too and add its blood.
    DestroyImmediate(pBody->gameObject());
  }
}

TEST_F(ExplosionTest, TheBlastSeesOnlyTenColliders) {
  std::vector<Role*> pBodies;
  // Eleven bodies from -1.5 to 1.5 m, with one collider each. Even the outermost would lose 62.5
  // health, so an unhurt one was not seen rather than spared by fall-off.
  for (int i = 0; i < 11; ++i) pBodies.push_back(Body(ETeam::TeamB, {0.3f * static_cast<float>(i - 5), 0.0f, 0.0f}));
  ProbeExplosion* pBlast = Cast({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(pBlast->m_pHits.size(), Explosion::kOverlapCapacity);
  int iHurt = 0;
  for (Role* pBody : pBodies)
    if (Health(pBody) < kHealth) ++iHurt;
  // Which body is left out is not checked, as that depends on the order of the overlap result.
  EXPECT_EQ(iHurt, 10);
}

TEST_F(ExplosionTest, InvincibleAndDeadFightersAreLeftOutAndAKillThrowsTheRagdoll) {
  Role* pInvincible = Body(ETeam::TeamB, {1.0f, 0.0f, 0.0f});
  // Stands 1 m away, where 75 damage would be due, so it is the running clock that keeps it out.
  pInvincible->m_pInvincibleClock.Begin(10.0f);
  Role* pDead = Body(ETeam::TeamB, {-1.0f, 0.0f, 0.0f});
  pDead->m_pCurrentData->SetHealth(0.0f);
  // At 2 m it takes 50 damage against 10 health, so the blast kills it.
  Role* pVictim = Body(ETeam::TeamB, {0.0f, 0.0f, 2.0f}, 10.0f);
  ProbeExplosion* pBlast = Cast({0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(Health(pInvincible), kHealth);
  EXPECT_EQ(KnockOf(pBlast, pInvincible), nullptr);
  EXPECT_EQ(KnockOf(pBlast, pDead), nullptr);
  ASSERT_NE(KnockOf(pBlast, pVictim), nullptr);
  EXPECT_TRUE(pVictim->IsDie());
  EXPECT_EQ(pVictim->m_eRagdollForceMode, ERagdollForceMode::WholeBody);
  // The ragdoll gets the same knock as a living fighter 2 m away would: half the share times 2 m.
  EXPECT_NEAR(pVictim->m_vRagdollWholeBodyForce.z, 0.5f * 2.0f * Explosion::kKnockPerMetre, 1e-1f);
}

TEST_F(ExplosionTest, VehiclesTakeTheWholeDamageUnlessDrivenByTheOwnersSide) {
  // The drivers wait 20 m below, out of reach; just their team matters here.
  Role* pMate = Body(ETeam::TeamA, {0.0f, -20.0f, 0.0f});
  Role* pRival = Body(ETeam::TeamB, {0.0f, -20.0f, 0.0f});
  struct Case {
    const char* sName;
    Role* pDriver;
    float fDealt;
  };
  // With fall-off, 3.5 m out of 4 would leave an eighth, 12.5 damage. The full 100 shows there is
  // none, and a mate at the wheel cuts it to 30.
  const Case cases[] = {
      {"unowned", nullptr, kDamage},
      {"driven by a mate", pMate, 0.3f * kDamage},
      {"driven by a rival", pRival, kDamage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // Near the rim: vehicles feel no fall-off.
    Vehicle* pVehicle = Wall("Vehicle", StaticInfo::Vehicle, {3.5f, 0.0f, 0.0f})->AddComponent<Vehicle>();
    pVehicle->m_pCurrentData.SetHealth(1000.0f);
    pVehicle->m_pOwner = c.pDriver;
    ProbeExplosion* pBlast = Cast({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(pVehicle->m_pCurrentData.GetHealth(), 1000.0f - c.fDealt);
    pBlast->Collect();
    // A vehicle left standing would be reached by the next case's blast as well.
    DestroyImmediate(pVehicle->gameObject());
  }
}

TEST_F(ExplosionTest, ARadiusOfZeroOrLessDamagesNothing) {
  // The body stands at the very centre, so distance cannot be what spares it.
  Role* pBody = Body(ETeam::TeamB, {0.0f, 0.0f, 0.0f});
  for (float fRadius : {0.0f, -2.0f}) {
    ProbeExplosion* pBlast = Cast({0.0f, 0.0f, 0.0f}, fRadius);
    EXPECT_TRUE(pBlast->m_pHits.empty());
    EXPECT_FLOAT_EQ(Health(pBody), kHealth);
    pBlast->Collect();
  }
}

// The camera (none: at the origin looking along +Z) sees in front of it; a
// blast 30 m behind it is far and out of view.
TEST_F(ExplosionTest, AFarBlastOutOfViewShowsOnlyForTheLocalPlayer) {
  struct Case {
    const char* sName;
    Vector3 vAt;
    bool bLocal;
    bool bShown;
    bool bNear;  // the nearest particle level plays
  };
  // The levels in the template reach to 10 m and 50 m, as squares 100 and 2500. The AI's blast 30
  // m ahead has 900 and plays the far one. The local player's blast plays the near one at that
  // same distance.
  const Case cases[] = {
      {"local player's, behind", {0.0f, 0.0f, -30.0f}, true, true, true},
      {"AI's, behind", {0.0f, 0.0f, -30.0f}, false, false, false},
      {"AI's, near behind", {0.0f, 0.0f, -5.0f}, false, true, true},
      {"AI's, far ahead", {0.0f, 0.0f, 30.0f}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // The blast counts as the local player's when this id matches its owner's.
    StaticInfo::PlayerId = c.bLocal ? m_pShooter->m_iId : 999;
    // Takes the blast that Cast will get again, to read its play counts beforehand. The
    // differences are compared because the same particle systems are reused in all four cases.
    ProbeExplosion* pPeek = m_pProbes->Take(3.0f);
    const auto& pLevels = pPeek->m_pOptimizeGroup.m_pOptimizeArray;
    const int iNear = pLevels[0].m_pParticleSystem->playCount();
    const int iFar = pLevels[1].m_pParticleSystem->playCount();
    pPeek->Collect();
    ProbeExplosion* pBlast = Cast(c.vAt);
    ASSERT_EQ(pBlast, pPeek);
    // A blast that is not shown has already gone back to its pool inside the cast, which is why
    // Collect below is guarded.
    EXPECT_EQ(pBlast->m_bActiveGo, c.bShown);
    EXPECT_EQ(pBlast->m_pAudioSource->isPlaying(), c.bShown);
    EXPECT_EQ(pLevels[0].m_pParticleSystem->playCount() - iNear, c.bNear ? 1 : 0);
    EXPECT_EQ(pLevels[1].m_pParticleSystem->playCount() - iFar, c.bShown && !c.bNear ? 1 : 0);
    if (pBlast->m_bActiveGo) pBlast->Collect();
  }
}

TEST_F(ExplosionTest, AnEventEffectSoundsAndShowsItsNearestLevelWithoutAViewTest) {
  ProbeExplosion* pBlast = m_pProbes->Take(3.0f);
  // Far behind the camera: a blast there would not show.
  pBlast->transform()->SetPosition({0.0f, 0.0f, -40.0f});
  const auto& pLevels = pBlast->m_pOptimizeGroup.m_pOptimizeArray;
  const int iNear = pLevels[0].m_pParticleSystem->playCount();
  // At 40 m the squared distance is 1600, beyond the near level's 100, yet the near level is the
  // one that plays.
  pBlast->ShowEventEffect();
  EXPECT_TRUE(pBlast->m_bActiveGo);
  EXPECT_TRUE(pBlast->m_pAudioSource->isPlaying());
  EXPECT_EQ(pBlast->m_iLastSoundIndex, 0);
  EXPECT_EQ(pLevels[0].m_pParticleSystem->playCount() - iNear, 1);
}

TEST_F(ExplosionTest, AShownBlastReturnsToItsPoolWhenItsLifetimeEnds) {
  // 3 m ahead of the camera, so the blast is shown and stays out.
  ProbeExplosion* pBlast = Cast({0.0f, 0.0f, 3.0f});
  ASSERT_TRUE(pBlast->m_bActiveGo);
  EXPECT_EQ(pBlast->m_pOwner.Get(), m_pShooter);
  // 100 frames are about 3.3 s, just over the 3 s lifetime.
  Frames(100);
  EXPECT_FALSE(pBlast->m_bActiveGo);
}

}  // namespace
}  // namespace torvane
