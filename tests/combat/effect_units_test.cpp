/*
 * Takes impact effects, blood, noises and poison gas from pools built out of short JSON templates,
 * and checks what they play and when they go back. Each test makes its own pool with PoolOf, takes
 * a unit with a lifetime, starts it and steps frames of a thirtieth of a second. Noises and gas
 * are also looked up in the match's own collections, which must follow the unit's time out of the
 * pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "combat/Blood.h"
#include "combat/ImpactEffect.h"
#include "combat/Noise.h"
#include "combat/PoisonGas.h"
#include "combat/ProjectileTestWorld.h"
#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"

namespace torvane {
namespace {

class EffectUnitsTest : public test::ProjectileTestWorld {
 protected:
  void SetUp() override {
    ProjectileTestWorld::SetUp();
    std::filesystem::create_directories(m_sDir / "Audio");
    for (const char* sClip : {"Audio/SplashA", "Audio/SplashB", "Audio/SplashC"}) Write(sClip, R"({ "length": 0.4 })");
  }

  // Counts instead of searching, so a noise entered twice does not pass as listed.
  bool Listed(const Noise* pNoise) const {
    const auto& pList = m_pMatch->m_pAllNoiseList;
    return std::count(pList.begin(), pList.end(), pNoise) == 1;
  }
};

// The text starts inside a components list, closes that list and stops inside the children list,
// so whatever wraps it has to open the first and close the last.
constexpr const char* kImpactJson = R"({ "type": "ImpactEffect",
    "m_pDirtDebrisParticlesCollision": { "ref": "Debris", "component": "ParticleSystem" },
    "m_pConcreteBulletHoleParticles": { "ref": "Hole", "component": "ParticleSystem" } } ],
  "children": [
    { "name": "Debris", "components": [ { "type": "ParticleSystem", "loop": false, "playOnAwake": false } ] },
    { "name": "Hole", "components": [ { "type": "ParticleSystem", "loop": false, "playOnAwake": false } ] })";

TEST_F(EffectUnitsTest, ImpactLevelsPlayNothingDebrisOrDebrisAndHole) {
  auto pPool = PoolOf<ImpactEffect>("Impact", kImpactJson);
  struct Case {
    int32_t iLevel;
    bool bDebris;
    bool bHole;
  };
  // The hole belongs to level 3 alone among these; level 4 falls back to debris.
  for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{4, true, false}}) {
    SCOPED_TRACE(c.iLevel);
    ImpactEffect* pEffect = pPool->Take(3.0f);
    ASSERT_NE(pEffect, nullptr);
    pEffect->Play(c.iLevel);
    EXPECT_EQ(pEffect->m_pDirtDebrisParticlesCollision->isPlaying(), c.bDebris);
    EXPECT_EQ(pEffect->m_pConcreteBulletHoleParticles->isPlaying(), c.bHole);
    // Level 4 runs right after level 3, so if the pool hands the same effect out again, its hole
    // particles must have stopped by then.
    pEffect->Collect();
  }
}

TEST_F(EffectUnitsTest, AReusedBloodKeepsTheClipItDrewPlaysLateAndStopsOnReturn) {
  auto pPool = PoolOf<Blood>("Blood", R"({ "type": "Blood",
      "m_pAudioSource": { "ref": "", "component": "AudioSource" },
      "m_pAudioClipArray": [ { "asset": "Audio/SplashA" }, { "asset": "Audio/SplashB" }, { "asset": "Audio/SplashC" } ] },
    { "type": "AudioSource", "playOnAwake": false })");
  Blood* pBlood = pPool->Take(1.0f);
  ASSERT_NE(pBlood, nullptr);
  // Read before PlayAudio, since the clip is already drawn when the blood leaves its pool.
  const AudioClipHandle pClip = pBlood->m_pAudioSource->clip();
  ASSERT_TRUE(pClip);
  pBlood->PlayAudio();
  // A source still waiting for its delay already counts as playing; its time tells whether the
  // sound has begun.
  EXPECT_TRUE(pBlood->m_pAudioSource->isPlaying());
  Frames(3);
  // Still waiting for its delay after 0.1 s.
  EXPECT_FLOAT_EQ(pBlood->m_pAudioSource->time(), 0.0f);
  // Six frames make 0.2 s, so the delay has to end between 0.1 and 0.2 s.
  Frames(3);
  EXPECT_GT(pBlood->m_pAudioSource->time(), 0.0f);
  pBlood->Collect();
  // At most 0.2 s of the 0.4 s clip has run, so it is the return that stops it, not its end.
  EXPECT_FALSE(pBlood->m_pAudioSource->isPlaying());
  // An even redraw from three clips would give the same one five times in a row just once in 243
  // runs, so a redraw on reuse shows up here.
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(pPool->Take(1.0f), pBlood);
    EXPECT_EQ(pBlood->m_pAudioSource->clip(), pClip);
    pBlood->Collect();
  }
}

TEST_F(EffectUnitsTest, ANoiseIsListedExactlyWhileItIsOutOfItsPool) {
  auto pPool = PoolOf<Noise>("Noise", R"({ "type": "Noise" })");
  Noise* pNoise = pPool->Take(1.0f);
  ASSERT_NE(pNoise, nullptr);
  EXPECT_TRUE(Listed(pNoise));
  pNoise->Collect();
  EXPECT_FALSE(Listed(pNoise));
  ASSERT_EQ(pPool->Take(0.5f), pNoise);
  EXPECT_TRUE(Listed(pNoise));
  // Its lifetime ends: the base step returns it.
  Frames(20);
  EXPECT_FALSE(pNoise->m_bActiveGo);
  EXPECT_FALSE(Listed(pNoise));
  // Taken out again so that it is destroyed while listed; destruction must take it off the list
  // without a Collect.
  pPool->Take(1.0f);
  DestroyImmediate(pNoise->gameObject());
  EXPECT_TRUE(m_pMatch->m_pAllNoiseList.empty());
}

constexpr const char* kGasJson = R"({ "type": "PoisonGas",
    "m_pAudioSource": { "ref": "", "component": "AudioSource" },
    "m_pExplosionSounds": [ { "asset": "Audio/SplashA" } ] },
  { "type": "AudioSource", "playOnAwake": false })";

TEST_F(EffectUnitsTest, PoisonGasIsADamagingUnitUntilItsLifetimeEnds) {
  auto pPool = PoolOf<PoisonGas>("Gas", kGasJson);
  PoisonGas* pGas = pPool->Take(1.0f);
  ASSERT_NE(pGas, nullptr);
  // A squared distance, so 10 m from the camera; the silent case below uses 400, which is 20 m.
  m_pShooter->m_fCameraSqrDistance = 100.0f;
  pGas->CastDamage(m_pShooter);
  EXPECT_TRUE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pGas));
  EXPECT_EQ(pGas->m_pOwner.Get(), m_pShooter);
  EXPECT_FLOAT_EQ(pGas->m_fLastTickTime, GameManager::m_fTime);
  EXPECT_EQ(pGas->m_iLastSoundIndex, 0);
  EXPECT_TRUE(pGas->m_pAudioSource->isPlaying());
  const float fStart = GameManager::m_fTime;
  // 18 frames are 0.6 s, enough for one tick but short of the 1 s lifetime.
  Frames(18);
  // Ticks every 0.5 s.
  EXPECT_GT(pGas->m_fLastTickTime, fStart + 0.5f);
  EXPECT_LE(pGas->m_fLastTickTime, GameManager::m_fTime);
  // Now 38 frames, about 1.27 s, have passed since the cast, so the lifetime is over.
  Frames(20);
  EXPECT_FALSE(pGas->m_bActiveGo);
  EXPECT_FALSE(m_pMatch->m_pAllDamageUnitHashSet.Contains(pGas));
}

TEST_F(EffectUnitsTest, PoisonGasIsSilentForAnOwnerFarFromTheCamera) {
  auto pPool = PoolOf<PoisonGas>("Gas", kGasJson);
  PoisonGas* pGas = pPool->Take(1.0f);
  m_pShooter->m_fCameraSqrDistance = 400.0f;
  pGas->CastDamage(m_pShooter);
  EXPECT_FALSE(pGas->m_pAudioSource->isPlaying());
  // Still -1, so no clip was even chosen, whereas the audible gas above ends with index 0.
  EXPECT_EQ(pGas->m_iLastSoundIndex, -1);
}

}  // namespace
}  // namespace torvane
