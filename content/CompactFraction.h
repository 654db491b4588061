#pragma once
// A tuning value of a definition record kept in a signed 16-bit field as
// hundredths (Scale 100) or thousandths (Scale 1000). The record exposes it
// through a float getter and setter of the same name; this type makes that the
// only way in, so no caller can store a raw number in the wrong unit.
//
// Setting multiplies in single precision and truncates toward zero: 2.1 stores
// 209 and reads back 2.09, 0.47 stores 47. Infinities and NaN store 0.

#include <cstdint>

#include "core/GameUtility.h"

namespace torvane {

template <int Scale>
class CompactFraction {
  static_assert(Scale == 100 || Scale == 1000, "compact fractions are hundredths or thousandths");

 public:
  constexpr CompactFraction() = default;
  // From the stored number itself (100 is 1.0 in hundredths).
  constexpr explicit CompactFraction(int16_t stRaw) : m_stValue(stRaw) {}

  float Get() const {
    if constexpr (Scale == 100)
      return GameUtility::FromHundredthsShort(m_stValue);
    else
      return GameUtility::FromThousandthsShort(m_stValue);
  }
  void Set(float fValue) {
    if constexpr (Scale == 100)
      m_stValue = GameUtility::ToHundredthsShort(fValue);
    else
      m_stValue = GameUtility::ToThousandthsShort(fValue);
  }
  // The stored number.
  constexpr int16_t Raw() const { return m_stValue; }

 private:
  int16_t m_stValue = 0;
};

using Hundredths = CompactFraction<100>;
using Thousandths = CompactFraction<1000>;

}  // namespace torvane
