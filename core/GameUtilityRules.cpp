// Laid out by hand as tables.
// clang-format off
// Item and character rules of GameUtility: definition look-ups, family masks,
// graded values, grade and trunk texts, team colours, ladder ranks, saved ids
// and the shield rules.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "content/VehicleInitial.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

// Bit n for value n; 0 for values that have no bit in a 32-bit mask.
template <class E>
int32_t BitOf(E eValue) {
  const int32_t iValue = static_cast<int32_t>(eValue);
  if (iValue < 0 || iValue > 31) return 0;
  return static_cast<int32_t>(uint32_t{1} << iValue);
}

template <class K, class V>
const V* FindRecord(const SerializableDictionary<K, RecordPtr<V>>& dictionary, K eKey) {
  const RecordPtr<V>* pRecord = dictionary.Find(eKey);
  return pRecord ? pRecord->get() : nullptr;
}

void AppendToList(std::optional<std::vector<EItemType>>& list, EItemType eType) {
  if (!list) list.emplace();
  list->push_back(eType);
}

void AppendToList(std::optional<std::vector<EMagic>>& list, EMagic eMagic) {
  if (!list) list.emplace();
  list->push_back(eMagic);
}

// Nearest integer, halves to the even neighbour, independent of the current
// floating-point rounding mode.
int32_t RoundHalfToEven(float fValue) {
  const float fFloor = std::floor(fValue);
  const float fFraction = fValue - fFloor;
  float fResult = fFloor;
  if (fFraction > 0.5f || (fFraction == 0.5f && std::fmod(fFloor, 2.0f) != 0.0f)) fResult = fFloor + 1.0f;
  return static_cast<int32_t>(fResult);
}

// For one second, without pushing aside a message already on screen. A scene
// without the UI (a headless battle) shows nothing.
void ShowShieldRefusal(const std::string& sText) {
  if (UIManager* pUIManager = UIManager::Instance()) pUIManager->ShowPopMessage(sText, 1.0f, false);
}

}  // namespace

// ---- Definition look-ups -------------------------------------------------------

const ItemInitial* GameUtility::TryGetItemInitial(EItemType eType) {
  return FindRecord(StaticInfo::Instance().m_pItemInitialData, eType);
}

const CharacterInitial* GameUtility::TryGetCharacterInitial(ECharacterType eType) {
  return FindRecord(StaticInfo::Instance().m_pCharacterInitialData, eType);
}

const VehicleData* GameUtility::TryGetVehicleData(EVehicleType eType) {
  return FindRecord(StaticInfo::Instance().m_pVehicleInitialData, eType);
}

// ---- Family masks, attack directions, layers -----------------------------------

bool GameUtility::HasRootItemType(int32_t iMask, ERootItemType eType) { return (iMask & BitOf(eType)) != 0; }

bool GameUtility::HasTrunkItemType(int32_t iMask, ETrunkItemType eType) { return (iMask & BitOf(eType)) != 0; }

int32_t GameUtility::MakeRootItemTypeMask(const std::vector<ERootItemType>& list) {
  int32_t iMask = 0;
  for (ERootItemType eType : list) iMask |= BitOf(eType);
  return iMask;
}

int32_t GameUtility::MakeRootItemTypeMask(bool bPrimary, bool bSecondary, bool bMelee, bool bThrow, bool bShield,
                                          bool bMedicine, bool bDeploy, bool bAmmo, bool bEquip, bool bCargo,
                                          bool bManaPotion) {
  const bool abFlags[] = {bPrimary, bSecondary, bMelee, bThrow,  bShield,    bMedicine,
                          bDeploy,  bAmmo,      bEquip, bCargo, bManaPotion};
  int32_t iMask = 0;
  for (int32_t i = 0; i < 11; ++i)
    if (abFlags[i]) iMask |= int32_t{1} << (i + 1);
  return iMask;
}

int32_t GameUtility::MakeTrunkItemTypeMask(const std::vector<ETrunkItemType>& list) {
  int32_t iMask = 0;
  for (ETrunkItemType eType : list) iMask |= BitOf(eType);
  return iMask;
}

void GameUtility::AddTrunkItemType(ItemInitial& item, ETrunkItemType eType) { item.m_iTrunkItemType |= BitOf(eType); }

void GameUtility::AddCanUseTrunkItemType(CharacterInitial& character, ETrunkItemType eType) {
  character.m_iCanUseTrunkItemType |= BitOf(eType);
}

void GameUtility::SetAllowedAttackDirection(ItemInitial& item, bool bUp, bool bHorizontal, bool bThrust) {
  int32_t iMask = 0;
  if (bUp) iMask |= static_cast<int32_t>(EAttackDirection::Up);
  if (bHorizontal) iMask |= static_cast<int32_t>(EAttackDirection::Horizontal);
  if (bThrust) iMask |= static_cast<int32_t>(EAttackDirection::Thrust);
  item.m_iAllowedAttackDirection = iMask;
}

bool GameUtility::IsLayerInMask(int32_t iMask, int32_t iLayer) {
  if (iLayer < 0 || iLayer > 31) return false;
  return (static_cast<uint32_t>(iMask) >> iLayer & 1u) != 0;
}

// ---- Definition lists ------------------------------------------------------------

void GameUtility::AddToItemUList(CharacterInitial& character, EItemType eType) { AppendToList(character.m_pItemUList, eType); }
void GameUtility::AddToItemVList(CharacterInitial& character, EItemType eType) { AppendToList(character.m_pItemVList, eType); }
void GameUtility::AddToItemWList(CharacterInitial& character, EItemType eType) { AppendToList(character.m_pItemWList, eType); }
void GameUtility::AddToItemXList(CharacterInitial& character, EItemType eType) { AppendToList(character.m_pItemXList, eType); }
void GameUtility::AddToItemYList(CharacterInitial& character, EItemType eType) { AppendToList(character.m_pItemYList, eType); }
void GameUtility::AddToItemZList(CharacterInitial& character, EItemType eType) { AppendToList(character.m_pItemZList, eType); }
void GameUtility::AddToMagicList(CharacterInitial& character, EMagic eMagic) { AppendToList(character.m_pMagicList, eMagic); }
void GameUtility::AddToMagicList(ItemInitial& item, EMagic eMagic) { AppendToList(item.m_pMagicList, eMagic); }

// ---- Graded values ----------------------------------------------------------------
// Each step is held in a float so the products round to single precision
// where the tables were tuned, before any truncation.

float GameUtility::GradedAttack(float fBase, int32_t iGradeIndex) {
  const float fQuarter = fBase * 0.25f;
  const float fBonus = fQuarter * static_cast<float>(iGradeIndex - 1);
  return fBase + fBonus;
}

int32_t GameUtility::GradedPrice(int32_t iBase, int32_t iGradeIndex) {
  if (iGradeIndex == 0) {
    const float fHalf = static_cast<float>(iBase) * 0.5f;
    return static_cast<int32_t>(fHalf);
  }
  return iBase * iGradeIndex;
}

int32_t GameUtility::GradedStaffPrice(int32_t iValue, int32_t iGradeIndex) {
  const float fTenth = static_cast<float>(iValue) * 0.1f;
  const int32_t iPrice = static_cast<int32_t>(fTenth);
  if (iGradeIndex == 0) {
    const float fHalf = static_cast<float>(iPrice) * 0.5f;
    return static_cast<int32_t>(fHalf);
  }
  const float fQuarter = static_cast<float>(iPrice) * 0.25f;
  return iPrice + static_cast<int32_t>(fQuarter) * (iGradeIndex - 1);
}

uint16_t GameUtility::ScaleCountByGrade(EGrade eGrade, uint16_t ustCount) {
  int32_t iFactor = 1;
  switch (eGrade) {
    case EGrade::White: iFactor = 2; break;
    case EGrade::Green: iFactor = 4; break;
    case EGrade::Blue: iFactor = 6; break;
    case EGrade::Purple: iFactor = 8; break;
    case EGrade::Red: iFactor = 10; break;
    case EGrade::Yellow: iFactor = 12; break;
    default: break;
  }
  // A stack count past 16 bits is held at the top instead of wrapping to a
  // small number.
  const int32_t iScaled = static_cast<int32_t>(ustCount) * iFactor;
  return static_cast<uint16_t>(std::min<int32_t>(iScaled, std::numeric_limits<uint16_t>::max()));
}

float GameUtility::ScaleShopRateByGrade(EGrade eGrade, float fRate) {
  switch (eGrade) {
    case EGrade::White: return fRate * 1.0f;
    case EGrade::Gray:
    case EGrade::Green: return fRate * 0.5f;
    case EGrade::Blue: return fRate * 0.25f;
    case EGrade::Purple: return fRate * 0.125f;
    case EGrade::Red: return fRate * 0.0625f;
    default: return fRate * 0.03125f;  // None, Yellow
  }
}

int32_t GameUtility::ScaleShopCountByGrade(EGrade eGrade, int32_t iCount) {
  float fFactor = 0.1666f;  // None, Yellow
  switch (eGrade) {
    case EGrade::White: return iCount;
    case EGrade::Gray:
    case EGrade::Green: fFactor = 0.8333f; break;
    case EGrade::Blue: fFactor = 0.6666f; break;
    case EGrade::Purple: fFactor = 0.5f; break;
    case EGrade::Red: fFactor = 0.3333f; break;
    default: break;
  }
  const float fScaled = static_cast<float>(iCount) * fFactor;
  return RoundHalfToEven(fScaled);
}

std::vector<EItemType> GameUtility::UpgradeFormula(EItemType eType) {
  const EItemType ePrevious = PreviousGradeItemType(eType);
  return {ePrevious, ePrevious, ePrevious};
}

float GameUtility::DeathImpactForce(int32_t iLayer, float fAttack) {
  const float fFactor = Random::Range(0.9f, 1.2f);
  const float fHeadOrBody = IsLayerInMask(StaticInfo::HeadLayerMask, iLayer) ? 30.0f : 25.0f;
  return fFactor * std::max(fAttack, 40.0f) * fHeadOrBody;
}

// ---- Texts and colours ---------------------------------------------------------------

std::string GameUtility::GradedItemName(std::string_view sName, int32_t iGradeIndex) {
  const std::string* pTemplate = &Translation::GradeWhite();
  switch (iGradeIndex) {
    case 0: pTemplate = &Translation::GradeGray(); break;
    case 2: pTemplate = &Translation::GradeGreen(); break;
    case 3: pTemplate = &Translation::GradeBlue(); break;
    case 4: pTemplate = &Translation::GradePurple(); break;
    case 5: pTemplate = &Translation::GradeRed(); break;
    case 6: pTemplate = &Translation::GradeYellow(); break;
    default: break;
  }
  return Format(*pTemplate, sName);
}

std::string GameUtility::UsableTrunkTypesText(int32_t iTrunkMask) {
  struct Row {
    ETrunkItemType eType;
    const std::string& (*pText)();
  };
  // The order players read, not the bit order: Pole and TwoHanded come last.
  static constexpr Row kRows[] = {
      {ETrunkItemType::Sniper, &Translation::SniperTrunkItemType},
      {ETrunkItemType::Shotgun, &Translation::ShotgunTrunkItemType},
      {ETrunkItemType::Pistol, &Translation::PistolTrunkItemType},
      {ETrunkItemType::Mounted, &Translation::MountedTrunkItemType},
      {ETrunkItemType::Heal, &Translation::HealTrunkItemType},
      {ETrunkItemType::Crossbow, &Translation::CrossbowTrunkItemType},
      {ETrunkItemType::Spear, &Translation::SpearTrunkItemType},
      {ETrunkItemType::Axe, &Translation::AxeTrunkItemType},
      {ETrunkItemType::Hammer, &Translation::HammerTrunkItemType},
      {ETrunkItemType::Dagger, &Translation::DaggerTrunkItemType},
      {ETrunkItemType::Sword, &Translation::SwordTrunkItemType},
      {ETrunkItemType::Staff, &Translation::StaffTrunkItemType},
      {ETrunkItemType::Bow, &Translation::BowTrunkItemType},
      {ETrunkItemType::Shield, &Translation::ShieldTrunkItemType},
      {ETrunkItemType::LargeShield, &Translation::LargeShieldTrunkItemType},
      {ETrunkItemType::LightArmor, &Translation::LightArmorTrunkItemType},
      {ETrunkItemType::MediumArmor, &Translation::MediumArmorTrunkItemType},
      {ETrunkItemType::HeavyArmor, &Translation::HeavyArmorTrunkItemType},
      {ETrunkItemType::Pole, &Translation::PoleWeapons},
      {ETrunkItemType::TwoHanded, &Translation::TwoHandedWeapons},
  };
  std::string sText = Translation::CanUse();
  for (const Row& row : kRows) {
    if (!HasTrunkItemType(iTrunkMask, row.eType)) continue;
    sText += row.pText();
    sText += "、";
  }
  return sText;
}

std::optional<std::string> GameUtility::ItemName(EItemType eType) {
  const ItemInitial* pItem = TryGetItemInitial(eType);
  if (!pItem) return std::nullopt;
  return pItem->m_sName;
}

Color GameUtility::TeamColor(ETeam eTeam) {
  switch (eTeam) {
    case ETeam::TeamA: return Color::blue();
    case ETeam::TeamB: return Color::red();
    default: return Color::gray();
  }
}

ELadderRank GameUtility::GetLadderRank(int32_t iLadderScore) {
  // Highest first; each threshold must be passed, not reached.
  static constexpr ELadderRank kRanks[] = {ELadderRank::Challenger, ELadderRank::Master,   ELadderRank::Diamond,
                                           ELadderRank::Platinum,   ELadderRank::Gold,     ELadderRank::Silver};
  for (ELadderRank eRank : kRanks)
    if (iLadderScore > static_cast<int32_t>(eRank)) return eRank;
  return ELadderRank::Bronze;
}

std::string GameUtility::ItemAssetPath(const std::unordered_set<EItemType>& commonSet, EItemType eType) {
  const std::string sName = EnumToString(eType);
  if (commonSet.contains(eType)) return Format("Item/{0}", sName);
  return Format("{0}/Item/{1}", StaticInfo::GameName, sName);
}

// ---- Shield rules --------------------------------------------------------------------

bool GameUtility::CanEquipShield(const ItemInitial* pItem, const ShieldEquipState* pRole, bool bShow) {
  if (!pRole || !pItem || pItem->m_eEquipType != EEquipType::Shield) return true;
  if (pRole->pActiveItem && HasTrunkItemType(pRole->pActiveItem->m_iTrunkItemType, ETrunkItemType::TwoHanded)) {
    if (bShow) ShowShieldRefusal(Translation::CannotUseTwohandedWeaponsAndShieldAtTheSameTime());
    return false;
  }
  if (!HasTrunkItemType(pItem->m_iTrunkItemType, ETrunkItemType::LargeShield)) return true;
  if (pRole->bRiding) {
    if (bShow) ShowShieldRefusal(Translation::TheGiantShieldCannotBeUsedWhileRidingAHorse());
    return false;
  }
  return true;
}

bool GameUtility::NeedsShieldsUnloaded(const ItemInitial* pItem) {
  if (!pItem) return false;
  return HasTrunkItemType(pItem->m_iTrunkItemType & StaticInfo::TrunkItemTypeRemovePoleLayer, ETrunkItemType::TwoHanded);
}

bool GameUtility::UnloadShieldsForTwoHanded(const ItemInitial* pItem, const std::function<void()>& unloadEquippedShields) {
  if (unloadEquippedShields && NeedsShieldsUnloaded(pItem)) unloadEquippedShields();
  return true;
}

}  // namespace torvane
