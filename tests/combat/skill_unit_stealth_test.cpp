// Stealth: how the caster hides, what breaks it, and when its unit goes back.

#include <gtest/gtest.h>

#include <functional>

#include "combat/skill_unit_world.h"
#include "platform/Material.h"

namespace torvane {
namespace {

// Casts stealth for one fighter and follows its state, the list of characters hidden from the
// rivals, and the pooled unit behind the skill. Each test casts, lets time pass, ends the stealth
// by a reveal or by death, and checks when the unit goes back. Cases run one after another on the
// same caster, so each has to last until its unit has returned.
class SkillUnitStealthTest : public test::SkillUnitWorld {
 protected:
  void SetUp() override {
    SkillUnitWorld::SetUp();
    GiveSkill(EMagic::Stealth, 0.0f, 0.0f);
    // An attack with an empty hand only ends the stealth.
    m_pShooter->m_pAcitveItem = nullptr;
  }

  Stealth* Cast() {
    // The unit has to be looked up before the release, while it is still the next one the pool
    // will hand out.
    Stealth* pStealth = NextOut(m_pMatch->m_pStealthPool);
    Release();
    return pStealth;
  }
  EStealthState State() const { return m_pShooter->m_eStealthState; }
  bool HiddenFromRivals() { return m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamB].Contains(m_pShooter); }
  static float Now() { return GameManager::m_fTime; }
};

TEST_F(SkillUnitStealthTest, TheCasterTurnsSeeThroughOnThePlayersTeamAndVanishesOnTheOther) {
  struct Case {
    const char* sName;
    ETeam ePlayerTeam;
    EStealthState eState;
  };
  const Case cases[] = {
      {"PlayersTeam", ETeam::TeamA, EStealthState::Translucent},
      {"OtherTeam", ETeam::TeamB, EStealthState::Disappear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // The player's team decides only how the caster looks. In both cases it is team B that cannot
    // see it.
    m_pMatch->m_ePlayerTeam = c.ePlayerTeam;
    Stealth* pStealth = Cast();
    ASSERT_TRUE(pStealth->m_bActiveGo);
    EXPECT_EQ(State(), c.eState);
    EXPECT_TRUE(HiddenFromRivals());
    // No time limit of its own.
    RunFor(5.0f);
    EXPECT_EQ(State(), c.eState);
    EXPECT_TRUE(pStealth->m_bActiveGo);
    m_pShooter->SetStealthState(EStealthState::None);
    // Just over the two seconds that the unit stays out after a reveal.
    RunFor(2.1f);
    EXPECT_FALSE(pStealth->m_bActiveGo);
    EXPECT_FALSE(HiddenFromRivals());
  }
  // The see-through shader comes from its asset; the others by name.
  EXPECT_TRUE(Stealth::m_bShaderLoaded);
  EXPECT_EQ(Stealth::m_pTranslucentShader, Shader::Find("Custom/Translucent"));
  EXPECT_EQ(Stealth::m_pCharacterShader, Shader::Find("Universal Render Pipeline/Lit"));
}

TEST_F(SkillUnitStealthTest, StealthBreaksAndItsUnitGoesBackTwoSecondsAfterTheReveal) {
  Role* pRival = Stand(ETeam::TeamB, {0.0f, 0.0f, 2.1f});
  struct Case {
    const char* sName;
    std::function<void()> breakIt;
  };
  const Case cases[] = {
      {"Hit", [&] { m_pShooter->BeHit(pRival, 1.0f, 0); }},
      {"RivalNearerThanTwoMetres",
       [&] {
         MoveTo(pRival, {0.0f, 0.0f, 1.9f});
       }},
      {"Attack", [&] { m_pShooter->OnTouchDownA(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    // The case with the near rival leaves it at 1.9 m, where it would break the next stealth at
    // once. 2.1 m is just outside the 2 m limit.
    MoveTo(pRival, {0.0f, 0.0f, 2.1f});
    Stealth* pStealth = Cast();
    // A rival 2.1 m away and a hit long ago leave it on.
    RunFor(0.5f);
    ASSERT_EQ(State(), EStealthState::Translucent);
    c.breakIt();
    Frames(1);
    EXPECT_EQ(State(), EStealthState::None);
    EXPECT_TRUE(pStealth->m_bRevealed);
    // One frame and 1.9 s stay short of two seconds after the reveal, and the 0.2 s that follow go
    // past them.
    RunFor(1.9f);
    EXPECT_TRUE(pStealth->m_bActiveGo);
    RunFor(0.2f);
    EXPECT_FALSE(pStealth->m_bActiveGo);
  }
}

TEST_F(SkillUnitStealthTest, ADeadCasterComesOutOfStealthAndTheUnitGoesBackAtOnce) {
  Stealth* pStealth = Cast();
  Frames(1);
  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  // A single frame is enough here: death skips the two seconds that follow a reveal.
  Frames(1);
  EXPECT_EQ(State(), EStealthState::None);
  EXPECT_FALSE(pStealth->m_bActiveGo);
}

}  // namespace
}  // namespace torvane
