// The skill units that act on the characters around them: the healing
// circle, the stomp, the silence and the celerity spells.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "combat/FieldUnits.h"
#include "combat/skill_unit_world.h"

namespace torvane {
namespace {

// Casts area skills from a shooter of team A and checks whom the resulting unit reaches, when, and
// for how long. Each test stands characters just inside and just outside a radius, gets hold of
// the pool's next unit with NextOut before the cast, casts, and then steps frames while it reads
// health, clocks and buff sets. The order matters: the pointer from NextOut is the only handle the
// test has on the unit that the cast takes out. Pairs such as 6.9 and 7.1 m pin a radius from both
// sides, and rivals or mates within reach pin the team rule.
class SkillUnitAreaTest : public test::SkillUnitWorld {
 protected:
  static float Now() { return GameManager::m_fTime; }
  static float Frame() { return GameManager::m_fDeltaTime; }
  bool InMagicDict(const Unit* pUnit, EMagic eMagic) {
    // Only team A's list is searched, which is enough because the shooter casts for that team.
    const std::vector<Unit*>& pList = m_pMatch->m_pAllMagicDict[ETeam::TeamA][eMagic];
    return std::find(pList.begin(), pList.end(), pUnit) != pList.end();
  }
};

// Ticks and heals are recorded apart, since a heal lands 0.35 s after its tick. Ticks fall a
// little after 0.5, 1.0, 1.5 and 2.0 s, so within the 2.2 s watched there are four of them but
// only three heals: the fourth would land after 2.35 s.
TEST_F(SkillUnitAreaTest, HealingCircleHealsTheCasterAndMatesWithinSevenMetresAfterEachTick) {
  GiveSkill(EMagic::HealCircle, 0.0f, 3.2f);
  Role* pNear = Stand(ETeam::TeamA, {0.0f, 0.0f, 6.9f});
  Role* pFar = Stand(ETeam::TeamA, {0.0f, 0.0f, 7.1f});
  Role* pRival = Stand(ETeam::TeamB, {0.0f, 0.0f, 1.0f});
  const std::vector<Character*> pAll{m_pShooter, pNear, pFar, pRival};
  // Holds the health last seen for each character, so that a change between two frames counts as
  // one heal.
  std::map<Character*, float> fHealth;
  for (Character* p : pAll) fHealth[p] = 50.0f;
  for (Character* p : pAll) p->m_pCurrentData->SetHealth(50.0f);

  HealCircle* pCircle = NextOut(m_pMatch->m_pHealCirclePool);
  m_pShooter->MagicTrigger();
  ASSERT_TRUE(pCircle->m_bActiveGo);
  const float fCast = Now();
  EXPECT_NEAR(pCircle->m_fCollectTime - fCast, 10.0f, 1e-4f);
  EXPECT_TRUE(InMagicDict(pCircle, EMagic::HealCircle));

  std::vector<float> fTicks;
  std::map<Character*, std::vector<float>> fHeals;
  float fLastTick = pCircle->m_fLastTickTime;
  while (Now() < fCast + 2.2f) {
    Frames(1);
    // The assignment inside the call both stores the new tick and moves the last seen one on, so a
    // tick is recorded once.
    if (pCircle->m_fLastTickTime != fLastTick) fTicks.push_back(fLastTick = pCircle->m_fLastTickTime);
    for (Character* p : pAll) {
      const float fNow = p->m_pCurrentData->GetHealth();
      if (fNow == fHealth[p]) continue;
      // Two heals in the same frame would show as 6.4 here and fail, so each entry in fHeals
      // stands for a single heal.
      EXPECT_NEAR(fNow - fHealth[p], 3.2f, 1e-4f);
      fHealth[p] = fNow;
      fHeals[p].push_back(Now());
    }
  }
  // Ticks come on the first frame more than 0.5 s after the last one.
  ASSERT_EQ(fTicks.size(), 4u);
  // The first tick is measured from the cast, the later ones from the tick before.
  float fPrevious = fCast;
  for (const float fTick : fTicks) {
    EXPECT_GT(fTick - fPrevious, 0.5f);
    EXPECT_LT(fTick - fPrevious, 0.5f + Frame() + 1e-4f);
    fPrevious = fTick;
  }
  for (Character* p : {static_cast<Character*>(m_pShooter), static_cast<Character*>(pNear)}) {
    const std::vector<float>& fTimes = fHeals[p];
    ASSERT_EQ(fTimes.size(), 3u) << (p == m_pShooter ? "caster" : "mate");
    for (size_t i = 0; i < fTimes.size(); ++i) {
      // Heal i belongs to tick i. It may come up to one frame late, because it is only seen when a
      // frame has run.
      EXPECT_GE(fTimes[i] - fTicks[i], 0.35f - 1e-4f);
      EXPECT_LT(fTimes[i] - fTicks[i], 0.35f + Frame() + 1e-4f);
    }
  }
  EXPECT_TRUE(fHeals[pFar].empty());
  EXPECT_TRUE(fHeals[pRival].empty());

  // Runs from the present moment to one frame past the 10 s lifetime, whatever time the loop above
  // has used.
  RunFor(fCast + 10.0f - Now() + Frame());
  EXPECT_FALSE(pCircle->m_bActiveGo);
  EXPECT_FALSE(InMagicDict(pCircle, EMagic::HealCircle));
}

TEST_F(SkillUnitAreaTest, StompHurtsAndKnocksRivalsWithinFourMetresOfTheGroundBelowTheCaster) {
  // The box is 1 m high and centred at -0.5, so its top is at height 0; it reaches 30 m out and so
  // lies under both cases.
  Wall("Ground", StaticInfo::Ground, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
  GiveSkill(EMagic::EchoStomp, 50.0f, 0.0f);
  struct Case {
    const char* sName;
    Vector3 vCaster;
    // Where the stomp is expected to land. The characters are placed around this point and not
    // around the caster, so a stomp at the wrong height is caught by its position.
    Vector3 vCenter;
  };
  const Case cases[] = {
      {"GroundBelow", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      // The ground lies 7 m down: the stomp stays at the caster.
      {"NoGroundWithinSixMetres", {20.0f, 7.0f, 0.0f}, {20.0f, 7.0f, 0.0f}},
  };
  // Those left from the first case stand within 4.1 m of the origin, far outside the 4 m around
  // the second centre at x = 20.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    MoveTo(m_pShooter, c.vCaster);
    Role* pNear = Stand(ETeam::TeamB, c.vCenter + Vector3{3.9f, 0.0f, 0.0f});
    Role* pOut = Stand(ETeam::TeamB, c.vCenter + Vector3{-4.1f, 0.0f, 0.0f});
    Role* pDying = Stand(ETeam::TeamB, c.vCenter + Vector3{0.0f, 0.0f, 3.0f});
    // Less than the 50 damage of the stomp, so this rival dies of it while pNear drops from 100 to
    // 50.
    pDying->m_pCurrentData->SetHealth(30.0f);
    Role* pMate = Stand(ETeam::TeamA, c.vCenter + Vector3{1.0f, 0.0f, 0.0f});
    Role* pInvincible = Stand(ETeam::TeamB, c.vCenter + Vector3{0.0f, 0.0f, -1.0f});
    // Five seconds outlast the cast, which hurts at once: health is checked below without a frame
    // in between.
    pInvincible->m_pInvincibleClock.Begin(5.0f);

    EchoStomp* pStomp = NextOut(m_pMatch->m_pEchoStompPool);
    Release();
    ASSERT_TRUE(pStomp->m_bActiveGo);
    EXPECT_NEAR(Vector3::Distance(pStomp->transform()->position(), c.vCenter), 0.0f, 1e-3f);
    EXPECT_NEAR(pStomp->m_fCollectTime - Now(), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Health(pNear), 50.0f);
    EXPECT_FLOAT_EQ(Health(pOut), 100.0f);
    EXPECT_FLOAT_EQ(Health(pMate), 100.0f);
    EXPECT_FLOAT_EQ(Health(pInvincible), 100.0f);
    EXPECT_FLOAT_EQ(Health(m_pShooter), 100.0f);
    // The fallen rival flies off away from the stomp.
    EXPECT_TRUE(pDying->IsDie());
    EXPECT_EQ(pDying->m_eRagdollForceMode, ERagdollForceMode::WholeBody);
    // The dying rival stands 3 m along +z from the centre, so the push points along +z. The
    // tolerance of 5 is small beside 15000.
    EXPECT_NEAR(Vector3::Distance(pDying->m_vRagdollWholeBodyForce, Vector3{0.0f, 0.0f, 15000.0f}), 0.0f, 5.0f);
    // A rival who survives the stomp takes the caster as the one it is hostile to.
    EXPECT_EQ(pNear->m_pRivalHostility.Get(), m_pShooter);
  }
}

TEST_F(SkillUnitAreaTest, SilenceCatchesRivalsWithinFiveMetresAndThoseWhoWalkIn) {
  GiveSkill(EMagic::SilenceSpell, 0.0f, 0.0f);
  Role* pInside = Stand(ETeam::TeamB, {0.0f, 0.0f, 4.9f});
  // Hidden from the caster's team, and silenced all the same.
  m_pMatch->InvisibleAddToOtherTeam(pInside);
  // Exactly on the radius counts as outside, so the limit is a strict one.
  Role* pEdge = Stand(ETeam::TeamB, {0.0f, 0.0f, 5.0f});
  Role* pWalker = Stand(ETeam::TeamB, {0.0f, 0.0f, 9.0f});
  Role* pMate = Stand(ETeam::TeamA, {0.0f, 0.0f, 1.0f});

  SilenceSpell* pSpell = NextOut(m_pMatch->m_pSilencePool);
  Release();
  ASSERT_TRUE(pSpell->m_bActiveGo);
  EXPECT_NEAR(pSpell->m_fCollectTime - Now(), 2.0f, 1e-4f);
  Frames(1);
  EXPECT_TRUE(pInside->m_pPlayingBuffHashSet.contains(EBuffType::Silence));
  EXPECT_NEAR(pInside->m_pSilenceClock.GetRemaining(), 20.0f, 1e-3f);
  for (Character* p : {static_cast<Character*>(pEdge), static_cast<Character*>(pWalker), static_cast<Character*>(pMate),
                       static_cast<Character*>(m_pShooter)})
    EXPECT_FALSE(p->m_pSilenceClock.IsRunning());

  RunFor(1.0f);
  MoveTo(pWalker, {0.0f, 0.0f, 3.0f});
  Frames(1);
  EXPECT_TRUE(pWalker->m_pSilenceClock.IsRunning());
  // The full 20 s count from the moment of walking in, not from the cast a second earlier.
  EXPECT_NEAR(pWalker->m_pSilenceClock.GetRemaining(), 20.0f, 1e-3f);
  // With the second and the two single frames already run, this passes the 2 s lifetime.
  RunFor(1.0f);
  EXPECT_FALSE(pSpell->m_bActiveGo);
}

TEST_F(SkillUnitAreaTest, CelerityHastensMatesWithinFourMetresAndTheCasterWhereverItStands) {
  GiveSkill(EMagic::CeleritySpell, 0.0f, 0.0f);
  Role* pNear = Stand(ETeam::TeamA, {0.0f, 0.0f, 3.9f});
  // Being listed among the invisible characters must not keep a mate from being hastened.
  m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Add(pNear);
  Role* pFar = Stand(ETeam::TeamA, {0.0f, 0.0f, 4.1f});
  Role* pRival = Stand(ETeam::TeamB, {1.0f, 0.0f, 0.0f});

  CeleritySpell* pSpell = NextOut(m_pMatch->m_pCeleritySpellPool);
  Release();
  ASSERT_TRUE(pSpell->m_bActiveGo);
  const float fCast = Now();
  EXPECT_NEAR(pSpell->m_fCollectTime - fCast, 5.0f, 1e-4f);
  EXPECT_TRUE(InMagicDict(pSpell, EMagic::CeleritySpell));
  // The caster runs off before the spell's first frame.
  MoveTo(m_pShooter, {30.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(pNear->m_pPlayingBuffHashSet.contains(EBuffType::Celerity));
  // The caster is now 30 m off, far beyond the 4 m that bind its mates, and gets the buff
  // regardless.
  EXPECT_TRUE(m_pShooter->m_pPlayingBuffHashSet.contains(EBuffType::Celerity));
  EXPECT_FALSE(pFar->m_pPlayingBuffHashSet.contains(EBuffType::Celerity));
  EXPECT_FALSE(pRival->m_pPlayingBuffHashSet.contains(EBuffType::Celerity));
  EXPECT_NEAR(pNear->m_pTemporarySpeedClock.GetRemaining(), 20.0f, 1e-3f);

  RunFor(fCast + 5.0f - Now() + Frame());
  EXPECT_FALSE(pSpell->m_bActiveGo);
  EXPECT_FALSE(InMagicDict(pSpell, EMagic::CeleritySpell));
}

// A spell whose time has run out goes back on that frame and does nothing
// more there, even to a character who has just stepped in.
TEST_F(SkillUnitAreaTest, ASpentSpellActsNoMoreOnItsLastFrame) {
  struct Case {
    const char* sName;
    EMagic eMagic;
    ETeam eLateTeam;
    // Where the late comer stands: inside the unit's reach.
    Vector3 vLate;
    // Puts the unit into the world and returns it, so the loop can end its time in the same way
    // for each kind.
    std::function<PoolUnitBase*()> cast;
    // Tells whether the unit's effect has reached the given character; it must stay false for the
    // late comer.
    std::function<bool(Character&)> actedOn;
  };
  const Case cases[] = {
      {"Silence",
       EMagic::SilenceSpell,
       ETeam::TeamB,
       {0.0f, 0.0f, 1.0f},
       [this]() -> PoolUnitBase* {
         SilenceSpell* p = NextOut(m_pMatch->m_pSilencePool);
         Release();
         return p;
       },
       [](Character& c) { return c.m_pSilenceClock.IsRunning(); }},
      {"Celerity",
       EMagic::CeleritySpell,
       ETeam::TeamA,
       {0.0f, 0.0f, 1.0f},
       [this]() -> PoolUnitBase* {
         CeleritySpell* p = NextOut(m_pMatch->m_pCeleritySpellPool);
         Release();
         return p;
       },
       [](Character& c) { return c.m_pPlayingBuffHashSet.contains(EBuffType::Celerity); }},
      {"HealingCircle",
       EMagic::HealCircle,
       ETeam::TeamA,
       {0.0f, 0.0f, 1.0f},
       [this]() -> PoolUnitBase* {
         HealCircle* p = NextOut(m_pMatch->m_pHealCirclePool);
         m_pShooter->MagicTrigger();
         // A tick is due as well.
         p->m_fLastTickTime = Now() - 1.0f;
         return p;
       },
       [](Character& c) { return c.m_iHealOrInjuryCout > 0; }},
      // A rival in the stunning band, 4 m out, with the ring's delay long past.
      {"Ring",
       EMagic::ShieldingField,
       ETeam::TeamB,
       {0.0f, 0.0f, 4.0f},
       [this]() -> PoolUnitBase* {
         m_pMatch->m_pShieldingFieldPool = PoolOf<ShieldingField>("UnitRing", R"({ "type": "ShieldingField" })");
         ShieldingField* p = m_pMatch->m_pShieldingFieldPool->Take(ShieldingField::kLifeTime);
         // A null goes on to the assertion in the loop, which fails the test before the unit is
         // used.
         if (!p) return nullptr;
         p->CastDamage(m_pShooter);
         p->m_fNextTickTime = Now() - 1.0f;
         return p;
       },
       [](Character& c) { return c.LoseControl(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    GiveSkill(c.eMagic, 0.0f, 3.0f);
    PoolUnitBase* pUnit = c.cast();
    ASSERT_TRUE(pUnit && pUnit->m_bActiveGo);
    // Just before the present, so the very next frame finds the time run out.
    pUnit->m_fCollectTime = Now() - 1e-3f;
    // Placed after the cast, so an effect on this character could only come from the last frame.
    Role* pLate = Stand(c.eLateTeam, c.vLate);
    Frames(1);
    EXPECT_FALSE(pUnit->m_bActiveGo);
    EXPECT_FALSE(c.actedOn(*pLate));
    // The next case stands on its own.
    MoveTo(pLate, {0.0f, 0.0f, 500.0f});
    // The slots and the index are reset together, so that the next GiveSkill starts from a caster
    // without skills.
    m_pShooter->m_pCurrentMagicDict.Clear();
    m_pShooter->m_iMagicEmptyIndex = 0;
  }
}

}  // namespace
}  // namespace torvane
