/*
 * Checks the static helpers of GameUtility through Google Test: geometry, shuffles and counters,
 * compact number storage, stored flags and time stamps, enumeration names and item grades. Most
 * cases pass literal input and compare the result, so the expected values fix rounding, limits and
 * failure behaviour. The shuffle sequence, the engine generator and the id and frame counters
 * outlive a single call, so tests that depend on their position seed or reset them first. The
 * preference tests share a fixture that opens a store and replaces the clock before each test,
 * then undoes both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameUtility.h"
#include "core/ProfileEnums.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

namespace torvane {
namespace {

// ---- Geometry -----------------------------------------------------------------

TEST(GameUtilityGeometryTest, ClampAngle) {
  // The arc runs upward from fMin to fMax and may cross 0, so fMin can be the larger number:
  // 340..20 covers 40 degrees, not 320.
  struct Case {
    float fAngle, fMin, fMax, fExpected;
  };
  const Case cases[] = {
      {350, 340, 20, 350},                                           // inside an arc across 0
      {300, 340, 20, 340},                                           // before the arc: held at its start
      {30, 340, 20, 20},                                             // past the arc: held at its end
      {-10, 0, 90, 0},                                               // becomes 350 first, which lies before 0
      {45, 0, 90, 45},     {100, 0, 90, 90}, {720 + 45, 0, 90, 45},  // whole turns fall away
      {340, 340, 20, 340},                                           // a limit stays itself
      {10, -20, 20, 10},                                             // negative limits are brought into 0..360
  };
  // The message prints the angle and its limits, since a failure in this loop would otherwise not
  // show which row it came from.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameUtility::ClampAngle(c.fAngle, c.fMin, c.fMax), c.fExpected)
        << c.fAngle << " in " << c.fMin << ".." << c.fMax;
}

TEST(GameUtilityGeometryTest, IdFromPositionTruncatesEachCoordinate) {
  // Truncation is toward zero, so the parts are 1, 0 and 3, which add up to 4. Rounding down would
  // turn -0.5 into -1 and give 3.
  EXPECT_EQ(GameUtility::IdFromPosition(Vector3(1.9f, -0.5f, 3.2f)), 4);
  // Here the parts are -1, -2 and 0, hence -3; rounding down would give -2, -3 and 0, hence -5.
  EXPECT_EQ(GameUtility::IdFromPosition(Vector3(-1.9f, -2.5f, 0.99f)), -3);
  EXPECT_EQ(GameUtility::ToVector3Int(Vector3(1.9f, -0.5f, -3.7f)), Vector3Int(1, 0, -3));
}

TEST(GameUtilityGeometryTest, SegmentIntersection) {
  // The point starts at a value that no case expects, so the checks below can only pass if the
  // call wrote to it.
  Vector2 point(9, 9);
  EXPECT_TRUE(GameUtility::SegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, point));
  EXPECT_FLOAT_EQ(point.x, 1.0f);
  EXPECT_FLOAT_EQ(point.y, 1.0f);

  // Set again to show that a parallel pair does not leave the old point in place: it is
  // overwritten with (0, 0). A caller must therefore test the returned flag, because (0, 0) can
  // also be a real crossing.
  point = Vector2(9, 9);
  EXPECT_FALSE(GameUtility::SegmentIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}, point));  // parallel
  EXPECT_FLOAT_EQ(point.x, 0.0f);
  EXPECT_FLOAT_EQ(point.y, 0.0f);

  EXPECT_TRUE(GameUtility::SegmentIntersection({0, 0}, {2, 0}, {2, 0}, {2, 3}, point));  // meet at an end
  EXPECT_FLOAT_EQ(point.x, 2.0f);
  // The two lines meet at (2, 0), but the first segment ends at x = 1, so a crossing of the lines
  // alone is not enough.
  EXPECT_FALSE(GameUtility::SegmentIntersection({0, 0}, {1, 0}, {2, -1}, {2, 1}, point));  // would cross further on
}

TEST(GameUtilityGeometryTest, ClosestPointOnSegment) {
  // Along a..b the three points project to 1.5, -0.4 and 0.4 of the length. The first two lie
  // outside 0..1 and are held at b and a; the third gives x = 4.
  const Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_TRUE(GameUtility::ClosestPointOnSegment(a, b, Vector3(15, 3, 0)).Exact(b));
  EXPECT_TRUE(GameUtility::ClosestPointOnSegment(a, b, Vector3(-4, 3, 0)).Exact(a));
  EXPECT_TRUE(GameUtility::ClosestPointOnSegment(a, b, Vector3(4, 3, 0)).Exact(Vector3(4, 0, 0)));
}

// With no direction, the projection would divide zero by zero and yield NaN. The parameter is 0
// instead, which makes the closest point the start.
TEST(GameUtilityGeometryTest, ZeroLengthSegmentGivesItsStart) {
  const Vector3 a(1, 2, 3);
  EXPECT_EQ(GameUtility::LineParameter(a, Vector3::zero(), Vector3(5, 5, 5)), 0.0f);
  const Vector3 p = GameUtility::ClosestPointOnSegment(a, a, Vector3(5, 5, 5));
  EXPECT_TRUE(p.Exact(a));
}

TEST(GameUtilityGeometryTest, LineHelpers) {
  // The line is the x axis, so only y and z count: the root of 3*3 + 4*4 is 5.
  EXPECT_FLOAT_EQ(GameUtility::DistanceToLine(Vector3::zero(), Vector3(1, 0, 0), Vector3(5, 3, 4)), 5.0f);
  // The parameter counts lengths of the direction vector, not world units: (3*2) / (2*2) = 1.5. It
  // is not held to 0..1, unlike the closest point on a segment.
  EXPECT_FLOAT_EQ(GameUtility::LineParameter(Vector3::zero(), Vector3(2, 0, 0), Vector3(3, 7, 0)), 1.5f);
  // Squared distance, with no root taken: 3*3 + 4*4 = 25. Compare it with a squared radius.
  EXPECT_FLOAT_EQ(GameUtility::SqrDistance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 25.0f);
  EXPECT_FLOAT_EQ(GameUtility::Cross2D({1, 0}, {0, 1}), 1.0f);
  EXPECT_TRUE(GameUtility::SwapYZ(Vector3(1, 2, 3)).Exact(Vector3(1, 3, 2)));
  EXPECT_TRUE(GameUtility::ToVector3XZ(Vector2(1, 2)).Exact(Vector3(1, 0, 2)));
  // The y of the 2D vector comes from z; the height of 2 is dropped.
  const Vector2 v = GameUtility::ToVector2XZ(Vector3(1, 2, 3));
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 3.0f);
}

TEST(GameUtilityGeometryTest, PlainArithmetic) {
  // With 0 or 1 as the first argument the result is 8000 in both calls, although the other two
  // arguments differ.
  EXPECT_EQ(GameUtility::QuarticScore(0, 123, 2), 8000);
  EXPECT_EQ(GameUtility::QuarticScore(1, -5, 7), 8000);
  // The quarter is taken without integer division; 10 / 4 cut to 2 would give 4.
  EXPECT_EQ(GameUtility::QuarterSquared(10), 6);  // 2.5^2 = 6.25
  EXPECT_FLOAT_EQ(GameUtility::ScaleBy0015(200), 3.0f);
}

// ---- Random values and counters ----------------------------------------------------

// Spawn and flag lists are shuffled in this exact order: position i, from the
// first to the last, is exchanged with a draw from 0..count-2 of a generator
// of its own (here seeded with 1234).
TEST(GameUtilityRandomTest, ShuffleOrderForAFixedSeed) {
  std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  SystemRandom rng(1234);
  // The list is shuffled in place and returned by reference, which lets deal() below pass the
  // result straight to push_back.
  EXPECT_EQ(&GameUtility::Shuffle(list, rng), &list);
  // This order depends on the generator's exact sequence as well as on the direction of the walk,
  // the range of each draw and the number of draws. A change to one of them can deal other orders
  // for the same seed.
  EXPECT_EQ(list, (std::vector<int>{4, 3, 6, 1, 2, 9, 0, 7, 8, 5}));
}

// A run's seed deals the same shuffles again, from a sequence of Shuffle's
// own: the engine's generator is not drawn from, and the same seed there
// does not give the same order here.
TEST(GameUtilityRandomTest, ShuffleFollowsTheRunsSeedAlongItsOwnSequence) {
  // Restarts the shared sequence and takes three shuffles from it. Each begins with a fresh
  // ordered list, so differences between the deals come from the sequence and not from an already
  // mixed list.
  const auto deal = [](int32_t iSeed) {
    GameUtility::SeedShuffle(iSeed);
    std::vector<std::vector<int>> pDeals;
    for (int i = 0; i < 3; ++i) {
      std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
      pDeals.push_back(GameUtility::Shuffle(list));
    }
    return pDeals;
  };
  // The engine gets the same seed as the deal, and its state is kept so that a single draw from it
  // during the shuffles would show up in the comparison.
  Random::InitState(7);
  const Random::State engine = Random::state();
  const std::vector<std::vector<int>> pFirst = deal(7);
  EXPECT_EQ(Random::state(), engine);
  // Seeding again rewinds the sequence to its start, so all three deals must match, not just the
  // first.
  EXPECT_EQ(deal(7), pFirst);
  // One sequence: the second shuffle goes on from the first.
  EXPECT_NE(pFirst[0], pFirst[1]);
  EXPECT_NE(deal(8), pFirst);
  std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
  // A separate generator with the same seed number still gives another order, so passing one in
  // does not reproduce what the seeded overload deals.
  SystemRandom sameSeed(7);
  EXPECT_NE(GameUtility::Shuffle(list, sameSeed), pFirst[0]);
  // The sequence is shared by the whole process; this leaves it at a fixed seed instead of where
  // the last deal stopped.
  GameUtility::SeedShuffle(0);
}

// The last position is only taken from when it is the current index, so the
// last element always leaves it and two elements always change places.
TEST(GameUtilityRandomTest, ShuffleNeverLeavesTheLastElementInPlace) {
  // With five elements the draws are 0..3. Position 4 is therefore untouched until the walk
  // reaches it, and is then exchanged with a lower position, whatever the seed.
  for (int64_t seed = 0; seed < 200; ++seed) {
    SystemRandom rng(seed);
    std::vector<int> list = {0, 1, 2, 3, 4};
    GameUtility::Shuffle(list, rng);
    EXPECT_NE(list.back(), 4) << "seed " << seed;
  }
  // No seed is needed here: with two elements the only possible draw is 0. Step 0 exchanges a
  // position with itself and step 1 swaps the pair.
  std::vector<char> two = {'a', 'b'};
  GameUtility::Shuffle(two);
  EXPECT_EQ(two, (std::vector<char>{'b', 'a'}));
  // One element or none leaves no valid draw, as count-2 is below zero, so such lists must come
  // back unchanged.
  std::vector<int> one = {7};
  GameUtility::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> none;
  GameUtility::Shuffle(none);
  EXPECT_TRUE(none.empty());
}

TEST(GameUtilityRandomTest, RandomAverages) {
  Random::InitState(7);
  for (int i = 0; i < 100; ++i) {
    // The float form may return either limit, while the integer form below excludes its upper one:
    // limits 0 and 3 give 0..2.
    const float f = GameUtility::RandomAverage(-2.0f, 2.0f, 2);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
    const int n = GameUtility::RandomAverageInt(0, 3, 2);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 2);
  }
  EXPECT_EQ(GameUtility::RandomAverageInt(0, 10, 0), 0);
  // Equal limits leave an empty range for the integer form; the result is then the lower limit.
  EXPECT_EQ(GameUtility::RandomAverageInt(5, 5, 3), 5);
}

TEST(GameUtilityCounterTest, InstanceIdsStartAt20001) {
  // The counters are shared by all tests in the process, so the exact ids hold only after a reset.
  GameUtility::ResetCountersForTests();
  EXPECT_EQ(GameUtility::NextInstanceId(), 20001);
  EXPECT_EQ(GameUtility::NextInstanceId(), 20002);
  EXPECT_EQ(GameUtility::NextInstanceId(), 20003);
}

TEST(GameUtilityCounterTest, FrameSlots) {
  GameUtility::ResetCountersForTests();
  std::array<int, 31> seen{};
  for (int i = 0; i < 62; ++i) {
    // 62 calls are two full rounds of 31 slots, so an even spread puts exactly two calls in each
    // slot, wherever the round begins.
    const int iSlot = GameUtility::NextFrameSlot(31);
    // These are ASSERT checks because the slot is used as an array index next; a failure must end
    // the test before that access.
    ASSERT_GE(iSlot, 0);
    ASSERT_LT(iSlot, 31);
    ++seen[static_cast<std::size_t>(iSlot)];
  }
  for (int iCount : seen) EXPECT_EQ(iCount, 2);

  // A count of 0 selects no slot and returns the counter itself, which stands at 63 after the 62
  // calls above.
  EXPECT_EQ(GameUtility::NextFrameSlot(0), 63);  // the raw counter
  EXPECT_EQ(GameUtility::NextFrameSlot(-1), 0);
  EXPECT_EQ(GameUtility::NextFrameSlot(0), 65);  // -1 still counted
}

TEST(GameUtilityCounterTest, Indices) {
  EXPECT_EQ(GameUtility::NextIndex(4, 5), 0);
  EXPECT_EQ(GameUtility::NextIndex(2, 5), 3);
  int iIndex = 0;
  // AdvanceIndex changes its argument and also returns the new value. With a length of 1 each step
  // wraps back to 0.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GameUtility::AdvanceIndex(iIndex, 1), 0);
  iIndex = 1;
  EXPECT_EQ(GameUtility::AdvanceIndex(iIndex, 3), 2);
  EXPECT_EQ(iIndex, 2);
  EXPECT_EQ(GameUtility::AdvanceIndex(iIndex, 3), 0);
}

// ---- Compact fractions ------------------------------------------------------------

TEST(GameUtilityCompactTest, Examples) {
  // The product is cut toward zero, not rounded: 123.4 becomes 123, and -12.5 thousandths further
  // down become -12.
  EXPECT_EQ(GameUtility::ToHundredthsShort(1.234f), 123);
  EXPECT_EQ(GameUtility::ToHundredthsShort(0.47f), 47);
  // 2.1f lies slightly below 2.1, and its single-precision product still falls just short of 210,
  // so 209 is stored. It reads back as 2.09: a stored value can lose a hundredth.
  EXPECT_EQ(GameUtility::ToHundredthsShort(2.1f), 209);
  EXPECT_EQ(GameUtility::ToHundredthsShort(-1.5f), -150);
  EXPECT_EQ(GameUtility::ToThousandthsShort(0.12f), 120);
  EXPECT_EQ(GameUtility::ToThousandthsShort(-0.0125f), -12);
  EXPECT_FLOAT_EQ(GameUtility::FromHundredthsShort(123), 1.23f);
  EXPECT_FLOAT_EQ(GameUtility::FromHundredthsShort(209), 2.09f);
  EXPECT_FLOAT_EQ(GameUtility::FromThousandthsShort(-12), -0.012f);
}

TEST(GameUtilityCompactTest, NonFiniteStoresZeroAndLargeValuesHoldAtTheEnds) {
  const float fInf = std::numeric_limits<float>::infinity();
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  // 1e38f is finite, but multiplied by 100 it exceeds the float range and becomes infinite. It is
  // therefore stored as 0 like the other three, not held at the largest short.
  for (float f : {fInf, -fInf, fNaN, 1e38f}) {
    EXPECT_EQ(GameUtility::ToHundredthsShort(f), 0) << f;
    EXPECT_EQ(GameUtility::ToThousandthsShort(f), 0) << f;
  }
  // 400 * 100 = 40000 is finite but above 32767, so it is held at the end of the range.
  EXPECT_EQ(GameUtility::ToHundredthsShort(400.0f), INT16_MAX);
  EXPECT_EQ(GameUtility::ToHundredthsShort(-400.0f), INT16_MIN);
  EXPECT_EQ(GameUtility::ToThousandthsShort(33.0f), INT16_MAX);
  EXPECT_EQ(GameUtility::ToThousandthsShort(-33.0f), INT16_MIN);
  // This product is exactly the smallest short, a legal value that needs no holding.
  EXPECT_EQ(GameUtility::ToThousandthsShort(-32.768f), -32768);
}

// Table values such as 0.47 sit just below their hundredth as floats; in double
// precision the product stays below it and truncates one unit short, while the
// single-precision product rounds onto it. Every such value must store its own
// hundredth (thousandth).
TEST(GameUtilityCompactTest, SinglePrecisionSweep) {
  // Pairs a scale with the conversion under test, so both run through the same sweep.
  struct Sweep {
    int iScale;
    int16_t (*To)(const float&);
  };
  const Sweep sweeps[] = {{100, &GameUtility::ToHundredthsShort}, {1000, &GameUtility::ToThousandthsShort}};
  for (const Sweep& s : sweeps) {
    int iDoubleShort = 0;  // values a double computation stores one unit short
    int iWrong = 0;
    std::string sFirstWrong;
    // Up to 30000 units either way stays inside the range of a short, so holding at the ends
    // cannot hide a wrong product.
    for (int k = -30000; k <= 30000; ++k) {
      const float f = static_cast<float>(static_cast<double>(k) / s.iScale);  // the literal k/scale
      // A float carries 24 significant bits and the scale needs at most 10, so the product fits
      // the 53 bits of a double without rounding.
      const double dProduct = static_cast<double>(f) * s.iScale;              // exact
      // Rounding to single happens as a separate step before the cut. For 0.47 the exact product
      // is just under 47, rounds to 47 and stays 47; cutting the double directly gives 46.
      const int iExpected = static_cast<int>(static_cast<float>(dProduct));   // rounded to single, truncated
      if (static_cast<int>(dProduct) != iExpected) ++iDoubleShort;
      const int iStored = s.To(f);
      if (iStored != iExpected) {
        // Only the first mismatch is kept; a broken conversion could otherwise report tens of
        // thousands of values.
        if (iWrong++ == 0) sFirstWrong = std::to_string(f) + " stored " + std::to_string(iStored);
      }
    }
    EXPECT_EQ(iWrong, 0) << "scale " << s.iScale << ", first: " << sFirstWrong;
    // Guards the sweep itself: without many values on which the two precisions disagree, a
    // conversion done in double would pass as well.
    EXPECT_GT(iDoubleShort, 10000) << "scale " << s.iScale;
  }
}

// ---- Preferences and time stamps ---------------------------------------------------

class GameUtilityPrefsTest : public ::testing::Test {
 protected:
  // The clock reads m_lNow through the captured fixture, so a test moves time just by changing
  // that field, without waiting.
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    m_lNow = *WallClock::TicksFromDate(2024, 5, 17, 12, 0, 0);
    WallClock::SetNowForTests([this] { return m_lNow; });
  }
  void TearDown() override {
    // The installed clock holds a pointer to this fixture, so it has to be removed before the
    // fixture is destroyed.
    WallClock::ResetNow();
    PlayerPrefs::Close();
  }
  // Current time in ticks; a tick is a ten-millionth of a second.
  int64_t m_lNow = 0;
};

TEST_F(GameUtilityPrefsTest, Flags) {
  EXPECT_FALSE(GameUtility::GetPrefBool("FullScreen"));
  EXPECT_TRUE(GameUtility::SetPrefBool("FullScreen", true));
  EXPECT_TRUE(GameUtility::GetPrefBool("FullScreen"));
  EXPECT_EQ(PlayerPrefs::GetInt("FullScreen"), 1);
  GameUtility::SetPrefBool("FullScreen", false);
  EXPECT_FALSE(GameUtility::GetPrefBool("FullScreen"));
  // The default of -1 tells a stored 0 from a missing key: clearing a flag writes 0 and does not
  // remove the entry.
  EXPECT_EQ(PlayerPrefs::GetInt("FullScreen", -1), 0);
  // A flag is not simply any nonzero number: a stored 2 reads as false.
  PlayerPrefs::SetInt("I1_2_3", 2);
  EXPECT_FALSE(GameUtility::GetPrefBool("I1_2_3"));
}

TEST_F(GameUtilityPrefsTest, TimeStampIsDecimalTicks) {
  GameUtility::SetPrefTimeFromNow("CoinTime", 60);
  EXPECT_EQ(PlayerPrefs::GetString("CoinTime"), std::to_string(m_lNow + 60 * WallClock::TicksPerSecond));
  // Fractions of a second survive: 0.25 * 10,000,000 ticks = 2,500,000.
  GameUtility::SetPrefTimeFromNow("ADHealth", 0.25);
  EXPECT_EQ(PlayerPrefs::GetString("ADHealth"), std::to_string(m_lNow + 2'500'000));
}

TEST_F(GameUtilityPrefsTest, TimeStampPassesStrictlyAfterItsMoment) {
  // A missing stamp counts as passed, so a timer that was never started does not block.
  EXPECT_TRUE(GameUtility::HasPrefTimePassed("NewItemTime"));  // never written
  GameUtility::SetPrefTimeFromNow("NewItemTime", 60);
  EXPECT_FALSE(GameUtility::HasPrefTimePassed("NewItemTime"));
  // Only the clock moves; the stored stamp stays. Now equals the stamp exactly, and equality is
  // not yet passed.
  m_lNow += 60 * WallClock::TicksPerSecond;
  EXPECT_FALSE(GameUtility::HasPrefTimePassed("NewItemTime"));  // at the moment itself
  m_lNow += 1 * WallClock::TicksPerSecond;
  EXPECT_TRUE(GameUtility::HasPrefTimePassed("NewItemTime"));
}

TEST_F(GameUtilityPrefsTest, MalformedStampCountsAsPassed) {
  // The last entry has 19 digits and exceeds a signed 64-bit integer while still fitting an
  // unsigned one; the 23-digit entry fits neither. If such a number were held at the largest value
  // instead, the wait would practically never end.
  const char* damaged[] = {"", "abc", "12x", " 123", "1.5", "99999999999999999999999", "-5", "9999999999999999999"};
  for (const char* s : damaged) {
    PlayerPrefs::SetString("TrialCharacterTime", s);
    EXPECT_TRUE(GameUtility::HasPrefTimePassed("TrialCharacterTime")) << '"' << s << '"';
  }
  // A well-formed stamp a single tick ahead is still pending, which shows that the results above
  // do not come from a constant true.
  PlayerPrefs::SetString("TrialCharacterTime", std::to_string(m_lNow + 1));
  EXPECT_FALSE(GameUtility::HasPrefTimePassed("TrialCharacterTime"));
}

// ---- Enumeration names --------------------------------------------------------------

TEST(GameUtilityEnumTest, ParseAndStep) {
  EXPECT_EQ(GameUtility::ParseEnum<EItemType>("Sword_Red"), EItemType::Sword_Red);
  EXPECT_THROW(GameUtility::ParseEnum<EItemType>("sword_red"), std::invalid_argument);  // case matters
  EItemType e = EItemType::Bow;
  // A failed attempt also overwrites the output, so the Bow set above is lost and None remains.
  // Callers cannot keep a default in that variable.
  EXPECT_FALSE(GameUtility::TryParseEnum("NoSuchItem", e));
  EXPECT_EQ(e, EItemType::None);
  EXPECT_TRUE(GameUtility::TryParseEnum("AK47", e));
  EXPECT_EQ(e, EItemType::AK47);
  EXPECT_EQ(GameUtility::ParseEnumBaseName<EItemType>("Sword_Red"), EItemType::Sword);
  EXPECT_EQ(GameUtility::ParseEnumBaseName<EItemType>("Sword"), EItemType::Sword);
  // An unknown base name yields None here, where ParseEnum throws.
  EXPECT_EQ(GameUtility::ParseEnumBaseName<EItemType>("Nothing_Red"), EItemType::None);

  EXPECT_EQ(GameUtility::NextEnumValue(ELadderRank::Master), ELadderRank::Challenger);
  // The step after the highest rank is None, and None stays None, so repeated stepping comes to
  // rest there.
  EXPECT_EQ(GameUtility::NextEnumValue(ELadderRank::Challenger), ELadderRank::None);
  EXPECT_EQ(GameUtility::NextEnumValue(ELadderRank::None), ELadderRank::None);
  EXPECT_EQ(GameUtility::EnumIndex(ELadderRank::Bronze), 0);
  EXPECT_EQ(GameUtility::EnumIndex(ELadderRank::Challenger), 6);
  // The index is a position among the declared values, not the number behind them; 5 belongs to no
  // rank and gives -1.
  EXPECT_EQ(GameUtility::EnumIndex(static_cast<ELadderRank>(5)), -1);
}

TEST(GameUtilityEnumTest, ParsingHelpers) {
  // Empty pieces are kept: the four dashes are two separators with an empty string between them,
  // so positions in the result stay meaningful.
  EXPECT_EQ(GameUtility::SplitByString("a--b----c", "--"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(GameUtility::SplitByString("--", "--"), (std::vector<std::string>{"", ""}));
  // An empty separator would match at every position without moving on, so the text comes back
  // whole.
  EXPECT_EQ(GameUtility::SplitByString("abc", ""), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(GameUtility::QuestKeyF(EQuestType::Win), "Win_F");
  // A value without a name falls back to its number.
  EXPECT_EQ(GameUtility::QuestKeyF(static_cast<EQuestType>(99)), "99_F");
}

// ---- Graded type names -------------------------------------------------------------

TEST(GameUtilityGradeTest, StepsUpAndDown) {
  // Lowest to highest. The name without a suffix is the second step, between Gray and Green, not
  // the lowest.
  const EItemType up[] = {EItemType::Sword_Gray,   EItemType::Sword,     EItemType::Sword_Green, EItemType::Sword_Blue,
                          EItemType::Sword_Purple, EItemType::Sword_Red, EItemType::Sword_Yellow};
  // Stops one short of the end because each pass also reads up[i + 1].
  for (std::size_t i = 0; i + 1 < std::size(up); ++i) {
    EXPECT_EQ(GameUtility::NextGradeItemType(up[i]), up[i + 1]) << EnumName(up[i]);
    EXPECT_EQ(GameUtility::PreviousGradeItemType(up[i + 1]), up[i]) << EnumName(up[i + 1]);
  }
  // The ends of a series hold: a further step returns the same type and does not throw.
  EXPECT_EQ(GameUtility::NextGradeItemType(EItemType::Sword_Yellow), EItemType::Sword_Yellow);
  EXPECT_EQ(GameUtility::PreviousGradeItemType(EItemType::Sword_Gray), EItemType::Sword_Gray);
  // A newer series lays its values out differently; the names still lead.
  EXPECT_EQ(GameUtility::NextGradeItemType(EItemType::GasMask), EItemType::GasMask_Green);
  // A type without graded forms throws in both directions, so callers must tell it apart from a
  // type that is already at the end of its series.
  EXPECT_THROW(GameUtility::NextGradeItemType(EItemType::Chainsaw), std::invalid_argument);
  EXPECT_THROW(GameUtility::PreviousGradeItemType(EItemType::Chainsaw), std::invalid_argument);
}

TEST(GameUtilityGradeTest, GradedItemTypeByIndex) {
  EXPECT_EQ(GameUtility::GradedItemType(EItemType::Sword, 1), EItemType::Sword);
  EXPECT_EQ(GameUtility::GradedItemType(EItemType::Sword, 0), EItemType::Sword_Gray);
  EXPECT_EQ(GameUtility::GradedItemType(EItemType::Sword, 6), EItemType::Sword_Yellow);
  // Index 1 is the bare name, so it also works for a type without grades; index 2 needs a suffixed
  // name and throws.
  EXPECT_EQ(GameUtility::GradedItemType(EItemType::Chainsaw, 1), EItemType::Chainsaw);
  EXPECT_THROW(GameUtility::GradedItemType(EItemType::Chainsaw, 2), std::invalid_argument);

  std::vector<EItemType> list = {EItemType::AK47};
  // The upper index is excluded: 2 and 7 add the five types at 2..6, appended after what the list
  // already holds.
  GameUtility::AddGradedItemTypes(list, EItemType::Sword, 2, 7);
  EXPECT_EQ(list, (std::vector<EItemType>{EItemType::AK47, EItemType::Sword_Green, EItemType::Sword_Blue,
                                          EItemType::Sword_Purple, EItemType::Sword_Red, EItemType::Sword_Yellow}));
}

TEST(GameUtilityGradeTest, ItemTypeOfGrade) {
  EXPECT_EQ(GameUtility::ItemTypeOfGrade(EItemType::Sword_Blue, EGrade::White), EItemType::Sword);
  EXPECT_EQ(GameUtility::ItemTypeOfGrade(EItemType::Sword_Blue, EGrade::Red), EItemType::Sword_Red);
  EXPECT_EQ(GameUtility::ItemTypeOfGrade(EItemType::Sword, EGrade::Gray), EItemType::Sword_Gray);
  // A grade the type does not have returns the type itself, in contrast to GradedItemType, which
  // throws.
  EXPECT_EQ(GameUtility::ItemTypeOfGrade(EItemType::Chainsaw, EGrade::Red), EItemType::Chainsaw);
  EXPECT_EQ(GameUtility::ItemTypeOfGrade(EItemType::Chainsaw, EGrade::White), EItemType::Chainsaw);
}

TEST(GameUtilityGradeTest, NamesAndSorting) {
  EXPECT_EQ(GameUtility::GradeFromName("Sword"), EGrade::White);
  EXPECT_EQ(GameUtility::GradeFromName("Sword_Red"), EGrade::Red);
  EXPECT_EQ(GameUtility::GradeFromName("A_B_Red"), EGrade::White);  // two underscores: not graded
  EXPECT_EQ(GameUtility::StripGradeSuffix("Sword_Red"), "Sword");
  EXPECT_EQ(GameUtility::StripGradeSuffix("A_B_Red"), "A_B_Red");

  // Bow and Sword appear in opposite orders among the Gray and the Yellow entries. Both orders
  // survive the sort, so equal grades keep their input order and are not arranged by name or
  // value.
  std::vector<EItemType> list = {EItemType::Sword_Yellow, EItemType::AK47,       EItemType::Bow_Gray,
                                 EItemType::Sword,        EItemType::Sword_Gray, EItemType::Bow_Yellow};
  GameUtility::SortItemTypesByGrade(list);
  EXPECT_EQ(list, (std::vector<EItemType>{EItemType::Bow_Gray, EItemType::Sword_Gray, EItemType::AK47, EItemType::Sword,
                                          EItemType::Sword_Yellow, EItemType::Bow_Yellow}));
}

TEST(GameUtilityGradeTest, CharacterTypesHaveNoGrades) {
  for (const ECharacterType e : {ECharacterType::Soldier, ECharacterType::Zombie, ECharacterType::None}) {
    // Stepping a character type gives it back unchanged, where an ungraded item type would throw.
    EXPECT_EQ(GameUtility::NextGradeCharacterType(e), e);
    EXPECT_EQ(GameUtility::PreviousGradeCharacterType(e), e);
  }
  // The type name is found between the prefix and the suffix of an object's name.
  EXPECT_EQ(GameUtility::CharacterTypeFromName("Prefab_Zombie(Clone)"), ECharacterType::Zombie);
}

}  // namespace
}  // namespace torvane
