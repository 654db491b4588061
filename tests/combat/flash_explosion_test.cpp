// The flash of a flash-bang over a running match: who sees it, for how long
// each is blinded, and what walls and running blindness change.

#include <gtest/gtest.h>

#include <string>

#include "combat/SkillUnitFieldWorld.h"

namespace torvane {

// Keeps every blindness it makes, so that a test can find those handed out.
class NotedBlindness : public BlindnessBuff {
  TORVANE_COMPONENT(NotedBlindness)

  void OnNewGameObject() override {
    BlindnessBuff::OnNewGameObject();
    // Runs when an object is made, not at each Take, so a blindness that is reused after the list
    // was cleared would not be found.
    s_pMade.push_back(this);
  }
  // Those out of their pool now, on someone.
  static std::vector<NotedBlindness*> Cast() {
    std::vector<NotedBlindness*> pCast;
    // Objects may be gone or back in their pool while still listed, so each entry is tested for
    // null, for being active and for having an owner.
    for (const Ref<NotedBlindness>& r : s_pMade)
      if (NotedBlindness* p = r.Get(); p && p->m_bActiveGo && p->m_pOwner) pCast.push_back(p);
    return pCast;
  }
  static inline std::vector<Ref<NotedBlindness>> s_pMade;

 private:
  static const RegisterComponent<NotedBlindness, BlindnessBuff> s_Registration;
};
const RegisterComponent<NotedBlindness, BlindnessBuff> NotedBlindness::s_Registration{{}};

namespace {

class FlashExplosionTest : public test::SkillUnitFieldWorld {
 protected:
  void SetUp() override {
    SkillUnitFieldWorld::SetUp();
    // The list is static and outlives a test, so entries of the one before are dropped here.
    NotedBlindness::s_pMade.clear();
  }
  // A flash at the point, thrown by the shooter.
  FlashExplosion* Flash(Vector3 vAt) {
    FlashExplosion* pFlash = m_pMatch->m_pFlashExplosionPool->Take(6.0f);
    pFlash->transform()->SetPosition(vAt);
    // The flash works within this call, so the tests read the results without running a frame.
    pFlash->CastDamage(m_pShooter);
    return pFlash;
  }
};

TEST_F(FlashExplosionTest, RivalsWithinFifteenMetresInSightAreBlindedByWhereTheyLook) {
  // The flash at the head height of everyone (no focus offset), 20 m down the road.
  const Vector3 vFlash{0.0f, 0.0f, 20.0f};
  struct Case {
    const char* sName;
    Vector3 vAt;
    Vector3 vLookAt;
    bool bWall;
    float fSeconds;
  };
  // The base of 5 s becomes 8.75 for a rival, 1.75 times as long, and four tenths of that, 3.5,
  // when looking away. The limit is exclusive: 14.9 m is blinded, 15 m is not. Exactly sideways
  // counts as away, while a look point on the head itself, which gives no direction, counts as
  // looking at the flash.
  const Case cases[] = {
      {"14.9 m, looking at it", {14.9f, 0.0f, 20.0f}, vFlash, false, 8.75f},
      {"15 m", {15.0f, 0.0f, 20.0f}, vFlash, false, 0.0f},
      {"behind a wall", {5.0f, 0.0f, 20.0f}, vFlash, true, 0.0f},
      {"looking exactly sideways", {0.0f, 0.0f, 25.0f}, {5.0f, 0.0f, 25.0f}, false, 3.5f},
      {"looking away", {0.0f, 0.0f, 25.0f}, {0.0f, 0.0f, 30.0f}, false, 3.5f},
      {"looking at nothing from its head", {0.0f, 0.0f, 25.0f}, {0.0f, 0.0f, 25.0f}, false, 8.75f},
  };
  // 70 m from the flash, so the thrower is not blinded and each case has at most one blindness.
  m_pShooter->transform()->SetPosition({0.0f, 0.0f, -50.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // Cleared before the new pool is built, since objects are noted when made and a later clearing
    // could lose some of them.
    NotedBlindness::s_pMade.clear();
    m_pMatch->m_pBlindnessBuffPool =
        PoolOf<BlindnessBuff>(std::string("TestNotedBlind") + c.sName, R"({ "type": "NotedBlindness" })");
    Role* pRival = Fighter(ETeam::TeamB, c.vAt, StaticInfo::SpineTeamB);
    pRival->m_vLookAtPos = c.vLookAt;
    // The wall stands at x 2.5, halfway between the flash at 0 and the rival at 5.
    GameObject* pWall = c.bWall ? Wall("Wall", StaticInfo::Ground, {2.5f, 0.0f, 20.0f}, {0.2f, 4.0f, 4.0f}) : nullptr;
    Flash(vFlash);
    if (c.fSeconds == 0.0f) {
      EXPECT_TRUE(NotedBlindness::Cast().empty());
      EXPECT_FALSE(pRival->m_pPlayingBuffHashSet.contains(EBuffType::Blindness));
    } else {
      ASSERT_EQ(NotedBlindness::Cast().size(), 1u);
      EXPECT_EQ(NotedBlindness::Cast()[0]->m_pOwner.Get(), pRival);
      // The remaining time is the moment of return minus now; it equals the full blindness because
      // no frame has passed.
      EXPECT_NEAR(NotedBlindness::Cast()[0]->m_fCollectTime - GameManager::m_fTime, c.fSeconds, 1e-4f);
    }
    if (pWall) DestroyImmediate(pWall);
    pRival->gameObject()->SetActive(false);
    // Emptying the team's list as well keeps this rival out of the next case's flash.
    m_pMatch->m_pAllCharacterDict[ETeam::TeamB].clear();
  }
}

TEST_F(FlashExplosionTest, TheThrowerIsBlindedForTheBaseTimeAndMatesNever) {
  m_pMatch->m_pBlindnessBuffPool = PoolOf<BlindnessBuff>("TestNotedBlindThrower", R"({ "type": "NotedBlindness" })");
  Role* pMate = Fighter(ETeam::TeamA, {2.0f, 0.0f, 5.0f}, StaticInfo::SpineTeamA);
  // The mate is 2 m from the flash and looks straight at it, so just its team can spare it.
  pMate->m_vLookAtPos = {0.0f, 0.0f, 5.0f};
  struct Case {
    const char* sName;
    Vector3 vLookAt;
    float fSeconds;
  };
  // The thrower gets the base of 5 s without the rivals' factor of 1.75, and four tenths of it, 2
  // s, when looking away.
  const Case cases[] = {{"looking at it", {0.0f, 0.0f, 10.0f}, 5.0f}, {"looking away", {0.0f, 0.0f, -10.0f}, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // A running blindness is left as it is, so a leftover entry would spoil the second case.
    m_pShooter->m_pPlayingBuffHashSet.clear();
    m_pShooter->m_vLookAtPos = c.vLookAt;
    Flash({0.0f, 0.0f, 5.0f});
    ASSERT_EQ(NotedBlindness::Cast().size(), 1u) << "the mate is never blinded";
    EXPECT_EQ(NotedBlindness::Cast()[0]->m_pOwner.Get(), m_pShooter);
    EXPECT_NEAR(NotedBlindness::Cast()[0]->m_fCollectTime - GameManager::m_fTime, c.fSeconds, 1e-4f);
    // Sent back so that Cast finds just the next case's blindness.
    NotedBlindness::Cast()[0]->Collect();
  }
  EXPECT_FALSE(pMate->m_pPlayingBuffHashSet.contains(EBuffType::Blindness));
}

TEST_F(FlashExplosionTest, AnUnseenRivalIsBlindedAndARunningBlindnessKeepsItsTime) {
  m_pMatch->m_pBlindnessBuffPool = PoolOf<BlindnessBuff>("TestNotedBlindRunning", R"({ "type": "NotedBlindness" })");
  m_pShooter->transform()->SetPosition({0.0f, 0.0f, -50.0f});
  Role* pHidden = Fighter(ETeam::TeamB, {0.0f, 0.0f, 3.0f}, StaticInfo::SpineTeamB);
  // Listed under the thrower's team as unseen by it; the flash must reach the rival all the same.
  m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Add(pHidden);
  Role* pBlind = Fighter(ETeam::TeamB, {0.0f, 0.0f, -3.0f}, StaticInfo::SpineTeamB);
  for (Role* pRival : {pHidden, pBlind}) pRival->m_vLookAtPos = Vector3::zero() + Vector3{0.0f, 0.0f, 0.001f};
  // A blindness of 1 s, far shorter than what the flash would give, so a restart would show in its
  // end time.
  BlindnessBuff* pRunning = m_pMatch->m_pBlindnessBuffPool->Take(1.0f);
  pRunning->CastDamage(pBlind);
  const float fRunningEnd = pRunning->m_fCollectTime;
  // Forgets the running blindness, which is still out on pBlind, so that Cast finds just what the
  // flash hands out.
  NotedBlindness::s_pMade.clear();
  FlashExplosion* pFlash = Flash(Vector3::zero());
  ASSERT_EQ(NotedBlindness::Cast().size(), 1u);
  EXPECT_EQ(NotedBlindness::Cast()[0]->m_pOwner.Get(), pHidden);
  EXPECT_FLOAT_EQ(pRunning->m_fCollectTime, fRunningEnd);
  // The bang starts again for each one who saw it.
  EXPECT_EQ(pFlash->m_pAudioSource->playCount(), 2);
}

// Needs no fixture, as BlindSeconds is static and works on plain values.
TEST(FlashBlindSecondsTest, TheAngleDecidesBetweenTheBaseTimeAndFourTenthsOfIt) {
  struct Case {
    Vector3 vLookAt;
    bool bThrower;
    float fSeconds;
  };
  // A head at the origin, the flash 10 m ahead, a base of 5 s.
  const Case cases[] = {
      {{0.0f, 0.0f, 1.0f}, false, 8.75f}, {{1.0f, 0.0f, 1.0f}, false, 8.75f}, {{1.0f, 0.0f, 0.0f}, false, 3.5f},
      {{0.0f, 0.0f, -1.0f}, false, 3.5f}, {{0.0f, 0.0f, 1.0f}, true, 5.0f},   {{0.0f, 1.0f, 0.0f}, true, 2.0f},
      {{0.0f, 0.0f, 0.0f}, true, 5.0f},
  };
  // A look 45 degrees off still gives the full time and 90 degrees, sideways or straight up, gives
  // four tenths. For a rival that is 8.75 or 3.5 s, for the thrower 5 or 2 s, and a zero look
  // vector counts as facing the flash.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FlashExplosion::BlindSeconds(Vector3::zero(), c.vLookAt, {0.0f, 0.0f, 10.0f}, 5.0f, c.bThrower),
                    c.fSeconds);
}

}  // namespace
}  // namespace torvane
