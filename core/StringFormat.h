#pragma once
// Allocation-light formatting of short display strings ("x{0}", "{0}/{1}",
// "{0}m", "{0}:{1}{2}", "{0}_{1}") without the general formatter.
//
// TextFormatter writes numbers digit by digit straight into a caller's
// builder (a std::string used as a growable buffer) and interprets a small
// composite format. StringFormat runs it over one shared builder and hands
// back the finished string, so the returned string is the only allocation of
// a call once the builder has reached its working size.
//
// Output is culture-invariant: digits "0123456789ABCDEF" (hexadecimal upper
// case), a hyphen-minus before negatives, a full stop as decimal point, no
// digit grouping and no exponent form.
//
// Format items: '{', one argument character, optionally ':' and a number
// format, then '}'. The number format holds, in this order, a run of
// '0' (pad amount: minimum digit count), then either 'X' (hexadecimal) with an
// optional digit that replaces the pad amount, or '.' and a run of '0' (the
// decimal places). Anything else up to '}' is skipped. Only the character
// right after '{' is the index: '0'..'3' select an argument, anything else
// writes nothing ("{10}" writes argument 1). "{{" writes one '{'; a '}'
// outside an item is plain text. A format that ends inside an item stops
// there and the unfinished item writes nothing.
//
// Arguments are written by type: int32 and uint32 as integers, float with the
// decimal places (default 5), strings unchanged (pad, base and places
// ignored; a null C string writes nothing); every other type writes nothing.
//
// Main thread only; StringFormat is not reentrant (callers pass finished
// values, never a call that formats again).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace torvane {

class TextFormatter {
 public:
  static constexpr std::string_view Digits = "0123456789ABCDEF";
  static constexpr int DefaultDecimalPlaces = 5;
  static constexpr char DefaultPadChar = '0';
  // More places than this cannot be held in the 32-bit fraction; larger
  // requests are written with this many.
  static constexpr int MaxDecimalPlaces = 9;

  TextFormatter() = delete;

  // The value in the base (2..16; anything else is taken as 10), right-aligned
  // in a field of max(pad, minDigits, digit count) filled with padChar.
  static std::string& AppendUInt(std::string& sb, std::uint32_t uValue, int iPadAmount = 0,
                                 char cPadChar = DefaultPadChar, int iBase = 10, int iMinDigits = 0);
  // A minus sign for negatives, then the magnitude; the pad counts digits only
  // (-5 with pad 3 is "-005").
  static std::string& AppendInt(std::string& sb, std::int32_t iValue, int iPadAmount = 0,
                                char cPadChar = DefaultPadChar, int iBase = 10);
  // Rounded half away from zero to the decimal places; the fraction always
  // shows all its places. A fraction that rounds up to a whole unit carries
  // into the integer part (1.996 at two places is "2.00"), and a negative value
  // keeps its sign when its integer part is 0 ("-0.50"); a value that rounds
  // to zero is written without a sign. NaN is written as 0; values outside the
  // 32-bit integer range are held at its ends.
  static std::string& AppendFloat(std::string& sb, float fValue, int iDecimalPlaces = DefaultDecimalPlaces,
                                  int iPadAmount = 0, char cPadChar = DefaultPadChar);

  static void Clear(std::string& sb) { sb.clear(); }

  template <class A0, class A1 = int, class A2 = int, class A3 = int>
  static std::string& AppendFormat(std::string& sb, std::string_view sFormat, const A0& a0, const A1& a1 = 0,
                                   const A2& a2 = 0, const A3& a3 = 0);

  // The argument by its type (see the header comment).
  template <class T>
  static void AppendValue(std::string& sb, const T& value, int iPadAmount, int iBase, int iDecimalPlaces);

 private:
  // One parsed format item; iArg is -1 for an item that writes nothing, and
  // iNext is where the verbatim text resumes (the format's size when it ends
  // inside the item).
  struct Item {
    int iArg = -1;
    int iPadAmount = 0;
    int iBase = 10;
    int iDecimalPlaces = DefaultDecimalPlaces;
    std::size_t iNext = 0;
  };
  // sFormat[iOpen] is a '{' that is not doubled.
  static Item ParseItem(std::string_view sFormat, std::size_t iOpen);
};

class StringFormat {
 public:
  StringFormat() = delete;

  template <class A0, class A1 = int, class A2 = int, class A3 = int>
  static std::string Format(std::string_view sFormat, const A0& a0, const A1& a1 = 0, const A2& a2 = 0,
                            const A3& a3 = 0) {
    std::string& sb = SharedBuilder();
    TextFormatter::Clear(sb);
    TextFormatter::AppendFormat(sb, sFormat, a0, a1, a2, a3);
    return sb;
  }

  // The builder every Format call reuses. It starts with room for 50
  // characters and grows when a result needs more.
  static std::string& SharedBuilder();
  static constexpr std::size_t InitialCapacity = 50;
};

template <class T>
void TextFormatter::AppendValue(std::string& sb, const T& value, int iPadAmount, int iBase, int iDecimalPlaces) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, std::int32_t>) {
    AppendInt(sb, value, iPadAmount, '0', iBase);
  } else if constexpr (std::is_same_v<D, std::uint32_t>) {
    AppendUInt(sb, value, iPadAmount, '0', iBase, 0);
  } else if constexpr (std::is_same_v<D, float>) {
    AppendFloat(sb, value, iDecimalPlaces, iPadAmount, '0');
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    sb.append(value);
  } else if constexpr (std::is_array_v<D> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<D>>, char>) {
    sb.append(value);  // a string literal
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    if (value != nullptr) sb.append(value);
  } else {
    // Booleans, 64-bit integers, doubles, enumerations and other objects
    // write nothing, as the display formats expect.
    (void)sb;
    (void)value;
    (void)iPadAmount;
    (void)iBase;
    (void)iDecimalPlaces;
  }
}

template <class A0, class A1, class A2, class A3>
std::string& TextFormatter::AppendFormat(std::string& sb, std::string_view sFormat, const A0& a0, const A1& a1,
                                         const A2& a2, const A3& a3) {
  std::size_t iRun = 0;  // start of the pending verbatim text
  std::size_t i = 0;
  while (i < sFormat.size()) {
    if (sFormat[i] != '{') {
      ++i;
      continue;
    }
    sb.append(sFormat.substr(iRun, i - iRun));
    if (i + 1 < sFormat.size() && sFormat[i + 1] == '{') {
      sb.push_back('{');
      i += 2;
      iRun = i;
      continue;
    }
    const Item item = ParseItem(sFormat, i);
    switch (item.iArg) {
      case 0: AppendValue(sb, a0, item.iPadAmount, item.iBase, item.iDecimalPlaces); break;
      case 1: AppendValue(sb, a1, item.iPadAmount, item.iBase, item.iDecimalPlaces); break;
      case 2: AppendValue(sb, a2, item.iPadAmount, item.iBase, item.iDecimalPlaces); break;
      case 3: AppendValue(sb, a3, item.iPadAmount, item.iBase, item.iDecimalPlaces); break;
      default: break;
    }
    i = item.iNext;
    iRun = i;
  }
  if (iRun < sFormat.size()) sb.append(sFormat.substr(iRun));
  return sb;
}

}  // namespace torvane
