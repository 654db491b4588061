#include "core/PlayerProfile.h"

#include <algorithm>
#include <optional>

#include "core/GameUtility.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"

namespace torvane {
namespace {

// The rank value that makes a ratio of 1 (Master).
constexpr float kLadderTierDivisor = 810.0f;

// The stored unlocks, or nothing (and why) when the text or its bytes
// cannot be read back.
template <class Dict>
std::optional<Dict> ReadDict(const std::string& sText, char cSeparator, std::string& sError) {
  const std::optional<std::vector<std::uint8_t>> pBytes = BinarySerializer::FromDecimalText(sText, cSeparator, &sError);
  if (!pBytes) return std::nullopt;
  return BinarySerializer::Deserialize<Dict>(*pBytes, &sError);
}

// Reads the dictionary stored under the key into dict; false (dict left
// empty, and said why) when the stored text is damaged.
template <class Dict>
bool LoadDict(std::string_view sKey, char cSeparator, Dict& dict, const char* sWhat) {
  const std::string sText = PlayerPrefs::GetString(sKey, "");
  if (sText.empty()) return true;
  std::string sError;
  if (auto pDict = ReadDict<Dict>(sText, cSeparator, sError)) {
    dict = std::move(*pDict);
    return true;
  }
  Report(Severity::Error, "PlayerProfile", Format("\"{0}\" is unreadable ({1}); {2} start empty", sKey, sError, sWhat));
  return false;
}

template <class Dict>
bool StoreDict(std::string_view sKey, const Dict& dict, char cSeparator) {
  return PlayerPrefs::SetString(sKey, BinarySerializer::ToDecimalText(BinarySerializer::Serialize(dict), cSeparator));
}

// A stored number that is not a 32-bit integer (text, a BLOB, a number out of
// range) reads 0; its value is copied aside first so the next write of the
// key loses nothing.
int32_t ReadNumber(std::string_view sKey, bool& bSound) {
  const PlayerPrefs::Kind eKind = PlayerPrefs::KindOf(sKey);
  if (eKind == PlayerPrefs::Kind::Missing) return 0;
  if (eKind == PlayerPrefs::Kind::Int) return PlayerPrefs::GetInt(sKey, 0);
  bSound = false;
  const std::string sName(sKey);
  const std::string sCopy = PlayerPrefs::KeepCopy(sKey, sName + "Damaged");
  Report(Severity::Warning, "PlayerProfile",
         "\"" + sName + "\" does not hold a 32-bit integer; " +
             (sCopy.empty() ? std::string("no copy of it could be kept") : "it is kept under \"" + sCopy + "\"") +
             " and it reads 0");
  return 0;
}

// One more video for an existing entry, while it is still locked.
bool CountOneVideo(ADUnLock* pEntry) {
  if (!pEntry) return false;
  if (pEntry->m_iADCurrentCount < pEntry->m_iADUnlockCount) ++pEntry->m_iADCurrentCount;
  return true;
}

}  // namespace

bool PlayerProfile::Init() {
  // A damaged value must not stop the rest of the profile from loading: a
  // coin count left at 0 would be written over the real one by the next
  // purchase.
  bool bSound = true;
  m_iLadderScore = ReadNumber(LadderScoreKey, bSound);
  m_iMatchCount = ReadNumber(MatchCountKey, bSound);
  m_iGuideIndex = ReadNumber(GuideIndexKey, bSound);

  m_pADWeaponDict.Clear();
  m_pADLevelDict.Clear();
  if (!LoadDict(ADWeaponKey, ADWeaponSeparator, m_pADWeaponDict, "weapon unlocks")) bSound = false;
  // Level unlocks are stored with their own separator and read back with it.
  if (!LoadDict(UnLockLevelKey, UnLockLevelSeparator, m_pADLevelDict, "level unlocks")) bSound = false;

  m_iCoin = ReadNumber(CoinKey, bSound);
  m_iArmyExp = ReadNumber(ArmyExpKey, bSound);
  m_iPlayerId = 0;
  return bSound;
}

bool PlayerProfile::SetCoin(int32_t iValue) {
  m_iCoin = std::max(iValue, 0);
  return PlayerPrefs::SetInt(CoinKey, m_iCoin);
}

bool PlayerProfile::SetArmyExp(int32_t iValue) {
  m_iArmyExp = iValue;
  return PlayerPrefs::SetInt(ArmyExpKey, m_iArmyExp);
}

bool PlayerProfile::AddMatchCount() {
  ++m_iMatchCount;
  return PlayerPrefs::SetInt(MatchCountKey, m_iMatchCount);
}

bool PlayerProfile::SetLadderScore(int32_t iValue) {
  m_iLadderScore = std::max(iValue, 0);
  return PlayerPrefs::SetInt(LadderScoreKey, m_iLadderScore);
}

bool PlayerProfile::SetGuideIndex(int32_t iValue) {
  m_iGuideIndex = iValue;
  return PlayerPrefs::SetInt(GuideIndexKey, m_iGuideIndex);
}

float PlayerProfile::GetLadderTierRatio() const {
  // Rank values are their score thresholds.
  return static_cast<float>(static_cast<int32_t>(GameUtility::GetLadderRank(m_iLadderScore))) / kLadderTierDivisor;
}

float PlayerProfile::NewAILevel() const { return std::clamp(GetLadderTierRatio() + Random::value(), 0.0f, 1.0f); }

std::vector<EItemType> PlayerProfile::GetADUnlockedWeapons() const {
  std::vector<EItemType> pList;
  for (const auto& [eType, unlock] : m_pADWeaponDict)
    if (unlock.IsUnlocked()) pList.push_back(eType);
  return pList;
}

bool PlayerProfile::AddADWeaponCount(EItemType eType) {
  return CountOneVideo(m_pADWeaponDict.Find(eType)) && SaveADWeaponDict();
}

bool PlayerProfile::AddADLevelCount(const std::string& sLevelName) {
  return CountOneVideo(m_pADLevelDict.Find(sLevelName)) && SaveADLevelDict();
}

bool PlayerProfile::SaveADWeaponDict() const { return StoreDict(ADWeaponKey, m_pADWeaponDict, ADWeaponSeparator); }

bool PlayerProfile::SaveADLevelDict() const { return StoreDict(UnLockLevelKey, m_pADLevelDict, UnLockLevelSeparator); }

}  // namespace torvane
