// An AI role in a running scene on a nav mesh, with the tree
// "BehaviorTree/FightNearestRival": it walks up to its rival, turns its aim
// point to the rival's head and, once in reach, holds its fire button.

#include <gtest/gtest.h>

#include "ai/AiBattleTest.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Resources.h"
#include "platform/bt/BehaviorTree.h"

namespace torvane::test {
namespace {

class AiSceneTest : public AiBattleTest {
 protected:
  void SetUp() override {
    AiBattleTest::SetUp();
    NavMeshBuilder builder;
    builder.AddBox({0, -0.5f, 15}, {20, 1, 40});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.3f;
    std::string error;
    ASSERT_TRUE(builder.Build(settings, &error)) << error;

    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    m_pAgent = m_pActor->gameObject()->AddComponent<NavMeshAgent>();
    m_pAgent->SetSpeed(4.0f);
    m_pActor->m_pNavMeshAgent = m_pAgent;
    m_gun.m_fSqrRange = 36.0f;  // 6 m
    Item* pGun = GameObject::Create("Gun")->AddComponent<Item>();
    pGun->m_pInitialData = &m_gun;
    m_pActor->m_pAcitveItem = pGun;
    m_pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 25});
    m_pRival->m_fFocusOffset = 1.6f;
    m_pTree = m_pActor->gameObject()->AddComponent<BehaviorTree>();
    ASSERT_TRUE(m_pTree->SetExternalBehavior("BehaviorTree/FightNearestRival"));
  }
  void TearDown() override {
    Resources::SetRoot(m_sOldRoot);
    AiBattleTest::TearDown();
  }

  // One frame of the role's AI branch: aimer on every 19th frame, mover on
  // every 10th (then the agent heads for the destination), the tree every
  // second frame or while a press holds it; then the engine's frame.
  void Frame() {
    const int32_t iFrame = GameManager::m_iTimeframeCount + 1;
    if (iFrame % 19 == 0 && m_pActor->m_pCalculateFocusPos) m_pActor->m_pCalculateFocusPos();
    if (iFrame % 10 == 0 && m_pActor->m_pCalculateMovePos) {
      m_pActor->m_pCalculateMovePos();
      m_pAgent->SetDestination(m_pActor->m_vAIDestination);
    }
    if (iFrame % 2 == 0 || m_pActor->m_bIsBehaviorRunning) m_pTree->Tick();
    Frames(1);
  }

  float RivalDistance() { return (m_pRival->LocalPosCache() - m_pActor->LocalPosCache()).magnitude(); }

  std::string m_sOldRoot;
  ItemInitial m_gun;
  NavMeshAgent* m_pAgent = nullptr;
  Role* m_pRival = nullptr;
  BehaviorTree* m_pTree = nullptr;
};

TEST_F(AiSceneTest, TheRoleWalksToItsRivalAimsAtItsHeadAndHoldsFireInReach) {
  ASSERT_GT(RivalDistance(), 20.0f);
  bool bFired = false;
  for (int i = 0; i < 30 * 15 && !bFired; ++i) {
    Frame();
    bFired = m_pActor->m_bIsBehaviorRunning;  // the press holds the tree at frame rate
  }
  ASSERT_TRUE(bFired) << "still " << RivalDistance() << " m away";
  EXPECT_LT(RivalDistance(), 6.0f + 0.5f);
  EXPECT_EQ(m_pActor->m_pCalculateActionList.size(), 2u);
  // The aim point rests on the rival's head once the aimer has run again.
  for (int i = 0; i < 19; ++i) Frame();
  ExpectNear(m_pActor->m_vAIFocusPos, m_pRival->LocalPosCache() + Vector3(0, 1.6f, 0), "aim");
}

}  // namespace
}  // namespace torvane::test
