/*
 * Checks a character's health and stamina limits, its healing and injury over time, and the rule
 * by which pooled units give themselves back. CharacterTest sets up a game manager and a match,
 * and Make adds characters that share one definition; tests then write fields directly and either
 * call a method or step frames. PoolUnitTest starts with the game manager alone and leaves the
 * rest to each test. A frame is a thirtieth of a second, so the frame counts are chosen to end
 * just before or well after a clock runs out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/PoolUnitBase.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

class CharacterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The player's id and the health adjustment are statics shared by the whole test program. The
    // old values are saved before they are overwritten, so TearDown can put them back for later
    // tests.
    m_fOldAdjustment = StaticInfo::PlayerHPAdjustment;
    m_iOldPlayerId = StaticInfo::PlayerId;
    StaticInfo::PlayerHPAdjustment = 3.0f;
    StaticInfo::PlayerId = 0;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    // Makes team A the player's side, which decides whether a character with id 5 counts as an
    // ally or a rival.
    m_pMatch->m_ePlayerTeam = ETeam::TeamA;
    m_Definition.m_fHealth = 100.0f;
    m_Definition.m_fStamina = 8.0f;
    m_Definition.m_fMana = 50.0f;
  }
  void TearDown() override {
    StaticInfo::PlayerHPAdjustment = m_fOldAdjustment;
    StaticInfo::PlayerId = m_iOldPlayerId;
    test::EngineTest::TearDown();
  }

  // Skips Init and fills in just what the health code reads. A match must exist, because
  // m_pCurrentData is written at once and stays null on a character made outside a match.
  template <class T = Character>
  T* Make(int32_t iId, ETeam eTeam, float fHealth) {
    T* pCharacter = GameObject::Create("Character")->AddComponent<T>();
    pCharacter->m_iId = iId;
    pCharacter->m_eTeam = eTeam;
    pCharacter->m_pInitialData = &m_Definition;
    pCharacter->m_pCurrentData->m_fHealth = fHealth;
    return pCharacter;
  }

  // Characters point at this object. As a member of the fixture it outlives them, since it goes
  // away after TearDown.
  CharacterInitial m_Definition;
  Match* m_pMatch = nullptr;
  float m_fOldAdjustment = 0.0f;
  int32_t m_iOldPlayerId = 0;
};

struct ClampCase {
  const char* sName;
  int32_t iId;  // 0 is the player
  ETeam eTeam;
  float fAdjustment;
  float fExpected;  // from 1000 health, definition 100, +10 worn
};

class HealthClampTest : public CharacterTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(HealthClampTest, CapsHealthAtTheMaximum) {
  const ClampCase& c = GetParam();
  StaticInfo::PlayerHPAdjustment = c.fAdjustment;
  // 1000 lies above the highest maximum in the table, 910, so the clamp always has something to
  // cut.
  Character* pCharacter = Make(c.iId, c.eTeam, 1000.0f);
  pCharacter->m_fAdditionalHealth = 10.0f;
  pCharacter->HealthClamp();
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fHealth, c.fExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthClampTest,
                         testing::Values(ClampCase{"PlayerScaledByDifficulty", 0, ETeam::TeamA, 3.0f, 310.0f},
                                         ClampCase{"PlayerOnEasyGetsNoBonus", 0, ETeam::TeamA, 9.0f, 910.0f},
                                         ClampCase{"AllyOnNormal", 5, ETeam::TeamA, 3.0f, 110.0f},
                                         ClampCase{"AllyOnEasyGets100More", 5, ETeam::TeamA, 5.6f, 210.0f},
                                         ClampCase{"AllyAtTheLimitGetsNone", 5, ETeam::TeamA, 5.5f, 110.0f},
                                         ClampCase{"RivalOnEasyGetsNone", 5, ETeam::TeamB, 9.0f, 110.0f}),
                         [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.sName); });

// The clamp only lowers. At 40 of 100 it must not act as a heal.
TEST_F(CharacterTest, HealthBelowTheMaximumIsKept) {
  Character* pCharacter = Make(5, ETeam::TeamB, 40.0f);
  pCharacter->HealthClamp();
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fHealth, 40.0f);
}

TEST_F(CharacterTest, MaximaAddWornAndTemporaryBonuses) {
  Character* pCharacter = Make(5, ETeam::TeamB, 1.0f);
  pCharacter->m_fAdditionalStamina = 2.0f;
  pCharacter->m_fAdditionalMana = 5.0f;
  Frames(1);
  pCharacter->m_pTemporaryStaminaClock.SetTemporary(1.0f, 3.0f);
  // 8 defined + 2 worn + 3 temporary = 13. After 40 frames, about 1.33 s, the one-second bonus has
  // run out and 10 remains.
  EXPECT_FLOAT_EQ(pCharacter->MaxStamina(), 13.0f);
  EXPECT_FLOAT_EQ(pCharacter->MaxMana(), 55.0f);
  Frames(40);
  EXPECT_FLOAT_EQ(pCharacter->MaxStamina(), 10.0f);
}

// Three heal ticks half a second apart, capped at the maximum; the player's
// HUD follows every tick.
TEST_F(CharacterTest, HealTicksUntilTheCountRunsOut) {
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  Role* pPlayer = Make<Role>(0, ETeam::TeamA, 200.0f);  // maximum 300
  // The match has to know its player before the ticks start, as the health bar checked at the end
  // is his.
  m_pMatch->m_pPlayer = pPlayer;
  Frames(1);
  pPlayer->m_iHealOrInjuryCout = 3;
  pPlayer->m_fHealOrInjury = 40.0f;
  pPlayer->m_pHealOrInjuryClock.Begin(0.5f);

  std::vector<float> pHealth;
  // 60 frames are 2 seconds, enough for ticks at about 0.5, 1.0 and 1.5 s and some time after the
  // last.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const float fNow = pPlayer->m_pCurrentData->m_fHealth;
    // Records changes only, so the list holds one entry per effective tick. The first is compared
    // with the starting 200, as there is no earlier entry.
    if (pHealth.empty() ? fNow != 200.0f : fNow != pHealth.back()) pHealth.push_back(fNow);
  }
  // The third tick would reach 320 and is cut to the maximum of 300.
  EXPECT_EQ(pHealth, (std::vector<float>{240.0f, 280.0f, 300.0f}));
  EXPECT_EQ(pPlayer->m_iHealOrInjuryCout, 0);
  EXPECT_FLOAT_EQ(pHud->m_fHealthBarFillAmount, 1.0f);
}

// Two ticks of 25 take 30 health to 5 and then to 0, not to -20. Death stops the ticking, so 3 of
// the 5 remain although 2 seconds would have been enough for all.
TEST_F(CharacterTest, InjuryStopsAtZeroAndTheDeadDoNotTick) {
  Character* pCharacter = Make(5, ETeam::TeamB, 30.0f);
  Frames(1);
  pCharacter->m_iHealOrInjuryCout = 5;
  pCharacter->m_fHealOrInjury = -25.0f;
  pCharacter->m_pHealOrInjuryClock.Begin(0.1f);
  Frames(60);
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fHealth, 0.0f);
  EXPECT_TRUE(pCharacter->IsDie());
  EXPECT_EQ(pCharacter->m_iHealOrInjuryCout, 3);
}

TEST_F(CharacterTest, OutsideAMatchOnlyTheBodyIsMadeKinematic) {
  // Removed at once, so that the character made below wakes up without a match.
  DestroyImmediate(m_pMatch->gameObject());
  GameObject* pObject = GameObject::Create("Menu character");
  Rigidbody* pBody = pObject->AddComponent<Rigidbody>();
  // On an inactive object the new component does not wake yet. That leaves time to assign the body
  // before SetActive runs the start-up code that uses it.
  pObject->SetActive(false);
  Character* pCharacter = pObject->AddComponent<Character>();
  pCharacter->m_pCharacterController = pBody;
  pObject->SetActive(true);
  EXPECT_TRUE(pBody->isKinematic());
  EXPECT_EQ(pCharacter->m_pCurrentData, nullptr);
  // IsDie has to cope with the missing current data and report a menu character as alive.
  EXPECT_FALSE(pCharacter->IsDie());
}

// ---- The collect rule ------------------------------------------------------

class PoolUnitTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
};

TEST_F(PoolUnitTest, GivesItselfBackOnceAfterItsLifetime) {
  PoolUnitBase* pUnit = GameObject::Create("Effect")->AddComponent<PoolUnitBase>();
  std::vector<bool> pActiveWhenReturned;
  // Notes whether the object is still active at the moment of return, so both the number of
  // returns and their order relative to switching off can be checked.
  pUnit->m_pCollectHandler = [&](PoolUnitBase* p) { pActiveWhenReturned.push_back(p->gameObject()->activeSelf()); };
  Frames(1);
  // Marks the unit as handed out, which a pool would otherwise do. Collect clears it again, and
  // that is what makes a second Collect do nothing.
  pUnit->m_bActiveGo = true;
  pUnit->m_fCollectTime = GameManager::m_fTime + 0.21f;
  Frames(6);  // 0.2 s: not yet past the collect time
  EXPECT_TRUE(pActiveWhenReturned.empty());
  // Eight frames are about 0.27 s, past the 0.21 s set above.
  Frames(2);
  EXPECT_EQ(pActiveWhenReturned, (std::vector<bool>{true}));
  EXPECT_FALSE(pUnit->m_bActiveGo);
  EXPECT_FALSE(pUnit->gameObject()->activeSelf());

  pUnit->Collect();
  EXPECT_EQ(pActiveWhenReturned.size(), 1u);
}

TEST_F(PoolUnitTest, CharactersDoNotCollectOnTime) {
  // Needed before the character is added, or m_pCurrentData would be null on the next lines.
  GameObject::Create("Match")->AddComponent<Match>();
  Character* pCharacter = GameObject::Create("Character")->AddComponent<Character>();
  pCharacter->m_pCurrentData->m_fHealth = 10.0f;
  int iReturns = 0;
  pCharacter->m_pCollectHandler = [&](PoolUnitBase*) { ++iReturns; };
  pCharacter->m_bActiveGo = true;
  // Already in the past, so a plain pool unit would go back on its next update. A living character
  // must ignore it.
  pCharacter->m_fCollectTime = 0.0f;
  Frames(10);
  EXPECT_EQ(iReturns, 0);
  EXPECT_TRUE(pCharacter->gameObject()->activeSelf());
}

// The first read in a frame is kept until the next one. A move made directly on the transform
// after that read stays unseen for the rest of the frame, as the second check shows.
TEST_F(PoolUnitTest, PositionIsReadOncePerFrame) {
  Unit* pUnit = GameObject::Create("Unit")->AddComponent<Unit>();
  Frames(1);
  pUnit->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(pUnit->LocalPosCache(), Vector3(1, 0, 0));
  pUnit->transform()->SetLocalPosition({2, 0, 0});
  EXPECT_EQ(pUnit->LocalPosCache(), Vector3(1, 0, 0));
  Frames(1);
  EXPECT_EQ(pUnit->LocalPosCache(), Vector3(2, 0, 0));

  const Quaternion qTurn = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(pUnit->LocalQuaternionCache().w, 1.0f);
  // The setter refreshes the cached rotation as well, so the new facing counts in the same frame
  // although the identity was already read. A quarter turn about the vertical takes forward from
  // +z to +x.
  pUnit->SetLocalQuaternionCache(qTurn);
  const Vector3 vForward = pUnit->ForwardCache();
  EXPECT_NEAR(vForward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(vForward.z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace torvane
