// Laid out by hand as tables.
// clang-format off
// Records outside the graded series: the ammunition, the bare hands, the
// attacks of the golem and the animals, and the vehicle guns.

#include "content/ItemInitialTableRows.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"

namespace torvane::item_rows {
namespace {

using T = Translation;
using enum EItemType;
// These short names keep the table cells narrow. NoGrade is not called None because the using enum
// above already puts EItemType::None in this scope, and the vehicle gun table uses that None in
// its consumes column. A new alias must likewise avoid the names of EItemType.
constexpr EGrade Gray = EGrade::Gray, NoGrade = EGrade::None;
constexpr ERootItemType Ammo = ERootItemType::Ammo, Melee = ERootItemType::Melee, Deploy = ERootItemType::Deploy;
constexpr ETrunkItemType Mounted = ETrunkItemType::Mounted;
constexpr ECastBodyPart LeftHand = ECastBodyPart::LeftHand, RightHandLeftHand = ECastBodyPart::RightHandLeftHand,
                        RightFoot = ECastBodyPart::RightFoot, LeftFoot = ECastBodyPart::LeftFoot,
                        HeadPart = ECastBodyPart::Head;
// Every golem slot shares this size, so a change here alters all six of its attacks together.
constexpr Vector3 kFist{0.6f, 0.6f, 0.6f};

// The cells are matched to AmmoRow by position, so a cell added or left out shifts the ones after
// it. Stack and pick-up are separate numbers and need not divide evenly: 90 of Ammo762 is three
// pick-ups of 30, while 70 shotgun shells are three of 20 and 10 left over.
constexpr AmmoRow kAmmoRows[] = {
// type         name              grade roots   price stack pick-up pre-create description
  {AmmoArrow,   &T::ArrowAmmo,    Gray, {Ammo}, 1,    30,   30,     1,         Describe(&T::ForBow, {})},
  {Ammo762,     &T::Ammo762,      Gray, {Ammo}, 2,    90,   30,     3,         Describe(&T::ForAk47andScar, {})},
  {Ammo45,      &T::AcpAmmo,      Gray, {Ammo}, 1,    150,  30,     3,         Describe(&T::ForKrissUMPUZIUSPandGlock, {})},
  {Ammo556,     &T::Ammo556,      Gray, {Ammo}, 2,    120,  30,     3,         Describe(&T::ForAUGM4A1andM60E4, {})},
  {AmmoShotgun, &T::AmmoShotgun,  Gray, {Ammo}, 1,    70,   20,     3,         Describe(&T::ForShotgun, {})},
  {AmmoMagnum,  &T::AmmoMagnum,   Gray, {Ammo}, 3,    50,   10,     3,         Describe(&T::ForAWMandBazooka, {})},
};

// A slot that leaves a field out keeps the default of SlotRow, as SkillA2 does here for its
// animation time. The six zombie hands share this table, so an edit reaches all of them.
constexpr SlotRow kZombieSlots[] = {
    {.eSlot = SkillA0, .fAnimation = 0.47f}, {.eSlot = SkillA1, .fAnimation = 0.47f}, {.eSlot = SkillA2},
    {.eSlot = SkillA3, .fAnimation = 1.5f},  {.eSlot = SkillA4, .fAnimation = 1.5f},  {.eSlot = SkillA5, .fAnimation = 1.5f},
    {.eSlot = SkillA6, .fAnimation = 1.5f},
};
// Where forces are given, iForceCount must match the number of entries written in aForces: one for
// SkillA0, two for SkillA2, whose second entry holds InvalidPos instead of a push. The designated
// fields have to stay in the order in which SlotRow declares them, or the table does not compile.
constexpr SlotRow kGolemSlots[] = {
    {.eSlot = SkillA0, .fLoseControl = 2.7f, .fController = 8, .ePart = LeftHand, .vSize = kFist,
     .aForces = {{{{0, 0, 90000}, 0.3f}}}, .iForceCount = 1},
    {.eSlot = SkillA1, .fLoseControl = 2.3f, .fAttackRate = 1.3f, .fController = 8, .ePart = RightHandLeftHand, .vSize = kFist},
    {.eSlot = SkillA2, .fLoseControl = 2.7f, .fController = 8, .ePart = RightHandLeftHand, .vSize = kFist,
     .aForces = {{{{0, 0, 900000}, 0.3f}, {StaticInfo::InvalidPos, 0.3f}}}, .iForceCount = 2},
    {.eSlot = SkillA3, .fLoseControl = 3.2f, .fController = 8, .ePart = RightFoot, .vSize = kFist},
    {.eSlot = SkillA4, .fLoseControl = 3.6f, .fController = 8, .ePart = LeftFoot, .vSize = kFist},
    {.eSlot = SkillA5, .fLoseControl = 4.4f, .fController = 8, .ePart = RightHandLeftHand, .vSize = kFist},
};
// A bite: a forward lunge, swept from the head.
constexpr SlotRow kPawSlots[] = {
    {.eSlot = SkillA0, .fLoseControl = 0.5f, .ePart = HeadPart, .aForces = {{{{0, 0, 30000}, 0.3f}}}, .iForceCount = 1},
};

// None of these rows has a display name, hence the nullptr, so code that shows item names has to
// allow for it. The two animals share one slot table and differ only in attack and range: 40 at
// 0.7 for the dog, 50 at 2 for the crocodile.
constexpr HandRow kHandRows[] = {
// type               name     grade roots    attack interval endure knockdown stiff stamina range slots         price stack pick-up pre-create
  {ZombieHand0,       nullptr, Gray, {Melee}, 40,    1,       99,    0,        0,    1,      0,    kZombieSlots, 0,    0,    1,      0},
  {ZombieHand1,       nullptr, Gray, {Melee}, 40,    1,       99,    0,        0,    1,      0,    kZombieSlots, 0,    0,    1,      0},
  {ZombieHand2,       nullptr, Gray, {Melee}, 40,    1,       99,    0,        0,    1,      0,    kZombieSlots, 0,    0,    1,      0},
  {ZombieHand3,       nullptr, Gray, {Melee}, 40,    1,       99,    0,        0,    1,      0,    kZombieSlots, 0,    0,    1,      0},
  {ZombieHand4,       nullptr, Gray, {Melee}, 40,    1,       99,    0,        0,    1,      0,    kZombieSlots, 0,    0,    1,      0},
  {ZombieHand5,       nullptr, Gray, {Melee}, 40,    1,       99,    0,        0,    1,      0,    kZombieSlots, 0,    0,    1,      0},
  {GolemRockRuneHand, nullptr, Gray, {Melee}, 200,   0.1f,    99,    0.9f,     100,  2,      0,    kGolemSlots,  30,   1,    1,      0},
  {GermanShepherdPaw, nullptr, Gray, {Melee}, 40,    0.1f,    99,    0,        1,    1,      0.7f, kPawSlots,    30,   1,    1,      0},
  {CrocodilePaw,      nullptr, Gray, {Melee}, 50,    0.1f,    99,    0,        1,    1,      2,    kPawSlots,    30,   1,    1,      0},
};

// The consumes column ties a gun to an ammunition kind: the helicopter gun uses Ammo762, and the
// tank cannon has None. A full helicopter magazine of 100 is more than one 90-round stack of that
// ammunition in the table above.
constexpr VehicleGunRow kVehicleGunRows[] = {
// type           name               grade    roots     trunks     attack magazine speed reload interval recoilY recoilZ consumes price stack pick-up pre-create
  {TankCannon,    &T::TankCannon,    NoGrade, {Deploy}, {Mounted}, 350,   50,      80,   4,     3,       0.3f,   0.1f,   None,    0,    1,    1,      0},
  {HelicopterGun, &T::HelicopterGun, NoGrade, {Deploy}, {},        80,    100,     300,  4,     0.1f,    0.3f,   0,      Ammo762, 0,    1,    1,      0},
};

}  // namespace

// The spans view constant arrays of static storage, so they stay valid for the whole run, and
// their length follows the array when a row is added.
std::span<const AmmoRow> AmmoRows() { return kAmmoRows; }
std::span<const HandRow> HandRows() { return kHandRows; }
std::span<const VehicleGunRow> VehicleGunRows() { return kVehicleGunRows; }

}  // namespace torvane::item_rows
