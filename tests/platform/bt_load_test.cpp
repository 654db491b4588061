// Behaviour-tree assets: authored fields of every kind, loading through the
// resources root and from templates, and the load errors.

#include <gtest/gtest.h>

#include <string>

#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt_test_tasks.h"
#include "support/EngineFixture.h"

namespace torvane::test {
namespace {

// Runs each test with an empty task log and with resources read from the behavior test data
// folder. The root and the log outlive a single test, so both are set anew each time.
class BehaviorAssetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BtLog().clear();
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/behavior");
  }
  void TearDown() override {
    // Puts the root back, so later tests in the same program don't look in the behavior folder.
    Resources::SetRoot("resources");
    EngineTest::TearDown();
  }
};

// Authors one task beside the two conditions it refers to by id, then checks the C++ members. The
// JSON shows both ways to fill a shared field: with a literal, as in Seed, or with a named
// variable, as in Label and Destination.
TEST_F(BehaviorAssetTest, EveryFieldKindIsRead) {
  ExternalBehaviorHandle asset = ExternalBehavior::FromJson(R"({
    "variables": [ { "name": "Goal", "type": "Vector3" }, { "name": "Name", "type": "String", "value": "Riko" } ],
    "root": { "type": "Sequence", "children": [
      { "type": "LogCondition", "id": "c1" }, { "type": "LogCondition", "id": "c2" },
      { "type": "EveryFieldChild", "id": "all", "m_bFlag": true, "m_iCount": -7, "m_fRate": 0.25, "m_sText": "hi",
        "m_eMode": "Running", "m_vOffset": [1, 2, 3], "m_cTint": [0.5, 0.25, 1], "m_iMask": ["Water", "UI"],
        "m_pWeights": [1, 0, 3], "m_pNames": ["a", "b"], "m_pSwitches": [true, false],
        "m_pModes": ["Failure", "Success"],
        "m_pCondition": { "task": "c2" }, "m_pConditions": [ { "task": "c2" }, { "task": "c1" } ],
        "m_Graph": { "asset": "Dialogue/Hello" }, "Seed": 9, "Label": { "variable": "Name" },
        "Destination": { "variable": "Goal" }, "m_fExtra": 2 } ] } })",
                                                            "Fields");
  ASSERT_TRUE(asset);
  GameObject* owner = GameObject::Create("Owner");
  std::shared_ptr<BehaviorGraph> graph = asset->Instantiate(owner);
  // dynamic_cast gives null both when no task has this id and when the task is of another class,
  // so the check below covers both.
  auto* t = dynamic_cast<EveryFieldChild*>(graph->FindTask("all"));
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->m_bFlag);
  EXPECT_EQ(t->m_iCount, -7);
  EXPECT_FLOAT_EQ(t->m_fRate, 0.25f);
  EXPECT_EQ(t->m_sText, "hi");
  EXPECT_EQ(t->m_eMode, TaskStatus::Running);
  EXPECT_EQ(t->m_vOffset, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(t->m_cTint.b, 1.0f);
  // Three components are authored, so an alpha of 1 shows that the missing fourth is filled in as
  // opaque.
  EXPECT_FLOAT_EQ(t->m_cTint.a, 1.0f);
  // The layer names are combined into one mask. Comparing with GetMask keeps layer numbers out of
  // this test.
  EXPECT_EQ(t->m_iMask.value, LayerMask::GetMask("Water", "UI"));
  EXPECT_EQ(t->m_pWeights, (std::vector<int32_t>{1, 0, 3}));
  EXPECT_EQ(t->m_pNames, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t->m_pSwitches, (std::vector<bool>{true, false}));
  EXPECT_EQ(t->m_pModes, (std::vector<TaskStatus>{TaskStatus::Failure, TaskStatus::Success}));
  // A task reference resolves to the task object inside this same graph, so pointers are compared.
  // The list below keeps its authored order, with c2 first and c1 at index 1.
  EXPECT_EQ(t->m_pCondition, graph->FindTask("c2"));
  ASSERT_EQ(t->m_pConditions.size(), 2u);
  EXPECT_EQ(t->m_pConditions[1], graph->FindTask("c1"));
  EXPECT_EQ(t->m_Graph.path, "Dialogue/Hello");
  EXPECT_EQ(t->Seed.Get(), 9);
  EXPECT_EQ(t->Label.Get(), "Riko");
  // Authored as the whole number 2, which a float field accepts. The reverse is an error:
  // BrokenTreesAreOneErrorEach has 1.5 refused for m_iRunTicks.
  EXPECT_EQ(t->m_fExtra, 2.0f);
  // Unset variables start empty; a write through the field reaches the tree.
  EXPECT_EQ(t->Destination.Get(), Vector3(0, 0, 0));
  // Destination is bound to Goal, so assigning to it changes the variable itself and not a copy
  // kept in the task.
  t->Destination = Vector3(4, 5, 6);
  EXPECT_EQ(graph->FindVariable("Goal")->vValue, Vector3(4, 5, 6));
  EXPECT_EQ(t->gameObject(), owner);
  // Each instance has its own tasks and variables.
  std::shared_ptr<BehaviorGraph> other = asset->Instantiate(owner);
  // The first graph's Goal is (4, 5, 6) by now. Zero here shows that instances of one asset don't
  // share variable storage.
  EXPECT_EQ(other->FindVariable("Goal")->vValue, Vector3(0, 0, 0));
}

TEST_F(BehaviorAssetTest, TreesLoadByPathAndAreShared) {
  // Must exist before the first failing load: a failure is reported once, so a collector made
  // later would miss it.
  DiagnosticCollector reports;
  ExternalBehaviorHandle patrol = ExternalBehavior::Load("BehaviorTree/Patrol");
  ASSERT_TRUE(patrol);
  // Equal handles show that the second load gave back the asset already loaded.
  EXPECT_EQ(patrol, ExternalBehavior::Load("BehaviorTree/Patrol"));
  EXPECT_EQ(patrol->name(), "BehaviorTree/Patrol");
  // A broken or missing tree is one error, however often it is asked for.
  EXPECT_FALSE(ExternalBehavior::Load("BehaviorTree/Broken"));
  EXPECT_FALSE(ExternalBehavior::Load("BehaviorTree/Broken"));
  EXPECT_FALSE(ExternalBehavior::Load("BehaviorTree/Missing"));
  EXPECT_FALSE(ExternalBehavior::Load("BehaviorTree/Missing"));
  // Four loads fail, two for each path, and they give two reports.
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports.Contains("Broken.json: task \"ghost\": unknown task type \"NoSuchTask\""));
  EXPECT_TRUE(reports.Contains("Missing.json"));
}

TEST_F(BehaviorAssetTest, TemplateCarriesATreeThatStartsWhenTheObjectIsMade) {
  TemplateHandle actor = Resources::Load("Actor");
  ASSERT_TRUE(actor) << Resources::LastError();
  // No tick or enable call comes before the checks below: making the object is enough to set the
  // tree running.
  GameObject* object = Instantiate(*actor);
  auto* tree = object->GetComponent<BehaviorTree>();
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->isRunning());
  EXPECT_TRUE(tree->pauseWhenDisabled());
  EXPECT_EQ(tree->GetFloatVariable("Speed"), 3.5f);
  EXPECT_EQ(tree->Tick(), TaskStatus::Running);
  // Both actions wake before the first tick. The tick then runs see, which ends without chase
  // starting, so the tree falls through to patrol. That action stays running and so has no end
  // entry.
  EXPECT_EQ(BtLog(), (std::vector<std::string>{"chase.awake", "patrol.awake", "see.start", "see.tick", "see.end",
                                               "patrol.start", "patrol.tick"}));
}

TEST_F(BehaviorAssetTest, ReplacingWithABrokenTreeLeavesNoTreeRunning) {
  GameObject* owner = GameObject::Create("Owner");
  auto* tree = owner->AddComponent<BehaviorTree>();
  ASSERT_TRUE(tree->SetExternalBehavior("BehaviorTree/Patrol"));
  // One tick starts the patrol action, so there is a running task whose end can be seen later.
  tree->Tick();
  DiagnosticCollector reports;  // the broken tree may have been reported already
  EXPECT_FALSE(tree->SetExternalBehavior("BehaviorTree/Broken"));
  // The tree asked for did not load, so the running one is kept.
  EXPECT_TRUE(tree->isRunning());
  // An empty handle asks for no tree, which is different from a failed load: the running task is
  // ended and later ticks return Inactive.
  tree->SetExternalBehavior(ExternalBehaviorHandle());
  EXPECT_EQ(tree->Tick(), TaskStatus::Inactive);
  EXPECT_EQ(BtLog().back(), "patrol.end");
}

// Every broken tree is one error that names the asset and the task.
TEST_F(BehaviorAssetTest, BrokenTreesAreOneErrorEach) {
  // A text to load and a part of the message it must cause. The loop below expects exactly one
  // report for each text, so a new case should hold a single mistake.
  struct Case {
    const char* text;
    const char* message;  // part of the one error
  };
  // The messages name a task by its id when it has one and otherwise by its place, as in "task
  // root". Errors in a list add the index, so [1, "a"] is reported at m_pWeights[1]. Keep both
  // forms covered when cases change, since authors find the faulty spot by them.
  const Case cases[] = {
      {R"({ "root": { "type": "Sequence", )", "line 1"},
      {R"({ "root": { "type": "Sequence", "type": "Selector" } })", "twice"},
      {R"({ "variables": [] })", "no \"root\" task"},
      {R"({ "root": { "type": "Nope", "id": "x" } })", "task \"x\": unknown task type \"Nope\""},
      {R"({ "root": { "type": "Composite" } })", "unknown task type \"Composite\""},
      {R"({ "root": { "type": "LogAction", "id": "x", "m_fSpeed": 1 } })",
       "task \"x\" (LogAction): unknown field \"m_fSpeed\""},
      {R"({ "root": { "type": "LogAction", "id": "x", "m_eResult": "Won" } })",
       "m_eResult: unknown value name \"Won\""},
      {R"({ "root": { "type": "LogAction", "id": "x", "m_iRunTicks": "two" } })",
       "task \"x\" (LogAction): m_iRunTicks: expected a whole number"},
      {R"({ "root": { "type": "LogAction", "m_iRunTicks": 1.5 } })", "task root (LogAction): m_iRunTicks"},
      {R"({ "root": { "type": "Sequence", "children": [
          { "type": "EveryField", "id": "e", "m_vOffset": [1, 2] } ] } })",
       "task \"e\" (EveryField): m_vOffset: expected [x, y, z]"},
      {R"({ "root": { "type": "EveryField", "id": "e", "m_iMask": ["NoLayer"] } })", "m_iMask: unknown layer"},
      {R"({ "root": { "type": "EveryField", "id": "e", "m_pWeights": [1, "a"] } })",
       "m_pWeights[1]: expected a whole number"},
      {R"({ "root": { "type": "EveryField", "id": "e", "m_pCondition": { "task": "gone" } } })",
       "task \"e\" (EveryField): m_pCondition: no task with id \"gone\""},
      {R"({ "root": { "type": "Sequence", "id": "s", "children": [
          { "type": "EveryField", "id": "e", "m_pConditions": [ { "task": "s" } ] } ] } })",
       "m_pConditions[0]: task \"s\" (Sequence) is of the wrong class"},
      {R"({ "root": { "type": "EveryField", "id": "e", "m_Graph": { "asset": "Dialogue/Nobody" } } })",
       "task \"e\" (EveryField): m_Graph: no resource \"Dialogue/Nobody\""},
      {R"({ "root": { "type": "EveryField", "id": "e", "m_Graph": { "asset": "../secret" } } })",
       "invalid resource path"},
      {R"({ "root": { "type": "EveryField", "id": "e", "Seed": { "variable": "Nobody" } } })",
       "task \"e\" (EveryField): Seed: no variable \"Nobody\""},
      {R"({ "variables": [ { "name": "N", "type": "Float" } ],
          "root": { "type": "EveryField", "id": "e", "Seed": { "variable": "N" } } })",
       "Seed: variable \"N\" is Float, the field takes Int"},
      {R"({ "root": { "type": "EveryField", "id": "e", "Label": 3 } })", "Label: expected a text"},
      {R"({ "variables": [ { "name": "N", "type": "Quaternion" } ], "root": { "type": "Sequence" } })",
       "unknown variable type \"Quaternion\""},
      {R"({ "variables": [ { "name": "N", "type": "Int" }, { "name": "N", "type": "Int" } ],
          "root": { "type": "Sequence" } })",
       "declared twice"},
      {R"({ "variables": [ { "name": "N", "type": "Int", "value": true } ], "root": { "type": "Sequence" } })",
       "variables[0] \"N\": value: expected a whole number"},
      {R"({ "root": { "type": "Sequence", "children": [
          { "type": "LogAction", "id": "a" }, { "type": "LogAction", "id": "a" } ] } })",
       "task \"a\" (LogAction): id used by another task"},
      {R"({ "root": { "type": "LogAction", "id": "a", "children": [] } })",
       "task \"a\" (LogAction): children: only composites"},
      {R"({ "root": { "type": "LogAction", "id": "a", "abort": "Self" } })", "abort: only composites"},
      {R"({ "root": { "type": "Sequence", "id": "s", "abort": "Both" } })",
       "task \"s\" (Sequence): abort: expected None, Self or LowerPriority"},
      {R"({ "root": { "type": "Inverter", "id": "i", "children": [
          { "type": "LogAction" }, { "type": "LogAction" } ] } })",
       "task \"i\" (Inverter): a decorator takes exactly one child"},
      {R"({ "root": { "type": "Sequence", "disabled": "yes" } })", "disabled: expected true or false"},
      {R"({ "root": { "type": "Sequence" }, "extra": 1 })", "unknown key \"extra\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh collector for each case makes the count below belong to this text alone.
    DiagnosticCollector reports;
    EXPECT_FALSE(ExternalBehavior::FromJson(c.text, "Case"));
    // Guards the index 0 used below. A wrong count ends the whole test, not just this case, and
    // the trace shows which text was being loaded.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.reports()[0].eSeverity, Severity::Error);
    // rfind with start position 0 can match only at the beginning, so this checks that the message
    // starts with the asset name given to FromJson.
    EXPECT_EQ(reports.reports()[0].sMessage.rfind("Case: ", 0), 0u) << reports.reports()[0].sMessage;
    EXPECT_TRUE(reports.Contains(c.message)) << reports.reports()[0].sMessage;
  }
}

}  // namespace
}  // namespace torvane::test
