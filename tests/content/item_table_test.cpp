/*
 * Fills the item table through ItemInitialTable and compares the result with values written out by
 * hand. The fixture empties StaticInfo's dictionaries and fills the table anew for each test,
 * because FillTable refuses to run on a dictionary that already has records. Record and Slot look
 * entries up and throw when one is missing, so a test can use the result directly. The tests go
 * from the set of keys and their order, through full records at chosen grades, to descriptions,
 * prices, formulas and a refused second fill. A reference into the table is good only until the
 * next Init.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "content/ItemInitialTable.h"
#include "core/GameUtility.h"
#include "core/RecordPtr.h"
#include "core/StaticInfo.h"
#include "platform/EnumNames.h"

namespace torvane {
namespace {

// Counts from bit 0, so Bit(4) is 16. The shift is done on an int32_t to match the type of the
// mask fields.
constexpr int32_t Bit(int n) { return int32_t{1} << n; }

// Root and trunk bits, written out so a change to the enumerations shows here.
constexpr int32_t kPrimary = Bit(1), kMelee = Bit(3), kThrow = Bit(4), kShieldRoot = Bit(5), kMedicine = Bit(6),
                  kDeploy = Bit(7), kAmmo = Bit(8), kEquip = Bit(9);
// Trunk masks are combined with OR: a bow is bit 14 plus bit 20, that is 16384 + 1048576 =
// 1064960.
constexpr int32_t kMountedTrunk = Bit(4), kHealTrunk = Bit(5), kAxeTrunk = Bit(8), kStaffTrunk = Bit(13),
                  kBowTrunk = Bit(14), kShieldTrunk = Bit(15), kTwoHanded = Bit(20);

// The dictionary belongs to a singleton and outlives each test, so it is emptied on both sides of
// a test.
class ItemTableTest : public testing::Test {
 protected:
  void SetUp() override {
    // Init has to come before FillTable, which throws if it finds so much as one record.
    StaticInfo::Instance().Init();
    ItemInitialTable::Instance().FillTable();
  }
  // Later tests of this binary start from an empty dictionary.
  void TearDown() override { StaticInfo::Instance().Init(); }

  // Throws where an ASSERT could not be used, since ASSERT needs a function that returns void.
  // GoogleTest reports the exception as a failure of the running test, with the missing type in
  // the text.
  static const ItemInitial& Record(EItemType eType) {
    const ItemInitial* pItem = GameUtility::TryGetItemInitial(eType);
    if (!pItem) throw std::runtime_error("no record for " + EnumToString(eType));
    return *pItem;
  }
  // An item without parameter sets and an item that lacks this one slot end in the same error, so
  // callers need not test the optional first.
  static const ComplexParam& Slot(const ItemInitial& item, EMagic eSlot) {
    const ComplexParam* pParam = item.m_pComplexParamDict ? item.m_pComplexParamDict->Find(eSlot) : nullptr;
    if (!pParam) throw std::runtime_error("no slot " + EnumToString(eSlot) + " on " + EnumToString(item.m_eItemType));
    return *pParam;
  }
};

// The 64 series, by their base type, with the asset their grades share.
struct SeriesCase {
  // The type without a grade suffix, which is the series' White grade.
  EItemType eBase;
  // Usually the base type itself; the bronze, military, skeleton and gas arms use LeatherArm
  // instead.
  EItemType eAsset;
};
// A new series needs a row here and raises the expected record count by 7.
const SeriesCase kSeries[] = {
    {EItemType::Bow, EItemType::Bow}, {EItemType::Sword, EItemType::Sword},
    {EItemType::TwoHandedSword, EItemType::TwoHandedSword}, {EItemType::Katana, EItemType::Katana},
    {EItemType::Spear, EItemType::Spear}, {EItemType::SquareShield, EItemType::SquareShield},
    {EItemType::CircularShield, EItemType::CircularShield}, {EItemType::Halberd, EItemType::Halberd},
    {EItemType::AK47, EItemType::AK47}, {EItemType::AUG, EItemType::AUG}, {EItemType::Kriss, EItemType::Kriss},
    {EItemType::M4A1, EItemType::M4A1}, {EItemType::M60E4, EItemType::M60E4}, {EItemType::Scar, EItemType::Scar},
    {EItemType::Shotgun, EItemType::Shotgun}, {EItemType::UMP, EItemType::UMP}, {EItemType::UZI, EItemType::UZI},
    {EItemType::RocketLauncher, EItemType::RocketLauncher}, {EItemType::Pistol0, EItemType::Pistol0},
    {EItemType::Pistol1, EItemType::Pistol1}, {EItemType::Sniper0, EItemType::Sniper0},
    {EItemType::M2Browning, EItemType::M2Browning}, {EItemType::Knife, EItemType::Knife},
    {EItemType::Axe, EItemType::Axe}, {EItemType::Grenade, EItemType::Grenade},
    {EItemType::Medkit, EItemType::Medkit}, {EItemType::Cudgel, EItemType::Cudgel},
    {EItemType::PotHat, EItemType::PotHat}, {EItemType::WeldHelmet, EItemType::WeldHelmet},
    {EItemType::BabyMask, EItemType::BabyMask}, {EItemType::GasMask, EItemType::GasMask},
    {EItemType::LeatherCap, EItemType::LeatherCap}, {EItemType::MickeyHat, EItemType::MickeyHat},
    {EItemType::MilitaryHelmet, EItemType::MilitaryHelmet}, {EItemType::SkeletonMask, EItemType::SkeletonMask},
    {EItemType::SkeletonArmor, EItemType::SkeletonArmor}, {EItemType::LeatherJacket, EItemType::LeatherJacket},
    {EItemType::MilitaryArmor, EItemType::MilitaryArmor}, {EItemType::WindCoat, EItemType::WindCoat},
    {EItemType::BronzeArmor, EItemType::BronzeArmor}, {EItemType::LeatherShoe, EItemType::LeatherShoe},
    {EItemType::BronzeShoe, EItemType::BronzeShoe}, {EItemType::MilitaryShoe, EItemType::MilitaryShoe},
    {EItemType::SpikeShoe, EItemType::SpikeShoe}, {EItemType::GasShoe, EItemType::GasShoe},
    {EItemType::LeatherArm, EItemType::LeatherArm}, {EItemType::BronzeArm, EItemType::LeatherArm},
    {EItemType::MilitaryArm, EItemType::LeatherArm}, {EItemType::SkeletonArm, EItemType::LeatherArm},
    {EItemType::GasArm, EItemType::LeatherArm}, {EItemType::Bandage, EItemType::Bandage},
    {EItemType::Syringe, EItemType::Syringe}, {EItemType::PainKiller, EItemType::PainKiller},
    {EItemType::LightBag, EItemType::LightBag}, {EItemType::HeavyBag, EItemType::HeavyBag},
    {EItemType::ThrowingAxe, EItemType::ThrowingAxe}, {EItemType::Javelin, EItemType::Javelin},
    {EItemType::DoomsdayShotgun, EItemType::DoomsdayShotgun},
    {EItemType::DoubleBarrelShotgun, EItemType::DoubleBarrelShotgun},
    {EItemType::SciFiLaser, EItemType::SciFiLaser}, {EItemType::SciFiLightingGun, EItemType::SciFiLightingGun},
    {EItemType::ConfessorStaff, EItemType::ConfessorStaff}, {EItemType::CureMageStaff, EItemType::CureMageStaff},
    {EItemType::GuardStaff, EItemType::GuardStaff},
};

// The 17 records outside the series.
const EItemType kSingles[] = {
    EItemType::AmmoArrow,   EItemType::Ammo762,     EItemType::Ammo45,      EItemType::Ammo556,
    EItemType::AmmoShotgun, EItemType::AmmoMagnum,  EItemType::ZombieHand0, EItemType::ZombieHand1,
    EItemType::ZombieHand2, EItemType::ZombieHand3, EItemType::ZombieHand4, EItemType::ZombieHand5,
    EItemType::TankCannon,  EItemType::HelicopterGun, EItemType::GolemRockRuneHand, EItemType::GermanShepherdPaw,
    EItemType::CrocodilePaw,
};

// The total is 64 series x 7 grades + 17 single records = 448 + 17 = 465. The sizes of the two
// lists are checked as well, so a row dropped from a list cannot pass unnoticed.
TEST_F(ItemTableTest, HoldsEverySeriesInSevenGradesAndTheSingleRecords) {
  const auto& dictionary = StaticInfo::Instance().m_pItemInitialData;
  EXPECT_EQ(dictionary.Count(), 465u);
  ASSERT_EQ(std::size(kSeries), 64u);
  ASSERT_EQ(std::size(kSingles), 17u);

  for (const SeriesCase& series : kSeries) {
    // The names of the other grades are derived from the White one: "AK47" gives "粗糙的AK47" at
    // Gray.
    const ItemInitial& white = Record(series.eBase);
    // k runs from Gray (0) over White (1), Green, Blue, Purple and Red to Yellow (6).
    for (int k = 0; k < 7; ++k) {
      const EItemType eType = GameUtility::GradedItemType(series.eBase, k);
      const ItemInitial* pItem = GameUtility::TryGetItemInitial(eType);
      ASSERT_NE(pItem, nullptr) << EnumToString(eType);
      EXPECT_EQ(pItem->m_eItemType, eType);
      // Grade values are one higher than k, because 0 is EGrade::None.
      EXPECT_EQ(pItem->m_eGrade, static_cast<EGrade>(k + 1)) << EnumToString(eType);
      EXPECT_EQ(pItem->m_eAssetItemType, series.eAsset) << EnumToString(eType);
      EXPECT_EQ(pItem->m_sName, GameUtility::GradedItemName(white.m_sName, k)) << EnumToString(eType);
    }
  }
  for (EItemType eType : kSingles) {
    ASSERT_NE(GameUtility::TryGetItemInitial(eType), nullptr) << EnumToString(eType);
    // A record outside the series has no grades to share an asset with, so it names itself.
    EXPECT_EQ(Record(eType).m_eAssetItemType, eType);
  }

  // Kinds the table leaves out are simply missing.
  for (EItemType eType : {EItemType::Val, EItemType::InfectorHand, EItemType::Chainsaw, EItemType::BronzeBullion,
                          EItemType::Diamond, EItemType::Apple, EItemType::GemSubType, EItemType::Strongbox,
                          EItemType::AssassinSword_Gray, EItemType::SciFiShotgun_Yellow, EItemType::None})
    EXPECT_EQ(GameUtility::TryGetItemInitial(eType), nullptr) << EnumToString(eType);
}

// Relies on the dictionary being walked in the order of insertion. The order is part of what is
// promised here: six ammunition records, then the bow series starting at Gray, and the Yellow
// guard staff at the very end.
TEST_F(ItemTableTest, AddsTheAmmunitionFirstAndTheStaffsLast) {
  std::vector<EItemType> order;
  for (const auto& [eType, pItem] : StaticInfo::Instance().m_pItemInitialData) order.push_back(eType);
  ASSERT_EQ(order.size(), 465u);
  // Six ammunition types plus the record that follows them, which shows that nothing was added in
  // between.
  const std::vector<EItemType> first(order.begin(), order.begin() + 7);
  EXPECT_EQ(first, (std::vector<EItemType>{EItemType::AmmoArrow, EItemType::Ammo762, EItemType::Ammo45,
                                           EItemType::Ammo556, EItemType::AmmoShotgun, EItemType::AmmoMagnum,
                                           EItemType::Bow_Gray}));
  EXPECT_EQ(order.back(), EItemType::GuardStaff_Yellow);
}

// The stored value is the range squared, raised to 1.5 when it is smaller, so it is to be compared
// with a squared distance. The crocodile's 4 is a range of 2; the other records end up at the
// floor.
TEST_F(ItemTableTest, RangesAreSquaredAndNeverBelowOneAndAHalf) {
  for (const auto& [eType, pItem] : StaticInfo::Instance().m_pItemInitialData)
    EXPECT_EQ(pItem->m_fSqrRange, eType == EItemType::CrocodilePaw ? 4.0f : 1.5f) << EnumToString(eType);
}

// Values written out by hand from the design tables, at two grades of each
// kind (two records for the ungraded ones).
struct RecordCase {
  // The columns hold what each kind of item has; fields that matter to one kind alone are left to
  // the function in the last column.
  EItemType eType;
  const char* sName;
  EGrade eGrade;
  int32_t iRoot;
  int32_t iTrunk;
  // Attack and health are compared exactly. That works because the grade factors are quarters: 55
  // x 0.75 is 41.25, which a float holds without loss.
  float fAttack;
  float fHealth;
  int32_t iPrice;
  int32_t iStack;
  uint16_t iPickUp;
  uint8_t iPreCreate;
  const char* sDescription;
  // Extra checks for the row's kind. It may be empty, as in the row for Ammo762, and is tested
  // before it is called.
  std::function<void(const ItemInitial&)> more;
};

// Stands for a record without a formula in calls to ExpectFormula.
const std::vector<EItemType> kNoFormula;

// An empty expectation means that the optional itself must be absent; a list that is present but
// empty fails. Otherwise order and repeats count, so three equal ingredients have to be listed
// three times.
void ExpectFormula(const ItemInitial& item, const std::vector<EItemType>& expected) {
  if (expected.empty()) {
    EXPECT_FALSE(item.m_pFormulaItemTypeList.has_value());
    return;
  }
  // Leaves only this helper, so the caller goes on with its next check.
  ASSERT_TRUE(item.m_pFormulaItemTypeList.has_value());
  EXPECT_EQ(*item.m_pFormulaItemTypeList, expected);
}

// The lambdas before the table hold the checks shared by one kind of item. Those that take
// arguments return a second lambda, which a row stores and the loop at the end calls with the
// record.
TEST_F(ItemTableTest, RecordsMatchTheDesignTables) {
  const auto gun = [](int32_t iMag, int32_t iReserve, float fSpeed, float fReload, float fRecoilY, float fRecoilZ,
                      float fStiff, EItemType eConsume) {
    // Captures by value: the parameters of gun are gone by the time the row runs the check, so
    // references to them would dangle.
    return [=](const ItemInitial& item) {
      EXPECT_EQ(item.m_iMagAmmo, iMag);
      EXPECT_EQ(item.m_iTotalAmmo, iReserve);
      EXPECT_EQ(item.m_fBoltFlySpeed, fSpeed);
      EXPECT_EQ(item.m_fReloadTime, fReload);
      EXPECT_EQ(item.Frequency(), 0.0f);
      // Recoil is kept in thousandths and stiffness in hundredths; EXPECT_FLOAT_EQ allows the last
      // few steps of a float between the read value and the literal.
      EXPECT_FLOAT_EQ(item.RecoilY(), fRecoilY);
      EXPECT_FLOAT_EQ(item.RecoilZ(), fRecoilZ);
      EXPECT_EQ(item.m_iBulletCount, 1);
      EXPECT_EQ(item.FieldOfView(), 35.0f);
      EXPECT_FLOAT_EQ(item.Stiff(), fStiff);
      EXPECT_EQ(item.m_eConsumeItemType, eConsume);
      EXPECT_FALSE(item.m_pComplexParamDict.has_value());
      ExpectFormula(item, kNoFormula);
    };
  };
  // A bow shoots like a gun but also has one attack slot, which gives it a direction count of 1.
  const auto bow = [](const ItemInitial& item) {
    EXPECT_EQ(item.m_iMagAmmo, 30);
    EXPECT_EQ(item.m_iTotalAmmo, 30);
    EXPECT_EQ(item.m_fBoltFlySpeed, 50.0f);
    EXPECT_EQ(item.Frequency(), 1.0f);
    EXPECT_EQ(item.m_eConsumeItemType, EItemType::AmmoArrow);
    EXPECT_EQ(item.m_stDirectionCount, 1);
    EXPECT_FLOAT_EQ(Slot(item, EMagic::SkillA3).AnimationSpeed(), 0.7f);
  };
  // A staff is made from three staffs of the grade below, so Yellow takes three Red ones. Gray has
  // no grade below it and lists Gray itself.
  const auto staff = [](EItemType eIngredient) {
    return [=](const ItemInitial& item) {
      EXPECT_EQ(item.m_iEndure, 15);
      EXPECT_EQ(item.m_fReloadTime, 1.0f);
      EXPECT_FLOAT_EQ(item.Frequency(), 0.1f);
      EXPECT_FLOAT_EQ(item.Knockdown(), 0.2f);
      EXPECT_EQ(item.Stiff(), 1.0f);
      // Zero has to be written on purpose, since a new record starts with a stamina of 1; a staff
      // costs mana instead.
      EXPECT_EQ(item.Stamina(), 0.0f);
      EXPECT_EQ(item.Mana(), 16.0f);
      EXPECT_EQ(item.m_fBoltFlySpeed, 40.0f);
      EXPECT_EQ(item.m_iStaminaSP, 8);
      EXPECT_EQ(item.m_iManaSP, 46);
      EXPECT_EQ(item.m_iIntellectSP, 7);
      EXPECT_EQ(item.m_iGlamourSP, 5);
      EXPECT_EQ(item.m_iFortuneSP, 0);
      EXPECT_EQ(item.m_stDirectionCount, 2);
      EXPECT_EQ(Slot(item, EMagic::SkillA0).AnimationSpeed(), 3.0f);
      EXPECT_FLOAT_EQ(Slot(item, EMagic::SkillA1).AttackRate(), 1.3f);
      ExpectFormula(item, {eIngredient, eIngredient, eIngredient});
    };
  };
  // Used for both the White and the Gray halberd: a grade changes attack and price, not the values
  // checked here.
  const auto halberd = [](const ItemInitial& item) {
    EXPECT_EQ(item.m_iEndure, 99);
    EXPECT_EQ(item.m_iMagAmmo, 1);
    EXPECT_EQ(item.m_fBoltFlySpeed, 1.0f);
    EXPECT_EQ(item.m_fReloadTime, 1.0f);
    EXPECT_EQ(item.Frequency(), 1.0f);
    EXPECT_EQ(item.FieldOfView(), 35.0f);
    EXPECT_EQ(item.Stiff(), 1.0f);
    EXPECT_EQ(item.m_iAllowedAttackDirection, 1 | 8);  // up and thrust
    // Five slots, though A6 is among them: A4 is left out, so the slot numbers have a gap and must
    // not be taken as running from 0 to the count.
    EXPECT_EQ(item.m_stDirectionCount, 5);
    EXPECT_FLOAT_EQ(Slot(item, EMagic::SkillA0).AnimationSpeed(), 0.47f);
    EXPECT_FLOAT_EQ(Slot(item, EMagic::SkillA6).AnimationSpeed(), 0.3f);
    // Slot has already thrown if there is no dictionary, so the optional can be dereferenced here.
    EXPECT_FALSE(item.m_pComplexParamDict->ContainsKey(EMagic::SkillA4));
  };
  const auto shield = [](const ItemInitial& item) {
    EXPECT_EQ(item.m_eEquipType, EEquipType::Shield);
    EXPECT_FLOAT_EQ(item.m_fBoltFlySpeed, -0.3f);
    EXPECT_EQ(item.m_iMagAmmo, 1);
    EXPECT_EQ(item.m_fReloadTime, 1.0f);
    EXPECT_EQ(item.Frequency(), 1.0f);
    EXPECT_EQ(item.FieldOfView(), 35.0f);
  };
  const auto throwingAxe = [](const ItemInitial& item) {
    EXPECT_EQ(item.m_fBoltFlySpeed, 20.0f);
    EXPECT_EQ(item.m_iMagAmmo, 1);
    EXPECT_EQ(item.Stiff(), 1.0f);
    EXPECT_EQ(item.FieldOfView(), 35.0f);
  };
  // Armour is the share of damage taken away: 0.4 makes the description say that damage to the
  // chest falls to 60%, and 0.65 makes it 35%.
  const auto bronzeArmor = [](float fArmour, float fMove, std::vector<EItemType> formula) {
    return [=](const ItemInitial& item) {
      EXPECT_EQ(item.m_eEquipType, EEquipType::Chest);
      EXPECT_FLOAT_EQ(item.m_fArmor, fArmour);
      // On wearables m_fBoltFlySpeed holds a change of walking speed, not the speed of a
      // projectile: -0.2 is described as a loss of 0.2.
      EXPECT_FLOAT_EQ(item.m_fBoltFlySpeed, fMove);
      EXPECT_EQ(item.Frequency(), 1.0f);
      EXPECT_EQ(item.FieldOfView(), 0.0f);
      ExpectFormula(item, formula);
    };
  };
  // The space is a gain, while attack and health in these rows are negative because a heavy bag
  // costs some of both: -3 and -30 at Gray, -9 and -90 at Yellow.
  const auto heavyBag = [](int32_t iSpace, std::vector<EItemType> formula) {
    return [=](const ItemInitial& item) {
      EXPECT_EQ(item.m_eEquipType, EEquipType::Bag);
      EXPECT_EQ(item.m_iSpace, iSpace);
      ExpectFormula(item, formula);
    };
  };
  // The syringe heals fAtOnce points immediately. Afterwards the record's health of -5 is applied
  // every 5 seconds, 60 times, which makes the 300 seconds in the description.
  const auto syringe = [](float fAtOnce) {
    return [=](const ItemInitial& item) {
      EXPECT_EQ(item.m_fHealOrLossRate, fAtOnce);
      EXPECT_EQ(item.m_fSecondOrMaxHealRate, 5.0f);
      EXPECT_EQ(item.m_iHealOrInjuryCout, 60);
      EXPECT_EQ(item.m_fReloadTime, 1.0f);
      EXPECT_EQ(item.FieldOfView(), 0.0f);
    };
  };
  // The golem's hand is checked down to the forces of one slot, which shows that forces end up on
  // the parameter set they were added to.
  const auto golem = [](const ItemInitial& item) {
    EXPECT_EQ(item.m_iEndure, 99);
    EXPECT_FLOAT_EQ(item.Frequency(), 0.1f);
    EXPECT_FLOAT_EQ(item.Knockdown(), 0.9f);
    EXPECT_EQ(item.Stiff(), 100.0f);
    EXPECT_EQ(item.Stamina(), 2.0f);
    EXPECT_EQ(item.m_stDirectionCount, 6);
    const ComplexParam& push = Slot(item, EMagic::SkillA2);
    EXPECT_EQ(push.ActiveCharacterControllerTime(), 8.0f);
    EXPECT_EQ(push.m_eBodyPart, ECastBodyPart::RightHandLeftHand);
    EXPECT_FLOAT_EQ(push.m_vPhysicalSize.y, 0.6f);
    EXPECT_FLOAT_EQ(push.LoseControlTime(), 2.7f);
    ASSERT_TRUE(push.m_pForceParamList.has_value());
    // The count is asserted before the elements are indexed; a failure here leaves the lambda and
    // skips the rest of the golem's checks.
    ASSERT_EQ(push.m_pForceParamList->size(), 2u);
    EXPECT_EQ((*push.m_pForceParamList)[0].m_vForceDir.z, 900000.0f);
    EXPECT_FLOAT_EQ((*push.m_pForceParamList)[0].Delay(), 0.3f);
    // Compared with the constant and not with a number, so the two stay in step if InvalidPos
    // changes.
    EXPECT_EQ((*push.m_pForceParamList)[1].m_vForceDir.x, StaticInfo::InvalidPos.x);
    // The slot next to it has no forces, and its list is absent, not empty.
    EXPECT_FALSE(Slot(item, EMagic::SkillA3).m_pForceParamList.has_value());
    EXPECT_FLOAT_EQ(Slot(item, EMagic::SkillA1).AttackRate(), 1.3f);
  };

  // clang-format off
  const RecordCase cases[] = {
    // type                        name             grade          root              trunk                              attack  health    price stack pick pre description
    {EItemType::AK47,              "AK47",          EGrade::White, kPrimary,         0,                                 55,     1,        70,   1,    1,   1,  "伤害55\n弹夹容量30\n换弹时间3.3\n射速0.167\n后坐力0.59\n使用7.62子弹",
     gun(30, 160, 400, 3.3f, 0.6f, 0.12f, 0.3f, EItemType::Ammo762)},
    {EItemType::AK47_Gray,         "粗糙的AK47",    EGrade::Gray,  kPrimary,         0,                                 41.25f, 1,        35,   1,    1,   1,  "伤害41.25\n弹夹容量30\n换弹时间3.3\n射速0.167\n后坐力0.59\n使用7.62子弹",
     gun(30, 160, 400, 3.3f, 0.6f, 0.12f, 0.3f, EItemType::Ammo762)},
    {EItemType::Bow,               "弓",            EGrade::White, kPrimary,         kBowTrunk | kTwoHanded,            50,     1,        10,   1,    1,   1,  "伤害50\n射速1", bow},
    {EItemType::Bow_Gray,          "粗糙的弓",      EGrade::Gray,  kPrimary,         kBowTrunk | kTwoHanded,            37.5f,  1,        5,    1,    1,   1,  "伤害37.5\n射速1", bow},
    {EItemType::GuardStaff_Gray,   "粗糙的电刃杖",  EGrade::Gray,  kPrimary,         kStaffTrunk | kTwoHanded,          22.5f,  0,        45,   1,    1,   1,  "伤害22.5\n攻速0.1\n攻击距离0.8",
     staff(EItemType::GuardStaff_Gray)},
    {EItemType::GuardStaff_Yellow, "神之电刃杖",    EGrade::Yellow, kPrimary,        kStaffTrunk | kTwoHanded,          67.5f,  0,        605,  1,    1,   1,  "伤害67.5\n攻速0.1\n攻击距离0.8",
     staff(EItemType::GuardStaff_Red)},
    {EItemType::Halberd,           "戟",            EGrade::White, kMelee,           0,                                 100,    1,        22,   1,    1,   1,  "伤害100\n攻速1\n攻击距离2.05", halberd},
    {EItemType::Halberd_Gray,      "粗糙的戟",      EGrade::Gray,  kMelee,           0,                                 75,     1,        11,   1,    1,   1,  "伤害75\n攻速1\n攻击距离2.05", halberd},
    {EItemType::SquareShield_Gray, "粗糙的方盾",    EGrade::Gray,  kShieldRoot,      kShieldTrunk,                      0,      150,      25,   1,    1,   1,  "耐久150\n宽0.77\n高1.25", shield},
    {EItemType::SquareShield_Yellow, "神之方盾",    EGrade::Yellow, kShieldRoot,     kShieldTrunk,                      0,      450,      300,  1,    1,   1,  "耐久450\n宽0.77\n高1.25", shield},
    {EItemType::ThrowingAxe_Gray,  "粗糙的投斧",    EGrade::Gray,  kThrow | kDeploy, kAxeTrunk,                         22.5f,  1,        22,   10,   3,   1,  "伤害22.5", throwingAxe},
    {EItemType::ThrowingAxe_Blue,  "精良的投斧",    EGrade::Blue,  kThrow | kDeploy, kAxeTrunk,                         45,     1,        45,   10,   3,   1,  "伤害45", throwingAxe},
    {EItemType::BronzeArmor_Gray,  "粗糙的青铜甲",  EGrade::Gray,  kEquip,           0,                                 0,      113.0625f, 40,  1,    1,   1,  "胸部伤害减少到60%\n生命值增加113.0625\n移动速度减少0.2\n对爆炸类伤害有很好的防护效果",
     bronzeArmor(0.4f, -0.2f, {EItemType::BronzeBullion, EItemType::BronzeBullion, EItemType::BronzeBullion, EItemType::Lupinus, EItemType::Lupinus})},
    {EItemType::BronzeArmor_Red,   "传说的青铜甲",  EGrade::Red,   kEquip,           0,                                 0,      301.5f,   400,  1,    1,   1,  "胸部伤害减少到35%\n生命值增加301.5\n移动速度减少1.2\n对爆炸类伤害有很好的防护效果",
     bronzeArmor(0.65f, -1.2f, {EItemType::ThoriumBullion, EItemType::ThoriumBullion, EItemType::BronzeArmor_Purple, EItemType::Ruby})},
    {EItemType::HeavyBag_Gray,     "粗糙的重背包",  EGrade::Gray,  kEquip,           0,                                 -3,     -30,      100,  1,    1,   1,  "增加背包容量3\n负面效果减少攻击力3\n生命值减少30",
     heavyBag(3, {EItemType::BronzeBullion, EItemType::BronzeBullion, EItemType::BronzeBullion, EItemType::Snapper, EItemType::Snapper})},
    {EItemType::HeavyBag_Yellow,   "神之重背包",    EGrade::Yellow, kEquip,          0,                                 -9,     -90,      1200, 1,    1,   1,  "增加背包容量15\n负面效果减少攻击力9\n生命值减少90",
     heavyBag(15, {EItemType::KryptonBullion, EItemType::KryptonBullion, EItemType::HeavyBag_Red, EItemType::Topaz})},
    {EItemType::Syringe_Gray,      "粗糙的肾上腺素", EGrade::Gray, kMedicine,        0,                                 0,      -5,       10,   1,    1,   1,  "立刻恢复250点生命值，\n负面效果之后每5秒，减少5生命值，持续300", syringe(250)},
    {EItemType::Syringe_Yellow,    "神之肾上腺素",  EGrade::Yellow, kMedicine,       0,                                 0,      -5,       120,  1,    1,   1,  "立刻恢复550点生命值，\n负面效果之后每5秒，减少5生命值，持续300", syringe(550)},
    {EItemType::Ammo762,           "7.62子弹",      EGrade::Gray,  kAmmo,            0,                                 1,      1,        2,    90,   30,  3,  "Ak47、Scar使用", nullptr},
    {EItemType::GolemRockRuneHand, "",              EGrade::Gray,  kMelee,           0,                                 200,    1,        30,   1,    1,   0,  "", golem},
    {EItemType::TankCannon,        "坦克主炮",      EGrade::None,  kDeploy,          kMountedTrunk,                     350,    1,        0,    1,    1,   0,  "",
     [](const ItemInitial& item) {
       // A mounted gun without a grade. It fires from its own 50 rounds and names no ammunition
       // type to draw from.
       EXPECT_EQ(item.m_iMagAmmo, 50);
       EXPECT_EQ(item.Frequency(), 3.0f);
       EXPECT_FLOAT_EQ(item.RecoilY(), 0.3f);
       EXPECT_FLOAT_EQ(item.RecoilZ(), 0.1f);
       EXPECT_EQ(item.m_eConsumeItemType, EItemType::None);
     }},
  };
  // clang-format on

  for (const RecordCase& c : cases) {
    // The checks in the lambdas are shared by several rows, so a failure in them would not tell
    // which record was at fault without this trace.
    SCOPED_TRACE(EnumToString(c.eType));
    const ItemInitial& item = Record(c.eType);
    EXPECT_EQ(item.m_sName, c.sName);
    EXPECT_EQ(item.m_eGrade, c.eGrade);
    EXPECT_EQ(item.m_iRootItemType, c.iRoot);
    EXPECT_EQ(item.m_iTrunkItemType, c.iTrunk);
    EXPECT_EQ(item.m_fAttack, c.fAttack);
    EXPECT_EQ(item.m_fHealth, c.fHealth);
    EXPECT_EQ(item.m_iPrice, c.iPrice);
    EXPECT_EQ(item.m_iStackLimit, c.iStack);
    EXPECT_EQ(item.m_ustPickUpCount, c.iPickUp);
    EXPECT_EQ(item.m_byPreCreateCount, c.iPreCreate);
    EXPECT_EQ(item.m_sDescription, c.sDescription);
    // The same for each row, so it is checked here and has no column.
    EXPECT_EQ(item.m_byMakeFailureRate, 0);
    // Calling an empty std::function throws std::bad_function_call.
    if (c.more) c.more(item);
  }
}

// The remaining description forms, one record each.
TEST_F(ItemTableTest, DescriptionsWriteNumbersInTheShortForm) {
  // Numbers are written without trailing zeros (33.75, 0.1, 3), and a change of exactly zero is
  // still written, as in the first PotHat row. The sign turns into a word: a gain reads 增加 and a
  // loss 减少, each followed by the bare amount.
  const struct {
    EItemType eType;
    // An empty text is a valid expectation: some records, a graded weapon among them, have no
    // description.
    const char* sDescription;
  } cases[] = {
      // 2.5 - 0.4 is 2.1 in single precision; x 100 gives 209.99998, written 210.
      {EItemType::GasMask_Gray, "头部伤害减少到210%\n生命值增加45\n移动速度减少0.1\n换弹时间减少0.6"},
      {EItemType::PotHat_Gray, "头部伤害减少到140%\n生命值增加60\n移动速度减少0"},
      {EItemType::LeatherCap_Green, "生命值增加25\n移动速度增加1.3"},
      {EItemType::SpikeShoe_Green, "弹跳力增加1.2\n移动速度增加0.9"},
      {EItemType::GasShoe_Yellow, "生命值减少130\n移动速度增加1.7\n换弹时间减少1"},
      {EItemType::SkeletonArm_Gray, "四肢伤害减少到75%\n攻击力增加15"},
      {EItemType::GasArm_Blue, "四肢伤害减少到45%\n移动速度减少0.05\n换弹时间减少1"},
      {EItemType::BabyMask, "治疗效果增加18\n移动速度减少0.25\n配合止疼药效果强大"},
      {EItemType::LightBag_Purple, "增加背包容量6"},
      {EItemType::Shotgun_Green, "每粒弹片伤害33.75\n弹片数7\n弹夹容量8\n换弹时间3\n射速0.7\n后坐力1.5\n使用12口径子弹"},
      {EItemType::M2Browning, "伤害60\n弹夹容量300\n换弹时间3\n射速0.13\n后坐力0.1\n部署后无法回收"},
      {EItemType::Pistol0_Gray, "伤害11.25\n弹夹容量20\n换弹时间2\n射速0.04\n后坐力0.82\n使用.45子弹"},
      {EItemType::Katana, "伤害140\n攻速1\n攻击距离0.8\n对使用技巧有高要求"},
      {EItemType::Medkit_Blue, "恢复到75%的生命值"},
      {EItemType::Bandage_Gray, "恢复20生命值,最大不超过55%"},
      {EItemType::PainKiller_Gray, "每5秒，恢复2.5生命值，持续300"},
      {EItemType::DoomsdayShotgun, ""},
      {EItemType::ZombieHand3, ""},
  };
  // Percentages are rounded, unlike the packed number fields, which truncate: 209.99998 is written
  // as 210 here but would be stored as 209 there.
  for (const auto& c : cases) EXPECT_EQ(Record(c.eType).m_sDescription, c.sDescription) << EnumToString(c.eType);
}

// Rifles and clubs cost 1/2, 1, 2, 3, 4, 5 and 6 times the White price. Throwing weapons go up in
// quarters from 3/4 to 9/4. Fractions are dropped: half of 75 is 37, and 35 x 1.25 = 43.75 becomes
// 43.
TEST_F(ItemTableTest, GradedPricesFollowTheirRules) {
  const struct {
    EItemType eBase;
    // Two series have a Gray price of their own: 22 for SpikeShoe, where half of 55 would give 27,
    // and 13 for PainKiller, where truncating would give 12. The staff prices follow neither
    // scale.
    std::vector<int32_t> prices;  // Gray to Yellow
  } cases[] = {
      {EItemType::Kriss, {37, 75, 150, 225, 300, 375, 450}},  // Gray truncates
      {EItemType::Cudgel, {2, 5, 10, 15, 20, 25, 30}},
      {EItemType::SpikeShoe, {22, 55, 110, 165, 220, 275, 330}},
      {EItemType::PainKiller, {13, 25, 50, 75, 100, 125, 150}},
      {EItemType::ThrowingAxe, {22, 30, 37, 45, 52, 60, 67}},
      {EItemType::Javelin, {26, 35, 43, 52, 61, 70, 78}},
      {EItemType::GuardStaff, {45, 120, 187, 270, 366, 480, 605}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> prices;
    // Read through GradedItemType, so a wrong mapping from base and grade to a type would show
    // here too.
    for (int k = 0; k < 7; ++k) prices.push_back(Record(GameUtility::GradedItemType(c.eBase, k)).m_iPrice);
    EXPECT_EQ(prices, c.prices) << EnumToString(c.eBase);
  }
  std::vector<float> health;
  for (int k = 0; k < 7; ++k) health.push_back(Record(GameUtility::GradedItemType(EItemType::BronzeArmor, k)).m_fHealth);
  // Health grows in quarters of the White value: 150.75 x 0.75 = 113.0625 and 150.75 x 2.25 =
  // 339.1875. It stays a float and is not truncated as prices are.
  EXPECT_EQ(health, (std::vector<float>{113.0625f, 150.75f, 188.4375f, 226.125f, 263.8125f, 301.5f, 339.1875f}));
}

// From White on, a wearable takes two bullions, the same item one grade lower and a gem; bullion
// and gem depend on the new grade. Ingredients are only item types and need not have a record:
// Diamond and BronzeBullion are used here, yet the table does not hold them.
TEST_F(ItemTableTest, CraftingFormulasOfWearablesAndStaffs) {
  ExpectFormula(Record(EItemType::PotHat_Yellow),
                {EItemType::KryptonBullion, EItemType::KryptonBullion, EItemType::PotHat_Red, EItemType::Topaz});
  // Gray has no lower grade to build on, so it takes three bullions and two plants. The plant
  // depends on the kind: DeadBush here, Lupinus for the bronze armour.
  ExpectFormula(Record(EItemType::PotHat_Gray), {EItemType::BronzeBullion, EItemType::BronzeBullion,
                                                 EItemType::BronzeBullion, EItemType::DeadBush, EItemType::DeadBush});
  // White takes the Gray grade; Green takes White.
  ExpectFormula(Record(EItemType::LightBag),
                {EItemType::IronBullion, EItemType::IronBullion, EItemType::LightBag_Gray, EItemType::Diamond});
  // The White grade is the plain type name, so LeatherArm without a suffix is the ingredient one
  // grade below Green.
  ExpectFormula(Record(EItemType::LeatherArm_Green), {EItemType::TitaniumBullion, EItemType::TitaniumBullion,
                                                      EItemType::LeatherArm, EItemType::Emerald});
  ExpectFormula(Record(EItemType::ConfessorStaff_Green),
                {EItemType::ConfessorStaff, EItemType::ConfessorStaff, EItemType::ConfessorStaff});
  // Only the craftable wearables, the bags and the staffs have formulas.
  for (EItemType eType : {EItemType::GasMask_Blue, EItemType::MilitaryArm, EItemType::AK47, EItemType::Sword_Red,
                          EItemType::Medkit, EItemType::Ammo45})
    ExpectFormula(Record(eType), kNoFormula);
}

// A speed of 2.1 kept in hundredths becomes 209, so 2.09 is the correct reading and not a slip in
// the table. Both slots are checked at all seven grades.
TEST_F(ItemTableTest, CureMageStaffSlotsReadTwoPointZeroNine) {
  for (int k = 0; k < 7; ++k) {
    const ItemInitial& item = Record(GameUtility::GradedItemType(EItemType::CureMageStaff, k));
    for (EMagic eSlot : {EMagic::SkillA0, EMagic::SkillA1}) {
      EXPECT_FLOAT_EQ(Slot(item, eSlot).AnimationSpeed(), 2.09f) << EnumToString(item.m_eItemType);
      EXPECT_FLOAT_EQ(Slot(item, eSlot).LoseControlTime(), 0.5f);
    }
    // This staff has the healing bit on top of the two that the guard staff has: 32 + 8192 +
    // 1048576 = 1056800. Testing for the staff bit alone would match both.
    EXPECT_EQ(item.m_iTrunkItemType, kHealTrunk | kStaffTrunk | kTwoHanded);
  }
}

// Records that a player does not carry as items: they have no name or description, or no grade.
TEST_F(ItemTableTest, BareHandsAndVehicleGuns) {
  // The two ends of the ZombieHand0 to ZombieHand5 run stand for the ones between.
  for (EItemType eType : {EItemType::ZombieHand0, EItemType::ZombieHand5}) {
    const ItemInitial& hand = Record(eType);
    EXPECT_EQ(hand.m_sName, "");
    EXPECT_EQ(hand.m_sDescription, "");
    // A stack limit of 0, unlike the 1 of a single weapon, so code that divides by the limit or
    // fills up to it has to allow for 0.
    EXPECT_EQ(hand.m_iStackLimit, 0);
    EXPECT_EQ(hand.m_byPreCreateCount, 0);
    EXPECT_EQ(hand.m_stDirectionCount, 7);
    // The speed differs by slot on one hand: 1 for A2 and 1.5 for A5.
    EXPECT_EQ(Slot(hand, EMagic::SkillA2).AnimationSpeed(), 1.0f);
    EXPECT_EQ(Slot(hand, EMagic::SkillA5).AnimationSpeed(), 1.5f);
  }
  const ItemInitial& paw = Record(EItemType::GermanShepherdPaw);
  EXPECT_EQ(paw.m_fSqrRange, 1.5f);  // 0.7 squared is below the floor
  const ComplexParam& bite = Slot(paw, EMagic::SkillA0);
  EXPECT_EQ(bite.m_eBodyPart, ECastBodyPart::Head);
  // Calling front() on an absent list would be undefined, so the presence is asserted first.
  ASSERT_TRUE(bite.m_pForceParamList.has_value());
  EXPECT_EQ(bite.m_pForceParamList->front().m_vForceDir.z, 30000.0f);
  EXPECT_EQ(Record(EItemType::HelicopterGun).m_eGrade, EGrade::None);
  // Unlike the tank's cannon, this gun draws on an ammunition type, though it has no grade either.
  EXPECT_EQ(Record(EItemType::HelicopterGun).m_eConsumeItemType, EItemType::Ammo762);
}

// A second fill must throw before it touches anything. Records are compared by address and
// content, because a fill that replaced them with equal ones would still break the pointers others
// hold.
TEST_F(ItemTableTest, FillingAgainIsRefusedAndChangesNothing) {
  // Refers to the singleton's member, so it can still be used after Init has emptied the
  // dictionary.
  auto& dictionary = StaticInfo::Instance().m_pItemInitialData;
  const ItemInitial* pAk47 = &Record(EItemType::AK47);
  // Copied, because the record that pAk47 points to does not survive the Init further down; the
  // text is compared again after the last fill.
  const std::string sDescription = pAk47->m_sDescription;

  EXPECT_THROW(ItemInitialTable::Instance().FillTable(), std::logic_error);
  EXPECT_EQ(dictionary.Count(), 465u);
  // The same address as before: the record was neither removed nor built again.
  EXPECT_EQ(&Record(EItemType::AK47), pAk47);
  EXPECT_EQ(pAk47->m_sDescription, sDescription);
  EXPECT_EQ(Record(EItemType::CrocodilePaw).m_fSqrRange, 4.0f);  // not squared twice

  // One stray record is enough to refuse; the stray one stays as it was.
  StaticInfo::Instance().Init();
  RecordPtr<ItemInitial> pStray = std::make_unique<ItemInitial>();
  pStray->m_sName = "stray";
  // The key is the last one the table adds. A fill that noticed the clash only on reaching that
  // key would have added 464 records by then; the count of 1 shows that the check comes before the
  // first record. The move hands the stray record over to the dictionary.
  dictionary.Add(EItemType::GuardStaff_Yellow, std::move(pStray));
  EXPECT_THROW(ItemInitialTable::Instance().FillTable(), std::logic_error);
  EXPECT_EQ(dictionary.Count(), 1u);
  EXPECT_EQ(Record(EItemType::GuardStaff_Yellow).m_sName, "stray");

  // After the dictionaries are emptied the table fills as new.
  StaticInfo::Instance().Init();
  // A refused fill must leave no lasting mark: once the dictionary is empty, the same instance
  // fills it again and gives the same count and text.
  ItemInitialTable::Instance().FillTable();
  EXPECT_EQ(dictionary.Count(), 465u);
  EXPECT_EQ(Record(EItemType::AK47).m_sDescription, sDescription);
}

}  // namespace
}  // namespace torvane
