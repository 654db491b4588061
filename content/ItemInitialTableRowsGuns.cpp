// Laid out by hand as tables.
// clang-format off
// Guns and the bow: one row per series, White values (attack by the quarter
// rule, price by the grade rule). Recoil is given as set; the record keeps it
// in thousandths.

#include "content/ItemInitialTableRows.h"
#include "core/Translation.h"

namespace torvane::item_rows {
namespace {

using T = Translation;
using enum EItemType;
using enum EDescArg;
// These short names keep the row table narrow. A row that writes {Primary} fills only the first of
// its two root entries; the second is value-initialised to zero, so the padding described in the
// header relies on None being the zero enumerator. The same holds for {} and for partly filled
// trunk lists.
constexpr ERootItemType Primary = ERootItemType::Primary, Secondary = ERootItemType::Secondary,
                        Deploy = ERootItemType::Deploy;
// The trailing underscore on Bow_ and Shotgun_ is needed: using enum EItemType already brings Bow
// and Shotgun into this scope as series names, and a second declaration of either would not
// compile. Keep the two apart in a row, where the plain name is the series in the first column and
// the underscored one its trunk type.
constexpr ETrunkItemType Bow_ = ETrunkItemType::Bow, TwoHanded = ETrunkItemType::TwoHanded,
                         Sniper = ETrunkItemType::Sniper, Shotgun_ = ETrunkItemType::Shotgun,
                         Pistol = ETrunkItemType::Pistol;

// The bow's one slot, so its direction count is 1.
constexpr SlotRow kBowSlots[] = {{.eSlot = SkillA3, .fAnimation = 0.7f}};

// Every gun description but the bow's reads: attack, magazine, reload, fire
// rate, recoil and the ammunition's name.
constexpr Description Gun(float fRate, float fRecoil) {
  // Six arguments fill {0} to {5}, so their order must match the placeholders of the text. Attack,
  // magazine and reload are read from the finished record and follow its grade: AK47 with White 55
  // has 41.25 at Gray and 123.75 at Yellow. Rate and recoil are literals that do not follow the
  // row, so AK47 prints 0.167 and 0.59 while its columns hold 0 and 0.6; change both places when
  // retuning. AmmoName needs a consumed type whose record already exists, so a row consuming None
  // cannot use this helper.
  return Describe(&T::DamageMagazineSizeReloadTimesFireRateRecoilUse, {Attack, Magazine, Reload, Num(fRate), Num(fRecoil), AmmoName});
}

// Values are matched to GunRow by position, so columns must keep the member order; two swapped
// floats, such as reload and interval, would still compile. An empty slots cell gives an empty
// span. Shotgun's description takes seven arguments, exactly MaxDescArgs, so an eighth would not
// be stored and would trip the table's check. M2Browning consumes None and therefore leaves the
// ammunition name out, and it prints its interval from the record, 0.13, unlike the rows that go
// through Gun.
constexpr GunRow kRows[] = {
// series               name                      roots               trunks                   attack price  mag      reserve  speed reload interval recoilY recoilZ proj scatter view stiff  consumes     slots      description
  {Bow,                 &T::Bow,                  {Primary},          {Bow_, TwoHanded},       50,    10,    30,      30,      50,   1,     1,       0,      0,      0,   0,      35,  1,     AmmoArrow,   kBowSlots, Describe(&T::DamageFireRate, {Attack, Interval})},
  {AK47,                &T::AK47,                 {Primary},          {},                      55,    70,    30,      160,     400,  3.3f,  0,       0.6f,   0.12f,  1,   0,      35,  0.3f,  Ammo762,     {},        Gun(0.167f, 0.59f)},
  {AUG,                 &T::AUG,                  {Primary},          {},                      45,    80,    40,      180,     450,  2.3f,  0,       0.23f,  0.055f, 1,   0,      35,  0.3f,  Ammo556,     {},        Gun(0.16f, 0.54f)},
  {Kriss,               &T::Kriss,                {Primary},          {},                      19,    75,    33,      230,     300,  2.5f,  0,       0.1f,   0.03f,  1,   0,      35,  0.23f, Ammo45,      {},        Gun(0.1f, 0.33f)},
  {M4A1,                &T::M4A1,                 {Primary},          {},                      40,    100,   40,      180,     420,  2.7f,  0,       0.2f,   0.06f,  1,   0,      35,  0.3f,  Ammo556,     {},        Gun(0.15f, 0.2f)},
  {M60E4,               &T::M60E4,                {Primary},          {},                      38,    120,   150,     300,     350,  6,     0,       0.26f,  0.068f, 1,   0,      35,  0.3f,  Ammo556,     {},        Gun(0.19f, 0.75f)},
  {Scar,                &T::Scar,                 {Primary},          {Sniper},                50,    80,    30,      160,     460,  2.5f,  0,       0.24f,  0.082f, 1,   0,      20,  0.4f,  Ammo762,     {},        Gun(0.16f, 0.38f)},
  {Shotgun,             &T::Shotgun,              {Primary},          {Shotgun_},              27,    90,    8,       40,      300,  3,     0,       1,      0.2f,   7,   2,      35,  0.6f,  AmmoShotgun, {},        Describe(&T::ShrapnelDamageShrapnelQuantityDamageMagazineSizeReloadTimesFireRateRecoilUse, {Attack, Projectiles, Magazine, Reload, Num(0.7f), Num(1.5f), AmmoName})},
  {UMP,                 &T::UMP,                  {Primary},          {},                      24,    40,    40,      240,     300,  2.4f,  0,       0.13f,  0.039f, 1,   0,      35,  0.23f, Ammo45,      {},        Gun(0.155f, 0.46f)},
  {UZI,                 &T::UZI,                  {Primary},          {},                      24,    40,    35,      230,     300,  2.6f,  0,       0.18f,  0.042f, 1,   0,      35,  0.23f, Ammo45,      {},        Gun(0.11f, 0.43f)},
  {RocketLauncher,      &T::RocketLauncher,       {Primary},          {},                      350,   130,   3,       20,      80,   5,     0,       1,      0.48f,  1,   0,      35,  1,     AmmoMagnum,  {},        Gun(3, 10.39f)},
  {Pistol0,             &T::USP,                  {Secondary},        {Pistol},                15,    10,    20,      80,      200,  2,     0,       0.17f,  0.021f, 1,   0,      35,  0.2f,  Ammo45,      {},        Gun(0.04f, 0.82f)},
  {Pistol1,             &T::Pistol1,              {Secondary},        {Pistol},                25,    14,    7,       60,      200,  2,     0,       0.42f,  0.026f, 1,   0,      35,  0.2f,  Ammo45,      {},        Gun(0.2f, 0.63f)},
  {Sniper0,             &T::Sniper0,              {Primary},          {Sniper},                160,   120,   9,       50,      400,  3,     0,       1.6f,   0.18f,  1,   0,      10,  1,     AmmoMagnum,  {},        Gun(2, 0.89f)},
  {M2Browning,          &T::M2Browning,           {Deploy},           {},                      60,    50,    300,     0,       400,  3,     0.13f,   0.6f,   0.03f,  1,   0,      35,  0.2f,  None,        {},        Describe(&T::DamageMagazineSizeReloadTimesFireRateRecoilItCannotbeRecycledAfterDeployment, {Attack, Magazine, Reload, Interval, Num(0.1f)})},
  {DoomsdayShotgun,     &T::DoomsdayShotgun,      {Primary},          {Shotgun_},              32,    30,    9999999, 9999999, 50,   1.5f,  0,       0,      0,      9,   5,      35,  0,     None,        {},        NoDescription},
  {DoubleBarrelShotgun, &T::DoubleBarrelShotgun,  {Primary},          {Shotgun_},              24,    30,    2,       160,     80,   2.6f,  0,       1,      0.2f,   7,   3,      35,  0.2f,  None,        {},        NoDescription},
  {SciFiLaser,          &T::SciFiLaser,           {Primary},          {},                      32,    30,    80,      160,     200,  4,     0,       0,      0,      1,   0,      35,  0.2f,  None,        {},        NoDescription},
  {SciFiLightingGun,    &T::SciFiLightingGun,     {Primary},          {},                      28,    30,    50,      160,     90,   4.5f,  0,       0.6f,   0.12f,  1,   0,      35,  0,     None,        {},        NoDescription},
};

}  // namespace

// The span points straight at the constexpr array, which has static storage, so it stays valid for
// the whole run and nothing is copied. Its length follows the initialiser, but
// ItemInitialTable::RecordCount does not: each series becomes seven records, so adding one gun
// here means raising 465 to 472. A series listed twice makes FillTable throw before anything is
// added.
std::span<const GunRow> GunRows() { return kRows; }

}  // namespace torvane::item_rows
