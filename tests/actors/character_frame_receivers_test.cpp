// What the animator hands the character: animation events and the IK pass
// through the model's forwarder, and the behaviours on the states of the
// shipped controller (roll, emotion, idle, switch).

#include <gtest/gtest.h>

#include <vector>

#include "actors/StateMachineReceivers.h"
#include "actors/character_frame_world.h"
#include "platform/AnimationEvent.h"

namespace torvane {
namespace {

// Records what the forwarder passes on.
class ListeningRole : public Role {
 public:
  void ReceiverAnimEvent(int32_t iEvent) override { m_pEvents.push_back(iEvent); }
  void BeforeReciveTrigger(EActionState eWanted, int32_t iParam) override {
    m_eWanted = eWanted;
    m_iParam = iParam;
  }
  std::vector<int32_t> m_pEvents;
  EActionState m_eWanted = EActionState::None;
  int32_t m_iParam = 0;
};

// A character of the team opposing the player's, with a physical body and the shipped model, run
// for one frame before each test. The body has to be there because the roll case reads its
// Rigidbody.
class ReceiverTest : public test::CharacterFrameWorld {
 protected:
  void SetUp() override {
    CharacterFrameWorld::SetUp();
    m_pRole = MakeCharacter<ListeningRole>(5, ETeam::TeamB);
    AddBody(m_pRole);
    m_pAnimator = AddModel(m_pRole);
    Frames(1);
  }

  // Plays the state on the full-body layer and lets the animator enter it.
  void Enter(const char* sState, int iLayer = StaticInfo::FullBodyLayer) {
    m_pAnimator->Play(sState, iLayer, 0.0f);
    // The update of zero seconds enters the state without using up any time, so clocks read right
    // afterwards still hold their full values.
    m_pAnimator->Update(0.0f);
  }

  ListeningRole* m_pRole = nullptr;
  Animator* m_pAnimator = nullptr;
};

TEST_F(ReceiverTest, ClipEventsReachTheCharactersHandler) {
  AnimationEvent event;
  event.functionName = "OnE";
  event.intParameter = 11;
  EXPECT_EQ(AnimationEvents::Send(*m_pAnimator->gameObject(), event), 1);
  // The shipped pick-up clip sends it by itself.
  Enter("PickUp", StaticInfo::RightArmLayer);
  // One second is enough to pass the clip's event, so the list holds 11 twice: once from the
  // direct Send, once from the clip.
  m_pAnimator->Update(1.0f);
  EXPECT_EQ(m_pRole->m_pEvents, (std::vector<int32_t>{11, 11}));
}

TEST_F(ReceiverTest, TheHeadLooksOnlyWhenAliveSeenAndNear) {
  m_pRole->m_vLookAtPos = Vector3(1.0f, 2.0f, 3.0f);
  m_pRole->m_bIsVisable = true;
  // The distance is squared: 1700 is about 41 m and leaves the weight at 0, 100 is 10 m and gives
  // full weight. Nothing else changes between the two halves.
  m_pRole->m_fCameraSqrDistance = 1700.0f;
  m_pAnimator->Update(0.1f);
  EXPECT_FLOAT_EQ(m_pAnimator->lookAtWeight(), 0.0f);
  m_pRole->m_fCameraSqrDistance = 100.0f;
  m_pAnimator->Update(0.1f);
  EXPECT_FLOAT_EQ(m_pAnimator->lookAtWeight(), 1.0f);
  EXPECT_EQ(m_pAnimator->lookAtPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ReceiverTest, ARollFromAStandstillStillCostsStaminaAndControl) {
  m_pRole->m_pCurrentData->m_fStamina = 8.0f;
  Enter("Roll");
  EXPECT_FLOAT_EQ(m_pRole->m_pCurrentData->m_fStamina, 6.0f);
  EXPECT_NEAR(m_pRole->m_pLoseControlClock.GetRemaining(), 0.7f, 1e-4f);
  EXPECT_NEAR(m_pRole->m_pInvincibleClock.GetRemaining(), 0.5f, 1e-4f);
  EXPECT_TRUE(m_pRole->m_pRunForbidClock.IsRunning());
  EXPECT_TRUE(m_pRole->m_pActiveCharacterControllerClock.IsRunning());
  EXPECT_FALSE(m_pRole->m_pCharacterController->isKinematic());
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::MovementZ), 0.0f);
  // No regeneration while running is forbidden after the roll.
  Frames(15);
  // Fifteen frames are half a second. At the resting rate of 4 a second the 2 points spent would
  // be back by now, so a value still at 6 shows that the forbid clock holds.
  EXPECT_FLOAT_EQ(m_pRole->m_pCurrentData->m_fStamina, 6.0f);
}

TEST_F(ReceiverTest, ARollGoesTheWayTheRoleMovesAndKeepsARunningInvincibility) {
  // The movement (3, 4) has length 5, so the roll scales it to (0.6, 0.8): the direction is kept,
  // the length becomes 1.
  m_pRole->m_fMovementX = 3.0f;
  m_pRole->m_fMovementZ = 4.0f;
  m_pRole->m_pInvincibleClock.Begin(5.0f);
  Enter("Roll");
  EXPECT_FLOAT_EQ(m_pRole->m_fMovementX, 0.6f);
  EXPECT_FLOAT_EQ(m_pRole->m_fMovementZ, 0.8f);
  EXPECT_FLOAT_EQ(m_pAnimator->GetFloat(StaticInfo::MovementZ), 0.8f);
  // The roll's own 0.5 s must not cut short a longer invincibility.
  EXPECT_NEAR(m_pRole->m_pInvincibleClock.GetRemaining(), 5.0f, 1e-4f);
}

TEST_F(ReceiverTest, LeavingAnEmotionEarlyGivesControlBackAtOnce) {
  Enter("Emotion");
  EXPECT_NEAR(m_pRole->m_pLoseControlClock.GetRemaining(), 3.0f, 1e-4f);
  // No time passes between the two entries, so the 3 s clock is still full here and control can
  // come back only through leaving the state.
  Enter("Idle");
  EXPECT_FALSE(m_pRole->LoseControl());
}

TEST_F(ReceiverTest, EnteringIdleEndsAnyCharge) {
  m_pRole->m_eChargeState = EChargeState::Charging;
  Enter("SkillA", StaticInfo::RightArmLayer);
  Enter("Idle", StaticInfo::RightArmLayer);
  EXPECT_EQ(m_pRole->m_eChargeState, EChargeState::End);
}

TEST_F(ReceiverTest, LeavingTheSwitchDrawsTheWantedSlot) {
  Enter("Switch", StaticInfo::RightArmLayer);
  m_pRole->m_iDesireSlotIndex = StaticInfo::InvalidId;
  Enter("Idle", StaticInfo::RightArmLayer);
  // InvalidId means no slot is wanted, so the hook is not called and m_eWanted keeps its initial
  // None for the second half to start from.
  EXPECT_EQ(m_pRole->m_eWanted, EActionState::None);

  Enter("Switch", StaticInfo::RightArmLayer);
  m_pRole->m_iDesireSlotIndex = 2;
  Enter("Idle", StaticInfo::RightArmLayer);
  EXPECT_EQ(m_pRole->m_eWanted, EActionState::Switch);
  EXPECT_EQ(m_pRole->m_iParam, 2);
  // The trigger takes the layer back into the switch at once.
  EXPECT_TRUE(m_pAnimator->GetNextAnimatorStateInfo(StaticInfo::RightArmLayer).IsName("Switch"));
}

}  // namespace
}  // namespace torvane
