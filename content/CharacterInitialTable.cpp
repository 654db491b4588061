/*
 * Builds the definition record of each character kind from constant tables and stores it in
 * StaticInfo. A row of kRows holds what is particular to a kind and points to a KindValues block
 * and a Loadout, which several kinds may share, so editing a shared block changes all of them.
 * FillTable walks the rows and MakeRecord turns each into a record of its own. Checks at compile
 * time guard the number of rows and their distinct kinds. Translated names are copied during the
 * fill, so Translation must be ready before it, and a later change of language does not reach the
 * records.
 */
#include "content/CharacterInitialTable.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "content/CharacterInitial.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/EnumNames.h"

namespace torvane {
namespace {

// The values of a kind besides health and speed. Defaults are those of a new
// CharacterInitial, so a block names only what it changes.
struct KindValues {
  // MakeRecord writes every field of this struct over the new record, so these defaults have to
  // stay in step with CharacterInitial: 1.0 for the two rates matches its Hundredths of 100, and 8
  // its starting stamina.
  float fKnockdownRate = 1.0f;
  float fStiffRate = 1.0f;
  float fStamina = 8.0f;
  float fMana = 0.0f;
  float fAttack = 0.0f;
  float fAcceleration = 0.0f;
  float fRadius = 0.0f;
  float fHeight = 0.0f;
  float fAngleSpeed = 0.0f;
  float fJumpForce = 0.0f;
  uint8_t byPriority = 0;
  int32_t iBackPackCount = 0;
  // 0: the character falls back to 65.
  float fMass = 0.0f;
  int32_t iExp = 0;
};

// Shared by every person kind; only the speed differs between them.
constexpr KindValues kPeople{.fKnockdownRate = 2.0f, .fStiffRate = 2.0f, .fMana = 200.0f, .fAcceleration = 7.0f,
                             .fRadius = 0.4f, .fHeight = 1.6f, .fAngleSpeed = 360.0f, .fJumpForce = 23000.0f,
                             .byPriority = 50, .iBackPackCount = 15};

// Movement of the dog and the crocodiles.
constexpr KindValues WithAnimalBlock(KindValues values) {
  // These five assignments replace whatever the argument holds, so setting one of them in the
  // braces of a caller has no effect. The other fields, such as mana, priority and mass, pass
  // through unchanged.
  values.fAcceleration = 1.0f;
  values.fRadius = 0.4f;
  values.fHeight = 1.4f;
  values.fAngleSpeed = 120.0f;
  values.fJumpForce = 30000.0f;
  return values;
}

// Holds the reward weapons only; it keeps the plain rates and carries nothing itself.
constexpr KindValues kTrialItem{.fMana = 200.0f, .fAcceleration = 7.0f, .fRadius = 0.4f, .fHeight = 1.6f,
                                .fAngleSpeed = 360.0f, .fJumpForce = 23000.0f, .byPriority = 50};
// Differs from kPeople in two fields: mana stays at 0 and the jump force is 30000 instead of
// 23000.
constexpr KindValues kZombie{.fKnockdownRate = 2.0f, .fStiffRate = 2.0f, .fAcceleration = 7.0f, .fRadius = 0.4f,
                             .fHeight = 1.6f, .fAngleSpeed = 360.0f, .fJumpForce = 30000.0f, .byPriority = 50,
                             .iBackPackCount = 15};
// Ridden, never knocked down; no backpack, so it gets no default items.
constexpr KindValues kHorse{.fKnockdownRate = 0.0f, .fStiffRate = 0.0f, .fStamina = 300.0f, .fAttack = 30.0f,
                            .fAcceleration = 1.0f, .fRadius = 1.0f, .fHeight = 2.4f, .fAngleSpeed = 60.0f,
                            .fJumpForce = 30000.0f, .byPriority = 20, .fMass = 1000.0f};
// The knockdown rate of 0 cancels that chance altogether, while the stagger multiplier of 0.05 is
// one fortieth of the 2.0 that kPeople has, so the golem can still stagger now and then.
constexpr KindValues kGolem{.fKnockdownRate = 0.0f, .fStiffRate = 0.05f, .fMana = 200.0f, .fAcceleration = 7.0f,
                            .fRadius = 0.3f, .fHeight = 1.8f, .fAngleSpeed = 60.0f, .fJumpForce = 23000.0f,
                            .byPriority = 50, .iBackPackCount = 15, .fMass = 1000.0f};
// Both rates are left at 1.0, half of what kPeople has. The mass of 65 equals the fallback, so
// leaving it out would give the same weight.
constexpr KindValues kGermanShepherd =
    WithAnimalBlock({.fMana = 200.0f, .byPriority = 20, .iBackPackCount = 6, .fMass = 65.0f, .iExp = 2});
// The single backpack slot matters: with a count of 0 the kind would get no default items, and so
// no CrocodilePaw.
constexpr KindValues kCrocodile =
    WithAnimalBlock({.fMana = 200.0f, .byPriority = 20, .iBackPackCount = 1, .fMass = 1000.0f, .iExp = 2});

// Candidate lists of the default loadout. An empty span is a list that is
// never made; None entries are draws of nothing.
struct Loadout {
  // The spans own nothing; they point into the constant arrays below, which live as long as the
  // program. The loadout tables fill them by position, so this order must match their columns. The
  // later lists, T to K, have no place here and stay unset for these kinds.
  std::span<const EItemType> Z, Y, X, W, V, U;
};

namespace candidates {
using enum EItemType;

// The new-item reward offers these to the player in place of the own primary list.
constexpr EItemType kTrialPrimary[] = {RocketLauncher, AK47, AUG, Kriss, M4A1, M60E4, Scar, UMP, UZI, Shotgun,
                                       Sniper0, M2Browning, ConfessorStaff, CureMageStaff, DoomsdayShotgun,
                                       DoubleBarrelShotgun, GuardStaff, SciFiLaser, SciFiLightingGun};
constexpr EItemType kTrialMelee[] = {Knife, Axe, Cudgel, Katana};
// These eleven are also the first eleven of kTrialPrimary, but the arrays are separate: a weapon
// added here reaches the new-item reward only if it is added there too.
constexpr EItemType kModernPrimary[] = {RocketLauncher, AK47, AUG, Kriss, M4A1, M60E4, Scar, UMP, UZI, Shotgun, Sniper0};
constexpr EItemType kPistols[] = {Pistol0, Pistol1};
// Knives and axes twice as likely as the cudgel.
constexpr EItemType kModernMelee[] = {Knife, Axe, Knife, Axe, Cudgel};
// A list of one entry makes the draw certain.
constexpr EItemType kGrenade[] = {Grenade};
constexpr EItemType kMedkit[] = {Medkit};
// A medkit one time in six.
constexpr EItemType kModernMedicine[] = {Medkit, None, None, None, None, None};
// All six also stand in kTrialPrimary, and each has a chance of one in six.
constexpr EItemType kAlienPrimary[] = {ConfessorStaff, CureMageStaff, DoomsdayShotgun, GuardStaff, SciFiLaser,
                                       SciFiLightingGun};
// Each draw from this list gives None, so the kind never gets medicine this way. It is still not
// the same as an empty span: the list has entries, so DrawCandidate takes a number from the
// generator, and removing it would shift the draws that follow under the same seed.
constexpr EItemType kAlienMedicine[] = {None, None, None, None, None};
constexpr EItemType kSwordmanMelee[] = {Sword, TwoHandedSword};
// Half of the draws give no shield. Since a shield also needs a one-handed melee weapon, which
// comes from the earlier X draw, the share of swordsmen who carry one can be lower still.
constexpr EItemType kSwordmanShield[] = {SquareShield, None};
constexpr EItemType kNinjaMelee[] = {Katana};
constexpr EItemType kKnightMelee[] = {Spear, Halberd};
// The same even chance as for swordsmen, again subject to the melee weapon drawn before.
constexpr EItemType kKnightShield[] = {CircularShield, None};
// The bow is the only candidate in the archers' whole loadout; they have no melee list to fall
// back on.
constexpr EItemType kArcherPrimary[] = {Bow};
constexpr EItemType kZombieMelee[] = {ZombieHand0, ZombieHand1};
constexpr EItemType kGolemMelee[] = {GolemRockRuneHand};
constexpr EItemType kGermanShepherdMelee[] = {GermanShepherdPaw};
constexpr EItemType kCrocodileMelee[] = {CrocodilePaw};

// clang-format off
//                                       Z (primary)     Y (2nd)   X (melee)             W (throw) V (shield)       U (medicine)
constexpr Loadout kTrialLoadout         {kTrialPrimary,  kPistols, kTrialMelee,          kGrenade, {},              kMedkit};
constexpr Loadout kModernLoadout        {kModernPrimary, kPistols, kModernMelee,         kGrenade, {},              kModernMedicine};
constexpr Loadout kAlienLoadout         {kAlienPrimary,  {},       {},                   {},       {},              kAlienMedicine};
constexpr Loadout kSwordmanLoadout      {{},             {},       kSwordmanMelee,       {},       kSwordmanShield, {}};
constexpr Loadout kNinjaLoadout         {{},             {},       kNinjaMelee,          {},       {},              {}};
constexpr Loadout kKnightLoadout        {{},             {},       kKnightMelee,         {},       kKnightShield,   {}};
constexpr Loadout kArcherLoadout        {kArcherPrimary, {},       {},                   {},       {},              {}};
constexpr Loadout kZombieLoadout        {{},             {},       kZombieMelee,         {},       {},              {}};
// With no list made at all, DrawCandidate answers None for each of them without using the
// generator.
constexpr Loadout kNoLoadout            {{},             {},       {},                   {},       {},              {}};
constexpr Loadout kGolemLoadout         {{},             {},       kGolemMelee,          {},       {},              {}};
constexpr Loadout kGermanShepherdLoadout{{},             {},       kGermanShepherdMelee, {},       {},              {}};
constexpr Loadout kCrocodileLoadout     {{},             {},       kCrocodileMelee,      {},       {},              {}};
// clang-format on
}  // namespace candidates

using candidates::kTrialLoadout, candidates::kModernLoadout, candidates::kAlienLoadout, candidates::kSwordmanLoadout,
    candidates::kNinjaLoadout, candidates::kKnightLoadout, candidates::kArcherLoadout, candidates::kZombieLoadout,
    candidates::kNoLoadout, candidates::kGolemLoadout, candidates::kGermanShepherdLoadout,
    candidates::kCrocodileLoadout;

using TextGetter = const std::string& (*)();

// pValues and pLoadout must point to a block, since MakeRecord follows them without a check; only
// pName may be null. The name is a function and not a string because the translated text is not
// known when this constant table is compiled.
struct CharacterRow {
  ECharacterType eType;
  // Whose template, pool and icon the kind uses.
  ECharacterType eAssetType;
  // Null: the kind is shown by its enumeration name.
  TextGetter pName;
  // Health and speed stand in the row because kinds that share kPeople differ in them: SwordmanA
  // has 160 and 5.0, NinjaA 140 and 6.5.
  float fHealth;
  float fSpeed;
  const KindValues* pValues;
  const Loadout* pLoadout;
};

using enum ECharacterType;

// In the order of the fill, which is the dictionary's order.
// clang-format off
constexpr CharacterRow kRows[] = {
  // Kind           Asset kind        Name                          Health   Speed  Values            Candidate lists
  {TrialItem,        None,             nullptr,                      140.0f,  5.0f,  &kTrialItem,      &kTrialLoadout},
  {Soldier,          Soldier,          nullptr,                      140.0f,  5.0f,  &kPeople,         &kModernLoadout},
  {EriSchooluniform, EriSchooluniform, nullptr,                      140.0f,  5.0f,  &kPeople,         &kModernLoadout},
  {BlackSwat,        BlackSwat,        nullptr,                      140.0f,  5.0f,  &kPeople,         &kModernLoadout},
  {Naoko,            Naoko,            nullptr,                      140.0f,  5.0f,  &kPeople,         &kModernLoadout},
  {Riko,             Riko,             nullptr,                      140.0f,  5.0f,  &kPeople,         &kModernLoadout},
  {AlienEngineer,    AlienEngineer,    nullptr,                      140.0f,  5.0f,  &kPeople,         &kAlienLoadout},
  {SwordmanA,        SwordmanA,        &Translation::Swordman,       160.0f,  5.0f,  &kPeople,         &kSwordmanLoadout},
  {SwordmanB,        KnightTeamA,      &Translation::Swordman,       160.0f,  5.0f,  &kPeople,         &kSwordmanLoadout},
  {NinjaA,           NinjaA,           &Translation::Ninja,          140.0f,  6.5f,  &kPeople,         &kNinjaLoadout},
  {NinjaB,           NinjaB,           &Translation::Ninja,          140.0f,  6.5f,  &kPeople,         &kNinjaLoadout},
  {KnightTeamA,      KnightTeamA,      &Translation::Knight,         180.0f,  5.0f,  &kPeople,         &kKnightLoadout},
  {KnightTeamB,      SwordmanA,        &Translation::Knight,         180.0f,  5.0f,  &kPeople,         &kKnightLoadout},
  {ArcherTeamA,      ArcherTeamA,      &Translation::Archer,         140.0f,  5.0f,  &kPeople,         &kArcherLoadout},
  {ArcherTeamB,      SwordmanA,        &Translation::Archer,         140.0f,  5.0f,  &kPeople,         &kArcherLoadout},
  {Zombie,           Zombie,           &Translation::Zombie,         75.0f,   5.0f,  &kZombie,         &kZombieLoadout},
  {Horse,            Horse,            &Translation::Horse,          500.0f,  6.0f,  &kHorse,          &kNoLoadout},
  {GolemRockRune,    GolemRockRune,    &Translation::GolemRockRune,  2000.0f, 5.0f,  &kGolem,          &kGolemLoadout},
  {GermanShepherd,   GermanShepherd,   &Translation::GermanShepherd, 70.0f,   5.5f,  &kGermanShepherd, &kGermanShepherdLoadout},
  {Crocodile0,       Crocodile0,       &Translation::Crocodile,      700.0f,  2.5f,  &kCrocodile,      &kCrocodileLoadout},
  {Crocodile1,       Crocodile1,       &Translation::Crocodile,      700.0f,  2.5f,  &kCrocodile,      &kCrocodileLoadout},
};
// clang-format on

constexpr bool KindsAreDistinct() {
  // Starting j after i compares each pair once, 210 comparisons for 21 rows, all done by the
  // compiler.
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    for (std::size_t j = i + 1; j < std::size(kRows); ++j)
      if (kRows[i].eType == kRows[j].eType) return false;
  return true;
}
// Adding or dropping a row without changing RecordCount stops the build. It does not notice a kind
// that has no row when the count was lowered to match.
static_assert(std::size(kRows) == CharacterInitialTable::RecordCount);
static_assert(KindsAreDistinct(), "a kind appears twice in the character table");

// Each call makes a new record and hands its ownership to the caller, so kinds that share a block
// of values still get separate records.
RecordPtr<CharacterInitial> MakeRecord(const CharacterRow& row) {
  auto pRecord = std::make_unique<CharacterInitial>();
  CharacterInitial& record = *pRecord;
  record.m_eCharacterType = row.eType;
  // The two kinds may differ: SwordmanB borrows the assets of KnightTeamA, KnightTeamB and
  // ArcherTeamB those of SwordmanA, and TrialItem has None.
  record.m_eAssetCharacterType = row.eAssetType;

  const Loadout& lists = *row.pLoadout;
  // A loop over an empty span never runs, which leaves that optional list without a value. Entries
  // are added one by one with their repeats, because kModernMelee expresses its odds by
  // repetition: Knife fills two of five places, a chance of 40 %.
  for (EItemType eType : lists.Z) GameUtility::AddToItemZList(record, eType);
  for (EItemType eType : lists.Y) GameUtility::AddToItemYList(record, eType);
  for (EItemType eType : lists.X) GameUtility::AddToItemXList(record, eType);
  for (EItemType eType : lists.W) GameUtility::AddToItemWList(record, eType);
  for (EItemType eType : lists.V) GameUtility::AddToItemVList(record, eType);
  for (EItemType eType : lists.U) GameUtility::AddToItemUList(record, eType);

  // A kind without a getter, such as BlackSwat, gets its enumerator's spelling, so renaming the
  // enumerator also changes the name players see.
  record.m_sName = row.pName ? row.pName() : EnumToString(row.eType);
  record.m_sDescription.clear();

  const KindValues& values = *row.pValues;
  record.SetHealth(row.fHealth);
  // In a definition this is the top speed, not a current one.
  record.m_fSpeed = row.fSpeed;
  record.SetKnockdownRate(values.fKnockdownRate);
  record.SetStiffRate(values.fStiffRate);
  record.m_fStamina = values.fStamina;
  record.m_fMana = values.fMana;
  record.SetAttack(values.fAttack);
  record.m_fAcceleration = values.fAcceleration;
  record.m_fRadius = values.fRadius;
  record.SetHeight(values.fHeight);
  record.m_fAngleSpeed = values.fAngleSpeed;
  record.m_fJumpForce = values.fJumpForce;
  record.m_byPriority = values.byPriority;
  record.m_iBackPackCount = values.iBackPackCount;
  // A 0 is stored as it is; the fallback to 65 is left to the character that uses the record.
  record.m_fMass = values.fMass;
  record.m_iExp = values.iExp;
  // Set here because it is the same for all kinds and the class default of 0 would multiply the
  // animation speed down to nothing.
  record.m_fAgility = 1.0f;
  return pRecord;
}

}  // namespace

// All or nothing: if even one kind is already present it returns false before adding anything, so
// a second call leaves the dictionary as it was.
bool CharacterInitialTable::FillTable() {
  // Must stay a reference; the records go into the shared dictionary, not into a local copy.
  auto& dictionary = StaticInfo::Instance().m_pCharacterInitialData;
  // This check needs a loop of its own: testing and adding in one pass could stop halfway and
  // leave a partly filled table.
  for (const CharacterRow& row : kRows)
    if (dictionary.ContainsKey(row.eType)) return false;
  // The kinds are distinct and none is present, so every Add succeeds.
  for (const CharacterRow& row : kRows) dictionary.Add(row.eType, MakeRecord(row));
  return true;
}

}  // namespace torvane
