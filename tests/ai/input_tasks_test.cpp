// The virtual input tasks on an actor: the press guards, the held press and
// its release, emotions, skills and the dialogue tasks.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/AiBattleTest.h"
#include "ai/InputTasks.h"
#include "story/DialogueManager.h"

namespace torvane::test {
namespace {

using InputTasksTest = AiBattleTest;

// Both tasks act on the actor's own m_bPressA, so the order of ticks is the test. The first "up"
// needs the flag still true from "down", and the second needs it false. A press on a held button
// reports Success, while a release of a button that is not held reports Failure.
TEST_F(InputTasksTest, TouchDownAPressesOnlyAnUnheldButtonAndTouchUpAReleasesOnlyAHeldOne) {
  auto down = BuildOnActor(R"({ "type": "TouchDownA" })");
  auto up = BuildOnActor(R"({ "type": "TouchUpA" })");
  EXPECT_EQ(down->Tick(), TaskStatus::Success);
  EXPECT_TRUE(m_pActor->m_bPressA);
  EXPECT_EQ(down->Tick(), TaskStatus::Success);  // held: pressed no second time
  EXPECT_TRUE(m_pActor->m_bPressA);
  EXPECT_EQ(up->Tick(), TaskStatus::Success);
  m_pActor->m_bPressA = false;  // the role's release handler clears it
  EXPECT_EQ(up->Tick(), TaskStatus::Failure);
}

TEST_F(InputTasksTest, TouchDownBPressesOnlyAnUnheldButton) {
  auto down = BuildOnActor(R"({ "type": "TouchDownB" })");
  EXPECT_EQ(down->Tick(), TaskStatus::Success);
  EXPECT_TRUE(m_pActor->m_bPressB);
  // A second graph does the release. It can see the press made by the first because the held state
  // lives on the actor, not in the tree that pressed.
  EXPECT_EQ(BuildOnActor(R"({ "type": "TouchUpB" })")->Tick(), TaskStatus::Success);
}

TEST_F(InputTasksTest, ButtonsWithoutGuardsSucceed) {
  // The JSON gives nothing but the type, and no button state is set up first, so these tasks must
  // succeed on a first tick with their defaults alone.
  for (const char* task :
       {"TouchDownC", "TouchDownD", "TouchDownE", "TouchDownJ", "TouchDownK", "TouchDownN", "TouchDownUpA",
        "TouchDownPickAll"})
    EXPECT_EQ(BuildOnActor(std::string(R"({ "type": ")") + task + "\" }")->Tick(), TaskStatus::Success) << task;
}

TEST_F(InputTasksTest, PressedAHoldsForItsTimeAtFrameRateAndLetsGoAtItsEnd) {
  // Equal bounds leave the random duration one possible value, 0.1 seconds, so the end of the
  // press can be checked exactly.
  auto graph = BuildOnActor(R"({ "type": "PressedA", "MinRandomDurationTime": 0.1, "MaxRandomDurationTime": 0.1 })");
  const struct {
    float time;
    TaskStatus expected;
    bool frameRate;
  } steps[] = {{1.0f, TaskStatus::Running, true}, {1.05f, TaskStatus::Running, true},
               {1.1f, TaskStatus::Success, false}};
  // The clock begins at 1.0 rather than 0, so the hold has to be counted from the start of the
  // press: 1.05 is 0.05 in and still running, 1.1 is the end. m_bIsBehaviorRunning must drop in
  // the same tick that returns Success, not one tick later.
  for (const auto& s : steps) {
    SetClock(s.time, 0);
    EXPECT_EQ(graph->Tick(), s.expected) << s.time;
    EXPECT_EQ(m_pActor->m_bIsBehaviorRunning, s.frameRate) << s.time;
  }
}

TEST_F(InputTasksTest, PressedALetsGoWhenAbortedAndPressedBNeverTouchesTheTickRate) {
  // LowerPriority lets the first branch interrupt the second: while PressedA runs, the condition
  // on Go is still checked. The clock stays put and the press lasts 5 seconds, so it cannot end by
  // time and only the abort can clear the flag.
  auto graph = Build(R"({ "variables": [ { "name": "Go", "type": "Bool" } ],
    "root": { "type": "Selector", "children": [
      { "type": "Sequence", "abort": "LowerPriority", "children": [
        { "type": "AiTestCondition", "Pass": { "variable": "Go" } },
        { "type": "AiTestAction", "m_iRunTicks": 5 } ] },
      { "type": "PressedA", "MinRandomDurationTime": 5, "MaxRandomDurationTime": 5 } ] } })",
                     m_pActor->gameObject());
  // With Go false the sequence fails and the selector falls through to PressedA.
  graph->FindVariable("Go")->bValue = false;
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  EXPECT_TRUE(m_pActor->m_bIsBehaviorRunning);
  graph->FindVariable("Go")->bValue = true;
  graph->Tick();  // the abort ends the press
  EXPECT_FALSE(m_pActor->m_bIsBehaviorRunning);

  // The abort has just left the flag false, so finding it false while PressedB is running shows
  // that this task did not raise it.
  auto b = BuildOnActor(R"({ "type": "PressedB", "MinRandomDurationTime": 0.1, "MaxRandomDurationTime": 0.1 })");
  EXPECT_EQ(b->Tick(), TaskStatus::Running);
  EXPECT_FALSE(m_pActor->m_bIsBehaviorRunning);
  SetClock(0.1f, 0);
  EXPECT_EQ(b->Tick(), TaskStatus::Success);
}

TEST_F(InputTasksTest, EmotionIndexIsDrawnBelowTheUpperBoundUnlessTheBoundsAreEqual) {
  auto graph = BuildOnActor(R"({ "type": "TouchDownM", "m_iMinIndex": 2, "m_iMaxIndex": 5 })");
  std::set<int32_t> drawn;
  // Each tick ends in Success, so the next one starts the task again and draws again. With 200
  // draws over three values, missing one of them by chance is practically impossible.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(graph->Tick(), TaskStatus::Success);
    drawn.insert(m_pActor->m_iEmotionIndex);
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{2, 3, 4}));
  // Bounds of 3 and 3 would leave an empty range if the upper one were excluded here too, so equal
  // bounds must yield that value itself.
  BuildOnActor(R"({ "type": "TouchDownM", "m_iMinIndex": 3, "m_iMaxIndex": 3 })")->Tick();
  EXPECT_EQ(m_pActor->m_iEmotionIndex, 3);
}

TEST_F(InputTasksTest, SharedEmotionIndexIsReadAtTheFirstStartOnly) {
  auto graph = Build(R"({ "variables": [ { "name": "Emotion", "type": "Int", "value": 4 } ],
    "root": { "type": "TouchDownMShareValue", "Index": { "variable": "Emotion" } } })",
                     m_pActor->gameObject());
  graph->Tick();
  EXPECT_EQ(m_pActor->m_iEmotionIndex, 4);
  // The first run has finished, so the next tick is a new start, and still the index stays 4: a
  // later change of the shared variable does not reach a task that has already read it.
  graph->FindVariable("Emotion")->iValue = 7;
  graph->Tick();
  EXPECT_EQ(m_pActor->m_iEmotionIndex, 4);
}

TEST_F(InputTasksTest, SkillCastWaitsForThePressAValueWhichStartsAtOne) {
  // A new actor already holds 1, so the first cast below needs no press before it.
  EXPECT_EQ(m_pActor->m_iPressAAnimator, 1);
  auto graph = BuildOnActor(R"({ "type": "TouchDownMagic", "m_sSkillGroup": "None" })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  // The same graph is ticked again, which shows that the value is checked on each run and not
  // remembered from the first.
  m_pActor->m_iPressAAnimator = 0;
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  // A role without skills is refused by its own check.
  EXPECT_EQ(BuildOnActor(R"({ "type": "TouchDownWithCheckMagic", "m_sSkillGroup": "None" })")->Tick(),
            TaskStatus::Failure);
}

TEST_F(InputTasksTest, CollectTakesTheRoleOutOfTheBattleIntoItsPool) {
  int iCollected = 0;
  // Both flags are raised first so that a false afterwards is a change made by the task. The
  // handler counts its calls because the role must be handed over exactly once.
  m_pActor->m_bActiveGo = true;
  m_pActor->m_bIsVisable = true;
  m_pActor->m_pCollectHandler = [&](PoolUnitBase*) { ++iCollected; };
  auto graph = BuildOnActor(R"({ "type": "Collect" })");
  graph->Tick();
  EXPECT_EQ(iCollected, 1);
  EXPECT_FALSE(m_pActor->m_bIsVisable);
  EXPECT_FALSE(m_pActor->gameObject()->activeSelf());
}

// Adds a DialogueManager to the battle scene for the tasks that need one. The base SetUp runs
// first, and each test gets a manager of its own.
class DialogueTasksTest : public AiBattleTest {
 protected:
  void SetUp() override {
    AiBattleTest::SetUp();
    m_pDialogue = GameObject::Create("DialogueManager")->AddComponent<DialogueManager>();
  }
  // Not owned: the component belongs to its GameObject, and the fixture never deletes it.
  DialogueManager* m_pDialogue = nullptr;
};

TEST_F(DialogueTasksTest, DialogueActsAtMostOnceASecond) {
  // The name matches no real action, yet the tick succeeds, so Success here means that the time
  // limit let the attempt through, not that a dialogue was found.
  auto graph = BuildOnActor(R"({ "type": "Dialogue", "m_sDialogue": "NoSuchAction" })");
  SetClock(5.0f, 0);
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);  // the next tick of the same frame
  SetClock(5.99f, 0);
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  // One full second after the success at 5.0 is enough, so the limit includes its boundary. The
  // refusal at 5.99 must not restart the wait, or this tick would come only 0.01 seconds into a
  // new one.
  SetClock(6.0f, 0);
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
}

TEST_F(DialogueTasksTest, AnswerDuringANarrationFailsAndOpensNothing) {
  auto graph = BuildOnActor(R"({ "type": "Answer" })");
  // False means a talk is still under way. Node 5 is a marker: if the refused answer opened
  // anything, the number would change.
  m_pDialogue->m_bNarratIsFinish = false;
  m_pDialogue->m_iTalkNodeId = 5;  // the node of the talk showing
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  EXPECT_EQ(m_pDialogue->m_iTalkNodeId, 5);
  m_pDialogue->m_bNarratIsFinish = true;
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  EXPECT_EQ(m_pDialogue->m_iTalkNodeId, DialogueManager::kEntryNode);
  EXPECT_FALSE(m_pDialogue->m_bNarratIsFinish);  // the talk now shows
  // The success above set the flag back to false, so the task is now refused by the state it
  // created itself.
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

}  // namespace
}  // namespace torvane::test
