/*
 * Expands patterns such as "{0,-8:F2}" against an array of typed arguments. FormatPattern scans
 * the text once, copies the verbatim runs and parses each item into index, alignment and format
 * string; AppendArg then picks the writer for the argument's kind. Numbers first become a Decimal,
 * a digit string with a point position, so rounding and layout work on decimal digits and not on
 * binary values. The writers return false when a format does not suit the argument, and
 * FormatPattern turns that into an exception; the partly built result is then dropped.
 */
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace torvane::format_detail {
namespace {

// Largest alignment and precision accepted; anything above is a broken pattern.
constexpr long kMaxAlignment = 1000000;
constexpr int kMaxPrecision = 99;

// Callers rely on this not returning: the code after a call assumes the tested condition no longer
// holds. The position is a byte offset into the pattern.
[[noreturn]] void Fail(std::string_view sPattern, std::size_t iPos, const char* pWhat) {
  std::string s = "Format: ";
  s += pWhat;
  s += " at position ";
  s += std::to_string(iPos);
  s += " of \"";
  s += sPattern;
  s += '"';
  throw std::invalid_argument(s);
}

// A decimal number as significant digits and the position of the decimal
// point: the value is 0.d1d2d3... times 10^m_iPoint.
struct Decimal {
  // Not null-terminated. A 64-bit integer brings at most 20 digits and FromFloating at most 17, so
  // 32 are enough.
  char m_aDigits[32];
  int m_iCount = 0;
  // 123.45 is held as digits 12345 with point 3, and 0.00123 as digits 123 with point -2.
  int m_iPoint = 0;
  bool m_bNegative = false;
};

// Digits of |v| for an integer.
Decimal FromInteger(unsigned long long u, bool bNegative) {
  // Trailing zeros stay, unlike in FromFloating, because the D format writes and counts these
  // digits directly: 1200 is four digits with point 4.
  Decimal d;
  d.m_bNegative = bNegative;
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, u);
  d.m_iCount = static_cast<int>(r.ptr - buf);
  for (int i = 0; i < d.m_iCount; ++i) d.m_aDigits[i] = buf[i];
  d.m_iPoint = d.m_iCount;
  return d;
}

// The value rounded to `iDigits` significant digits (1..17), trailing zeros
// dropped. Finite values only.
template <class T>
Decimal FromFloating(T v, int iDigits) {
  Decimal d;
  d.m_bNegative = std::signbit(v);
  char buf[64];
  // The precision counts only the digits after the point, hence one less than iDigits. 1234.5 with
  // 7 digits is written 1.234500e+03 and ends up as digits 12345 with point 4.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, iDigits - 1);
  const char* p = buf;
  const char* end = r.ptr;
  if (*p == '-') ++p;
  int n = 0;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') d.m_aDigits[n++] = *p;
  int iExp = 0;
  // from_chars accepts a minus sign but no plus, so a plus is stepped over along with the 'e'.
  if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, iExp);
  while (n > 0 && d.m_aDigits[n - 1] == '0') --n;
  d.m_iCount = n;
  // Scientific form has one digit before the point and Decimal has none, so the point moves by
  // one.
  d.m_iPoint = iExp + 1;
  if (n == 0) d.m_bNegative = false;  // zero has no sign
  return d;
}

// Rounds half away from zero so that `iDecimals` digits stay after the point.
void RoundToDecimals(Decimal& d, int iDecimals) {
  // Can be negative: 0.004 to one decimal has point -2, so iKeep is -1. The value is then below
  // half of the last decimal and becomes zero.
  const int iKeep = d.m_iPoint + iDecimals;  // digits kept
  // Nothing to cut off; AppendFixed fills the missing decimals with zeros.
  if (iKeep >= d.m_iCount) return;
  if (iKeep < 0) {
    d.m_iCount = 0;
  } else {
    // The first dropped digit alone decides, since exactly half also goes up. With iKeep 0 this is
    // the leading digit, as for 0.5 to no decimals, which becomes 1.
    const bool bUp = d.m_aDigits[iKeep] >= '5';
    d.m_iCount = iKeep;
    if (bUp) {
      // The carry runs left over the nines, which turn into zeros and are simply dropped. 1.296 to
      // two decimals becomes digits 13, written 1.30.
      int i = iKeep - 1;
      while (i >= 0 && d.m_aDigits[i] == '9') --i;
      // All kept digits were nines, or none were kept, so a new leading 1 moves the point: 9.995
      // to two decimals becomes digit 1 with point 2, written 10.00.
      if (i < 0) {
        d.m_aDigits[0] = '1';
        d.m_iCount = 1;
        ++d.m_iPoint;
      } else {
        ++d.m_aDigits[i];
        d.m_iCount = i + 1;
      }
    }
  }
  while (d.m_iCount > 0 && d.m_aDigits[d.m_iCount - 1] == '0') --d.m_iCount;
  // A negative value rounded away to nothing loses its sign, so -0.001 with F2 gives 0.00.
  if (d.m_iCount == 0) d.m_bNegative = false;
}

// Zeros on both sides of the stored digits serve as padding: 0.05 is digit 5 with point -1, so the
// first decimal reads index -1 and gives 0.
char DigitAt(const Decimal& d, int i) { return (i >= 0 && i < d.m_iCount) ? d.m_aDigits[i] : '0'; }

// Cuts and does not round; a value with more decimals than iDecimals has to go through
// RoundToDecimals first.
void AppendFixed(std::string& out, const Decimal& d, int iDecimals) {
  if (d.m_bNegative) out += '-';
  if (d.m_iPoint <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.m_iPoint; ++i) out += DigitAt(d, i);
  }
  if (iDecimals > 0) {
    out += '.';
    for (int i = 0; i < iDecimals; ++i) out += DigitAt(d, d.m_iPoint + i);
  }
}

// General form: fixed point unless the exponent is -5 or below or reaches the
// precision, as the engine writes numbers.
void AppendGeneral(std::string& out, const Decimal& d, int iPrecision) {
  if (d.m_iCount == 0) {
    out += '0';
    return;
  }
  const int iExp = d.m_iPoint - 1;
  // With precision 7, 1234567 has exponent 6 and stays fixed, while 12345678 becomes 1.234568E+07.
  // At the small end 0.00012 stays fixed and 0.000012 becomes 1.2E-05.
  if (iExp > -5 && iExp < iPrecision) {
    const int iDecimals = d.m_iCount > d.m_iPoint ? d.m_iCount - d.m_iPoint : 0;
    AppendFixed(out, d, iDecimals);
    return;
  }
  if (d.m_bNegative) out += '-';
  out += d.m_aDigits[0];
  if (d.m_iCount > 1) {
    out += '.';
    out.append(d.m_aDigits + 1, static_cast<std::size_t>(d.m_iCount - 1));
  }
  out += 'E';
  out += iExp < 0 ? '-' : '+';
  const int iAbs = iExp < 0 ? -iExp : iExp;
  if (iAbs < 10) out += '0';
  out += std::to_string(iAbs);
}

// A parsed format string: letter (0 when empty) and precision (-1 when absent).
struct Spec {
  char m_cLetter = 0;
  int m_iPrecision = -1;
};

// Accepts F, D or G in either case with up to two digits. A false result is not yet an error,
// because the caller ignores the format for text, bool and char arguments.
bool ParseSpec(std::string_view s, Spec& spec) {
  if (s.empty()) return true;
  const char c = s[0];
  spec.m_cLetter = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (spec.m_cLetter != 'F' && spec.m_cLetter != 'D' && spec.m_cLetter != 'G') return false;
  if (s.size() == 1) return true;
  if (s.size() > 3) return false;
  int p = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    p = p * 10 + (s[i] - '0');
  }
  spec.m_iPrecision = p;
  return p <= kMaxPrecision;
}

template <class T>
bool AppendFloating(std::string& out, T v, const Spec& spec, int iDefaultDigits) {
  // NaN and the infinities have no digits for a Decimal, so they are written before the letter is
  // looked at, and even D passes for them.
  if (std::isnan(v)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  switch (spec.m_cLetter) {
    case 0: AppendGeneral(out, FromFloating(v, iDefaultDigits), iDefaultDigits); return true;
    case 'G': {
      // G0 means the same as plain G.
      int iDigits = spec.m_iPrecision <= 0 ? iDefaultDigits : spec.m_iPrecision;
      if (iDigits > 17) iDigits = 17;
      AppendGeneral(out, FromFloating(v, iDigits), iDigits);
      return true;
    }
    case 'F': {
      const int iDecimals = spec.m_iPrecision < 0 ? 2 : spec.m_iPrecision;
      // Rounds twice: first to the type's default digits, then to the decimals asked for. The
      // double 2.675 lies slightly below that number in binary, but 15 digits restore 2.675 and F2
      // gives 2.68.
      Decimal d = FromFloating(v, iDefaultDigits);
      RoundToDecimals(d, iDecimals);
      AppendFixed(out, d, iDecimals);
      return true;
    }
    default: return false;  // D is for integers only
  }
}

bool AppendInteger(std::string& out, unsigned long long uMagnitude, bool bNegative, const Spec& spec) {
  Decimal d = FromInteger(uMagnitude, bNegative && uMagnitude != 0);
  switch (spec.m_cLetter) {
    case 0:
    // G's precision has no effect on integers: 1234 with G2 is still written in full.
    case 'G': AppendFixed(out, d, 0); return true;
    case 'F': AppendFixed(out, d, spec.m_iPrecision < 0 ? 2 : spec.m_iPrecision); return true;
    case 'D': {
      if (d.m_bNegative) out += '-';
      // The precision is a minimum digit count without the sign, so -5 with D3 gives -005.
      for (int i = d.m_iCount; i < spec.m_iPrecision; ++i) out += '0';
      out.append(d.m_aDigits, static_cast<std::size_t>(d.m_iCount));
      return true;
    }
    default: return false;
  }
}

unsigned long long Magnitude(long long v) {
  // Negating the smallest long long would overflow; the unsigned subtraction wraps to the right
  // magnitude instead.
  return v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

bool AppendArg(std::string& out, const FormatArg& a, const Spec& spec) {
  switch (a.m_eKind) {
    case FormatArg::EKind::Int: return AppendInteger(out, Magnitude(a.m_lInt), a.m_lInt < 0, spec);
    case FormatArg::EKind::UInt: return AppendInteger(out, a.m_ulUInt, false, spec);
    case FormatArg::EKind::Float: return AppendFloating(out, a.m_fFloat, spec, 7);
    case FormatArg::EKind::Double: return AppendFloating(out, a.m_dDouble, spec, 15);
    case FormatArg::EKind::Bool: out += a.m_bBool ? "True" : "False"; return true;
    case FormatArg::EKind::Char: out += a.m_cChar; return true;
    case FormatArg::EKind::Text: out += a.m_sText; return true;
    case FormatArg::EKind::Enum:
      if (spec.m_cLetter == 'D') return AppendInteger(out, Magnitude(a.m_lInt), a.m_lInt < 0, spec);
      // An enumeration argument gives its name, or its number when the name is empty. D forces the
      // number; F, or G with a precision, is refused.
      if (spec.m_cLetter == 0 || (spec.m_cLetter == 'G' && spec.m_iPrecision < 0)) {
        if (a.m_sText.empty()) return AppendInteger(out, Magnitude(a.m_lInt), a.m_lInt < 0, Spec{});
        out += a.m_sText;
        return true;
      }
      return false;
  }
  return false;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter takes
// one column of the alignment.
std::size_t CountCodePoints(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string FormatPattern(std::string_view sPattern, const FormatArg* pArgs, std::size_t iCount) {
  std::string out;
  out.reserve(sPattern.size() + 16);
  std::string item;  // one formatted item, reused for alignment
  const std::size_t n = sPattern.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = sPattern[i];
    if (c == '}') {
      if (i + 1 < n && sPattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Fail(sPattern, i, "unmatched '}'");
    }
    if (c != '{') {
      // Copy the verbatim run up to the next brace in one go.
      const std::size_t next = sPattern.find_first_of("{}", i);
      const std::size_t end = next == std::string_view::npos ? n : next;
      out.append(sPattern.data() + i, end - i);
      i = end;
      continue;
    }
    if (i + 1 < n && sPattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    const std::size_t iStart = i;
    ++i;  // past '{'
    // Index.
    if (i >= n || sPattern[i] < '0' || sPattern[i] > '9') Fail(sPattern, iStart, "format item without an index");
    std::size_t iIndex = 0;
    while (i < n && sPattern[i] >= '0' && sPattern[i] <= '9') {
      iIndex = iIndex * 10 + static_cast<std::size_t>(sPattern[i] - '0');
      // Tested after every digit, so a long run of digits fails here before the index can
      // overflow.
      if (iIndex >= 16) Fail(sPattern, iStart, "format item index above 15");
      ++i;
    }
    while (i < n && sPattern[i] == ' ') ++i;
    // Alignment.
    long iAlign = 0;
    if (i < n && sPattern[i] == ',') {
      ++i;
      while (i < n && sPattern[i] == ' ') ++i;
      bool bLeft = false;
      if (i < n && sPattern[i] == '-') {
        bLeft = true;
        ++i;
      }
      if (i >= n || sPattern[i] < '0' || sPattern[i] > '9') Fail(sPattern, iStart, "malformed alignment");
      while (i < n && sPattern[i] >= '0' && sPattern[i] <= '9') {
        iAlign = iAlign * 10 + (sPattern[i] - '0');
        if (iAlign >= kMaxAlignment) Fail(sPattern, iStart, "alignment too large");
        ++i;
      }
      while (i < n && sPattern[i] == ' ') ++i;
      // The sign carries the side from here on: negative pads on the right, positive on the left,
      // and zero means no padding.
      if (bLeft) iAlign = -iAlign;
    }
    // Format string.
    std::string_view sSpec;
    if (i < n && sPattern[i] == ':') {
      ++i;
      const std::size_t iSpecStart = i;
      // The first '}' ends the format string; a doubled brace is not an escape here.
      while (i < n && sPattern[i] != '}') {
        if (sPattern[i] == '{') Fail(sPattern, i, "'{' inside a format string");
        ++i;
      }
      sSpec = sPattern.substr(iSpecStart, i - iSpecStart);
    }
    if (i >= n) Fail(sPattern, iStart, "unclosed format item");
    if (sPattern[i] != '}') Fail(sPattern, i, "unexpected character in format item");
    ++i;  // past '}'
    // Has to come before pArgs is read below.
    if (iIndex >= iCount) Fail(sPattern, iStart, "format item index has no argument");

    Spec spec;
    const bool bSpecOk = ParseSpec(sSpec, spec);
    const FormatArg& a = pArgs[iIndex];
    // These kinds have no numeric format, so whatever follows the colon is dropped for them, even
    // if ParseSpec refused it.
    const bool bIgnoresSpec = a.m_eKind == FormatArg::EKind::Text || a.m_eKind == FormatArg::EKind::Bool ||
                              a.m_eKind == FormatArg::EKind::Char;
    if (!bSpecOk && !bIgnoresSpec) Fail(sPattern, iStart, "unsupported format string");

    if (iAlign == 0) {
      if (!AppendArg(out, a, bIgnoresSpec ? Spec{} : spec))
        Fail(sPattern, iStart, "format string does not suit the argument");
      continue;
    }
    item.clear();
    if (!AppendArg(item, a, bIgnoresSpec ? Spec{} : spec))
      Fail(sPattern, iStart, "format string does not suit the argument");
    // The width is a minimum: 42 with alignment 6 gets four spaces in front, with -6 four behind,
    // and a longer item is kept whole.
    const std::size_t iWidth = static_cast<std::size_t>(iAlign < 0 ? -iAlign : iAlign);
    const std::size_t iLength = CountCodePoints(item);
    const std::size_t iPad = iLength < iWidth ? iWidth - iLength : 0;
    if (iAlign > 0) out.append(iPad, ' ');
    out += item;
    if (iAlign < 0) out.append(iPad, ' ');
  }
  return out;
}

}  // namespace torvane::format_detail
