/*
 * Checks that quest objects and transmit triggers enter the match's collections by themselves and
 * leave them when destroyed. The match is created first, so it exists when the others wake or
 * start. The active object is listed under its quest type as soon as it is activated, while the
 * complete point and the trigger need one frame. The destruction checks run without a further
 * frame, so the entries must go during DestroyImmediate itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/Match.h"
#include "match/TransmitTrigger.h"
#include "platform/GameObject.h"
#include "story/QuestObjects.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class QuestObjectsTest : public test::EngineTest {};

TEST_F(QuestObjectsTest, QuestBoundObjectsAndTransmitTriggersJoinTheMatchAndLeaveIt) {
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  GameObject* pActiveObject = GameObject::Create("Active");
  // Switched off before the component is added, so that it wakes with its quest type already set
  // and is filed under that key.
  pActiveObject->SetActive(false);
  pActiveObject->AddComponent<QuestActiveGo>()->m_eQuestType = EQuestType::RunToGatherA;
  pActiveObject->SetActive(true);
  GameObject* pCompleteObject = GameObject::Create("Complete");
  pCompleteObject->SetActive(false);
  QuestCompletePoint* pComplete = pCompleteObject->AddComponent<QuestCompletePoint>();
  pComplete->m_eQuestType = EQuestType::RunToGatherB;
  pCompleteObject->SetActive(true);
  TransmitTrigger* pTrigger = GameObject::Create("Trigger")->AddComponent<TransmitTrigger>();
  // The activated object is there at wake-up, the others from their start.
  EXPECT_EQ(pMatch->m_pAllQuestActiveGameObjectDict[EQuestType::RunToGatherA],
            (std::vector<GameObject*>{pActiveObject}));
  EXPECT_TRUE(pMatch->m_pAllTransmitTriggerList.empty());
  Frames(1);
  EXPECT_EQ(pMatch->m_pAllQuestCompletePosDict[EQuestType::RunToGatherB], (std::vector<Unit*>{pComplete}));
  EXPECT_EQ(pMatch->m_pAllTransmitTriggerList, (std::vector<TransmitTrigger*>{pTrigger}));

  DestroyImmediate(pActiveObject);
  DestroyImmediate(pCompleteObject);
  DestroyImmediate(pTrigger->gameObject());
  EXPECT_TRUE(pMatch->m_pAllQuestActiveGameObjectDict[EQuestType::RunToGatherA].empty());
  EXPECT_TRUE(pMatch->m_pAllQuestCompletePosDict[EQuestType::RunToGatherB].empty());
  EXPECT_TRUE(pMatch->m_pAllTransmitTriggerList.empty());
}

}  // namespace
}  // namespace torvane
