// The role's list of mover and aimer routines across pooled reuse and tree
// replacement: one slot per movement or focus task of the current tree, and
// no call into a tree that is gone.

#include <gtest/gtest.h>

#include <string>

#include "ai/AiBattleTest.h"
#include "platform/bt/BehaviorTree.h"

namespace torvane::test {
namespace {

// Three tasks with routines, each run ending at once so all start every tick.
constexpr const char* kTree = R"({ "root": { "type": "Sequence", "children": [
  { "type": "MoveToNearestCharacter", "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0 },
  { "type": "FocusToNearestCharacter", "m_fMinRandomDurationTime": 0, "m_fMaxRandomDurationTime": 0 },
  { "type": "MoveToPos", "Pos": [1, 0, 2], "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0 } ] } })";

class DelegateListTest : public AiBattleTest {
 protected:
  void SetUp() override {
    AiBattleTest::SetUp();
    m_pAsset = ExternalBehavior::FromJson(kTree, "BehaviorTree/Test");
    ASSERT_TRUE(m_pAsset);
    m_pTree = m_pActor->gameObject()->AddComponent<BehaviorTree>();
    m_pTree->SetExternalBehavior(m_pAsset);
    m_pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 8});
    m_pRival->m_fFocusOffset = 1.5f;
  }

  // A few ticks, then the routines as the AI branch runs them.
  void Play() {
    for (int i = 0; i < 3; ++i) m_pTree->Tick();
    m_pActor->m_vAIDestination = {};
    m_pActor->m_vAIFocusPos = {};
    RunDelegates();
  }

  ExternalBehaviorHandle m_pAsset;
  BehaviorTree* m_pTree = nullptr;
  Role* m_pRival = nullptr;
};

TEST_F(DelegateListTest, APooledRoleReusedTwentyTimesKeepsOneSlotPerTaskOfItsTree) {
  for (int take = 0; take < 20; ++take) {
    // Back to the pool and out again, as the pool does it.
    m_pActor->OnPush();
    m_pActor->gameObject()->SetActive(false);
    m_pActor->OnPop();
    m_pActor->gameObject()->SetActive(true);
    // The set-up resets the role, which empties its list, and may give it
    // its tree anew.
    m_pActor->ResetCurrentData(nullptr);
    if (take % 2 == 1) m_pTree->SetExternalBehavior(m_pAsset);
    Play();
    EXPECT_EQ(m_pActor->m_pCalculateActionList.size(), 3u) << "take " << take;
    ExpectNear(m_pActor->m_vAIDestination, {1, 0, 2}, "take " + std::to_string(take));
    ExpectNear(m_pActor->m_vAIFocusPos, {0, 1.5f, 8}, "take " + std::to_string(take));
  }
}

TEST_F(DelegateListTest, RoutinesOfAReplacedTreeAreGoneAndCallNothing) {
  Play();
  const std::function<void()> pOldMover = m_pActor->m_pCalculateMovePos;
  ASSERT_TRUE(pOldMover);
  // Another tree of routines replaces this one: its tasks take the slots.
  m_pTree->SetExternalBehavior(ExternalBehavior::FromJson(
      R"({ "root": { "type": "MoveToPos", "Pos": [5, 0, 5] } })", "BehaviorTree/Other"));
  EXPECT_EQ(m_pActor->m_pCalculateActionList.size(), 1u);
  EXPECT_FALSE(m_pActor->m_pCalculateMovePos);
  EXPECT_FALSE(m_pActor->m_pCalculateFocusPos);
  // A copy of the old mover kept somewhere outlives its tree harmlessly.
  m_pActor->m_vAIDestination = {9, 9, 9};
  pOldMover();
  ExpectNear(m_pActor->m_vAIDestination, {9, 9, 9});
  m_pTree->Tick();
  RunDelegates();
  ExpectNear(m_pActor->m_vAIDestination, {5, 0, 5});
}

}  // namespace
}  // namespace torvane::test
