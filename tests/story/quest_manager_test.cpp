/*
 * Follows quests through QuestManager from the start, through the checks on each tick, to
 * completion or failure. A quest is built and registered by type, then AddQuest looks it up, tests
 * its conditions, and records it both in the log and in the saved list of running quests. Ticks
 * advance the log only while a match with a player exists, so tests about progress call
 * StartBattle first. The pop message of an ordinary start waits in DialogueManager until
 * NarratFinish runs it. The last tests cover the profile values for army experience and the
 * tutorial step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/SceneData.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "story/DialogueManager.h"
#include "story/Quest.h"
#include "story/QuestManager.h"
#include "story/QuestObjectives.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

using TypeList = std::vector<EQuestType>;

// Holds the managers and a player definition. The helpers build quests and read the log back as a
// list of types.
class QuestManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameObject* pObject = GameObject::Create("Managers");
    pObject->AddComponent<GameManager>();
    m_pQuests = pObject->AddComponent<QuestManager>();
    m_pDialogue = pObject->AddComponent<DialogueManager>();
    m_pPersist = pObject->AddComponent<PersistManager>();
    m_pUI = pObject->AddComponent<UIManager>();
    // The profile is a single shared instance, so values left by another test would carry over
    // without this reset.
    PlayerProfile& profile = PlayerProfile::Instance();
    profile.m_iArmyExp = 0;
    profile.m_iGuideIndex = 0;
    profile.m_iMatchCount = 0;
  }

  // A battle with a player, so that the log is evaluated every frame.
  void StartBattle() {
    Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Role* pPlayer = GameObject::Create("Player")->AddComponent<Role>();
    pPlayer->m_pInitialData = &m_Definition;
    pMatch->m_pPlayer = pPlayer;
  }

  // Registers the quest under its type and returns a pointer the caller does not own; the
  // manager's dictionary holds the quest. Without a name the type's own name becomes the title,
  // which is why some tests expect messages such as "GuideC".
  Quest* Build(EQuestType eType, const std::string& sName = "") {
    Quest* pQuest = Quest::Create(eType);
    pQuest->m_sName = sName.empty() ? EnumNames<EQuestType>::ToString(eType) : sName;
    return pQuest;
  }
  // Keeps the order of the log, which several tests compare as well as its contents.
  std::vector<EQuestType> Log() const {
    std::vector<EQuestType> types;
    for (const Quest* pQuest : m_pQuests->m_pPlayerQuestList) types.push_back(pQuest->m_eQuestType);
    return types;
  }

  QuestManager* m_pQuests = nullptr;
  DialogueManager* m_pDialogue = nullptr;
  PersistManager* m_pPersist = nullptr;
  UIManager* m_pUI = nullptr;
  CharacterInitial m_Definition;
};

// ---- Starting ---------------------------------------------------------------------

TEST_F(QuestManagerTest, AScenesQuestsReachTheLogOnlyWhileTheManagerLives) {
  Build(EQuestType::GuideA);
  m_pPersist->m_pRunningQuestPersistList = {EQuestType::GuideA};
  // Scene code reaches quests through this pointer: one call reads the saved running list, the
  // other starts a quest in the manager.
  SceneQuestSeam* pSeam = SceneData::questSeam();
  ASSERT_NE(pSeam, nullptr);
  EXPECT_EQ(pSeam->RunningSceneQuests(), TypeList{EQuestType::GuideA});
  // Emptied so that the start below is a fresh one and not the restoring of a saved quest.
  m_pPersist->m_pRunningQuestPersistList.clear();
  pSeam->StartSceneQuest(EQuestType::GuideA, true);
  EXPECT_EQ(Log(), TypeList{EQuestType::GuideA});

  // Destroyed at once instead of at the end of a frame, so the pointer can be checked on the next
  // line.
  DestroyImmediate(m_pQuests);
  EXPECT_EQ(SceneData::questSeam(), nullptr) << "a scene must not reach a manager that is gone";
}

TEST_F(QuestManagerTest, StartedQuestRunsAndIsRecordedOnce) {
  Quest* pQuest = Build(EQuestType::GuideA);
  int iStarts = 0;
  // A delay of zero runs the action inside AddQuest itself, so the counter shows how often the
  // quest really started, with no frame needed.
  pQuest->AddTimedAction([&] { ++iStarts; }, 0.0f);

  m_pQuests->AddQuest(EQuestType::GuideA);
  EXPECT_EQ(pQuest->m_eQuestState, EQuestState::Running);
  EXPECT_EQ(Log(), TypeList{EQuestType::GuideA});
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::GuideA});
  EXPECT_EQ(m_pQuests->m_pLastQuest, pQuest);
  EXPECT_EQ(pQuest->m_sShowText, "GuideA");
  EXPECT_EQ(iStarts, 1);

  // Held already: nothing runs again, nothing is added twice.
  m_pQuests->AddQuest(EQuestType::GuideA, true);
  EXPECT_EQ(Log(), TypeList{EQuestType::GuideA});
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::GuideA});
  EXPECT_EQ(iStarts, 1);
}

TEST_F(QuestManagerTest, CompletedQuestIsNeverStartedAgain) {
  Quest* pQuest = Build(EQuestType::GuideB);
  int iChecked = 0;
  // Counts the call and then answers true. The condition would let the quest start, so only the
  // completed list can stop it, and the count of 0 shows that this list is looked at first.
  pQuest->AddCondition([&] { return ++iChecked, true; });
  m_pPersist->m_pCompleteQuestPersistList = {EQuestType::GuideB};

  m_pQuests->AddQuest(EQuestType::GuideB);
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(m_pPersist->m_pRunningQuestPersistList.empty());
  EXPECT_EQ(iChecked, 0);
  EXPECT_EQ(pQuest->m_eQuestState, EQuestState::None);
  EXPECT_EQ(m_pQuests->m_pLastQuest, nullptr);
}

TEST_F(QuestManagerTest, TypeWithoutABuiltQuestIsRefusedWithAMessage) {
  // Has to exist before the call so that it catches the message the refusal reports.
  DiagnosticCollector reports;
  m_pQuests->AddQuest(EQuestType::Win);
  EXPECT_TRUE(reports.Contains("Win"));
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(m_pPersist->m_pRunningQuestPersistList.empty());
  EXPECT_FALSE(m_pDialogue->m_pDialogueFinishAction.HasAction());
}

// Conditions run in order up to the first that fails; those before it have
// had their effect.
TEST_F(QuestManagerTest, FailingConditionStopsTheStart) {
  Quest* pQuest = Build(EQuestType::RunToTrap);
  std::vector<int> checked;
  // The number after each callback is handed to it as its argument, so the list records which
  // conditions were asked and in what order. The second fails, so the third is never reached.
  pQuest->AddCondition([&](int i) { return checked.push_back(i), true; }, 1);
  pQuest->AddCondition([&](int i) { return checked.push_back(i), false; }, 2);
  pQuest->AddCondition([&](int i) { return checked.push_back(i), true; }, 3);
  int iStarts = 0;
  pQuest->AddTimedAction([&] { ++iStarts; }, 0.0f);

  m_pQuests->AddQuest(EQuestType::RunToTrap);
  EXPECT_EQ(checked, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(m_pPersist->m_pRunningQuestPersistList.empty());
  EXPECT_EQ(iStarts, 0);
  EXPECT_FALSE(m_pDialogue->m_pDialogueFinishAction.HasAction());
}

// A quest restored from the save whose condition fails waits in the log in
// state None, behind the quests that did start.
TEST_F(QuestManagerTest, RestoredQuestThatCannotStartIsHeldBehindTheOthers) {
  Build(EQuestType::HoldPositionA)->AddCondition([] { return false; });
  Build(EQuestType::HoldPositionB);
  // The type is already in the saved running list, which marks the quest as restored. In the test
  // above the same kind of failure kept an unsaved quest out of the log altogether.
  m_pPersist->m_pRunningQuestPersistList = {EQuestType::HoldPositionA};

  m_pQuests->AddQuest(EQuestType::HoldPositionA, true);
  EXPECT_EQ(Log(), TypeList{EQuestType::HoldPositionA});
  EXPECT_EQ(m_pQuests->m_pPlayerQuestList[0]->m_eQuestState, EQuestState::None);

  m_pQuests->AddQuest(EQuestType::HoldPositionB, true);
  // HoldPositionB goes in ahead of the quest that could not start, whereas the saved list simply
  // grows at its end, so the two orders differ.
  EXPECT_EQ(Log(), (TypeList{EQuestType::HoldPositionB, EQuestType::HoldPositionA}));
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, (TypeList{EQuestType::HoldPositionA, EQuestType::HoldPositionB}));
}

// ---- The pop message after the conversation ----------------------------------------

TEST_F(QuestManagerTest, OrdinaryStartShowsItsMessageWhenTheConversationEnds) {
  Build(EQuestType::GuideA, "占领一个敌方旗帜");
  Build(EQuestType::GuideB, "占领敌方所有旗帜");
  m_pQuests->AddQuest(EQuestType::GuideA);
  ASSERT_TRUE(m_pDialogue->m_pDialogueFinishAction.HasAction());
  // Starting only binds the message; nothing is shown until the conversation ends.
  EXPECT_FALSE(m_pUI->m_bPopMessageShowing);

  m_pDialogue->NarratFinish();
  EXPECT_TRUE(m_pUI->m_bPopMessageShowing);
  // The current quest shows its bare title.
  EXPECT_EQ(m_pUI->PopMessageText(), "占领一个敌方旗帜");
  // The action is used up by running, so ending another conversation would not show the message
  // again.
  EXPECT_FALSE(m_pDialogue->m_pDialogueFinishAction.HasAction());

  // A quest further down the log says it joined the log.
  m_pQuests->AddQuest(EQuestType::GuideB);
  // Marks the first message as gone, so that the one for GuideB can take its place on screen.
  m_pUI->m_bPopMessageShowing = false;
  m_pDialogue->NarratFinish();
  // GuideA is still first in the log, so GuideB counts as further down and gets the longer
  // wording. The title kept for the log stays bare.
  EXPECT_EQ(m_pUI->PopMessageText(), "\"占领敌方所有旗帜\"已加入任务日志");
  EXPECT_EQ(m_pQuests->m_pPlayerQuestList[1]->m_sShowText, "占领敌方所有旗帜");
}

TEST_F(QuestManagerTest, LaterStartReplacesTheWaitingMessage) {
  Build(EQuestType::RunToGatherA);
  Build(EQuestType::RunToGatherB);
  m_pQuests->AddQuest(EQuestType::RunToGatherA);
  // Both starts happen before the conversation ends. There is room for one finish action only, so
  // the second start overwrites the first, and the empty queue shows that no other message is
  // waiting.
  m_pQuests->AddQuest(EQuestType::RunToGatherB);
  m_pDialogue->NarratFinish();
  EXPECT_EQ(m_pUI->PopMessageText(), "\"RunToGatherB\"已加入任务日志");
  EXPECT_TRUE(m_pUI->m_pPopMessageQueue.empty());
}

TEST_F(QuestManagerTest, SilentStartLeavesTheFinishActionAlone) {
  Build(EQuestType::Guide);
  // The second argument makes the start silent: the quest enters the log but binds no message.
  m_pQuests->AddQuest(EQuestType::Guide, true);
  EXPECT_EQ(Log(), TypeList{EQuestType::Guide});
  EXPECT_FALSE(m_pDialogue->m_pDialogueFinishAction.HasAction());

  // Nor does it disturb one bound before.
  Build(EQuestType::GuideC);
  m_pQuests->AddQuest(EQuestType::GuideC);
  Build(EQuestType::End);
  // GuideC's message is already waiting, and this silent start must neither replace nor clear it.
  m_pQuests->AddQuest(EQuestType::End, true);
  m_pDialogue->NarratFinish();
  EXPECT_EQ(m_pUI->PopMessageText(), "\"GuideC\"已加入任务日志");
}

TEST_F(QuestManagerTest, HiddenQuestSetsItsTextWithoutAMessage) {
  Quest* pQuest = Build(EQuestType::Guide, "隐藏");
  pQuest->m_bHiddenPopMessage = true;
  m_pQuests->AddQuest(EQuestType::Guide);
  // Cleared by hand, so the text can only come back through the finish action. A hidden quest
  // therefore still binds that action, but it sets the title without opening a message.
  pQuest->m_sShowText.clear();
  m_pDialogue->NarratFinish();
  EXPECT_FALSE(m_pUI->m_bPopMessageShowing);
  EXPECT_EQ(pQuest->m_sShowText, "隐藏");
}

TEST_F(QuestManagerTest, WaitingQuestShowsTheHandInWrapperUnlessHidden) {
  Quest* pQuest = Build(EQuestType::RunToEscapeZone, "撤离");
  // The state is set directly, since only the wording is tested here and the quest need not be in
  // the log.
  pQuest->m_eQuestState = EQuestState::WaitingReport;
  m_pQuests->ShowQuestUI(pQuest);
  EXPECT_EQ(pQuest->m_sShowText, "撤离 (等待交付)");
  pQuest->m_bHideWaitingReport = true;
  m_pQuests->ShowQuestUI(pQuest);
  EXPECT_EQ(pQuest->m_sShowText, "撤离");
}

// ---- Ticks ----------------------------------------------------------------------------

TEST_F(QuestManagerTest, NothingAdvancesOutsideABattle) {
  int iChecks = 0;
  // This objective would complete the quest on its first check, so a quest still in the log proves
  // that it was never asked.
  Build(EQuestType::RunToGatherC)->AddObjective([&] { return ++iChecks, EQuestState::Complete; });
  m_pQuests->AddQuest(EQuestType::RunToGatherC, true);
  Frames(10);
  // Calling the tick directly makes no difference either: without a match it does nothing.
  m_pQuests->TickQuest();
  EXPECT_EQ(iChecks, 0);
  EXPECT_EQ(Log(), TypeList{EQuestType::RunToGatherC});
}

// The undelayed action runs once at the start and never on a tick; a
// delayed one runs once, on the first tick its delay (counted from the
// start, not from its registration) has passed.
TEST_F(QuestManagerTest, TimedActionsRunOncePerStart) {
  StartBattle();
  Quest* pQuest = Build(EQuestType::RunToGatherD);
  std::vector<float> atStart, delayed;
  pQuest->AddTimedAction([&] { atStart.push_back(GameManager::m_fTime); }, 0.0f);
  // The 7 is the callback's argument and the 1.0f its delay in seconds.
  pQuest->AddTimedAction([&](int) { delayed.push_back(GameManager::m_fTime); }, 7, 1.0f);
  // Time passes between registering and starting. A delay counted from the registration would run
  // out too early and fail the check against fStart.
  Frames(45);

  const float fStart = GameManager::m_fTime;
  m_pQuests->AddQuest(EQuestType::RunToGatherD, true);
  ASSERT_EQ(atStart.size(), 1u);
  float fLastTick = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // Keeps the time of the last frame on which the action had not yet run. That time has to lie
    // before fStart + 1 and the recorded one at or after it, which pins the action to the first
    // tick past the delay.
    if (delayed.empty()) fLastTick = GameManager::m_fTime;
  }
  EXPECT_EQ(atStart.size(), 1u);
  ASSERT_EQ(delayed.size(), 1u);
  EXPECT_GE(delayed[0], fStart + 1.0f);
  EXPECT_LT(fLastTick, fStart + 1.0f);
}

TEST_F(QuestManagerTest, CompletionMovesTheTypeToTheCompletedList) {
  StartBattle();
  Quest* pQuest = Build(EQuestType::GuideA);
  // Captured by reference, so the test can turn the objective from running to complete between
  // frames.
  EQuestState eAnswer = EQuestState::Running;
  pQuest->AddObjective([&] { return eAnswer; });
  std::vector<std::string> seen;
  // Adds a word to the tag for each place the quest is still found in. The expected "a completed"
  // therefore means it had left the log and the running list and was already in the completed
  // list.
  pQuest->AddCompleteAction(
      [&](std::string sTag) {
        // Out of the log and completed in the save by the time the actions run.
        const bool bInLog = !m_pQuests->m_pPlayerQuestList.empty();
        const bool bRunning = !m_pPersist->m_pRunningQuestPersistList.empty();
        seen.push_back(sTag + (bInLog ? " in log" : "") + (bRunning ? " running" : "") +
                       (m_pPersist->m_pCompleteQuestPersistList == TypeList{EQuestType::GuideA} ? " completed" : ""));
      },
      std::string("a"));
  pQuest->AddCompleteAction([&] { seen.push_back("b"); });
  m_pQuests->AddQuest(EQuestType::GuideA, true);

  Frames(5);
  EXPECT_EQ(Log(), TypeList{EQuestType::GuideA});
  EXPECT_TRUE(seen.empty());

  eAnswer = EQuestState::Complete;
  Frames(5);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(pQuest->m_eQuestState, EQuestState::Complete);
  EXPECT_TRUE(m_pPersist->m_pRunningQuestPersistList.empty());
  EXPECT_EQ(m_pPersist->m_pCompleteQuestPersistList, TypeList{EQuestType::GuideA});
  // The actions run in the order they were added, and once each although five frames went by.
  EXPECT_EQ(seen, (std::vector<std::string>{"a completed", "b"}));

  // Completed for good.
  m_pQuests->AddQuest(EQuestType::GuideA);
  EXPECT_TRUE(Log().empty());
}

// The walk goes from the end of the log: the later quest completes first,
// and each completion re-shows the then-first quest's title.
TEST_F(QuestManagerTest, QuestsCompletingInOneFrameFinishLastFirst) {
  StartBattle();
  std::vector<EQuestType> finished;
  // The log holds E, F, G. Walking from the end, G completes first, F keeps running and stays, and
  // E completes last, so both the actions and the completed list read G, E.
  for (EQuestType eType : {EQuestType::RunToGatherE, EQuestType::RunToGatherF, EQuestType::RunToGatherG}) {
    Quest* pQuest = Build(eType);
    pQuest->AddObjective(
        [eType] { return eType == EQuestType::RunToGatherF ? EQuestState::Running : EQuestState::Complete; });
    // The type is captured by value because the loop variable changes with every round, while the
    // result list is shared by reference.
    pQuest->AddCompleteAction([&finished, eType] { finished.push_back(eType); });
    m_pQuests->AddQuest(eType, true);
  }
  Frames(1);
  EXPECT_EQ(finished, (TypeList{EQuestType::RunToGatherG, EQuestType::RunToGatherE}));
  EXPECT_EQ(m_pPersist->m_pCompleteQuestPersistList, (TypeList{EQuestType::RunToGatherG, EQuestType::RunToGatherE}));
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::RunToGatherF});
  EXPECT_EQ(Log(), TypeList{EQuestType::RunToGatherF});
}

// A quest started by a completion action joins the log and is first
// evaluated on the next frame.
TEST_F(QuestManagerTest, QuestStartedOnCompletionWaitsForTheNextFrame) {
  StartBattle();
  Quest* pFirst = Build(EQuestType::Guide);
  pFirst->AddObjective([] { return EQuestState::Complete; });
  // Changes the log from inside the tick that is walking it.
  pFirst->AddCompleteAction([this] { m_pQuests->AddQuest(EQuestType::GuideA); });
  int iChecks = 0;
  Build(EQuestType::GuideA)->AddObjective([&] { return ++iChecks, EQuestState::Running; });
  m_pQuests->AddQuest(EQuestType::Guide, true);

  // Ticks are called directly here, so each one can be examined on its own. The first completes
  // Guide and adds GuideA without checking it; the second makes the first check.
  m_pQuests->TickQuest();
  EXPECT_EQ(Log(), TypeList{EQuestType::GuideA});
  EXPECT_EQ(iChecks, 0);
  m_pQuests->TickQuest();
  EXPECT_EQ(iChecks, 1);
}

// One objective check is registered per answer, in the order given.
struct ObjectiveCase {
  const char* sName;
  std::vector<EQuestState> pAnswers;
  EQuestState eState;
};

// The first check decides the state; later checks can only fail the quest.
TEST_F(QuestManagerTest, ObjectiveChecksDecideTheState) {
  const ObjectiveCase cases[] = {
      {"no checks: runs on", {}, EQuestState::Running},
      {"first running, later complete ignored", {EQuestState::Running, EQuestState::Complete}, EQuestState::Running},
      {"first waits for the report", {EQuestState::WaitingReport, EQuestState::Running}, EQuestState::WaitingReport},
      {"first answers none", {EQuestState::None}, EQuestState::None},
      {"later failure wins", {EQuestState::WaitingReport, EQuestState::Failure}, EQuestState::Failure},
  };
  StartBattle();
  for (const ObjectiveCase& c : cases) {
    // The quest is built in the first round and taken from the manager's dictionary afterwards, so
    // one quest serves all the cases.
    Quest* pQuest = m_pQuests->m_pAllQuestDict.count(EQuestType::RunToGatherH)
                        ? m_pQuests->m_pAllQuestDict[EQuestType::RunToGatherH].get()
                        : Build(EQuestType::RunToGatherH);
    // With the quest out of both lists AddQuest starts it afresh; otherwise it would count as held
    // already and keep the state of the previous case.
    m_pQuests->m_pPlayerQuestList.clear();
    m_pPersist->m_pRunningQuestPersistList.clear();
    // Drops the checks of the previous case. For the case without answers the list stays null, and
    // the quest must still run on.
    pQuest->m_pObjectiveList.reset();
    for (EQuestState eAnswer : c.pAnswers) pQuest->AddObjective([eAnswer] { return eAnswer; });
    m_pQuests->AddQuest(EQuestType::RunToGatherH, true);
    m_pQuests->TickQuest();
    EXPECT_EQ(pQuest->m_eQuestState, c.eState) << c.sName;
  }
}

TEST_F(QuestManagerTest, FailedQuestRunsItsFailureActionsOnceAndStays) {
  StartBattle();
  Quest* pQuest = Build(EQuestType::HoldPositionA);
  int iChecks = 0, iFailures = 0, iCompletions = 0;
  pQuest->AddObjective([&] { return ++iChecks, EQuestState::Failure; });
  // Adds its argument of 1 on each run, so the sum is the number of runs.
  pQuest->AddFailureAction([&](int i) { iFailures += i; }, 1);
  pQuest->AddCompleteAction([&] { ++iCompletions; });
  m_pQuests->AddQuest(EQuestType::HoldPositionA, true);

  Frames(10);
  EXPECT_EQ(pQuest->m_eQuestState, EQuestState::Failure);
  // One check in ten frames: a failed quest is not evaluated again, and so its failure actions
  // cannot repeat. It stays in the log and in the saved running list, and never counts as
  // completed.
  EXPECT_EQ(iChecks, 1);
  EXPECT_EQ(iFailures, 1);
  EXPECT_EQ(iCompletions, 0);
  EXPECT_EQ(Log(), TypeList{EQuestType::HoldPositionA});
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::HoldPositionA});
  EXPECT_TRUE(m_pPersist->m_pCompleteQuestPersistList.empty());
}

// ---- Profile -----------------------------------------------------------------------------

TEST_F(QuestManagerTest, ArmyExperienceIsAddedAndStored) {
  PlayerProfile::Instance().m_iArmyExp = 40;
  // Adds to the value in the profile and writes the total to PlayerPrefs at once: 40 + 25 = 65 in
  // both places.
  m_pQuests->AddArmyExp(25);
  EXPECT_EQ(PlayerProfile::Instance().m_iArmyExp, 65);
  EXPECT_EQ(PlayerPrefs::GetInt("ArmyExp"), 65);
}

// Profile values before the call, the step asked for, and what is expected of the answer and of
// the index afterwards.
struct GuideCase {
  int32_t iGuideIndex;
  int32_t iMatchCount;
  int32_t iStep;
  bool bPasses;
  int32_t iGuideIndexAfter;
};

TEST_F(QuestManagerTest, TutorialStepAdvancesOnlyBeforeTheFirstMatch) {
  const GuideCase cases[] = {
      {0, 0, 0, true, 1},                        // the step reached: passes and moves on
      {1, 0, 1, true, 2},  {1, 0, 0, false, 1},  // a step already done
      {0, 0, 1, false, 0},                       // a step not yet reached
      {0, 1, 0, false, 0},                       // a match has been played
  };
  for (const GuideCase& c : cases) {
    // Removed in each round, so that finding the key below means this very call stored it.
    PlayerPrefs::DeleteKey("GuideIndex");
    PlayerProfile& profile = PlayerProfile::Instance();
    profile.m_iGuideIndex = c.iGuideIndex;
    profile.m_iMatchCount = c.iMatchCount;
    // The question has a side effect: when the step equals the index and no match has been played,
    // the index goes up by one and is saved. Asking for the same step again is then refused, as
    // the case with index 1 and step 0 shows.
    EXPECT_EQ(QuestObjectives::IsGuideStep(c.iStep), c.bPasses) << c.iGuideIndex << "/" << c.iStep;
    EXPECT_EQ(profile.m_iGuideIndex, c.iGuideIndexAfter);
    EXPECT_EQ(PlayerPrefs::HasKey("GuideIndex"), c.bPasses);
    // A refused step stores nothing, so there is a value to compare only when it passed.
    if (c.bPasses) {
      EXPECT_EQ(PlayerPrefs::GetInt("GuideIndex"), c.iGuideIndexAfter);
    }
  }
}

// Checking the step as a start condition advances the tutorial once.
TEST_F(QuestManagerTest, TutorialQuestStartsOnlyAtItsStep) {
  // The fixture sets the index to 0, so step 0 passes and raises it to 1. If the start asked the
  // condition twice, the second answer would be false and the quest would stay out of the log.
  Build(EQuestType::Guide)->AddCondition([](int i) { return QuestObjectives::IsGuideStep(i); }, 0);
  m_pQuests->AddQuest(EQuestType::Guide, true);
  EXPECT_EQ(Log(), TypeList{EQuestType::Guide});
  EXPECT_EQ(PlayerProfile::Instance().m_iGuideIndex, 1);
}

}  // namespace
}  // namespace torvane
