/*
 * Checks the table of skill definitions that MagicInitialTable writes into the dictionary held by
 * StaticInfo. The fixture empties that dictionary, fills it once for each test and empties it
 * again afterwards, since the singleton outlives the tests. The tests read definitions through
 * Record and compare them with expected rows: keys and their order, plain values, texts and hit
 * parameters. The last ones cover sharing and refusal: a skill slot uses the parameters of its
 * definition, and a fill over a dictionary that already holds something must leave it as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/Magic.h"
#include "combat/MagicInitialTable.h"
#include "content/ItemInitial.h"
#include "core/StaticInfo.h"
#include "platform/EnumNames.h"

namespace torvane {
namespace {

using enum EMagic;
using Anim = EMagicEffect;

class MagicTableTest : public testing::Test {
 protected:
  // Init has to come before the fill, because FillTable refuses a dictionary that still holds
  // records. The fatal assertion keeps a test body from running on a table that was not filled.
  void SetUp() override {
    StaticInfo::Instance().Init();
    ASSERT_TRUE(MagicInitialTable::Instance().FillTable());
  }
  // Empties the singleton again, so that a test elsewhere in the same program does not start with
  // these records.
  void TearDown() override { StaticInfo::Instance().Init(); }

  static auto& Dictionary() { return StaticInfo::Instance().m_pMagicInitialData; }
  // Throws where a test would normally assert, because a gtest ASSERT can only return from a
  // function without a result. An absent key and an empty record both end here, so callers may use
  // the reference without checking it.
  static const Magic& Record(EMagic eMagic) {
    const RecordPtr<Magic>* pRecord = Dictionary().Find(eMagic);
    if (!pRecord || !*pRecord) throw std::runtime_error("no record for " + EnumToString(eMagic));
    return **pRecord;
  }
};

TEST_F(MagicTableTest, Holds49SkillsInTheOrderOfTheFill) {
  // 40 skills followed by 9 placeholders give the 49. The comparison is by position, so iterating
  // the dictionary has to yield the order of insertion, and moving a row in the fill breaks this
  // test even if its values stay the same.
  const std::vector<EMagic> expected = {
      DashMove,       FlashBack,   HealCircle,    StunKnife,        AbsorbBomb,    HealSelf,
      ShieldingField, EchoStomp,   RopeBolt,      SkillLandmine,    EnergyShield,  Earthshatter,
      PoisonedDagger, Pounce,      SummonViZa,    SummonChupacabra, SummonZombie,  SummonRoshi,
      CeleritySpell,  AssaultBuff, PushBomb,      Jet,              Barrage,       Stealth,
      SilenceSpell,   SelfExplosion, Propulsion,  ShieldBolt,       HealBall,      SupportTeleportation,
      PinBall,        Nothingness, Portal,        ElectronicGuard,  Flight,        TimeBomb,
      SkillFlashbang, SlideShovel, Clone,         SkillMortar,
      // placeholders
      InvincibleRecovery, Wall, InvincibleDrift, DeathSpin, DecelerationArea, RapidLoading, BounceBullet,
      SmallShield, ThrowingIcePicks};
  std::vector<EMagic> keys;
  for (const auto& [eMagic, pRecord] : Dictionary()) {
    keys.push_back(eMagic);
    ASSERT_TRUE(pRecord);
    // The key and the record's own m_eMagic are stored separately; a copied row with just one of
    // them changed is caught here.
    EXPECT_EQ(pRecord->m_eMagic, eMagic);
  }
  EXPECT_EQ(keys, expected);

  // As a set: 33 .. 81 without 55, and 84.
  for (int32_t i = 0; i <= static_cast<int32_t>(End); ++i) {
    const bool bExpected = (i >= 33 && i <= 81 && i != 55) || i == 84;
    EXPECT_EQ(Dictionary().ContainsKey(static_cast<EMagic>(i)), bExpected) << i;
  }
}

// Values copied by hand from the skill table.
TEST_F(MagicTableTest, RecordsCarryTheirSkillsValues) {
  // The expected side of one record. Names need not be unique: the placeholders Wall and
  // ThrowingIcePicks carry the same name as DashMove, so a name cannot serve as a key.
  struct Row {
    EMagic eMagic;
    EMagicEffect eAnimation;
    std::string sName;
    float fCD;
    int32_t iUnits;
    float fAttack, fHeal, fMana;
    bool bInfantryOnly;
  };
  // clang-format off
  const Row rows[] = {
    {DashMove,        Anim::DashMove,                                "俯身突进",   1.5f, 0, 0,   0,    20,  true},
    {HealCircle,      Anim::HealCircle,                              "治疗圈",     15,   0, 0,   3.2f, 60,  false},
    {EchoStomp,       Anim::EchoStomp,                               "震地飞跃",   6,    0, 50,  0,    60,  true},
    {SkillLandmine,   Anim::Earthshatter_SkillLandmine_SilenceSpell, "地雷",       9,    5, 300, 0,    60,  false},
    {SummonRoshi,     Anim::Summon,                                  "召唤Roshi",  30,   1, 0,   0,    100, false},
    {Barrage,         Anim::None,                                    "追踪弹雨",   11,   0, 0,   0,    80,  false},
    {Propulsion,      Anim::None,                                    "推进器",     9,    0, 0,   0,    20,  false},
    {HealBall,        Anim::ShieldBolt_HealBall_SkillFlashbang,      "治疗术",     8,    0, 0,   0,    16,  false},
    {PinBall,         Anim::StunKnife_PushBomb_PinBall,              "弹射球",     9,    0, 80,  20,   60,  false},
    {Portal,          Anim::Portal,                                  "星际之门",   9,    10, 0,  0,    20,  false},
    {Flight,          Anim::None,                                    "飞行器",     29,   0, 0,   0,    20,  false},
    {SlideShovel,     Anim::SlideShovel,                             "杀虎滑铲",   9,    0, 0,   0,    20,  true},
    {Clone,           Anim::AssaultBuff_Clone,                       "影分身之术", 40,   5, 0,   0,    200, false},
    {SkillMortar,     Anim::HealSelf,                                "迫击炮",     9,    0, 600, 0,    80,  false},
    // placeholders
    {Wall,            Anim::None,                                    "俯身突进",   9,    0, 0,   0,    0,   false},
    {ThrowingIcePicks, Anim::None,                                   "俯身突进",   9,    0, 0,   0,    0,   false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(EnumToString(row.eMagic));
    const Magic& m = Record(row.eMagic);
    EXPECT_EQ(m.m_eSkillVAnimation, row.eAnimation);
    EXPECT_EQ(m.m_sName, row.sName);
    // Compared exactly, here and in the other float columns of this loop, so the record must hold
    // the very float written in the row and not a rounded neighbour.
    EXPECT_EQ(m.m_fCD, row.fCD);
    EXPECT_EQ(m.m_iMaxUnitCount, row.iUnits);
    EXPECT_EQ(m.m_fAttack, row.fAttack);
    EXPECT_EQ(m.m_fHeal, row.fHeal);
    EXPECT_EQ(m.m_fMana, row.fMana);
    EXPECT_EQ(m.m_bInfantryOnly, row.bInfantryOnly);
    // A definition has index 0 and no units for all rows, which is why neither is a column. Slots,
    // by contrast, get the index they are constructed with.
    EXPECT_EQ(m.m_iIndex, 0);
    EXPECT_TRUE(m.m_pMagicUnitList.empty());
  }
}

TEST_F(MagicTableTest, DescriptionsComeFromTheirTexts) {
  struct Row {
    EMagic eMagic;
    std::string sDescription;
  };
  // Placeholders borrow texts that do not fit their own names: InvincibleRecovery and SmallShield
  // share one, Wall and ThrowingIcePicks another. The expected strings follow the table, so they
  // must not be corrected to suit the names.
  const Row rows[] = {
      {HealCircle, "治疗圈：进入圈内每0.5秒回复16点生命值"},
      {DashMove, "俯身突进：迅速向前突进"},
      // Roshi's description keeps its format item.
      {SummonRoshi, "{0}：石头做成的战士，无比坚硬"},
      {InvincibleRecovery, "隐身：进入隐身，离对手太近，或者攻击、被攻击后显形"},
      {Wall, "沉默：沉默附近的对手20秒"},
      {SmallShield, "隐身：进入隐身，离对手太近，或者攻击、被攻击后显形"},
      {ThrowingIcePicks, "沉默：沉默附近的对手20秒"},
  };
  for (const Row& row : rows) EXPECT_EQ(Record(row.eMagic).m_sDescription, row.sDescription) << EnumToString(row.eMagic);
}

TEST_F(MagicTableTest, EveryPlaceholderIsAnEmptyShell) {
  // These records exist, so a lookup succeeds, but they have no attack, heal, mana cost, units or
  // hit parameters. The cooldown is still 9 and not 0, and name and description are filled in as
  // well.
  for (EMagic eMagic :
       {InvincibleRecovery, Wall, InvincibleDrift, DeathSpin, DecelerationArea, RapidLoading, BounceBullet, SmallShield,
        ThrowingIcePicks}) {
    SCOPED_TRACE(EnumToString(eMagic));
    const Magic& m = Record(eMagic);
    EXPECT_EQ(m.m_eSkillVAnimation, Anim::None);
    EXPECT_EQ(m.m_fCD, 9.0f);
    EXPECT_EQ(m.m_iMaxUnitCount, 0);
    EXPECT_EQ(m.m_fAttack, 0.0f);
    EXPECT_EQ(m.m_fHeal, 0.0f);
    EXPECT_EQ(m.m_fMana, 0.0f);
    EXPECT_FALSE(m.m_bInfantryOnly);
    EXPECT_EQ(m.m_pComplexParam, nullptr);
  }
}

// The expected form of one ForceParam. Plain fields let a row list its forces in braces, without
// going through the accessors being tested.
struct ForceCase {
  float fDelay;
  Vector3 vForce;
  EForceType eType;
};

TEST_F(MagicTableTest, HitParametersAsSetByTheirRows) {
  struct Row {
    EMagic eMagic;
    float fLoseControl, fAttackRate, fAnimationSpeed, fKnockdown, fControllerTime;
    ECastBodyPart eBodyPart;
    Vector3 vSize;
    std::vector<ForceCase> forces;
  };
  // Forces are compared by position, so their order within a row counts: EchoStomp pushes along
  // positive y and z at 0.1 and then along negative y at 0.5. DashMove is the only row here with a
  // force of type Velocity, and its delay is -1.
  const Row rows[] = {
      {DashMove, 0.2f, 1, 1, 1, 4, ECastBodyPart::None, {}, {{-1, {0, 0, 3600}, EForceType::Velocity}}},
      {FlashBack, 0, 2, 1, 2, 4, ECastBodyPart::None, {}, {}},
      {HealCircle, 1.5f, 1, 1, 1, 4, ECastBodyPart::None, {}, {}},
      {EchoStomp, 1, 1, 1, 2, 8, ECastBodyPart::None, {},
       {{0.1f, {0, 30000, 50000}, EForceType::None}, {0.5f, {0, -40000, 0}, EForceType::None}}},
      {PoisonedDagger, 0.3f, 1, 3, 1, 4, ECastBodyPart::None, {}, {}},
      {Pounce, 2, 4, 1, 2, 5, ECastBodyPart::Hip, {0.56f, 0.84f, 0.56f}, {{0.5f, {0, 15000, 50000}, EForceType::None}}},
      {CeleritySpell, 2.2f, 1, 1, 1, 4, ECastBodyPart::None, {}, {}},
      {Nothingness, 0, 1, 0.75f, 1, 4, ECastBodyPart::None, {}, {}},
      {SlideShovel, 1, 0.1f, 1, 100, 5, ECastBodyPart::LeftFoot, {0.5f, 0.5f, 0.5f},
       {{0.1f, {0, 0, 50000}, EForceType::None}}},
      {SkillMortar, 4, 1, 1, 1, 4, ECastBodyPart::None, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(EnumToString(row.eMagic));
    const ComplexParam* pParam = Record(row.eMagic).m_pComplexParam;
    ASSERT_NE(pParam, nullptr);
    // Unlike the plain columns of the records, these values come through accessors, and the
    // knock-down rate at least is converted from stored hundredths. EXPECT_FLOAT_EQ allows for the
    // rounding of such a conversion.
    EXPECT_FLOAT_EQ(pParam->LoseControlTime(), row.fLoseControl);
    EXPECT_FLOAT_EQ(pParam->AttackRate(), row.fAttackRate);
    EXPECT_FLOAT_EQ(pParam->AnimationSpeed(), row.fAnimationSpeed);
    EXPECT_FLOAT_EQ(pParam->KnockdownRate(), row.fKnockdown);
    // No row here changes the stiff rate, so it is checked as a constant instead of taking up a
    // column.
    EXPECT_FLOAT_EQ(pParam->StiffRate(), 1.0f);
    EXPECT_FLOAT_EQ(pParam->ActiveCharacterControllerTime(), row.fControllerTime);
    EXPECT_EQ(pParam->m_eBodyPart, row.eBodyPart);
    EXPECT_EQ(pParam->m_vPhysicalSize, row.vSize);
    // A row without forces expects the optional to be unset, which is not the same as a list that
    // is present but empty.
    if (row.forces.empty()) {
      EXPECT_FALSE(pParam->m_pForceParamList.has_value());
      continue;
    }
    ASSERT_TRUE(pParam->m_pForceParamList.has_value());
    // The size must match before the loop indexes the list by the row's positions; a shorter list
    // would otherwise be read past its end.
    ASSERT_EQ(pParam->m_pForceParamList->size(), row.forces.size());
    for (std::size_t i = 0; i < row.forces.size(); ++i) {
      const ForceParam& force = (*pParam->m_pForceParamList)[i];
      EXPECT_FLOAT_EQ(force.Delay(), row.forces[i].fDelay) << "force " << i;
      EXPECT_EQ(force.m_vForceDir, row.forces[i].vForce) << "force " << i;
      EXPECT_EQ(force.m_eForceType, row.forces[i].eType) << "force " << i;
    }
  }
  // The knock-down rate of 100 is stored as 10000 hundredths and reads back whole.
  EXPECT_EQ(Record(SlideShovel).m_pComplexParam->KnockdownRate(), 100.0f);
}

// These skills hold a null pointer and not a parameter object with default values, so code that
// reads m_pComplexParam of any skill has to check it first.
TEST_F(MagicTableTest, SkillsWithoutParametersHaveNone) {
  for (EMagic eMagic : {ShieldingField, Jet, Barrage, Stealth, SilenceSpell, SelfExplosion, Propulsion, ShieldBolt,
                        HealBall, SupportTeleportation, TimeBomb})
    EXPECT_EQ(Record(eMagic).m_pComplexParam, nullptr) << EnumToString(eMagic);
}

TEST_F(MagicTableTest, ASkillSlotSharesItsDefinitionsParameters) {
  const Magic slot(Pounce, 2);
  // The addresses are compared, not the contents: the slot points at the definition's object, so a
  // change made through one is seen through the other, and the definition must outlive the slot's
  // use of it.
  EXPECT_EQ(slot.m_pComplexParam, Record(Pounce).m_pComplexParam);
  // The cooldown field is not taken over from the definition; a new slot starts with its own
  // value. The index is the one passed to the constructor.
  EXPECT_EQ(slot.m_fCD, -9999.0f);
  EXPECT_EQ(slot.m_iIndex, 2);
  // Every definition's parameters are its own.
  EXPECT_NE(Record(StunKnife).m_pComplexParam, Record(PushBomb).m_pComplexParam);
  EXPECT_EQ(Magic(Jet, 0).m_pComplexParam, nullptr);
}

TEST_F(MagicTableTest, ASecondFillIsRefusedAndChangesNothing) {
  // Addresses are kept from before the second fill, because equal values alone would not reveal a
  // record that was replaced by an identical one and left older pointers dangling.
  const Magic* pBefore = &Record(Pounce);
  const ComplexParam* pParamBefore = pBefore->m_pComplexParam;
  EXPECT_FALSE(MagicInitialTable::Instance().FillTable());
  EXPECT_EQ(Dictionary().Count(), 49u);
  EXPECT_EQ(&Record(Pounce), pBefore);
  EXPECT_EQ(Record(Pounce).m_pComplexParam, pParamBefore);
  // Read through the old pointer, which shows that the parameter object itself is still there and
  // still holds Pounce's rate of 4.
  EXPECT_FLOAT_EQ(pParamBefore->AttackRate(), 4.0f);
}

TEST_F(MagicTableTest, AFillOverOneForeignRecordAddsNothing) {
  // Discards the table that SetUp filled, so that the single record added next is the only one.
  StaticInfo::Instance().Init();
  // ThrowingIcePicks is the last key of the fill. A fill that noticed the clash only on reaching
  // it would already have added the 48 others, so the count of 1 below shows that the refusal
  // comes before anything is written.
  ASSERT_TRUE(Dictionary().Add(ThrowingIcePicks, std::make_unique<Magic>(ThrowingIcePicks, EMagicEffect::None,
                                                                            "placed by hand", "", 1.0f, 0, 0.0f, 0.0f)));
  EXPECT_FALSE(MagicInitialTable::Instance().FillTable());
  EXPECT_EQ(Dictionary().Count(), 1u);
  EXPECT_EQ(Record(ThrowingIcePicks).m_sName, "placed by hand");
}

}  // namespace
}  // namespace torvane
