#include "core/StringFormat.h"

#include <cmath>

namespace torvane {
namespace {

// Forces a value through a 32-bit float so no wider intermediate survives,
// whatever the compiler's evaluation method.
float ToSingle(double dValue) {
  volatile float f = static_cast<float>(dValue);
  return f;
}

// Truncation toward zero that stays defined for every float: NaN gives 0 and
// values past the ends of the 32-bit range are held there.
std::int32_t TruncToInt32(float fValue) {
  if (std::isnan(fValue)) return 0;
  if (fValue >= 2147483648.0f) return INT32_MAX;
  if (fValue <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(fValue);
}

std::uint32_t Pow10(int iPlaces) {
  std::uint32_t u = 1;
  for (int i = 0; i < iPlaces; ++i) u *= 10;
  return u;
}

// The sign and digits of an integer that may have carried past the 32-bit
// range by one unit.
void AppendWide(std::string& sb, std::int64_t lValue, bool bNegative, int iPadAmount, char cPadChar) {
  if (bNegative) sb.push_back('-');
  std::uint64_t uMagnitude = lValue < 0 ? static_cast<std::uint64_t>(-lValue) : static_cast<std::uint64_t>(lValue);
  if (uMagnitude > UINT32_MAX) uMagnitude = UINT32_MAX;
  TextFormatter::AppendUInt(sb, static_cast<std::uint32_t>(uMagnitude), iPadAmount, cPadChar, 10, 0);
}

}  // namespace

std::string& TextFormatter::AppendUInt(std::string& sb, std::uint32_t uValue, int iPadAmount, char cPadChar, int iBase,
                                       int iMinDigits) {
  if (iBase < 2 || iBase > 16) iBase = 10;
  const std::uint32_t uBase = static_cast<std::uint32_t>(iBase);

  int iDigits = 1;
  for (std::uint32_t u = uValue; u >= uBase; u /= uBase) ++iDigits;
  int iWidth = iDigits;
  if (iPadAmount > iWidth) iWidth = iPadAmount;
  if (iMinDigits > iWidth) iWidth = iMinDigits;

  const std::size_t iStart = sb.size();
  sb.append(static_cast<std::size_t>(iWidth), cPadChar);
  std::size_t iPos = iStart + static_cast<std::size_t>(iWidth);
  std::uint32_t u = uValue;
  for (int i = 0; i < iDigits; ++i) {
    sb[--iPos] = Digits[u % uBase];
    u /= uBase;
  }
  return sb;
}

std::string& TextFormatter::AppendInt(std::string& sb, std::int32_t iValue, int iPadAmount, char cPadChar, int iBase) {
  std::uint32_t uMagnitude = static_cast<std::uint32_t>(iValue);
  if (iValue < 0) {
    sb.push_back('-');
    uMagnitude = 0u - uMagnitude;  // 2147483648 for the most negative value
  }
  return AppendUInt(sb, uMagnitude, iPadAmount, cPadChar, iBase, 0);
}

std::string& TextFormatter::AppendFloat(std::string& sb, float fValue, int iDecimalPlaces, int iPadAmount,
                                        char cPadChar) {
  if (std::isnan(fValue)) fValue = 0.0f;
  if (iDecimalPlaces <= 0) {
    const float fRounded = fValue >= 0.0f ? ToSingle(fValue + 0.5f) : ToSingle(fValue - 0.5f);
    return AppendInt(sb, TruncToInt32(fRounded), iPadAmount, cPadChar, 10);
  }
  if (iDecimalPlaces > MaxDecimalPlaces) iDecimalPlaces = MaxDecimalPlaces;

  // Beyond these ends a float has no fraction left to show.
  if (fValue > 2147483520.0f) fValue = 2147483520.0f;
  if (fValue < -2147483648.0f) fValue = -2147483648.0f;

  std::int64_t lInteger = TruncToInt32(fValue);
  const std::uint32_t uScale = Pow10(iDecimalPlaces);
  const double dScale = static_cast<double>(uScale);
  const float fScaled =
      ToSingle(std::fabs(dScale * static_cast<double>(fValue) - dScale * static_cast<double>(lInteger)));
  const float fHalfUp = ToSingle(fScaled + 0.5f);
  std::uint32_t uFraction = fHalfUp >= 4294967296.0f ? UINT32_MAX : static_cast<std::uint32_t>(fHalfUp);

  // A fraction that rounded up to a whole unit belongs to the integer part.
  if (uFraction >= uScale) {
    uFraction -= uScale;
    lInteger += fValue < 0.0f ? -1 : 1;
  }
  const bool bNegative = fValue < 0.0f && (lInteger != 0 || uFraction != 0);
  AppendWide(sb, lInteger, bNegative, iPadAmount, cPadChar);
  sb.push_back('.');
  return AppendUInt(sb, uFraction, 0, '0', 10, iDecimalPlaces);
}

TextFormatter::Item TextFormatter::ParseItem(std::string_view sFormat, std::size_t iOpen) {
  Item item;
  std::size_t i = iOpen + 1;
  if (i >= sFormat.size()) {
    item.iNext = sFormat.size();
    return item;
  }
  const char cArg = sFormat[i++];
  if (cArg >= '0' && cArg <= '3') item.iArg = cArg - '0';

  if (i < sFormat.size() && sFormat[i] == ':') {
    ++i;
    while (i < sFormat.size() && sFormat[i] == '0') {
      ++item.iPadAmount;
      ++i;
    }
    if (i < sFormat.size() && sFormat[i] == 'X') {
      item.iBase = 16;
      ++i;
      if (i < sFormat.size() && sFormat[i] >= '0' && sFormat[i] <= '9') item.iPadAmount = sFormat[i++] - '0';
    } else if (i < sFormat.size() && sFormat[i] == '.') {
      ++i;
      item.iDecimalPlaces = 0;
      while (i < sFormat.size() && sFormat[i] == '0') {
        ++item.iDecimalPlaces;
        ++i;
      }
    }
  }
  while (i < sFormat.size() && sFormat[i] != '}') ++i;
  if (i >= sFormat.size()) {
    // Unfinished item: nothing of it is written.
    item.iArg = -1;
    item.iNext = sFormat.size();
    return item;
  }
  item.iNext = i + 1;
  return item;
}

std::string& StringFormat::SharedBuilder() {
  static std::string s_sBuilder = [] {
    std::string s;
    s.reserve(InitialCapacity);
    return s;
  }();
  return s_sBuilder;
}

}  // namespace torvane
