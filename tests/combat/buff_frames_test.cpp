// Buffs over frames: what each one sets on its owner as it starts, how the
// single heal-or-injury slot runs, when a buff leaves, where it sits, and
// which level of detail its effect plays.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/character_frame_world.h"
#include "combat/Buffs.h"
#include "combat/GunWeapon.h"
#include "combat/HealBuff.h"
#include "combat/StunStar.h"
#include "content/ItemInitial.h"
#include "core/ObjectPool.h"
#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "ui/InGamePanel.h"
#include "ui/LensEffect.h"

namespace torvane {
namespace {

// An effect of two levels of detail: near up to 100 m², far up to 10000 m².
std::string EffectTemplate(const char* sType) {
  // The type name is spliced into the component, and the group finds its particle systems by the
  // names of the two children. Neither plays on awake, so a playing system is one the buff has
  // started.
  return std::string(R"({ "name": "Buff", "components": [ { "type": ")") + sType + R"(",
      "m_pOptimizeGroup": { "m_pOptimizeArray": [
        { "m_fSqrDistance": 100, "m_pParticleSystem": { "ref": "Near" } },
        { "m_fSqrDistance": 10000, "m_pParticleSystem": { "ref": "Far" } } ] } } ],
    "children": [
      { "name": "Near", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] },
      { "name": "Far", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] } ] })";
}

std::string BareTemplate(const char* sType) {
  // For buffs tested without particle systems: there are no children, so NearPlays and FarPlays
  // are false for them.
  return std::string(R"({ "name": "Buff", "components": [ { "type": ")") + sType + R"(" } ] })";
}

// Gives every buff kind under test a pool with a template written on the spot, and one living,
// visible owner to cast on. Tests take a buff with a lifetime, cast it, and move the game time on
// with Until.
class BuffWorld : public test::CharacterFrameWorld {
 protected:
  void SetUp() override {
    // Must run first: the pools below hang on the match it provides.
    CharacterFrameWorld::SetUp();
    Pool(m_pMatch->m_pPoisonBuffPool, "PoisonBuff", true);
    Pool(m_pMatch->m_pSilenceBuffPool, "SilenceBuff", true);
    Pool(m_pMatch->m_pShieldBuffPool, "ShieldBuff", true);
    Pool(m_pMatch->m_pHealBuffPool, "HealBuff", true);
    Pool(m_pMatch->m_pAssaultBuffPool, "AssaultBuff", true);
    Pool(m_pMatch->m_pCelerityBuffPool, "CelerityBuff", true);
    Pool(m_pMatch->m_pNothingnessPool, "Nothingness", true);
    Pool(m_pMatch->m_pStunStarPool, "StunStar", false);
    Pool(m_pMatch->m_pBlindnessBuffPool, "BlindnessBuff", false);
    // Id 5 makes the owner a character other than the player, who has id 0 in the player tests.
    m_pOwner = MakeCharacter(5, ETeam::TeamB, {3, 0, 4});
    m_pOwner->m_fFocusOffset = 1.6f;
    m_pOwner->m_bIsVisable = true;
    // Squared: the owner is 2 m from the camera, well inside the near level's 100 m².
    m_pOwner->m_fCameraSqrDistance = 4.0f;
    // The game time need not be 0 here, so the tests count from this moment instead of from
    // absolute times.
    m_fStart = GameManager::m_fTime;
  }

  // Writes the template first and then builds a pool on its name, for example "Buffs_PoisonBuff",
  // so the resource exists whenever the pool looks for it. The new pool replaces whatever the
  // match held.
  template <class T>
  void Pool(std::shared_ptr<UnitPool<T>>& pPool, const char* sType, bool bEffect) {
    const std::string sName = std::string("Buffs_") + sType;
    Write(sName, bEffect ? EffectTemplate(sType) : BareTemplate(sType));
    pPool = std::make_shared<UnitPool<T>>(sName);
  }

  // Runs frames until fSeconds have passed since the set-up.
  void Until(float fSeconds) {
    while (GameManager::m_fTime < m_fStart + fSeconds) Frames(1);
  }
  float Health() const { return m_pOwner->m_pCurrentData->m_fHealth; }
  // The owner keeps a set of the kinds playing on it, so this tells whether a kind is present, not
  // how many buffs of it there are.
  bool Plays(EBuffType eKind) const { return m_pOwner->m_pPlayingBuffHashSet.contains(eKind); }
  static bool NearPlays(const Component* pBuff) { return Level(pBuff, "Near"); }
  static bool FarPlays(const Component* pBuff) { return Level(pBuff, "Far"); }
  // A missing child or particle system counts as not playing, so templates without levels can be
  // asked too.
  static bool Level(const Component* pBuff, const char* sChild) {
    const Transform* pChild = pBuff->transform()->Find(sChild);
    const ParticleSystem* pSystem = pChild ? pChild->GetComponent<ParticleSystem>() : nullptr;
    return pSystem && pSystem->isPlaying();
  }

  Character* m_pOwner = nullptr;
  // Until takes offsets from this time, not durations: Until(1.9f) followed by Until(2.1f) runs
  // only about 0.2 s more.
  float m_fStart = 0.0f;
};

// ---- What each buff sets as it starts, and when it leaves ---------------------------

struct StartCase {
  // One row of expectations: the cast is given the match, the owner and fLife, and the other
  // fields are what the owner's clocks must show straight after it.
  const char* sName;
  EBuffType eKind;
  float fLife;
  std::function<void(Match&, Character*, float)> cast;
  float fSpeed;          // temporary speed
  float fSpeedSeconds;   // how long it holds (0: not started)
  float fAnimation;      // temporary animation speed factor
  float fRecoil;         // temporary gun-recoil speed factor
  bool bInvincible;      // for the buff's life
  bool bSilenced;        // for the buff's life
};

class BuffStartTest : public BuffWorld, public testing::WithParamInterface<StartCase> {};

TEST_P(BuffStartTest, SetsItsOwnersClocksAndLeavesAtTheEndOfItsLifetime) {
  const StartCase& c = GetParam();
  c.cast(*m_pMatch, m_pOwner, c.fLife);
  // Checked without running a frame, so the clocks must be set within the cast itself and still
  // hold their full time.
  EXPECT_TRUE(Plays(c.eKind));
  EXPECT_FLOAT_EQ(m_pOwner->m_fTemporarySpeed, c.fSpeed);
  // A clock that isn't running counts as 0, so one number covers both outcomes. The time may be
  // shorter than the buff's life: Poison slows for 8 of its 10 s, Nothingness speeds up for 2 of
  // its 4 s.
  EXPECT_NEAR(m_pOwner->m_pTemporarySpeedClock.IsRunning() ? m_pOwner->m_pTemporarySpeedClock.GetRemaining() : 0.0f,
              c.fSpeedSeconds, 1e-4f);
  // An owner without a factor reads 1, the neutral value, as in the rows for Silence and Shield.
  EXPECT_FLOAT_EQ(m_pOwner->m_pTemporaryAnimationSpeedClock.GetValue(), c.fAnimation);
  EXPECT_FLOAT_EQ(m_pOwner->m_pTemporaryGunRecoilSpeedClock.GetValue(), c.fRecoil);
  EXPECT_NEAR(m_pOwner->m_pInvincibleClock.IsRunning() ? m_pOwner->m_pInvincibleClock.GetRemaining() : 0.0f,
              c.bInvincible ? c.fLife : 0.0f, 1e-4f);
  EXPECT_NEAR(m_pOwner->m_pSilenceClock.IsRunning() ? m_pOwner->m_pSilenceClock.GetRemaining() : 0.0f,
              c.bSilenced ? c.fLife : 0.0f, 1e-4f);

  // The end is bracketed by 0.1 s on both sides, since time moves in whole frames: a buff of 10 s
  // is there at 9.9 s and gone by 10.1 s.
  Until(c.fLife - 0.1f);
  EXPECT_TRUE(Plays(c.eKind)) << "still playing just before its end";
  Until(c.fLife + 0.1f);
  EXPECT_FALSE(Plays(c.eKind)) << "gone once its lifetime is over";
}

// Takes a pointer to a member of Match, because the table of cases is built before any test has a
// match; the pool is looked up when the cast runs.
template <class T>
std::function<void(Match&, Character*, float)> Cast(std::shared_ptr<UnitPool<T>> Match::*pPool) {
  return [pPool](Match& match, Character* pOwner, float fLife) { (match.*pPool)->Take(fLife)->CastDamage(pOwner); };
}
// Differs from Cast in passing a second argument, and that argument is false. For the shield this
// is the flag that the Shield helper below calls bForced, so the detail is not forced here.
template <class T>
std::function<void(Match&, Character*, float)> CastForced(std::shared_ptr<UnitPool<T>> Match::*pPool) {
  return [pPool](Match& match, Character* pOwner, float fLife) {
    (match.*pPool)->Take(fLife)->CastDamage(pOwner, false);
  };
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Buffs, BuffStartTest, testing::Values(
  //        name             kind                   life  cast                                   speed secs  anim  recoil inv    silent
  StartCase{"Poison",        EBuffType::Poison,     10.0f, CastForced(&Match::m_pPoisonBuffPool), -3.0f, 8.0f, 1.0f, 1.0f,  false, false},
  StartCase{"Silence",       EBuffType::Silence,    20.0f, Cast(&Match::m_pSilenceBuffPool),       0.0f, 0.0f, 1.0f, 1.0f,  false, true},
  StartCase{"Shield",        EBuffType::Shield,      3.0f, CastForced(&Match::m_pShieldBuffPool),  0.0f, 0.0f, 1.0f, 1.0f,  true,  false},
  StartCase{"Assault",       EBuffType::Assault,    10.0f, Cast(&Match::m_pAssaultBuffPool),       0.0f, 0.0f, 2.0f, 0.5f,  false, false},
  StartCase{"Celerity",      EBuffType::Celerity,   20.0f, Cast(&Match::m_pCelerityBuffPool),      4.0f, 20.0f, 2.0f, 0.75f, false, false},
  StartCase{"Nothingness",   EBuffType::Nothingness, 4.0f, Cast(&Match::m_pNothingnessPool),      10.0f, 2.0f, 1.0f, 1.0f,  true,  false},
  StartCase{"StunStar",      EBuffType::StunStar,    2.0f, Cast(&Match::m_pStunStarPool),          0.0f, 0.0f, 1.0f, 1.0f,  false, false},
  StartCase{"Blindness",     EBuffType::Blindness,   3.5f, Cast(&Match::m_pBlindnessBuffPool),     0.0f, 0.0f, 1.0f, 1.0f,  false, false},
  StartCase{"Heal",          EBuffType::Heal,        5.0f,
            [](Match& m, Character* p, float f) { m.m_pHealBuffPool->Take(f)->CastDamage(p, 0.25f, 20, 1.0f, false); },
                                                                                                 0.0f, 0.0f, 1.0f, 1.0f,  false, false}),
  [](const auto& info) { return std::string(info.param.sName); });
// clang-format on

// ---- The single heal-or-injury slot ------------------------------------------------

struct SlotStep {
  // Steps must be listed in rising time: Until can't go back, so an earlier step would be cast
  // late.
  float fAt;  // seconds after the start
  std::function<void(Match&, Character*)> cast;
};

// A script of casts on one owner, judged by the health at a single moment chosen after the ticks
// of interest.
struct SlotCase {
  const char* sName;
  float fHealth;  // before
  std::vector<SlotStep> steps;
  float fCheckAt;
  float fExpected;
};

class HealOrInjuryTest : public BuffWorld, public testing::WithParamInterface<SlotCase> {};

// Heals and poisons share one slot on the owner, so a new one ends the ticks of the one before
// instead of adding to them.
TEST_P(HealOrInjuryTest, TheLastStarterOwnsTheSlot) {
  const SlotCase& c = GetParam();
  m_pOwner->m_pCurrentData->m_fHealth = c.fHealth;
  for (const SlotStep& step : c.steps) {
    // For a step at 0 no frame runs, so its cast comes at the very start.
    Until(step.fAt);
    step.cast(*m_pMatch, m_pOwner);
  }
  Until(c.fCheckAt);
  // The health is a sum of many float steps, hence the tolerance instead of an exact match.
  EXPECT_NEAR(Health(), c.fExpected, 1e-3f);
}

void Poison(Match& match, Character* pOwner) { match.m_pPoisonBuffPool->Take(10.0f)->CastDamage(pOwner, false); }
// A sacred ball's heal: 3 ticks of 0.25 s in a buff of 1 s.
void SacredHeal(Match& match, Character* pOwner) {
  // Each tick gives 5. Cast at 2.5 s over a poison, it finds 50 - 6.6 = 43.4 and adds 15, which
  // makes 58.4; a poison still ticking would push the result lower.
  match.m_pHealBuffPool->Take(1.0f)->CastDamage(pOwner, 0.25f, 3, 5.0f, false);
}
// A heal ball's heal: 20 ticks of 0.25 s in a buff of 5 s.
void BallHeal(Match& match, Character* pOwner) {
  // Each tick gives 1, so the full run lifts 50 to 70. Cut off by a poison at 1.1 s, only the
  // ticks at about 0.25, 0.5, 0.75 and 1 s count: 50 + 4 - 33 = 21.
  match.m_pHealBuffPool->Take(5.0f)->CastDamage(pOwner, 0.25f, 20, 1.0f, false);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Slot, HealOrInjuryTest, testing::Values(
  SlotCase{"PoisonTakes33OverTenSeconds",     100.0f, {{0.0f, Poison}},                       10.5f, 67.0f},
  SlotCase{"PoisonTicksOncePerSecond",        100.0f, {{0.0f, Poison}},                        2.5f, 93.4f},
  // Two poison ticks, then the heal's three ticks and no more poison.
  SlotCase{"AHealReplacesThePoisonsTicks",     50.0f, {{0.0f, Poison}, {2.5f, SacredHeal}},   12.0f, 58.4f},
  // Four heal ticks, then ten poison ticks and no more healing.
  SlotCase{"APoisonReplacesARunningHeal",      50.0f, {{0.0f, BallHeal}, {1.1f, Poison}},     12.5f, 21.0f},
  SlotCase{"ThreeQuickTicksEndInTheirBuff",     50.0f, {{0.0f, SacredHeal}},                    2.0f, 65.0f},
  SlotCase{"TwentyTicksEndWithTheirBuff",      50.0f, {{0.0f, BallHeal}},                      6.0f, 70.0f}),
  [](const auto& info) { return std::string(info.param.sName); });
// clang-format on

TEST_F(BuffWorld, ATenSecondPoisonTicksTenTimesWhateverTheGameTime) {
  // The game time grows by float steps; the lifetime read back from it must
  // still count its whole seconds.
  for (int i = 0; i < 600; ++i) {
    // Cast afresh at 600 different game times, because the rounding of a lifetime worked out from
    // the clock depends on the clock's value.
    PoisonBuff* pPoison = m_pMatch->m_pPoisonBuffPool->Take(10.0f);
    pPoison->CastDamage(m_pOwner, false);
    // A lifetime read back as 9.9999 and cut to a whole number would give 9 ticks; the count must
    // be 10 regardless. The check stops at the first failure and names the time.
    ASSERT_EQ(m_pOwner->m_iHealOrInjuryCout, 10) << "at " << GameManager::m_fTime << " s";
    // Hands the buff back before the next pass, so one instance is reused and buffs don't pile up
    // on the owner.
    pPoison->Collect();
    Frames(1);
  }
}

// The remaining ticks belong to the owner, not to the buff, so collecting the buff must not cut
// them off.
TEST_F(BuffWorld, AHealsTicksRunOnAfterItsBuffHasLeft) {
  m_pOwner->m_pCurrentData->m_fHealth = 50.0f;
  BallHeal(*m_pMatch, m_pOwner);
  // Twenty ticks of 0.25 s come to 5 s on paper, but at 5.1 s the buff has left and the last tick
  // is still due.
  Until(5.1f);
  EXPECT_FALSE(Plays(EBuffType::Heal));
  EXPECT_LT(Health(), 70.0f) << "the last tick is still to come";
  Until(6.0f);
  EXPECT_NEAR(Health(), 70.0f, 1e-3f);
}

// ---- Assault and the gun in hand ---------------------------------------------------

struct MagazineCase {
  // The magazine holds 30, so the limit is 60. A full gun goes from 30 to 60, an empty one from 0
  // to 30, and one with 50 stops at 60 instead of reaching 80.
  const char* sName;
  int32_t iLoaded;
  int32_t iExpected;
};

class AssaultMagazineTest : public BuffWorld, public testing::WithParamInterface<MagazineCase> {};

TEST_P(AssaultMagazineTest, AGunInHandGetsOneMoreMagazineUpToTwo) {
  ItemInitial& rifle = DefineItem(EItemType::AK47);
  rifle.m_iMagAmmo = 30;
  auto* pGun = GameObject::Create("Rifle")->AddComponent<GunWeapon>();
  // The gun is made directly and not taken from a pool, so the data giving its magazine size has
  // to be attached by hand.
  pGun->m_pInitialData = &rifle;
  pGun->m_pCurrentData.m_iMagAmmo = GetParam().iLoaded;
  // The gun must be in hand before the cast, as the extra rounds are expected with no frame run
  // afterwards.
  m_pOwner->m_pAcitveItem = pGun;
  m_pMatch->m_pAssaultBuffPool->Take(10.0f)->CastDamage(m_pOwner);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Magazines, AssaultMagazineTest,
                         testing::Values(MagazineCase{"Full", 30, 60}, MagazineCase{"AfterAnEarlierAssault", 50, 60},
                                         MagazineCase{"Empty", 0, 30}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(BuffWorld, AssaultWithoutAGunOnlySpeedsTheOwnerUp) {
  // A plain Item has no magazine, so the buff has to tell it from a gun and still set the speed
  // factor.
  m_pOwner->m_pAcitveItem = GameObject::Create("Stick")->AddComponent<Item>();
  m_pMatch->m_pAssaultBuffPool->Take(10.0f)->CastDamage(m_pOwner);
  EXPECT_FLOAT_EQ(m_pOwner->m_pTemporaryAnimationSpeedClock.GetValue(), 2.0f);
}

// ---- Following the owner -----------------------------------------------------------

TEST_F(BuffWorld, ABuffSitsAtItsAnchorWhileItsOwnerIsSeenAndIsParkedOtherwise) {
  // Two buffs with different anchors on the same owner: the shield sits at the hip, the silence
  // 0.25 above the head.
  ShieldBuff* pShield = m_pMatch->m_pShieldBuffPool->Take(3.0f);
  pShield->CastDamage(m_pOwner, false);
  SilenceBuff* pSilence = m_pMatch->m_pSilenceBuffPool->Take(3.0f);
  pSilence->CastDamage(m_pOwner);
  // The position is checked after a frame, in which the buff follows its owner.
  Frames(1);
  EXPECT_TRUE(pShield->m_bActiveEffect);
  EXPECT_NEAR((pShield->transform()->position() - m_pOwner->OffsetHipPos()).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((pSilence->transform()->position() - (m_pOwner->OffsetHeadPos() + Vector3{0, 0.25f, 0})).magnitude(),
              0.0f, 1e-4f);
  // Hiding the owner parks the effect without ending the buff, which is why it returns to its
  // anchor once the owner is seen again.
  m_pOwner->m_bIsVisable = false;
  Frames(1);
  EXPECT_FALSE(pShield->m_bActiveEffect);
  EXPECT_EQ(pShield->transform()->position(), StaticInfo::InvalidPos);
  m_pOwner->m_bIsVisable = true;
  Frames(1);
  EXPECT_NEAR((pShield->transform()->position() - m_pOwner->OffsetHipPos()).magnitude(), 0.0f, 1e-4f);
}

// Both buffs have 10 s to live and only a few frames pass, so it is the death and not the lifetime
// that sends them back.
TEST_F(BuffWorld, ABuffReturnsAtItsOwnersDeath) {
  m_pMatch->m_pPoisonBuffPool->Take(10.0f)->CastDamage(m_pOwner, false);
  m_pMatch->m_pStunStarPool->Take(10.0f)->CastDamage(m_pOwner);
  Frames(2);
  m_pOwner->m_pCurrentData->m_fHealth = 0.0f;
  Frames(2);
  EXPECT_FALSE(Plays(EBuffType::Poison));
  EXPECT_FALSE(Plays(EBuffType::StunStar));
  // One idle buff in a pool that made one: it has really been returned, not just dropped from the
  // owner's set.
  EXPECT_EQ(m_pMatch->m_pPoisonBuffPool->IdleCount(), 1u);
  EXPECT_EQ(m_pMatch->m_pStunStarPool->IdleCount(), 1u);
}

TEST_F(BuffWorld, ANewBuffWaitsOutOfSight) {
  // Taken but not cast, so it has no owner to follow yet and must already be parked.
  const ShieldBuff* pShield = m_pMatch->m_pShieldBuffPool->Take(3.0f);
  EXPECT_EQ(pShield->transform()->position(), StaticInfo::InvalidPos);
}

// ---- Level of detail of the effect -------------------------------------------------

struct DetailCase {
  // The cast returns the buff as a Component, so that one table can hold buffs of different types.
  const char* sName;
  std::function<Component*(Match&, Character*)> cast;
  float fFPS;
  float fSqrDistance;  // the owner's from the camera
  bool bNear;
  bool bFar;
};

class BuffDetailTest : public BuffWorld, public testing::WithParamInterface<DetailCase> {};

// Near serves up to 100 m² and far up to 10000 m²; beyond that nothing plays. At full speed 50 m²
// gives near and 500 m² far. A low frame rate makes the distance count as larger, except for buffs
// that keep the real one.
TEST_P(BuffDetailTest, PlaysTheLevelOfItsDistanceAndFrameRate) {
  const DetailCase& c = GetParam();
  // Frame rate and distance are set before the cast, because the level is checked right after it,
  // without a frame in between.
  m_pMatch->m_fFPS = c.fFPS;
  m_pOwner->m_fCameraSqrDistance = c.fSqrDistance;
  const Component* pBuff = c.cast(*m_pMatch, m_pOwner);
  EXPECT_EQ(NearPlays(pBuff), c.bNear);
  EXPECT_EQ(FarPlays(pBuff), c.bFar);
}

// With bForced the near level plays even at 5000 m² and 0 frames a second, where an unforced
// shield shows nothing at only 2 m².
Component* Shield(Match& m, Character* p, bool bForced) {
  ShieldBuff* pBuff = m.m_pShieldBuffPool->Take(3.0f);
  pBuff->CastDamage(p, bForced);
  return pBuff;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Detail, BuffDetailTest, testing::Values(
  DetailCase{"AtFullSpeedTheRealDistance",    [](Match& m, Character* p) { return Shield(m, p, false); },   61.0f,   50.0f, true,  false},
  DetailCase{"FasterChangesNothing",          [](Match& m, Character* p) { return Shield(m, p, false); },  120.0f,  500.0f, false, true},
  // 1 m² at 30 frames a second counts as about 5000 m².
  DetailCase{"SlowerIsFartherAway",           [](Match& m, Character* p) { return Shield(m, p, false); },   30.0f,    1.0f, false, true},
  DetailCase{"StillSlowerShowsNothing",       [](Match& m, Character* p) { return Shield(m, p, false); },    0.0f,    2.0f, false, false},
  DetailCase{"ForcedDetailIsAlwaysNear",      [](Match& m, Character* p) { return Shield(m, p, true); },     0.0f, 5000.0f, true,  false},
  DetailCase{"AssaultKeepsTheRealDistance",   [](Match& m, Character* p) -> Component* {
      // Were the frame rate counted, 0 frames a second would push these 50 m² out of the near
      // level.
      AssaultBuff* b = m.m_pAssaultBuffPool->Take(10.0f); b->CastDamage(p); return b; },                     0.0f,   50.0f, true,  false},
  DetailCase{"NothingnessKeepsTheRealDistance", [](Match& m, Character* p) -> Component* {
      // At 10 frames a second 500 m² still plays the far level, so the slow rate adds no distance
      // here either.
      Nothingness* b = m.m_pNothingnessPool->Take(4.0f); b->CastDamage(p); return b; },                      10.0f, 500.0f, false, true}),
  [](const auto& info) { return std::string(info.param.sName); });
// clang-format on

// ---- The player: silence and blindness ---------------------------------------------

class PlayerBuffTest : public BuffWorld {
 protected:
  void SetUp() override {
    // The pools and the other character come from the base; the player and the panel are added on
    // top.
    BuffWorld::SetUp();
    m_pHud = GameObject::Create("Hud")->AddComponent<InGamePanel>();
    // The panel is made from code, so its four buttons must be created before a refresh can switch
    // them on or off.
    for (auto* pButton : {&m_pHud->m_pButtonAA, &m_pHud->m_pButtonAB, &m_pHud->m_pButtonAC, &m_pHud->m_pButtonAD})
      *pButton = std::make_unique<HudControl>();
    m_pHud->m_pSilenceSprite = std::make_shared<Sprite>("Silence");
    m_pUi->m_pMagicSpriteList = {std::make_shared<Sprite>("HealCircle"), std::make_shared<Sprite>("Jet")};
    Magic& heal = DefineMagic(EMagic::HealCircle, 5.0f, 0);
    Magic& jet = DefineMagic(EMagic::Jet, 5.0f, 0);
    m_pPlayer = MakeCharacter(0, ETeam::TeamA);
    m_pPlayer->m_bIsVisable = true;
    // The order decides the buttons: the heal takes the first and the jet the second, and the
    // other two stay empty.
    Magic::AddToCharacter(m_pPlayer, &heal);
    Magic::AddToCharacter(m_pPlayer, &jet);
    // Comes last, since it fills the pictures from the magics the player has by now.
    m_pHud->RefreshMagicSprite(m_pPlayer);
  }

  std::vector<std::string> Images() const {
    std::vector<std::string> names;
    // An empty slot gives an empty name, so positions are kept and the whole list can be compared
    // at once.
    for (const SpriteHandle& pSprite : m_pHud->m_pMagicImageList) names.push_back(pSprite ? pSprite->name() : "");
    return names;
  }
  // The pictures of the buttons on screen.
  std::vector<std::string> ShownImages() const {
    // The order must match that of the panel's picture list, because a button is paired with its
    // picture by index.
    const HudControl* pButtons[] = {m_pHud->m_pButtonAA.get(), m_pHud->m_pButtonAB.get(), m_pHud->m_pButtonAC.get(),
                                    m_pHud->m_pButtonAD.get()};
    std::vector<std::string> names;
    for (size_t i = 0; i < 4; ++i)
      if (pButtons[i]->m_bActive) names.push_back(Images()[i]);
    return names;
  }

  InGamePanel* m_pHud = nullptr;
  Character* m_pPlayer = nullptr;
};

// Silence covers only the slots that hold a skill; the empty ones stay empty, and the skills' own
// pictures come back when it ends.
TEST_F(PlayerBuffTest, SilenceShowsOnThePlayersSkillButtonsUntilItEnds) {
  EXPECT_EQ(Images(), (std::vector<std::string>{"HealCircle", "Jet", "", ""}));
  EXPECT_EQ(ShownImages(), (std::vector<std::string>{"HealCircle", "Jet"}));
  m_pMatch->m_pSilenceBuffPool->Take(2.0f)->CastDamage(m_pPlayer);
  // No frame has run since the cast, so the pictures change within it.
  EXPECT_EQ(Images(), (std::vector<std::string>{"Silence", "Silence", "", ""}));
  Until(1.9f);
  EXPECT_EQ(Images(), (std::vector<std::string>{"Silence", "Silence", "", ""}));
  Until(2.1f);
  EXPECT_EQ(Images(), (std::vector<std::string>{"HealCircle", "Jet", "", ""}));
}

// The silence would last 20 s, so it is the death that must remove it after a few frames.
TEST_F(PlayerBuffTest, SilenceLeavesThePlayersButtonsAtTheirDeath) {
  m_pMatch->m_pSilenceBuffPool->Take(20.0f)->CastDamage(m_pPlayer);
  Frames(1);
  m_pPlayer->m_pCurrentData->m_fHealth = 0.0f;
  Frames(2);
  EXPECT_FALSE(m_pPlayer->m_pPlayingBuffHashSet.contains(EBuffType::Silence));
  // A dead player's skills are gone; no button is left showing silence.
  for (const std::string& sImage : ShownImages()) EXPECT_NE(sImage, "Silence");
}

// The buttons belong to the player; the character silenced here has id 5, so the pictures must
// stay as they are.
TEST_F(PlayerBuffTest, SilenceOnAnotherCharacterLeavesTheButtonsAlone) {
  m_pMatch->m_pSilenceBuffPool->Take(2.0f)->CastDamage(m_pOwner);
  EXPECT_EQ(Images(), (std::vector<std::string>{"HealCircle", "Jet", "", ""}));
}

TEST_F(PlayerBuffTest, BlindnessMutesAndCoversThePlayersScreenForItsTime) {
  // Listener and lens exist before the cast, so the buff has something to mute and to cover.
  auto* pListener = GameObject::Create("Ears")->AddComponent<AudioListener>();
  auto* pLens = GameObject::Create("Lens")->AddComponent<LensEffect>();
  m_pMatch->m_pBlindnessBuffPool->Take(3.5f)->CastDamage(m_pPlayer);
  Frames(1);
  EXPECT_FALSE(pListener->enabled());
  EXPECT_TRUE(pLens->IsBlind());
  // Checked 0.1 s before and after the 3.5 s, so that sound and sight are seen to come back
  // together at the end.
  Until(3.4f);
  EXPECT_FALSE(pListener->enabled());
  EXPECT_TRUE(pLens->IsBlind());
  Until(3.6f);
  EXPECT_TRUE(pListener->enabled());
  EXPECT_FALSE(pLens->IsBlind());
}

TEST_F(BuffWorld, BlindnessSendsItsOwnerAstray) {
  auto* pListener = GameObject::Create("Ears")->AddComponent<AudioListener>();
  BlindnessBuff* pBuff = m_pMatch->m_pBlindnessBuffPool->Take(3.5f);
  pBuff->CastDamage(m_pOwner);
  const Vector3 vOffset = pBuff->m_vBlindOffset;
  for (float f : {vOffset.x, vOffset.z}) {
    // Floor leaves a whole number unchanged, so this and the bounds say that x and z are whole
    // numbers from -10 to 9.
    EXPECT_EQ(f, std::floor(f));
    EXPECT_GE(f, -10.0f);
    EXPECT_LE(f, 9.0f);
  }
  EXPECT_EQ(vOffset.y, 0.0f);
  EXPECT_TRUE(pListener->enabled()) << "only the player's blindness mutes the scene";
  // The destination is written while the buff runs its frame, not by the cast.
  Frames(1);
  // The character is sent to a point beside where it stands, by the buff's own offset.
  EXPECT_NEAR((m_pOwner->m_vAIDestination - (m_pOwner->LocalPosCache() + vOffset)).magnitude(), 0.0f, 1e-4f);
  // The focus is compared with the bare offset, without the owner's position added, unlike the
  // destination above.
  EXPECT_EQ(m_pOwner->m_vAIFocusPos, vOffset);
}

}  // namespace
}  // namespace torvane
