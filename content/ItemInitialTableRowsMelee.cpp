// Laid out by hand as tables.
// clang-format off
// Melee weapons: one row per series, White attack (quarter rule) and price
// (grade rule). The interval is the attack clock (Frequency); each slot keeps
// the slot defaults except the values given.

#include "content/ItemInitialTableRows.h"
#include "core/Translation.h"

namespace torvane::item_rows {
namespace {

using T = Translation;
using enum EItemType;
using enum EDescArg;
constexpr ETrunkItemType TwoHanded = ETrunkItemType::TwoHanded, Spear_ = ETrunkItemType::Spear;

// Swords, the spear and the halberd.
constexpr SlotRow kBladeSlots[] = {
    {.eSlot = SkillA0, .fAnimation = 0.47f}, {.eSlot = SkillA1, .fAnimation = 0.47f},
    {.eSlot = SkillA2, .fAnimation = 0.7f},  {.eSlot = SkillA3, .fAnimation = 0.7f},
    {.eSlot = SkillA6, .fAnimation = 0.3f},
};
constexpr SlotRow kKatanaSlots[] = {
    {.eSlot = SkillA0, .fLoseControl = 0.2f, .fAnimation = 0.5f}, {.eSlot = SkillA1, .fLoseControl = 0.2f, .fAnimation = 0.5f},
    {.eSlot = SkillA2, .fLoseControl = 0.2f, .fAnimation = 0.5f}, {.eSlot = SkillA3, .fLoseControl = 0.2f, .fAnimation = 0.5f},
    {.eSlot = SkillA6, .fLoseControl = 2.0f, .fAnimation = 0.5f},
};
// The knife and the axe.
constexpr SlotRow kShortSlots[] = {
    {.eSlot = SkillA0, .fAnimation = 0.47f}, {.eSlot = SkillA1, .fAnimation = 0.47f},
    {.eSlot = SkillA3, .fAnimation = 0.7f},  {.eSlot = SkillA6, .fAnimation = 0.3f},
};
constexpr SlotRow kCudgelSlots[] = {
    {.eSlot = SkillA0, .fAnimation = 0.6f}, {.eSlot = SkillA1, .fAnimation = 0.6f},
    {.eSlot = SkillA3, .fAnimation = 0.7f}, {.eSlot = SkillA4, .fAnimation = 2.6f},
    {.eSlot = SkillA5, .fAnimation = 0.6f}, {.eSlot = SkillA6, .fAnimation = 0.4f},
};

constexpr Directions Horizontal{.bHorizontal = true};
constexpr Directions Thrust{.bThrust = true};
constexpr Directions UpThrust{.bUp = true, .bThrust = true};
constexpr Directions NoDirection{};

constexpr Description Reach(float fDistance) {
  return Describe(&T::DamageAttackSpeedAttackDistance, {Attack, Interval, Num(fDistance)});
}

constexpr MeleeRow kRows[] = {
// series          name                 trunks        attack price interval slots         directions   description
  {Sword,          &T::Sword,           {},           70,    30,   1,       kBladeSlots,  Horizontal,  Reach(0.8f)},
  {TwoHandedSword, &T::TwoHandedSword,  {TwoHanded},  100,   50,   1,       kBladeSlots,  Horizontal,  Reach(1.1f)},
  {Katana,         &T::Katana,          {TwoHanded},  140,   50,   1,       kKatanaSlots, NoDirection, Describe(&T::DamageAttackSpeedAttackDistanceHighRequirementsForUseSkills, {Attack, Interval, Num(0.8f)})},
  {Spear,          &T::Spear,           {Spear_},     70,    20,   1,       kBladeSlots,  Thrust,      Reach(2.6f)},
  {Halberd,        &T::Halberd,         {},           100,   22,   1,       kBladeSlots,  UpThrust,    Reach(2.05f)},
  {Knife,          &T::Knife,           {},           80,    15,   0.1f,    kShortSlots,  Horizontal,  Reach(0.2f)},
  {Axe,            &T::Axe,             {},           80,    45,   0.15f,   kShortSlots,  Horizontal,  Reach(0.2f)},
  {Cudgel,         &T::Cudgel,          {},           40,    5,    1,       kCudgelSlots, NoDirection, Reach(0.56f)},
};

}  // namespace

std::span<const MeleeRow> MeleeRows() { return kRows; }

}  // namespace torvane::item_rows
