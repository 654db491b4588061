// The behaviour-tree runtime: callback order, running tasks, aborts, the
// disabled flag, shared variables, and the tree component's life.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt_test_tasks.h"
#include "support/EngineFixture.h"

namespace torvane::test {
namespace {

using Log = std::vector<std::string>;

// Gives each test an owner object, an empty log and a way to run a tree without a component around
// it. The tests compare whole logs, so the order of callbacks is part of what they fix.
class BehaviorTreeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BtLog().clear();
    m_pOwner = GameObject::Create("Actor");
  }

  // Takes JSON to a graph that is ready to tick: parse it into an asset, make an instance for the
  // owner, wake its tasks. Waking adds entries to the log, which is why tests often call Take()
  // once before the first tick.
  std::shared_ptr<BehaviorGraph> Build(const std::string& text) {
    ExternalBehaviorHandle asset = ExternalBehavior::FromJson(text, "Test");
    EXPECT_TRUE(asset) << text;
    // EXPECT goes on after a failure, and ASSERT can't be used in a function that returns a value,
    // so a failed parse needs this return.
    if (!asset) return nullptr;
    std::shared_ptr<BehaviorGraph> graph = asset->Instantiate(m_pOwner);
    graph->Awake();
    return graph;
  }

  // The log since the last call.
  static Log Take() {
    // Copies the entries out before the shared log is cleared. A reference here would come back
    // empty.
    Log log = BtLog();
    BtLog().clear();
    return log;
  }

  GameObject* m_pOwner = nullptr;
};

TEST_F(BehaviorTreeTest, CallbacksFollowTheSequenceAndTheSelector) {
  auto graph = Build(R"({ "root": { "type": "Selector", "children": [
      { "type": "Sequence", "children": [
        { "type": "LogAction", "m_sName": "A" },
        { "type": "LogAction", "m_sName": "B", "m_eResult": "Failure" },
        { "type": "LogAction", "m_sName": "never" } ] },
      { "type": "LogAction", "m_sName": "C" },
      { "type": "LogAction", "m_sName": "after" } ] } })");
  // Every task woke before anything ran, in depth-first order.
  EXPECT_EQ(Take(), (Log{"A.awake", "B.awake", "never.awake", "C.awake", "after.awake"}));
  // B fails, so its sequence stops before "never" and fails too. The selector then tries C, which
  // succeeds, and "after" is not reached. All of this happens within one tick.
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  EXPECT_EQ(Take(), (Log{"A.start", "A.tick", "A.end", "B.start", "B.tick", "B.end", "C.start", "C.tick", "C.end"}));
}

TEST_F(BehaviorTreeTest, RunningTaskIsKeptAcrossTicksAndTheRootStartsAgainAfterItFinished) {
  // With m_iRunTicks at 2, A returns Running twice and finishes on its third tick. B starts within
  // that same tick, so no tick is lost between siblings.
  auto graph = Build(R"({ "root": { "type": "Sequence", "children": [
      { "type": "LogAction", "m_sName": "A", "m_iRunTicks": 2 },
      { "type": "LogAction", "m_sName": "B" } ] } })");
  Take();
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  EXPECT_EQ(Take(), (Log{"A.start", "A.tick", "A.tick"}));
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  EXPECT_EQ(Take(), (Log{"A.tick", "A.end", "B.start", "B.tick", "B.end"}));
  // The root has finished, so this tick begins a new run. A gets a second start and counts its
  // running ticks afresh, but it is not woken again.
  graph->Tick();
  EXPECT_EQ(Take(), (Log{"A.start", "A.tick"}));
}

TEST_F(BehaviorTreeTest, TasksWithoutATickOfTheirOwnSucceed) {
  auto graph = Build(R"({ "root": { "type": "Sequence", "children": [
      { "type": "PlainCondition" }, { "type": "PlainAction" }, { "type": "LogAction", "m_sName": "A" } ] } })");
  // The two plain tasks write nothing to the log. That A is reached at all shows that both
  // succeeded, because a sequence stops at a failure.
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  EXPECT_EQ(Take(), (Log{"A.awake", "A.start", "A.tick", "A.end"}));
}

TEST_F(BehaviorTreeTest, LowerPriorityAbortEndsTheRunningBranch) {
  // With m_iRunTicks at -1 an action keeps running until something else ends it, so an end entry
  // for patrol or chase can come only from an abort.
  constexpr const char* kGuard = R"({ "type": "Sequence", "abort": "LowerPriority", "children": [
      { "type": "LogCondition", "m_sName": "see", "Pass": { "variable": "See" } },
      { "type": "LogAction", "m_sName": "chase", "m_iRunTicks": -1 } ] })";
  struct Case {
    const char* what;
    std::string higher;  // the branch that holds the guarded sequence
  };
  const Case cases[] = {
      {"guard under the selector", kGuard},
      // The lowest running ancestor is two levels up: the composites between re-enter too.
      {"guard nested deeper", std::string(R"({ "type": "Sequence", "children": [ )") + kGuard +
                                  R"(, { "type": "LogAction", "m_sName": "after" } ] })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // See is declared without a value and starts false, so the guard fails on the first tick and
    // patrol gets to run.
    auto graph = Build(R"({ "variables": [ { "name": "See", "type": "Bool" } ],
      "root": { "type": "Selector", "children": [ )" +
                       c.higher + R"(,
        { "type": "LogAction", "m_sName": "patrol", "m_iRunTicks": -1 } ] } })");
    Take();
    graph->Tick();
    graph->Tick();
    // Tick 1 runs see in full and falls through to patrol. Tick 2 logs only see.tick for the
    // condition: it is checked again without a start or an end, and as its answer is the same,
    // patrol goes on.
    EXPECT_EQ(Take(),
              (Log{"see.start", "see.tick", "see.end", "patrol.start", "patrol.tick", "see.tick", "patrol.tick"}));
    graph->FindVariable("See")->bValue = true;
    EXPECT_EQ(graph->Tick(), TaskStatus::Running);
    // The check finds a new answer, patrol is ended, and only then is the higher branch entered,
    // all in one tick. That is why see ticks twice: once as the check and once as an ordinary
    // child.
    EXPECT_EQ(Take(), (Log{"see.tick", "patrol.end", "see.start", "see.tick", "see.end", "chase.start", "chase.tick"}));
    // Once the higher branch runs, its conditional is no longer watched as a lower-priority one.
    graph->Tick();
    EXPECT_EQ(Take(), (Log{"chase.tick"}));
  }
}

TEST_F(BehaviorTreeTest, SelfAbortEndsItsOwnRunningChild) {
  auto graph = Build(R"({ "variables": [ { "name": "See", "type": "Bool", "value": true } ],
    "root": { "type": "Sequence", "abort": "Self", "children": [
      { "type": "LogCondition", "m_sName": "see", "Pass": { "variable": "See" } },
      { "type": "LogAction", "m_sName": "chase", "m_iRunTicks": -1 } ] } })");
  Take();
  graph->Tick();
  graph->Tick();
  // See is true from the start, so the first tick gets past see to chase. On the second tick see
  // is only checked again, and chase keeps running because the answer still holds.
  EXPECT_EQ(Take(), (Log{"see.start", "see.tick", "see.end", "chase.start", "chase.tick", "see.tick", "chase.tick"}));
  graph->FindVariable("See")->bValue = false;
  // The check now fails, so chase is ended and the sequence starts over in the same tick. see then
  // fails as an ordinary child, and the tree returns Failure at once without starting chase.
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  EXPECT_EQ(Take(), (Log{"see.tick", "chase.end", "see.start", "see.tick", "see.end"}));
}

TEST_F(BehaviorTreeTest, DisabledTaskIsSkippedAsIfAbsent) {
  struct Case {
    const char* what;
    const char* tree;
  };
  const Case cases[] = {
      {"authored disabled", R"({ "root": { "type": "Sequence", "children": [
          { "type": "LogAction", "m_sName": "A" },
          { "type": "LogAction", "m_sName": "B", "disabled": true, "m_eResult": "Failure" },
          { "type": "LogAction", "m_sName": "C" } ] } })"},
      {"disabled by a task at awake", R"({ "root": { "type": "Sequence", "children": [
          { "type": "DisableAtAwake", "m_pTarget": { "task": "b" } },
          { "type": "LogAction", "m_sName": "A" },
          { "type": "LogAction", "m_sName": "B", "id": "b", "m_eResult": "Failure" },
          { "type": "LogAction", "m_sName": "C" } ] } })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Build wakes the tasks, so in the second case B is already disabled when the first tick
    // comes. B would return Failure, so the Success below shows that it was neither run nor
    // counted.
    auto graph = Build(c.tree);
    Take();
    EXPECT_EQ(graph->Tick(), TaskStatus::Success);
    EXPECT_EQ(Take(), (Log{"A.start", "A.tick", "A.end", "C.start", "C.tick", "C.end"}));
  }
}

TEST_F(BehaviorTreeTest, BoundVariableWrittenByOneTaskIsReadByAnother) {
  auto graph = Build(R"({ "variables": [ { "name": "Range", "type": "Float", "value": 1 } ],
    "root": { "type": "Sequence", "children": [
      { "type": "CopyValue", "id": "writer", "m_bWrite": true, "m_fValue": 7.5, "Out": { "variable": "Range" },
        "In": 2 },
      { "type": "CopyValue", "id": "reader", "In": { "variable": "Range" } } ] } })");
  // One tick runs both tasks, the writer first because of its place in the sequence. Range starts
  // at 1, so a 7.5 seen by the reader must have come through the variable.
  graph->Tick();
  // static_cast doesn't check the class, so these two ids must go on naming CopyValue tasks.
  auto* writer = static_cast<CopyValue*>(graph->FindTask("writer"));
  auto* reader = static_cast<CopyValue*>(graph->FindTask("reader"));
  EXPECT_FLOAT_EQ(reader->m_fSeen, 7.5f);
  EXPECT_FLOAT_EQ(graph->FindVariable("Range")->fValue, 7.5f);
  // A literal shared field is the task's own.
  EXPECT_FLOAT_EQ(writer->m_fSeen, 2.0f);
  EXPECT_FALSE(writer->In.isBound());
  EXPECT_EQ(reader->In.variableName(), "Range");
}

TEST_F(BehaviorTreeTest, CompositeHooksChooseTheChildrenAndTheLastResultEndsTheRun) {
  struct Case {
    const char* order;
    TaskStatus result;
    Log hooks;
  };
  // Indexes count enabled children: 0 is A, 1 is C and 2 is D. In the first case C fails, then A
  // succeeds, and the run gives Success, so an earlier failure doesn't decide the result.
  const Case cases[] = {
      // The disabled child is absent, so index 1 is C.
      {"[1, 0]", TaskStatus::Success, {"pick.1:Failure", "pick.0:Success", "pick.end"}},
      // "None" ends the run at once.
      {"[0, 9999, 1]", TaskStatus::Success, {"pick.0:Success", "pick.end"}},
      // A child may end inactive; a run that ends on it, or runs nothing, fails.
      {"[2]", TaskStatus::Failure, {"pick.2:Inactive", "pick.end"}},
      {"[9999]", TaskStatus::Failure, {"pick.end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    auto graph = Build(std::string(R"({ "root": { "type": "PickChild", "m_pOrder": )") + c.order + R"(, "children": [
        { "type": "LogAction", "m_sName": "A" },
        { "type": "LogAction", "m_sName": "skipped", "disabled": true },
        { "type": "LogAction", "m_sName": "C", "m_eResult": "Failure" },
        { "type": "LogAction", "m_sName": "D", "m_eResult": "Inactive" } ] } })");
    Take();
    EXPECT_EQ(graph->Tick(), c.result);
    Log hooks;
    // Keeps the lines written by the composite and drops those of its children; rfind at position
    // 0 works as a starts-with test.
    for (const std::string& line : Take())
      if (line.rfind("pick.", 0) == 0) hooks.push_back(line);
    EXPECT_EQ(hooks, c.hooks);
  }
}

TEST_F(BehaviorTreeTest, StandardDecoratorsAndParallel) {
  // ticks lists the status expected from each tick in turn. End each list with a finished status,
  // because after the last tick no task may still be running.
  struct Case {
    const char* what;
    const char* root;
    std::vector<TaskStatus> ticks;
  };
  using S = TaskStatus;
  // When the parallel waits for all, A finishes on the first tick and B on the second, giving
  // Running, then Success. When it fails with one, A would run on without end, yet B's failure on
  // the second tick settles the result.
  const Case cases[] = {
      {"inverter", R"({ "type": "Inverter", "children": [ { "type": "LogAction", "m_sName": "A" } ] })", {S::Failure}},
      {"return success",
       R"({ "type": "ReturnSuccess", "children": [
          { "type": "LogAction", "m_sName": "A", "m_eResult": "Failure" } ] })",
       {S::Success}},
      // A repeater runs its child once per tick at most.
      {"repeater",
       R"({ "type": "Repeater", "m_iCount": 3, "children": [ { "type": "LogAction", "m_sName": "A" } ] })",
       {S::Running, S::Running, S::Success}},
      {"repeater ending on failure",
       R"({ "type": "Repeater", "m_bRepeatForever": true, "m_bEndOnFailure": true,
          "children": [ { "type": "LogAction", "m_sName": "A", "m_eResult": "Failure" } ] })",
       {S::Failure}},
      {"parallel waits for all",
       R"({ "type": "Parallel", "children": [
          { "type": "LogAction", "m_sName": "A" }, { "type": "LogAction", "m_sName": "B", "m_iRunTicks": 1 } ] })",
       {S::Running, S::Success}},
      {"parallel fails with one",
       R"({ "type": "Parallel", "children": [
          { "type": "LogAction", "m_sName": "A", "m_iRunTicks": -1 },
          { "type": "LogAction", "m_sName": "B", "m_iRunTicks": 1, "m_eResult": "Failure" } ] })",
       {S::Running, S::Failure}},
      {"empty sequence", R"({ "type": "Sequence" })", {S::Failure}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto graph = Build(std::string(R"({ "root": )") + c.root + "}");
    for (size_t i = 0; i < c.ticks.size(); ++i) EXPECT_EQ(graph->Tick(), c.ticks[i]) << "tick " << i;
    // Matters above all for the failing parallel: A was still running when B failed, so the
    // parallel has to end it.
    for (const auto& task : graph->tasks()) EXPECT_FALSE(task->isRunning()) << task->TypeName();
  }
}

// ---- The component

constexpr const char* kLongTask = R"({ "root": { "type": "LogAction", "id": "long", "m_sName": "L",
    "m_iRunTicks": -1 } })";

TEST_F(BehaviorTreeTest, ReplacingTheTreeEndsTheOldRunningTaskAndWakesTheNewOnes) {
  auto* manager = m_pOwner->AddComponent<BehaviorManager>();
  auto* tree = m_pOwner->AddComponent<BehaviorTree>();
  tree->SetExternalBehavior(ExternalBehavior::FromJson(kLongTask, "Long"));
  // Puts L into its running state, so that replacing the tree has a task to end.
  manager->Tick(tree);
  // A routine bound to the old task, as a role's delegate list keeps one.
  std::shared_ptr<Task> held = tree->FindTask("long")->SharedThis();
  // The lambda holds its own shared pointer, so the task lives at least as long as the routine,
  // whatever happens to the tree.
  std::function<TaskStatus()> routine = [task = held] { return task->OnTick(); };
  Take();
  tree->SetExternalBehavior(
      ExternalBehavior::FromJson(R"({ "root": { "type": "LogAction", "m_sName": "N" } })", "New"));
  // The old task ends before the new one wakes, so clean-up in the old tree comes ahead of set-up
  // in the new one.
  EXPECT_EQ(Take(), (Log{"L.end", "N.awake"}));
  manager->Tick(tree);
  EXPECT_EQ(Take(), (Log{"N.start", "N.tick", "N.end"}));
  // The old task and its tree stay valid for whoever holds it, even past its owner.
  ASSERT_TRUE(held);
  // The component looks up ids in its current tree only, while the held task still knows its
  // owner.
  EXPECT_EQ(tree->FindTask("long"), nullptr);
  EXPECT_EQ(held->gameObject(), m_pOwner);
  EXPECT_EQ(routine(), TaskStatus::Running);
  Destroy(m_pOwner);
  // Runs a frame so that the destruction has taken effect before the owner is checked.
  Frames(1);
  // The task reports null and not a pointer to a destroyed object. Code that keeps a task past its
  // tree must expect this.
  EXPECT_EQ(held->gameObject(), nullptr);
  EXPECT_EQ(held->id(), "long");
  EXPECT_EQ(routine(), TaskStatus::Running);
}

TEST_F(BehaviorTreeTest, TaskMayReplaceOrStopItsOwnTreeInsideItsTick) {
  // "never" comes after the switching task in the sequence, so an entry from it would show that
  // the old tree went on after being replaced or stopped.
  constexpr const char* kSwitching = R"({ "root": { "type": "Sequence", "children": [
      { "type": "SwitchOwnTree" }, { "type": "LogAction", "m_sName": "never" } ] } })";
  auto* manager = m_pOwner->AddComponent<BehaviorManager>();
  auto* tree = m_pOwner->AddComponent<BehaviorTree>();
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "replaced" : "stopped");
    // The task picks this up during its tick, so it must be set before the tick. A null handle
    // stands for the case where the tree is stopped.
    SwitchOwnTree::NextTree() =
        replace ? ExternalBehavior::FromJson(R"({ "root": { "type": "LogAction", "m_sName": "N" } })", "New") : nullptr;
    tree->SetExternalBehavior(ExternalBehavior::FromJson(kSwitching, "Switching"));
    Take();
    // The old tree is released inside its own tick; the tick ends there.
    EXPECT_EQ(manager->Tick(tree), TaskStatus::Inactive);
    if (replace) {
      // The new tree wakes during this tick but does not start. Its start comes with the next
      // manager tick, so one tick doesn't run two trees.
      EXPECT_EQ(Take(), (Log{"switch.tick", "switch.end", "N.awake"}));
      manager->Tick(tree);
      EXPECT_EQ(Take(), (Log{"N.start", "N.tick", "N.end"}));
    } else {
      EXPECT_EQ(Take(), (Log{"switch.tick", "switch.end"}));
      EXPECT_FALSE(tree->isRunning());
    }
  }
  // This state would outlive the test, so it is left empty whichever value the loop ended on.
  SwitchOwnTree::NextTree() = nullptr;
}

TEST_F(BehaviorTreeTest, PauseAndResumeKeepTheRunningTask) {
  auto* manager = m_pOwner->AddComponent<BehaviorManager>();
  auto* tree = m_pOwner->AddComponent<BehaviorTree>();
  tree->SetPauseWhenDisabled(true);
  tree->SetExternalBehavior(ExternalBehavior::FromJson(kLongTask, "Long"));
  manager->Tick(tree);
  tree->SetEnabled(false);
  EXPECT_TRUE(tree->isPaused());
  manager->Tick(tree);
  tree->SetEnabled(true);
  manager->Tick(tree);
  // Three ticks give two L.tick entries, as the middle one came while the tree was paused and ran
  // nothing. There is no second L.start, so resuming goes on with the same run.
  EXPECT_EQ(Take(), (Log{"L.awake", "L.start", "L.tick", "L.tick"}));
  // Disabled without pausing, the tree stops: its running task ends.
  tree->SetPauseWhenDisabled(false);
  tree->SetEnabled(false);
  manager->Tick(tree);
  EXPECT_EQ(Take(), (Log{"L.end"}));
  tree->SetEnabled(true);
  manager->Tick(tree);
  // After a stop the task starts anew but is not woken again: here an awake belongs to the
  // instance and a start to each run.
  EXPECT_EQ(Take(), (Log{"L.start", "L.tick"}));
}

TEST_F(BehaviorTreeTest, TreeThatShouldNotStartWaitsForEnable) {
  auto* tree = m_pOwner->AddComponent<BehaviorTree>();
  // Set before the tree is given, since a component that starts when enabled would wake its tasks
  // as soon as it receives one.
  tree->SetStartWhenEnabled(false);
  tree->SetExternalBehavior(ExternalBehavior::FromJson(kLongTask, "Long"));
  EXPECT_EQ(tree->Tick(), TaskStatus::Inactive);
  // Not even L.awake is logged. Waking waits for EnableBehavior together with the first run.
  EXPECT_TRUE(Take().empty());
  tree->EnableBehavior();
  EXPECT_EQ(tree->Tick(), TaskStatus::Running);
  EXPECT_EQ(Take(), (Log{"L.awake", "L.start", "L.tick"}));
}

TEST_F(BehaviorTreeTest, VariablesAreSetByNameAndAWrongNameOrKindChangesNothing) {
  auto* tree = m_pOwner->AddComponent<BehaviorTree>();
  tree->SetExternalBehavior(ExternalBehavior::FromJson(R"({ "variables": [
      { "name": "Count", "type": "Int" }, { "name": "Who", "type": "String" }, { "name": "Range", "type": "Float" } ],
      "root": { "type": "Sequence" } })",
                                                       "Vars"));
  // Both variables are declared without a value and so begin as zero and as an empty text.
  EXPECT_EQ(tree->GetIntVariable("Count"), 0);
  EXPECT_EQ(tree->GetStringVariable("Who"), "");
  EXPECT_TRUE(tree->SetVariableValue("Count", 12));
  EXPECT_TRUE(tree->SetVariableValue("Who", "Naoko"));
  EXPECT_EQ(tree->GetIntVariable("Count"), 12);
  EXPECT_EQ(tree->GetStringVariable("Who"), "Naoko");

  // A problem that is reported once stays quiet afterwards until this reset. Without it, an
  // earlier test could have used up a report that is counted below.
  ResetReportedOnce();
  DiagnosticCollector reports;
  EXPECT_FALSE(tree->SetVariableValue("Missing", 3));
  EXPECT_FALSE(tree->SetVariableValue("Missing", 3));
  EXPECT_FALSE(tree->SetVariableValue("Range", 3));
  EXPECT_FALSE(tree->SetVariableValue("Count", "twelve"));
  // Four calls fail and three reports come out, because the second try with "Missing" repeats the
  // first. The kind must match exactly: the int 3 is not turned into a float for Range.
  EXPECT_EQ(reports.size(), 3u);
  EXPECT_TRUE(reports.Contains("\"Missing\""));
  EXPECT_TRUE(reports.Contains("as Int: it is Float"));
  EXPECT_EQ(tree->GetFloatVariable("Range"), 0.0f);
  EXPECT_EQ(tree->GetIntVariable("Count"), 12);
}

}  // namespace
}  // namespace torvane::test
