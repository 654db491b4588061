// The helicopter of the shipped template: its flight step as a table, the
// push its Move asks for, the rotor's spin-up and wind-down, the HUD's D and
// E pictures and the hidden model, and a flight in the yard that climbs on
// D, turns to the steering direction and sinks on E.

// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/tank_helicopter_world.h"
#include "platform/NavMeshAgent.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

class HelicopterTest : public test::TankHelicopterWorld {
 protected:
  // Degrees from one heading to the other, -180..180 (positive: to the right).
  static float TurnedBy(float fFrom, float fTo) { return std::fmod(fTo - fFrom + 540.0f, 360.0f) - 180.0f; }
  static float Yaw(const Helicopter* pHelicopter) { return pHelicopter->transform()->eulerAngles().y; }
};

// ---- The physics step -----------------------------------------------------------------------

struct FlightCase {
  const char* sName;
  Vector3 vForward, vUp, vVelocity;
  // The rows are filled by position, angular drag before drag; swapping these two would still
  // compile and mix up the columns.
  float fAngularDrag, fDrag;
  Vector3 vLift;
};

TEST_F(HelicopterTest, TheFlightStepGrowsDragsAndLiftWithTheSpeedAlongTheRaisedNose) {
  const FlightCase cases[] = {
    {"AtRest",               {0, 0, 1}, {0, 1, 0}, {  0,   0,   0}, 0.200000f, 0.050000f, {0,  0.000000f, 0}},
    {"AlongTheNose",         {0, 0, 1}, {0, 1, 0}, {  0,   0,  20}, 0.397787f, 0.079668f, {0,  0.593362f, 0}},
    {"Sideways",             {0, 0, 1}, {0, 1, 0}, { 10,   0,   0}, 0.200000f, 0.150000f, {0,  0.000000f, 0}},
    {"BackwardPushesDown",   {0, 0, 1}, {0, 1, 0}, {  0,   0, -20}, 0.002213f, 0.079668f, {0, -0.593362f, 0}},
    {"Falling",              {0, 0, 1}, {0, 1, 0}, {  0, -10,   0}, 0.185166f, 0.148894f, {0, -0.044502f, 0}},
    {"FacingEast",           {1, 0, 0}, {0, 1, 0}, { 20,   0,   0}, 0.397787f, 0.079668f, {0,  0.593362f, 0}},
    {"NoseDownLiftsAlongUp", {0, -0.6f, 0.8f}, {0, 0.8f, 0.6f}, {0, 0, 20}, 0.376031f, 0.144938f,
                             {0, 0.422474f, 0.316855f}},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(c.sName);
    // No steering direction is given, as the yaw sign has a table of its own below.
    const Helicopter::FlightStep step = Helicopter::Flight(c.vForward, c.vUp, c.vVelocity, Vector3::zero());
    EXPECT_NEAR(step.fAngularDrag, c.fAngularDrag, 1e-5f);
    EXPECT_NEAR(step.fDrag, c.fDrag, 1e-5f);
    EXPECT_NEAR((step.vLiftAcceleration - c.vLift).magnitude(), 0.0f, 1e-5f);
  }
}

struct YawCase {
  const char* sName;
  Vector3 vForward, vToWard;
  // Either 1 or -1, never 0: a direction without a side counts as right.
  float fSign;
};

// The signs match forward.z * toward.x - forward.x * toward.z, with zero taken as right. Facing
// east and steering south gives 0 * 0 - 1 * (-1) = 1, a right turn. Height does not enter, and the
// size does not matter either: 0.1 to the left gives the full -1.
TEST_F(HelicopterTest, TheYawKickTurnsTowardTheSteeringSideAndRightWhenItIsAheadOrNone) {
  const YawCase cases[] = {
    {"Right",                 {0, 0, 1}, { 1, 0,  0},  1},
    {"Left",                  {0, 0, 1}, {-1, 0,  0}, -1},
    {"StraightAhead",         {0, 0, 1}, { 0, 0,  5},  1},
    {"StraightBehind",        {0, 0, 1}, { 0, 0, -5},  1},
    {"NoSteering",            {0, 0, 1}, { 0, 0,  0},  1},
    {"ALittleLeft",           {0, 0, 1}, {-0.1f, 0, 5}, -1},
    {"FacingEastSouthIsRight",{1, 0, 0}, { 0, 0, -1},  1},
    {"FacingEastNorthIsLeft", {1, 0, 0}, { 0, 0,  1}, -1},
    {"HeightDoesNotCount",    {0, 0, 1}, { 0, 9,  0},  1},
  };
  for (const YawCase& c : cases) {
    SCOPED_TRACE(c.sName);
    EXPECT_EQ(Helicopter::Flight(c.vForward, Vector3::up(), Vector3::zero(), c.vToWard).fYawSign, c.fSign);
  }
}

TEST_F(HelicopterTest, AnEmptyHelicopterGetsLiftAndDragsButNoPushOrYaw) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 30, 0});
  ASSERT_NE(pHelicopter, nullptr);
  Rigidbody* pBody = pHelicopter->m_pRigidbody.Get();
  ASSERT_NE(pBody, nullptr);
  // Asked for earlier, but nobody flies it.
  pHelicopter->m_vVelocity = {0, 10, 10};
  // Both requests stay in the fields with no driver aboard. Were they applied, the body would gain
  // speed along z and start to turn, which the checks below rule out.
  pHelicopter->m_vToWardDir = {1, 0, 0};
  Frames(15);
  const Vector3 vVelocity = pBody->velocity();
  EXPECT_LT(vVelocity.y, -2.0f) << "it falls";
  EXPECT_NEAR(vVelocity.x, 0.0f, 1e-3f);
  EXPECT_NEAR(vVelocity.z, 0.0f, 1e-3f);
  EXPECT_NEAR(pBody->angularVelocity().magnitude(), 0.0f, 1e-4f);
  // The drags of the last step, not the template's.
  const Helicopter::FlightStep step =
      Helicopter::Flight(pHelicopter->transform()->forward(), pHelicopter->transform()->up(), vVelocity, {});
  // The velocity was read after the last step, the drags were set from the one before it; 0.01
  // leaves room for that single step's change.
  EXPECT_NEAR(pBody->drag(), step.fDrag, 0.01f);
  EXPECT_NEAR(pBody->angularDrag(), step.fAngularDrag, 0.01f);
  EXPECT_GT(pBody->drag(), 0.05f) << "falling across the nose drags more than at rest";
}

// ---- Move -----------------------------------------------------------------------------------

TEST_F(HelicopterTest, MovePushesForwardClimbsOnDAndSinksFurtherWithEveryMoveWhileEIsHeld) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 0}, 90.0f);
  Role* pPilot = Player({-3, 0, 0});
  pHelicopter->DriverEnter(pPilot, false);
  // No frame runs during the table, so the helicopter stays here and the steering direction can be
  // compared exactly on each row.
  const Vector3 vAt = pHelicopter->LocalPosCache();
  const Vector3 vTarget = vAt + Vector3(4, 0, -3);

  struct Step {
    const char* sName;
    bool bD, bE;
    // The climb part that Move leaves in m_vVelocity.
    float fY;
  };
  // The rows share one helicopter and their order matters, because E builds on what the Move
  // before it left: from D's 10 it goes to 0, -10 and -20. D sets 10 outright however often it is
  // repeated, and releasing both sets 0, so the last row starts again from there and ends at -10.
  const Step steps[] = {
    {"NothingHeld", false, false,   0},
    {"D",           true,  false,  10},
    {"DHeldStill",  true,  false,  10},
    {"DWinsOverE",  true,  true,   10},
    {"E",           false, true,    0},
    {"EAgain",      false, true,  -10},
    {"EOnceMore",   false, true,  -20},
    {"Released",    false, false,   0},
    {"EAfterRest",  false, true,  -10},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.sName);
    pPilot->m_bPressD = s.bD;
    pPilot->m_bPressE = s.bE;
    pHelicopter->Move(vTarget);
    // Facing east: the forward push is along x.
    EXPECT_NEAR(pHelicopter->m_vVelocity.x, 10.0f, 1e-3f);
    EXPECT_NEAR(pHelicopter->m_vVelocity.z, 0.0f, 1e-3f);
    EXPECT_EQ(pHelicopter->m_vVelocity.y, s.fY);
    EXPECT_EQ(pHelicopter->m_vToWardDir, vTarget - vAt);
  }
}

TEST_F(HelicopterTest, MoveKeepsTheCurrentSpeedAtMostTheDefinitionsAndAnAIFliesAtItsAgentsSteeringTarget) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 0});
  // Well above the definition's speed, so that Move has something to cut down; it must come out at
  // 30.
  pHelicopter->m_pCurrentData.m_fSpeed = 99.0f;
  Role* pPilot = Spawn(5, false, {-3, 0, 0});
  ASSERT_TRUE(pPilot->m_bIsAi);
  pHelicopter->DriverEnter(pPilot, false);
  NavMeshAgent* pAgent = pHelicopter->m_pNavMeshAgent.Get();
  ASSERT_NE(pAgent, nullptr);
  ASSERT_TRUE(pAgent->isOnNavMesh());
  pAgent->SetDestination({10, 0, 25});
  Frames(1);
  const Vector3 vSteering = pAgent->steeringTarget();
  // The agent must be steering at a point clearly away from the helicopter, or the direction
  // compared below would be close to zero and tell little.
  ASSERT_GT((vSteering - pHelicopter->LocalPosCache()).magnitude(), 1.0f);

  const Vector3 vAt = pHelicopter->LocalPosCache();
  // The opposite way from the agent's destination, so a pilot who followed this argument would get
  // a plainly different direction.
  pHelicopter->Move({-30, 0, -30});
  EXPECT_EQ(pHelicopter->m_pCurrentData.m_fSpeed, 30.0f);
  EXPECT_EQ(pHelicopter->m_vToWardDir, pAgent->steeringTarget() - vAt) << "the point given is not where it flies";
  // The agent follows the body (on the mesh's surface).
  EXPECT_NEAR(pAgent->nextPosition().x, vAt.x, 1e-4f);
  EXPECT_NEAR(pAgent->nextPosition().z, vAt.z, 1e-4f);
}

// ---- Rotor, HUD and model -------------------------------------------------------------------

TEST_F(HelicopterTest, TheRotorSpinsUpInThreeAndAThirdSecondsWithADriverAndWindsDownAfter) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 0});
  Transform* pBlade = pHelicopter->m_pBladeMain.Get();
  ASSERT_NE(pBlade, nullptr);
  EXPECT_EQ(pHelicopter->m_fRotorSpeed, 0.0f);
  const Quaternion qStill = pBlade->localRotation();
  Frames(10);
  EXPECT_EQ(pHelicopter->m_fRotorSpeed, 0.0f) << "nobody in it";
  EXPECT_EQ(pBlade->localRotation(), qStill);

  Role* pPilot = Player({-3, 0, 0});
  pHelicopter->DriverEnter(pPilot, false);
  // At a thirtieth of a second a frame, 50 frames are 1.67 s, half of the full spin-up. Each frame
  // adds 0.01, so the tolerance of 0.011 allows for one frame more or less.
  Frames(50);
  EXPECT_NEAR(pHelicopter->m_fRotorSpeed, 0.5f, 0.011f);
  Frames(50);
  EXPECT_NEAR(pHelicopter->m_fRotorSpeed, 1.0f, 0.011f);
  Frames(10);
  // Compared exactly: 110 frames at 0.01 would reach 1.1 if the speed were not held at 1.
  EXPECT_EQ(pHelicopter->m_fRotorSpeed, 1.0f) << "never above full";
  // Never steered: it turns right on the yaw kick.
  EXPECT_GT(pHelicopter->m_pRigidbody->angularVelocity().y, 0.5f);
  // At full spin the blade turns 1000 degrees a second about its own up: a
  // thirtieth of that each frame.
  const Quaternion qBefore = pBlade->localRotation();
  Frames(1);
  // The turn of this one frame, expressed in the blade's own axes. At about 33 degrees it stays
  // well below a half turn, where the angle could no longer be told from one the other way round.
  const Quaternion qStep = Quaternion::Inverse(qBefore) * pBlade->localRotation();
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), qStep), 1000.0f / 30.0f, 0.05f);
  EXPECT_NEAR((qStep * Vector3::forward()).y, 0.0f, 1e-4f) << "about the blade's up";

  pPilot->OnTouchDownJ();
  ASSERT_EQ(pHelicopter->m_pOwner.Get(), nullptr);
  Frames(50);
  EXPECT_NEAR(pHelicopter->m_fRotorSpeed, 0.5f, 0.011f);
  // Ten frames more than the remaining half needs, so the speed must stop at exactly zero and not
  // run below it.
  Frames(60);
  EXPECT_EQ(pHelicopter->m_fRotorSpeed, 0.0f);
  const Quaternion qStopped = pBlade->localRotation();
  Frames(1);
  EXPECT_EQ(pBlade->localRotation(), qStopped);
}

TEST_F(HelicopterTest, ThePlayersDAndEShowClimbAndDescendWhileFlyingAndTheModelIsHidden) {
  const SpriteHandle pJump = std::make_shared<const Sprite>("Jump");
  const SpriteHandle pCrouch = std::make_shared<const Sprite>("Crouch");
  // The buttons start with the pictures used on foot. Handles compare by the object they point to,
  // so each of the four sprites is told apart.
  m_pHud->m_pJumpSprite = m_pHud->m_pButtonDImage = pJump;
  m_pHud->m_pCrouchSprite = m_pHud->m_pButtonEImage = pCrouch;
  m_pHud->m_pVehicleUpSprite = std::make_shared<const Sprite>("Up");
  m_pHud->m_pVehicleDownSprite = std::make_shared<const Sprite>("Down");

  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 0});
  Role* pMate = ModelRole(-3, {-3, 0, 2});
  // A mate flies first: the model is hidden for any role tried here, while the HUD must stay as it
  // was.
  pHelicopter->DriverEnter(pMate, false);
  EXPECT_FALSE(ModelShown(pMate));
  EXPECT_EQ(m_pHud->m_pButtonDImage, pJump) << "only the player's HUD changes";
  pMate->OnTouchDownJ();
  EXPECT_TRUE(ModelShown(pMate));
  Frames(1);

  Role* pPlayer = ModelRole(0, {-3, 0, 0});
  pHelicopter->DriverEnter(pPlayer, false);
  EXPECT_EQ(m_pHud->m_pButtonDImage, m_pHud->m_pVehicleUpSprite);
  EXPECT_EQ(m_pHud->m_pButtonEImage, m_pHud->m_pVehicleDownSprite);
  EXPECT_FALSE(ModelShown(pPlayer));
  EXPECT_TRUE(m_pHud->m_bActiveButtonJ);
  pPlayer->OnTouchDownJ();
  EXPECT_EQ(m_pHud->m_pButtonDImage, pJump);
  EXPECT_EQ(m_pHud->m_pButtonEImage, pCrouch);
  EXPECT_TRUE(ModelShown(pPlayer));
  EXPECT_FALSE(m_pHud->m_bActiveButtonJ);
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  // With nobody aboard the helicopter is listed under ETeam::None and under no team besides.
  EXPECT_EQ(ListsOf(pHelicopter), std::vector<ETeam>{ETeam::None});
}

// ---- The gun --------------------------------------------------------------------------------

TEST_F(HelicopterTest, TheGunIsTheDriversItemAndNeedsOnePressToBeSetUpBeforeItFires) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 0});
  Turret* pGun = pHelicopter->m_pTurret.Get();
  ASSERT_NE(pGun, nullptr);
  EXPECT_EQ(pGun->m_eItemType, EItemType::HelicopterGun);
  EXPECT_FALSE(pGun->m_bIsDeployed);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 100);
  Role* pPilot = Spawn(5, false, {-3, 0, 0});
  pHelicopter->DriverEnter(pPilot, false);
  EXPECT_EQ(pPilot->m_pAcitveItem.Get(), pGun);
  EXPECT_EQ(pGun->m_pOwner.Get(), pPilot);

  pPilot->OnTouchDownA();
  EXPECT_TRUE(pGun->m_bIsDeployed);
  // Setting the gun up costs no round; the next press takes the magazine from 100 to 99.
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 100) << "the first press only sets it up";
  Frames(5);
  pPilot->OnTouchDownA();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 99);

  // Out: the switch step puts the gun away; it keeps its last operator.
  pPilot->OnTouchDownJ();
  EXPECT_EQ(pPilot->m_pAcitveItem.Get(), nullptr);
  // The pilot has lost the gun as active item, but the gun still names the pilot as owner and
  // stays set up.
  EXPECT_EQ(pGun->m_pOwner.Get(), pPilot);
  EXPECT_TRUE(pGun->m_bIsDeployed);
}

TEST_F(HelicopterTest, ASwitchBeforeTheGunIsSetUpLeavesItOnTheHelicopter) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 0});
  Turret* pGun = pHelicopter->m_pTurret.Get();
  Transform* pMount = pGun->transform()->parent();
  // Without a mount the comparison of parents at the end would hold for a gun that hangs nowhere.
  ASSERT_NE(pMount, nullptr);
  Role* pPilot = ModelRole(0, {-3, 0, 0});
  pHelicopter->DriverEnter(pPilot, false);
  ASSERT_FALSE(pGun->m_bIsDeployed);
  // A switch step while flying, and the exit's.
  pPilot->SwitchItem();
  // Made the active item once more, so that getting out has a gun to put away.
  pPilot->m_pAcitveItem = pGun;
  pPilot->OnTouchDownJ();
  EXPECT_EQ(pPilot->m_pAcitveItem.Get(), nullptr);
  EXPECT_EQ(pGun->transform()->parent(), pMount) << "not on the pilot's back";
  EXPECT_TRUE(pGun->enabled());
  // The next pilot sets it up and fires it.
  Frames(70);
  Role* pNext = Spawn(5, false, {-3, 0, 3});
  pHelicopter->DriverEnter(pNext, false);
  // Two presses with no frame between them: the first sets the gun up, the second fires, leaving
  // 99. Had the earlier switches set it up, both would have fired.
  pNext->OnTouchDownA();
  pNext->OnTouchDownA();
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 99);
}

// ---- In the yard ----------------------------------------------------------------------------

TEST_F(HelicopterTest, InTheYardItClimbsOnDTurnsToTheSteeringDirectionAndSinksOnE) {
  // The yard's own helicopter spawner makes it.
  auto* pHelicopter = dynamic_cast<Helicopter*>(FromYardSpawner("HelicopterGenerator"));
  ASSERT_NE(pHelicopter, nullptr) << "the template makes a helicopter";
  EXPECT_EQ(pHelicopter->m_eVehicleType, EVehicleType::Helicopter);
  EXPECT_EQ(pHelicopter->m_pCurrentData.GetHealth(), 700.0f);
  Frames(10);

  Role* pPilot = Player(pHelicopter->LocalPosCache() + Vector3(-3, 0, 0));
  pHelicopter->DriverEnter(pPilot, false);
  const float fGround = pHelicopter->LocalPosCache().y;
  const float fStartYaw = Yaw(pHelicopter);
  // Steering at a point far to its left, climbing all the while.
  const Vector3 vFarLeft = pHelicopter->LocalPosCache() + Vector3(-1000, 0, 0);
  pPilot->m_bPressD = true;
  for (int i = 0; i < 90; ++i) {
    // Asked for again before each frame, as a pilot steering without pause would. The target is
    // 1000 m off, so its direction hardly changes during the three seconds of flight.
    pHelicopter->Move(vFarLeft);
    Frames(1);
  }
  // D only just beats the weight at first; the lift grows with the speed.
  const float fHigh = pHelicopter->LocalPosCache().y;
  EXPECT_GT(fHigh - fGround, 1.0f) << "it climbs on D";
  EXPECT_GT(pHelicopter->m_pRigidbody->velocity().y, 0.5f) << "and is still climbing";
  // A left turn comes out negative: from heading 0 to 270 the helper takes 270 + 540 = 810, which
  // leaves 90 after whole turns, and 90 - 180 = -90.
  EXPECT_NEAR(TurnedBy(fStartYaw, Yaw(pHelicopter)), -90.0f, 20.0f) << "it faces the steering direction";
  EXPECT_LT(pHelicopter->m_pRigidbody->velocity().x, -5.0f) << "and flies that way";

  // E: sinking, faster with every frame.
  pPilot->m_bPressD = false;
  pPilot->m_bPressE = true;
  float fLastFall = pHelicopter->m_pRigidbody->velocity().y;
  // Each Move with E held lowers the climb part by another 10. After D's 10 the first one only
  // brings it to 0, where the weight alone pulls it down; the next ones push downward too.
  for (int i = 0; i < 4; ++i) {
    pHelicopter->Move(vFarLeft);
    Frames(1);
    const float fFall = pHelicopter->m_pRigidbody->velocity().y;
    EXPECT_LT(fFall, fLastFall) << "frame " << i;
    fLastFall = fFall;
  }
  EXPECT_LT(fLastFall, -2.0f);
  EXPECT_LT(pHelicopter->LocalPosCache().y, fHigh);
}


TEST_F(HelicopterTest, AnAIPilotTurnsTowardWhereItsAgentSteers) {
  Helicopter* pHelicopter = PlaceHelicopter({0, 0, 10});
  Role* pPilot = Spawn(5, false, {-3, 0, 10});
  pHelicopter->DriverEnter(pPilot, false);
  NavMeshAgent* pAgent = pHelicopter->m_pNavMeshAgent.Get();
  ASSERT_TRUE(pAgent->isOnNavMesh());
  // Its own destination lies the other way: the agent's path counts.
  pPilot->m_vAIDestination = {30, 0, 40};
  pAgent->SetDestination({-35, 0, 10});
  // Held so that it leaves the ground. The test itself never calls Move, so all the steering comes
  // from the AI's own steps.
  pPilot->m_bPressD = true;
  Frames(90);
  const Vector3 vAt = pHelicopter->LocalPosCache();
  EXPECT_LT(vAt.x, -10.0f) << "it went the agent's way";
  // Its nose on the agent's next corner, seen from above.
  const Vector3 vToward = pAgent->steeringTarget() - vAt;
  const Vector3 vForward = pHelicopter->transform()->forward();
  // Heights are left out on both sides: the helicopter has climbed, while the corner it heads for
  // belongs to the agent's path.
  EXPECT_LT(Vector3::Angle({vForward.x, 0, vForward.z}, {vToward.x, 0, vToward.z}), 25.0f);
}

}  // namespace
}  // namespace torvane
