// Interrupt latches, chances and the AI-level tasks on the game clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AiTreeTest.h"
#include "ai/TimingTasks.h"

namespace torvane::test {
namespace {

using TimingTasksTest = AiTreeTest;

constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus F = TaskStatus::Failure;

// A tick at a time and frame, signalling the latch first when fire is set.
struct LatchStep {
  float time;
  int32_t frame;
  bool fire;
  TaskStatus expected;
};

// Equal minimum and maximum bounds make the random hold exact, so its edges can be tested: a
// signal at 1 with a hold of 5 lasts up to but not including 6, which is why 5.99 and 6 differ. A
// second signal at 4 moves that end to 9. With bounds of 0 the hold is over the moment it starts,
// so even the signalling tick sees the resting result.
TEST_F(TimingTasksTest, LatchesFollowTheirSignalsOnTheGameClock) {
  const struct {
    const char* name;
    const char* latch;  // type and fields
    std::vector<LatchStep> steps;
  } cases[] = {
      {"failure to success, a hold of 5",
       R"("type": "IsTimeInterruptFailureToSuccess", "MinRandomDurationTime": 5, "MaxRandomDurationTime": 5)",
       {{0, 0, false, F}, {1, 1, true, S}, {5.99f, 2, false, S}, {6, 3, false, F}, {7, 4, false, F}}},
      {"success to failure, a hold of 5",
       R"("type": "IsTimeInterruptSuccessToFailure", "MinRandomDurationTime": 5, "MaxRandomDurationTime": 5)",
       {{0, 0, false, S}, {1, 1, true, F}, {5.99f, 2, false, F}, {6, 3, false, S}}},
      {"a second signal 3 s into the hold starts a fresh hold",
       R"("type": "IsTimeInterruptFailureToSuccess", "MinRandomDurationTime": 5, "MaxRandomDurationTime": 5)",
       {{1, 1, true, S}, {4, 2, true, S}, {6, 3, false, S}, {8.99f, 4, false, S}, {9, 5, false, F}}},
      {"hold bounds 0: a signal is never seen",
       R"("type": "IsTimeInterruptFailureToSuccess", "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0)",
       {{1, 1, true, F}, {2, 2, false, F}}},
      {"the frame latch: same frame, then the next",
       R"("type": "IsInterruptFailureToSuccess")",
       {{0, 5, false, F}, {0.1f, 6, true, S}, {0.1f, 6, false, S}, {0.2f, 7, false, F}, {0.2f, 7, false, F}}},
  };
  for (const auto& c : cases) {
    // The signal runs before the latch in the same tick, when Fire is set.
    auto graph = Build(std::string(R"({ "variables": [ { "name": "Fire", "type": "Bool" } ],
      "root": { "type": "Sequence", "children": [
        { "type": "Selector", "children": [
          { "type": "Sequence", "children": [
            { "type": "AiTestCondition", "Pass": { "variable": "Fire" } },
            { "type": "TimeInterrupt", "m_pIsTimeInterrupt": [ { "task": "latch" } ] } ] },
          { "type": "Success" } ] },
        { "id": "latch", )") +
                       c.latch + " } ] } }");
    // The steps run in order on one tree, as a hold begun in one step decides the results of later
    // ones.
    for (const LatchStep& step : c.steps) {
      SetClock(step.time, step.frame);
      // With Fire false the inner sequence stops before TimeInterrupt and the selector falls
      // through to Success, so the outer sequence reaches the latch on every tick, signalled or
      // not.
      graph->FindVariable("Fire")->bValue = step.fire;
      graph->Tick();
      EXPECT_EQ(graph->FindTask("latch")->status(), step.expected) << c.name << " at " << step.time;
    }
  }
}

TEST_F(TimingTasksTest, InterruptWithNoLatchesSucceeds) {
  EXPECT_EQ(BuildOne(R"({ "type": "TimeInterrupt" })")->Tick(), TaskStatus::Success);
}

// The extremes must hold without exception, so exact counts are compared and no seed is needed: at
// 0 or less none of the 1000 draws may pass, at 1 or more all must.
TEST_F(TimingTasksTest, ChanceBoundsHoldOverManyDraws) {
  const struct {
    float probability;
    int expectedSuccesses;
  } cases[] = {{0.0f, 0}, {-1.0f, 0}, {1.5f, 1000}, {1.0f, 1000}};
  for (const auto& c : cases) {
    auto graph =
        BuildOne(R"({ "type": "IsRandomProbability", "SuccessProbability": )" + std::to_string(c.probability) + " }");
    int successes = 0;
    for (int i = 0; i < 1000; ++i) successes += graph->Tick() == TaskStatus::Success;
    EXPECT_EQ(successes, c.expectedSuccesses) << c.probability;
  }
}

TEST_F(TimingTasksTest, ASeededChanceMakesLaterUnrelatedDrawsRepeat) {
  const struct {
    const char* task;
  } cases[] = {{R"({ "type": "IsRandomProbability", "UseSeed": true, "Seed": 42 })"},
               {R"({ "type": "AILevelRandomProbability", "useSeed": true, "seed": 42 })"}};
  for (const auto& c : cases) {
    // Starting from a seed other than 42 gives the match below its meaning: it shows that the task
    // put its own seed into the shared generator.
    Random::InitState(1234);
    BuildOne(c.task);  // re-seeds at wake
    // The tree was built but not ticked, so this is the first draw after the re-seeding and must
    // equal the first draw after InitState(42).
    const float after = Random::value();
    Random::InitState(42);
    EXPECT_EQ(after, Random::value()) << c.task;
  }
  // Without the switch the generator is left alone.
  Random::InitState(1234);
  const Random::State before = Random::state();
  BuildOne(R"({ "type": "IsRandomProbability", "Seed": 42 })");
  EXPECT_EQ(Random::state(), before);
}

// The level has to be set before each build, because the chance is worked out from it at wake.
// Level 0 gives a chance of 0; level 1 with the multiplier 2 gives at least 1, so neither result
// depends on luck.
TEST_F(TimingTasksTest, AILevelChanceUsesTheLevelFixedAtWake) {
  m_pRole->m_fAILevel = 0.0f;
  auto never = BuildOne(R"({ "type": "AILevelRandomProbability" })");
  m_pRole->m_fAILevel = 1.0f;
  auto always = BuildOne(R"({ "type": "AILevelRandomProbability", "m_fSuccessProbabilityMultipy": 2 })");
  m_pRole->m_fAILevel = 0.5f;  // too late for both
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(never->Tick(), TaskStatus::Failure);
    EXPECT_EQ(always->Tick(), TaskStatus::Success);
  }
}

// Predicts each result by making the task's two draws itself, then winding the generator back and
// letting the task make them. Both types run with a chance of 0.5, one given directly and the
// other as level 0.5 times multiplier 1, so a single prediction serves for both.
TEST_F(TimingTasksTest, HeldChanceDrawsTheHoldFirstAndKeepsTheResultForIt) {
  m_pRole->m_fAILevel = 0.5f;
  for (const char* type : {"IsTimeRandomProbability", "IsTimeAILevelRandomProbability"}) {
    const std::string chance = std::string(type) == "IsTimeRandomProbability" ? R"("SuccessProbability": 0.5)"
                                                                              : R"("m_fSuccessProbabilityMultipy": 1)";
    auto graph = BuildOne(std::string(R"({ "type": ")") + type + R"(", "id": "held", "MinRandomDurationTime": 1,
                            "MaxRandomDurationTime": 3, )" +
                          chance + " }");
    auto* held = Find<HeldChanceConditional>(graph, "held");
    for (int hold = 0; hold < 20; ++hold) {
      // What the draw should give, from the generator as it is now.
      const Random::State state = Random::state();
      // The order counts: the hold takes the first number and the chance the second. Swapped, both
      // predictions would rest on the wrong numbers.
      const float h = Random::Range(1.0f, 3.0f);
      const TaskStatus expected = Random::value() < 0.5f ? S : F;
      // Without this the tick would draw the numbers that follow the predicted ones.
      Random::SetState(state);
      const float start = GameManager::m_fTime;
      EXPECT_EQ(graph->Tick(), expected) << type;
      EXPECT_EQ(held->m_fRandomDurationTime, h) << type;
      // Within the hold nothing is drawn and the result stays.
      const Random::State inHold = Random::state();
      // With a hold of 2 that began at 10, this ticks at 11, still inside it, and the next loop
      // ticks at 12, where a new hold is drawn.
      SetClock(start + h * 0.5f, 0);
      EXPECT_EQ(graph->Tick(), expected) << type;
      EXPECT_EQ(Random::state(), inHold) << type;
      SetClock(start + h, 0);  // the next loop's first tick is at the end of the hold
    }
  }
}

// The fields are named for distances but bound the level here. One tree serves all rows, so the
// level has to be read at each tick, not fixed at wake.
TEST_F(TimingTasksTest, AILevelBandIncludesBothEnds) {
  auto graph = BuildOne(R"({ "type": "IsAILevel", "DistanceGreater": 0.5, "DistanceLess": 1 })");
  const struct {
    float level;
    TaskStatus expected;
  } cases[] = {{0.5f, S}, {1.0f, S}, {0.75f, S}, {0.49f, F}, {1.01f, F}};
  for (const auto& c : cases) {
    m_pRole->m_fAILevel = c.level;
    EXPECT_EQ(graph->Tick(), c.expected) << c.level;
  }
}

// The rows fit a wait of 0.1 * (1 - level) seconds with the level clamped to 0..1: at 0.5 that is
// 0.05, so 0.0499 still runs and 0.05 ends it. At level 1 the wait is zero and the first tick
// succeeds.
TEST_F(TimingTasksTest, WaitByAILevelShrinksWithTheLevelAndEndsWithSuccess) {
  const struct {
    float level;
    std::vector<std::pair<float, TaskStatus>> ticks;  // time since the start, result
  } cases[] = {
      {0.0f, {{0.0f, TaskStatus::Running}, {0.0999f, TaskStatus::Running}, {0.1f, S}}},
      {0.5f, {{0.0f, TaskStatus::Running}, {0.0499f, TaskStatus::Running}, {0.05f, S}}},
      {1.0f, {{0.0f, S}}},
      {-1.0f, {{0.0f, TaskStatus::Running}, {0.0999f, TaskStatus::Running}, {0.1f, S}}},  // clamped to 0
      {2.0f, {{0.0f, S}}},                                                                // clamped to 1
  };
  for (const auto& c : cases) {
    m_pRole->m_fAILevel = c.level;
    SetClock(0.0f, 0);
    auto graph = BuildOne(R"({ "type": "WaitByAILevel" })");
    for (const auto& [time, expected] : c.ticks) {
      SetClock(time, 0);
      EXPECT_EQ(graph->Tick(), expected) << "level " << c.level << " at " << time;
    }
  }
}

// The value written is level * ConvertRate + ConvertBase: 0.4 * 10 + 2 = 6. With neither field
// given the level comes through unchanged.
TEST_F(TimingTasksTest, AILevelConvertToValueWritesItsVariableAtStart) {
  const struct {
    const char* fields;
    float level;
    float expected;
  } cases[] = {{"", 0.7f, 0.7f}, {R"(, "ConvertRate": 10, "ConvertBase": 2)", 0.4f, 6.0f}};
  for (const auto& c : cases) {
    m_pRole->m_fAILevel = c.level;
    auto graph = Build(std::string(R"({ "variables": [ { "name": "Level", "type": "Float", "value": -1 } ],
      "root": { "type": "AILevelConvertToValue", "AILevel": { "variable": "Level" })") +
                       c.fields + " } }");
    EXPECT_EQ(graph->FindVariable("Level")->fValue, -1.0f) << "nothing written before the start";
    EXPECT_EQ(graph->Tick(), S);
    EXPECT_FLOAT_EQ(graph->FindVariable("Level")->fValue, c.expected) << c.fields;
  }
}

}  // namespace
}  // namespace torvane::test
