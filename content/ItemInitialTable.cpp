// Laid out by hand as tables.
// clang-format off
#include "content/ItemInitialTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "content/ItemInitialTableRows.h"
#include "core/GameUtility.h"
#include "core/RecordPtr.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/SerializableDictionary.h"

namespace torvane {
namespace {

using namespace item_rows;
using Records = SerializableDictionary<EItemType, RecordPtr<ItemInitial>>;
using GradeRule = float (*)(float, int32_t);

// Series bases and single records in the order they are added. The
// ammunition comes first: gun descriptions read its names.
constexpr EItemType kBuildOrder[] = {
    EItemType::AmmoArrow, EItemType::Ammo762, EItemType::Ammo45, EItemType::Ammo556, EItemType::AmmoShotgun,
    EItemType::AmmoMagnum,
    EItemType::Bow, EItemType::Sword, EItemType::TwoHandedSword, EItemType::Katana, EItemType::Spear,
    EItemType::SquareShield, EItemType::CircularShield, EItemType::Halberd,
    EItemType::ZombieHand0, EItemType::ZombieHand1, EItemType::ZombieHand2, EItemType::ZombieHand3,
    EItemType::ZombieHand4, EItemType::ZombieHand5,
    EItemType::AK47, EItemType::AUG, EItemType::Kriss, EItemType::M4A1, EItemType::M60E4, EItemType::Scar,
    EItemType::Shotgun, EItemType::UMP, EItemType::UZI, EItemType::RocketLauncher, EItemType::Pistol0,
    EItemType::Pistol1, EItemType::Sniper0,
    EItemType::TankCannon, EItemType::HelicopterGun,
    EItemType::M2Browning, EItemType::Knife, EItemType::Axe, EItemType::Grenade, EItemType::Medkit, EItemType::Cudgel,
    EItemType::PotHat, EItemType::WeldHelmet, EItemType::BabyMask, EItemType::GasMask, EItemType::LeatherCap,
    EItemType::MickeyHat, EItemType::MilitaryHelmet, EItemType::SkeletonMask, EItemType::SkeletonArmor,
    EItemType::LeatherJacket, EItemType::MilitaryArmor, EItemType::WindCoat, EItemType::BronzeArmor,
    EItemType::LeatherShoe, EItemType::BronzeShoe, EItemType::MilitaryShoe, EItemType::SpikeShoe, EItemType::GasShoe,
    EItemType::LeatherArm, EItemType::BronzeArm, EItemType::MilitaryArm, EItemType::SkeletonArm, EItemType::GasArm,
    EItemType::Bandage, EItemType::Syringe, EItemType::PainKiller, EItemType::LightBag, EItemType::HeavyBag,
    EItemType::GolemRockRuneHand,
    EItemType::ThrowingAxe, EItemType::Javelin, EItemType::DoomsdayShotgun, EItemType::DoubleBarrelShotgun,
    EItemType::SciFiLaser, EItemType::SciFiLightingGun,
    EItemType::GermanShepherdPaw, EItemType::CrocodilePaw,
    EItemType::ConfessorStaff, EItemType::CureMageStaff, EItemType::GuardStaff,
};

// Crafting materials of grade index k >= 1 (index 0 is unused: Gray takes
// bronze bullion and the plant).
constexpr EItemType kBullion[GradeCount] = {
    EItemType::None,          EItemType::IronBullion, EItemType::TitaniumBullion, EItemType::SilverBullion,
    EItemType::GoldBullion,   EItemType::ThoriumBullion, EItemType::KryptonBullion,
};
// Read only for k >= 1, in step with kBullion. For k = 3 a wearable with a plant costs two
// SilverBullion, its own grade at index 2 and one Aquamarine, so the two arrays must keep the same
// order.
constexpr EItemType kGem[GradeCount] = {
    EItemType::None, EItemType::Diamond, EItemType::Emerald, EItemType::Aquamarine,
    EItemType::Amethyst, EItemType::Ruby, EItemType::Topaz,
};

// Every fault in the rows ends here and stops the build. Because it never returns, ArgText can end
// with this call without returning a string.
[[noreturn]] void Fail(const std::string& sWhat) { throw std::logic_error("item table: " + sWhat); }

// ---- Values over the grades ------------------------------------------------------

float ValueAt(const Graded& value, int32_t k, GradeRule rule) {
  // The rule is called only for the Rule kind, with the row's value as its base. The List kind
  // indexes with k unchecked, so k must stay within 0 to GradeCount - 1, as the loops of the
  // series builders ensure.
  switch (value.eKind) {
    case Graded::EKind::Same: return value.fValue;
    case Graded::EKind::Rule: return rule(value.fValue, k);
    case Graded::EKind::List: return value.afList[static_cast<std::size_t>(k)];
    case Graded::EKind::Unset: break;
  }
  // An unset value reads as 0. A builder that has already given the field another default must
  // test IsSet first, as the kit builder does for health.
  return 0.0f;
}

// fGradedAttack is the record's attack of this grade.
int32_t PriceAt(const Price& price, int32_t k, float fGradedAttack) {
  // The last two kinds derive the price from the attack, so callers must set m_fAttack before they
  // ask for the price. The others ignore fGradedAttack.
  switch (price.eKind) {
    case Price::EKind::Rule: return GameUtility::GradedPrice(price.iWhite, k);
    case Price::EKind::List: return price.aiList[static_cast<std::size_t>(k)];
    // The cast drops the fraction: an attack of 12.9 gives a price of 12.
    case Price::EKind::GradedAttack: return static_cast<int32_t>(fGradedAttack);
    case Price::EKind::Staff: {
      // The product is cut to a whole number before the grade function sees it: an attack of 2.52
      // gives 100.8 and passes on 100.
      const float fValue = fGradedAttack * 40.0f;
      return GameUtility::GradedStaffPrice(static_cast<int32_t>(fValue), k);
    }
  }
  return 0;
}

// ---- Parts of a record ------------------------------------------------------------

void SetRoots(ItemInitial& item, const Roots& roots) {
  // None entries are left out so that they cannot set bit 0 of the mask. The result replaces the
  // item's whole root mask, so a second call would discard the first one's roots.
  std::vector<ERootItemType> list;
  for (ERootItemType eRoot : roots)
    if (eRoot != ERootItemType::None) list.push_back(eRoot);
  item.m_iRootItemType = GameUtility::MakeRootItemTypeMask(list);
}

void AddTrunks(ItemInitial& item, const Trunks& trunks) {
  for (ETrunkItemType eTrunk : trunks)
    if (eTrunk != ETrunkItemType::None) GameUtility::AddTrunkItemType(item, eTrunk);
}

void AddSlots(ItemInitial& item, Slots slots) {
  // Each row becomes one entry of the item's slot dictionary. ComplexParam::AddTo also keeps the
  // direction count, and throws if a row repeats a slot. An item without rows keeps an empty
  // optional instead of an empty dictionary.
  for (const SlotRow& row : slots) {
    ComplexParam& param = ComplexParam::AddTo(item, row.eSlot);
    param.SetLoseControlTime(row.fLoseControl);
    param.SetAnimationSpeed(row.fAnimation);
    param.SetAttackRate(row.fAttackRate);
    param.SetActiveCharacterControllerTime(row.fController);
    param.m_eBodyPart = row.ePart;
    param.m_vPhysicalSize = row.vSize;
    // The count comes from the row and is capped by the size of its array, so a larger count
    // cannot read past the end. With a count of 0 the force list is never created.
    for (std::size_t i = 0; i < row.iForceCount && i < row.aForces.size(); ++i) {
      ForceParam& force = ForceParam::AddTo(param);
      // Only direction and delay come from the row. The force type stays None, the type for which
      // the delay is used.
      force.m_vForceDir = row.aForces[i].vForce;
      force.SetDelay(row.aForces[i].fDelay);
    }
  }
}

std::string ArgText(const DescArg& arg, const ItemInitial& item, const Records& records) {
  // The texts are read from the item itself rather than from its row, so they show graded values.
  // A field must therefore be set before the description is written.
  switch (arg.eKind) {
    case EDescArg::Number: return Format("{0}", arg.fValue);
    case EDescArg::Attack: return Format("{0}", item.m_fAttack);
    case EDescArg::AbsAttack: return Format("{0}", std::fabs(item.m_fAttack));
    case EDescArg::Magazine: return Format("{0}", item.m_iMagAmmo);
    case EDescArg::Reload: return Format("{0}", item.m_fReloadTime);
    case EDescArg::AbsReload: return Format("{0}", std::fabs(item.m_fReloadTime));
    case EDescArg::Interval: return Format("{0}", item.Frequency());
    case EDescArg::Projectiles: return Format("{0}", item.m_iBulletCount);
    // Looks in the records built so far, not in the shared dictionary, which is still unfilled at
    // this point. The ammunition must therefore come earlier in kBuildOrder than any item whose
    // text names it.
    case EDescArg::AmmoName: {
      const RecordPtr<ItemInitial>* pAmmo = records.Find(item.m_eConsumeItemType);
      if (!pAmmo) Fail(EnumToString(item.m_eItemType) + " names ammunition without a record: " +
                       EnumToString(item.m_eConsumeItemType));
      return (*pAmmo)->m_sName;
    }
    case EDescArg::Health: return Format("{0}", item.m_fHealth);
    case EDescArg::AbsHealth: return Format("{0}", std::fabs(item.m_fHealth));
    // Health is a fraction here: 0.5 is shown as 50.
    case EDescArg::HealthPercent: return Format("{0}", item.m_fHealth * 100.0f);
    case EDescArg::HealUpToPercent: return Format("{0}", item.m_fSecondOrMaxHealRate * 100.0f);
    case EDescArg::HealOrLoss: return Format("{0}", item.m_fHealOrLossRate);
    case EDescArg::TickSeconds: return Format("{0}", item.m_fSecondOrMaxHealRate);
    // Seconds per tick times the number of ticks: 2 seconds and 5 ticks show 10.
    case EDescArg::TickTotal:
      return Format("{0}", item.m_fSecondOrMaxHealRate * static_cast<float>(item.m_iHealOrInjuryCout));
    // The argument carries the starting factor from which the armour is taken. With 1.0 and an
    // armour of 0.25, the text shows 75.
    case EDescArg::ArmourLeft: {
      const float fLeft = arg.fValue - item.m_fArmor;
      return Format("{0}", fLeft * 100.0f);
    }
    // The word carries the sign and AbsMoveSpeed the size, so a template needs both to tell a
    // bonus from a penalty. A speed of exactly 0 takes the Reduce word.
    case EDescArg::MoveWord: return item.m_fBoltFlySpeed > 0.0f ? Translation::Increase() : Translation::Reduce();
    case EDescArg::AbsMoveSpeed: return Format("{0}", std::fabs(item.m_fBoltFlySpeed));
    case EDescArg::Space: return Format("{0}", item.m_iSpace);
    // Scaled down for display only: a stored force of 25000 shows 2.5.
    case EDescArg::JumpForce: return Format("{0}", item.m_fJumpForce / 10000.0f);
  }
  // Reached when an argument kind has no case above, so a new EDescArg value needs its own case
  // before a row may use it.
  Fail("unknown description argument");
}

// The template filled from the finished record; empty without a template.
std::string WriteDescription(const Description& desc, const ItemInitial& item, const Records& records) {
  if (!desc.pTemplate) return {};
  // Tested before the loop, which would otherwise write past the end of asArgs.
  if (desc.iCount > MaxDescArgs) Fail("too many description arguments for " + EnumToString(item.m_eItemType));
  std::array<std::string, MaxDescArgs> asArgs;
  for (std::size_t i = 0; i < desc.iCount; ++i) asArgs[i] = ArgText(desc.aArgs[i], item, records);
  // All seven elements are passed whatever the row's count; those beyond iCount are empty strings.
  // The indexes are written out, so a change of MaxDescArgs needs a matching change here.
  return Format(desc.pTemplate(), asArgs[0], asArgs[1], asArgs[2], asArgs[3], asArgs[4], asArgs[5], asArgs[6]);
}

void Add(Records& records, RecordPtr<ItemInitial> pItem) {
  // The key is copied out first because pItem may be empty once it has been moved into Add, and
  // the failure message still needs it.
  const EItemType eType = pItem->m_eItemType;
  if (!records.Add(eType, std::move(pItem))) Fail("two records for " + EnumToString(eType));
}

// ---- Records ----------------------------------------------------------------------

// Grade k of a series: name in the grade's template, graded type, grade and
// the series' asset (its base unless another is given).
RecordPtr<ItemInitial> NewGrade(EItemType eSeries, TextGetter pName, int32_t k, EItemType eAsset = EItemType::None) {
  // The caller gets sole ownership, fills in the rest and hands the record to Add. Health, price,
  // masks and the other fields still hold their defaults here.
  RecordPtr<ItemInitial> pItem = std::make_unique<ItemInitial>();
  pItem->m_sName = GameUtility::GradedItemName(pName(), k);
  pItem->m_eItemType = GameUtility::GradedItemType(eSeries, k);
  // Grade indexes start at 0 and the enum values of real grades at 1, so k = 0 gives the value 1.
  pItem->m_eGrade = static_cast<EGrade>(k + 1);
  pItem->m_eAssetItemType = eAsset == EItemType::None ? eSeries : eAsset;
  return pItem;
}

// A record outside the series stands for itself.
RecordPtr<ItemInitial> NewSingle(EItemType eType, TextGetter pName, EGrade eGrade) {
  RecordPtr<ItemInitial> pItem = std::make_unique<ItemInitial>();
  pItem->m_eItemType = eType;
  // A row may have no name getter; the name then stays empty.
  if (pName) pItem->m_sName = pName();
  pItem->m_eGrade = eGrade;
  pItem->m_eAssetItemType = eType;
  return pItem;
}

// Makes one record per grade. Only name, type, grade, attack, price and the description drawn from
// them vary with k; magazine, speeds, recoil and slots are the same for the whole series.
void BuildSeries(Records& records, const GunRow& row) {
  for (int32_t k = 0; k < GradeCount; ++k) {
    RecordPtr<ItemInitial> pItem = NewGrade(row.eSeries, row.pName, k);
    ItemInitial& item = *pItem;
    item.m_fHealth = 1.0f;
    item.m_iStackLimit = 1;
    item.m_ustPickUpCount = 1;
    item.m_byPreCreateCount = 1;
    SetRoots(item, row.roots);
    AddTrunks(item, row.trunks);
    item.m_fAttack = GameUtility::GradedAttack(row.fAttack, k);
    item.m_iPrice = GameUtility::GradedPrice(row.iPrice, k);
    item.m_iMagAmmo = row.iMagazine;
    item.m_iTotalAmmo = row.iReserve;
    item.m_fBoltFlySpeed = row.fSpeed;
    item.m_fReloadTime = row.fReload;
    item.SetFrequency(row.fInterval);
    item.SetRecoilY(row.fRecoilY);
    item.SetRecoilZ(row.fRecoilZ);
    item.m_iBulletCount = row.iProjectiles;
    item.SetBulletScatter(row.fScatter);
    item.SetFieldOfView(row.fView);
    item.SetStiff(row.fStiff);
    item.m_eConsumeItemType = row.eConsume;
    AddSlots(item, row.slots);
    // Comes after all the fields above, since the text may quote attack, magazine, reload,
    // interval, projectile count or the name of the ammunition.
    item.m_sDescription = WriteDescription(row.desc, item, records);
    // Ownership passes to records here, so item must not be used after this line.
    Add(records, std::move(pItem));
  }
}

// Staffs share most of their handling values, which are fixed here; the row gives attack, speed,
// mana, the stat values, trunks and slots.
void BuildSeries(Records& records, const StaffRow& row) {
  for (int32_t k = 0; k < GradeCount; ++k) {
    RecordPtr<ItemInitial> pItem = NewGrade(row.eSeries, row.pName, k);
    ItemInitial& item = *pItem;
    item.m_iStackLimit = 1;
    item.m_ustPickUpCount = 1;
    item.m_byPreCreateCount = 1;
    SetRoots(item, {ERootItemType::Primary});
    AddTrunks(item, row.trunks);
    item.m_fReloadTime = 1.0f;
    item.m_iEndure = 15;
    item.SetFrequency(0.1f);
    item.SetKnockdown(0.2f);
    item.SetStiff(1.0f);
    // Set explicitly because a new definition starts at a stamina cost of 1.0. Staffs draw on the
    // row's mana instead.
    item.SetStamina(0.0f);
    item.m_fAttack = GameUtility::GradedAttack(row.fAttack, k);
    // Must follow the attack, which is handed over as the basis of the price.
    item.m_iPrice = PriceAt(StaffPrice, k, item.m_fAttack);
    // Looked up by the graded type, so each grade asks for its own formula.
    item.m_pFormulaItemTypeList = GameUtility::UpgradeFormula(item.m_eItemType);
    item.m_fBoltFlySpeed = row.fSpeed;
    item.SetMana(row.fMana);
    item.m_iStaminaSP = row.iStaminaSP;
    item.m_iManaSP = row.iManaSP;
    item.m_iIntellectSP = row.iIntellectSP;
    item.m_iGlamourSP = row.iGlamourSP;
    AddSlots(item, row.slots);
    item.m_sDescription = WriteDescription(row.desc, item, records);
    Add(records, std::move(pItem));
  }
}

// Melee weapons take their attack, price, interval, trunks, slots and charge directions from the
// row. Magazine, speed and reload get a plain 1 for the whole series.
void BuildSeries(Records& records, const MeleeRow& row) {
  for (int32_t k = 0; k < GradeCount; ++k) {
    RecordPtr<ItemInitial> pItem = NewGrade(row.eSeries, row.pName, k);
    ItemInitial& item = *pItem;
    item.m_fHealth = 1.0f;
    item.m_iMagAmmo = 1;
    item.m_fBoltFlySpeed = 1.0f;
    item.m_fReloadTime = 1.0f;
    item.m_iEndure = 99;
    item.SetFieldOfView(35.0f);
    item.SetStiff(1.0f);
    item.m_iStackLimit = 1;
    item.m_ustPickUpCount = 1;
    item.m_byPreCreateCount = 1;
    SetRoots(item, {ERootItemType::Melee});
    AddTrunks(item, row.trunks);
    item.m_fAttack = GameUtility::GradedAttack(row.fAttack, k);
    item.m_iPrice = GameUtility::GradedPrice(row.iPrice, k);
    item.SetFrequency(row.fInterval);
    AddSlots(item, row.slots);
    // The directions a charge may use come from the row's three flags, separately from the slots.
    // Changing a weapon's slots therefore means checking its flags as well.
    GameUtility::SetAllowedAttackDirection(item, row.directions.bUp, row.directions.bHorizontal,
                                           row.directions.bThrust);
    item.m_sDescription = WriteDescription(row.desc, item, records);
    Add(records, std::move(pItem));
  }
}

// Covers shields, throwables and medicine. The kind first sets its presets and the row's values
// follow, so a row can override the preset health but not the magazine of 1.
void BuildSeries(Records& records, const KitRow& row) {
  for (int32_t k = 0; k < GradeCount; ++k) {
    RecordPtr<ItemInitial> pItem = NewGrade(row.eSeries, row.pName, k);
    ItemInitial& item = *pItem;
    item.SetFrequency(1.0f);
    item.m_byPreCreateCount = 1;
    switch (row.eKind) {
      case EKitKind::Shield: item.m_iMagAmmo = 1; break;
      case EKitKind::Throwable:
        item.m_fHealth = 1.0f;
        item.m_iMagAmmo = 1;
        item.SetStiff(1.0f);
        break;
      case EKitKind::Medicine: break;
    }
    SetRoots(item, row.roots);
    AddTrunks(item, row.trunks);
    // Without the test, an unset health would come back as 0 and wipe out the 1.0 given to
    // throwables. Shields and medicine without a value keep the initial 0.
    if (row.health.IsSet()) item.m_fHealth = ValueAt(row.health, k, &GameUtility::GradedShieldHealth);
    item.m_fAttack = ValueAt(row.attack, k, &GameUtility::GradedAttack);
    item.m_fBoltFlySpeed = row.fSpeed;
    item.m_eEquipType = row.eEquip;
    item.m_fSecondOrMaxHealRate = ValueAt(row.secondOrMaxHeal, k, &GameUtility::GradedAttack);
    item.m_iHealOrInjuryCout = row.iTicks;
    item.m_fHealOrLossRate = ValueAt(row.healOrLoss, k, &GameUtility::GradedAttack);
    item.m_fReloadTime = row.fReload;
    item.SetFieldOfView(row.fView);
    // Placed after the attack because a row may price by it.
    item.m_iPrice = PriceAt(row.price, k, item.m_fAttack);
    item.m_iStackLimit = row.iStack;
    item.m_ustPickUpCount = row.iPickUp;
    item.m_sDescription = WriteDescription(row.desc, item, records);
    Add(records, std::move(pItem));
  }
}

// The shared fields carry bonuses here: m_fBoltFlySpeed holds the change in movement speed and
// m_fAttack the wearer's attack bonus. Values the row leaves unset become 0. Health follows its
// own grade rule, while the other graded values share the attack's.
void BuildSeries(Records& records, const WearRow& row) {
  for (int32_t k = 0; k < GradeCount; ++k) {
    RecordPtr<ItemInitial> pItem = NewGrade(row.eSeries, row.pName, k, row.eAsset);
    ItemInitial& item = *pItem;
    SetRoots(item, {ERootItemType::Equip});
    item.SetFrequency(row.fInterval);
    item.SetFieldOfView(0.0f);
    item.m_iStackLimit = 1;
    item.m_ustPickUpCount = 1;
    item.m_byPreCreateCount = 1;
    item.m_eEquipType = row.eSlot;
    item.m_fHealth = ValueAt(row.health, k, &GameUtility::GradedEquipmentHealth);
    item.m_fAttack = ValueAt(row.attack, k, &GameUtility::GradedAttack);
    item.m_fBoltFlySpeed = ValueAt(row.moveSpeed, k, &GameUtility::GradedAttack);
    item.m_fReloadTime = ValueAt(row.reload, k, &GameUtility::GradedAttack);
    item.m_fArmor = ValueAt(row.armour, k, &GameUtility::GradedAttack);
    item.m_fHealOrLossRate = ValueAt(row.heal, k, &GameUtility::GradedAttack);
    // Graded as a float and then cut to whole slots: 10.8 becomes 10.
    item.m_iSpace = static_cast<int32_t>(ValueAt(row.space, k, &GameUtility::GradedAttack));
    item.m_fJumpForce = ValueAt(row.jumpForce, k, &GameUtility::GradedAttack);
    item.m_iPrice = PriceAt(row.price, k, item.m_fAttack);
    // A row without a plant gets no formula, which marks the item as one that cannot be crafted.
    if (row.ePlant != EItemType::None) {
      // The lowest grade has no predecessor to consume, so it is made from raw materials alone:
      // three bronze bullion and two plants. This branch also keeps k - 1 below from going
      // negative and the None entries of kBullion and kGem out of a formula.
      if (k == 0) {
        item.m_pFormulaItemTypeList.emplace({EItemType::BronzeBullion, EItemType::BronzeBullion, EItemType::BronzeBullion,
                                             row.ePlant, row.ePlant});
      } else {
        // Higher grades use up the item one grade below. For k = 2 that is two TitaniumBullion,
        // the series' item of index 1 and one Emerald, so reaching a grade means crafting or
        // finding the one before it.
        item.m_pFormulaItemTypeList.emplace({kBullion[k], kBullion[k], GameUtility::GradedItemType(row.eSeries, k - 1),
                                             kGem[k]});
      }
    }
    item.m_sDescription = WriteDescription(row.desc, item, records);
    Add(records, std::move(pItem));
  }
}

// Ammunition has no grades: one row gives one record, with the price taken as written. Its
// finished name is what later gun descriptions look up.
void BuildSingle(Records& records, const AmmoRow& row) {
  RecordPtr<ItemInitial> pItem = NewSingle(row.eType, row.pName, row.eGrade);
  ItemInitial& item = *pItem;
  // What every ammunition record reads for the shared values.
  item.m_fHealth = 1.0f;
  item.m_fReloadTime = 1.0f;
  item.m_fAttack = 1.0f;
  SetRoots(item, row.roots);
  item.m_iPrice = row.iPrice;
  item.m_iStackLimit = row.iStack;
  item.m_ustPickUpCount = row.iPickUp;
  item.m_byPreCreateCount = row.iPreCreate;
  item.m_sDescription = WriteDescription(row.desc, item, records);
  Add(records, std::move(pItem));
}

// The row's range is stored unsquared and squared once by FillTable: 2 ends as 4, while 1 or 0
// ends as 1.5. Squaring it here as well would apply the square twice.
void BuildSingle(Records& records, const HandRow& row) {
  RecordPtr<ItemInitial> pItem = NewSingle(row.eType, row.pName, row.eGrade);
  ItemInitial& item = *pItem;
  // The shared values of a melee record.
  item.m_fHealth = 1.0f;
  item.m_fBoltFlySpeed = 1.0f;
  item.m_fReloadTime = 1.0f;
  SetRoots(item, row.roots);
  item.m_fAttack = row.fAttack;
  item.SetFrequency(row.fInterval);
  item.m_iEndure = row.iEndure;
  item.SetKnockdown(row.fKnockdown);
  item.SetStiff(row.fStiff);
  item.SetStamina(row.fStamina);
  // The plain range; the final pass squares it.
  item.m_fSqrRange = row.fRange;
  // Hand weapons use the same slot rows as crafted weapons, so their SkillA0 to SkillA7 slots
  // count as directions too.
  AddSlots(item, row.slots);
  item.m_iPrice = row.iPrice;
  item.m_iStackLimit = row.iStack;
  item.m_ustPickUpCount = row.iPickUp;
  item.m_byPreCreateCount = row.iPreCreate;
  // No description is written for this kind of record; the text stays empty.
  Add(records, std::move(pItem));
}

// One record per row, with attack and price taken ungraded. It gets neither attack slots nor a
// description, so the slot dictionary and the text keep their empty defaults.
void BuildSingle(Records& records, const VehicleGunRow& row) {
  RecordPtr<ItemInitial> pItem = NewSingle(row.eType, row.pName, row.eGrade);
  ItemInitial& item = *pItem;
  // The shared value of a gun record.
  item.m_fHealth = 1.0f;
  SetRoots(item, row.roots);
  AddTrunks(item, row.trunks);
  item.m_fAttack = row.fAttack;
  item.m_iMagAmmo = row.iMagazine;
  item.m_fBoltFlySpeed = row.fSpeed;
  item.m_fReloadTime = row.fReload;
  item.SetFrequency(row.fInterval);
  item.SetRecoilY(row.fRecoilY);
  item.SetRecoilZ(row.fRecoilZ);
  item.m_eConsumeItemType = row.eConsume;
  item.m_iPrice = row.iPrice;
  item.m_iStackLimit = row.iStack;
  item.m_ustPickUpCount = row.iPickUp;
  item.m_byPreCreateCount = row.iPreCreate;
  Add(records, std::move(pItem));
}

// These overloads let FindRow search any table, whether its key is a series base or a single type.
// A new row type needs one of its own.
EItemType KeyOf(const GunRow& row) { return row.eSeries; }
EItemType KeyOf(const StaffRow& row) { return row.eSeries; }
EItemType KeyOf(const MeleeRow& row) { return row.eSeries; }
EItemType KeyOf(const KitRow& row) { return row.eSeries; }
EItemType KeyOf(const WearRow& row) { return row.eSeries; }
EItemType KeyOf(const AmmoRow& row) { return row.eType; }
EItemType KeyOf(const HandRow& row) { return row.eType; }
EItemType KeyOf(const VehicleGunRow& row) { return row.eType; }

template <class Row>
const Row* FindRow(std::span<const Row> rows, EItemType eType) {
  // Iterates by reference so that the returned address points into the table and not at a loop
  // copy. The first match wins, and a later row with the same key is never reached.
  for (const Row& row : rows)
    if (KeyOf(row) == eType) return &row;
  return nullptr;
}

// Builds the series or single record of one entry of the build order.
void BuildEntry(Records& records, EItemType eType) {
  // The tables are tried in this order and the first one holding the type builds it; each return
  // ends the search. A type should therefore have a row in one table only, since a second would be
  // ignored without an error.
  if (const GunRow* pRow = FindRow(GunRows(), eType)) return BuildSeries(records, *pRow);
  if (const StaffRow* pRow = FindRow(StaffRows(), eType)) return BuildSeries(records, *pRow);
  if (const MeleeRow* pRow = FindRow(MeleeRows(), eType)) return BuildSeries(records, *pRow);
  if (const KitRow* pRow = FindRow(KitRows(), eType)) return BuildSeries(records, *pRow);
  if (const WearRow* pRow = FindRow(WearRows(), eType)) return BuildSeries(records, *pRow);
  if (const AmmoRow* pRow = FindRow(AmmoRows(), eType)) return BuildSingle(records, *pRow);
  if (const HandRow* pRow = FindRow(HandRows(), eType)) return BuildSingle(records, *pRow);
  if (const VehicleGunRow* pRow = FindRow(VehicleGunRows(), eType)) return BuildSingle(records, *pRow);
  // A type in kBuildOrder needs a row. The reverse is not tested here: a row whose type is missing
  // from kBuildOrder is simply never built.
  Fail("no row for " + EnumToString(eType));
}

}  // namespace

void ItemInitialTable::FillTable() {
  // Everything is built aside first, so a fault in the rows or a second call
  // leaves the dictionary as it was.
  Records records;
  // Adding a series takes a row, an entry in kBuildOrder and a RecordCount raised by GradeCount; a
  // single record raises it by 1. Otherwise the count test below fails.
  for (EItemType eType : kBuildOrder) BuildEntry(records, eType);
  if (records.Count() != RecordCount)
    Fail("built " + std::to_string(records.Count()) + " records instead of " + std::to_string(RecordCount));

  // The AI's range tests read the square, never below 1.5.
  for (auto& [eType, pItem] : records) pItem->m_fSqrRange = std::max(pItem->m_fSqrRange * pItem->m_fSqrRange, 1.5f);

  auto& dictionary = StaticInfo::Instance().m_pItemInitialData;
  // All keys are tested before the first one is added. Testing inside the loop that adds could
  // stop halfway and leave the dictionary partly filled.
  for (const auto& [eType, pItem] : records)
    if (dictionary.ContainsKey(eType)) Fail("already filled: the dictionary holds " + EnumToString(eType));
  // Moves each record's ownership into the shared dictionary, which is why the binding is not
  // const. The local records hold nothing useful afterwards and end with this call.
  for (auto& [eType, pItem] : records) dictionary.Add(eType, std::move(pItem));
}

}  // namespace torvane
