/*
 * Checks a plain Projectile by itself: how it is armed, how it moves in a frame, when it returns
 * to its pool and how its fly-by sound is set. Apart from the sound test, each test takes a copy
 * from m_pPool, arms it with Shot and reads it at once or after some Frames. Shot fills
 * m_vPosition and m_vDirection but leaves the transform alone; the frame step then moves both
 * together.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/ProjectileTestWorld.h"
#include "combat/Projectile.h"
#include "platform/AudioSource.h"

namespace torvane {
namespace {

class ProjectileShotTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    std::filesystem::create_directories(m_sDir / "Audio");
    Write("Audio/FlyA", R"({ "length": 0.5 })");
    Write("Audio/FlyB", R"({ "length": 0.5 })");
    // The 3.0 is the fall rate that the sums in the gravity test use.
    m_pPool = PoolOf<Projectile>("TestShot", R"({ "type": "Projectile", "m_fSpeedY": 3.0 })");
  }
  std::shared_ptr<UnitPool<Projectile>> m_pPool;
};

TEST_F(ProjectileShotTest, ShotTakesTheActiveWeaponsSpeedAndStoresPlaceAndDirection) {
  Projectile* pShot = m_pPool->Take(5.0f);
  ASSERT_NE(pShot, nullptr);
  pShot->Shot(m_pShooter, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(pShot->m_pOwner.Get(), m_pShooter);
  EXPECT_EQ(pShot->m_pItem.Get(), m_pWeapon);
  EXPECT_FLOAT_EQ(pShot->m_fSpeed, 30.0f);
  EXPECT_EQ(pShot->m_vPosition, Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(pShot->m_vDirection, Vector3(0.0f, 0.0f, 1.0f));
  // Arming does not move the transform.
  EXPECT_EQ(pShot->transform()->position(), Vector3());
  EXPECT_FLOAT_EQ(pShot->WeaponAttack(), kAttack);
}

TEST_F(ProjectileShotTest, AnEmptyHandStoresThisShotsPlaceFliesNowhereAndDoesNoDamage) {
  Projectile* pShot = m_pPool->Take(5.0f);
  // The first shot is made with the weapon in hand, so a reused copy has an item, a speed and
  // another direction for the second Shot to replace.
  pShot->Shot(m_pShooter, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
  pShot->Collect();
  m_pShooter->m_pAcitveItem.Reset();
  pShot = m_pPool->Take(5.0f);
  pShot->Shot(m_pShooter, {4.0f, 5.0f, 6.0f}, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(pShot->m_pItem.Get(), nullptr);
  EXPECT_FLOAT_EQ(pShot->m_fSpeed, 0.0f);
  EXPECT_EQ(pShot->m_vPosition, Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(pShot->m_vDirection, Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(pShot->WeaponAttack(), 0.0f);
  Frames(2);
  EXPECT_EQ(pShot->m_vPosition, Vector3(4.0f, 5.0f, 6.0f));
}

TEST_F(ProjectileShotTest, AWeaponGoneBeforeTheImpactCountsAsNoAttack) {
  Projectile* pShot = m_pPool->Take(5.0f);
  pShot->Shot(m_pShooter, {}, {0.0f, 0.0f, 1.0f});
  // WeaponAttack goes by the weapon as it is when asked, not by a figure kept from Shot, so a
  // destroyed weapon gives 0.
  DestroyImmediate(m_pWeapon->gameObject());
  EXPECT_FLOAT_EQ(pShot->WeaponAttack(), 0.0f);
}

TEST_F(ProjectileShotTest, EachStepMovesWithTheOldDirectionThenGravityBendsIt) {
  Projectile* pShot = m_pPool->Take(5.0f);
  pShot->Shot(m_pShooter, {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  Frames(1);
  const float fDelta = GameManager::m_fDeltaTime;
  EXPECT_NEAR(pShot->m_vPosition.z, 30.0f * fDelta, 1e-4f);
  EXPECT_NEAR(pShot->m_vPosition.y, 10.0f, 1e-5f);
  // The bent direction is not brought back to length 1: with a frame of 1/30 s, y is -0.1, where a
  // unit vector would have about -0.0995.
  EXPECT_NEAR(pShot->m_vDirection.y, -3.0f * fDelta, 1e-5f);
  EXPECT_EQ(pShot->transform()->localPosition(), pShot->m_vPosition);
  Frames(1);
  // With 1/30 s frames the second step is 1 m long and follows the -0.1 left by the first, so y
  // ends at 9.9.
  EXPECT_NEAR(pShot->m_vPosition.y, 10.0f - 3.0f * fDelta * 30.0f * fDelta, 1e-4f);
}

TEST_F(ProjectileShotTest, AProjectileWhoseCollectTimeIsNowReturnsBeforeItMoves) {
  Projectile* pShot = m_pPool->Take(5.0f);
  pShot->Shot(m_pShooter, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  Frames(1);
  const Vector3 vBefore = pShot->m_vPosition;
  // This is the time the next frame will have, so the limit is met exactly and not passed; a
  // collect time equal to now must already return the shot.
  pShot->m_fCollectTime = GameManager::m_fTime + GameManager::m_fDeltaTime;
  Frames(1);
  ASSERT_FLOAT_EQ(pShot->m_fCollectTime, GameManager::m_fTime);
  EXPECT_EQ(pShot->m_vPosition, vBefore);
  EXPECT_FALSE(pShot->m_bActiveGo);
  EXPECT_FALSE(pShot->gameObject()->activeSelf());
}

TEST_F(ProjectileShotTest, GroundStopsTheShotAndReturnsIt) {
  Wall("Ground", StaticInfo::Ground, {0.0f, 0.0f, 2.0f}, {4.0f, 4.0f, 0.2f});
  Projectile* pShot = m_pPool->Take(5.0f);
  pShot->Shot(m_pShooter, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  // At 30 m/s and 1/30 s a frame the shot could cover 3 m, enough to reach the wall at 2 m.
  Frames(3);
  EXPECT_FALSE(pShot->m_bActiveGo);
  EXPECT_EQ(m_pPool->IdleCount(), 1u);
}

TEST_F(ProjectileShotTest, EachCopyDrawsItsFlyByClipOnceAndPlaysItAfterADelay) {
  auto pPool = PoolOf<Projectile>("TestLoud", R"({ "type": "Projectile",
      "m_pAudioSource": { "ref": "", "component": "AudioSource" },
      "m_pAudioClipArray": [ { "asset": "Audio/FlyA" }, { "asset": "Audio/FlyB" } ] },
      { "type": "AudioSource", "playOnAwake": false })");
  Projectile* pShot = pPool->Take(5.0f);
  ASSERT_NE(pShot, nullptr);
  ASSERT_TRUE(pShot->m_pAudioSource);
  const AudioClipHandle pClip = pShot->m_pAudioSource->clip();
  ASSERT_TRUE(pClip);
  pShot->Collect();
  EXPECT_EQ(pPool->Take(5.0f), pShot);
  EXPECT_EQ(pShot->m_pAudioSource->clip(), pClip);
  // No frame runs before the checks, so the source already counts as playing while its time is
  // still 0.
  pShot->PlayFlyAudio();
  EXPECT_TRUE(pShot->m_pAudioSource->isPlaying());
  EXPECT_FLOAT_EQ(pShot->m_pAudioSource->time(), 0.0f);
}

}  // namespace
}  // namespace torvane
