/*
 * Builds one definition per skill from two compile-time tables and adds them all to the skill
 * dictionary in StaticInfo. FillTable first looks for each key, then walks the full rows and the
 * placeholder rows and passes each to its MakeRecord overload, which reads the texts and allocates
 * the record. AttachParam turns a row's optional hit parameters into a ComplexParam stored inside
 * that same record, which is why a record has to keep its address. Static assertions hold the
 * tables to the counts in the header and reject a skill listed twice, so such a mistake stops the
 * build.
 */
#include "combat/MagicInitialTable.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "combat/Magic.h"
#include "content/ItemInitial.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/Format.h"

namespace torvane {
namespace {

// A skill definition owns its hit parameters; the record's m_pComplexParam
// and every skill slot made from it point here, so they live exactly as long
// as the definition. Not copyable: a copy would point at the original's.
class SkillDefinition final : public Magic {
 public:
  using Magic::Magic;
  // Declaring the copy operations also suppresses the implicit moves, so a record can neither be
  // copied nor moved out of the allocation that m_pComplexParam points into.
  SkillDefinition(const SkillDefinition&) = delete;
  SkillDefinition& operator=(const SkillDefinition&) = delete;

  // Stays empty for a row without hit parameters; the inherited m_pComplexParam is then null,
  // which readers of that pointer have to expect.
  std::optional<ComplexParam> m_pOwnedComplexParam;
};

// One impulse of a skill; a delay of -1 is the default (none set).
struct ForceRow {
  // kDashMoveForces is the table that leaves this at -1; the echo stomp, pounce and slide shovel
  // rows give 0.1 or 0.5.
  float fDelay = -1.0f;
  Vector3 vForceDir{};
  EForceType eForceType = EForceType::None;
};

// The hit parameters of a skill. Defaults are those of a new ComplexParam, so
// a row names only what it sets.
struct SkillParam {
  // AttachParam writes each of these values, set or not, over the fresh ComplexParam. A default
  // here that drifted from the one in ComplexParam would therefore win for each row that leaves
  // the member out.
  float fLoseControlTime = 0.0f;
  float fAttackRate = 1.0f;
  float fAnimationSpeed = 1.0f;
  float fKnockdownRate = 1.0f;
  // Echo stomp raises this to 8, pounce and slide shovel to 5; a LoseControl row keeps 4.
  float fActiveCharacterControllerTime = 4.0f;
  ECastBodyPart eBodyPart = ECastBodyPart::None;
  Vector3 vPhysicalSize{};
  // A view, not a copy: the array behind it must outlive the fill, which the namespace-scope
  // constexpr arrays below do. Empty means no impulses.
  std::span<const ForceRow> forces{};
};

// Without a value there is no ComplexParam at all. That differs from a default SkillParam, which
// would attach one holding the default values.
constexpr std::optional<SkillParam> kNoParam;
// LoseControl(0.5f) yields a lose-control time of 0.5 with the remaining members at their
// defaults: rates and animation speed 1, controller time 4, no body part, zero size and no
// impulses.
constexpr SkillParam LoseControl(float fSeconds) { return {.fLoseControlTime = fSeconds}; }
constexpr SkillParam AnimationSpeed(float fSpeed) { return {.fAnimationSpeed = fSpeed}; }

constexpr ForceRow kDashMoveForces[] = {{.vForceDir = {0.0f, 0.0f, 3600.0f}, .eForceType = EForceType::Velocity}};
constexpr SkillParam kDashMoveParam{.fLoseControlTime = 0.2f, .forces = kDashMoveForces};
constexpr SkillParam kFlashBackParam{.fAttackRate = 2.0f, .fKnockdownRate = 2.0f};
// Up and forward, then down onto the ground.
constexpr ForceRow kEchoStompForces[] = {{.fDelay = 0.1f, .vForceDir = {0.0f, 30000.0f, 50000.0f}},
                                         {.fDelay = 0.5f, .vForceDir = {0.0f, -40000.0f, 0.0f}}};
// Of the two impulses only the first pushes forward; vertically they sum to 30000 - 40000 =
// -10000. Attack rate and animation speed are left at 1.
constexpr SkillParam kEchoStompParam{.fLoseControlTime = 1.0f,
                                     .fKnockdownRate = 2.0f,
                                     .fActiveCharacterControllerTime = 8.0f,
                                     .forces = kEchoStompForces};
constexpr SkillParam kPoisonedDaggerParam{.fLoseControlTime = 0.3f, .fAnimationSpeed = 3.0f};
constexpr ForceRow kPounceForces[] = {{.fDelay = 0.5f, .vForceDir = {0.0f, 15000.0f, 50000.0f}}};
constexpr SkillParam kPounceParam{.fLoseControlTime = 2.0f,
                                  .fAttackRate = 4.0f,
                                  .fKnockdownRate = 2.0f,
                                  .fActiveCharacterControllerTime = 5.0f,
                                  .eBodyPart = ECastBodyPart::Hip,
                                  .vPhysicalSize = {0.56f, 0.84f, 0.56f},
                                  .forces = kPounceForces};
constexpr ForceRow kSlideShovelForces[] = {{.fDelay = 0.1f, .vForceDir = {0.0f, 0.0f, 50000.0f}}};
// Knocks down whatever it reaches.
constexpr SkillParam kSlideShovelParam{.fLoseControlTime = 1.0f,
                                       .fAttackRate = 0.1f,
                                       .fKnockdownRate = 100.0f,
                                       .fActiveCharacterControllerTime = 5.0f,
                                       .eBodyPart = ECastBodyPart::LeftFoot,
                                       .vPhysicalSize = {0.5f, 0.5f, 0.5f},
                                       .forces = kSlideShovelForces};

using TextGetter = std::string (*)();

// Reads a text getter, fixed or composed, as a string.
template <auto Getter>
std::string Text() {
  // The getter is a template argument, so each one gives a separate plain function whose address
  // fits TextGetter. The explicit conversion lets getters with different return types share this
  // one signature.
  return std::string(Getter());
}

// Roshi is named through the summon template rather than a text of its own;
// its description is the plain template, "{0}" left in.
std::string SummonRoshiName() { return Format(Translation::SummonXXX(), Translation::Roshi()); }

// The rows are positional aggregates, so the order of these members is the order of the table's
// columns. Inserting or swapping a member shifts values in each row, and two neighbours of type
// float would be exchanged without a compile error.
struct SkillRow {
  EMagic eMagic;
  EMagicEffect eAnimation;
  // A function rather than a string: the tables are constexpr, while the texts are read when
  // MakeRecord calls the getter.
  TextGetter pName;
  TextGetter pDescription;
  float fCD;
  // Live units one caster may have; 0: no limit.
  int32_t iMaxUnitCount;
  float fAttack;
  float fHeal;
  float fMana;
  bool bInfantryOnly;
  std::optional<SkillParam> param;
};

// The name text and the text of the same name followed by Description.
#define TORVANE_SKILL_TEXTS(Getter) &Text<&Translation::Getter>, &Text<&Translation::Getter##Description>

using enum EMagic;
using Anim = EMagicEffect;

// In the order of the fill, which is the dictionary's order.
// clang-format off
constexpr SkillRow kRows[] = {
  // Skill               Animation                                      Texts                                      CD     Units  Attack  Heal   Mana    Infantry  Hit parameters
  {DashMove,             Anim::DashMove,                                TORVANE_SKILL_TEXTS(DashMove),             1.5f,  0,     0.0f,   0.0f,  20.0f,  true,     kDashMoveParam},
  {FlashBack,            Anim::FlashBack,                               TORVANE_SKILL_TEXTS(FlashBack),            9.0f,  0,     0.0f,   50.0f, 60.0f,  false,    kFlashBackParam},
  {HealCircle,           Anim::HealCircle,                              TORVANE_SKILL_TEXTS(HealCircle),           15.0f, 0,     0.0f,   3.2f,  60.0f,  false,    LoseControl(1.5f)},
  {StunKnife,            Anim::StunKnife_PushBomb_PinBall,              TORVANE_SKILL_TEXTS(StunKnife),            9.0f,  0,     0.0f,   0.0f,  30.0f,  false,    LoseControl(0.5f)},
  {AbsorbBomb,           Anim::EnergyShield_RopeBolt_AbsorbBomb,        TORVANE_SKILL_TEXTS(AbsorbBomb),           10.0f, 0,     0.0f,   0.0f,  40.0f,  false,    LoseControl(0.5f)},
  {HealSelf,             Anim::HealSelf,                                TORVANE_SKILL_TEXTS(HealSelf),             9.0f,  0,     0.0f,   40.0f, 60.0f,  false,    LoseControl(5.0f)},
  {ShieldingField,       Anim::ShieldingField,                          TORVANE_SKILL_TEXTS(ShieldingField),       10.0f, 0,     0.0f,   0.0f,  30.0f,  false,    kNoParam},
  {EchoStomp,            Anim::EchoStomp,                               TORVANE_SKILL_TEXTS(EchoStomp),            6.0f,  0,     50.0f,  0.0f,  60.0f,  true,     kEchoStompParam},
  {RopeBolt,             Anim::EnergyShield_RopeBolt_AbsorbBomb,        TORVANE_SKILL_TEXTS(RopeBolt),             9.0f,  0,     0.0f,   0.0f,  20.0f,  false,    LoseControl(0.5f)},
  {SkillLandmine,        Anim::Earthshatter_SkillLandmine_SilenceSpell, TORVANE_SKILL_TEXTS(SkillLandmine),        9.0f,  5,     300.0f, 0.0f,  60.0f,  false,    LoseControl(0.5f)},
  {EnergyShield,         Anim::EnergyShield_RopeBolt_AbsorbBomb,        TORVANE_SKILL_TEXTS(EnergyShield),         9.0f,  0,     0.0f,   0.0f,  40.0f,  false,    LoseControl(0.5f)},
  {Earthshatter,         Anim::Earthshatter_SkillLandmine_SilenceSpell, TORVANE_SKILL_TEXTS(Earthshatter),         10.0f, 0,     0.0f,   0.0f,  50.0f,  false,    LoseControl(0.5f)},
  {PoisonedDagger,       Anim::PoisonedDagger,                          TORVANE_SKILL_TEXTS(PoisonedDagger),       1.0f,  0,     0.0f,   0.0f,  30.0f,  false,    kPoisonedDaggerParam},
  {Pounce,               Anim::Pounce,                                  TORVANE_SKILL_TEXTS(Pounce),               9.0f,  0,     0.0f,   0.0f,  20.0f,  true,     kPounceParam},
  {SummonViZa,           Anim::Summon,                                  TORVANE_SKILL_TEXTS(SummonViZa),           20.0f, 3,     0.0f,   0.0f,  60.0f,  false,    LoseControl(2.0f)},
  {SummonChupacabra,     Anim::Summon,                                  TORVANE_SKILL_TEXTS(SummonChupacabra),     20.0f, 3,     0.0f,   0.0f,  30.0f,  false,    LoseControl(2.0f)},
  {SummonZombie,         Anim::Summon,                                  TORVANE_SKILL_TEXTS(SummonZombie),         20.0f, 3,     0.0f,   0.0f,  60.0f,  false,    LoseControl(2.0f)},
  {SummonRoshi,          Anim::Summon,                                  &SummonRoshiName, &Text<&Translation::SummonRoshiDescription>,
                                                                                                                   30.0f, 1,     0.0f,   0.0f,  100.0f, false,    LoseControl(2.0f)},
  {CeleritySpell,        Anim::CeleritySpell,                           TORVANE_SKILL_TEXTS(CeleritySpell),        10.0f, 0,     0.0f,   0.0f,  60.0f,  false,    LoseControl(2.2f)},
  {AssaultBuff,          Anim::AssaultBuff_Clone,                       TORVANE_SKILL_TEXTS(AssaultBuff),          10.0f, 0,     0.0f,   0.0f,  30.0f,  false,    LoseControl(1.5f)},
  {PushBomb,             Anim::StunKnife_PushBomb_PinBall,              TORVANE_SKILL_TEXTS(PushBomb),             9.0f,  0,     0.0f,   0.0f,  50.0f,  false,    LoseControl(0.5f)},
  {Jet,                  Anim::Jet,                                     TORVANE_SKILL_TEXTS(Jet),                  14.0f, 0,     0.0f,   0.0f,  50.0f,  false,    kNoParam},
  {Barrage,              Anim::None,                                    TORVANE_SKILL_TEXTS(Barrage),              11.0f, 0,     0.0f,   0.0f,  80.0f,  false,    kNoParam},
  {Stealth,              Anim::Stealth,                                 TORVANE_SKILL_TEXTS(Stealth),              9.0f,  0,     0.0f,   0.0f,  30.0f,  false,    kNoParam},
  {SilenceSpell,         Anim::Earthshatter_SkillLandmine_SilenceSpell, TORVANE_SKILL_TEXTS(SilenceSpell),         9.0f,  0,     0.0f,   0.0f,  30.0f,  false,    kNoParam},
  {SelfExplosion,        Anim::SelfExplosion,                           TORVANE_SKILL_TEXTS(SelfExplosion),        30.0f, 0,     300.0f, 0.0f,  60.0f,  false,    kNoParam},
  {Propulsion,           Anim::None,                                    TORVANE_SKILL_TEXTS(Propulsion),           9.0f,  0,     0.0f,   0.0f,  20.0f,  false,    kNoParam},
  {ShieldBolt,           Anim::ShieldBolt_HealBall_SkillFlashbang,      TORVANE_SKILL_TEXTS(ShieldBolt),           8.0f,  0,     0.0f,   0.0f,  30.0f,  false,    kNoParam},
  {HealBall,             Anim::ShieldBolt_HealBall_SkillFlashbang,      TORVANE_SKILL_TEXTS(HealBall),             8.0f,  0,     0.0f,   0.0f,  16.0f,  false,    kNoParam},
  {SupportTeleportation, Anim::SupportTeleportation,                    TORVANE_SKILL_TEXTS(SupportTeleportation), 9.0f,  0,     0.0f,   0.0f,  20.0f,  false,    kNoParam},
  {PinBall,              Anim::StunKnife_PushBomb_PinBall,              TORVANE_SKILL_TEXTS(PinBall),              9.0f,  0,     80.0f,  20.0f, 60.0f,  false,    LoseControl(1.0f)},
  {Nothingness,          Anim::Nothingness,                             TORVANE_SKILL_TEXTS(Nothingness),          9.0f,  0,     0.0f,   0.0f,  10.0f,  false,    AnimationSpeed(0.75f)},
  {Portal,               Anim::Portal,                                  TORVANE_SKILL_TEXTS(Portal),               9.0f,  10,    0.0f,   0.0f,  20.0f,  false,    LoseControl(2.5f)},
  {ElectronicGuard,      Anim::ElectronicGuard,                         TORVANE_SKILL_TEXTS(ElectronicGuard),      9.0f,  3,     10.0f,  0.0f,  50.0f,  false,    LoseControl(1.0f)},
  {Flight,               Anim::None,                                    TORVANE_SKILL_TEXTS(Flight),               29.0f, 0,     0.0f,   0.0f,  20.0f,  false,    AnimationSpeed(0.5f)},
  {TimeBomb,             Anim::TimeBomb,                                TORVANE_SKILL_TEXTS(TimeBomb),             9.0f,  0,     170.0f, 0.0f,  80.0f,  false,    kNoParam},
  {SkillFlashbang,       Anim::ShieldBolt_HealBall_SkillFlashbang,      TORVANE_SKILL_TEXTS(SkillFlashbang),       9.0f,  0,     5.0f,   0.0f,  20.0f,  false,    AnimationSpeed(2.0f)},
  {SlideShovel,          Anim::SlideShovel,                             TORVANE_SKILL_TEXTS(SlideShovel),          9.0f,  0,     0.0f,   0.0f,  20.0f,  true,     kSlideShovelParam},
  {Clone,                Anim::AssaultBuff_Clone,                       TORVANE_SKILL_TEXTS(Clone),                40.0f, 5,     0.0f,   0.0f,  200.0f, false,    LoseControl(2.0f)},
  {SkillMortar,          Anim::HealSelf,                                TORVANE_SKILL_TEXTS(SkillMortar),          9.0f,  0,     600.0f, 0.0f,  80.0f,  false,    LoseControl(4.0f)},
};
// clang-format on
#undef TORVANE_SKILL_TEXTS

// Skills without content of their own: the name of DashMove, a borrowed
// description, a cool-down of 9 and nothing else.
struct PlaceholderRow {
  // Must not repeat a skill of kRows either, since SkillsAreDistinct compares both tables as one
  // list.
  EMagic eMagic;
  TextGetter pDescription;
};

// clang-format off
constexpr PlaceholderRow kPlaceholderRows[] = {
  {InvincibleRecovery, &Text<&Translation::StealthDescription>},
  {Wall,               &Text<&Translation::SilenceSpellDescription>},
  {InvincibleDrift,    &Text<&Translation::StealthDescription>},
  {DeathSpin,          &Text<&Translation::SilenceSpellDescription>},
  {DecelerationArea,   &Text<&Translation::StealthDescription>},
  {RapidLoading,       &Text<&Translation::SilenceSpellDescription>},
  {BounceBullet,       &Text<&Translation::StealthDescription>},
  {SmallShield,        &Text<&Translation::StealthDescription>},
  {ThrowingIcePicks,   &Text<&Translation::SilenceSpellDescription>},
};
// clang-format on
constexpr float kPlaceholderCD = 9.0f;

// Runs at compile time, so its quadratic comparison costs nothing in the game. The 40 full and 9
// placeholder keys make 49 * 48 / 2 = 1176 pairs when no two are equal.
constexpr bool SkillsAreDistinct() {
  EMagic aKeys[std::size(kRows) + std::size(kPlaceholderRows)] = {};
  std::size_t iCount = 0;
  for (const SkillRow& row : kRows) aKeys[iCount++] = row.eMagic;
  for (const PlaceholderRow& row : kPlaceholderRows) aKeys[iCount++] = row.eMagic;
  for (std::size_t i = 0; i < iCount; ++i)
    for (std::size_t j = i + 1; j < iCount; ++j)
      if (aKeys[i] == aKeys[j]) return false;
  return true;
}
// A new row needs the matching count in the header raised as well: a 41st row in kRows does not
// build while FullRecordCount is 40.
static_assert(std::size(kRows) == MagicInitialTable::FullRecordCount);
static_assert(std::size(kPlaceholderRows) == MagicInitialTable::PlaceholderCount);
static_assert(SkillsAreDistinct(), "a skill appears twice in the skill table");

// Copies the row into a ComplexParam that lives in the record. The row is not needed afterwards,
// because its forces are copied one by one and not referenced.
void AttachParam(SkillDefinition& record, const SkillParam& row) {
  // Constructs the parameters in place inside the record, so the reference and the pointer taken
  // from it below stay valid while the record is not destroyed and the optional is not reset.
  ComplexParam& param = record.m_pOwnedComplexParam.emplace();
  param.SetLoseControlTime(row.fLoseControlTime);
  param.SetAttackRate(row.fAttackRate);
  param.SetAnimationSpeed(row.fAnimationSpeed);
  param.SetKnockdownRate(row.fKnockdownRate);
  param.SetActiveCharacterControllerTime(row.fActiveCharacterControllerTime);
  param.m_eBodyPart = row.eBodyPart;
  param.m_vPhysicalSize = row.vPhysicalSize;
  for (const ForceRow& forceRow : row.forces) {
    // The new force is filled through the returned reference within the same pass. Impulses are
    // added in row order, so for echo stomp the 0.1 one precedes the 0.5 one.
    ForceParam& force = ForceParam::AddTo(param);
    force.SetDelay(forceRow.fDelay);
    force.m_vForceDir = forceRow.vForceDir;
    force.m_eForceType = forceRow.eForceType;
  }
  // Slots copy this address from the definition, in the Magic slot constructor and in
  // Magic::Assign, so a definition must not be replaced while slots still use it.
  record.m_pComplexParam = &param;
}

// The getters run here and their results are stored as strings, so a record keeps the wording of
// the moment it was made. A change in what Translation returns does not reach it.
RecordPtr<Magic> MakeRecord(const SkillRow& row) {
  auto pRecord = std::make_unique<SkillDefinition>(row.eMagic, row.eAnimation, row.pName(), row.pDescription(), row.fCD,
                                                   row.iMaxUnitCount, row.fAttack, row.fHeal);
  pRecord->m_bInfantryOnly = row.bInfantryOnly;
  // Skipped for rows such as Jet or Stealth, whose definition, and with it each slot made from it,
  // then has no parameters.
  if (row.param) AttachParam(*pRecord, *row.param);
  pRecord->m_fMana = row.fMana;
  return pRecord;
}

// Mana stays 0, the infantry-only flag false and the parameter pointer null through the
// initialisers in Magic. The zero unit count means no limit, as in the full rows.
RecordPtr<Magic> MakeRecord(const PlaceholderRow& row) {
  return std::make_unique<SkillDefinition>(row.eMagic, EMagicEffect::None, std::string(Translation::DashMove()),
                                           row.pDescription(), kPlaceholderCD, 0, 0.0f, 0.0f);
}

}  // namespace

// Checks both tables completely before the first Add. If only HealCircle were present, the first
// loop would return false at the third row with DashMove and FlashBack still not added.
bool MagicInitialTable::FillTable() {
  auto& dictionary = StaticInfo::Instance().m_pMagicInitialData;
  for (const SkillRow& row : kRows)
    if (dictionary.ContainsKey(row.eMagic)) return false;
  for (const PlaceholderRow& row : kPlaceholderRows)
    if (dictionary.ContainsKey(row.eMagic)) return false;
  // The skills are distinct and none is present, so every Add succeeds.
  for (const SkillRow& row : kRows) dictionary.Add(row.eMagic, MakeRecord(row));
  // Placeholders follow the 40 full rows, so they take the last 9 of the 49 places added.
  for (const PlaceholderRow& row : kPlaceholderRows) dictionary.Add(row.eMagic, MakeRecord(row));
  return true;
}

}  // namespace torvane
