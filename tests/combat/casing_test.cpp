/*
 * Throws pooled casings and checks the random draws behind a throw, the one landing sound, the
 * reuse of its clip, the spin and the return to the pool. Eject takes a casing from the match's
 * pool and throws it, then SecondsToSound steps frames until its audio source plays. The casings
 * live for 1 s, so a test that wants the same one back has to run that time out first.
 */
#include <gtest/gtest.h>

#include "combat/Casing.h"
#include "combat/CombatTestWorld.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

namespace torvane {
namespace {

class CasingTest : public test::CombatTestWorld {
 protected:
  // A casing from the match's pool for 1 s, placed and thrown as a gun does.
  Casing* Eject() {
    Casing* pCasing = m_pMatch->m_pBigCasingPool->Take(1.0f);
    EXPECT_NE(pCasing, nullptr);
    if (!pCasing) return nullptr;
    pCasing->transform()->SetPositionAndRotation(Vector3{0.0f, 1.5f, 0.0f}, Quaternion::identity());
    pCasing->Play();
    return pCasing;
  }

  // Runs frames until the casing's landing sound plays; the seconds since
  // the start, or a negative number when it never did within iMaxFrames.
  float SecondsToSound(Casing* pCasing, int iMaxFrames) {
    const float fStart = GameManager::m_fTime;
    for (int i = 0; i < iMaxFrames; ++i) {
      Frames(1);
      // Looked at once a frame, so the result can be up to one frame later than the drawn delay.
      if (pCasing->audioSource->isPlaying()) return GameManager::m_fTime - fStart;
    }
    return -1.0f;
  }
};

TEST_F(CasingTest, ThrowDrawsTheDelayThenThreeTorquesThenTheThreeForces) {
  Casing* pCasing = m_pMatch->m_pBigCasingPool->Take(1.0f);
  ASSERT_NE(pCasing, nullptr);
  // The seven draws are replayed from the state saved here. They must end in the state Play left,
  // and the first value must equal the delay, so a draw added to Play or moved ahead of the delay
  // fails the test.
  const Random::State before = Random::state();
  pCasing->Play();
  const Random::State after = Random::state();

  Random::SetState(before);
  const float fDelay = Random::Range(0.25f, 0.85f);
  for (int i = 0; i < 3; ++i) Random::Range(pCasing->minimumRotation, pCasing->maximumRotation);
  Random::Range(pCasing->minimumXForce, pCasing->maximumXForce);
  Random::Range(pCasing->minimumYForce, pCasing->maximumYForce);
  Random::Range(pCasing->minimumZForce, pCasing->maximumZForce);
  EXPECT_EQ(Random::state(), after);
  EXPECT_FLOAT_EQ(pCasing->m_pSoundClock.m_fDuration, fDelay);
  EXPECT_GE(fDelay, 0.25f);
  EXPECT_LE(fDelay, 0.85f);
}

TEST_F(CasingTest, ItSoundsOnceWithinItsDelayAndIsBackInItsPoolAfterASecond) {
  // The fallback keeps the division by fFrame below from dividing by zero when no frame time is
  // set yet.
  const float fFrame = Time::deltaTime() > 0.0f ? Time::deltaTime() : 1.0f / 30.0f;
  for (int iThrow = 0; iThrow < 6; ++iThrow) {
    Casing* pCasing = Eject();
    ASSERT_NE(pCasing, nullptr);
    const float fSeconds = SecondsToSound(pCasing, 40);
    SCOPED_TRACE(::testing::Message() << "throw " << iThrow);
    EXPECT_GE(fSeconds, 0.25f);
    EXPECT_LE(fSeconds, 0.85f + fFrame + 1e-4f);
    // The cast drops the fraction and the two extra frames make up for it. With a frame of 0.04 s
    // and a sound at 0.5 s, 12.5 becomes 12, and 14 frames reach 1.06 s, past the lifetime.
    Frames(static_cast<int>((1.0f - fSeconds) / fFrame) + 2);
    EXPECT_FALSE(pCasing->m_bActiveGo);
    EXPECT_FALSE(pCasing->gameObject()->activeSelf());
  }
}

TEST_F(CasingTest, ASingleClipIsPutOnTheSourceOnceAndPlayedAtEveryThrow) {
  Casing* pFirst = Eject();
  ASSERT_NE(pFirst, nullptr);
  ASSERT_EQ(pFirst->casingSounds.size(), 1u);
  ASSERT_GT(SecondsToSound(pFirst, 40), 0.0f);
  EXPECT_EQ(pFirst->audioSource->clip(), pFirst->casingSounds[0]);
  EXPECT_EQ(pFirst->m_iLastSoundIndex, 0);
  Frames(40);
  ASSERT_FALSE(pFirst->m_bActiveGo);

  // Someone else's clip on the source stays: the drawn index did not change.
  const AudioClipHandle pOther = AudioClip::Load("Audio/Shot");
  ASSERT_NE(pOther, nullptr);
  Casing* pAgain = Eject();
  // It must be the same casing, because the last sound index under test is kept on the instance.
  ASSERT_EQ(pAgain, pFirst);
  // Set after the throw but before the delay ends, so a fresh assignment at the sound would
  // overwrite it.
  pAgain->audioSource->SetClip(pOther);
  ASSERT_GT(SecondsToSound(pAgain, 40), 0.0f);
  EXPECT_EQ(pAgain->audioSource->clip(), pOther);
}

TEST_F(CasingTest, ThrownCasingsSpin) {
  Casing* pCasing = Eject();
  ASSERT_NE(pCasing, nullptr);
  const Quaternion qBefore = pCasing->transform()->rotation();
  Frames(1);
  EXPECT_GT(Quaternion::Angle(qBefore, pCasing->transform()->rotation()), 1.0f);
}

}  // namespace
}  // namespace torvane
