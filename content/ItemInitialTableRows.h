#pragma once
// The rows of the item table, one per graded series or single record, and the
// small vocabulary they are written in. Only the item table and its row files
// include this; the rest of the game reads the finished records.
//
// A series row gives its White (or per-grade) values; the table turns it into
// seven records, Gray to Yellow. Descriptions are a text template with the
// list of record values that fill its {0}, {1}, ... in order.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "content/ItemEnums.h"
#include "platform/Math.h"

namespace torvane::item_rows {

using TextGetter = const std::string& (*)();

inline constexpr int GradeCount = 7;

// ---- Values over the seven grades -------------------------------------------

// One field of a series: unset, the same for every grade, the quarter rule
// from a White value (0.75x at Gray up to 2.25x at Yellow), or a list Gray to
// Yellow.
struct Graded {
  enum class EKind : uint8_t { Unset, Same, Rule, List };
  EKind eKind = EKind::Unset;
  float fValue = 0.0f;
  std::array<float, GradeCount> afList{};

  constexpr bool IsSet() const { return eKind != EKind::Unset; }
};

inline constexpr Graded Unset{};
constexpr Graded Same(float fValue) { return {Graded::EKind::Same, fValue, {}}; }
constexpr Graded Rule(float fWhite) { return {Graded::EKind::Rule, fWhite, {}}; }
constexpr Graded List(float f0, float f1, float f2, float f3, float f4, float f5, float f6) {
  return {Graded::EKind::List, 0.0f, {f0, f1, f2, f3, f4, f5, f6}};
}

// Price of a series: the grade rule from the White price, a list, the graded
// attack truncated (thrown axes and javelins) or the staff rule (from the
// graded attack x 40).
struct Price {
  enum class EKind : uint8_t { Rule, List, GradedAttack, Staff };
  EKind eKind = EKind::Rule;
  int32_t iWhite = 0;
  std::array<int32_t, GradeCount> aiList{};
};

constexpr Price PriceRule(int32_t iWhite) { return {Price::EKind::Rule, iWhite, {}}; }
constexpr Price PriceList(int32_t i0, int32_t i1, int32_t i2, int32_t i3, int32_t i4, int32_t i5, int32_t i6) {
  return {Price::EKind::List, 0, {i0, i1, i2, i3, i4, i5, i6}};
}
inline constexpr Price PriceFromAttack{Price::EKind::GradedAttack, 0, {}};
inline constexpr Price StaffPrice{Price::EKind::Staff, 0, {}};

// ---- Families ------------------------------------------------------------------

// Up to two root types and three trunk types; None entries are padding.
using Roots = std::array<ERootItemType, 2>;
using Trunks = std::array<ETrunkItemType, 3>;

// ---- Descriptions -------------------------------------------------------------

// What fills one placeholder, read from the finished record of the grade.
enum class EDescArg : uint8_t {
  Number,           // the constant given with the argument
  Attack,           // m_fAttack
  AbsAttack,        // |m_fAttack|
  Magazine,         // m_iMagAmmo
  Reload,           // m_fReloadTime
  AbsReload,        // |m_fReloadTime|
  Interval,         // Frequency
  Projectiles,      // m_iBulletCount
  AmmoName,         // name of the m_eConsumeItemType record
  Health,           // m_fHealth
  AbsHealth,        // |m_fHealth|
  HealthPercent,    // m_fHealth x 100
  HealUpToPercent,  // m_fSecondOrMaxHealRate x 100
  HealOrLoss,       // m_fHealOrLossRate
  TickSeconds,      // m_fSecondOrMaxHealRate
  TickTotal,        // m_fSecondOrMaxHealRate x m_iHealOrInjuryCout
  ArmourLeft,       // (constant - m_fArmor) x 100
  MoveWord,         // "增加" when m_fBoltFlySpeed > 0, else "减少"
  AbsMoveSpeed,     // |m_fBoltFlySpeed|
  Space,            // m_iSpace
  JumpForce,        // m_fJumpForce / 10000
};

struct DescArg {
  constexpr DescArg(EDescArg eKind_ = EDescArg::Number, float fValue_ = 0.0f)
      : eKind(eKind_), fValue(fValue_) {}  // NOLINT: rows write the bare kind
  EDescArg eKind;
  float fValue;
};

constexpr DescArg Num(float fValue) { return {EDescArg::Number, fValue}; }
constexpr DescArg ArmourLeftOf(float fBase) { return {EDescArg::ArmourLeft, fBase}; }

inline constexpr int MaxDescArgs = 7;

// A template with its arguments in order; no template means no description.
struct Description {
  TextGetter pTemplate = nullptr;
  std::array<DescArg, MaxDescArgs> aArgs{};
  uint8_t iCount = 0;
};

constexpr Description Describe(TextGetter pTemplate, std::initializer_list<DescArg> args) {
  Description desc;
  desc.pTemplate = pTemplate;
  for (const DescArg& arg : args) {
    if (desc.iCount < MaxDescArgs) desc.aArgs[desc.iCount] = arg;
    ++desc.iCount;  // more than MaxDescArgs trips the check in the table
  }
  return desc;
}
inline constexpr Description NoDescription{};

// ---- Attack slots -------------------------------------------------------------

// One impulse: the force vector and the delay after the previous step.
struct ForceRow {
  Vector3 vForce{};
  float fDelay = -1.0f;
};

// Parameters of one attack slot; fields left out keep the slot defaults.
struct SlotRow {
  EMagic eSlot = EMagic::SkillA0;
  float fLoseControl = 0.0f;
  float fAnimation = 1.0f;
  float fAttackRate = 1.0f;
  float fController = 4.0f;
  ECastBodyPart ePart = ECastBodyPart::None;
  Vector3 vSize{};
  std::array<ForceRow, 2> aForces{};
  uint8_t iForceCount = 0;
};

using Slots = std::span<const SlotRow>;

// The attack slots by their short names.
inline constexpr EMagic SkillA0 = EMagic::SkillA0, SkillA1 = EMagic::SkillA1, SkillA2 = EMagic::SkillA2,
                        SkillA3 = EMagic::SkillA3, SkillA4 = EMagic::SkillA4, SkillA5 = EMagic::SkillA5,
                        SkillA6 = EMagic::SkillA6, SkillA7 = EMagic::SkillA7;

// ---- Series rows ----------------------------------------------------------------

// Guns and the bow.
struct GunRow {
  EItemType eSeries;
  TextGetter pName;
  Roots roots;
  Trunks trunks;
  float fAttack;   // White, quarter rule
  int32_t iPrice;  // White, grade rule
  int32_t iMagazine;
  int32_t iReserve;
  float fSpeed;
  float fReload;
  float fInterval;
  float fRecoilY;
  float fRecoilZ;
  uint16_t iProjectiles;
  float fScatter;
  float fView;
  float fStiff;
  EItemType eConsume;
  Slots slots;
  Description desc;
};

struct StaffRow {
  EItemType eSeries;
  TextGetter pName;
  Trunks trunks;
  float fAttack;  // White, quarter rule
  float fSpeed;
  float fMana;
  int32_t iStaminaSP, iManaSP, iIntellectSP, iGlamourSP;
  Slots slots;
  Description desc;
};

// The melee charge may use these directions.
struct Directions {
  bool bUp = false;
  bool bHorizontal = false;
  bool bThrust = false;
};

struct MeleeRow {
  EItemType eSeries;
  TextGetter pName;
  Trunks trunks;
  float fAttack;   // White, quarter rule
  int32_t iPrice;  // White, grade rule
  float fInterval;
  Slots slots;
  Directions directions;
  Description desc;
};

// Shields, throwables and medicine share one table; the kind picks the
// common values of its group.
enum class EKitKind : uint8_t { Shield, Throwable, Medicine };

struct KitRow {
  EItemType eSeries;
  TextGetter pName;
  EKitKind eKind;
  Roots roots;
  Trunks trunks;
  Graded health;  // shield durability, medicine health (m_fHealth)
  Graded attack;
  float fSpeed;  // move-speed change of a shield, throw speed
  EEquipType eEquip;
  Graded secondOrMaxHeal;  // bandage heal-up-to fraction, tick seconds
  int32_t iTicks;
  Graded healOrLoss;  // syringe health restored at once
  float fReload;
  float fView;
  Price price;
  int32_t iStack;
  uint16_t iPickUp;
  Description desc;
};

// Wearables and bags.
struct WearRow {
  EItemType eSeries;
  TextGetter pName;
  EEquipType eSlot;
  EItemType eAsset;  // None: the series itself
  Price price;
  float fInterval;
  Graded health;
  Graded attack;
  Graded moveSpeed;
  Graded reload;
  Graded armour;
  Graded heal;
  Graded space;
  Graded jumpForce;
  EItemType ePlant;  // None: not craftable
  Description desc;
};

// ---- Single records ---------------------------------------------------------------

struct AmmoRow {
  EItemType eType;
  TextGetter pName;
  EGrade eGrade;
  Roots roots;
  int32_t iPrice;
  int32_t iStack;
  uint16_t iPickUp;
  uint8_t iPreCreate;
  Description desc;
};

// Bare hands and the attacks of the golem and the animals.
struct HandRow {
  EItemType eType;
  TextGetter pName;  // nullptr: no name
  EGrade eGrade;
  Roots roots;
  float fAttack;
  float fInterval;
  int32_t iEndure;
  float fKnockdown;
  float fStiff;
  float fStamina;
  float fRange;
  Slots slots;
  int32_t iPrice;
  int32_t iStack;
  uint16_t iPickUp;
  uint8_t iPreCreate;
};

struct VehicleGunRow {
  EItemType eType;
  TextGetter pName;
  EGrade eGrade;
  Roots roots;
  Trunks trunks;
  float fAttack;
  int32_t iMagazine;
  float fSpeed;
  float fReload;
  float fInterval;
  float fRecoilY;
  float fRecoilZ;
  EItemType eConsume;
  int32_t iPrice;
  int32_t iStack;
  uint16_t iPickUp;
  uint8_t iPreCreate;
};

// ---- The tables (one file per group) ----------------------------------------------

std::span<const GunRow> GunRows();
std::span<const StaffRow> StaffRows();
std::span<const MeleeRow> MeleeRows();
std::span<const KitRow> KitRows();
std::span<const WearRow> WearRows();
std::span<const AmmoRow> AmmoRows();
std::span<const HandRow> HandRows();
std::span<const VehicleGunRow> VehicleGunRows();

}  // namespace torvane::item_rows
