// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "actors/ActorEnums.h"
#include "combat/CombatEnums.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "content/VehicleEnums.h"
#include "core/ProfileEnums.h"
#include "core/SceneEnums.h"
#include "match/MatchEnums.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "story/StoryEnums.h"
#include "ui/UIEnums.h"

namespace torvane {
namespace {

// Widths are part of the contract: the save and the records store these types.
static_assert(sizeof(EItemType) == 4 && sizeof(ECharacterType) == 4 && sizeof(EMagic) == 4);
// The cast to ECastBodyPart further down uses the value 10, and the table test expects a name for
// it. One unsigned byte leaves room for values from 0 to 255.
static_assert(sizeof(ECastBodyPart) == 1 && std::is_unsigned_v<std::underlying_type_t<ECastBodyPart>>);
static_assert(sizeof(ESpecialCharacter) == 1 && sizeof(EProfessionType) == 1 && sizeof(EUIType) == 1);
// The signed type is needed because None lies below zero in this enum, while the ranks themselves
// start at Bronze.
static_assert(std::is_signed_v<std::underlying_type_t<ELadderRank>>);

// The order matters: the series test uses the position of a grade as its distance from Gray, so
// Green is 1 and Yellow is 5. Position 0 is skipped there because Gray is the starting point.
const char* const kGrades[] = {"Gray", "Green", "Blue", "Purple", "Red", "Yellow"};

// Count() counts distinct values and Entries() counts names. Equal results mean that no two names
// share a value, unlike EMagic below, where aliases are allowed.
TEST(ItemTypeTable, HasEightHundredFiftyOneDistinctValuesZeroToEnd) {
  using N = EnumNames<EItemType>;
  ASSERT_EQ(N::Count(), 851u);
  EXPECT_EQ(N::Entries().size(), 851u);  // no aliases
  const auto values = N::Values();
  // Each value must equal its position, which rules out gaps. The ASSERT stops at the first
  // mismatch, since one inserted or removed enumerator would shift everything after it and flood
  // the log.
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(static_cast<std::size_t>(values[i]), i);
  EXPECT_EQ(static_cast<int>(EItemType::End), 850);
  std::set<std::string_view> names;
  // The set folds duplicates together, so a repeated name would leave fewer than 851 entries.
  for (const auto& e : N::Entries()) names.insert(e.sName);
  EXPECT_EQ(names.size(), 851u);
}

// The rows sample both ways a series is laid out. In the older one the base stands apart from its
// grades: Bow is 1, and Bow_Gray to Bow_Yellow run from 48 to 53. In the newer one the base sits
// between Gray and Green: WeldHelmet_Gray is 216, WeldHelmet 217, WeldHelmet_Green 218.
TEST(ItemTypeTable, SpotValuesFollowTheSeriesLayout) {
  struct Row {
    std::string_view sName;
    int iValue;
  };
  const Row rows[] = {
      {"None", 0},           {"Bow", 1},
      {"Bow_Gray", 48},      {"Bow_Green", 49},
      {"Bow_Yellow", 53},    {"Sword_Gray", 54},
      {"TankCannon", 13},    {"AUG", 14},
      {"Sniper0_Yellow", 185}, {"PotHat", 47},
      {"PotHat_Yellow", 215}, {"WeldHelmet_Gray", 216},
      {"WeldHelmet", 217},   {"WeldHelmet_Green", 218},
      {"WeldHelmet_Yellow", 222}, {"BronzeArmor", 294},
      {"BearHummer", 434},   {"VampireSword_Yellow", 495},
      {"AmmoArrow", 496},    {"GiantSpiderHand_Gray", 497},
      {"BronzeBullion", 504}, {"KryptonMineral", 517},
      {"Diamond", 518},      {"Topaz", 523},
      {"TinyMushroom", 524}, {"RoeMushroom", 535},
      {"DeadBush", 536},     {"Myosotis", 558},
      {"Flour", 559},        {"Capsicm", 570},
      {"Cabage", 575},       {"Spinatch", 586},
      {"Chipotle", 637},     {"VegetableSubType", 638},
      {"GemSubType", 643},   {"KnightPlateBlueSword_Gray", 644},
      {"ScifiRocketLauncher", 701}, {"SciFiLightingGun_Yellow", 832},
      {"GolemRockRuneHand", 833}, {"ThrowingAxe_Gray", 834},
      {"Javelin_Yellow", 847}, {"GermanShepherdPaw", 848},
      {"CrocodilePaw", 849}, {"End", 850},
  };
  for (const Row& r : rows) {
    const auto e = EnumNames<EItemType>::Parse(r.sName);
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(e.has_value()) << r.sName;
    EXPECT_EQ(static_cast<int>(*e), r.iValue) << r.sName;
    // The lookup is also run from number to name, so a row fails if either direction of the table
    // is off.
    EXPECT_EQ(EnumName(static_cast<EItemType>(r.iValue)), r.sName);
  }
  // These two compare the enumerators themselves with numbers, without going through the name
  // table.
  EXPECT_EQ(EItemType::Bow_Gray, static_cast<EItemType>(48));
  EXPECT_EQ(EItemType::Capsicm, static_cast<EItemType>(570));
}

// Every graded name has its base and all six graded siblings, no name is
// suffixed "_White", and a series sits either in the older or the newer layout.
TEST(ItemTypeTable, EverySeriesIsCompleteInOneOfTheTwoLayouts) {
  using N = EnumNames<EItemType>;
  int iSeries = 0;
  for (const auto& e : N::Entries()) {
    const std::string_view name = e.sName;
    EXPECT_EQ(name.find("_White"), std::string_view::npos) << name;
    // The length check comes first because size() - 5 is unsigned: for a shorter name it would
    // wrap round and substr would throw. Five is the length of "_Gray", and each series is entered
    // once, through its Gray member.
    if (name.size() < 5 || name.substr(name.size() - 5) != "_Gray") continue;
    ++iSeries;
    const std::string base(name.substr(0, name.size() - 5));
    const auto eBase = N::Parse(base);
    ASSERT_TRUE(eBase.has_value()) << base;
    const int gray = static_cast<int>(e.eValue);
    const int white = static_cast<int>(*eBase);
    // A base directly after Gray marks the newer layout, as with WeldHelmet at 217 after 216. Bow
    // at 1 is not 49, so it counts as older.
    const bool bNewer = white == gray + 1;
    for (int g = 1; g < 6; ++g) {
      const auto eGraded = N::Parse(base + "_" + kGrades[g]);
      ASSERT_TRUE(eGraded.has_value()) << base << " " << kGrades[g];
      // The newer layout skips one more value, the one taken by the base. Green (g = 1) is 216 + 2
      // = 218 for WeldHelmet but 48 + 1 = 49 for Bow; Yellow (g = 5) is 222 and 53.
      EXPECT_EQ(static_cast<int>(*eGraded), gray + (bNewer ? g + 1 : g)) << base << " " << kGrades[g];
    }
    if (!bNewer) {
      // Older bases lie in front of the first graded value, Bow_Gray at 48. PotHat at 47 is the
      // last one allowed.
      EXPECT_LE(white, 47) << base;
    }
  }
  // The older layout fills 48 to 215, which is 168 values or 28 series of six. The other 70 series
  // use the newer layout.
  EXPECT_EQ(iSeries, 28 + 70);
}

// Names are matched exactly as spelled in the enum, odd spellings included: "Capsicum" must fail
// because the enumerator is Capsicm. Ignoring case relaxes only the case, not the spelling.
TEST(ItemTypeTable, WrongCaseParsesOnlyWithoutRegardToCase) {
  using N = EnumNames<EItemType>;
  EXPECT_EQ(N::Parse("bow_gray"), std::nullopt);
  EXPECT_EQ(N::ParseIgnoreCase("bow_gray"), EItemType::Bow_Gray);
  EXPECT_EQ(N::Parse("CAPSICM"), std::nullopt);
  EXPECT_EQ(N::ParseIgnoreCase("CAPSICM"), EItemType::Capsicm);
  EXPECT_EQ(N::Parse("Capsicum"), std::nullopt);
  EXPECT_EQ(N::ParseIgnoreCase("scifirocketlauncher"), EItemType::ScifiRocketLauncher);
  EXPECT_EQ(N::Parse("Sword_White"), std::nullopt);
  // The variable starts at something other than None so that the reset done by a failed TryParse
  // can be seen.
  EItemType e = EItemType::Bow;
  EXPECT_FALSE(N::TryParse("Bow_White", e));
  EXPECT_EQ(e, EItemType::None);
}

TEST(ItemTypeTable, NextAndIndex) {
  using N = EnumNames<EItemType>;
  EXPECT_EQ(N::Next(EItemType::Bow), EItemType::Sword);
  EXPECT_EQ(N::Next(EItemType::PotHat_Yellow), EItemType::WeldHelmet_Gray);
  // The last value has no successor and returns itself, so a loop that steps with Next must stop
  // at End on its own.
  EXPECT_EQ(N::Next(EItemType::End), EItemType::End);
  // A number with no enumerator, above or below the table, leads to None rather than to the
  // nearest value.
  EXPECT_EQ(N::Next(static_cast<EItemType>(900)), EItemType::None);
  EXPECT_EQ(N::Next(static_cast<EItemType>(-1)), EItemType::None);
  EXPECT_EQ(N::Index(EItemType::Javelin), 842);
  // 851 is the first number after End. Index reports -1 for it, so callers must test the result
  // before using it as a position.
  EXPECT_EQ(N::Index(static_cast<EItemType>(851)), -1);
}

// The table puts None behind Challenger although its value is negative, so the order is not the
// plain signed one. Next and Index follow this order.
TEST(LadderRank, NegativeNoneComesLast) {
  using N = EnumNames<ELadderRank>;
  const auto v = N::Values();
  const std::vector<ELadderRank> values(v.begin(), v.end());
  EXPECT_EQ(values, (std::vector<ELadderRank>{ELadderRank::Bronze, ELadderRank::Silver, ELadderRank::Gold,
                                              ELadderRank::Platinum, ELadderRank::Diamond, ELadderRank::Master,
                                              ELadderRank::Challenger, ELadderRank::None}));
  EXPECT_EQ(N::Next(ELadderRank::Master), ELadderRank::Challenger);
  EXPECT_EQ(N::Next(ELadderRank::Challenger), ELadderRank::None);
  EXPECT_EQ(N::Next(ELadderRank::None), ELadderRank::None);
  EXPECT_EQ(N::Index(ELadderRank::Bronze), 0);
  EXPECT_EQ(N::Index(ELadderRank::Challenger), 6);
  // Index is a position and not the value: Challenger is 2430 but stands at 6, and None follows at
  // 7.
  EXPECT_EQ(N::Index(ELadderRank::None), 7);
  EXPECT_EQ(static_cast<int>(ELadderRank::Challenger), 2430);
}

// Several names may share one value here. Parse accepts any of the sampled aliases, while Name
// gives back one fixed name per value: SkillD5 is written as "SkillA5" and SkillD0 as "None". Text
// made from an alias therefore does not keep the alias.
TEST(MagicTable, SlotAliasesShareTheirValues) {
  using N = EnumNames<EMagic>;
  EXPECT_EQ(N::Count(), 87u);  // 0 .. 86
  EXPECT_EQ(EMagic::SkillA0, EMagic::None);
  EXPECT_EQ(EMagic::SkillD0, EMagic::None);
  EXPECT_EQ(N::Parse("SkillD3"), EMagic::SkillA3);
  EXPECT_EQ(static_cast<int>(EMagic::SkillD7), 7);
  EXPECT_EQ(N::Name(EMagic::SkillD0), "None");
  EXPECT_EQ(N::Name(EMagic::SkillD5), "SkillA5");
  EXPECT_EQ(N::Index(EMagic::SkillD1), 1);
  // Next steps to the next distinct value, so from 7 it goes on to SkillE0 and not to another name
  // for 7.
  EXPECT_EQ(N::Next(EMagic::SkillD7), EMagic::SkillE0);
  EXPECT_EQ(static_cast<int>(EMagic::MagicStart), 32);
  EXPECT_EQ(static_cast<int>(EMagic::SummonRoshi), 80);
  EXPECT_EQ(static_cast<int>(EMagic::End), 86);
}

// The value is 1 + 71 * country + level, with None at 0. FranceLevel12 is 1 + 71 + 12 = 84, and
// five countries of 71 levels plus None give 356.
TEST(ArmyTypeTable, FiveCountriesOfSeventyOneLevels) {
  using N = EnumNames<EArmyType>;
  EXPECT_EQ(N::Count(), 356u);
  EXPECT_EQ(N::Entries().size(), 356u);
  struct Row {
    std::string_view sName;
    int iValue;
  };
  const Row rows[] = {{"None", 0},          {"EnglandLevel0", 1},  {"EnglandLevel70", 71}, {"FranceLevel0", 72},
                      {"FranceLevel12", 84}, {"AragonLevel0", 143}, {"VikingLevel70", 284}, {"GermanyLevel0", 285},
                      {"GermanyLevel70", 355}};
  for (const Row& r : rows) {
    EXPECT_EQ(N::Parse(r.sName), static_cast<EArmyType>(r.iValue)) << r.sName;
    EXPECT_EQ(N::Name(static_cast<EArmyType>(r.iValue)), r.sName);
  }
  // By the arithmetic this would be 72, which is FranceLevel0. Parse knows only listed names, so
  // it must fail.
  EXPECT_EQ(N::Parse("EnglandLevel71"), std::nullopt);
}

// The spellings that other code matches as text, and the ends of each table.
TEST(GameEnums, NamesAndValuesAsWritten) {
  // The left side is an owning string because std::to_string returns a temporary that a view would
  // outlive.
  struct Row {
    std::string sName;
    std::string_view sWant;
  };
  // Most rows start from a bare number, so they pin the value and the spelling together. Moving an
  // enumerator breaks its row even if the name is unchanged.
  const Row rows[] = {
      {EnumToString(ECharacterType::EriSchooluniform), "EriSchooluniform"},
      {std::to_string(static_cast<int>(ECharacterType::Crocodile1)), "21"},
      {EnumToString(static_cast<ECharacterType>(22)), "End"},
      {EnumToString(static_cast<ESpecialCharacter>(11)), "All"},
      {EnumToString(static_cast<EProfessionType>(8)), "Warrior"},
      {EnumToString(static_cast<ECollectState>(3)), "Destory"},
      {EnumToString(static_cast<EMagicEffect>(7)), "StunKnife_PushBomb_PinBall"},
      {EnumToString(static_cast<EMagicEffect>(30)), "End"},
      {EnumToString(static_cast<ESceneName>(5)), "Road_16"},
      {EnumToString(static_cast<EUIType>(32)), "TownInfoPanel"},
      {EnumToString(static_cast<EMatchCondition>(18)), "EndlessParkour"},
      {EnumToString(static_cast<EQuestType>(17)), "GuideC"},
      {EnumToString(static_cast<EQuestState>(2)), "WaitingReport"},
      {EnumToString(static_cast<ETeam>(2)), "TeamB"},
      {EnumToString(static_cast<ETrunkItemType>(21)), "DualHanded"},
      {EnumToString(static_cast<ERootItemType>(11)), "ManaPotion"},
      {EnumToString(static_cast<EBuffType>(16)), "Blindness"},
      {EnumToString(static_cast<EAttackDirection>(8)), "Thrust"},
      {EnumToString(static_cast<EAttackDirection>(3)), "3"},  // flags are not combined into names
      {EnumToString(static_cast<ECastBodyPart>(10)), "RightHandLeftHandHead"},
      {EnumToString(static_cast<EPropYield>(4)), "SpendTimeGather"},
      {EnumToString(static_cast<EPropType>(1)), "End"},
      {EnumToString(static_cast<EVehicleType>(2)), "Helicopter"},
      {EnumToString(static_cast<EActionState>(27)), "End"},
      {EnumToString(static_cast<EChargeState>(4)), "End"},
      {EnumToString(static_cast<EGrade>(7)), "Yellow"},
      {EnumToString(static_cast<ETown>(0)), "None"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.sName, r.sWant);
}

// Without a format specifier an enum is written by name, so item names can be put together from
// base and grade and parsed back.
TEST(GameEnums, FormatterWritesNamesOrNumbers) {
  EXPECT_EQ(Format("{0}_{1}", EItemType::Sword, EGrade::Red), "Sword_Red");
  EXPECT_EQ(EnumNames<EItemType>::Parse(Format("{0}_{1}", EItemType::Sword, EGrade::Red)), EItemType::Sword_Red);
  // Keys are composed from numbers: D keeps a named value numeric.
  EXPECT_EQ(Format("O{0:D}_{1}_{2}", ETown::None, 3, 20005), "O0_3_20005");
  // A value without a name falls back to its digits.
  EXPECT_EQ(Format("{0}", static_cast<ETown>(12)), "12");
  EXPECT_EQ(Format("{0:D}", ESceneName::Road_16), "5");
}

}  // namespace
}  // namespace torvane
