// How a mount's speed and heading answer the stick: quick starts below 1.75,
// braking that stops and never reverses, the slope limit, the turning dead
// zone and the snap onto the wanted direction.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/animal_world.h"
#include "core/GameManager.h"
#include "platform/NavMeshAgent.h"

namespace torvane {
namespace {

// Holds one horse with its AI switched off, so a test can set speed, slope and heading by hand and
// read the result of a single Move.
class MountMoveTest : public test::AnimalWorld {
 protected:
  void SetUp() override {
    AnimalWorld::SetUp();
    m_pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0, 0});
    ASSERT_NE(m_pHorse, nullptr);
    // The stick steers it directly.
    m_pHorse->m_bIsAi = false;
  }
  // Returns a reference into the horse's live data, so assigning to it sets the speed the next
  // move starts from.
  float& Speed() { return m_pHorse->m_pCurrentData->m_fSpeed; }
  // One move toward the point at a frame time of fDeltaTime.
  void MoveToward(Vector3 vTarget, float fDeltaTime) {
    GameManager::m_fDeltaTime = fDeltaTime;
    m_pHorse->Move(vTarget);
  }
  // Zero degrees is forward along +z and positive angles turn right: 90 gives (1, 0, 0), -90 gives
  // (-1, 0, 0).
  static Vector3 Heading(float fDegrees) {
    const float f = fDegrees * Mathf::Deg2Rad;
    return {std::sin(f), 0.0f, std::cos(f)};
  }
  // Brings the Euler angle into a signed range, so a left turn of 6 degrees reads -6 and not 354.
  float Yaw() { return Mathf::DeltaAngle(0.0f, m_pHorse->LocalQuaternionCache().eulerAngles().y); }

  Horse* m_pHorse = nullptr;
};

struct SpeedCase {
  const char* sName;
  float fSpeed;
  bool bFaster;
  float fAfter;
};

// The horse's acceleration is 1, a frame 0.1 s: a = 0.1.
const SpeedCase kSpeedCases[] = {
    {"SlowGainsFiveSteps", 1.0f, true, 1.5f},        {"JustBelowTheQuickStartStillGainsFive", 1.7f, true, 2.2f},
    {"AtTheQuickStartGainsOne", 1.75f, true, 1.85f}, {"FastGainsOneStep", 2.0f, true, 2.1f},
    {"BrakingLosesFourSteps", 2.0f, false, 1.6f},    {"BrakingMayEndJustBelowZero", 0.3f, false, -0.1f},
    {"BelowZeroBrakesToZero", -0.1f, false, 0.0f},   {"AtRestStaysAtRest", 0.0f, false, 0.0f},
};

// With a = 0.1 a slow horse gains 5a (1.0 to 1.5) and one at 1.75 or more gains a (2.0 to 2.1).
// Braking takes 4a without clamping, so 0.3 ends at -0.1, and the next braking step sets a speed
// below zero to 0.
TEST_F(MountMoveTest, AccelerationAndDecelerationSteps) {
  GameManager::m_fDeltaTime = 0.1f;
  for (const SpeedCase& c : kSpeedCases) {
    Speed() = c.fSpeed;
    if (c.bFaster)
      m_pHorse->Acceleration();
    else
      m_pHorse->Deceleration();
    EXPECT_NEAR(Speed(), c.fAfter, 1e-5f) << c.sName;
  }
}

TEST_F(MountMoveTest, TheStickBackwardBrakesToAStopAndNeverReverses) {
  for (int i = 0; i < 60; ++i) {
    // The target is taken from the current position each time, so it stays 5 ahead however far the
    // horse has come.
    MoveToward(m_pHorse->LocalPosCache() + Vector3::forward() * 5.0f, 1.0f / 30.0f);
    Frames(1);
  }
  ASSERT_GT(Speed(), 1.0f);
  float fLowest = Speed();
  float fFarthest = m_pHorse->LocalPosCache().z;
  for (int i = 0; i < 120; ++i) {
    MoveToward(m_pHorse->LocalPosCache() - Vector3::forward() * 5.0f, 1.0f / 30.0f);
    Frames(1);
    fLowest = std::min(fLowest, Speed());
    fFarthest = std::max(fFarthest, m_pHorse->LocalPosCache().z);
  }
  EXPECT_NEAR(Speed(), 0.0f, 1e-6f) << "stopped";
  // One braking step at 1/30 s is 4/30, about 0.133. Braking starts from a positive speed, so the
  // lowest value lies above -0.133 before the following step brings it to 0.
  EXPECT_GT(fLowest, -4.0f * 1.0f / 30.0f - 1e-5f) << "at most one braking step below 0";
  // Compared with the farthest point reached, not with the start, because the horse still rolls on
  // while it brakes.
  EXPECT_GT(m_pHorse->LocalPosCache().z, fFarthest - 0.01f) << "it did not back up";
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << "braking does not turn it round";
}

// A cosine of 0.9 leaves 0.9 * 0.9 * 0.9 = 0.729 of the top speed. The cosine counts only while
// m_bOnSlope is set, which the first case shows with the same 0.9.
TEST_F(MountMoveTest, OnASlopeTheLimitIsTheCubeOfItsCosine) {
  struct SlopeCase {
    bool bOnSlope;
    float fCos;
    float fShare;
  };
  for (const SlopeCase& c :
       {SlopeCase{false, 0.9f, 1.0f}, SlopeCase{true, 0.9f, 0.729f}, SlopeCase{true, 1.0f, 1.0f}}) {
    // Starts above the limit, so a single move has to cut the speed down to it.
    Speed() = 20.0f;
    m_pHorse->m_bOnSlope = c.bOnSlope;
    m_pHorse->m_fSlopeCos = c.fCos;
    MoveToward(m_pHorse->LocalPosCache() + Vector3::forward() * 5.0f, 0.1f);
    EXPECT_NEAR(Speed(), c.fShare * m_pHorse->MaxSpeed(), 1e-4f) << "slope " << c.bOnSlope << " cos " << c.fCos;
  }
}

// One wanted direction and frame time, with the yaw and turn input expected after one move. The
// input equals the frame time, signed by side, for a full step and is 0 for a snap or no turn.
struct TurnCase {
  const char* sName;
  float fWanted;
  float fDeltaTime;
  float fYaw;
  float fTurnInput;
};

// The horse turns 60 degrees a second: 6 a step at 0.1 s, 30 at 0.5 s.
const TurnCase kTurnCases[] = {
    {"WithinTheDeadZoneNoTurn", 19.0f, 0.1f, 0.0f, 0.0f},
    {"AtTheDeadZoneEdgeNoTurn", 20.0f, 0.1f, 0.0f, 0.0f},
    {"PastItOneStepRight", 21.0f, 0.1f, 6.0f, 0.1f},
    {"OneStepLeft", -50.0f, 0.1f, -6.0f, -0.1f},
    {"WithinOneAndAHalfStepsASnap", 40.0f, 0.5f, 40.0f, 0.0f},
    {"LeftSnap", -44.0f, 0.5f, -44.0f, 0.0f},
    {"PastOneAndAHalfStepsOneStep", 46.0f, 0.5f, 30.0f, 0.5f},
    {"SidewaysOneStep", 100.0f, 0.5f, 30.0f, 0.5f},
    // Behind is the stick pulled back: it brakes and does not turn.
    {"BehindBrakesWithoutTurning", 170.0f, 0.5f, 0.0f, 0.0f},
};

// At 0.5 s a step is 30 degrees and the snap reaches 45: 44 lands exactly on the wanted direction,
// while 46 turns just 30. At 0.1 s the snap range of 9 degrees lies inside the dead zone of 20, so
// a turn there is a plain step of 6.
TEST_F(MountMoveTest, TurningHasADeadZoneAndSnapsWhenClose) {
  for (const TurnCase& c : kTurnCases) {
    // Each case starts from the same heading, because the turn of the previous one stays on the
    // horse.
    m_pHorse->SetLocalQuaternionCache(Quaternion::identity());
    m_pHorse->m_fTurnInput = 0.0f;
    Speed() = 0.0f;
    MoveToward(m_pHorse->LocalPosCache() + Heading(c.fWanted) * 5.0f, c.fDeltaTime);
    EXPECT_NEAR(Yaw(), c.fYaw, 1e-3f) << c.sName;
    EXPECT_NEAR(m_pHorse->m_fTurnInput, c.fTurnInput, 1e-5f) << c.sName;
    EXPECT_NEAR(m_pHorse->ForwardCache().y, 0.0f, 1e-5f) << c.sName << ": level";
  }
}

TEST_F(MountMoveTest, ItMovesOnlyAlongItsOwnForward) {
  // Facing +x with the target at 100 degrees, the difference of 10 is inside the dead zone. The
  // heading stays, so the whole velocity has to lie on x, and it exceeds 3 because the move also
  // accelerates.
  m_pHorse->SetLocalQuaternionCache(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Speed() = 3.0f;
  // Wanted ahead and a little to the side: it goes where it faces.
  MoveToward(m_pHorse->LocalPosCache() + Heading(100.0f) * 5.0f, 0.1f);
  EXPECT_NEAR(m_pHorse->m_vVelocity.z, 0.0f, 1e-4f);
  EXPECT_GT(m_pHorse->m_vVelocity.x, 3.0f);
}

TEST_F(MountMoveTest, AnAIMountWithoutAPathAsksAgainAfterFiveSeconds) {
  m_pHorse->m_bIsAi = true;
  NavMeshAgent* pAgent = m_pHorse->m_pNavMeshAgent.Get();
  ASSERT_NE(pAgent, nullptr);
  pAgent->ResetPath();
  const Vector3 vGoal{0, 0, 10.0f};
  m_pHorse->m_vAgentDestination = vGoal;
  m_pHorse->m_fStuckTime = 0.0f;
  // Not a frame that hands the agent a destination.
  GameManager::m_bTimeframeCountRemainder8 = false;
  // Four moves of one second bring the stuck time to 4 and leave the goal alone. The fifth reaches
  // 5, which clears the clock and shifts the destination's y from 0 to 0.1, so that it differs
  // from the goal.
  for (int i = 0; i < 4; ++i) MoveToward(vGoal, 1.0f);
  EXPECT_NEAR(m_pHorse->m_fStuckTime, 4.0f, 1e-4f);
  EXPECT_EQ(m_pHorse->m_vAgentDestination, vGoal);
  MoveToward(vGoal, 1.0f);
  EXPECT_FLOAT_EQ(m_pHorse->m_fStuckTime, 0.0f);
  EXPECT_NEAR(m_pHorse->m_vAgentDestination.y, 0.1f, 1e-6f) << "the next frame asks for a new path";
}

TEST_F(MountMoveTest, ADeadMountDoesNotMove) {
  Speed() = 2.0f;
  m_pHorse->m_pCurrentData->m_fHealth = 0.0f;
  MoveToward(m_pHorse->LocalPosCache() + Vector3::forward() * 5.0f, 0.1f);
  // Move must leave a dead mount's speed as it was, neither accelerating nor braking it.
  EXPECT_FLOAT_EQ(Speed(), 2.0f);
}

}  // namespace
}  // namespace torvane
