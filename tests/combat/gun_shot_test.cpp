/*
 * Looks at single shots in detail: where the projectiles start and fly, when one is heard passing
 * the player, and which effects accompany the shot. Most direction and sound tests place the
 * muzzle with Aimed, call SpawnProjectiles directly to skip the delay, and collect the results
 * with ShotBy. The effect test goes through Shoot instead, since sound, casing, light and flash
 * belong to the shot and not to the spawn. Random state, quality level and layer mask are shared
 * globals, so the order in which they are set relative to making the gun and shooting matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/Role.h"
#include "combat/Bullet.h"
#include "combat/Casing.h"
#include "combat/CombatTestWorld.h"
#include "combat/GunWeapon.h"
#include "combat/Projectile.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "platform/AudioSource.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace torvane {
namespace {

class GunShotTest : public test::GunTestWorld {
 protected:
  // The base set-up runs first because the next statement already uses the match's bullet pool.
  // Creating projectiles can draw random numbers, which would disturb the tests that compare or
  // replay the random state.
  void SetUp() override {
    GunTestWorld::SetUp();
    // Made now, so that taking them later draws nothing.
    m_pMatch->m_pBulletPool->Prewarm(20);
  }

  // A gun in a role's hand whose muzzle stands at vAt, turned by qTurn.
  GunWeapon* Aimed(Vector3 vAt, Quaternion qTurn, int32_t iOwner = 50) {
    GunWeapon* pGun = Drawn(MakeRole(iOwner));
    if (!pGun) return nullptr;
    // Sets the world pose of the spawn point itself, so the result does not depend on how the role
    // or its hand is turned. If no gun could be drawn the callers get null and assert on it.
    pGun->m_pBulletSpawnPoint->SetPositionAndRotation(vAt, qTurn);
    return pGun;
  }

  // The projectiles out of their pools that this gun shot.
  std::vector<Projectile*> ShotBy(const GunWeapon* pGun) {
    std::vector<Projectile*> pOut;
    // Filtering by gun keeps out projectiles that earlier passes of a loop left flying. The result
    // follows the order of the scene's roots, which callers must not take for the firing order.
    for (GameObject* pObject : engine().activeScene()->rootGameObjects()) {
      Projectile* p = pObject ? pObject->GetComponent<Projectile>() : nullptr;
      if (p && p->m_bActiveGo && p->m_pItem.Get() == pGun) pOut.push_back(p);
    }
    return pOut;
  }

  // The direction the scatter rule gives for the two angles.
  static Vector3 Scattered(Quaternion qMuzzle, float fYaw, float fPitch) {
    // Quaternion products apply from the right: first the muzzle's rotation, then the yaw about
    // the world's up, then the pitch. The pitch axis is the left of the muzzle before the yaw, so
    // swapping the factors gives another direction.
    const Quaternion q = Quaternion::AngleAxis(fPitch, qMuzzle * StaticInfo::m_vLeft) *
                         Quaternion::AngleAxis(fYaw, StaticInfo::m_vUp) * qMuzzle;
    return q * StaticInfo::m_vForward;
  }

  static bool Near(Vector3 a, Vector3 b, float fEps = 1e-5f) { return (a - b).magnitude() < fEps; }
};

TEST_F(GunShotTest, WithoutScatterEveryProjectileFliesOnTheMuzzleAxisFromTheMuzzle) {
  m_pRifle->m_iBulletCount = 3;
  const Quaternion qMuzzle = Quaternion::Euler(-10.0f, 35.0f, 0.0f);
  GunWeapon* pGun = Aimed(Vector3{1.0f, 1.5f, 2.0f}, qMuzzle);
  ASSERT_NE(pGun, nullptr);
  // With zero scatter the shot must draw no random numbers at all, not merely draw from an empty
  // range. The saved state shows the difference.
  const Random::State before = Random::state();
  pGun->SpawnProjectiles();
  EXPECT_EQ(Random::state(), before);
  const std::vector<Projectile*> pShot = ShotBy(pGun);
  ASSERT_EQ(pShot.size(), 3u);
  for (Projectile* p : pShot) {
    EXPECT_TRUE(Near(p->m_vDirection, qMuzzle * StaticInfo::m_vForward));
    EXPECT_TRUE(Near(p->m_vPosition, Vector3{1.0f, 1.5f, 2.0f}));
    EXPECT_TRUE(Near(p->transform()->position(), Vector3{1.0f, 1.5f, 2.0f}));
    EXPECT_LT(Quaternion::Angle(p->transform()->rotation(), qMuzzle), 1e-2f);
    EXPECT_EQ(p->m_pOwner.Get(), pGun->m_pOwner.Get());
  }
}

TEST_F(GunShotTest, ScatterTurnsEachProjectileByItsOwnTwoAnglesYawFirst) {
  m_pRifle->SetBulletScatter(2.5f);
  // Read back instead of reusing 2.5, so that the expected draws use the value the definition
  // actually holds.
  const float fScatter = m_pRifle->BulletScatter();
  for (uint16_t iPellets : {uint16_t{1}, uint16_t{7}}) {
    m_pRifle->m_iBulletCount = iPellets;
    for (int iSeed = 1; iSeed <= 5; ++iSeed) {
      SCOPED_TRACE(::testing::Message() << iPellets << " pellets, seed " << iSeed);
      // The muzzle pitches down, so turning about the world's up differs from its own up.
      const Quaternion qMuzzle = Quaternion::Euler(20.0f, 10.0f * static_cast<float>(iSeed), 0.0f);
      GunWeapon* pGun = Aimed(Vector3{0.0f, 1.0f, 0.0f}, qMuzzle);
      ASSERT_NE(pGun, nullptr);
      // Seeded after the gun is made and directly before the spawn, so that draws made during
      // set-up cannot shift the sequence.
      Random::InitState(iSeed);
      pGun->SpawnProjectiles();
      const std::vector<Projectile*> pShot = ShotBy(pGun);
      ASSERT_EQ(pShot.size(), iPellets);

      // The same seed replays the draws of the shot. They have to be taken in the same order, yaw
      // and then pitch for each pellet, or the pairs no longer correspond.
      Random::InitState(iSeed);
      std::vector<Vector3> pExpected;
      for (uint16_t i = 0; i < iPellets; ++i) {
        // Two separate statements fix the order of the draws; as arguments of a single call their
        // order would be unspecified.
        const float fYaw = Random::Range(-fScatter, fScatter);
        const float fPitch = Random::Range(-fScatter, fScatter);
        pExpected.push_back(Scattered(qMuzzle, fYaw, fPitch));
      }
      // Every projectile matches one pair of draws, none the unscattered axis.
      for (Projectile* p : pShot) {
        bool bMatched = false;
        for (const Vector3& v : pExpected) bMatched = bMatched || Near(p->m_vDirection, v);
        EXPECT_TRUE(bMatched);
        // The clamp to 1 guards acos against a dot product that rounding pushed just above 1,
        // which would give NaN. The factor turns radians into degrees.
        const float fDegrees =
            std::acos(std::min(1.0f, Vector3::Dot(p->m_vDirection, qMuzzle * StaticInfo::m_vForward))) * 57.29578f;
        // Both angles at their limit combine to about sqrt(2) times the scatter: for 2.5 degrees
        // the bound is about 3.54.
        EXPECT_LE(fDegrees, std::sqrt(2.0f) * fScatter + 1e-3f);
      }
      // Guards against one pair of angles being shared by the whole load, which the matching above
      // would accept.
      if (iPellets > 1) {
        EXPECT_FALSE(Near(pShot[0]->m_vDirection, pShot[1]->m_vDirection));
      }
    }
  }
}

TEST_F(GunShotTest, AShotPassingBesideThePlayerPlaysTheFlyBySound) {
  struct Case {
    const char* sName;
    Vector3 vPlayer;
    bool bPlayersOwnShot;
    bool bIgnoreFlySound;
    bool bPlays;
  };
  // The muzzle is at the origin and fires along +z, so x is the distance by which the shot misses
  // the player and z tells ahead from behind. The first row plays the sound; the others each
  // change one thing and silence it: too near, too far, behind, own shot, or the gun's flag.
  const Case cases[] = {
      {"2 m beside, 10 m ahead", {2.0f, 0.0f, 10.0f}, false, false, true},
      {"0.5 m beside", {0.5f, 0.0f, 10.0f}, false, false, false},
      {"5 m beside", {5.0f, 0.0f, 10.0f}, false, false, false},
      {"behind the muzzle", {2.0f, 0.0f, -10.0f}, false, false, false},
      {"the player's own shot", {2.0f, 0.0f, 10.0f}, true, false, false},
      {"a gun that ignores fly-by", {2.0f, 0.0f, 10.0f}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Role* pPlayer = MakeRole(kPlayerId, 6, c.vPlayer);
    GunWeapon* pGun = c.bPlayersOwnShot ? Drawn(pPlayer) : Drawn(MakeRole(50));
    ASSERT_NE(pGun, nullptr);
    pGun->m_bIgnoreFlySound = c.bIgnoreFlySound;
    pGun->m_pBulletSpawnPoint->SetPositionAndRotation(Vector3{0.0f, 0.0f, 0.0f}, Quaternion::identity());
    pGun->SpawnProjectiles();
    const std::vector<Projectile*> pShot = ShotBy(pGun);
    ASSERT_EQ(pShot.size(), 1u);
    EXPECT_EQ(pShot[0]->m_pAudioSource->isPlaying(), c.bPlays);
  }
}

TEST_F(GunShotTest, OnlyTheFirstPelletCanPlayTheFlyBySound) {
  m_pRifle->m_iBulletCount = 7;
  MakeRole(kPlayerId, 6, Vector3{2.0f, 0.0f, 10.0f});
  GunWeapon* pGun = Aimed(Vector3{0.0f, 0.0f, 0.0f}, Quaternion::identity());
  ASSERT_NE(pGun, nullptr);
  pGun->SpawnProjectiles();
  int iPlayed = 0;
  // Without scatter the seven pellets fly the same line and pass the player at the same distance.
  // A count of 1 therefore comes from a limit per shot and not from the geometry.
  for (Projectile* p : ShotBy(pGun)) iPlayed += p->m_pAudioSource->isPlaying() ? 1 : 0;
  EXPECT_EQ(iPlayed, 1);
}

TEST_F(GunShotTest, EffectsOfAShotAreGatedByDistanceFrameRateAndQuality) {
  struct Case {
    bool bLocal;
    float fSqrDistance;
    float fFPS;
    int32_t iQuality;
    bool bSound, bCasing, bLight;
    int iFlash;  // 0 near, 1 far, -1 none
  };
  // Distances are squared: 100 is 10 units, where the flash changes to the far level, and at 900,
  // or 30 units, sound and flash stop while 899 still has both. Rows differing in one value show
  // the other gates: an AI at 50 and quality 2 loses casing and light when the rate falls from 60
  // to 25, while the player keeps the casing even at 20. At 30 frames the AI's casing remains but
  // its light does not, and quality 1 also removes the light.
  const Case cases[] = {
      {true, 1.0f, 60.0f, 4, true, true, true, 0},        {false, 50.0f, 60.0f, 2, true, true, true, 0},
      {false, 50.0f, 25.0f, 2, true, false, false, 0},    {false, 25.0f, 25.0f, 4, true, false, false, 0},
      {true, 25.0f, 20.0f, 4, true, true, false, 0},      {false, 80.0f, 60.0f, 3, true, false, true, 0},
      {false, 50.0f, 30.0f, 4, true, true, false, 0},     {false, 50.0f, 60.0f, 1, true, true, false, 0},
      {false, 100.0f, 60.0f, 4, true, false, false, 1},   {false, 899.0f, 60.0f, 4, true, false, false, 1},
      {false, 900.0f, 60.0f, 4, false, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.bLocal ? "player" : "AI") << ", d2 " << c.fSqrDistance << ", fps " << c.fFPS
                                      << ", quality " << c.iQuality);
    GameSettings::m_iQualityLevel = c.iQuality;
    m_pMatch->m_fFPS = c.fFPS;
    Role* pRole = MakeRole(c.bLocal ? kPlayerId : 50);
    // Written directly, so the gates can be tested without placing a camera.
    pRole->m_fCameraSqrDistance = c.fSqrDistance;
    GunWeapon* pGun = Drawn(pRole);
    ASSERT_NE(pGun, nullptr);
    // Casings made minus casings idle gives those lying about. Ones from earlier cases may still
    // be out, so only the difference across the shot is compared.
    const size_t iCasings = m_pMatch->m_pBigCasingPool->MadeCount() - m_pMatch->m_pBigCasingPool->IdleCount();

    pGun->Shoot(0.016f);
    bool bSounding = false;
    for (const auto& pSource : pGun->m_pAudioSourceList) bSounding = bSounding || pSource->isPlaying();
    EXPECT_EQ(bSounding, c.bSound);
    const size_t iNow = m_pMatch->m_pBigCasingPool->MadeCount() - m_pMatch->m_pBigCasingPool->IdleCount();
    EXPECT_EQ(iNow - iCasings, c.bCasing ? 1u : 0u);
    EXPECT_EQ(pGun->m_pMuzzleflashLight->enabled(), c.bLight);
    const auto& pLevels = pGun->m_pMuzzleflashOptimizeGroup.m_pOptimizeArray;
    ASSERT_EQ(pLevels.size(), 2u);
    EXPECT_EQ(pLevels[0].m_pParticleSystem->isPlaying(), c.iFlash == 0);
    EXPECT_EQ(pLevels[1].m_pParticleSystem->isPlaying(), c.iFlash == 1);

    // The light shows only until the spawn.
    Frames(1);
    // The spawn is due 0.016 after the shot and is reached by this one frame, which also puts the
    // light out.
    EXPECT_FALSE(pGun->m_pMuzzleflashLight->enabled());
  }
}

TEST_F(GunShotTest, TheMuzzleLightsReachAndLayersFollowTheQualityLevel) {
  struct Case {
    int32_t iQuality;
    float fRange;
    bool bCharactersOnly;
  };
  const int32_t iOldMask = StaticInfo::CharacterLayerMask;
  // A recognisable mask, so that a light restricted to characters can be told from one with -1,
  // where all bits are set. The old value is put back at the end because the mask is static and
  // shared.
  StaticInfo::CharacterLayerMask = 0x70;
  // Levels up to 2, negative ones included, give range 3 on characters only; 3 keeps that range
  // but lights all layers; from 4 on the range is 5. The outer values -5 and 6 show that levels
  // beyond the steps fall into the nearest one.
  for (const Case& c : {Case{-5, 3.0f, true}, Case{0, 3.0f, true}, Case{2, 3.0f, true}, Case{3, 3.0f, false},
                        Case{4, 5.0f, false}, Case{6, 5.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << "quality " << c.iQuality);
    GameSettings::m_iQualityLevel = c.iQuality;
    // A new instance for each case, made after the quality is set, because the light is already
    // configured when the gun has been created. The cast yields null if the prefab's item is not a
    // gun, which the assertion catches.
    GunWeapon* pFresh = dynamic_cast<GunWeapon*>(Instantiate(*Resources::Load("item/Rifle"))->GetComponent<Item>());
    ASSERT_NE(pFresh, nullptr);
    Light* pLight = pFresh->m_pMuzzleflashLight.Get();
    EXPECT_FLOAT_EQ(pLight->range(), c.fRange);
    EXPECT_EQ(pLight->cullingMask(), c.bCharactersOnly ? 0x70 : -1);
    EXPECT_FALSE(pLight->enabled());
  }
  StaticInfo::CharacterLayerMask = iOldMask;
}

}  // namespace
}  // namespace torvane
