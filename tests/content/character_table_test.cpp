/*
 * Fills the character table into StaticInfo's shared dictionary and compares the records with
 * values written out by hand. Each test starts from a reset dictionary, because FillTable refuses
 * to run over one that already holds a record; the last two tests pin down that refusal. The tests
 * in between read records through Record(), which throws when a kind is missing, so a gap in the
 * table fails the test that needs it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/CharacterInitial.h"
#include "content/CharacterInitialTable.h"
#include "core/StaticInfo.h"
#include "platform/EnumNames.h"

namespace torvane {
namespace {

using enum ECharacterType;

class CharacterTableTest : public testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come first: the dictionary outlives a test, and a record left in it would
    // make FillTable return false.
    StaticInfo::Instance().Init();
    ASSERT_TRUE(CharacterInitialTable::Instance().FillTable());
  }
  // Resets the shared dictionary again, so later tests do not find this table's records in it.
  void TearDown() override { StaticInfo::Instance().Init(); }

  static auto& Dictionary() { return StaticInfo::Instance().m_pCharacterInitialData; }
  static const CharacterInitial& Record(ECharacterType eType) {
    const RecordPtr<CharacterInitial>* pRecord = Dictionary().Find(eType);
    // A missing key and an empty pointer are treated alike. It throws because ASSERT macros need a
    // void function and this one must return a reference; GoogleTest reports the exception as a
    // failure of the running test.
    if (!pRecord || !*pRecord) throw std::runtime_error("no record for " + EnumToString(eType));
    return **pRecord;
  }
};

TEST_F(CharacterTableTest, HoldsKinds1To21InTheOrderOfTheFill) {
  const std::vector<ECharacterType> expected = {
      TrialItem,   Soldier,     EriSchooluniform, BlackSwat,     Naoko,          Riko,       AlienEngineer,
      SwordmanA,   SwordmanB,   NinjaA,           NinjaB,        KnightTeamA,    KnightTeamB, ArcherTeamA,
      ArcherTeamB, Zombie,      Horse,            GolemRockRune, GermanShepherd, Crocodile0, Crocodile1};
  std::vector<ECharacterType> keys;
  for (const auto& [eType, pRecord] : Dictionary()) {
    keys.push_back(eType);
    // Stops here on an empty pointer, since the next line reads through it.
    ASSERT_TRUE(pRecord);
    // The key and the type stored in the record must agree; a record filed under a neighbouring
    // kind would pass the key comparison below but fail here.
    EXPECT_EQ(pRecord->m_eCharacterType, eType);
  }
  // Comparing whole vectors checks the order as well as the membership, so a new kind has to be
  // entered at its place in the list above.
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(Dictionary().Count(), static_cast<std::size_t>(CharacterInitialTable::RecordCount));
  EXPECT_FALSE(Dictionary().ContainsKey(None));
  EXPECT_FALSE(Dictionary().ContainsKey(End));
}

// Values copied by hand from the character table, people block expanded.
TEST_F(CharacterTableTest, RecordsCarryTheirKindsValues) {
  // One row holds the expected values of one kind; the table samples 14 of the 21. The asset is a
  // column of its own because it can differ from the kind: SwordmanB uses KnightTeamA and
  // KnightTeamB uses SwordmanA, so it cannot be derived from the key.
  struct Row {
    ECharacterType eType;
    ECharacterType eAsset;
    std::string sName;
    float fHealth, fSpeed, fKnockdown, fStiff, fStamina, fMana, fAttack, fAcceleration, fRadius, fHeight, fTurn,
        fJump;
    int iPriority, iBackpack;
    float fMass;
    int iExp;
  };
  // clang-format off
  const Row rows[] = {
  // kind            asset           name             health speed kd stiff  stam mana atk acc rad   height turn jump   prio bp  mass  exp
    {TrialItem,      None,           "TrialItem",     140,   5,    1, 1,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  0,  0,    0},
    {Soldier,        Soldier,        "Soldier",       140,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {BlackSwat,      BlackSwat,      "BlackSwat",     140,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {Naoko,          Naoko,          "Naoko",         140,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {AlienEngineer,  AlienEngineer,  "AlienEngineer", 140,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {SwordmanB,      KnightTeamA,    "剑士",          160,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {NinjaA,         NinjaA,         "忍者",          140,   6.5f, 2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {KnightTeamB,    SwordmanA,      "骑士",          180,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {ArcherTeamB,    SwordmanA,      "弓箭手",        140,   5,    2, 2,     8,   200, 0,  7,  0.4f, 1.6f,  360, 23000, 50,  15, 0,    0},
    {Zombie,         Zombie,         "丧尸",          75,    5,    2, 2,     8,   0,   0,  7,  0.4f, 1.6f,  360, 30000, 50,  15, 0,    0},
    {Horse,          Horse,          "马",            500,   6,    0, 0,     300, 0,   30, 1,  1,    2.4f,  60,  30000, 20,  0,  1000, 0},
    {GolemRockRune,  GolemRockRune,  "巨石人",        2000,  5,    0, 0.05f, 8,   200, 0,  7,  0.3f, 1.8f,  60,  23000, 50,  15, 1000, 0},
    {GermanShepherd, GermanShepherd, "狼狗",          70,    5.5f, 1, 1,     8,   200, 0,  1,  0.4f, 1.4f,  120, 30000, 20,  6,  65,   2},
    {Crocodile1,     Crocodile1,     "鳄鱼",          700,   2.5f, 1, 1,     8,   200, 0,  1,  0.4f, 1.4f,  120, 30000, 20,  1,  1000, 2},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Adds the kind to every failure message in the loop, as the checks themselves would not tell
    // which row failed.
    SCOPED_TRACE(EnumToString(row.eType));
    const CharacterInitial& c = Record(row.eType);
    EXPECT_EQ(c.m_eAssetCharacterType, row.eAsset);
    EXPECT_EQ(c.m_sName, row.sName);
    EXPECT_EQ(c.m_fHealth, row.fHealth);
    EXPECT_EQ(c.m_fSpeed, row.fSpeed);
    // The two rates and the height are read through accessors and compared with a tolerance of a
    // few float steps; the plain fields beside them must match exactly.
    EXPECT_FLOAT_EQ(c.KnockdownRate(), row.fKnockdown);
    EXPECT_FLOAT_EQ(c.StiffRate(), row.fStiff);
    EXPECT_EQ(c.m_fStamina, row.fStamina);
    EXPECT_EQ(c.m_fMana, row.fMana);
    EXPECT_EQ(c.m_fAttack, row.fAttack);
    EXPECT_EQ(c.m_fAcceleration, row.fAcceleration);
    EXPECT_EQ(c.m_fRadius, row.fRadius);
    EXPECT_FLOAT_EQ(c.Height(), row.fHeight);
    EXPECT_EQ(c.m_fAngleSpeed, row.fTurn);
    EXPECT_EQ(c.m_fJumpForce, row.fJump);
    EXPECT_EQ(c.m_byPriority, row.iPriority);
    EXPECT_EQ(c.m_iBackPackCount, row.iBackpack);
    EXPECT_EQ(c.m_fMass, row.fMass);
    EXPECT_EQ(c.m_iExp, row.iExp);
  }
}

TEST_F(CharacterTableTest, CompactValuesKeepTheirHundredths) {
  // 1.4, 1.8 and 0.05 are not exact in binary; the stored hundredths must not lose one.
  EXPECT_EQ(Record(GermanShepherd).Height(), 1.4f);
  // The comparison is exact on purpose: a height stored as 179 hundredths instead of 180 would
  // read 1.79.
  EXPECT_EQ(Record(GolemRockRune).Height(), 1.8f);
  EXPECT_EQ(Record(Horse).Height(), 2.4f);
  // Small rates suffer most from a lost hundredth: 5 would become 4, a fifth less.
  EXPECT_EQ(Record(GolemRockRune).StiffRate(), 0.05f);
  EXPECT_EQ(Record(Soldier).Height(), 1.6f);
}

TEST_F(CharacterTableTest, EveryRecordKeepsTheFieldsTheTableDoesNotSet) {
  for (const auto& [eType, pRecord] : Dictionary()) {
    SCOPED_TRACE(EnumToString(eType));
    const CharacterInitial& c = *pRecord;
    EXPECT_EQ(c.m_sDescription, "");
    // Agility is the one field in this list whose untouched value is 1 and not zero, None or
    // empty.
    EXPECT_EQ(c.m_fAgility, 1.0f);
    EXPECT_EQ(c.SuckBlood(), 0.0f);
    EXPECT_EQ(c.m_eGrade, EGrade::None);
    EXPECT_EQ(c.m_iPrice, 0);
    EXPECT_EQ(c.m_fMight, 0.0f);
    EXPECT_EQ(c.m_iIntellect + c.m_iGlamour + c.m_iFortune, 0);
    EXPECT_EQ(c.m_eArmyType, EArmyType::None);
    EXPECT_EQ(c.m_eSpecialCharacter, ESpecialCharacter::None);
    EXPECT_EQ(c.m_iCanUseTrunkItemType, 0);
    EXPECT_FALSE(c.m_pTalkList);
    EXPECT_FALSE(c.m_pShopItemDataList.has_value());
    EXPECT_FALSE(c.m_pWorkTableItemTypeList.has_value());
    EXPECT_FALSE(c.m_pMagicList.has_value());
    const auto lists = c.CandidateListsInDrawOrder();
    // Indices 0 to 5 are the lists Z to U, which the table fills and the loadout test covers. From
    // 6 to the end no kind may have a list.
    for (std::size_t i = 6; i < lists.size(); ++i) EXPECT_FALSE(lists[i]->has_value()) << "list " << i;
  }
}

using Items = std::vector<EItemType>;
// Stands for a list that does not exist. It is not equal to an optional holding an empty vector,
// so the rows below tell the two apart.
const ItemTypeList kNull;

TEST_F(CharacterTableTest, CandidateListsAsInTheLoadoutTable) {
  using enum EItemType;
  // Inside this test a bare None means EItemType::None, because the using enum above hides the one
  // of ECharacterType.
  struct Row {
    ECharacterType eType;
    ItemTypeList Z, Y, X, W, V, U;
  };
  // The order is part of the expectation, since vectors compare element by element.
  const Items modernPrimary = {RocketLauncher, AK47, AUG, Kriss, M4A1, M60E4, Scar, UMP, UZI, Shotgun, Sniper0};
  const Items pistols = {Pistol0, Pistol1};
  // Repeats and None entries are weights, because a draw picks entries uniformly. Riko's U list
  // gives a medkit one time in six, and SquareShield with one None gives a shield half the time.
  // AlienEngineer's U list holds five None entries: it exists, yet it can draw only None, so it
  // must not be written as kNull.
  const Row rows[] = {
      {TrialItem,
       Items{RocketLauncher, AK47, AUG, Kriss, M4A1, M60E4, Scar, UMP, UZI, Shotgun, Sniper0, M2Browning, ConfessorStaff,
             CureMageStaff, DoomsdayShotgun, DoubleBarrelShotgun, GuardStaff, SciFiLaser, SciFiLightingGun},
       pistols, Items{Knife, Axe, Cudgel, Katana}, Items{Grenade}, kNull, Items{Medkit}},
      {Riko, modernPrimary, pistols, Items{Knife, Axe, Knife, Axe, Cudgel}, Items{Grenade}, kNull,
       Items{Medkit, None, None, None, None, None}},
      {AlienEngineer,
       Items{ConfessorStaff, CureMageStaff, DoomsdayShotgun, GuardStaff, SciFiLaser, SciFiLightingGun}, kNull, kNull,
       kNull, kNull, Items{None, None, None, None, None}},
      {SwordmanA, kNull, kNull, Items{Sword, TwoHandedSword}, kNull, Items{SquareShield, None}, kNull},
      {SwordmanB, kNull, kNull, Items{Sword, TwoHandedSword}, kNull, Items{SquareShield, None}, kNull},
      {NinjaB, kNull, kNull, Items{Katana}, kNull, kNull, kNull},
      {KnightTeamB, kNull, kNull, Items{Spear, Halberd}, kNull, Items{CircularShield, None}, kNull},
      {ArcherTeamA, Items{Bow}, kNull, kNull, kNull, kNull, kNull},
      {Zombie, kNull, kNull, Items{ZombieHand0, ZombieHand1}, kNull, kNull, kNull},
      {Horse, kNull, kNull, kNull, kNull, kNull, kNull},
      {GolemRockRune, kNull, kNull, Items{GolemRockRuneHand}, kNull, kNull, kNull},
      {GermanShepherd, kNull, kNull, Items{GermanShepherdPaw}, kNull, kNull, kNull},
      {Crocodile0, kNull, kNull, Items{CrocodilePaw}, kNull, kNull, kNull},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(EnumToString(row.eType));
    const CharacterInitial& c = Record(row.eType);
    // Two optionals are equal when both are absent or both hold equal vectors, so a missing list
    // and a wrong weight both fail here.
    EXPECT_EQ(c.m_pItemZList, row.Z);
    EXPECT_EQ(c.m_pItemYList, row.Y);
    EXPECT_EQ(c.m_pItemXList, row.X);
    EXPECT_EQ(c.m_pItemWList, row.W);
    EXPECT_EQ(c.m_pItemVList, row.V);
    EXPECT_EQ(c.m_pItemUList, row.U);
  }
  // The five modern people share one loadout.
  for (ECharacterType eType : {Soldier, EriSchooluniform, BlackSwat, Naoko})
    EXPECT_EQ(Record(eType).m_pItemUList, Record(Riko).m_pItemUList) << EnumToString(eType);
}

TEST_F(CharacterTableTest, ASecondFillIsRefusedAndChangesNothing) {
  // The address is kept as well as the values: after a refused fill the record must be the same
  // object, so pointers taken earlier stay valid.
  const CharacterInitial* pSoldierBefore = &Record(Soldier);
  EXPECT_FALSE(CharacterInitialTable::Instance().FillTable());
  EXPECT_EQ(Dictionary().Count(), 21u);
  EXPECT_EQ(&Record(Soldier), pSoldierBefore);
  EXPECT_EQ(Record(Soldier).m_fHealth, 140.0f);
}

TEST_F(CharacterTableTest, AFillOverOneForeignRecordAddsNothing) {
  // Drops the 21 records that SetUp filled in, so that the dictionary holds only the record placed
  // by hand.
  StaticInfo::Instance().Init();
  auto pHorse = std::make_unique<CharacterInitial>();
  pHorse->m_sName = "placed by hand";
  ASSERT_TRUE(Dictionary().Add(Horse, std::move(pHorse)));

  // The fill is all or nothing. Only Horse is taken here, yet the other 20 kinds must stay out as
  // well, which the count of 1 shows.
  EXPECT_FALSE(CharacterInitialTable::Instance().FillTable());
  EXPECT_EQ(Dictionary().Count(), 1u);
  EXPECT_EQ(Record(Horse).m_sName, "placed by hand");
}

}  // namespace
}  // namespace torvane
