// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/RoleWalkWorld.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "platform/AudioSource.h"
#include "platform/Transform.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/TaskRegistry.h"

namespace torvane {
namespace {

using test::LinkCase;
using test::ProbeItem;

// Counts how often any tree is ticked.
class CountTicks : public Action {
  TORVANE_TASK(CountTicks)
  TaskStatus OnTick() override {
    ++s_iTicks;
    return TaskStatus::Success;
  }
  // Shared by all trees in the process and not reset between cases, so a test must compare the
  // count before and after a frame instead of reading it as a total.
  static inline int s_iTicks = 0;
  static const RegisterTask<CountTicks> s_Registration;
};
// Built during static initialisation. The tree test names this task only by the string
// "CountTicks" in JSON, so the type has to be registered before that JSON is read.
const RegisterTask<CountTicks> CountTicks::s_Registration{{}};

class RoleMoveTest : public test::RoleWalkWorld {};

// ---- Speed caps and running ----------------------------------------------------------

struct CapCase {
  const char* sName;
  bool bHold;
  Vector3 vTarget;  // from the origin; the player faces +z
  float fCap;       // share of the maximum speed
};

// One test body runs once per CapCase. The base supplies the world and the kind's data, the
// interface supplies GetParam().
class RoleMoveCapTest : public RoleMoveTest, public testing::WithParamInterface<CapCase> {};

TEST_P(RoleMoveCapTest, TheSpeedIsCappedByHowTheWalkMeetsTheFacing) {
  const CapCase& c = GetParam();
  Role* pRole = Spawn(0, false);
  // The item has to be in hand before Move, because the cap is worked out from what the role holds
  // at that moment.
  if (c.bHold) Hold(pRole, kWeapon);
  pRole->Move(c.vTarget);
  // The cap is a share of the kind's own maximum, so the expectation follows m_fSpeed if the test
  // data changes. With a maximum of 10, walking backwards with an item would give 2.5.
  EXPECT_FLOAT_EQ(Speed(pRole), c.fCap * m_pKind->m_fSpeed);
}

// With an item, straight on and sideways share 0.6 and only backwards drops to 0.25. Empty-handed,
// ahead and backwards are both 0.65, so the direction matters only while something is held.
INSTANTIATE_TEST_SUITE_P(Cases, RoleMoveCapTest, testing::Values(
  CapCase{"StraightOnWithAnItem",   true,  {0, 0, 10},  0.6f},
  CapCase{"BackwardsWithAnItem",    true,  {0, 0, -10}, 0.25f},
  CapCase{"SidewaysWithAnItem",     true,  {10, 0, 0},  0.6f},
  CapCase{"BackwardsEmptyHanded",   false, {0, 0, -10}, 0.65f},
  CapCase{"StraightOnEmptyHanded",  false, {0, 0, 10},  0.65f}),
  [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleMoveTest, ASlopeLowersTheCap) {
  Role* pRole = Spawn(0, false);
  pRole->m_bOnSlope = true;
  // The cosine multiplies the flat cap: 0.65 * 0.5 leaves 0.325 of the maximum speed. The slope is
  // set by hand, so no ground geometry is needed.
  pRole->m_fSlopeCos = 0.5f;
  pRole->Move({0, 0, 10});
  EXPECT_FLOAT_EQ(Speed(pRole), 0.65f * 0.5f * m_pKind->m_fSpeed);
}

struct RunCase {
  const char* sName;
  // Changes one condition on a role that could otherwise run, so a failing case points at that
  // condition alone. The lambdas capture nothing, which is what lets them convert to a plain
  // function pointer.
  void (*fnSet)(Role&);
  bool bRun;
};

class RoleMoveRunTest : public RoleMoveTest, public testing::WithParamInterface<RunCase> {};

TEST_P(RoleMoveRunTest, RunningNeedsTheCapStraightOnAndNothingInTheWay) {
  Role* pRole = Spawn(0, false);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  // Puts the weapon in its not-reloading state, the baseline that the Reloading case overturns by
  // setting 1.
  pItem->m_pCurrentData.m_fReloadTime = StaticInfo::InvalidFloat * 2.0f;
  // Runs after Hold because the Reloading case reaches through m_pAcitveItem, and before Move
  // because Move decides m_bRun.
  GetParam().fnSet(*pRole);
  pRole->Move({0, 0, 10});
  EXPECT_EQ(pRole->m_bRun, GetParam().bRun);
}

// StraightOn is the control: without it, the false cases would also pass if running never started.
// BelowTheCap starts at -100, so far down that a single Move still leaves the role short of the
// cap.
INSTANTIATE_TEST_SUITE_P(Cases, RoleMoveRunTest, testing::Values(
  RunCase{"StraightOn",        [](Role&) {},                                                        true},
  RunCase{"AHeld",             [](Role& r) { r.m_bPressA = true; },                                 false},
  RunCase{"Aiming",            [](Role& r) { r.m_bAim = true; },                                    false},
  RunCase{"Crouching",         [](Role& r) { r.m_bIsCrouch = true; },                               false},
  RunCase{"Reloading",         [](Role& r) { r.m_pAcitveItem->m_pCurrentData.m_fReloadTime = 1; },  false},
  RunCase{"RunForbidden",      [](Role& r) { r.m_pRunForbidClock.Restart(); },                      false},
  RunCase{"Charging",          [](Role& r) { r.m_eChargeState = EChargeState::Start; },             false},
  RunCase{"InTheAir",          [](Role& r) { r.m_bIsGrounded = false; },                            false},
  RunCase{"OutOfBreath",       [](Role& r) { r.m_bStaminaUsable = false; },                         false},
  RunCase{"BelowTheCap",       [](Role& r) { r.m_pCurrentData->m_fSpeed = -100.0f; },               false}),
  [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleMoveTest, SpeedFactorsMultiply) {
  Role* pRole = Spawn(0, false);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  pRole->m_pCurrentData->m_fSpeed = 2.0f;
  pItem->m_pCurrentData.m_fReloadTime = 1.0f;
  pRole->m_bIsCrouch = true;
  pRole->m_bAim = true;
  // Move refuses to run while crouching, aiming or reloading, so this mix is set by hand and
  // CalculateSpeed is called directly. The product is 2 * 0.7 * 0.7 * 0.8 * 1.3 = 1.0192.
  pRole->m_bRun = true;
  EXPECT_FLOAT_EQ(pRole->CalculateSpeed(), 2.0f * 0.7f * 0.7f * 0.8f * 1.3f);
}

TEST_F(RoleMoveTest, ASmallTurnSnapsALargeOneTakesOneStep) {
  Role* pRole = Spawn(5, false);
  m_pKind->m_fAngleSpeed = 90.0f;
  // Degrees turned in one frame: at 1/30 second a frame this is 3. A turn of up to 1.5 steps, here
  // 4.5 degrees, is finished at once.
  const float fStep = 90.0f * GameManager::m_fDeltaTime;
  // A little to the right: within 1.5 steps.
  const float fSmall = fStep;
  pRole->m_vToWardDir = Quaternion::AngleAxis(fSmall, Vector3::up()) * Vector3::forward();
  pRole->RotateHandle();
  EXPECT_NEAR(Vector3::Angle(pRole->ForwardCache(), pRole->m_vToWardDir), 0.0f, 0.01f);
  // Far to the left: one step that way.
  const Vector3 vBefore = pRole->ForwardCache();
  // Measured from the facing after the first turn, not from +z. 120 degrees is far beyond 1.5
  // steps, so only one step may be taken.
  pRole->m_vToWardDir = Quaternion::AngleAxis(-120.0f, Vector3::up()) * vBefore;
  pRole->RotateHandle();
  // The signed angle checks the direction as well as the size: negative about the up axis is a
  // turn to the left. An unsigned angle would also accept a turn the wrong way.
  EXPECT_NEAR(Vector3::SignedAngle(vBefore, pRole->ForwardCache(), Vector3::up()), -fStep, 0.01f);
}

// ---- Footsteps ------------------------------------------------------------------------

struct FootstepCase {
  const char* sName;
  float fMovementZ;
  float fSeconds;  // until the first footstep
};

class RoleFootstepTest : public RoleMoveTest, public testing::WithParamInterface<FootstepCase> {};

TEST_P(RoleFootstepTest, AStepSoundsWhenTheStrideTimerPassesItsMark) {
  Role* pRole = Spawn(5, false);
  auto* pSource = pRole->gameObject()->AddComponent<AudioSource>();
  pRole->m_pFootstepAudioSource = pSource;
  pRole->m_pFootStepAudioClipArray.push_back(std::make_shared<AudioClip>("Step", 0.2f));
  // A squared distance, near enough for steps to be heard. The test further down uses 100 as too
  // far.
  pRole->m_fCameraSqrDistance = 10.0f;
  pRole->m_fMovementZ = GetParam().fMovementZ;
  // Starting from zero makes the first sound come after one whole interval; a leftover value would
  // shorten it.
  pRole->m_fFootstepSoundTime = 0.0f;
  // One call a frame, without the rest of the step.
  int iCalls = 0;
  // The limit of 300 calls ends the loop if no step ever sounds, and the time check below then
  // fails instead of the test hanging.
  while (pSource->oneShotCount() == 0 && iCalls < 300) {
    pRole->FootStepSoundHandle();
    ++iCalls;
  }
  // Time only advances in whole frames, so the sound can come up to a frame after the exact mark.
  // The tolerance of 0.04 seconds covers that.
  EXPECT_NEAR(iCalls * GameManager::m_fDeltaTime, GetParam().fSeconds, 0.04f);
}

// The timer grows with the stride and its mark is 0.35: a stride of 1 takes 0.35 s, and 0.15 takes
// 0.35 / 0.15 = 2.3333 s. A stride of 0.1 counts three times, 0.35 / 0.3 = 1.1667 s, so the slower
// walk sounds sooner. The tripling starts strictly below 0.15.
INSTANTIATE_TEST_SUITE_P(Cases, RoleFootstepTest, testing::Values(
  FootstepCase{"FullStride",        1.0f,  0.35f},
  FootstepCase{"SlowStrideTripled", 0.1f,  1.1667f},
  FootstepCase{"NotTripledAtTheMark", 0.15f, 2.3333f}),
  [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleMoveTest, NoFootstepsFarAwayCrouchingOrStandingStill) {
  Role* pRole = Spawn(5, false);
  pRole->m_fMovementZ = 1.0f;
  pRole->m_fCameraSqrDistance = 100.0f;
  pRole->FootStepSoundHandle();
  // No audio source or clip is attached in this test, so the stride timer itself is checked.
  // Standing still within earshot must then bring it back to 0.
  EXPECT_FLOAT_EQ(pRole->m_fFootstepSoundTime, 1.0f);
  pRole->m_fCameraSqrDistance = 10.0f;
  pRole->m_fMovementZ = 0.0f;
  pRole->FootStepSoundHandle();
  EXPECT_FLOAT_EQ(pRole->m_fFootstepSoundTime, 0.0f);
}

// ---- Behaviour-tree ticks ---------------------------------------------------------------

struct TickCase {
  const char* sName;
  int32_t iTick;
  // Added to the frame number before the division, so roles with the same interval can tick on
  // different frames. With interval 5 and offset 3, frame 12 ticks because 15 divides by 5.
  int32_t iOffset;
  bool bRunning;
};

class RoleTreeTickTest : public RoleMoveTest, public testing::WithParamInterface<TickCase> {};

TEST_P(RoleTreeTickTest, TheTreeTicksOnTheFramesItsIntervalAndOffsetGive) {
  const TickCase& c = GetParam();
  auto* pManager = GameObject::Create("Behaviors")->AddComponent<BehaviorManager>();
  m_pMatch->m_pBehaviorManager = pManager;
  Role* pRole = Spawn(5, false);
  auto* pTree = pRole->gameObject()->AddComponent<BehaviorTree>();
  pTree->SetExternalBehavior(ExternalBehavior::FromJson(R"({ "root": { "type": "CountTicks" } })", "Count"));
  pTree->EnableBehavior();
  pRole->m_pBehaviourTree = pTree;
  // Replaces the interval and offset the role got at creation, which depend on its AI level and
  // would make the wanted frames unpredictable.
  pRole->m_iAITick = c.iTick;
  pRole->m_iAITickOffset = c.iOffset;
  pRole->m_bIsBehaviorRunning = c.bRunning;

  std::vector<int32_t> pTicked;
  for (int i = 0; i < 24; ++i) {
    const int iBefore = CountTicks::s_iTicks;
    Frames(1);  // the role's step ticks its tree
    if (CountTicks::s_iTicks != iBefore) pTicked.push_back(GameManager::m_iTimeframeCount);
  }
  std::vector<int32_t> pWanted;
  // The frame count now stands at the last of the 24 frames, so the first was 23 earlier: a count
  // of 124 means frames 101 to 124. In the condition below, the test for iTick <= 0 must come
  // before the remainder, which would otherwise divide by zero.
  const int32_t iFirst = GameManager::m_iTimeframeCount - 23;
  for (int32_t iFrame = iFirst; iFrame < iFirst + 24; ++iFrame)
    if (c.bRunning || c.iTick <= 0 || (c.iOffset + iFrame) % c.iTick == 0) pWanted.push_back(iFrame);
  EXPECT_EQ(pTicked, pWanted);
  // Two empty lists would compare equal. The longest interval is 7, so at least three of the 24
  // frames are due in each case.
  EXPECT_FALSE(pTicked.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoleTreeTickTest, testing::Values(
  TickCase{"EveryFifthFrame",        5,  0, false},
  TickCase{"EveryFifthWithOffset",   5,  3, false},
  TickCase{"EverySecondFrame",       2,  1, false},
  TickCase{"WhileRunningEveryFrame", 7,  2, true},
  TickCase{"ZeroIntervalEveryFrame", 0,  0, false},
  TickCase{"NegativeEveryFrame",     -3, 1, false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Walking on the navigation mesh ---------------------------------------------------------

TEST_F(RoleMoveTest, AnAIWithoutAPathWalksOnThenAsksAgainAfterFiveSeconds) {
  ExpectWalksOnWithoutAPath(Walker({0, 0, 0}));  // no mesh: never a path
}

class RoleNavigationTest : public RoleMoveTest {};

TEST_F(RoleNavigationTest, AnAIWalksRoundAWallToItsDestination) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The wall reaches x = -7 to 7 on a floor that reaches 10, leaving a gap of 3 at each end. The
  // role starts and ends at x = 0, so the straight line is blocked.
  Box("Wall", {0, 1, 0}, {14, 2, 0.5f});
  Surface();
  Role* pRole = Walker({0, 0, -5});
  pRole->m_vAIDestination = At({0, 0, 5});
  pRole->m_vAIFocusPos = At({0, 0, 5});
  float fFarthestAside = 0.0f;
  EXPECT_TRUE(FramesUntil([&] {
    // The scene is laid out around kFar, so its x is taken off to get the distance from the middle
    // of the wall. The largest value is kept, since the role is back near the middle when it
    // arrives.
    fFarthestAside = std::max(fFarthestAside, std::fabs(pRole->LocalPosCache().x - kFar.x));
    return (pRole->LocalPosCache() - At({0, 0, 5})).magnitude() < 0.6f;
  }, 900));
  // Round an end of the wall, not through it.
  EXPECT_GT(fFarthestAside, 6.5f);
  EXPECT_FALSE(pRole->m_bInJumpTrigger);
}

class RoleLinkTest : public RoleNavigationTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(RoleLinkTest, LinksAreWalkedOrJumpedByTheirArea) {
  const LinkCase& c = GetParam();
  // The floors and their link are laid before the walker is made, and the walker starts at height
  // fFrom so that it stands on the first floor.
  LinkedFloors(c);
  ExpectLinkCrossing(Walker({-8, c.fFrom, 0}), c);
}

// In area 0 the height decides: a fall of 2 is walked but a step of 0.5 is jumped. Area 31 is
// jumped whether level or 2 down, unless the role is unseen.
INSTANTIATE_TEST_SUITE_P(Cases, RoleLinkTest, testing::Values(
  //       name                       area  from  to    seen   jumps
  LinkCase{"LadderIsWalked",          28,   0.0f, 3.0f, true,  false},
  LinkCase{"ADropIsWalked",           0,    2.0f, 0.0f, true,  false},
  LinkCase{"ALowStepIsJumped",        0,    0.5f, 0.0f, true,  true},
  LinkCase{"JumpAcrossIsJumped",      31,   0.0f, 0.0f, true,  true},
  LinkCase{"JumpAcrossDownIsJumped",  31,   2.0f, 0.0f, true,  true},
  LinkCase{"JumpUpIsJumped",          29,   0.0f, 0.5f, true,  true},
  LinkCase{"UnseenRoleNeverJumps",    31,   0.0f, 0.0f, false, false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- Stops ---------------------------------------------------------------------------------

struct StopCase {
  const char* sName;
  bool bDead;
  EMatchState eState;
  bool bStops;
};

class RoleStopTest : public RoleMoveTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RoleStopTest, StopsActOnlyOnTheLivingInARunningMatch) {
  const StopCase& c = GetParam();
  Role* pRole = Spawn(5, true, {1, 0, 2});
  pRole->m_fMovementX = 0.5f;
  pRole->m_fMovementZ = 0.5f;
  // Only the health is set, so the role counts as dead without its death being run; the stops must
  // look at the health themselves.
  if (c.bDead) pRole->m_pCurrentData->m_fHealth = 0.0f;
  m_pMatch->m_eMatchState = c.eState;
  // Speed and destinations are refilled for each stop, since the one before may have cleared them.
  // The movement values are not, so StopMove has to stay first for its easing check from 0.5 to
  // hold.
  for (void (Role::*fnStop)() : {&Role::StopMove, &Role::StopForAttack, &Role::StopForInteractive}) {
    pRole->m_pCurrentData->m_fSpeed = 3.0f;
    pRole->m_vAgentDestination = {9, 9, 9};
    pRole->m_vAIDestination = {7, 0, 7};
    (pRole->*fnStop)();
    EXPECT_EQ(Speed(pRole), c.bStops ? 0.0f : 3.0f);
    if (fnStop == &Role::StopMove) {
      // A stop drops the agent's destination and makes the role's own spot its AI destination, so
      // it has nowhere left to walk. When the stop is refused, both keep the values set above.
      const Vector3 vAgent = c.bStops ? StaticInfo::InvalidPos : Vector3{9, 9, 9};
      const Vector3 vAI = c.bStops ? Vector3{1, 0, 2} : Vector3{7, 0, 7};
      EXPECT_EQ(pRole->m_vAgentDestination, vAgent);
      EXPECT_EQ(pRole->m_vAIDestination, vAI);
      // Eased, not snapped.
      if (c.bStops) {
        EXPECT_GT(pRole->m_fMovementX, 0.0f);
        EXPECT_LT(pRole->m_fMovementX, 0.5f);
      }
    }
    if (fnStop == &Role::StopForInteractive && c.bStops) {
      EXPECT_EQ(pRole->m_fMovementZ, 0.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoleStopTest, testing::Values(
  StopCase{"Alive",        false, EMatchState::Start,    true},
  StopCase{"Dead",         true,  EMatchState::Start,    false},
  StopCase{"AfterTheRound", false, EMatchState::RoundEnd, false}),
  [](const auto& info) { return std::string(info.param.sName); });

// ---- The shared branch ------------------------------------------------------------------------

TEST_F(RoleMoveTest, AnAILooksEasingTowardsItsAimAndAtItOnceWhenDriving) {
  Role* pRole = Spawn(5, false);
  pRole->m_vLookAtPos = {0, 0, 0};
  pRole->m_vAIFocusPos = {0, 0, 10};
  pRole->UpdateLookAtPos();
  // Looking eases by three times the frame time of the remaining way: at 1/30 second a frame, a
  // tenth of the 10 units, so z becomes 1.
  EXPECT_NEAR(pRole->m_vLookAtPos.z, 10.0f * 3.0f * GameManager::m_fDeltaTime, 1e-4f);
  pRole->m_pDrivable = GameObject::Create("Horse")->AddComponent<test::TestDrivable>();
  pRole->UpdateLookAtPos();
  EXPECT_EQ(pRole->m_vLookAtPos, (Vector3{0, 0, 10}));
}

TEST_F(RoleMoveTest, ADrivingAISteersItsDrivableToItsDestination) {
  Role* pRole = Spawn(5, false);
  auto* pHorse = GameObject::Create("Horse")->AddComponent<test::TestDrivable>();
  pRole->m_pDrivable = pHorse;
  pRole->m_vAIDestination = {3, 0, 4};
  // Called directly and once, so exactly one Move must reach the drivable, carrying the AI's
  // destination unchanged.
  pRole->OnlyLocalAIExecute();
  ASSERT_EQ(pHorse->m_pMoves.size(), 1u);
  EXPECT_EQ(pHorse->m_pMoves[0], (Vector3{3, 0, 4}));
}

TEST_F(RoleMoveTest, TheSensingCachesLastAtMostSixFrames) {
  Role* pRole = Spawn(5, false);
  Role* pOther = Spawn(6, false);
  int iCleared = 0;
  for (int i = 0; i < 12; ++i) {
    // Refilled before each call, so an empty reference afterwards can only mean that this
    // AllExecute cleared it.
    pRole->m_pNearestRivalCharacter = pOther;
    pRole->m_pLookAtMateCharacter = pOther;
    pRole->AllExecute();
    if (!pRole->m_pNearestRivalCharacter) {
      EXPECT_TRUE(GameManager::m_bTimeframeCountRemainder6);
      EXPECT_FALSE(pRole->m_pLookAtMateCharacter);
      ++iCleared;
    }
    Frames(1);
  }
  // Any 12 frames in a row hold exactly two whose number divides by 6, whichever frame the test
  // starts on.
  EXPECT_EQ(iCleared, 2);
}

}  // namespace
}  // namespace torvane
