// Laid out by hand as tables.
// clang-format off
// Shields, throwables and medicine: one row per series. "Rule" marks a White
// value that follows the quarter rule; lists run Gray to Yellow.

#include "content/ItemInitialTableRows.h"
#include "core/Translation.h"

namespace torvane::item_rows {
namespace {

using T = Translation;
using enum EItemType;
using enum EDescArg;
using enum EKitKind;
// ShieldRoot and Medicine_ are renamed because using enum EKitKind already claims Shield and
// Medicine here for the kind column. Throwables list both Throw and Deploy and so use up both root
// entries; a third root would not fit the array.
constexpr ERootItemType ShieldRoot = ERootItemType::Shield, Throw = ERootItemType::Throw,
                        Deploy = ERootItemType::Deploy, Medicine_ = ERootItemType::Medicine;
// Axe is already the melee series from EItemType, hence AxeTrunk. Only the thrown axe carries it;
// the other throwables and the medicine leave all trunk entries at zero.
constexpr ETrunkItemType ShieldTrunk = ETrunkItemType::Shield, AxeTrunk = ETrunkItemType::Axe;
// The equip column is written out in each row and not derived from the kind, so a new shield has
// to name ShieldSlot itself.
constexpr EEquipType ShieldSlot = EEquipType::Shield, NoSlot = EEquipType::None;

// The health column changes meaning by row: durability for shields (Rule(200) runs from 150 at
// Gray to 450 at Yellow), a fraction for Medkit (0.65 prints as 65), points for Bandage, and
// points per tick for PainKiller and Syringe. The next Graded column is likewise a heal limit for
// Bandage but seconds per tick for the last two, where 5 seconds x 60 ticks prints 300. Syringe
// stores -5 and prints AbsHealth, as its text already speaks of a reduction. PriceFromAttack
// truncates: a Gray ThrowingAxe has attack 22.5 and costs 22.
constexpr KitRow kRows[] = {
// series          name                kind       roots            trunks         health                                             attack     speed  equip       second or max heal                                  ticks heal or loss                             reload view price                                     stack pick-up description
  {SquareShield,   &T::SquareShield,   Shield,    {ShieldRoot},    {ShieldTrunk}, Rule(200),                                         Unset,     -0.3f, ShieldSlot, Unset,                                              0,    Unset,                                   1,     35,  PriceRule(50),                            1,    1,      Describe(&T::DurableWidthHeight, {Health, Num(0.77f), Num(1.25f)})},
  {CircularShield, &T::CircularShield, Shield,    {ShieldRoot},    {ShieldTrunk}, Rule(350),                                         Unset,     -0.3f, ShieldSlot, Unset,                                              0,    Unset,                                   1,     35,  PriceRule(40),                            1,    1,      Describe(&T::DurableRadius, {Health, Num(0.68f)})},
  {Grenade,        &T::Grenade,        Throwable, {Throw, Deploy}, {},            Unset,                                             Rule(350), 1900,  NoSlot,     Unset,                                              0,    Unset,                                   1,     35,  PriceRule(6),                             10,   3,      Describe(&T::Damage, {Attack})},
  {ThrowingAxe,    &T::ThrowingAxe,    Throwable, {Throw, Deploy}, {AxeTrunk},    Unset,                                             Rule(30),  20,    NoSlot,     Unset,                                              0,    Unset,                                   1,     35,  PriceFromAttack,                          10,   3,      Describe(&T::Damage, {Attack})},
  {Javelin,        &T::Javelin,        Throwable, {Throw, Deploy}, {},            Unset,                                             Rule(35),  25,    NoSlot,     Unset,                                              0,    Unset,                                   1,     35,  PriceFromAttack,                          10,   3,      Describe(&T::Damage, {Attack})},
  {Medkit,         &T::Medkit,         Medicine,  {Medicine_},     {},            List(0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f), Unset,     0,     NoSlot,     Unset,                                              0,    Unset,                                   1,     35,  PriceRule(20),                            1,    1,      Describe(&T::RestoreHealthTo, {HealthPercent})},
  {Bandage,        &T::Bandage,        Medicine,  {Medicine_},     {},            List(20, 40, 60, 80, 100, 120, 140),               Unset,     0,     NoSlot,     List(0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f), 0,    Unset,                                   0,     0,   PriceRule(4),                             10,   10,     Describe(&T::RestoreHealthMximum, {Health, HealUpToPercent})},
  {Syringe,        &T::Syringe,        Medicine,  {Medicine_},     {},            Same(-5),                                          Unset,     0,     NoSlot,     Same(5),                                            60,   List(250, 300, 350, 400, 450, 500, 550), 1,     0,   PriceRule(20),                            1,    1,      Describe(&T::HPRestoresPointsImmediatelyAndThenReducesHPEverySecondsForSeconds, {HealOrLoss, TickSeconds, AbsHealth, TickTotal})},
  {PainKiller,     &T::PainKiller,     Medicine,  {Medicine_},     {},            List(2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f),         Unset,     0,     NoSlot,     Same(5),                                            60,   Unset,                                   1,     0,   PriceList(13, 25, 50, 75, 100, 125, 150), 1,    1,      Describe(&T::RestoreHealthPointsEverySecondsForSeconds, {TickSeconds, Health, TickTotal})},
};

}  // namespace

// The view refers to static storage and stays valid after the call. Row order carries no grade
// information, since every row here expands to its own seven grades; the nine rows make 63 of the
// records counted in RecordCount, which must grow by seven with each new series.
std::span<const KitRow> KitRows() { return kRows; }

}  // namespace torvane::item_rows
