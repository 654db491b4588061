// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "support/DefinitionScope.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

// ---- Graded values ----------------------------------------------------------------

TEST(GameUtilityRulesTest, GradedAttackOverTheSevenGrades) {
  // base + base x 0.25 x (i - 1), worked by hand for two bases.
  const float afHundred[] = {75.0f, 100.0f, 125.0f, 150.0f, 175.0f, 200.0f, 225.0f};
  // The step is 37.5 x 0.25 = 9.375. Grade 0 lies one step under the base, 28.125, and grade 6
  // five steps above it, 84.375. These values are exact in binary, so the checks can compare
  // without a tolerance.
  const float afThirtySevenAndAHalf[] = {28.125f, 37.5f, 46.875f, 56.25f, 65.625f, 75.0f, 84.375f};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(GameUtility::GradedAttack(100.0f, i), afHundred[i]) << i;
    EXPECT_EQ(GameUtility::GradedAttack(37.5f, i), afThirtySevenAndAHalf[i]) << i;
    // Shield and equipment health follow the same formula as attack, so the same tables serve for
    // all three.
    EXPECT_EQ(GameUtility::GradedShieldHealth(37.5f, i), afThirtySevenAndAHalf[i]) << i;
    EXPECT_EQ(GameUtility::GradedEquipmentHealth(100.0f, i), afHundred[i]) << i;
  }
}

// Grade 0 costs half the base and the other grades cost base x grade, so grade 1 is the base
// itself and 101 at grade 6 gives 606.
TEST(GameUtilityRulesTest, GradedPrices) {
  struct Case {
    int32_t iBase, iIndex, iPrice;
  };
  const Case cases[] = {
      {100, 0, 50}, {100, 1, 100}, {100, 3, 300}, {100, 6, 600},
      {101, 0, 50},  // half of an odd base is truncated
      {101, 6, 606},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtility::GradedPrice(c.iBase, c.iIndex), c.iPrice) << c.iBase << " grade " << c.iIndex;
}

// The price starts from a tenth of the value, cut to a whole number. A quarter of that, cut again,
// is the step for each grade above 1: 1234 at grade 6 is 123 + 5 x 30 = 273, where a single cut at
// the end would give 277. Grade 0 is half the tenth, also cut.
TEST(GameUtilityRulesTest, GradedStaffPriceTruncatesTwice) {
  struct Case {
    int32_t iValue, iIndex, iPrice;
  };
  const Case cases[] = {
      {1000, 0, 50}, {1000, 1, 100}, {1000, 4, 175},
      // 1234 x 0.1 = 123.4 -> 123; the step 123 x 0.25 = 30.75 -> 30 (not 30.85).
      {1234, 0, 61},  // 61.5 -> 61
      {1234, 1, 123},
      {1234, 2, 153},
      {1234, 3, 183},
      {1234, 6, 273},
      // 999 x 0.1 = 99.9 -> 99; the step 24.75 -> 24.
      {999, 0, 49},
      {999, 4, 171},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtility::GradedStaffPrice(c.iValue, c.iIndex), c.iPrice) << c.iValue << " grade " << c.iIndex;
}

// The factors are 1 for None and Gray, then 2, 4, 6, 8, 10 and 12 from White to Yellow. The
// product has to be formed in a type wider than 16 bits and limited afterwards: White x 32768 is
// 65536, one past the top, and would wrap to 0.
TEST(GameUtilityRulesTest, ScaleCountByGradeSaturates) {
  struct Case {
    EGrade eGrade;
    uint16_t ustCount, ustScaled;
  };
  const Case cases[] = {
      {EGrade::None, 7, 7},     {EGrade::Gray, 7, 7},      {EGrade::White, 7, 14},   {EGrade::Green, 7, 28},
      {EGrade::Blue, 7, 42},    {EGrade::Purple, 7, 56},   {EGrade::Red, 7, 70},     {EGrade::Yellow, 7, 84},
      {EGrade::Red, 6553, 65530},  // still fits
      // 72000 would keep only its low 16 bits (6464); it is held at the top.
      {EGrade::Yellow, 6000, 65535},
      {EGrade::Red, 6554, 65535},
      {EGrade::White, 32767, 65534},
      {EGrade::White, 32768, 65535},
      {EGrade::Gray, 65535, 65535},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtility::ScaleCountByGrade(c.eGrade, c.ustCount), c.ustScaled)
        << EnumToString(c.eGrade) << " x " << c.ustCount;
}

// White keeps the rate. Gray and Green halve it, Blue takes a quarter, Purple an eighth, Red a
// sixteenth, and Yellow a thirty-second. None gets the same share as Yellow.
TEST(GameUtilityRulesTest, ScaleShopRateByGrade) {
  struct Case {
    EGrade eGrade;
    float fRate;
  };
  const Case cases[] = {{EGrade::White, 0.8f},     {EGrade::Gray, 0.4f},       {EGrade::Green, 0.4f},
                        {EGrade::Blue, 0.2f},      {EGrade::Purple, 0.1f},     {EGrade::Red, 0.05f},
                        {EGrade::Yellow, 0.025f},  {EGrade::None, 0.025f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameUtility::ScaleShopRateByGrade(c.eGrade, 0.8f), c.fRate) << EnumToString(c.eGrade);
}

// The factors are decimals of four places, such as 0.8333 for Gray and Green, 0.6666 for Blue and
// 0.1666 for Yellow and None. Products fall just short of whole numbers, so cutting would turn 6 x
// 0.8333 = 4.9998 into 4. Purple's 0.5 gives true halves, and those go to the even neighbour.
TEST(GameUtilityRulesTest, ScaleShopCountByGradeRoundsHalvesToEven) {
  struct Case {
    EGrade eGrade;
    int32_t iCount, iScaled;
  };
  const Case cases[] = {
      {EGrade::White, 7, 7},
      {EGrade::Purple, 5, 2},   // 2.5 -> 2
      {EGrade::Purple, 7, 4},   // 3.5 -> 4
      {EGrade::Purple, 9, 4},   // 4.5 -> 4
      {EGrade::Purple, 11, 6},  // 5.5 -> 6
      {EGrade::Purple, 1, 0},   // 0.5 -> 0
      {EGrade::Purple, 3, 2},   // 1.5 -> 2
      {EGrade::Gray, 6, 5},     // 4.9998
      {EGrade::Green, 12, 10},  // 9.9996
      {EGrade::Blue, 3, 2},     // 1.9998
      {EGrade::Blue, 9, 6},     // 5.9994
      {EGrade::Red, 3, 1},      // 0.9999
      {EGrade::Red, 9, 3},      // 2.9997
      {EGrade::Yellow, 3, 0},   // 0.4998
      {EGrade::Yellow, 30, 5},  // 4.998
      {EGrade::None, 9, 1},     // 1.4994
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtility::ScaleShopCountByGrade(c.eGrade, c.iCount), c.iScaled)
        << EnumToString(c.eGrade) << " x " << c.iCount;
}

TEST(GameUtilityRulesTest, UpgradeFormulaIsThreeOfTheGradeBelow) {
  using V = std::vector<EItemType>;
  // The extra parentheses keep the commas of the braced list from being taken as macro arguments.
  EXPECT_EQ(GameUtility::UpgradeFormula(EItemType::Sword_Green), (V{EItemType::Sword, EItemType::Sword, EItemType::Sword}));
  // The type without a suffix is the white grade, so it stands between Sword_Gray and Sword_Green
  // and is made from the gray one.
  EXPECT_EQ(GameUtility::UpgradeFormula(EItemType::Sword),
            (V{EItemType::Sword_Gray, EItemType::Sword_Gray, EItemType::Sword_Gray}));
  EXPECT_EQ(GameUtility::UpgradeFormula(EItemType::WeldHelmet_Yellow),
            (V{EItemType::WeldHelmet_Red, EItemType::WeldHelmet_Red, EItemType::WeldHelmet_Red}));
}

TEST(GameUtilityRulesTest, DeathImpactForceByLayer) {
  // The mask is static and shared, so it is saved here and put back at the end. The test sets its
  // own to be independent of the layers registered elsewhere: 18 and 19 are heads, 20 is not.
  const int32_t iSavedMask = StaticInfo::HeadLayerMask;
  StaticInfo::HeadLayerMask = (1 << 18) | (1 << 19);
  // The force holds a random factor from 0.9 to 1.2. The fixed seed makes the 500 draws the same
  // on every run.
  Random::InitState(99);
  for (int i = 0; i < 500; ++i) {
    // A weak hit on a head pushes as if the attack were 40, times 30.
    const float fHead = GameUtility::DeathImpactForce(18, 10.0f);
    // With the attack raised from 10 to 40, the range is 1080 to 1440. Without the raise it would
    // end at 360.
    EXPECT_GE(fHead, 0.9f * 40.0f * 30.0f);
    EXPECT_LE(fHead, 1.2f * 40.0f * 30.0f);
    const float fBody = GameUtility::DeathImpactForce(20, 100.0f);
    // A body hit uses the attack as given, times 25: 2250 to 3000 for an attack of 100.
    EXPECT_GE(fBody, 0.9f * 100.0f * 25.0f);
    EXPECT_LE(fBody, 1.2f * 100.0f * 25.0f);
  }
  StaticInfo::HeadLayerMask = iSavedMask;
}

// ---- Masks and layers ------------------------------------------------------------------

TEST(GameUtilityRulesTest, MaskTests) {
  EXPECT_TRUE(GameUtility::HasRootItemType(StaticInfo::PrimarySecondaryMask, StaticInfo::PrimaryMask));
  EXPECT_FALSE(GameUtility::HasRootItemType(StaticInfo::MeleeThrowMask, StaticInfo::PrimaryMask));
  EXPECT_TRUE(GameUtility::IsLayerInMask(1 << 18, 18));
  EXPECT_FALSE(GameUtility::IsLayerInMask(1 << 18, 19));
  // INT32_MIN has bit 31 alone set, so this covers the sign bit, the highest layer that is valid.
  EXPECT_TRUE(GameUtility::IsLayerInMask(INT32_MIN, 31));
  // Layers outside 0..31 are in no mask.
  EXPECT_FALSE(GameUtility::IsLayerInMask(-1, 32));
  // A mask of -1 has all bits set, so false can come only from a range check. That check is needed
  // because shifting a 32-bit value by 32 or by a negative count is undefined in C++.
  EXPECT_FALSE(GameUtility::IsLayerInMask(-1, -1));
}

// ---- Ladder ranks, identifiers, colours ----------------------------------------------------

TEST(GameUtilityRulesTest, LadderRankThresholdsMustBePassed) {
  // A score equal to the limit still has the lower rank: 10 is Bronze and 11 is Silver. Each limit
  // is three times the one before it.
  struct Boundary {
    int32_t iScore;
    ELadderRank eBelowOrAt, eAbove;
  };
  const Boundary boundaries[] = {
      {10, ELadderRank::Bronze, ELadderRank::Silver},      {30, ELadderRank::Silver, ELadderRank::Gold},
      {90, ELadderRank::Gold, ELadderRank::Platinum},      {270, ELadderRank::Platinum, ELadderRank::Diamond},
      {810, ELadderRank::Diamond, ELadderRank::Master},    {2430, ELadderRank::Master, ELadderRank::Challenger},
  };
  for (const Boundary& b : boundaries) {
    EXPECT_EQ(GameUtility::GetLadderRank(b.iScore - 1), b.eBelowOrAt) << b.iScore - 1;
    EXPECT_EQ(GameUtility::GetLadderRank(b.iScore), b.eBelowOrAt) << b.iScore;
    EXPECT_EQ(GameUtility::GetLadderRank(b.iScore + 1), b.eAbove) << b.iScore + 1;
  }
  EXPECT_EQ(GameUtility::GetLadderRank(0), ELadderRank::Bronze);
  // Negative scores are accepted and land in the lowest rank, as 0 does.
  EXPECT_EQ(GameUtility::GetLadderRank(-5), ELadderRank::Bronze);
  EXPECT_EQ(GameUtility::GetLadderRank(1000000), ELadderRank::Challenger);
}

// Id 0 is the player, -1 to -19999 are mates, and everything below -20000 is a reserve character.
// The value -20000 itself belongs to no group, and neither does the positive id tested here.
TEST(GameUtilityRulesTest, SavedCharacterIdRanges) {
  struct Case {
    int32_t iId;
    bool bPlayerOrMate, bMate, bReserve;
  };
  const Case cases[] = {
      {1, false, false, false},     {0, true, false, false},          {-1, true, true, false},
      {-19999, true, true, false},  {-20000, false, false, false},    {-20001, false, false, true},
      {-20006, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtility::IsPlayerOrMateId(c.iId), c.bPlayerOrMate) << c.iId;
    EXPECT_EQ(GameUtility::IsMateId(c.iId), c.bMate) << c.iId;
    EXPECT_EQ(GameUtility::IsReserveCharacterId(c.iId), c.bReserve) << c.iId;
  }
}

TEST(GameUtilityRulesTest, TeamColours) {
  EXPECT_EQ(GameUtility::TeamColor(ETeam::TeamA), Color(0, 0, 1, 1));
  EXPECT_EQ(GameUtility::TeamColor(ETeam::TeamB), Color(1, 0, 0, 1));
  // Anything but the two teams gets gray, including the end marker of the enum.
  EXPECT_EQ(GameUtility::TeamColor(ETeam::None), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(GameUtility::TeamColor(ETeam::End), Color(0.5f, 0.5f, 0.5f, 1));
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(GameUtilityRulesTest, GradedItemNames) {
  const char* asNames[] = {"粗糙的长剑", "长剑", "优秀的长剑", "精良的长剑", "史诗的长剑", "传说的长剑", "神之长剑"};
  // Grade 1 has no prefix and gives the plain name.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GameUtility::GradedItemName("长剑", i), asNames[i]) << i;
  // Grades outside 0 to 6 return the name unchanged instead of reading past the prefixes.
  EXPECT_EQ(GameUtility::GradedItemName("长剑", 7), "长剑");
  EXPECT_EQ(GameUtility::GradedItemName("长剑", -1), "长剑");
  // A name is put in as it is, braces and all.
  EXPECT_EQ(GameUtility::GradedItemName("{0}}", 5), "传说的{0}}");
}

TEST(GameUtilityRulesTest, UsableTrunkTypesTextInItsFixedOrder) {
  // An enumerator's value is its bit number in the mask, not the bit itself.
  const auto bit = [](ETrunkItemType e) { return 1 << static_cast<int>(e); };
  // Sword comes before Pole although its bit is higher; every entry ends with "、".
  EXPECT_EQ(GameUtility::UsableTrunkTypesText(bit(ETrunkItemType::Sword) | bit(ETrunkItemType::Pole)),
            "\n可以使用：剑、长柄、");
  EXPECT_EQ(GameUtility::UsableTrunkTypesText(bit(ETrunkItemType::TwoHanded) | bit(ETrunkItemType::Sniper)),
            "\n可以使用：狙击枪、双手武器、");
  // DualHanded has no word in the list, so a mask with that bit alone yields just the heading, the
  // same text as an empty mask.
  EXPECT_EQ(GameUtility::UsableTrunkTypesText(bit(ETrunkItemType::DualHanded)), Translation::CanUse());
  EXPECT_EQ(GameUtility::UsableTrunkTypesText(0), "\n可以使用：");
  // With all bits set the whole list appears, which pins down both the words and their order.
  EXPECT_EQ(GameUtility::UsableTrunkTypesText(-1),
            "\n可以使用：狙击枪、霰弹枪、副武器、部署武器、治疗武器、弩、矛、斧、锤、匕首、剑、法杖、弓、盾、巨盾、"
            "轻甲、中甲、重甲、长柄、双手武器、");
}

TEST(GameUtilityRulesTest, ItemAssetPath) {
  const std::unordered_set<EItemType> common = {EItemType::Bow, EItemType::Grenade};
  EXPECT_EQ(GameUtility::ItemAssetPath(common, EItemType::Bow), "Item/Bow");
  EXPECT_EQ(GameUtility::ItemAssetPath(common, EItemType::Sword), "Torvane/Item/Sword");
  // Membership is tested for the exact type: having Bow in the common set does not cover its red
  // grade.
  EXPECT_EQ(GameUtility::ItemAssetPath(common, EItemType::Bow_Red), "Torvane/Item/Bow_Red");
}

// ---- Definition look-ups --------------------------------------------------------------------

// Puts records in the definition dictionaries for one test and takes them out again.
class DefinitionLookupTest : public ::testing::Test {
 protected:
  ItemInitial& AddItem(EItemType eType, const char* sName) {
    // Guards the test's own ground: a record that already existed would mean the look-ups could
    // find something other than what is defined here.
    EXPECT_EQ(StaticInfo::Instance().m_pItemInitialData.Find(eType), nullptr) << "defined before the test";
    // The reference leads to the record in the dictionary itself, so a test can go on editing it
    // and compare its address.
    ItemInitial& item = m_items.Define(eType);
    item.m_eItemType = eType;
    item.m_sName = sName;
    return item;
  }
  // Bound to the dictionary of the shared StaticInfo, the same one the look-up functions read,
  // which is why the records must not outlive the test.
  test::DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
};

TEST_F(DefinitionLookupTest, TypesWithoutDefinitionGiveNone) {
  AddItem(EItemType::Sword, "剑");
  EXPECT_EQ(GameUtility::ItemName(EItemType::Sword), std::optional<std::string>("剑"));
  // Materials, food and gems have no definition: the caller gets none and goes on.
  for (EItemType eType : {EItemType::IronBullion, EItemType::Apple, EItemType::Ruby, EItemType::None,
                          EItemType::End, static_cast<EItemType>(9000)}) {
    // Compared with nullopt rather than an empty text, so a caller can tell a type without a
    // definition from one whose name is empty. The value 9000 is no enumerator at all and must be
    // handled the same way.
    EXPECT_EQ(GameUtility::ItemName(eType), std::nullopt) << static_cast<int>(eType);
    EXPECT_EQ(GameUtility::TryGetItemInitial(eType), nullptr);
  }
  EXPECT_EQ(GameUtility::TryGetCharacterInitial(ECharacterType::None), nullptr);
  EXPECT_EQ(GameUtility::TryGetVehicleData(EVehicleType::None), nullptr);
}

TEST_F(DefinitionLookupTest, LookUpFindsTheRecordItself) {
  ItemInitial& bow = AddItem(EItemType::Bow, "弓");
  // Compares addresses: the look-up hands out the stored record, not a copy.
  EXPECT_EQ(GameUtility::TryGetItemInitial(EItemType::Bow), &bow);
}

// ---- Shield rules -----------------------------------------------------------------------------

ItemInitial MakeItem(EEquipType eEquip, std::vector<ETrunkItemType> trunks) {
  ItemInitial item;
  item.m_eEquipType = eEquip;
  // The item holds its trunk types as a bit mask, so an item can carry several at once, such as
  // Sword together with TwoHanded.
  item.m_iTrunkItemType = GameUtility::MakeTrunkItemTypeMask(trunks);
  return item;
}

// Two things refuse a shield: a two-handed weapon in hand, and riding when the shield is a large
// one. Other items pass whatever the role is doing, and so do a missing item, a missing role and
// an empty hand.
TEST(GameUtilityRulesTest, CanEquipShield) {
  const ItemInitial shield = MakeItem(EEquipType::Shield, {ETrunkItemType::Shield});
  const ItemInitial largeShield = MakeItem(EEquipType::Shield, {ETrunkItemType::Shield, ETrunkItemType::LargeShield});
  const ItemInitial twoHanded = MakeItem(EEquipType::None, {ETrunkItemType::Sword, ETrunkItemType::TwoHanded});
  const ItemInitial oneHanded = MakeItem(EEquipType::None, {ETrunkItemType::Sword});
  const ItemInitial hat = MakeItem(EEquipType::Head, {ETrunkItemType::LightArmor});
  using State = GameUtility::ShieldEquipState;

  struct Case {
    const char* sWhat;
    const ItemInitial* pItem;
    std::optional<State> role;
    bool bAllowed;
  };
  const Case cases[] = {
      {"no role", &largeShield, std::nullopt, true},
      {"not a shield beside a two-handed weapon", &hat, State{&twoHanded, false}, true},
      {"shield beside a two-handed weapon", &shield, State{&twoHanded, false}, false},
      {"shield beside a one-handed weapon", &shield, State{&oneHanded, false}, true},
      {"shield with an empty hand", &shield, State{nullptr, false}, true},
      {"small shield while riding", &shield, State{&oneHanded, true}, true},
      {"large shield while riding", &largeShield, State{nullptr, true}, false},
      {"large shield on foot", &largeShield, State{&oneHanded, false}, true},
      {"no item", nullptr, State{&twoHanded, true}, true},
  };
  for (const Case& c : cases) {
    // A case without a role passes null, which differs from a role with an empty hand: that one is
    // a State whose weapon is null.
    const State* pRole = c.role ? &*c.role : nullptr;
    // The last argument chooses whether a refusal is announced and must not alter the answer. No
    // UIManager is created in this test, so a refusal has to cope with having nowhere to show its
    // message.
    EXPECT_EQ(GameUtility::CanEquipShield(c.pItem, pRole, true), c.bAllowed) << c.sWhat;
    EXPECT_EQ(GameUtility::CanEquipShield(c.pItem, pRole, false), c.bAllowed) << c.sWhat;
  }
}

// Needs the engine fixture because UIManager is a component and lives on a GameObject.
class ShieldMessageTest : public test::EngineTest {};

TEST_F(ShieldMessageTest, RefusalsPopTheirReasonForOneSecond) {
  UIManager* pUIManager = GameObject::Create("UIManager")->AddComponent<UIManager>();
  // The messages go through the static instance, so the checks below are only meaningful if it is
  // this object.
  ASSERT_EQ(UIManager::Instance(), pUIManager);
  const ItemInitial largeShield = MakeItem(EEquipType::Shield, {ETrunkItemType::Shield, ETrunkItemType::LargeShield});
  const ItemInitial twoHanded = MakeItem(EEquipType::None, {ETrunkItemType::Hammer, ETrunkItemType::TwoHanded});
  const GameUtility::ShieldEquipState riding{nullptr, true};
  const GameUtility::ShieldEquipState holdingTwoHanded{&twoHanded, false};

  // Silent checks show nothing.
  EXPECT_FALSE(GameUtility::CanEquipShield(&largeShield, &riding, false));
  EXPECT_FALSE(pUIManager->m_bPopMessageShowing);

  // Riding with a large shield is refused for the riding reason; the hand is empty here, so the
  // other reason cannot interfere.
  EXPECT_FALSE(GameUtility::CanEquipShield(&largeShield, &riding, true));
  EXPECT_TRUE(pUIManager->m_bPopMessageShowing);
  EXPECT_EQ(pUIManager->PopMessageText(), "骑马时无法使用巨盾");
  EXPECT_FLOAT_EQ(pUIManager->m_fPopMessageTime, 1.0f);

  // Not forced: the second reason waits behind the first.
  EXPECT_FALSE(GameUtility::CanEquipShield(&largeShield, &holdingTwoHanded, true));
  EXPECT_EQ(pUIManager->PopMessageText(), "骑马时无法使用巨盾");
  ASSERT_EQ(pUIManager->m_pPopMessageQueue.size(), 1u);
  EXPECT_EQ(pUIManager->m_pPopMessageQueue.front().m_sText, "无法同时使用双手武器和盾牌");
  EXPECT_FLOAT_EQ(pUIManager->m_pPopMessageQueue.front().m_fSeconds, 1.0f);
}

// The return value is true in all of these cases, so the call counter is what shows whether the
// shields were unloaded.
TEST(GameUtilityRulesTest, UnloadShieldsOnlyForTwoHandedItems) {
  const ItemInitial twoHanded = MakeItem(EEquipType::None, {ETrunkItemType::Axe, ETrunkItemType::TwoHanded});
  const ItemInitial pole = MakeItem(EEquipType::None, {ETrunkItemType::Pole, ETrunkItemType::TwoHanded});
  const ItemInitial oneHanded = MakeItem(EEquipType::None, {ETrunkItemType::Pole, ETrunkItemType::Spear});
  int iCalls = 0;
  const std::function<void()> unload = [&iCalls] { ++iCalls; };

  EXPECT_TRUE(GameUtility::UnloadShieldsForTwoHanded(&twoHanded, unload));
  EXPECT_TRUE(GameUtility::UnloadShieldsForTwoHanded(&pole, unload));  // Pole is filtered, TwoHanded stays
  EXPECT_EQ(iCalls, 2);
  // Pole and Spear without TwoHanded leave the shields alone, and so does a null item: the counter
  // stays at 2.
  EXPECT_TRUE(GameUtility::UnloadShieldsForTwoHanded(&oneHanded, unload));
  EXPECT_TRUE(GameUtility::UnloadShieldsForTwoHanded(nullptr, unload));
  EXPECT_EQ(iCalls, 2);
  // Without a role there is nothing to unload, and still true.
  EXPECT_TRUE(GameUtility::UnloadShieldsForTwoHanded(&twoHanded, nullptr));
}

}  // namespace
}  // namespace torvane
