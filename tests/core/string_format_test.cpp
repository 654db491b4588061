// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/StringFormat.h"

namespace torvane {
namespace {

// ---- Number writers ---------------------------------------------------------

TEST(TextFormatterTest, UIntFieldAndBase) {
  struct Case {
    uint32_t uValue;
    int iPad;
    char cPad;
    int iBase;
    int iMinDigits;
    const char* pExpected;
  };
  const Case cases[] = {
      {0, 0, '0', 10, 0, "0"},
      {255, 4, '0', 16, 0, "00FF"},
      {255, 0, '0', 16, 0, "FF"},
      {4294967295u, 0, '0', 10, 0, "4294967295"},
      {4294967295u, 0, '0', 16, 0, "FFFFFFFF"},
      {5, 3, ' ', 10, 0, "  5"},
      {5, 0, '0', 2, 0, "101"},
      {7, 1, '0', 10, 4, "0007"},      // the larger of pad and minimum digits
      {12345, 2, '0', 10, 0, "12345"},  // the field never cuts digits
  };
  for (const Case& c : cases) {
    std::string sb = "<";
    TextFormatter::AppendUInt(sb, c.uValue, c.iPad, c.cPad, c.iBase, c.iMinDigits);
    EXPECT_EQ(sb, std::string("<") + c.pExpected) << c.uValue << " base " << c.iBase;
  }
}

TEST(TextFormatterTest, IntSignAndPad) {
  struct Case {
    int32_t iValue;
    int iPad;
    int iBase;
    const char* pExpected;
  };
  const Case cases[] = {
      {0, 0, 10, "0"},
      {-5, 3, 10, "-005"},  // the pad counts digits only
      {42, 0, 10, "42"},
      {-255, 0, 16, "-FF"},
      {INT32_MIN, 0, 10, "-2147483648"},
      {INT32_MAX, 0, 10, "2147483647"},
  };
  for (const Case& c : cases) {
    std::string sb;
    TextFormatter::AppendInt(sb, c.iValue, c.iPad, '0', c.iBase);
    EXPECT_EQ(sb, c.pExpected) << c.iValue;
  }
}

TEST(TextFormatterTest, FloatRounding) {
  struct Case {
    float fValue;
    int iPlaces;
    int iPad;
    const char* pExpected;
  };
  const Case cases[] = {
      {2.5f, 0, 0, "3"},  // halves away from zero
      {-2.5f, 0, 0, "-3"},
      {2.4f, 0, 0, "2"},
      {-0.3f, 0, 0, "0"},
      {1.05f, 2, 0, "1.05"},
      {3.0f, 5, 0, "3.00000"},
      {1.5f, 2, 0, "1.50"},
      {1.5f, 2, 3, "001.50"},  // the pad applies to the integer part
      {123.456f, 1, 0, "123.5"},
      {-7.25f, 2, 0, "-7.25"},
  };
  for (const Case& c : cases) {
    std::string sb;
    TextFormatter::AppendFloat(sb, c.fValue, c.iPlaces, c.iPad, '0');
    EXPECT_EQ(sb, c.pExpected) << c.fValue << " at " << c.iPlaces;
  }
}

// A fraction that rounds to a whole unit carries into the integer part, and a
// value between -1 and 0 keeps its sign.
TEST(TextFormatterTest, FloatCarryAndSmallNegatives) {
  struct Case {
    float fValue;
    int iPlaces;
    const char* pExpected;
  };
  const Case cases[] = {
      {1.996f, 2, "2.00"},
      {9.9999f, 2, "10.00"},
      {0.9996f, 3, "1.000"},
      {-1.996f, 2, "-2.00"},
      {-0.5f, 2, "-0.50"},
      {-0.25f, 1, "-0.3"},
      {-0.05f, 5, "-0.05000"},
      {-0.999f, 2, "-1.00"},
      {-0.001f, 2, "0.00"},  // rounds to zero: no sign
      {-0.0f, 2, "0.00"},
  };
  for (const Case& c : cases) {
    std::string sb;
    TextFormatter::AppendFloat(sb, c.fValue, c.iPlaces);
    EXPECT_EQ(sb, c.pExpected) << c.fValue << " at " << c.iPlaces;
  }
}

TEST(TextFormatterTest, FloatOutsideIntegerRangeStaysDefined) {
  std::string sb;
  TextFormatter::AppendFloat(sb, std::numeric_limits<float>::quiet_NaN(), 2);
  EXPECT_EQ(sb, "0.00");
  sb.clear();
  TextFormatter::AppendFloat(sb, 1e20f, 0);
  EXPECT_EQ(sb, "2147483647");
  sb.clear();
  TextFormatter::AppendFloat(sb, -std::numeric_limits<float>::infinity(), 2);
  EXPECT_EQ(sb, "-2147483648.00");
}

// ---- Composite formats --------------------------------------------------------

TEST(TextFormatterTest, FormatItems) {
  struct Case {
    const char* pFormat;
    std::string (*Run)(const char*);
    const char* pExpected;
  };
  auto withInt = [](const char* f) { return StringFormat::Format(f, 7); };
  auto with255 = [](const char* f) { return StringFormat::Format(f, 255); };
  auto withUInt = [](const char* f) { return StringFormat::Format(f, 255u); };
  auto withFloat = [](const char* f) { return StringFormat::Format(f, 1.5f); };
  auto withText = [](const char* f) { return StringFormat::Format(f, std::string("abc")); };
  const Case cases[] = {
      {"{0:000}", +withInt, "007"},
      {"{0:X}", +with255, "FF"},
      {"{0:X4}", +with255, "00FF"},
      {"{0:00X}", +with255, "FF"},  // pad 2, no digit after X: FF already fills it
      {"{0:0000X}", +with255, "00FF"},
      {"{0:X4}", +withUInt, "00FF"},
      {"{0:.00}", +withFloat, "1.50"},
      {"{0}", +withFloat, "1.50000"},  // the default five places
      {"{0:00.0}", +withFloat, "01.5"},
      {"{0:.}", +withFloat, "2"},  // no zeros after the point: rounded to a whole
      {"{0}", +withText, "abc"},
      {"{0:000}", +withText, "abc"},  // strings ignore the pad
      {"{0:abc}", +withInt, "7"},     // an unknown number format is skipped
      {"[{{0}]", +withInt, "[{0}]"},  // "{{" is one brace, then text as usual
      {"a}b", +withInt, "a}b"},       // a lone closing brace is text
      {"{0}}", +withInt, "7}"},
      {"{4}|{a}|{}", +withInt, "||"},  // no such argument: nothing
      {"x{0}", +withInt, "x7"},
      {"", +withInt, ""},
      {"{0", +withInt, ""},     // unfinished item: nothing of it
      {"ab{0:00", +withInt, "ab"},
      {"ab{", +withInt, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Run(c.pFormat), c.pExpected) << c.pFormat;
}

TEST(StringFormatTest, ArgumentsByPositionAndType) {
  EXPECT_EQ(StringFormat::Format("{0}/{1}", 3), "3/0");  // missing arguments are 0
  EXPECT_EQ(StringFormat::Format("{10}", 1, 2), "2");    // only the first character is the index
  EXPECT_EQ(StringFormat::Format("{3}{2}{1}{0}", 1, 2, 3, 4), "4321");
  EXPECT_EQ(StringFormat::Format("{0}:{1:00}{2}", 5, 7, std::string_view("pm")), "5:07pm");
  EXPECT_EQ(StringFormat::Format("{0}_{1}", std::string("Sword"), "Red"), "Sword_Red");
  EXPECT_EQ(StringFormat::Format("{0}", -12), "-12");
  // Types without a writer print nothing.
  EXPECT_EQ(StringFormat::Format("[{0}][{1}][{2}]", true, 5.0, int64_t{9}), "[][][]");
  EXPECT_EQ(StringFormat::Format("[{0}]", static_cast<const char*>(nullptr)), "[]");
}

TEST(StringFormatTest, CallsAreIndependent) {
  const std::string a = StringFormat::Format("x{0}", 12);
  const std::string b = StringFormat::Format("x{0}", 3);
  EXPECT_EQ(a, "x12");
  EXPECT_EQ(b, "x3");
}

// The shared builder starts at 50 characters but longer results still come out
// whole.
TEST(StringFormatTest, LongResultsGrowTheBuilder) {
  const std::string sLong(80, 'a');
  const std::string s = StringFormat::Format("{0}-{1}-{0}", sLong, INT32_MIN);
  EXPECT_EQ(s, sLong + "--2147483648-" + sLong);
  EXPECT_EQ(StringFormat::Format("{0}", 1), "1");
}

}  // namespace
}  // namespace torvane
