/*
 * Checks the tables that tie enumeration values to names: their order, lookup by index, the step
 * to the next value, and parsing with or without regard to case. The enumerations at the top each
 * stand for one kind of table (sparse, signed byte, dense with aliases, names differing in case,
 * declared apart), and the tests pick the one that shows a rule. EnumNames gives the full
 * interface, while EnumName and EnumToString turn a single value into text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/EnumNames.h"

namespace torvane::enum_names_test {

// Sparse, with a negative value that must sort last.
#define TEST_RANK_LIST(X) X(None, -1) X(Low, 0) X(High, 10) X(Mid, 5)
TORVANE_ENUM(ETestRank, std::int32_t, TEST_RANK_LIST)

// Signed byte: -128 and -1 read as 128 and 255.
#define TEST_BYTE_LIST(X) X(Minus1, -1) X(Lowest, -128) X(Zero, 0) X(Highest, 127)
TORVANE_ENUM(ETestByte, std::int8_t, TEST_BYTE_LIST)

// Dense, with aliases: the first row of a value names it.
#define TEST_SLOT_LIST(X) X(None, 0) X(First, 0) X(Second, 1) X(Other, 1) X(Third, 2)
TORVANE_ENUM(ETestSlot, std::uint8_t, TEST_SLOT_LIST)

// Two names that differ only in case.
#define TEST_CASE_LIST(X) X(Alpha, 1) X(ALPHA, 2) X(Beta, 3)
TORVANE_ENUM(ETestCase, std::int32_t, TEST_CASE_LIST)

// An enumeration declared apart from its table.
enum class ETestPlain : std::uint16_t { Zero = 0, Big = 60000 };
TORVANE_ENUM_NAMES(ETestPlain, {Zero, "Zero"}, {Big, "Big"})

template <class E>
std::vector<E> ValuesOf() {
  // Copied into a vector so that a whole order can be compared, and printed on failure, in one
  // check.
  const auto v = EnumNames<E>::Values();
  return {v.begin(), v.end()};
}

TEST(EnumNames, ValuesAreOrderedAsUnsignedNumbers) {
  EXPECT_EQ(ValuesOf<ETestRank>(),
            (std::vector<ETestRank>{ETestRank::Low, ETestRank::Mid, ETestRank::High, ETestRank::None}));
  // As unsigned bytes the order is 0, 127, 128, 255, so -128 comes before -1 and both follow the
  // positive values.
  EXPECT_EQ(ValuesOf<ETestByte>(),
            (std::vector<ETestByte>{ETestByte::Zero, ETestByte::Highest, ETestByte::Lowest, ETestByte::Minus1}));
  // 60000 does not fit a signed 16-bit number. Read as one it would be -5536 and sort ahead of
  // Zero.
  EXPECT_EQ(ValuesOf<ETestPlain>(), (std::vector<ETestPlain>{ETestPlain::Zero, ETestPlain::Big}));
}

TEST(EnumNames, IndexAndNextFollowTheValueOrder) {
  using N = EnumNames<ETestRank>;
  EXPECT_EQ(N::Index(ETestRank::Low), 0);
  EXPECT_EQ(N::Index(ETestRank::Mid), 1);
  EXPECT_EQ(N::Index(ETestRank::None), 3);
  // 7 lies between the members 5 and 10, so a search ends beside a real entry and must still check
  // for an exact match.
  EXPECT_EQ(N::Index(static_cast<ETestRank>(7)), -1);

  EXPECT_EQ(N::Next(ETestRank::Low), ETestRank::Mid);
  EXPECT_EQ(N::Next(ETestRank::High), ETestRank::None);
  EXPECT_EQ(N::Next(ETestRank::None), ETestRank::None);           // the last gives itself
  EXPECT_EQ(N::Next(static_cast<ETestRank>(7)), ETestRank::Low);  // a non-member gives the first
  EXPECT_EQ(EnumNames<ETestByte>::Next(ETestByte::Lowest), ETestByte::Minus1);

  // Dense path.
  using S = EnumNames<ETestSlot>;
  // Values without gaps can be looked up directly, so the limits matter: 3 is the first number
  // past the end, and 200 is far beyond it.
  EXPECT_EQ(S::Index(ETestSlot::Third), 2);
  EXPECT_EQ(S::Index(static_cast<ETestSlot>(3)), -1);
  EXPECT_EQ(S::Next(ETestSlot::Third), ETestSlot::Third);
  EXPECT_EQ(S::Next(static_cast<ETestSlot>(200)), ETestSlot::None);
}

TEST(EnumNames, NameOfValueOrNumberWhenUnnamed) {
  EXPECT_EQ(EnumName(ETestRank::None), "None");
  EXPECT_EQ(EnumName(ETestRank::High), "High");
  EXPECT_EQ(EnumName(static_cast<ETestRank>(7)), "");
  // An unnamed value is written as a signed number when the underlying type is signed: -7 and not
  // 4294967289. The unsigned 65535 below must not turn into -1.
  EXPECT_EQ(EnumToString(static_cast<ETestRank>(-7)), "-7");
  EXPECT_EQ(EnumToString(static_cast<ETestByte>(-100)), "-100");
  EXPECT_EQ(EnumToString(static_cast<ETestPlain>(65535)), "65535");
  EXPECT_EQ(EnumToString(ETestPlain::Big), "Big");
  EXPECT_EQ(EnumName(ETestByte::Lowest), "Lowest");
}

TEST(EnumNames, AliasesParseToOneValueThatAppearsOnce) {
  using S = EnumNames<ETestSlot>;
  // Count covers distinct values and Entries covers rows: five names here share the three values
  // 0, 1 and 2.
  EXPECT_EQ(S::Count(), 3u);
  EXPECT_EQ(S::Entries().size(), 5u);
  EXPECT_EQ(S::Parse("First"), ETestSlot::None);
  EXPECT_EQ(S::Parse("Other"), ETestSlot::Second);
  EXPECT_EQ(S::Name(ETestSlot::First), "None");
  EXPECT_EQ(S::Name(ETestSlot::Other), "Second");
}

TEST(EnumNames, ExactParseIsCaseSensitive) {
  using R = EnumNames<ETestRank>;
  EXPECT_EQ(R::Parse("Mid"), ETestRank::Mid);
  EXPECT_EQ(R::Parse("mid"), std::nullopt);
  EXPECT_EQ(R::Parse("Mid "), std::nullopt);
  EXPECT_EQ(R::Parse(""), std::nullopt);
  EXPECT_EQ(R::Parse("5"), std::nullopt);  // numbers are not names
  EXPECT_EQ(R::ParseIgnoreCase("mID"), ETestRank::Mid);
  // Ignoring case still needs the full length to match; neither a prefix nor a longer word will
  // do.
  EXPECT_EQ(R::ParseIgnoreCase("Mi"), std::nullopt);
  EXPECT_EQ(R::ParseIgnoreCase("Midd"), std::nullopt);
}

TEST(EnumNames, CaseOnlyDifferencesKeepExactNamesApart) {
  using C = EnumNames<ETestCase>;
  EXPECT_EQ(C::Parse("Alpha"), ETestCase::Alpha);
  EXPECT_EQ(C::Parse("ALPHA"), ETestCase::ALPHA);
  EXPECT_EQ(C::ParseIgnoreCase("alpha"), ETestCase::Alpha);  // declared first
  // Even a spelling that matches the second name exactly gives the first declared one, so callers
  // who need ALPHA have to use the exact Parse.
  EXPECT_EQ(C::ParseIgnoreCase("ALPHA"), ETestCase::Alpha);
  EXPECT_EQ(C::ParseIgnoreCase("BETA"), ETestCase::Beta);
}

TEST(EnumNames, TryParseGivesTheDefaultOnFailure) {
  // Starts at a value other than zero so that the overwrite shows: a failed parse does not leave
  // the old value, it sets 0, which is Low here. Callers cannot keep a fallback in the variable.
  ETestRank e = ETestRank::High;
  EXPECT_FALSE(EnumNames<ETestRank>::TryParse("high", e));
  EXPECT_EQ(e, static_cast<ETestRank>(0));
  EXPECT_TRUE(EnumNames<ETestRank>::TryParse("high", e, true));
  EXPECT_EQ(e, ETestRank::High);
  EXPECT_TRUE(EnumNames<ETestRank>::TryParse("None", e));
  EXPECT_EQ(e, ETestRank::None);
}

// Used by one test only, so that its index is first built there.
#define TEST_THREADED_LIST(X) X(A, 0) X(B, 40) X(C, 20)
TORVANE_ENUM(ETestThreaded, std::int32_t, TEST_THREADED_LIST)

TEST(EnumNames, FirstUseFromManyThreadsBuildsOneIndex) {
  std::vector<std::thread> threads;
  // Begins at -2, which is neither a valid index nor the -1 of a non-member, so a thread that
  // wrote nothing would be noticed. Each thread writes its own element, and all are joined before
  // the read, so no lock is needed.
  std::vector<int> results(8, -2);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&results, t] { results[t] = EnumNames<ETestThreaded>::Index(ETestThreaded::B); });
  for (auto& th : threads) th.join();
  // Sorted by value the order is A (0), C (20), B (40), which puts B at index 2 although it is
  // declared second.
  for (int r : results) EXPECT_EQ(r, 2);
}

}  // namespace torvane::enum_names_test
