// The character's per-frame step: its branches, stamina, speed, the queued
// ragdoll forces, stun, and the animator's state tables.

#include <gtest/gtest.h>

#include <string>

#include "actors/character_frame_world.h"
#include "combat/StunStar.h"
#include "core/ObjectPool.h"
#include "platform/PuppetMaster.h"

namespace torvane {
namespace {

// Counts the branches the step runs.
class CountingCharacter : public Character {
 public:
  // The overrides do not call the base, so a counted branch does nothing but count.
  void OnlyLocalAIExecute() override { ++m_iAi; }
  void OnlyLocalPlayerExecute() override { ++m_iPlayer; }
  void AllExecute() override { ++m_iAll; }
  int m_iAi = 0;
  int m_iPlayer = 0;
  int m_iAll = 0;
};

using CharacterFrameTest = test::CharacterFrameWorld;

struct BranchCase {
  const char* sName;
  bool bIsAi;
  bool bDead;
  int iAi, iPlayer, iAll;  // over 5 frames
};

class BranchTest : public CharacterFrameTest, public testing::WithParamInterface<BranchCase> {};

TEST_P(BranchTest, ExactlyOneControlBranchRunsEachFrame) {
  const BranchCase& c = GetParam();
  // Id 0 equals StaticInfo::PlayerId as the fixture sets it, which makes this character the local
  // player; 5 is somebody else.
  CountingCharacter* pCharacter = MakeCharacter<CountingCharacter>(c.bIsAi ? 5 : 0, ETeam::TeamA);
  pCharacter->m_bIsAi = c.bIsAi;
  Frames(1);
  pCharacter->m_iAi = pCharacter->m_iPlayer = pCharacter->m_iAll = 0;
  if (c.bDead) {
    // Dead but not yet removed: it waits for its destroy time.
    pCharacter->m_pCurrentData->m_fHealth = 0.0f;
    pCharacter->m_eCollectState = ECollectState::Inactive;
    // Eight seconds lie far beyond the 5 frames, so the object is not removed while the test still
    // holds its pointer.
    pCharacter->m_fDestoryTime = GameManager::m_fTime + 8.0f;
  }
  Frames(5);
  EXPECT_EQ(pCharacter->m_iAi, c.iAi);
  EXPECT_EQ(pCharacter->m_iPlayer, c.iPlayer);
  EXPECT_EQ(pCharacter->m_iAll, c.iAll);
}

INSTANTIATE_TEST_SUITE_P(Cases, BranchTest,
                         testing::Values(BranchCase{"Ai", true, false, 5, 0, 5},
                                         BranchCase{"Player", false, false, 0, 5, 5},
                                         BranchCase{"DeadRunsNeither", true, true, 0, 0, 0}),
                         [](const testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.sName); });

struct StaminaCase {
  const char* sName;
  float fStart;
  bool bRun;
  bool bCharging;
  bool bRunForbidden;
  float fSeconds;
  float fExpected;
};

class StaminaTest : public CharacterFrameTest, public testing::WithParamInterface<StaminaCase> {};

TEST_P(StaminaTest, StaminaFollowsRunningAndResting) {
  const StaminaCase& c = GetParam();
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Frames(1);
  pCharacter->m_pCurrentData->m_fStamina = c.fStart;
  pCharacter->m_bRun = c.bRun;
  if (c.bCharging) pCharacter->m_eChargeState = EChargeState::Charging;
  if (c.bRunForbidden) pCharacter->m_pRunForbidClock.Begin(10.0f);
  // Adding 0.5 before the cast rounds to the nearest frame: 2 s give 60.5 and so 60 frames, and a
  // product just under a whole number does not lose one.
  const int iFrames = static_cast<int>(c.fSeconds * 30.0f + 0.5f);
  Frames(iFrames);
  EXPECT_NEAR(pCharacter->m_pCurrentData->m_fStamina, c.fExpected, 1e-3f);
}

// Worked out: 8 - 2 * 0.25 = 7.5 when running, 2 + 1 * 4 = 6 when resting, and 7 + 4 = 11 is cut
// to the maximum of 8. The last two cases do not run either, so it is the charge or the clock that
// stops the regain.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaminaTest,
    testing::Values(StaminaCase{"RunningSpendsAQuarterASecond", 8.0f, true, false, false, 2.0f, 7.5f},
                    StaminaCase{"RestingRegainsFourASecond", 2.0f, false, false, false, 1.0f, 6.0f},
                    StaminaCase{"RestingStopsAtTheMaximum", 7.0f, false, false, false, 1.0f, 8.0f},
                    StaminaCase{"NothingWhileCharging", 2.0f, false, true, false, 1.0f, 2.0f},
                    StaminaCase{"NothingWhileRunningIsForbidden", 2.0f, false, false, true, 1.0f, 2.0f}),
    [](const testing::TestParamInfo<StaminaCase>& info) { return std::string(info.param.sName); });

TEST_F(CharacterFrameTest, EmptyStaminaIsUnusableUntilFullAgain) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Frames(1);
  // At 0.25 a second, 0.1 lasts 0.4 s or 12 frames, so 30 frames of running surely reach zero. The
  // value stops there and the flag drops.
  pCharacter->m_pCurrentData->m_fStamina = 0.1f;
  pCharacter->m_bRun = true;
  Frames(30);
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fStamina, 0.0f);
  EXPECT_FALSE(pCharacter->m_bStaminaUsable);
  pCharacter->m_bRun = false;
  Frames(30);
  // One second of rest brings back about 4 of 8, and the flag has to stay off at that level. The
  // next 40 frames could add 5.3, more than the 4 still lacking.
  EXPECT_GT(pCharacter->m_pCurrentData->m_fStamina, 3.0f);
  EXPECT_FALSE(pCharacter->m_bStaminaUsable);
  Frames(40);
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fStamina, 8.0f);
  EXPECT_TRUE(pCharacter->m_bStaminaUsable);
}

struct SpeedCase {
  const char* sName;
  float fDefinition, fWorn, fTemporary, fExpected;
};

class MaxSpeedTest : public CharacterFrameTest, public testing::WithParamInterface<SpeedCase> {};

// MaxSpeed sums the definition, worn and temporary speeds: 2 + 1 + 0.5 = 3.5. A sum of 2 - 3 = -1
// is raised to 0.01, so a heavy slowdown gives neither a standstill nor a negative speed.
TEST_P(MaxSpeedTest, AddsTheBonusesAndNeverStops) {
  const SpeedCase& c = GetParam();
  // The character holds a pointer to this definition, so the changed value reaches MaxSpeed
  // without a copy.
  m_Definition->m_fSpeed = c.fDefinition;
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  pCharacter->m_fAdditionalSpeed = c.fWorn;
  pCharacter->m_fTemporarySpeed = c.fTemporary;
  EXPECT_FLOAT_EQ(pCharacter->MaxSpeed(), c.fExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxSpeedTest,
                         testing::Values(SpeedCase{"Definition", 2.0f, 0.0f, 0.0f, 2.0f},
                                         SpeedCase{"WithBonuses", 2.0f, 1.0f, 0.5f, 3.5f},
                                         SpeedCase{"SlowedBelowZero", 2.0f, 0.0f, -3.0f, 0.01f}),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.sName); });

TEST_F(CharacterFrameTest, TheTemporarySpeedEndsWithItsClock) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Frames(1);
  pCharacter->m_fTemporarySpeed = 4.0f;
  // Half a second is 15 frames: after 10 the bonus still counts in full, after 20 it is gone.
  pCharacter->m_pTemporarySpeedClock.Begin(0.5f);
  Frames(10);
  EXPECT_FLOAT_EQ(pCharacter->m_fTemporarySpeed, 4.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(pCharacter->m_fTemporarySpeed, 0.0f);
}

// ---- Queued ragdoll forces ----------------------------------------------------------

TEST_F(CharacterFrameTest, ADeadCharacterStillTakesItsQueuedPush) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  AddRagdoll(pCharacter);
  Frames(1);
  pCharacter->m_pCurrentData->m_fHealth = 0.0f;
  pCharacter->m_eCollectState = ECollectState::Inactive;
  pCharacter->m_fDestoryTime = GameManager::m_fTime + 8.0f;
  // The delay of 0.05 s is one and a half frames, so the first frame must leave the muscle
  // untouched and a later one delivers the push. It goes to the root muscle with an unpin of 10.
  pCharacter->RagdollWholeBodyAddForce(Vector3(0.0f, 0.0f, 300.0f), 0.05f, nullptr);
  Frames(1);
  EXPECT_TRUE(pCharacter->m_pRootMuscle->hits().empty());
  Frames(5);
  ASSERT_EQ(pCharacter->m_pRootMuscle->hits().size(), 1u);
  const MuscleHit& hit = pCharacter->m_pRootMuscle->hits()[0];
  EXPECT_FLOAT_EQ(hit.unpin, 10.0f);
  EXPECT_EQ(hit.force, Vector3(0.0f, 0.0f, 300.0f));
  EXPECT_EQ(hit.position, Vector3::zero());
  // Once per call; the mode stays.
  EXPECT_EQ(pCharacter->m_eRagdollForceMode, ERagdollForceMode::WholeBody);
}

// Two calls inside one 0.05 s window end in a single hit. The forces are summed, (1, 0, 0) + (0,
// 0, 2) = (1, 0, 2), while the bone and the position come from the later call. The hip, which is
// the root muscle here, therefore gets nothing.
TEST_F(CharacterFrameTest, MuscleForcesOfOneWindowAddUp) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  AddRagdoll(pCharacter);
  Frames(1);
  pCharacter->RagdollMuscleAddForce(pCharacter->m_pHip.Get(), Vector3(1.0f, 0.0f, 0.0f), Vector3(0, 1, 0), 0.05f);
  Frames(1);
  pCharacter->RagdollMuscleAddForce(pCharacter->m_pHead.Get(), Vector3(0.0f, 0.0f, 2.0f), Vector3(0, 2, 0), 0.05f);
  Frames(5);
  const auto& pHeadHits = pCharacter->m_pRagdollHitReceiverDict.at(pCharacter->m_pHead.Get())->hits();
  ASSERT_EQ(pHeadHits.size(), 1u);
  EXPECT_FLOAT_EQ(pHeadHits[0].unpin, 1.0f);
  EXPECT_EQ(pHeadHits[0].force, Vector3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(pHeadHits[0].position, Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_TRUE(pCharacter->m_pRootMuscle->hits().empty());
  // Unlike the whole-body push, a delivered muscle force sets the mode back to None and clears the
  // sum; a leftover would be added to the next hit.
  EXPECT_EQ(pCharacter->m_eRagdollForceMode, ERagdollForceMode::None);
  EXPECT_EQ(pCharacter->m_vRagdollMuscleForce, Vector3::zero());
}

// The bone is no key of m_pRagdollHitReceiverDict. The request still has to be cleared like a
// delivered one, or its force would leak into the next.
TEST_F(CharacterFrameTest, AMuscleForceOnABoneWithoutReceiverIsDropped) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  AddRagdoll(pCharacter);
  Transform* pElsewhere = GameObject::Create("Elsewhere")->transform();
  Frames(1);
  pCharacter->RagdollMuscleAddForce(pElsewhere, Vector3(5.0f, 0.0f, 0.0f), Vector3::zero(), 0.0f);
  Frames(2);
  EXPECT_EQ(pCharacter->m_eRagdollForceMode, ERagdollForceMode::None);
  EXPECT_EQ(pCharacter->m_vRagdollMuscleForce, Vector3::zero());
  EXPECT_TRUE(pCharacter->m_pRootMuscle->hits().empty());
}

// Follows the clock and the puppet through switching on, losing balance and switching off.
// Switching on sets 3 s, losing balance sets 7 s, and a switch-off that comes while the puppet is
// dying changes nothing but the clock, which then shows 2 s.
TEST_F(CharacterFrameTest, TheRagdollLastsThreeSecondsAndWaitsWhileBusy) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  PuppetMaster* pPuppet = AddRagdoll(pCharacter);
  pCharacter->UseRagdoll(true);
  EXPECT_TRUE(pCharacter->m_bActiveRagdoll);
  EXPECT_EQ(pPuppet->mode(), PuppetMode::Active);
  EXPECT_NEAR(pCharacter->m_pRagdollClock.GetRemaining(), 3.0f, 1e-4f);
  pCharacter->OnLoseBalance();
  EXPECT_TRUE(pCharacter->m_bLoseBalance);
  EXPECT_NEAR(pCharacter->m_pRagdollClock.GetRemaining(), 7.0f, 1e-4f);
  // Dying takes a while: switching off now only retries later.
  pPuppet->SetState(PuppetState::Dead);
  pCharacter->UseRagdoll(false);
  EXPECT_NEAR(pCharacter->m_pRagdollClock.GetRemaining(), 2.0f, 1e-4f);
  EXPECT_TRUE(pCharacter->m_bLoseBalance);
  EXPECT_EQ(pPuppet->mode(), PuppetMode::Active);
  Frames(60);
  // The 60 frames are the 2 s of waiting. After them the switch-off takes effect: balance is back,
  // the puppet is disabled and its object inactive.
  pCharacter->UseRagdoll(false);
  EXPECT_FALSE(pCharacter->m_bLoseBalance);
  EXPECT_EQ(pPuppet->mode(), PuppetMode::Disabled);
  EXPECT_FALSE(pPuppet->gameObject()->activeSelf());
}

// ---- Stun ---------------------------------------------------------------------------

class StunTest : public CharacterFrameTest {
 protected:
  void SetUp() override {
    CharacterFrameTest::SetUp();
    // The template is written before the pool that is given the same name, so a star can be built
    // when a stun asks for one.
    Write("StunStar", R"({ "name": "StunStar", "components": [ { "type": "StunStar" } ] })");
    m_pMatch->m_pStunStarPool = std::make_shared<UnitPool<StunStar>>("StunStar");
    m_pCharacter = MakeCharacter(5, ETeam::TeamB);
    Frames(1);
  }
  Character* m_pCharacter = nullptr;
};

TEST_F(StunTest, AStunTakesControlForItsTimeAndShowsStars) {
  m_pCharacter->Stun(1.0f);
  EXPECT_TRUE(m_pCharacter->LoseControl());
  EXPECT_TRUE(m_pCharacter->m_pPlayingBuffHashSet.contains(EBuffType::StunStar));
  // A second stun while the stars play is ignored.
  Frames(15);
  // Half a second has passed. If this call counted, control would stay lost for 5 s more; since it
  // is ignored, 15 + 20 frames, about 1.17 s, are enough to outlast the first stun.
  m_pCharacter->Stun(5.0f);
  EXPECT_EQ(m_pMatch->m_pStunStarPool->MadeCount(), 1u);
  Frames(20);
  EXPECT_FALSE(m_pCharacter->LoseControl());
  EXPECT_FALSE(m_pCharacter->m_pPlayingBuffHashSet.contains(EBuffType::StunStar));
}

TEST_F(StunTest, AnInvincibleCharacterIsNotStunned) {
  m_pCharacter->m_pInvincibleClock.Begin(1.0f);
  m_pCharacter->Stun(1.0f);
  EXPECT_FALSE(m_pCharacter->LoseControl());
  // A count of 0 shows that the stun is refused before a star is taken from the pool.
  EXPECT_EQ(m_pMatch->m_pStunStarPool->MadeCount(), 0u);
}

TEST_F(StunTest, TheStarsGoWhenTheirOwnerDies) {
  m_pCharacter->Stun(5.0f);
  Frames(1);
  m_pCharacter->m_pCurrentData->m_fHealth = 0.0f;
  Frames(2);
  EXPECT_FALSE(m_pCharacter->m_pPlayingBuffHashSet.contains(EBuffType::StunStar));
  // The 5 s stun has most of its time left, so it is the death that ends the stars. The star goes
  // back to the pool, ready for reuse.
  EXPECT_EQ(m_pMatch->m_pStunStarPool->IdleCount(), 1u);
}

// ---- Animator state tables ----------------------------------------------------------

TEST_F(CharacterFrameTest, TheTablesComeFromTheTriggerNames) {
  // Called for its side effect: loading the controller fills the static tables on Character, which
  // are read here without any character.
  ShippedController();
  const auto& pIdleRow = Character::m_pTransionArray[static_cast<size_t>(EActionState::Idle)];
  ASSERT_TRUE(pIdleRow);
  EXPECT_EQ((*pIdleRow)[static_cast<size_t>(EActionState::SkillD)], Animator::StringToHash("IdleToSkillD"));
  // A cell holds the hash of the trigger leading from the row's state to the column's, and 0
  // stands for no such transition. A state can lack a row altogether, as Switch does, so a row has
  // to be tested before it is read.
  EXPECT_EQ((*pIdleRow)[static_cast<size_t>(EActionState::Die)], 0);
  EXPECT_FALSE(Character::m_pTransionArray[static_cast<size_t>(EActionState::Switch)]);
  // Names that are no state are kept by name only.
  EXPECT_EQ(Character::m_pStateStringToHashDict.at("AnyState"), Animator::StringToHash("AnyState"));
  EXPECT_FALSE(Character::m_pStateHashToStringDict.contains(Animator::StringToHash("AnyState")));
}

TEST_F(CharacterFrameTest, AHitReactsFromAStateWithARowOnly) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Animator* pAnimator = AddModel(pCharacter);
  pCharacter->m_bIsVisable = true;
  EXPECT_EQ(pCharacter->CurrentState(StaticInfo::RightArmLayer), EActionState::Idle);
  pCharacter->BeHitEffect(nullptr, false, Vector3::zero(), Vector3(1.0f, 0.0f, 0.0f), false);
  EXPECT_TRUE(pAnimator->IsTriggerSet(StaticInfo::AnyStateToBeHit));
  // The hit pushes along +x and the character is not turned, so the reaction gets the opposite
  // direction: HitX -1, HitZ 0.
  EXPECT_FLOAT_EQ(pAnimator->GetFloat(StaticInfo::HitX), -1.0f);
  EXPECT_FLOAT_EQ(pAnimator->GetFloat(StaticInfo::HitZ), 0.0f);

  // No update has consumed the trigger, so it is still set; without the reset the last expectation
  // would find this one.
  pAnimator->ResetTrigger(StaticInfo::AnyStateToBeHit);
  pAnimator->Play("Switch", StaticInfo::RightArmLayer, 0.0f);
  pAnimator->Update(0.0f);
  EXPECT_EQ(pCharacter->CurrentState(StaticInfo::RightArmLayer), EActionState::Switch);
  pCharacter->BeHitEffect(nullptr, false, Vector3::zero(), Vector3(1.0f, 0.0f, 0.0f), false);
  EXPECT_FALSE(pAnimator->IsTriggerSet(StaticInfo::AnyStateToBeHit));
}

TEST_F(CharacterFrameTest, AWantedStateFiresItsTriggerThroughTheHook) {
  struct Hooked : Character {
    void BeforeReciveTrigger(EActionState eWanted, int32_t iParam) override {
      m_eWanted = eWanted;
      m_iParam = iParam;
    }
    EActionState m_eWanted = EActionState::None;
    int32_t m_iParam = 0;
  };
  Hooked* pCharacter = MakeCharacter<Hooked>(5, ETeam::TeamB);
  Animator* pAnimator = AddModel(pCharacter);
  // The layer is in Idle, so the SkillD cell of Idle's row names the trigger to fire, and the 7
  // reaches the hook unchanged.
  pCharacter->SynchronizeTriggerToOthers(EActionState::SkillD, StaticInfo::RightArmLayer, 7, EActionState::None);
  EXPECT_TRUE(pAnimator->IsTriggerSet(Animator::StringToHash("IdleToSkillD")));
  EXPECT_EQ(pCharacter->m_eWanted, EActionState::SkillD);
  EXPECT_EQ(pCharacter->m_iParam, 7);
  // Already there, or no such transition: nothing, and the hook is not told.
  pCharacter->m_eWanted = EActionState::None;
  // Idle is the state the layer is already in, and Die has 0 in Idle's row. Clearing m_eWanted
  // first is what makes a wrongly called hook visible.
  pCharacter->SynchronizeTriggerToOthers(EActionState::Idle, StaticInfo::RightArmLayer, 0, EActionState::None);
  pCharacter->SynchronizeTriggerToOthers(EActionState::Die, StaticInfo::RightArmLayer, 0, EActionState::None);
  EXPECT_EQ(pCharacter->m_eWanted, EActionState::None);
  // The SkillD trigger from the first call is still waiting; these updates take it up and carry
  // the layer over.
  pAnimator->Update(0.1f);
  pAnimator->Update(0.1f);
  EXPECT_EQ(pCharacter->CurrentState(StaticInfo::RightArmLayer), EActionState::SkillD);
}

}  // namespace
}  // namespace torvane
