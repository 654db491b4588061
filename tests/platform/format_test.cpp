/*
 * Pins down the exact text that Format produces from patterns with numbered items, an optional
 * width and an optional format string. Tests with many patterns hand a list of result and expected
 * text to ExpectCases, grouped by rule: escapes, default forms, decimals, alignment. The last
 * tests cover malformed patterns, which must throw std::invalid_argument with the pattern in the
 * message instead of giving partial text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Format.h"

namespace torvane::format_test {

#define TEST_COLOUR_LIST(X) X(None, -1) X(Red, 0) X(Green, 1)
// The member with value -1 shows that the numeric form of an enumeration keeps its sign.
TORVANE_ENUM(ETestColour, std::int32_t, TEST_COLOUR_LIST)

struct Case {
  // The result is owned, while the expected text is only viewed and so should come from a literal.
  std::string sGot;
  std::string_view sWant;
};

// The results are all made before this is entered, so a Format call that throws ends the test
// without comparing any case.
void ExpectCases(std::initializer_list<Case> cases) {
  int i = 0;
  for (const Case& c : cases) {
    // The comparisons share this one line, so the index, counted from 0, is what leads back to the
    // failing entry.
    EXPECT_EQ(c.sGot, c.sWant) << "case " << i;
    ++i;
  }
}

TEST(Format, ItemsEscapesAndVerbatimText) {
  // Doubled braces stand for single ones. "{{{0}}}" reads as an escaped brace, the item, then
  // another escaped brace, giving "{5}".
  ExpectCases({
      {Format("x{0}", 12), "x12"},
      {Format("{0}/{1}", 3, 10), "3/10"},
      {Format("{1}{0}{1}", "a", "b"), "bab"},
      {Format("{0}m", 25), "25m"},
      {Format("{{{0}}}", 5), "{5}"},
      {Format("}}{{"), "}{"},
      {Format("no items"), "no items"},
      {Format(""), ""},
      {Format("{0}%", 50), "50%"},
      {Format(" {0} ", "x"), " x "},
      {Format("生命值{0}/{1}", 90, 100), "生命值90/100"},
      {Format("召唤{0}", "Roshi"), "召唤Roshi"},
  });
}

TEST(Format, SixteenArguments) {
  // Indexes may have two digits: {15} is the sixteenth argument, not {1} followed by a 5.
  EXPECT_EQ(Format("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}{12}{13}{14}{15}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                   13, 14, 15),
            "0123456789101112131415");
  EXPECT_EQ(Format("{15}-{0}", 'a', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "last"), "last-a");
}

TEST(Format, DefaultFormsOfArguments) {
  const char* pNull = nullptr;
  const std::string s = "text";
  // Small integer types print as numbers, and only char prints as a character. The lowest 64-bit
  // value has no positive counterpart, so it cannot be printed by negating it first. A null C
  // string counts as empty text.
  ExpectCases({
      {Format("{0}", -42), "-42"},
      {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {Format("{0}", std::uint8_t{200}), "200"},
      {Format("{0}", std::int16_t{-300}), "-300"},
      {Format("{0} {1}", true, false), "True False"},
      {Format("{0}", 'c'), "c"},
      {Format("{0}", s), "text"},
      {Format("{0}", std::string_view("view")), "view"},
      {Format("[{0}]", pNull), "[]"},
      {Format("{0}", ETestColour::Green), "Green"},
      {Format("{0}", ETestColour::None), "None"},
      {Format("{0}", static_cast<ETestColour>(9)), "9"},
      {Format("{0:D}", ETestColour::Green), "1"},
      {Format("{0:D}", ETestColour::None), "-1"},
  });
}

TEST(Format, FloatingPointDefaultForm) {
  // A float is rounded to seven significant digits and a double to fifteen, with trailing zeros
  // dropped: 209.99998f becomes 210 and 0.1 + 0.2 becomes 0.3. Exponents take over for a float at
  // 1e7 and for values below 0.0001, and have at least two digits.
  ExpectCases({
      {Format("{0}", 37.5f), "37.5"},
      {Format("{0}", 0.167f), "0.167"},
      {Format("{0}", 113.0625f), "113.0625"},
      {Format("{0}", 209.99998f), "210"},
      {Format("{0}", 2.09f), "2.09"},
      {Format("{0}", 100.0f), "100"},
      {Format("{0}", -2.5f), "-2.5"},
      {Format("{0}", -0.0f), "0"},
      {Format("{0}", 0.0), "0"},
      {Format("{0}", 1.0f / 3.0f), "0.3333333"},
      {Format("{0}", 1.0 / 3.0), "0.333333333333333"},
      {Format("{0}", 0.1 + 0.2), "0.3"},
      {Format("{0}", 1234567.0f), "1234567"},
      {Format("{0}", 0.0001f), "0.0001"},
      {Format("{0}", 1e7f), "1E+07"},
      {Format("{0}", 0.00001f), "1E-05"},
      {Format("{0}", 1.5e-6), "1.5E-06"},
      {Format("{0}", 1e300), "1E+300"},
      {Format("{0}", -3.4028235e38f), "-3.402823E+38"},
      {Format("{0}", std::nanf("")), "NaN"},
      {Format("{0}", std::numeric_limits<float>::infinity()), "Infinity"},
      {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
  });
}

TEST(Format, FixedDecimalsAndPaddedIntegers) {
  // A float is first cut to its seven digits and then rounded to the decimals asked for. 2.675f is
  // stored slightly below 2.675, but its seven digits are 2.675000, so the result is 2.68. For the
  // same reason 123456789.0f ends in zeros. D pads the digits alone, so -5 with D3 is -005.
  ExpectCases({
      {Format("{0:F2}", 3.14159f), "3.14"},
      {Format("{0:F1}", 209.99998f), "210.0"},
      {Format("{0:f1}", 2.25f), "2.3"},  // halves away from zero
      {Format("{0:F1}", -2.25f), "-2.3"},
      {Format("{0:F2}", 2.675f), "2.68"},  // rounded from the float's seven digits
      {Format("{0:F0}", 2.5), "3"},
      {Format("{0:F0}", 0.4), "0"},
      {Format("{0:F2}", 9.999), "10.00"},
      {Format("{0:F2}", -0.001f), "0.00"},  // no minus on a zero result
      {Format("{0:F3}", 0.0005), "0.001"},
      {Format("{0:F}", 1.5f), "1.50"},
      {Format("{0:F2}", 5), "5.00"},
      {Format("{0:F1}", -3), "-3.0"},
      {Format("{0:F2}", 123456789.0f), "123456800.00"},
      {Format("{0:G3}", 3.14159), "3.14"},
      {Format("{0:G}", 2.5f), "2.5"},
      {Format("{0:D3}", 7), "007"},
      {Format("{0:D3}", -5), "-005"},
      {Format("{0:D}", 1234), "1234"},
      {Format("{0:D2}", 1234), "1234"},
      {Format("{0:d4}", 0u), "0000"},
  });
}

TEST(Format, Alignment) {
  // A positive width aligns right, a negative one left, and the format string is applied before
  // padding. The two Chinese characters take six bytes in UTF-8; counted in bytes they would get
  // no padding at width 4.
  ExpectCases({
      {Format("[{0,5}]", 42), "[   42]"},
      {Format("[{0,-5}]", 42), "[42   ]"},
      {Format("[{0,3}]", "abcd"), "[abcd]"},    // never cut
      {Format("[{0,4}]", "中文"), "[  中文]"},  // counted in characters, not bytes
      {Format("[{0,6:F1}]", 2.25f), "[   2.3]"},
      {Format("[{0,-6:D2}]", 3), "[03    ]"},
      {Format("[{0, 4}]", 1), "[   1]"},
      {Format("[{0,4 }]", 1), "[   1]"},
  });
}

TEST(Format, FormatStringIsIgnoredByTextAndBools) {
  // The same D3 and F2 are valid for numbers, so whether a format string is looked at depends on
  // the argument's type and not on the pattern alone.
  ExpectCases({
      {Format("{0:F2}", "abc"), "abc"},
      {Format("{0:whatever}", true), "True"},
      {Format("{0:D3}", 'z'), "z"},
  });
}

TEST(Format, BadPatternsThrow) {
  // Each pattern is run with the single argument 1, so index 0 is valid and the flaw in the
  // pattern itself has to cause the throw.
  const char* patterns[] = {
      "{1}",       // no such argument
      "{16}",      // above the largest index
      "{0",        // unclosed
      "{0:F2",     // unclosed after a format string
      "{0,5",      // unclosed after an alignment
      "}",         // lone closing brace
      "a}b",       //
      "{}",        // no index
      "{a}",       //
      "{ 0}",      // blank before the index
      "{0,}",      // empty alignment
      "{0,x}",     //
      "{0x}",      //
      "{0:X}",     // unsupported for a number
      "{0:F100}",  // precision too large
      "{0:N2}",    //
      "{0,1000000}", "{0:F{1}}",
  };
  for (const char* p : patterns) EXPECT_THROW(Format(p, 1), std::invalid_argument) << p;
  // These patterns are well formed; it is the argument's type that does not accept the format.
  EXPECT_THROW(Format("{0:D2}", 1.5f), std::invalid_argument);  // D is for integers
  EXPECT_THROW(Format("{0:F2}", ETestColour::Red), std::invalid_argument);
  // Fails because the item has nothing to refer to. A pattern without items is fine with no
  // arguments, as an earlier test shows.
  EXPECT_THROW(Format("{0}"), std::invalid_argument);  // no arguments at all
}

TEST(Format, ErrorNamesThePattern) {
  // Caught by hand because the message has to be read, and EXPECT_THROW checks only the type. FAIL
  // covers the case where nothing is thrown and the catch block would be skipped.
  try {
    Format("Hello {3}", 1);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Hello {3}"), std::string::npos) << e.what();
  }
}

}  // namespace torvane::format_test
