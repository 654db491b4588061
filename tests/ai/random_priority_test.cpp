// The weighted random composites over fixed seeds.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/AiTreeTest.h"
#include "ai/RandomPriorityComposites.h"

namespace torvane::test {
namespace {

using RandomPriorityTest = AiTreeTest;

// JSON for one scripted child. The name is also the key under which AiStarts() counts its starts.
// Both texts are inserted unescaped, so they must not contain quotes.
std::string Child(const char* name, const char* result) {
  return std::string(R"({ "type": "AiTestAction", "m_sName": ")") + name + R"(", "m_eResult": ")" + result + "\" }";
}

// Weights are passed as the text of a JSON array and children as comma-separated objects. Text
// given in "extra" lands directly after the weights, so it has to begin with its own comma.
std::string Composite(const std::string& type, const std::string& weights, const std::string& children,
                      const std::string& extra = "") {
  return R"({ "type": ")" + type + R"(", "id": "pick", "m_pProbabilityList": )" + weights + extra +
         R"(, "children": [ )" + children + " ] }";
}

const char* const kAllComposites[] = {"RandomPrioritySelector", "TimeRandomPrioritySelector",
                                      "TimeRandomPriorityComplete"};

TEST_F(RandomPriorityTest, AZeroWeightNeverRunsAndTheOthersRunInProportion) {
  for (const char* type : kAllComposites) {
    // The start counts are shared by all trees, so they are cleared for each type or the totals
    // would add up.
    AiStarts().clear();
    // The timed ones with a hold of 0: every run draws anew.
    const bool timed = std::string(type) != "RandomPrioritySelector";
    const std::string hold = timed ? R"(, "m_fMinRandomDurationTime": 0, "m_fMaxRandomDurationTime": 0)" : "";
    // The zero weight sits between the other two, so a draw that falls on the border between
    // neighbours would show up as a start of "b".
    auto graph = BuildOne(Composite(
        type, "[1, 0, 3]", Child("a", "Success") + "," + Child("b", "Success") + "," + Child("c", "Success"), hold));
    // Weights 1 and 3 give "a" a quarter of 4000 runs, 1000. The tolerance of 160 is almost six
    // standard deviations of about 27, so a fair draw stays well inside it.
    constexpr int kRuns = 4000;
    for (int i = 0; i < kRuns; ++i) {
      SetClock(static_cast<float>(i), i);
      EXPECT_EQ(graph->Tick(), TaskStatus::Success) << type;
    }
    EXPECT_EQ(AiStarts()["b"], 0) << type;
    EXPECT_EQ(AiStarts()["a"] + AiStarts()["c"], kRuns) << type;
    EXPECT_NEAR(AiStarts()["a"], kRuns / 4, kRuns / 25) << type;
  }
}

TEST_F(RandomPriorityTest, SelectorWhoseChildrenAllFailTriesEachOncePerRun) {
  for (const char* type : {"RandomPrioritySelector", "TimeRandomPrioritySelector"}) {
    AiStarts().clear();
    auto graph = BuildOne(Composite(type, "[1, 2, 3]",
                                    Child("a", "Failure") + "," + Child("b", "Failure") + "," + Child("c", "Failure")));
    for (int run = 1; run <= 3; ++run) {
      SetClock(static_cast<float>(run), run);
      EXPECT_EQ(graph->Tick(), TaskStatus::Failure) << type;
      // After run n each child has started n times: a failed child is not tried again within the
      // run, and none is skipped before the selector gives up.
      for (const char* name : {"a", "b", "c"}) EXPECT_EQ(AiStarts()[name], run) << type << " " << name;
    }
  }
}

TEST_F(RandomPriorityTest, AllWeightsZeroRunNoChild) {
  for (const char* type : kAllComposites) {
    AiStarts().clear();
    // Taken before the tree is built, so the comparison covers loading as well as the tick. It is
    // made for the untimed selector only.
    const Random::State before = Random::state();
    auto graph = BuildOne(Composite(type, "[0, 0]", Child("a", "Success") + "," + Child("b", "Success")));
    EXPECT_EQ(graph->Tick(), TaskStatus::Failure) << type;
    EXPECT_EQ(AiStarts()["a"] + AiStarts()["b"], 0) << type;
    if (std::string(type) == "RandomPrioritySelector") {
      EXPECT_EQ(Random::state(), before) << "nothing drawn";
    }
  }
}

TEST_F(RandomPriorityTest, TimedCompositesHoldTheirPickAcrossRunsAndDrawAgainAfterTheHold) {
  for (const char* type : {"TimeRandomPrioritySelector", "TimeRandomPriorityComplete"}) {
    AiStarts().clear();
    auto graph = BuildOne(Composite(type, "[1, 1]", Child("a", "Success") + "," + Child("b", "Success"),
                                    R"(, "m_fMinRandomDurationTime": 2, "m_fMaxRandomDurationTime": 2)"));
    auto* pick = Find<TimeRandomPriorityComposite>(graph, "pick");
    std::set<int> picks;
    // Hold 3, for example, has runs at 6.0, 6.5, 7.0 and 7.5. The next one at 8.0 is exactly two
    // seconds after the draw, which is enough for a new one. That draw may give the same child
    // again, so only the steps within a hold are compared.
    for (int hold = 0; hold < 40; ++hold) {
      int held = -1;
      // Runs at 0, 0.5, 1 and 1.5 seconds into each hold of 2 seconds.
      for (int step = 0; step < 4; ++step) {
        SetClock(static_cast<float>(hold) * 2.0f + static_cast<float>(step) * 0.5f, hold * 4 + step);
        EXPECT_EQ(graph->Tick(), TaskStatus::Success) << type;
        if (step == 0) held = pick->m_iCurrentChildIndex;
        EXPECT_EQ(pick->m_iCurrentChildIndex, held) << type << " hold " << hold << " step " << step;
      }
      picks.insert(held);
    }
    // 40 holds of 4 runs make 160 starts: holding a pick keeps the choice, but the child still
    // runs anew each time.
    EXPECT_EQ(AiStarts()["a"] + AiStarts()["b"], 160) << type;
    EXPECT_EQ(picks.size(), 2u) << type << ": both children are drawn over the holds";
  }
}

TEST_F(RandomPriorityTest, TimedSelectorReplacesAFailedPickAtOnce) {
  auto graph = BuildOne(Composite("TimeRandomPrioritySelector", "[1, 1]",
                                  Child("fails", "Failure") + "," + Child("works", "Success"),
                                  R"(, "m_fMinRandomDurationTime": 10, "m_fMaxRandomDurationTime": 10)"));
  // The runs go from 0.25 to 5 seconds, well inside the hold of 10. A first pick of "fails" must
  // therefore be replaced because it failed, within the same tick, and not because its time ran
  // out.
  for (int run = 1; run <= 20; ++run) {
    SetClock(static_cast<float>(run) * 0.25f, run);
    EXPECT_EQ(graph->Tick(), TaskStatus::Success);
    EXPECT_EQ(AiStarts()["works"], run);
  }
  // Held after its first success: the failing child ran at most in the first run.
  EXPECT_LE(AiStarts()["fails"], 1);
}

TEST_F(RandomPriorityTest, CompleteEndsWithTheResultOfTheOneChildItRan) {
  for (const char* result : {"Success", "Failure"}) {
    AiStarts().clear();
    // Both children get the same result, so the outcome is known whichever one is drawn. A single
    // start in total shows that a failure is passed on and the other child is not tried.
    auto graph =
        BuildOne(Composite("TimeRandomPriorityComplete", "[1, 1]", Child("a", result) + "," + Child("b", result)));
    EXPECT_EQ(graph->Tick(), std::string(result) == "Success" ? TaskStatus::Success : TaskStatus::Failure);
    EXPECT_EQ(AiStarts()["a"] + AiStarts()["b"], 1) << result;
  }
}

TEST_F(RandomPriorityTest, WeightListOfAnotherLengthThanTheChildrenDoesNotLoad) {
  for (const char* type : kAllComposites) {
    DiagnosticCollector reports;
    const std::string text =
        std::string(R"({ "root": )") +
        Composite(type, "[1, 2]", Child("a", "Success") + "," + Child("b", "Success") + "," + Child("c", "Success")) +
        " }";
    EXPECT_EQ(ExternalBehavior::FromJson(text, "BehaviorTree/Weights"), nullptr) << type;
    // Asserted, not just expected: the messages below read the first report, which must exist.
    ASSERT_EQ(reports.size(), 1u) << type;
    EXPECT_TRUE(reports.Contains("BehaviorTree/Weights")) << reports.reports()[0].sMessage;
    EXPECT_TRUE(reports.Contains("2 weights for 3 children")) << reports.reports()[0].sMessage;
  }
}

TEST_F(RandomPriorityTest, ADisabledChildIsNeverDrawn) {
  // The disabled child holds 5 of the 6 weight units, so if it still took part, fifty runs would
  // almost certainly draw it. It keeps its place in the weight list, which must match the number
  // of children.
  auto graph = BuildOne(
      Composite("RandomPrioritySelector", "[5, 1]",
                R"({ "type": "AiTestAction", "m_sName": "off", "disabled": true },)" + Child("on", "Success")));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  EXPECT_EQ(AiStarts()["off"], 0);
  EXPECT_EQ(AiStarts()["on"], 50);
}

}  // namespace
}  // namespace torvane::test
