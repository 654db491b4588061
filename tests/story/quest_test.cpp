/*
 * Checks how quests are created, how they keep the callbacks registered on them, and how the
 * dialogue manager's finish callback is used up. The fixture puts a quest manager and a dialogue
 * manager on one object, so that Quest::Create has a manager to hand its quest to. The tests call
 * the stored entries directly through Invoke, so no quest has to be started. Refusals are checked
 * twice, by the returned value or remaining state and by the message a DiagnosticCollector picks
 * up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "story/DialogueManager.h"
#include "story/Quest.h"
#include "story/QuestManager.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class QuestTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameObject* pObject = GameObject::Create("Managers");
    m_pQuestManager = pObject->AddComponent<QuestManager>();
    m_pDialogueManager = pObject->AddComponent<DialogueManager>();
  }
  QuestManager* m_pQuestManager = nullptr;
  DialogueManager* m_pDialogueManager = nullptr;
};

TEST_F(QuestTest, CreateHandsTheQuestToTheManagerOncePerType) {
  Quest* pQuest = Quest::Create(EQuestType::GuideA);
  ASSERT_NE(pQuest, nullptr);
  EXPECT_EQ(pQuest->m_eQuestType, EQuestType::GuideA);
  EXPECT_EQ(pQuest->m_eQuestState, EQuestState::None);
  // The dictionary holds the quest through a smart pointer and Create returns the plain pointer to
  // the same object, so the test must not delete it.
  EXPECT_EQ(m_pQuestManager->m_pAllQuestDict.at(EQuestType::GuideA).get(), pQuest);

  DiagnosticCollector reports;
  // A second quest of the same type is refused with null, and the count of 1 below shows that no
  // extra entry was added.
  EXPECT_EQ(Quest::Create(EQuestType::GuideA), nullptr);
  EXPECT_TRUE(reports.Contains("built twice"));
  EXPECT_EQ(m_pQuestManager->m_pAllQuestDict.size(), 1u);
}

TEST(QuestWithoutManagerTest, CreateGivesNothing) {
  // This test uses no fixture, so no engine or manager is made for it. The assertion stops it if
  // an earlier test left a manager behind, because Create would then have somewhere to put the
  // quest.
  ASSERT_EQ(QuestManager::Instance(), nullptr);
  DiagnosticCollector reports;
  EXPECT_EQ(Quest::Create(EQuestType::GuideB), nullptr);
  EXPECT_TRUE(reports.Contains("no quest manager"));
}

// Lists are made by their first registration, run in registration order and
// pass the arguments captured when registered.
TEST_F(QuestTest, RegistrationsKeepTheirOrderAndCapturedArguments) {
  Quest* pQuest = Quest::Create(EQuestType::RunToGatherA);
  ASSERT_NE(pQuest, nullptr);
  EXPECT_EQ(pQuest->m_pConditionList, nullptr);
  EXPECT_EQ(pQuest->m_pObjectiveList, nullptr);
  EXPECT_EQ(pQuest->m_pCompleteActionList, nullptr);
  EXPECT_EQ(pQuest->m_pFailureActionList, nullptr);
  EXPECT_EQ(pQuest->m_pTimedActionList, nullptr);

  std::vector<std::string> log;
  int iLevel = 2;
  // The comma operator logs first and then yields true, which keeps the condition a single
  // expression.
  pQuest->AddCondition([&] { return log.push_back("c0"), true; });
  // The needed level 3 is stored at registration, while iLevel is captured by reference and read
  // at each call. The same entry can therefore fail now (2 >= 3) and pass later (3 >= 3).
  pQuest->AddCondition([&](int iNeeded) { return log.push_back("c1:" + std::to_string(iNeeded)), iLevel >= iNeeded; },
                       3);
  pQuest->AddObjective([] { return EQuestState::Running; });
  pQuest->AddObjective(
      [](int a, int b, int c, int d, int e, int f, int g) {
        // 1 + 2 + ... + 7 is 28, so Complete shows that all seven stored arguments arrived; a lost
        // one would give Failure.
        return a + b + c + d + e + f + g == 28 ? EQuestState::Complete : EQuestState::Failure;
      },
      1, 2, 3, 4, 5, 6, 7);
  pQuest->AddCompleteAction([&](std::string s, int i) { log.push_back(s + std::to_string(i)); }, std::string("done"),
                            1);
  pQuest->AddFailureAction([&] { log.push_back("failed"); });

  ASSERT_EQ(pQuest->m_pConditionList->size(), 2u);
  for (auto& pCondition : *pQuest->m_pConditionList) pCondition->Invoke();
  EXPECT_FALSE((*pQuest->m_pConditionList)[1]->Invoke());
  iLevel = 3;
  EXPECT_TRUE((*pQuest->m_pConditionList)[1]->Invoke());
  EXPECT_EQ((*pQuest->m_pObjectiveList)[0]->Invoke(), EQuestState::Running);
  EXPECT_EQ((*pQuest->m_pObjectiveList)[1]->Invoke(), EQuestState::Complete);
  (*pQuest->m_pCompleteActionList)[0]->Invoke();
  (*pQuest->m_pFailureActionList)[0]->Invoke();
  // The loop logs "c0" and "c1:3", and the two single calls add "c1:3" once each. The objectives
  // log nothing, so "done1" and "failed" come next.
  EXPECT_EQ(log, (std::vector<std::string>{"c0", "c1:3", "c1:3", "c1:3", "done1", "failed"}));
}

TEST_F(QuestTest, TimedActionsGetAClockOnlyWithADelay) {
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  Quest* pQuest = Quest::Create(EQuestType::HoldPositionA);
  ASSERT_NE(pQuest, nullptr);
  std::vector<int> ran;
  // The last argument is the delay and the ones before it go to the callback, so this entry has no
  // arguments and no delay.
  pQuest->AddTimedAction([&] { ran.push_back(0); }, 0.0f);
  pQuest->AddTimedAction([&](int i) { ran.push_back(i); }, 5, 2.0f);
  pQuest->AddTimedAction([&](int a, int b, int c, int d) { ran.push_back(a + b + c + d); }, 1, 1, 1, 1, 0.5f);

  ASSERT_EQ(pQuest->m_pTimedActionList->size(), 3u);
  // The clock list runs parallel to the action list. An action without a delay still takes a place
  // there, as a null, so that one index fits both lists; code that reads a clock must check for
  // null.
  ASSERT_EQ(pQuest->m_pTimedActionClockList->size(), 3u);
  const auto& pClocks = *pQuest->m_pTimedActionClockList;
  EXPECT_EQ(pClocks[0], nullptr);
  ASSERT_NE(pClocks[1], nullptr);
  EXPECT_FLOAT_EQ(pClocks[1]->m_fDuration, 2.0f);
  // Not armed until the quest starts: a new clock never fires.
  Frames(90);
  EXPECT_FALSE(pClocks[1]->FireOnce());
  // Invoke on the stored action runs it whatever its clock says. The results are 0, the stored 5,
  // and 1 + 1 + 1 + 1 = 4.
  for (auto& pAction : *pQuest->m_pTimedActionList) pAction->Invoke();
  EXPECT_EQ(ran, (std::vector<int>{0, 5, 4}));
}

// The one-shot pattern: the finish callback runs once, however often the
// narration reports its end.
TEST_F(QuestTest, DialogueFinishActionRunsOncePerBinding) {
  Quest* pQuest = Quest::Create(EQuestType::GuideC);
  std::vector<Quest*> shown;
  // Cleared first, so that the true checked below must come from NarratFinish.
  m_pDialogueManager->m_bNarratIsFinish = false;
  m_pDialogueManager->m_pDialogueFinishAction.Bind([&](Quest* p) { shown.push_back(p); }, pQuest);
  m_pDialogueManager->NarratFinish();
  // The first call has already run and dropped the action, so this one finds nothing to run and
  // pQuest is listed once.
  m_pDialogueManager->NarratFinish();
  EXPECT_TRUE(m_pDialogueManager->m_bNarratIsFinish);
  EXPECT_EQ(shown, (std::vector<Quest*>{pQuest}));
  EXPECT_FALSE(m_pDialogueManager->m_pDialogueFinishAction.HasAction());
}

// The finish callback bound to a component that is gone does nothing.
TEST_F(QuestTest, DialogueFinishActionOfADestroyedTargetIsSkipped) {
  class Shower : public Component {
   public:
    void Show(Quest*) { ++m_iShown; }
    int m_iShown = 0;
  };
  GameObject* pObject = GameObject::Create("Shower");
  Shower* pShower = pObject->AddComponent<Shower>();
  // Bound as an object and a member function rather than a lambda, so the action knows its target
  // and can notice that it is gone.
  m_pDialogueManager->m_pDialogueFinishAction.Bind({pShower, &Shower::Show}, nullptr);
  // Destroyed at once, with no frame in between, so the target is already gone when the narration
  // ends.
  DestroyImmediate(pObject);
  DiagnosticCollector reports;
  m_pDialogueManager->NarratFinish();
  // The counter went away with the component and can't be read any more, so the report is what
  // shows the call was skipped. The action is dropped even though it did not run.
  EXPECT_TRUE(reports.Contains("Invoke ignored"));
  EXPECT_FALSE(m_pDialogueManager->m_pDialogueFinishAction.HasAction());
}

}  // namespace
}  // namespace torvane
