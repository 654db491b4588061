#pragma once
// The engine's composite formatter: Format("{0}/{1}", a, b).
//
// Items: {index[,alignment][:format]} with index 0..15 (at most 16 arguments).
// "{{" and "}}" stand for single braces. Output is culture-invariant: a full
// stop as decimal point, a hyphen-minus for negatives, no digit grouping.
//
// Arguments and their default forms:
// - integers: decimal;
// - float: at most 7 significant digits, double: at most 15, trailing zeros
//   dropped, so 209.99998f prints "210" and 113.0625 prints "113.0625";
//   magnitudes below 1e-4 or at or above 10^digits use the exponent form
//   ("1E+07", "1.5E-06"); zero prints "0" (never "-0"); NaN and infinities
//   print "NaN", "Infinity", "-Infinity";
// - bool: "True" / "False";
// - strings (std::string, std::string_view, const char*; a null pointer
//   prints nothing) and char: as they are;
// - enumerations: the value's name through EnumNames, or its number when the
//   value has no name.
//
// Format strings after the colon:
// - Fn (or fn), n = 0..99: fixed point with n decimals (default 2), for
//   integers and floating point. Floating-point values are first taken to
//   their 7 (float) or 15 (double) significant digits and then rounded half
//   away from zero, so 2.675f with F2 gives "2.68" as the player would expect;
// - Dn: integers with at least n digits, zero-padded after the sign ("-005");
//   for an enumeration, D gives its number;
// - Gn: general form with n significant digits for floating point (G alone
//   is the default form; integers ignore n);
// - strings, bools and chars ignore the format string.
// Alignment w pads with spaces to w characters (UTF-8 code points): on the left
// for w > 0, on the right for w < 0.
//
// A bad pattern (an index that has no argument, an unclosed or unmatched brace,
// a malformed alignment or an unsupported format string for the argument) is
// a programming error: Format throws std::invalid_argument with a message that
// quotes the pattern, as the engine's formatter does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/EnumNames.h"

namespace torvane {

// One argument, captured without copying or allocating.
class FormatArg {
 public:
  enum class EKind : std::uint8_t { Int, UInt, Float, Double, Bool, Char, Text, Enum };

  static FormatArg Int(long long v) {
    FormatArg a(EKind::Int);
    a.m_lInt = v;
    return a;
  }
  static FormatArg UInt(unsigned long long v) {
    FormatArg a(EKind::UInt);
    a.m_ulUInt = v;
    return a;
  }
  static FormatArg Float(float v) {
    FormatArg a(EKind::Float);
    a.m_fFloat = v;
    return a;
  }
  static FormatArg Double(double v) {
    FormatArg a(EKind::Double);
    a.m_dDouble = v;
    return a;
  }
  static FormatArg Bool(bool v) {
    FormatArg a(EKind::Bool);
    a.m_bBool = v;
    return a;
  }
  static FormatArg Char(char v) {
    FormatArg a(EKind::Char);
    a.m_cChar = v;
    return a;
  }
  static FormatArg Text(std::string_view v) {
    FormatArg a(EKind::Text);
    a.m_sText = v;
    return a;
  }
  // An enumeration: its name (empty when the value has none) and its number.
  static FormatArg Enum(std::string_view sName, long long iValue) {
    FormatArg a(EKind::Enum);
    a.m_sText = sName;
    a.m_lInt = iValue;
    return a;
  }

  EKind m_eKind;
  union {
    long long m_lInt;
    unsigned long long m_ulUInt;
    float m_fFloat;
    double m_dDouble;
    bool m_bBool;
    char m_cChar;
  };
  std::string_view m_sText;

 private:
  explicit FormatArg(EKind eKind) : m_eKind(eKind), m_lInt(0) {}
};

namespace format_detail {

template <class T>
FormatArg MakeArg(const T& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    return FormatArg::Bool(v);
  } else if constexpr (std::is_same_v<D, char>) {
    return FormatArg::Char(v);
  } else if constexpr (std::is_enum_v<D>) {
    static_assert(NamedEnum<D>, "register the enumeration's names (TORVANE_ENUM) to format it");
    using U = std::underlying_type_t<D>;
    const long long iValue = std::is_signed_v<U>
                                 ? static_cast<long long>(static_cast<U>(v))
                                 : static_cast<long long>(static_cast<unsigned long long>(static_cast<U>(v)));
    return FormatArg::Enum(EnumNames<D>::Name(v), iValue);
  } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
    return FormatArg::Int(v);
  } else if constexpr (std::is_integral_v<D>) {
    return FormatArg::UInt(v);
  } else if constexpr (std::is_same_v<D, float>) {
    return FormatArg::Float(v);
  } else if constexpr (std::is_same_v<D, double>) {
    return FormatArg::Double(v);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<std::decay_t<D>>) {
    return FormatArg::Text(std::string_view(v));
  } else if constexpr (std::is_convertible_v<const T&, const char*>) {
    const char* p = v;
    return FormatArg::Text(p ? std::string_view(p) : std::string_view());
  } else {
    static_assert(sizeof(D) == 0, "Format takes numbers, bools, chars, strings and registered enumerations");
  }
}

std::string FormatPattern(std::string_view sPattern, const FormatArg* pArgs, std::size_t iCount);

}  // namespace format_detail

template <class... Args>
std::string Format(std::string_view sPattern, const Args&... args) {
  static_assert(sizeof...(Args) <= 16, "Format takes at most 16 arguments");
  if constexpr (sizeof...(Args) == 0) {
    return format_detail::FormatPattern(sPattern, nullptr, 0);
  } else {
    const FormatArg aArgs[] = {format_detail::MakeArg(args)...};
    return format_detail::FormatPattern(sPattern, aArgs, sizeof...(Args));
  }
}

}  // namespace torvane
