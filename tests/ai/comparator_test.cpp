// Laid out by hand as tables.
// clang-format off
// The band tests of the comparator bases, through small conditions that
// measure a value the test gives.

#include <gtest/gtest.h>

#include <string>

#include "ai/AiTreeTest.h"
#include "ai/ComparatorConditionals.h"

namespace torvane::test {
namespace {

using ComparatorTest = AiTreeTest;

constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus F = TaskStatus::Failure;

TEST_F(ComparatorTest, FloatBandsIncludeBothEndsAndPassNothingWhenReversed) {
  const struct {
    const char* type;
    // A negative lower bound loses its sign when squared: -3 to 5 becomes 9 to 25, so a Value of 3
    // passes at exactly 9 while 2.999 fails at about 8.994. Reversed bounds such as 3 to 1 ask for
    // a number that is at least 3 and at most 1, so even the ends themselves fail.
    float lower, upper, value;
    TaskStatus expected;
  } cases[] = {
      {"AiTestFloatBand", 1, 3, 1, S},        {"AiTestFloatBand", 1, 3, 3, S},
      {"AiTestFloatBand", 1, 3, 2, S},        {"AiTestFloatBand", 1, 3, 0.999f, F},
      {"AiTestFloatBand", 1, 3, 3.001f, F},   {"AiTestFloatBand", 2, 2, 2, S},
      {"AiTestFloatBand", 2, 2, 2.001f, F},   {"AiTestFloatBand", 3, 1, 2, F},
      {"AiTestFloatBand", 3, 1, 1, F},        {"AiTestFloatBand", 3, 1, 3, F},
      // The squared base: Value is a distance, the bounds are squared at wake.
      {"AiTestSqrBand", 1, 3, 1, S},          {"AiTestSqrBand", 1, 3, 3, S},
      {"AiTestSqrBand", 1, 3, 3.001f, F},     {"AiTestSqrBand", 2, 2, 2, S},
      {"AiTestSqrBand", 2, 2, 1.999f, F},     {"AiTestSqrBand", 3, 1, 2, F},
      {"AiTestSqrBand", -3, 5, 3, S},         {"AiTestSqrBand", -3, 5, 2.999f, F},
      {"AiTestSqrBand", 0, 5, 0, S},
  };
  for (const auto& c : cases) {
    // The bounds are taken over when the task wakes, so each row needs a graph of its own.
    // std::to_string writes six decimals, which keeps near misses such as 0.999 and 3.001 distinct
    // from the bounds in the JSON.
    auto graph = BuildOne(std::string(R"({ "type": ")") + c.type + R"(", "DistanceGreater": )" +
                          std::to_string(c.lower) + R"(, "DistanceLess": )" + std::to_string(c.upper) +
                          R"(, "Value": )" + std::to_string(c.value) + " }");
    EXPECT_EQ(graph->Tick(), c.expected) << c.type << " [" << c.lower << ", " << c.upper << "] " << c.value;
  }
}

TEST_F(ComparatorTest, SquaredBoundsAreSquaredOnceAtWake) {
  auto graph = BuildOne(R"({ "type": "AiTestSqrBand", "id": "band", "DistanceGreater": -3, "DistanceLess": 5 })");
  auto* band = Find<GreaterLessSqrFloatConditional>(graph, "band");
  // No tick comes before these checks, so building the graph has already woken the task and filled
  // both fields. Squares of small whole numbers are exact in float, which is why plain equality
  // holds.
  EXPECT_EQ(band->m_fSqrDistanceGreater, 9.0f);
  EXPECT_EQ(band->m_fSqrDistanceLess, 25.0f);
}

TEST_F(ComparatorTest, IntegerBandsIncludeBothEndsAndPassNothingWhenReversed) {
  const struct {
    // The failing values 0 and 4 are the nearest integers outside 1 to 3, so an off-by-one at
    // either end would show.
    int lower, upper, value;
    TaskStatus expected;
  } cases[] = {{1, 3, 1, S}, {1, 3, 3, S}, {1, 3, 0, F}, {1, 3, 4, F},
               {2, 2, 2, S}, {2, 2, 1, F}, {3, 1, 2, F}, {3, 1, 3, F}};
  for (const auto& c : cases) {
    auto graph = BuildOne(R"({ "type": "AiTestIntBand", "m_iGreater": )" + std::to_string(c.lower) +
                          R"(, "m_iLess": )" + std::to_string(c.upper) + R"(, "m_iValue": )" +
                          std::to_string(c.value) + " }");
    EXPECT_EQ(graph->Tick(), c.expected) << "[" << c.lower << ", " << c.upper << "] " << c.value;
  }
}

TEST_F(ComparatorTest, ABoundChangedAfterWakeDoesNotReachTheTask) {
  auto graph = Build(R"({ "variables": [ { "name": "Far", "type": "Float", "value": 3 } ],
    "root": { "type": "AiTestFloatBand", "DistanceGreater": 0, "DistanceLess": { "variable": "Far" }, "Value": 2 } })");
  // The Value 2 lies inside 0 to 3 but outside 0 to 1. Success on the next tick therefore means
  // the band still uses the 3 copied at wake; a bound read through the variable on each tick would
  // fail.
  graph->FindVariable("Far")->fValue = 1.0f;
  EXPECT_EQ(graph->Tick(), S);
}

TEST_F(ComparatorTest, EveryBaseIsATaskThatSucceedsWithoutATickOfItsOwn) {
  for (const char* type : {"GreaterLessFloatConditional", "GreaterLessMateFloatConditional",
                           "GreaterLessRadiusFloatConditional", "GreaterLessSqrFloatConditional",
                           "GreaterLessRadiusSqrFloatConditional", "GreaterLessSqrAllConditional",
                           "GreaterLessSelfIntConditional", "GreaterLessIntConditional",
                           "GreaterLessMateIntConditional", "MateBaseConditional"}) {
    // Reversed bounds: a band test would fail.
    std::string bounds = R"(, "DistanceGreater": 5, "DistanceLess": 1)";
    // The integer bases take their bounds under other keys, and the choice rests on "Int"
    // appearing in the type name. A type added to the list must follow that naming or get a case
    // of its own.
    if (std::string(type).find("Int") != std::string::npos) bounds = R"(, "m_iGreater": 5, "m_iLess": 1)";
    if (std::string(type) == "MateBaseConditional") bounds.clear();
    auto graph = BuildOne(std::string(R"({ "type": ")") + type + "\"" + bounds + " }");
    // A null graph must stop the test here, because the next line dereferences it.
    ASSERT_TRUE(graph) << type;
    EXPECT_EQ(graph->Tick(), S) << type;
  }
}

TEST_F(ComparatorTest, SwitchesAreCopiedAtWake) {
  auto graph = BuildOne(R"({ "type": "GreaterLessSqrAllConditional", "id": "all", "DistanceGreater": 1,
      "DistanceLess": 2, "IgnoreRadius": true, "Mate": true, "Angle": 30 })");
  auto* all = Find<GreaterLessSqrAllConditional>(graph, "all");
  EXPECT_EQ(all->m_fSqrDistanceGreater, 1.0f);
  // The lower bound 1 looks the same squared or not; the 2 that turns into 4 is what shows the
  // squaring.
  EXPECT_EQ(all->m_fSqrDistanceLess, 4.0f);
  EXPECT_TRUE(all->m_bIgnoreRadius);
  EXPECT_TRUE(all->m_bMate);
  EXPECT_EQ(all->m_fAngle, 30.0f);
}

}  // namespace
}  // namespace torvane::test
