// The units that bring characters into the battle for their caster: the
// summon and the clones, and how they go when those characters die.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/skill_unit_world.h"
#include "content/StackItem.h"

namespace torvane {
namespace {

// Casts the summon and the clones and follows the ties between three holders: the unit, the
// characters it brought in, and the caster's skill slot. A character is held by its unit and also
// listed in the slot's m_pMagicUnitList, so its death has to clear both, and the unit returns to
// its pool when its last character is dead. Deaths are made by setting health to 0 and then
// running frames, in which the units notice them. Most tests cast through the shooter's skill; the
// last one takes units by hand for a caster that it then destroys.
constexpr ECharacterType kCasterKind = ECharacterType::Soldier;

class SkillUnitCloneTest : public test::SkillUnitWorld {
 protected:
  // The base set-up comes first, because the lines after it use the match and the shooter.
  void SetUp() override {
    SkillUnitWorld::SetUp();
    // Clones are of the caster's kind and the summon is a zombie, so both kinds need a definition
    // and a pool to be taken from.
    for (const ECharacterType eKind : {kCasterKind, ECharacterType::Zombie}) {
      CharacterInitial& kind = DefineCharacter(eKind);
      kind.m_fHealth = kMaxHealth;
      kind.m_iBackPackCount = 4;
      m_pMatch->m_pCharacterPoolDict[eKind] = std::make_shared<UnitPool<Character>>("Fighter");
    }
    m_pShooter->m_eCharacterType = kCasterKind;
    m_pShooter->m_pBackPackDataList = Backpack(4);
    // The weapon in place 0 is what the clones are later checked to have copied.
    Put(m_pShooter->m_pBackPackDataList, 0, kWeapon, 1);
  }

  // Compares by address: the slot lists its units as PoolUnitBase, and a character is one of
  // those.
  static bool Listed(const Magic& slot, const Character* pCharacter) {
    return std::any_of(slot.m_pMagicUnitList.begin(), slot.m_pMagicUnitList.end(),
                       [&](const Ref<PoolUnitBase>& r) { return r.Get() == pCharacter; });
  }
};

TEST_F(SkillUnitCloneTest, ClonesGoRoundAtRightAnglesThenHalveTheStep) {
  // The first round steps by 90 from 0. The next starts at 45 and steps by 45 up to 315, passing
  // 90, 180 and 270 again; the twelfth angle opens the round of 22.5.
  const std::vector<float> fExpected{0.0f,   90.0f,  180.0f, 270.0f, 45.0f,  90.0f,
                                     135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 22.5f};
  EXPECT_EQ(Clone::Angles(12), fExpected);
  // A count of zero or below gives an empty list, as when no more clones are wanted.
  EXPECT_TRUE(Clone::Angles(0).empty());
  EXPECT_TRUE(Clone::Angles(-2).empty());
}

TEST_F(SkillUnitCloneTest, ClonesFillTheWantedCountAroundTheCasterWithCopiesOfItsItems) {
  Magic& slot = GiveSkill(EMagic::Clone, 0.0f, 0.0f, 5);
  Role* pFirst = Stand(ETeam::TeamA, {10.0f, 0.0f, 0.0f});
  Role* pSecond = Stand(ETeam::TeamA, {12.0f, 0.0f, 0.0f});
  // Two of the five wanted places are already taken, so the cast adds only three clones.
  slot.m_pMagicUnitList = {pFirst, pSecond};

  Clone* pUnit = NextOut(m_pMatch->m_pClonePool);
  Release();
  ASSERT_TRUE(pUnit->m_bActiveGo);
  ASSERT_EQ(pUnit->m_pCloneList.size(), 3u);
  EXPECT_EQ(slot.m_pMagicUnitList.size(), 5u);
  // 0°, 90° and 180° from the caster's forward (+z), 2 m out.
  const Vector3 vExpected[] = {{0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.0f}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* pClone = dynamic_cast<Role*>(pUnit->m_pCloneList[i].Get());
    ASSERT_NE(pClone, nullptr);
    EXPECT_NEAR(Vector3::Distance(pClone->transform()->position(), vExpected[i]), 0.0f, 1e-4f);
    EXPECT_TRUE(pClone->m_bIsClone);
    EXPECT_FALSE(pClone->m_bIsSummon);
    EXPECT_EQ(pClone->m_pCloneMother.Get(), m_pShooter);
    EXPECT_EQ(pClone->m_eTeam, ETeam::TeamA);
    EXPECT_EQ(pClone->m_eCharacterType, kCasterKind);
    EXPECT_TRUE(Listed(slot, pClone));
    ASSERT_FALSE(pClone->m_pBackPackDataList.empty());
    EXPECT_EQ(pClone->m_pBackPackDataList[0]->m_eItemType, kWeapon);
    EXPECT_EQ(pClone->m_pBackPackDataList[0]->m_iCount, 1);
    // The items are equal but separate objects, so what a clone does with its own leaves the
    // caster's untouched.
    EXPECT_NE(pClone->m_pBackPackDataList[0], m_pShooter->m_pBackPackDataList[0]);
  }
}

TEST_F(SkillUnitCloneTest, TheCloneUnitGoesBackOnceEveryCloneIsDead) {
  Magic& slot = GiveSkill(EMagic::Clone, 0.0f, 0.0f, 3);
  Clone* pUnit = NextOut(m_pMatch->m_pClonePool);
  Release();
  ASSERT_EQ(pUnit->m_pCloneList.size(), 3u);
  // A copy, because the unit removes dead clones from its own list while the loop below goes
  // through them.
  const std::vector<Ref<Character>> pClones = pUnit->m_pCloneList;
  for (size_t i = 0; i < pClones.size(); ++i) {
    SCOPED_TRACE(i);
    Frames(2);
    // Checked before each death: even with a single clone left, the unit stays out.
    EXPECT_TRUE(pUnit->m_bActiveGo);
    pClones[i]->m_pCurrentData->SetHealth(0.0f);
    Frames(1);
    // The unit's list and the slot's shrink in step, from 3 to 2, 1 and 0.
    EXPECT_EQ(pUnit->m_pCloneList.size(), pClones.size() - i - 1);
    EXPECT_EQ(slot.m_pMagicUnitList.size(), pClones.size() - i - 1);
  }
  EXPECT_FALSE(pUnit->m_bActiveGo);
}

TEST_F(SkillUnitCloneTest, ASummonedZombieFightsForTheCasterUntilItDies) {
  Magic& slot = GiveSkill(EMagic::SummonZombie, 0.0f, 0.0f, 3);
  Summon* pUnit = NextOut(m_pMatch->m_pSummonPool);
  Release();
  ASSERT_TRUE(pUnit->m_bActiveGo);
  Character* pZombie = pUnit->m_pSummonedCharacter.Get();
  ASSERT_NE(pZombie, nullptr);
  EXPECT_EQ(pZombie->m_eCharacterType, ECharacterType::Zombie);
  EXPECT_EQ(pZombie->m_eTeam, ETeam::TeamA);
  EXPECT_TRUE(pZombie->m_bIsSummon);
  EXPECT_EQ(pZombie->m_pLeaderCharacter.Get(), m_pShooter);
  // The zombie appears 2 m ahead of the caster, the same place as the first clone.
  EXPECT_NEAR(Vector3::Distance(pZombie->transform()->position(), {0.0f, 0.0f, 2.0f}), 0.0f, 1e-4f);
  EXPECT_TRUE(Listed(slot, pZombie));

  Frames(3);
  EXPECT_TRUE(pUnit->m_bActiveGo);
  pZombie->m_pCurrentData->SetHealth(0.0f);
  Frames(1);
  EXPECT_FALSE(pUnit->m_bActiveGo);
  EXPECT_FALSE(Listed(slot, pZombie));
}

TEST_F(SkillUnitCloneTest, TheCastersDeathTakesItsSummonsAndClonesWithIt) {
  GiveSkill(EMagic::SummonZombie, 0.0f, 0.0f, 3);
  Summon* pSummon = NextOut(m_pMatch->m_pSummonPool);
  Release();
  // From here on Release casts the clone skill, while the summon cast before stays in the battle.
  GiveSkill(EMagic::Clone, 0.0f, 0.0f, 2);
  Clone* pClone = NextOut(m_pMatch->m_pClonePool);
  Release();
  ASSERT_TRUE(pSummon->m_bActiveGo && pClone->m_bActiveGo);
  // Kept apart from the units, since a unit lets go of its characters when it goes back.
  const Ref<Character> pZombie = pSummon->m_pSummonedCharacter;
  const std::vector<Ref<Character>> pClones = pClone->m_pCloneList;
  ASSERT_EQ(pClones.size(), 2u);

  m_pShooter->m_pCurrentData->SetHealth(0.0f);
  Frames(2);
  EXPECT_FALSE(pSummon->m_bActiveGo);
  EXPECT_FALSE(pClone->m_bActiveGo);
  EXPECT_TRUE(pZombie->IsDie());
  for (const Ref<Character>& p : pClones) EXPECT_TRUE(p->IsDie());
}

// A caster taken out of the battle altogether (not killed) takes nothing with
// it: its zombie and clones fight on, and their units go back as each dies
// without reaching for the slots that went with the caster.
TEST_F(SkillUnitCloneTest, UnitsOfACasterWhoIsGoneRunOnAndLeaveItsSlotsAlone) {
  // A caster other than the shooter, so that it can be destroyed while the fixture's own stays
  // whole.
  Role* pCaster = Stand(ETeam::TeamA, {20.0f, 0.0f, 0.0f});
  pCaster->m_eCharacterType = kCasterKind;
  pCaster->m_pBackPackDataList = Backpack(4);
  for (const EMagic eMagic : {EMagic::SummonZombie, EMagic::Clone})
    Magic::AddToCharacter(pCaster, &DefineMagic(eMagic, 1.0f, 3));
  // These pointers lead into the caster's own dictionary and must not be used after it is
  // destroyed below.
  Magic* pSummonSlot = *pCaster->m_pCurrentMagicDict.Find(EMagic::SummonZombie);
  Magic* pCloneSlot = *pCaster->m_pCurrentMagicDict.Find(EMagic::Clone);
  Summon* pSummon = m_pMatch->m_pSummonPool->Take(Summon::kLifeTime);
  ASSERT_NE(pSummon, nullptr);
  // Cast by hand with the caster and slot given, because the Release helper takes no caster.
  pSummon->CastDamage(pCaster, pSummonSlot, ECharacterType::Zombie);
  Clone* pClone = m_pMatch->m_pClonePool->Take(Clone::kLifeTime);
  ASSERT_NE(pClone, nullptr);
  pClone->CastDamage(pCaster, pCloneSlot, 2);
  const Ref<Character> pZombie = pSummon->m_pSummonedCharacter;
  const std::vector<Ref<Character>> pClones = pClone->m_pCloneList;
  ASSERT_TRUE(pZombie);
  ASSERT_EQ(pClones.size(), 2u);

  Destroy(pCaster->gameObject());
  Frames(3);
  // The owner must read as empty first, or the checks after it would not be about a caster who is
  // gone.
  ASSERT_FALSE(pSummon->m_pOwner);
  EXPECT_TRUE(pSummon->m_bActiveGo);
  EXPECT_TRUE(pClone->m_bActiveGo);
  EXPECT_FALSE(pZombie->IsDie());
  // The zombie outlives its leader, and its reference then reads as null instead of pointing at a
  // destroyed object.
  EXPECT_EQ(pZombie->m_pLeaderCharacter.Get(), nullptr);
  for (const Ref<Character>& p : pClones) {
    EXPECT_FALSE(p->IsDie());
    EXPECT_EQ(p->m_pCloneMother.Get(), nullptr);
  }

  pClones[0]->m_pCurrentData->SetHealth(0.0f);
  Frames(1);
  EXPECT_EQ(pClone->m_pCloneList.size(), 1u);
  EXPECT_TRUE(pClone->m_bActiveGo);
  // The last clone and the zombie die in the same frame, and both units have to go back in it
  // without an owner.
  pClones[1]->m_pCurrentData->SetHealth(0.0f);
  pZombie->m_pCurrentData->SetHealth(0.0f);
  Frames(1);
  EXPECT_FALSE(pClone->m_bActiveGo);
  EXPECT_FALSE(pSummon->m_bActiveGo);
  EXPECT_FALSE(pSummon->m_pSummonedCharacter);
}

}  // namespace
}  // namespace torvane
