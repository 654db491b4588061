/*
 * Checks the building blocks of an item record: number fields packed into 16 bits, the defaults of
 * new records, the AddTo calls that attach parameter sets and forces, and the bit masks made by
 * GameUtility. Setters take floats and lose precision on the way in, so the tests compare what the
 * getters give back. AddTo changes its owner and returns a reference into it, which the tests edit
 * and then look up again through the owner. The records are locals of each test and no table is
 * filled first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/GameUtility.h"

namespace torvane {
namespace {

// Infinity is a case of its own: it is stored as 0, while a finite value past the range is held at
// the end of the range.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One compact property: how to set it and how to read it back.
struct CompactCase {
  // Several rows share a property name, so the failure message also prints the value that was set.
  const char* sProperty;
  // The closures capture the test's local objects by reference, so a row must not outlive the test
  // body.
  std::function<void(float)> set;
  std::function<float()> get;
  float fSet;
  // Compared with exact equality: the getter must return the very float this literal stands for,
  // not one a step away.
  float fRead;
};

// Truncation goes toward zero, so -2.1 reads back as -2.09, where rounding down would give -2.1.
// The scaling has to happen in single precision: 0.29f x 100 rounds to exactly 29 there, while in
// double precision it is 28.999999, which would truncate to 28 and read back as 0.28.
TEST(CompactFieldsTest, SetValuesReadBackTruncatedToTheirUnit) {
  ItemInitial item;
  ComplexParam param;
  ForceParam force;
  CharacterInitial character;
  const CompactCase cases[] = {
      // 2.1 x 100 is 209.99998 in single precision and truncates to 209.
      {"AnimationSpeed", [&](float f) { param.SetAnimationSpeed(f); }, [&] { return param.AnimationSpeed(); }, 2.1f,
       2.09f},
      {"AnimationSpeed", [&](float f) { param.SetAnimationSpeed(f); }, [&] { return param.AnimationSpeed(); }, 0.47f,
       0.47f},
      {"AnimationSpeed", [&](float f) { param.SetAnimationSpeed(f); }, [&] { return param.AnimationSpeed(); }, 0.3f,
       0.3f},
      {"AnimationSpeed", [&](float f) { param.SetAnimationSpeed(f); }, [&] { return param.AnimationSpeed(); },
       kInfinity, 0.0f},
      {"Frequency", [&](float f) { item.SetFrequency(f); }, [&] { return item.Frequency(); }, 2.1f, 2.09f},
      {"Frequency", [&](float f) { item.SetFrequency(f); }, [&] { return item.Frequency(); }, kInfinity, 0.0f},
      {"Frequency", [&](float f) { item.SetFrequency(f); }, [&] { return item.Frequency(); }, -2.1f, -2.09f},
      {"Stamina", [&](float f) { item.SetStamina(f); }, [&] { return item.Stamina(); }, 0.3f, 0.3f},
      {"FieldOfView", [&](float f) { item.SetFieldOfView(f); }, [&] { return item.FieldOfView(); }, 35.0f, 35.0f},
      // The recoil values keep thousandths.
      {"RecoilY", [&](float f) { item.SetRecoilY(f); }, [&] { return item.RecoilY(); }, 0.0125f, 0.012f},
      {"RecoilZ", [&](float f) { item.SetRecoilZ(f); }, [&] { return item.RecoilZ(); }, -0.0125f, -0.012f},
      {"RecoilY", [&](float f) { item.SetRecoilY(f); }, [&] { return item.RecoilY(); }, 0.035f, 0.035f},
      {"RecoilZ", [&](float f) { item.SetRecoilZ(f); }, [&] { return item.RecoilZ(); }, kInfinity, 0.0f},
      {"Knockdown", [&](float f) { item.SetKnockdown(f); }, [&] { return item.Knockdown(); }, 1.15f, 1.15f},
      {"Delay", [&](float f) { force.SetDelay(f); }, [&] { return force.Delay(); }, 0.29f, 0.29f},
      {"Height", [&](float f) { character.SetHeight(f); }, [&] { return character.Height(); }, 2.4f, 2.4f},
      {"StiffRate", [&](float f) { character.SetStiffRate(f); }, [&] { return character.StiffRate(); }, 0.05f, 0.05f},
      {"SuckBlood", [&](float f) { character.SetSuckBlood(f); }, [&] { return character.SuckBlood(); }, kInfinity,
       0.0f},
  };
  for (const CompactCase& c : cases) {
    // Rows for one property write to the same object, so the value is read back before the next
    // row runs.
    c.set(c.fSet);
    EXPECT_EQ(c.get(), c.fRead) << c.sProperty << " set to " << c.fSet;
  }
}

// Looks at the stored integer itself, which the getters hide behind a division.
TEST(CompactFieldsTest, StoredNumbersAreHundredthsAndThousandths) {
  Hundredths height;
  height.Set(2.4f);
  EXPECT_EQ(height.Raw(), 240);
  height.Set(2.1f);
  EXPECT_EQ(height.Raw(), 209);
  Thousandths recoil;
  recoil.Set(-0.0125f);
  // -0.0125 is -12.5 thousandths; the half is dropped toward zero, so -12 and not -13.
  EXPECT_EQ(recoil.Raw(), -12);
  // Past the 16-bit range the value is held at its end, not wrapped.
  height.Set(400.0f);
  // 400 would need 40000 hundredths, more than a signed 16-bit number can hold.
  EXPECT_EQ(height.Raw(), 32767);
  height.Set(std::numeric_limits<float>::quiet_NaN());
  // The field held 32767 just before, so a 0 here shows that NaN is written as 0 and not ignored.
  EXPECT_EQ(height.Raw(), 0);
}

// Stamina is the one number that does not start at zero; code that fills a record must set it to 0
// itself when an item should have none.
TEST(ItemInitialTest, NewRecordHasStaminaOneAndNothingElse) {
  const ItemInitial item;
  EXPECT_EQ(item.Stamina(), 1.0f);
  EXPECT_EQ(item.Mana(), 0.0f);
  EXPECT_EQ(item.Frequency(), 0.0f);
  EXPECT_EQ(item.RecoilY(), 0.0f);
  EXPECT_EQ(item.FieldOfView(), 0.0f);
  EXPECT_EQ(item.m_eItemType, EItemType::None);
  EXPECT_EQ(item.m_fHealth, 0.0f);
  EXPECT_EQ(item.m_fReloadTime, 0.0f);
  EXPECT_EQ(item.m_iPrice, 0);
  EXPECT_EQ(item.m_eGrade, EGrade::None);
  EXPECT_EQ(item.m_stDirectionCount, 0);
  // The lists start out absent, not present and empty, so a reader has to test has_value() before
  // using them.
  EXPECT_FALSE(item.m_pComplexParamDict.has_value());
  EXPECT_FALSE(item.m_pFormulaItemTypeList.has_value());
  EXPECT_FALSE(item.m_pMagicList.has_value());
  EXPECT_TRUE(item.m_sName.empty());
}

// The rates start at 1, which leaves a multiplied value unchanged, and a force's delay starts at
// -1, so a delay of 0 can be told apart from one not set.
TEST(ItemInitialTest, NewComplexParamAndForceParamReadTheirDefaults) {
  const ComplexParam param;
  EXPECT_EQ(param.ActiveCharacterControllerTime(), 4.0f);
  EXPECT_EQ(param.AttackRate(), 1.0f);
  EXPECT_EQ(param.AnimationSpeed(), 1.0f);
  EXPECT_EQ(param.KnockdownRate(), 1.0f);
  EXPECT_EQ(param.StiffRate(), 1.0f);
  EXPECT_EQ(param.LoseControlTime(), 0.0f);
  EXPECT_EQ(param.m_eBodyPart, ECastBodyPart::None);
  EXPECT_FALSE(param.m_pForceParamList.has_value());

  const ForceParam force;
  EXPECT_EQ(force.Delay(), -1.0f);
  EXPECT_EQ(force.m_eForceType, EForceType::None);
}

// AddTo keeps m_stDirectionCount up to date as it adds. Five attack slots give 5; the two later
// slots raise the dictionary to 7 entries and leave the count at 5.
TEST(ItemInitialTest, DirectionCountCountsAttackSlotsOnly) {
  ItemInitial item;
  item.m_eItemType = EItemType::Sword;
  for (EMagic eSlot : {EMagic::SkillA0, EMagic::SkillA1, EMagic::SkillA2, EMagic::SkillA3, EMagic::SkillA6})
    ComplexParam::AddTo(item, eSlot);
  EXPECT_EQ(item.m_stDirectionCount, 5);

  // Skill slots from 8 on carry parameters but are not directions.
  ComplexParam::AddTo(item, EMagic::SkillE0);
  ComplexParam::AddTo(item, EMagic::HealCircle);
  EXPECT_EQ(item.m_stDirectionCount, 5);
  ASSERT_TRUE(item.m_pComplexParamDict.has_value());
  EXPECT_EQ(item.m_pComplexParamDict->Count(), 7u);
  EXPECT_TRUE(item.m_pComplexParamDict->ContainsKey(EMagic::SkillE0));
}

// The refusal has to happen before AddTo changes the item, since both the count and the stored set
// are checked afterwards.
TEST(ItemInitialTest, DuplicateSlotIsRefusedWithAClearError) {
  ItemInitial item;
  item.m_eItemType = EItemType::Katana;
  ComplexParam& first = ComplexParam::AddTo(item, EMagic::SkillA2);
  // A rate other than the default 1 marks the set, so a replaced or reset one would show at the
  // end of the test.
  first.SetAttackRate(1.5f);
  try {
    ComplexParam::AddTo(item, EMagic::SkillA2);
    // Reached only if nothing was thrown; FAIL leaves the test at once.
    FAIL() << "a second parameter set for one slot must be refused";
  } catch (const std::invalid_argument& error) {
    const std::string sMessage = error.what();
    // The message must name both the item type and the slot's number, so that a bad table entry
    // can be found from the text alone.
    EXPECT_NE(sMessage.find("Katana"), std::string::npos) << sMessage;
    EXPECT_NE(sMessage.find("slot 2"), std::string::npos) << sMessage;
  }
  // The first set is kept and not counted twice.
  EXPECT_EQ(item.m_stDirectionCount, 1);
  EXPECT_EQ(item.m_pComplexParamDict->Find(EMagic::SkillA2)->AttackRate(), 1.5f);
}

// AddTo returns a reference into the list, and callers fill the force in through it. The container
// must therefore not move its elements as it grows; a plain vector of forces would leave these
// references dangling.
TEST(ItemInitialTest, ForcesKeepTheirOrderAndStayInPlace) {
  ItemInitial item;
  ComplexParam& param = ComplexParam::AddTo(item, EMagic::SkillA0);
  ForceParam& first = ForceParam::AddTo(param);
  ForceParam& second = ForceParam::AddTo(param);
  // Enough additions to make a container that regrows its storage do so several times; with the
  // two above they make 52.
  for (int i = 0; i < 50; ++i) ForceParam::AddTo(param);
  // Earlier references still name the same forces after more are added.
  first.m_vForceDir = Vector3(0, 0, 90000);
  first.m_eForceType = EForceType::Velocity;
  second.SetDelay(0.2f);
  ASSERT_TRUE(param.m_pForceParamList.has_value());
  ASSERT_EQ(param.m_pForceParamList->size(), 52u);
  EXPECT_EQ(param.m_pForceParamList->front().m_eForceType, EForceType::Velocity);
  EXPECT_EQ(param.m_pForceParamList->front().m_vForceDir.z, 90000.0f);
  EXPECT_EQ((*param.m_pForceParamList)[1].Delay(), 0.2f);
  // The last force was not edited, so it still has the default delay.
  EXPECT_EQ(param.m_pForceParamList->back().Delay(), -1.0f);
}

// The flag at position n, counted from 1, sets bit n. Ammunition sets position 8 (256), the bow
// position 1 (2), and the grenade positions 4 and 7 (16 + 128 = 144).
TEST(ItemInitialTest, RootMasksOfAmmunitionBowAndGrenade) {
  ItemInitial ammo, bow, grenade;
  ammo.m_iRootItemType =
      GameUtility::MakeRootItemTypeMask(false, false, false, false, false, false, false, true, false, false, false);
  bow.m_iRootItemType =
      GameUtility::MakeRootItemTypeMask(true, false, false, false, false, false, false, false, false, false, false);
  grenade.m_iRootItemType =
      GameUtility::MakeRootItemTypeMask(false, false, false, true, false, false, true, false, false, false, false);
  EXPECT_EQ(ammo.m_iRootItemType, 256);
  EXPECT_EQ(bow.m_iRootItemType, 2);
  EXPECT_EQ(grenade.m_iRootItemType, 144);
  // The overload that takes a list of kinds must agree with the one that takes flags.
  EXPECT_EQ(GameUtility::MakeRootItemTypeMask({ERootItemType::Throw, ERootItemType::Deploy}), 144);
  EXPECT_TRUE(GameUtility::HasRootItemType(grenade.m_iRootItemType, ERootItemType::Deploy));
  EXPECT_FALSE(GameUtility::HasRootItemType(grenade.m_iRootItemType, ERootItemType::Primary));
  // Every flag on sets bits 1..11 and never bit 0.
  EXPECT_EQ(GameUtility::MakeRootItemTypeMask(true, true, true, true, true, true, true, true, true, true, true), 0xFFE);
}

TEST(ItemInitialTest, TrunkBitsAndAttackDirections) {
  ItemInitial spear;
  GameUtility::AddTrunkItemType(spear, ETrunkItemType::Spear);
  GameUtility::AddTrunkItemType(spear, ETrunkItemType::Pole);
  // Adding a bit twice must leave the mask as it is, so the bits are joined with OR; a sum would
  // carry into the next bit.
  GameUtility::AddTrunkItemType(spear, ETrunkItemType::Spear);
  EXPECT_EQ(spear.m_iTrunkItemType, (1 << 7) | (1 << 9));
  EXPECT_EQ(spear.m_iTrunkItemType, GameUtility::MakeTrunkItemTypeMask({ETrunkItemType::Pole, ETrunkItemType::Spear}));
  EXPECT_TRUE(GameUtility::HasTrunkItemType(spear.m_iTrunkItemType, ETrunkItemType::Pole));
  EXPECT_FALSE(GameUtility::HasTrunkItemType(spear.m_iTrunkItemType, ETrunkItemType::Sword));
  // A value with no bit in a 32-bit mask is never set and never found.
  GameUtility::AddTrunkItemType(spear, static_cast<ETrunkItemType>(40));
  EXPECT_EQ(spear.m_iTrunkItemType, (1 << 7) | (1 << 9));
  // -1 has all 32 bits set, so the answer can be false only if the value is checked against the
  // mask's width before the shift.
  EXPECT_FALSE(GameUtility::HasTrunkItemType(-1, static_cast<ETrunkItemType>(-3)));

  GameUtility::SetAllowedAttackDirection(spear, true, false, true);
  // Up is 1 and thrust is 8, which gives 9; the middle flag adds 4 for horizontal.
  EXPECT_EQ(spear.m_iAllowedAttackDirection, 9);
  EXPECT_TRUE(GameUtility::HasAttackDirection(spear.m_iAllowedAttackDirection, EAttackDirection::Thrust));
  EXPECT_FALSE(GameUtility::HasAttackDirection(spear.m_iAllowedAttackDirection, EAttackDirection::Horizontal));
  GameUtility::SetAllowedAttackDirection(spear, true, true, true);
  EXPECT_EQ(spear.m_iAllowedAttackDirection, 13);  // Down is never set here
}

}  // namespace
}  // namespace torvane
