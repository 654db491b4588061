// GameUtility: preference flags and time stamps, enumeration names, graded
// type names and the compact 16-bit fractions.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/GameUtility.h"
#include "core/StringFormat.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"

namespace torvane {
namespace {

// Last tick of 31 December 9999: the end of the calendar a stamp can name.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// ---- Compact fractions ----------------------------------------------------

int16_t ToCompact(float fValue, float fScale) {
  // The product must be rounded to single precision before truncating:
  // 0.47f * 100 is 46.99999988 exactly, which only becomes 47 as a float.
  volatile float fProduct = fValue * fScale;
  const float f = fProduct;
  if (!std::isfinite(f)) return 0;
  if (f >= 32767.0f) return INT16_MAX;
  if (f <= -32768.0f) return INT16_MIN;
  return static_cast<int16_t>(static_cast<int32_t>(f));
}

// ---- Graded names -----------------------------------------------------------

struct GradedName {
  std::string_view sBase;
  bool bSuffixed = false;
  EGrade eGrade = EGrade::White;
};

// A name is graded only when it has exactly one underscore.
GradedName SplitGraded(std::string_view sName) {
  GradedName g;
  g.sBase = sName;
  const std::size_t iFirst = sName.find('_');
  if (iFirst == std::string_view::npos || sName.find('_', iFirst + 1) != std::string_view::npos) return g;
  g.sBase = sName.substr(0, iFirst);
  g.bSuffixed = true;
  EnumNames<EGrade>::TryParse(sName.substr(iFirst + 1), g.eGrade);
  return g;
}

std::string GradeName(int32_t iGrade) { return EnumToString(static_cast<EGrade>(iGrade)); }

std::string JoinGrade(std::string_view sBase, int32_t iGrade) {
  return StringFormat::Format("{0}_{1}", sBase, GradeName(iGrade));
}

// Name one grade higher: Gray -> base (White) -> Green -> ... -> Yellow, which stays.
std::string NextGradeName(std::string_view sName) {
  const GradedName g = SplitGraded(sName);
  if (!g.bSuffixed) return JoinGrade(g.sBase, static_cast<int32_t>(EGrade::Green));
  if (g.eGrade == EGrade::Gray) return std::string(g.sBase);
  if (g.eGrade == EGrade::Yellow) return std::string(sName);
  return JoinGrade(g.sBase, static_cast<int32_t>(g.eGrade) + 1);
}

// Name one grade lower: Yellow -> ... -> Green -> base (White) -> Gray, which stays.
std::string PreviousGradeName(std::string_view sName) {
  const GradedName g = SplitGraded(sName);
  if (!g.bSuffixed) return JoinGrade(g.sBase, static_cast<int32_t>(EGrade::Gray));
  if (g.eGrade == EGrade::Gray) return std::string(sName);
  if (g.eGrade == EGrade::Green) return std::string(g.sBase);
  return JoinGrade(g.sBase, static_cast<int32_t>(g.eGrade) - 1);
}

ECharacterType CharacterTypeOrSelf(const std::string& sName, ECharacterType eSelf) {
  const std::optional<ECharacterType> e = EnumNames<ECharacterType>::ParseIgnoreCase(sName);
  return e ? *e : eSelf;
}

}  // namespace

// ---- Preferences and time stamps ---------------------------------------------

bool GameUtility::GetPrefBool(std::string_view sKey) { return PlayerPrefs::GetInt(sKey, 0) == 1; }

bool GameUtility::SetPrefBool(std::string_view sKey, bool bFlag) { return PlayerPrefs::SetInt(sKey, bFlag ? 1 : 0); }

bool GameUtility::SetPrefTimeFromNow(std::string_view sKey, double dSeconds) {
  // Keep the moment inside the calendar so that it can always be read back.
  const int64_t lNow = std::clamp<int64_t>(WallClock::NowTicks(), 0, kMaxTicks);
  const double dTicks =
      std::isnan(dSeconds) ? 0.0 : std::round(dSeconds * static_cast<double>(WallClock::TicksPerSecond));
  int64_t lOffset = 0;
  if (dTicks >= static_cast<double>(kMaxTicks)) {
    lOffset = kMaxTicks;
  } else if (dTicks <= -static_cast<double>(kMaxTicks)) {
    lOffset = -kMaxTicks;
  } else {
    lOffset = static_cast<int64_t>(dTicks);
  }
  const int64_t lStamp = std::clamp<int64_t>(lNow + lOffset, 0, kMaxTicks);
  return PlayerPrefs::SetString(sKey, std::to_string(lStamp));
}

bool GameUtility::HasPrefTimePassed(std::string_view sKey) {
  const std::string sStamp = PlayerPrefs::GetString(sKey, "");
  if (sStamp.empty()) return true;
  int64_t lStamp = 0;
  const char* pEnd = sStamp.data() + sStamp.size();
  const auto [pStop, ec] = std::from_chars(sStamp.data(), pEnd, lStamp);
  if (ec != std::errc() || pStop != pEnd) return true;  // not a decimal integer
  if (lStamp < 0 || lStamp > kMaxTicks) return true;    // names no moment
  return WallClock::NowTicks() > lStamp;
}

// ---- Graded type names -------------------------------------------------------

EGrade GameUtility::GradeFromName(std::string_view sName) {
  const GradedName g = SplitGraded(sName);
  if (!g.bSuffixed) return EGrade::White;
  return g.eGrade;
}

std::string_view GameUtility::StripGradeSuffix(std::string_view sName) { return SplitGraded(sName).sBase; }

EItemType GameUtility::GradedItemType(EItemType eType, int iGradeIndex) {
  if (iGradeIndex == 1) return eType;
  return ParseEnum<EItemType>(JoinGrade(EnumToString(eType), iGradeIndex + 1));
}

EItemType GameUtility::ItemTypeOfGrade(EItemType eType, EGrade eGrade) {
  const std::string sName = EnumToString(eType);
  const std::string_view sBase = StripGradeSuffix(sName);
  EItemType eResult{};
  if (eGrade == EGrade::White) return TryParseEnum(sBase, eResult) ? eResult : eType;
  return TryParseEnum(JoinGrade(sBase, static_cast<int32_t>(eGrade)), eResult) ? eResult : eType;
}

EItemType GameUtility::NextGradeItemType(EItemType eType) {
  return ParseEnum<EItemType>(NextGradeName(EnumToString(eType)));
}

EItemType GameUtility::PreviousGradeItemType(EItemType eType) {
  return ParseEnum<EItemType>(PreviousGradeName(EnumToString(eType)));
}

ECharacterType GameUtility::NextGradeCharacterType(ECharacterType eType) {
  return CharacterTypeOrSelf(NextGradeName(EnumToString(eType)), eType);
}

ECharacterType GameUtility::PreviousGradeCharacterType(ECharacterType eType) {
  return CharacterTypeOrSelf(PreviousGradeName(EnumToString(eType)), eType);
}

void GameUtility::AddGradedItemTypes(std::vector<EItemType>& list, EItemType eType, int iFirstIndex, int iCount) {
  for (int i = 0; i < iCount; ++i) {
    const EItemType eGraded = GradedItemType(eType, i);
    if (i >= iFirstIndex) list.push_back(eGraded);
  }
}

void GameUtility::SortItemTypesByGrade(std::vector<EItemType>& list) {
  std::stable_sort(list.begin(), list.end(), [](EItemType a, EItemType b) {
    return static_cast<int32_t>(GradeFromName(EnumName(a))) < static_cast<int32_t>(GradeFromName(EnumName(b)));
  });
}

ECharacterType GameUtility::CharacterTypeFromName(std::string_view sText) {
  static const std::vector<std::pair<std::string, ECharacterType>> s_pCache = [] {
    std::vector<std::pair<std::string, ECharacterType>> cache;
    for (const ECharacterType e : EnumNames<ECharacterType>::Values()) {
      const std::string_view sName = EnumNames<ECharacterType>::Name(e);
      const std::size_t iLast = sName.rfind('_');
      cache.emplace_back(std::string(iLast == std::string_view::npos ? sName : sName.substr(iLast + 1)), e);
    }
    return cache;
  }();
  for (const auto& [sKey, eType] : s_pCache)
    if (sText.find(sKey) != std::string_view::npos) return eType;
  Report(Severity::Warning, "GameUtility", Format("{0} didn't find the right UnitType", sText));
  return ECharacterType::None;
}

// ---- Compact fractions -------------------------------------------------------

int16_t GameUtility::ToHundredthsShort(const float& fValue) { return ToCompact(fValue, 100.0f); }

int16_t GameUtility::ToThousandthsShort(const float& fValue) { return ToCompact(fValue, 1000.0f); }

// ---- Other parsing -------------------------------------------------------------

std::vector<std::string> GameUtility::SplitByString(std::string_view sText, std::string_view sSeparator) {
  std::vector<std::string> parts;
  if (sSeparator.empty()) {
    parts.emplace_back(sText);
    return parts;
  }
  std::size_t iStart = 0;
  for (std::size_t iAt = sText.find(sSeparator); iAt != std::string_view::npos; iAt = sText.find(sSeparator, iStart)) {
    parts.emplace_back(sText.substr(iStart, iAt - iStart));
    iStart = iAt + sSeparator.size();
  }
  parts.emplace_back(sText.substr(iStart));
  return parts;
}

std::string GameUtility::QuestKeyF(EQuestType eType) { return EnumToString(eType) + "_F"; }

}  // namespace torvane
