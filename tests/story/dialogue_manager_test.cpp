/*
 * Drives DialogueManager through the ways a conversation can start and end, with the real game,
 * quest, save and UI managers beside it on one object. A talk or an end action goes in, and the
 * effects are read from the other managers: the quest log, the list of running quests, the match
 * results and the pop message. Whether the game was saved is read from PlayerPrefs. Quests have to
 * be created before the talk or action that names them, since the tests start them by type name
 * only.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "match/MatchSettleData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "story/DialogueManager.h"
#include "story/Quest.h"
#include "story/QuestManager.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

using TypeList = std::vector<EQuestType>;

// Sets up the managers and one talker definition, to which the helpers add entries as a test needs
// them.
class DialogueManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Empty scenes under these names are enough for a scene load to have a target and finish.
    for (const char* sName : {"Loading", "Lobby", "World", "Road_16"})
      engine().sceneManager().AddScene(sName, [](Scene&) {});
    GameObject* pObject = GameObject::Create("Managers");
    m_pGameManager = pObject->AddComponent<GameManager>();
    m_pQuests = pObject->AddComponent<QuestManager>();
    m_pDialogue = pObject->AddComponent<DialogueManager>();
    m_pPersist = pObject->AddComponent<PersistManager>();
    m_pUI = pObject->AddComponent<UIManager>();
  }

  // Tests that expect no save depend on this key being absent when they begin.
  bool Saved() const { return PlayerPrefs::HasKey(StaticInfo::SaveDataGameName); }
  void AddRecord(int32_t iId) {
    auto pRecord = std::make_shared<CharacterPersist>();
    pRecord->m_iId = iId;
    m_pPersist->m_pCharacterPersistList.push_back(pRecord);
  }
  // Each talker points at the fixture's one definition, so entries added with AddEntry belong to
  // whichever role is made here.
  Role* MakeTalker(int32_t iId) {
    Role* pRole = GameObject::Create("Talker")->AddComponent<Role>();
    pRole->m_iId = iId;
    pRole->m_pInitialData = &m_Talker;
    return pRole;
  }
  // The list is created with the first entry, so a test that adds none leaves the talker with a
  // null list. The returned reference points into the vector and the next AddEntry may invalidate
  // it, so set the condition before adding another entry.
  ChoiceEntry& AddEntry(const std::string& sName) {
    if (!m_Talker.m_pTalkList) m_Talker.m_pTalkList = std::make_unique<std::vector<ChoiceEntry>>();
    ChoiceEntry& entry = m_Talker.m_pTalkList->emplace_back();
    entry.m_sName = sName;
    return entry;
  }

  GameManager* m_pGameManager = nullptr;
  QuestManager* m_pQuests = nullptr;
  DialogueManager* m_pDialogue = nullptr;
  PersistManager* m_pPersist = nullptr;
  UIManager* m_pUI = nullptr;
  CharacterInitial m_Talker;
};

// ---- End of a conversation ------------------------------------------------------------

TEST_F(DialogueManagerTest, EndOfAConversationDropsBothSpeakersResults) {
  // Indexing the dictionary creates the results. The one under -2 belongs to neither speaker and
  // has to survive.
  for (int32_t iId : {0, -2, 20005}) m_pGameManager->m_pMatchSettleDataDict[iId].m_iId = iId;
  m_pDialogue->EndConversation(0, 20005, false);
  ASSERT_EQ(m_pGameManager->m_pMatchSettleDataDict.size(), 1u);
  EXPECT_EQ(m_pGameManager->m_pMatchSettleDataDict.count(-2), 1u);
  EXPECT_EQ(m_pGameManager->m_pWorldSceneLoad, nullptr);
  // Waits well past the one-second delay of a scene switch, so a load that merely started late
  // would be noticed too.
  Frames(60);
  EXPECT_EQ(m_pGameManager->m_pWorldSceneLoad, nullptr);
}

// A conversation that ends in a scene switch starts loading the
// intermission scene at once and lets it appear a second later.
TEST_F(DialogueManagerTest, SceneSwitchEndReloadsTheWorldAfterASecond) {
  m_pGameManager->m_pMatchSettleDataDict[0].m_iId = 0;
  m_pGameManager->m_pMatchSettleDataDict[20001].m_iId = 20001;
  m_pDialogue->EndConversation(0, 20001, true);
  EXPECT_TRUE(m_pGameManager->m_pMatchSettleDataDict.empty());
  EXPECT_NE(m_pGameManager->m_pWorldSceneLoad, nullptr);
  // After 20 frames the load is still held back; after 50 in all the new scene is active.
  Frames(20);
  EXPECT_NE(m_pGameManager->m_pWorldSceneLoad, nullptr);
  Frames(30);
  ASSERT_NE(engine().activeScene(), nullptr);
  EXPECT_EQ(engine().activeScene()->name(), "World");
}

// ---- End actions ----------------------------------------------------------------------

TEST_F(DialogueManagerTest, SaveGameKeywordSaves) {
  m_pDialogue->EndMethod("SaveGame");
  EXPECT_TRUE(Saved());
  EXPECT_EQ(m_pUI->PopMessageText(), "已保存");
}

// The quest name after the prefix is matched without regard to case, so "Q_guideb" finds GuideB,
// although the prefix itself is exact.
TEST_F(DialogueManagerTest, QuestKeywordStartsTheQuestAndSaves) {
  Quest::Create(EQuestType::GuideB)->m_sName = "占领敌方所有旗帜";
  m_pDialogue->CallBackAction("Q_guideb");
  ASSERT_EQ(m_pQuests->m_pPlayerQuestList.size(), 1u);
  EXPECT_EQ(m_pQuests->m_pPlayerQuestList[0]->m_eQuestType, EQuestType::GuideB);
  // The quest was not started silently, so its message is bound here and waits for the
  // conversation to end.
  EXPECT_TRUE(m_pDialogue->m_pDialogueFinishAction.HasAction());
  EXPECT_TRUE(Saved());
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::GuideB});
}

// Keywords are compared exactly; a part that does not parse does nothing.
TEST_F(DialogueManagerTest, UnknownOrBrokenEndActionsDoNothing) {
  // GuideB exists, so if the lower-case prefix were accepted, the quest would appear in the log.
  Quest::Create(EQuestType::GuideB);
  // Each string goes through both entry points. The list covers a prefix in the wrong case, a
  // missing or empty quest name, a name that is no quest type, and keywords that differ from the
  // known ones.
  for (const char* sAction : {"", "q_GuideB", "Q", "Q_", "Q_NoSuchQuest", "savegame", "Teleport_3"}) {
    m_pDialogue->CallBackAction(sAction);
    m_pDialogue->EndMethod(sAction);
    EXPECT_TRUE(m_pQuests->m_pPlayerQuestList.empty()) << sAction;
    EXPECT_FALSE(Saved()) << sAction;
  }
}

// ---- Talk lists -------------------------------------------------------------------------

// The first entry whose quest is neither completed nor running starts that
// quest and saves.
TEST_F(DialogueManagerTest, TalkStartsTheFirstQuestNotYetTaken) {
  Quest::Create(EQuestType::RunToGatherA);
  Quest::Create(EQuestType::RunToGatherB);
  Quest::Create(EQuestType::RunToGatherC);
  // The first entry is completed, so the talk passes over it and reaches the second, whose
  // lower-case name still finds RunToGatherB. By the next talk that quest is running, which leaves
  // RunToGatherC.
  m_pPersist->m_pCompleteQuestPersistList = {EQuestType::RunToGatherA};
  AddEntry("RunToGatherA");
  AddEntry("runtogatherb");
  AddEntry("RunToGatherC");
  Role* pTalker = MakeTalker(20003);

  m_pDialogue->ShowTalk(pTalker);
  EXPECT_EQ(m_pDialogue->m_pTalkRole.Get(), pTalker);
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::RunToGatherB});
  EXPECT_TRUE(Saved());

  // Talking again goes on to the next quest.
  m_pDialogue->ShowTalk(pTalker);
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, (TypeList{EQuestType::RunToGatherB, EQuestType::RunToGatherC}));
}

TEST_F(DialogueManagerTest, TalkEntryWhoseConditionFailsIsSkipped) {
  Quest::Create(EQuestType::RunToTrap);
  ChoiceEntry& closed = AddEntry("ShopTalk");
  // The condition is asked before the entry is used; a false answer moves the search on to the
  // quest below it.
  closed.m_pCondition = std::make_unique<FuncCall0<bool>>([] { return false; });
  AddEntry("RunToTrap");
  m_pDialogue->ShowTalk(MakeTalker(20004));
  EXPECT_EQ(m_pPersist->m_pRunningQuestPersistList, TypeList{EQuestType::RunToTrap});
}

// A usable dialogue entry ends the search: later quests do not start.
TEST_F(DialogueManagerTest, TalkTakesTheFirstUsableDialogue) {
  Quest::Create(EQuestType::RunToTrap);
  ChoiceEntry& open = AddEntry("ShopTalk");
  // The same list as in the test above with the answer turned round: now the dialogue is taken,
  // and neither a quest start nor a save follows.
  open.m_pCondition = std::make_unique<FuncCall0<bool>>([] { return true; });
  AddEntry("RunToTrap");
  m_pDialogue->ShowTalk(MakeTalker(20004));
  EXPECT_TRUE(m_pPersist->m_pRunningQuestPersistList.empty());
  EXPECT_FALSE(Saved());
}

TEST_F(DialogueManagerTest, TalkWithoutATalkListDoesNothing) {
  // No entry was added, so the talk list is null. The talker is remembered all the same, and
  // talking to null clears it again.
  Role* pTalker = MakeTalker(20006);
  m_pDialogue->ShowTalk(pTalker);
  EXPECT_EQ(m_pDialogue->m_pTalkRole.Get(), pTalker);
  m_pDialogue->ShowTalk(nullptr);
  EXPECT_EQ(m_pDialogue->m_pTalkRole.Get(), nullptr);
  EXPECT_FALSE(Saved());
}

// ---- Recruiting -------------------------------------------------------------------------

TEST_F(DialogueManagerTest, RecruitedRoleTakesTheNextMateId) {
  // The new id is one below the lowest mate id in use. Among 0, -1 and -3 that gives -4: the gap
  // at -2 is not filled, and -20006 does not count as a mate, or the result would be -20007.
  for (int32_t iId : {0, -1, -3, -20006}) AddRecord(iId);
  Role* pRole = MakeTalker(20007);
  m_pGameManager->m_pMatchSettleDataDict[20007].m_iId = 20007;
  m_pGameManager->m_pMatchSettleDataDict[0].m_iId = 0;

  EXPECT_EQ(m_pDialogue->RenewMateId(pRole), -4);
  EXPECT_EQ(pRole->m_iId, -4);
  // The result stored under the role's former id goes when the id changes, while the one under 0
  // stays.
  EXPECT_EQ(m_pGameManager->m_pMatchSettleDataDict.count(20007), 0u);
  EXPECT_EQ(m_pGameManager->m_pMatchSettleDataDict.count(0), 1u);
}

}  // namespace
}  // namespace torvane
