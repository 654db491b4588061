// The role task bases and the flow tasks on small trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AiTreeTest.h"
#include "ai/FlowTasks.h"
#include "match/Point.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"
#include "story/Town.h"
#include "ui/FlowText.h"
#include "ui/UIManager.h"

namespace torvane::test {
namespace {

using FlowTasksTest = AiTreeTest;

// Finds the role itself when Find is set; counts its evaluations.
class AiTestFinder : public BaseConditional {
  TORVANE_TASK(AiTestFinder)
  Unit* GetResult() const override { return m_pFound.Get(); }
  TaskStatus OnRoleTick() override {
    ++m_iTicks;
    // An evaluation that finds nothing clears the earlier result, so a stale unit does not outlive
    // a failed tick.
    m_pFound = m_bFind ? m_pRole : nullptr;
    return m_bFind ? TaskStatus::Success : TaskStatus::Failure;
  }
  bool m_bFind = true;
  int m_iTicks = 0;
  Ref<Unit> m_pFound;
  static const RegisterTask<AiTestFinder> s_Registration;
};
// Constructing this static registers the type, so a tree can name "AiTestFinder" in its JSON. The
// list gives the fields that JSON may set; m_iTicks is not among them and stays a plain counter
// for the test to read.
const RegisterTask<AiTestFinder> AiTestFinder::s_Registration{{{"m_bFind", &AiTestFinder::m_bFind}}};

TEST_F(FlowTasksTest, RoleActionKeepingTheBaseStartFailsOnItsFirstTick) {
  auto graph = BuildOne(R"({ "type": "AiTestRoleAction" })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

TEST_F(FlowTasksTest, FixedResultTasksReportTheirResult) {
  const struct {
    const char* type;
    TaskStatus expected;
  } cases[] = {{"Running", TaskStatus::Running},
               {"Idle", TaskStatus::Running},
               {"Success", TaskStatus::Success},
               {"Failure", TaskStatus::Failure}};
  for (const auto& c : cases) {
    auto graph = BuildOne(std::string(R"({ "type": ")") + c.type + "\" }");
    EXPECT_EQ(graph->Tick(), c.expected) << c.type;
    // Success and Failure end the tree, so this tick starts those tasks afresh, while Running and
    // Idle just carry on. The result has to be the same either way.
    EXPECT_EQ(graph->Tick(), c.expected) << c.type;
  }
}

TEST_F(FlowTasksTest, BehaviorRunningWithEqualBoundsRunsExactlyThatLongAndRaisesTheFlagMeanwhile) {
  // Equal bounds take the chance out of the random duration. Half a second and the start and end
  // times in the table are exact in binary, so the tick at 1.5 meets the end time without rounding
  // error.
  auto graph = BuildOne(R"({ "type": "BehaviorRunning", "MinRandomDurationTime": 0.5, "MaxRandomDurationTime": 0.5 })");
  const struct {
    float time;
    TaskStatus expected;
    bool flagAfter;
  } steps[] = {
      {1.0f, TaskStatus::Running, true},  // starts here: ends at 1.5
      {1.25f, TaskStatus::Running, true}, {1.4999f, TaskStatus::Running, true},
      {1.5f, TaskStatus::Success, false},  // the first tick at the end time
      {2.0f, TaskStatus::Running, true},   // a new run, a new hold
      {2.5f, TaskStatus::Success, false},
  };
  for (const auto& s : steps) {
    SetClock(s.time, 0);
    EXPECT_EQ(graph->Tick(), s.expected) << "at " << s.time;
    // The flag has to drop in the same tick that reports Success. A tick later would be too late
    // for code that reads it between ticks.
    EXPECT_EQ(m_pRole->m_bIsBehaviorRunning, s.flagAfter) << "at " << s.time;
  }
}

TEST_F(FlowTasksTest, BehaviorRunningClearsTheFlagWhenALowerPriorityAbortEndsIt) {
  // "Go" has no value and starts out false, so the first tick passes over the urgent branch and
  // settles on the hold. The abort type lets the sequence check its condition again while the
  // lower-priority hold is running.
  auto graph = Build(R"({ "variables": [ { "name": "Go", "type": "Bool" } ],
    "root": { "type": "Selector", "children": [
      { "type": "Sequence", "abort": "LowerPriority", "children": [
        { "type": "AiTestCondition", "Pass": { "variable": "Go" } },
        { "type": "AiTestAction", "m_sName": "urgent", "m_iRunTicks": 5 } ] },
      { "type": "BehaviorRunning", "id": "hold", "MinRandomDurationTime": 10, "MaxRandomDurationTime": 10 } ] } })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  EXPECT_TRUE(m_pRole->m_bIsBehaviorRunning);
  graph->FindVariable("Go")->bValue = true;
  // The hold lasts 10 seconds and the clock moves on to 1, so it can't have ended by itself;
  // whatever stops it now is the abort.
  SetClock(1.0f, 1);
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  EXPECT_FALSE(graph->FindTask("hold")->isRunning());
  EXPECT_EQ(AiStarts()["urgent"], 1);
  // An aborted task does not get to report Success, so the flag must also be cleared on this way
  // out. Otherwise the role would stay marked as held with no task left to release it.
  EXPECT_FALSE(m_pRole->m_bIsBehaviorRunning);
}

TEST_F(FlowTasksTest, ProductSwitchesDisableTheBranchOfOtherProductsAtWake) {
  const struct {
    const char* type;
    const char* name;
    TaskStatus condition;
    // A switch disables its root task exactly when its own condition fails, so this column is the
    // opposite of the one before it.
    bool disabled;
  } cases[] = {
      {"IsGameName", "Torvane", TaskStatus::Success, false},
      {"IsGameName", "Other", TaskStatus::Failure, true},
      {"IsGameNameNo", "Torvane", TaskStatus::Failure, true},
      {"IsGameNameNo", "Other", TaskStatus::Success, false},
  };
  for (const auto& c : cases) {
    // The start counts are shared between graphs and would add up from row to row if they were not
    // cleared.
    AiStarts().clear();
    auto graph = BuildOne(std::string(R"({ "type": "Selector", "children": [
        { "type": "Sequence", "id": "branch", "children": [
          { "type": ")") + c.type +
                          R"(", "id": "switch", "m_sGameName": ")" + c.name +
                          R"(", "m_pRootTask": { "task": "branch" } },
          { "type": "AiTestAction", "m_sName": "inside" } ] },
        { "type": "AiTestAction", "m_sName": "fallback" } ] })");
    const std::string label = std::string(c.type) + " " + c.name;
    // Settled at wake, before the first tick.
    EXPECT_EQ(graph->FindTask("branch")->disabled(), c.disabled) << label;
    // The condition is called directly because the tree skips a disabled branch and would not
    // reach the switch inside it.
    EXPECT_EQ(graph->FindTask("switch")->OnTick(), c.condition) << label;
    graph->Tick();
    graph->Tick();
    // Both actions finish within their tick, so two ticks give two starts. With the branch
    // disabled the selector goes straight to the fallback both times, and with it enabled the
    // fallback is not reached at all.
    EXPECT_EQ(AiStarts()["inside"], c.disabled ? 0 : 2) << label;
    EXPECT_EQ(AiStarts()["fallback"], c.disabled ? 2 : 0) << label;
  }
}

TEST_F(FlowTasksTest, MatchConditionFinishFollowsTheGameManagerFromTheNextTick) {
  auto graph = BuildOne(R"({ "type": "IsMatchConditionFinish", "m_sMatchConditionFinish": "KillAll" })");
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  // The manager's value is changed on a living graph, and the next tick already follows it. It is
  // therefore read at each tick, unlike bounds and switches that are copied at wake.
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::Flag;
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
}

TEST_F(FlowTasksTest, UnknownConditionNameIsNoneAndReportedOnceNamingTreeAndTask) {
  // The collector has to exist before the graphs are built, because the unknown name is reported
  // during the build and not at a tick.
  DiagnosticCollector reports;
  const std::string tree = R"({ "type": "IsMatchConditionFinish", "id": "finish", "m_sMatchConditionFinish": "Golf" })";
  auto first = BuildOne(tree);
  auto second = BuildOne(tree);
  // This must be an assertion that stops the test: with no report, taking the first element below
  // would read past the end.
  ASSERT_EQ(reports.size(), 1u);
  const std::string& message = reports.reports()[0].sMessage;
  EXPECT_NE(message.find("BehaviorTree/Test"), std::string::npos) << message;
  EXPECT_NE(message.find("\"finish\" (IsMatchConditionFinish)"), std::string::npos) << message;
  EXPECT_NE(message.find("Golf"), std::string::npos) << message;
  // The unknown name does not stop the build; the task stays in the tree with None as its
  // condition.
  EXPECT_EQ(Find<IsMatchConditionFinish>(first, "finish")->m_eMatchConditionFinish, EMatchCondition::None);
  // None is the condition of a scene without one.
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::None;
  EXPECT_EQ(first->Tick(), TaskStatus::Success);
}

TEST_F(FlowTasksTest, RoleTasksOnAnObjectWithoutARoleAreReportedOnceAndFail) {
  DiagnosticCollector reports;
  GameObject* crate = GameObject::Create("Crate");
  // Four role tasks share one object without a role, yet a single report is expected. It names the
  // object, so repeating it for each task would add nothing.
  auto graph = Build(R"({ "root": { "type": "Parallel", "children": [
      { "type": "BehaviorRunning", "id": "hold" },
      { "type": "IsBeBlockClock", "id": "blocked" },
      { "type": "GreaterLessSqrFloatConditional", "id": "band" },
      { "type": "WaitByAILevel" } ] } })",
                     crate);
  EXPECT_EQ(reports.Count("no Role"), 1u);
  EXPECT_TRUE(reports.Contains("\"Crate\""));
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  // The parallel's Failure does not tell which child caused it, so the tasks with an id are called
  // one by one.
  for (const char* id : {"hold", "blocked", "band"})
    EXPECT_EQ(graph->FindTask(id)->OnTick(), TaskStatus::Failure) << id;
  EXPECT_EQ(Find<BaseConditional>(graph, "blocked")->GetResultAs<Unit>(), nullptr);
}

TEST_F(FlowTasksTest, GetResultGivesWhatTheLastEvaluationFoundOnlyAsItsOwnKind) {
  auto graph = BuildOne(R"({ "type": "AiTestFinder", "id": "finder" })");
  auto* finder = Find<AiTestFinder>(graph, "finder");
  EXPECT_EQ(finder->GetResultAs<Unit>(), nullptr);  // nothing found before the first evaluation
  graph->Tick();
  EXPECT_EQ(finder->GetResultAs<Unit>(), m_pRole);
  EXPECT_EQ(finder->GetResultAs<Character>(), m_pRole);
  // A role is a Unit and a Character but neither a Point nor a Town, so the last two requests give
  // null although a result is stored.
  EXPECT_EQ(finder->GetResultAs<Point>(), nullptr);
  EXPECT_EQ(finder->GetResultAs<Town>(), nullptr);
  // Asking never evaluates.
  finder->m_bFind = false;
  // The finder would now find nothing, but it has not been ticked since the change, so the earlier
  // result stands. The count of 1 below comes from the single tick above.
  EXPECT_EQ(finder->GetResultAs<Character>(), m_pRole);
  EXPECT_EQ(finder->m_iTicks, 1);
}

TEST_F(FlowTasksTest, BeBlockClockComparesTheClockWithTheAuthoredSide) {
  // Both graphs watch the same clock of the same role and differ only in the side they wait for,
  // so their results must be opposite at any moment.
  auto done = BuildOne(R"({ "type": "IsBeBlockClock", "m_bTrueDone": true })");
  auto running = BuildOne(R"({ "type": "IsBeBlockClock", "m_bTrueDone": false })");
  EXPECT_EQ(done->Tick(), TaskStatus::Success);  // a new clock has run out
  EXPECT_EQ(running->Tick(), TaskStatus::Failure);
  m_pRole->m_pBeBlockClock.Begin(1.5f);
  EXPECT_EQ(done->Tick(), TaskStatus::Failure);
  EXPECT_EQ(running->Tick(), TaskStatus::Success);
  // A clock begun for 1.5 counts as done once the time reads 1.5, without having to pass it.
  SetClock(1.5f, 1);
  EXPECT_EQ(done->Tick(), TaskStatus::Success);
}

TEST_F(FlowTasksTest, ShowFlowTextShowsOneTextPerTickAndSucceeds) {
  // Without a UI manager it still succeeds.
  EXPECT_EQ(BuildOne(R"({ "type": "ShowFlowText", "m_sText": "hello" })")->Tick(), TaskStatus::Success);

  // The resource root is global state, so it is saved here and put back at the end for the tests
  // that follow. The checks in between use EXPECT, which does not return early, so a failed one
  // still lets the restoring line run.
  const std::string sOldRoot = Resources::Root();
  Resources::SetRoot(TORVANE_RESOURCES_DIR);
  GameObject::Create("UIManager")->AddComponent<UIManager>();
  GameObject* pRoot = GameObject::Create("UIRoot");
  // The shown texts are looked for below among the children of this canvas object.
  pRoot->AddComponent<Canvas>();
  auto graph = BuildOne(R"({ "type": "ShowFlowText", "m_sText": "嗨" })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  // The task ended on the tick before, so this one starts it again and shows a second text beside
  // the first.
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  int iShown = 0;
  for (Transform* t : pRoot->transform()->children())
    if (FlowText* p = t->gameObject()->GetComponent<FlowText>(); p && t->gameObject()->activeSelf()) {
      EXPECT_EQ(p->m_pText->text(), "嗨");
      EXPECT_EQ(t->localPosition(), Vector3::zero());
      ++iShown;
    }
  EXPECT_EQ(iShown, 2);
  Resources::SetRoot(sOldRoot);
}

}  // namespace
}  // namespace torvane::test
