// Damage through BeHit: body parts and armour, life steal, hostility and
// the kill record with the player's feedback.

#include <gtest/gtest.h>

#include <string>

#include "actors/character_frame_world.h"
#include "combat/HealBuff.h"
#include "combat/MeleeWeapon.h"
#include "core/ObjectPool.h"
#include "match/MatchSettleData.h"
#include "platform/LayerMask.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

// Adds the heal buff prefab and its pool to the frame world, so a hit that steals life has a pool
// to take the buff from. Result records are left to the single tests: a killer has one only where
// Record was called for it.
class CharacterHitTest : public test::CharacterFrameWorld {
 protected:
  void SetUp() override {
    CharacterFrameWorld::SetUp();
    Write("HealBuff", R"({ "name": "HealBuff", "components": [ { "type": "HealBuff" } ] })");
    m_pMatch->m_pHealBuffPool = std::make_shared<UnitPool<HealBuff>>("HealBuff");
  }

  // A result record for the character, as the match keeps for its fighters.
  MatchSettleData& Record(const Character* pCharacter) {
    // The lookup makes the entry on first use, and the reference points at the stored record.
    // Tests take it before the hit and read the counters through it afterwards.
    MatchSettleData& record = m_pGameManager->m_pMatchSettleDataDict[pCharacter->m_iId];
    record.m_iId = pCharacter->m_iId;
    return record;
  }
};

// A layer given by name, or (for "CharacterLayerMask") the mask itself as
// area damage passes it; a number past 31 wraps as the bit shift does.
int32_t LayerOf(const std::string& sName) {
  if (sName == "CharacterLayerMask") return StaticInfo::CharacterLayerMask;
  // Adding 32 leaves the low five bits of the number as they were, so a wrapped shift still
  // selects the bit of HeadTeamA and the case expects a headshot.
  if (sName == "HeadTeamA+32") return LayerMask::NameToLayer("HeadTeamA") + 32;
  return LayerMask::NameToLayer(sName);
}

// One hit of 10 on a victim with 100 health. fDealt is the health lost, the body part's share
// times the armour factor: a limb at 0.5 loses 10 * 0.7 * 0.5 = 3.5. bHeadshot is the value BeHit
// must return.
struct DamageCase {
  const char* sName;
  const char* sLayer;
  float fArmor;  // temporary armour factor; 1 without a buff
  float fDealt;  // of 10
  bool bHeadshot;
};

class DamageTableTest : public CharacterHitTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTableTest, DealsTheBodyPartsShareOfTheDamage) {
  const DamageCase& c = GetParam();
  Character* pVictim = MakeCharacter(5, ETeam::TeamB);
  Character* pAttacker = MakeCharacter(6, ETeam::TeamA);
  // The clock is set only for a factor other than 1, so the plain cases also check that an
  // untouched clock leaves the damage as it is.
  if (c.fArmor != 1.0f) pVictim->m_pTemporaryArmorClock.SetTemporary(5.0f, c.fArmor);
  // The victim is in TeamB in each case, yet the layers of both teams are tried: the body part
  // decides the share, not the team in the layer's name.
  EXPECT_EQ(pVictim->BeHit(pAttacker, 10.0f, LayerOf(c.sLayer)), c.bHeadshot);
  EXPECT_FLOAT_EQ(pVictim->m_pCurrentData->m_fHealth, 100.0f - c.fDealt);
}

// The shares are 2.5 for a head, 0.7 for a limb and 1 for the spine or the whole mask. Armour
// multiplies on top, so a head at 0.5 loses 10 * 2.5 * 0.5 = 12.5 and still counts as a headshot.
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTableTest,
    testing::Values(DamageCase{"HeadA", "HeadTeamA", 1.0f, 25.0f, true},
                    DamageCase{"HeadB", "HeadTeamB", 1.0f, 25.0f, true},
                    DamageCase{"LimbA", "LimbTeamA", 1.0f, 7.0f, false},
                    DamageCase{"LimbB", "LimbTeamB", 1.0f, 7.0f, false},
                    DamageCase{"SpineA", "SpineTeamA", 1.0f, 10.0f, false},
                    DamageCase{"SpineB", "SpineTeamB", 1.0f, 10.0f, false},
                    DamageCase{"AreaDamageCountsAsBody", "CharacterLayerMask", 1.0f, 10.0f, false},
                    DamageCase{"LayerPast31Wraps", "HeadTeamA+32", 1.0f, 25.0f, true},
                    DamageCase{"HeadWithArmour", "HeadTeamA", 0.5f, 12.5f, true},
                    DamageCase{"LimbWithArmour", "LimbTeamB", 0.5f, 3.5f, false},
                    DamageCase{"SpineWithArmour", "SpineTeamA", 0.5f, 5.0f, false},
                    DamageCase{"AreaWithArmour", "CharacterLayerMask", 0.5f, 5.0f, false}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.sName); });

TEST_F(CharacterHitTest, AttackersAreRememberedBySide) {
  Character* pVictim = MakeCharacter(5, ETeam::TeamB);
  Character* pRival = MakeCharacter(6, ETeam::TeamA);
  Character* pMate = MakeCharacter(7, ETeam::TeamB);
  // The hit on itself comes first, while both hostility fields are still empty; after the other
  // two hits it could no longer be told apart.
  pVictim->BeHit(pVictim, 1.0f, StaticInfo::CharacterLayerMask);
  EXPECT_FALSE(pVictim->m_pMateHostility);
  EXPECT_FALSE(pVictim->m_pRivalHostility);
  pVictim->BeHit(pRival, 1.0f, StaticInfo::CharacterLayerMask);
  pVictim->BeHit(pMate, 1.0f, StaticInfo::CharacterLayerMask);
  EXPECT_EQ(pVictim->m_pRivalHostility.Get(), pRival);
  EXPECT_EQ(pVictim->m_pMateHostility.Get(), pMate);
}

TEST_F(CharacterHitTest, OnlyTheHitThatKillsIsCounted) {
  Character* pVictim = MakeCharacter(5, ETeam::TeamB);
  Character* pKiller = MakeCharacter(6, ETeam::TeamA);
  MatchSettleData& record = Record(pKiller);
  pVictim->m_pCurrentData->m_fHealth = 5.0f;
  pVictim->BeHit(pKiller, 10.0f, StaticInfo::CharacterLayerMask);
  // This hit lands on a dead victim. It goes to the head, so counting it would show twice, as a
  // streak of 2 and as a headshot kill.
  pVictim->BeHit(pKiller, 10.0f, LayerMask::NameToLayer("HeadTeamB"));
  // 5 - 10 would be -5; health stops at zero.
  EXPECT_FLOAT_EQ(pVictim->m_pCurrentData->m_fHealth, 0.0f);
  EXPECT_EQ(record.m_iKillStreak, 1);
  EXPECT_EQ(record.m_iEnemyKillCount, 1);
  EXPECT_EQ(record.m_iHeadshotKillCount, 0);
  EXPECT_EQ(record.m_iMeleeKillCount, 0);
}

TEST_F(CharacterHitTest, AKillerWithoutARecordCountsNothing) {
  Character* pVictim = MakeCharacter(5, ETeam::TeamB);
  Character* pKiller = MakeCharacter(6, ETeam::TeamA);
  pVictim->m_pCurrentData->m_fHealth = 5.0f;
  pVictim->BeHit(pKiller, 10.0f, StaticInfo::CharacterLayerMask);
  EXPECT_TRUE(pVictim->IsDie());
  // Checks that the kill did not create a record either, as a plain index into the dictionary
  // would.
  EXPECT_FALSE(m_pGameManager->m_pMatchSettleDataDict.contains(pKiller->m_iId));
}

TEST_F(CharacterHitTest, AMeleeKillOfAMateIsAMeleeKillButNoEnemyKill) {
  Character* pVictim = MakeCharacter(5, ETeam::TeamA);
  Character* pKiller = MakeCharacter(6, ETeam::TeamA);
  // The hit itself is an ordinary body hit; the kill counts as melee because of the item the
  // killer holds at that moment.
  pKiller->m_pAcitveItem = GameObject::Create("Sword")->AddComponent<MeleeWeapon>();
  MatchSettleData& record = Record(pKiller);
  pVictim->m_pCurrentData->m_fHealth = 5.0f;
  pVictim->BeHit(pKiller, 10.0f, StaticInfo::CharacterLayerMask);
  EXPECT_EQ(record.m_iMeleeKillCount, 1);
  EXPECT_EQ(record.m_iEnemyKillCount, 0);
  EXPECT_EQ(record.m_iKillStreak, 1);
}

TEST_F(CharacterHitTest, ThePlayersHeadshotKillIsShownWithTheStreak) {
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  GameObject* pMark = GameObject::Create("HeadHit");
  // Starts hidden, so finding it active after the hit means the kill has shown it.
  pMark->SetActive(false);
  pHud->m_pHeadHitGo = pMark;
  Character* pPlayer = MakeCharacter(0, ETeam::TeamA);
  Character* pVictim = MakeCharacter(5, ETeam::TeamB);
  MatchSettleData& record = Record(pPlayer);
  record.m_iKillStreak = 2;
  // A head hit of 10 costs 25 and kills at 20 health, where a body hit would leave 10.
  pVictim->m_pCurrentData->m_fHealth = 20.0f;

  EXPECT_TRUE(pVictim->BeHit(pPlayer, 10.0f, LayerMask::NameToLayer("HeadTeamB")));
  EXPECT_EQ(record.m_iHeadshotKillCount, 1);
  EXPECT_EQ(record.m_iEnemyKillCount, 1);
  EXPECT_EQ(record.m_iKillStreak, 3);
  // The message carries the streak after this kill: 2 from before plus 1.
  EXPECT_EQ(m_pUi->PopMessageText(), "击败 3");
  EXPECT_TRUE(pMark->activeSelf());

  const float fShown = GameManager::m_fTime;
  // The match's action clocks are ticked by hand after each frame, and the mark goes out during
  // this loop. The limit of 3 seconds ends the loop if the mark stays on, so the test fails
  // instead of hanging.
  while (pMark->activeSelf() && GameManager::m_fTime < fShown + 3.0f) {
    Frames(1);
    m_pMatch->TickActionClocks();
  }
  EXPECT_FALSE(pMark->activeSelf());
  EXPECT_NEAR(GameManager::m_fTime - fShown, 2.0f, 0.05f);
}

TEST_F(CharacterHitTest, AKillOfThePlayersOwnSideIsNotAnnounced) {
  Character* pPlayer = MakeCharacter(0, ETeam::TeamA);
  Character* pMate = MakeCharacter(5, ETeam::TeamA);
  MatchSettleData& record = Record(pPlayer);
  pMate->m_pCurrentData->m_fHealth = 1.0f;
  pMate->BeHit(pPlayer, 10.0f, StaticInfo::CharacterLayerMask);
  EXPECT_EQ(record.m_iKillStreak, 1);
  // The kill still raises the streak, but a victim of the player's own team leaves no message
  // waiting.
  EXPECT_TRUE(m_pUi->PopMessageText().empty());
}

TEST_F(CharacterHitTest, ThePlayerHitShakesTheCamera) {
  Character* pPlayer = MakeCharacter(0, ETeam::TeamA);
  pPlayer->BeHit(MakeCharacter(5, ETeam::TeamB), 10.0f, LayerMask::NameToLayer("LimbTeamA"));
  // Both forces follow the damage after the limb share, 10 * 0.7 = 7, which gives 0.875 and 0.021.
  // Only their size is compared, so either sign passes.
  EXPECT_FLOAT_EQ(std::abs(m_pCamera->m_fShakeRotForce), 7.0f * 0.125f);
  EXPECT_FLOAT_EQ(std::abs(m_pCamera->m_fShakeZForce), 7.0f * 0.003f);
}

// An attacker that gets back half of the damage it deals. It starts at 50 health, so a heal of 5
// is visible and stays well below the 100 of its definition.
class LifeStealTest : public CharacterHitTest {
 protected:
  void SetUp() override {
    CharacterHitTest::SetUp();
    CharacterInitial& vampire = DefineCharacter(ECharacterType::Zombie);
    vampire.m_fHealth = 100.0f;
    vampire.m_fStamina = 8.0f;
    vampire.SetSuckBlood(0.5f);
    m_pAttacker = MakeCharacter(6, ETeam::TeamA);
    // Swaps the definition the character was made with for the life-stealing one. The attacker
    // holds only a pointer to it, and a test can switch the trait off by pointing back at
    // m_Definition.
    m_pAttacker->m_pInitialData = &vampire;
    m_pAttacker->m_pCurrentData->m_fHealth = 50.0f;
    m_pVictim = MakeCharacter(5, ETeam::TeamB);
    Frames(1);
  }

  // Health of the attacker after running for the seconds.
  float HealthAfter(float fSeconds) {
    // Runs whole frames, so it may pass the end by part of one. Calls add up: 0.9 and then 0.2
    // seconds look at the attacker about 1.1 seconds after the hit.
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
    return m_pAttacker->m_pCurrentData->m_fHealth;
  }

  Character* m_pAttacker = nullptr;
  Character* m_pVictim = nullptr;
};

TEST_F(LifeStealTest, TheAttackerHealsOneSecondLater) {
  m_pVictim->BeHit(m_pAttacker, 10.0f, StaticInfo::CharacterLayerMask);
  EXPECT_TRUE(m_pAttacker->m_pPlayingBuffHashSet.contains(EBuffType::Heal));
  EXPECT_FLOAT_EQ(HealthAfter(0.9f), 50.0f);
  // Half of the 10 damage arrives in one piece: still 50 at 0.9 seconds, 55 after the first
  // second.
  EXPECT_FLOAT_EQ(HealthAfter(0.2f), 55.0f);
  // The aura ends with its lifetime and leaves the playing set.
  HealthAfter(1.0f);
  EXPECT_FALSE(m_pAttacker->m_pPlayingBuffHashSet.contains(EBuffType::Heal));
  EXPECT_FLOAT_EQ(m_pAttacker->m_pCurrentData->m_fHealth, 55.0f);
}

TEST_F(LifeStealTest, NoSecondHealWhileOnePlays) {
  m_pVictim->BeHit(m_pAttacker, 10.0f, StaticInfo::CharacterLayerMask);
  // A second heal would add 10 for these 20 damage. The attacker ends at 55 and the pool has made
  // a single buff, so the hit was ignored for healing, not queued or added to the first.
  m_pVictim->BeHit(m_pAttacker, 20.0f, StaticInfo::CharacterLayerMask);
  EXPECT_EQ(m_pMatch->m_pHealBuffPool->MadeCount(), 1u);
  EXPECT_FLOAT_EQ(HealthAfter(1.5f), 55.0f);
}

TEST_F(LifeStealTest, AnAttackerWithoutLifeStealGetsNothing) {
  m_pAttacker->m_pInitialData = m_Definition;
  m_pVictim->BeHit(m_pAttacker, 10.0f, StaticInfo::CharacterLayerMask);
  // Nothing was taken from the pool at all, so this is no buff rather than a buff that heals zero.
  EXPECT_EQ(m_pMatch->m_pHealBuffPool->MadeCount(), 0u);
  EXPECT_FLOAT_EQ(HealthAfter(1.5f), 50.0f);
}

}  // namespace
}  // namespace torvane
