// Laid out by hand as tables.
// clang-format off
// Staffs: one row per series, White attack (quarter rule); price by the staff
// rule and the crafting formula (three of the grade below) come from the table.

#include "content/ItemInitialTableRows.h"
#include "core/Translation.h"

namespace torvane::item_rows {
namespace {

using T = Translation;
using enum EItemType;
using enum EDescArg;
constexpr ETrunkItemType Heal = ETrunkItemType::Heal, Staff = ETrunkItemType::Staff,
                         TwoHanded = ETrunkItemType::TwoHanded;

constexpr SlotRow kConfessorSlots[] = {
    {.eSlot = SkillA0, .fLoseControl = 0.5f},
    {.eSlot = SkillA1, .fLoseControl = 0.5f, .fAttackRate = 1.3f},
};
// Set from 2.1, which the 16-bit field keeps as 209: the slots read 2.09.
constexpr SlotRow kCureMageSlots[] = {
    {.eSlot = SkillA0, .fLoseControl = 0.5f, .fAnimation = 2.1f},
    {.eSlot = SkillA1, .fLoseControl = 0.5f, .fAnimation = 2.1f, .fAttackRate = 1.3f},
};
constexpr SlotRow kGuardSlots[] = {
    {.eSlot = SkillA0, .fAnimation = 3.0f},
    {.eSlot = SkillA1, .fAnimation = 3.0f, .fAttackRate = 1.3f},
};

constexpr Description kStaffDescription =
    Describe(&T::DamageAttackSpeedAttackDistance, {Attack, Interval, Num(0.8f)});

constexpr StaffRow kRows[] = {
// series          name                 trunks                    attack speed mana  stamina mana intellect glamour  slots            description
  {ConfessorStaff, &T::ConfessorStaff,  {Heal, Staff, TwoHanded}, 20,    40,   8,    6,      28,  36,       4,       kConfessorSlots, kStaffDescription},
  {CureMageStaff,  &T::CureMageStaff,   {Heal, Staff, TwoHanded}, 35,    0,    8,    6,      28,  35,       5,       kCureMageSlots,  kStaffDescription},
  {GuardStaff,     &T::GuardStaff,      {Staff, TwoHanded},       30,    40,   16,   8,      46,  7,        5,       kGuardSlots,     kStaffDescription},
};

}  // namespace

std::span<const StaffRow> StaffRows() { return kRows; }

}  // namespace torvane::item_rows
