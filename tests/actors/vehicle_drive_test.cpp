// The vehicle's steering, its pushes to the wheels, damage degrees, the
// team lists of entry and exit, and bad template data.

// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/VehicleTestWorld.h"
#include "platform/Diagnostics.h"
#include "platform/NavMeshAgent.h"

namespace torvane {
namespace {

// Full torque for one side. The tests use it both as the motor limit under Move and as the brake
// torque after StopMove.
constexpr float T = 100000.0f;

using VehicleDriveTest = test::VehicleTestWorld;

// ---- Steering ---------------------------------------------------------------------------------

struct MoveCase {
  const char* sName;
  // Degrees about the up axis. At 90 the vehicle's own forward points along world +x, so a target
  // at (1, 0, 0) counts as straight ahead and both sides get T.
  float fYaw;          // of the vehicle
  Vector3 vToward;     // target minus position, world axes
  // The cases follow one rule: the left side gets the forward part plus the right part, the right
  // side gets forward minus right, each held within -T and T. For (1, 0, 1) the left sum of 2 is
  // held to 1 and gives T, while the right gives 1 - 1 = 0.
  float fLeft, fRight; // motor torques wanted
  // A target purely to the side arms neither trigger, since the vehicle then turns on the spot
  // without driving forward or back.
  bool bFront, bBack;  // run-over triggers armed
};

TEST_F(VehicleDriveTest, MoveTurnsTheWantedDirectionIntoTorquesPerSideAndArmsTheTriggerAhead) {
  const MoveCase cases[] = {
    {"AtRest",                0.0f, { 0, 0,  0},  0,  0, false, false},
    {"FullForward",           0.0f, { 0, 0,  1},  T,  T, true,  false},
    {"FullRightOnTheSpot",    0.0f, { 1, 0,  0},  T, -T, false, false},
    {"FullLeft",              0.0f, {-1, 0,  0}, -T,  T, false, false},
    {"Backward",              0.0f, { 0, 0, -1}, -T, -T, false, true},
    {"FarAheadIsFullForward", 0.0f, { 0, 0, 40},  T,  T, true,  false},
    {"AheadAndRightClamps",   0.0f, { 1, 0,  1},  T,  0, true,  false},
    {"TurnedVehicleReadsItsOwnAxes", 90.0f, { 1, 0, 0}, T, T, true, false},
    {"StickBackAtRest",       0.0f, { 0, 0,  0},  0,  0, false, false},
  };
  Vehicle* pStraight = PlaceSettled({0, 0, 0});
  Vehicle* pTurned = PlaceSettled({15, 0, 0}, 90.0f);
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.sName);
    Vehicle* pVehicle = c.fYaw == 0.0f ? pStraight : pTurned;
    // The vehicles are shared between cases. StopMove clears the torques and sets the full brake,
    // so each case also proves that Move releases that brake, even for a target at zero distance.
    pVehicle->StopMove();
    pVehicle->Move(pVehicle->LocalPosCache() + c.vToward);
    // One unit of slack against a torque of 100000 absorbs the rounding of the rotation into the
    // vehicle's axes.
    EXPECT_NEAR(pVehicle->m_fLeftMotorTorque, c.fLeft, 1.0f);
    EXPECT_NEAR(pVehicle->m_fRightMotorTorque, c.fRight, 1.0f);
    // Never a brake while steering: at rest it rolls freely.
    EXPECT_EQ(pVehicle->m_fBrakeTorque, 0.0f);
    // Steering raises the forward stiffness to 3, even at rest; StopMove puts it back to 1.
    EXPECT_EQ(pVehicle->m_stForwardFriction.stiffness, 3.0f);
    EXPECT_EQ(pVehicle->m_pFrontVehicleDamageArea->activeSelf(), c.bFront);
    EXPECT_EQ(pVehicle->m_pBackVehicleDamageArea->activeSelf(), c.bBack);
  }
}

TEST_F(VehicleDriveTest, StopMoveBrakesFullyWithPlainGrip) {
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  pVehicle->Move(pVehicle->LocalPosCache() + Vector3(0, 0, 1));
  pVehicle->StopMove();
  // These four wanted values are checked straight after the call, before any frame runs. The
  // wheels themselves are read only after the next frame.
  EXPECT_EQ(pVehicle->m_fLeftMotorTorque, 0.0f);
  EXPECT_EQ(pVehicle->m_fRightMotorTorque, 0.0f);
  EXPECT_EQ(pVehicle->m_fBrakeTorque, T);
  EXPECT_EQ(pVehicle->m_stForwardFriction.stiffness, 1.0f);
  Frames(1);
  for (WheelCollider* pWheel : Wheels(pVehicle)) {
    EXPECT_EQ(pWheel->brakeTorque(), T);
    EXPECT_EQ(pWheel->motorTorque(), 0.0f);
    EXPECT_EQ(pWheel->forwardFriction().stiffness, 1.0f);
  }
}

TEST_F(VehicleDriveTest, TheWheelsAreWrittenOnlyWhenAValueChanges) {
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  // Held still, so that every frame asks for exactly the same.
  pVehicle->m_pRigidbody->SetIsKinematic(true);
  // The target is fixed once. With the body held in place, repeating Move with it yields the same
  // torques, so nothing counts as a change.
  const Vector3 vAhead = pVehicle->LocalPosCache() + Vector3(0, 0, 1);
  // A copy of the curve from before the first Move, to show later that slip and value points
  // survive the stiffness change.
  const WheelFrictionCurve authored = pVehicle->m_pWheelCollidersLeft[0]->forwardFriction();
  pVehicle->Move(vAhead);
  Frames(1);
  for (WheelCollider* pWheel : Wheels(pVehicle)) {
    EXPECT_NEAR(pWheel->motorTorque(), T, 1.0f);
    EXPECT_EQ(pWheel->brakeTorque(), 0.0f);
    // Only the stiffness of the first wheel's curve changes.
    const WheelFrictionCurve curve = pWheel->forwardFriction();
    EXPECT_EQ(curve.stiffness, 3.0f);
    EXPECT_EQ(curve.extremumSlip, authored.extremumSlip);
    EXPECT_EQ(curve.asymptoteValue, authored.asymptoteValue);
  }
  // Marks on every wheel: a second write of an unchanged value would wipe them.
  const auto mark = [&] {
    // The 7s are written behind the vehicle's back. The vehicle compares its wanted values with
    // those it last applied, not with what the wheels hold, so it does not notice them.
    for (WheelCollider* pWheel : Wheels(pVehicle)) {
      pWheel->SetMotorTorque(7.0f);
      pWheel->SetBrakeTorque(7.0f);
      WheelFrictionCurve curve = pWheel->forwardFriction();
      curve.stiffness = 7.0f;
      pWheel->SetForwardFriction(curve);
    }
  };
  mark();
  for (int i = 0; i < 100; ++i) {
    pVehicle->Move(vAhead);
    Frames(1);
  }
  // A hundred identical requests leave all three marks in place: torque, brake and friction each
  // count as unchanged.
  for (WheelCollider* pWheel : Wheels(pVehicle)) {
    EXPECT_EQ(pWheel->motorTorque(), 7.0f);
    EXPECT_EQ(pWheel->brakeTorque(), 7.0f);
    EXPECT_EQ(pWheel->forwardFriction().stiffness, 7.0f);
  }
  // A turn changes the motors only; the brake and the grip stay as they were.
  pVehicle->Move(vAhead + Vector3(1, 0, -1));
  Frames(1);
  // The target is now straight to the right, so the left side wants T as before and only the right
  // side changes, from T to -T. The left wheels still lose their mark, because a change on either
  // side rewrites the motors of both.
  for (const Ref<WheelCollider>& pWheel : pVehicle->m_pWheelCollidersLeft)
    EXPECT_NEAR(pWheel->motorTorque(), T, 1.0f);
  for (const Ref<WheelCollider>& pWheel : pVehicle->m_pWheelCollidersRight)
    EXPECT_NEAR(pWheel->motorTorque(), -T, 1.0f);
  for (WheelCollider* pWheel : Wheels(pVehicle)) {
    EXPECT_EQ(pWheel->brakeTorque(), 7.0f);
    EXPECT_EQ(pWheel->forwardFriction().stiffness, 7.0f);
  }
}

// ---- Bad template data ------------------------------------------------------------------------

TEST_F(VehicleDriveTest, BothSidesAreCountedByTheLeftWheels) {
  // Place runs no frame, so the wheel lists can still be altered before the vehicle's start counts
  // them.
  Vehicle* pVehicle = Place({0, 0, 0});
  // A fifth right wheel is not the left side's pair: it is never driven.
  GameObject* pSpare = GameObject::Create("Spare");
  pSpare->transform()->SetParent(pVehicle->transform(), false);
  auto* pExtra = pSpare->AddComponent<WheelCollider>();
  pVehicle->m_pWheelCollidersRight.push_back(pExtra);
  DiagnosticCollector reports;
  Frames(30);
  EXPECT_EQ(pVehicle->m_iWheelCount, 4);
  pVehicle->Move(pVehicle->LocalPosCache() + Vector3(0, 0, 1));
  Frames(1);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(pVehicle->m_pWheelCollidersRight[i]->motorTorque(), T, 1.0f);
  // Exactly zero, not nearly: with a count of 4 the loop over the pairs does not reach index 4 on
  // the right.
  EXPECT_EQ(pExtra->motorTorque(), 0.0f);
  // A surplus on the right is passed over silently, unlike a shortage, which is reported as an
  // error.
  EXPECT_TRUE(reports.empty());
}

TEST_F(VehicleDriveTest, AShortRightSideIsReportedOnceAndDrivesWhatItHas) {
  // The memory of what was already reported outlives a single vehicle. Without the reset, an
  // earlier report of the same text could suppress the one counted here.
  ResetReportedOnce();
  DiagnosticCollector reports;
  Vehicle* pVehicle = Place({0, 0, 0});
  // Taken before the pop, so that the wheel removed from the list can still be checked for stray
  // writes.
  WheelCollider* pDropped = pVehicle->m_pWheelCollidersRight.back().Get();
  pVehicle->m_pWheelCollidersRight.pop_back();
  Frames(30);
  // Thirty frames have run by now, so the report is not repeated per frame either.
  EXPECT_EQ(reports.Count("3 right"), 1u);
  EXPECT_EQ(reports.CountSeverity(Severity::Error), 1u);
  pVehicle->Move(pVehicle->LocalPosCache() + Vector3(0, 0, 1));
  Frames(1);
  pVehicle->StopMove();
  Frames(1);
  // The three wheels left on the right take the full brake like any others; the missing fourth
  // does not stop the rest from being written.
  for (const Ref<WheelCollider>& pWheel : pVehicle->m_pWheelCollidersRight) EXPECT_EQ(pWheel->brakeTorque(), T);
  EXPECT_EQ(pDropped->motorTorque(), 0.0f);
  EXPECT_EQ(pDropped->brakeTorque(), 0.0f);
  // A second vehicle of the same template does not repeat it.
  Vehicle* pSecond = Place({10, 0, 0});
  pSecond->m_pWheelCollidersRight.pop_back();
  Frames(2);
  EXPECT_EQ(reports.Count("3 right"), 1u);
}

TEST_F(VehicleDriveTest, AVehicleWithoutWheelsKeepsTheDefaultCurveAndSteersWithoutThem) {
  DiagnosticCollector reports;
  Vehicle* pVehicle = Place({0, 0, 0});
  pVehicle->m_pWheelCollidersLeft.clear();
  pVehicle->m_pWheelCollidersRight.clear();
  Frames(2);
  EXPECT_EQ(pVehicle->m_iWheelCount, 0);
  // A default-constructed curve is the yardstick: with no first wheel to copy from, the vehicle
  // must hold these values.
  const WheelFrictionCurve fallback;
  EXPECT_EQ(pVehicle->m_stForwardFriction.extremumSlip, fallback.extremumSlip);
  EXPECT_EQ(pVehicle->m_fAppliedStiffness, fallback.stiffness);
  pVehicle->Move(pVehicle->LocalPosCache() + Vector3(1, 0, 1));
  Frames(2);
  // The applied value is recorded even though no wheel received it. Forward 1 plus right 1 is held
  // to 1, hence T on the left.
  EXPECT_NEAR(pVehicle->m_fAppliedLeftMotorTorque, T, 1.0f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(VehicleDriveTest, AKindWithoutADefinitionIsReported) {
  ResetReportedOnce();
  DiagnosticCollector reports;
  // Built by hand instead of through Place, so that Init can be given the kind None.
  GameObject* pObject = Instantiate(*m_pTank, {0, 0, 0}, Quaternion::identity());
  Vehicle* pVehicle = pObject->GetComponent<Vehicle>();
  pVehicle->Init(GameUtility::NextInstanceId(), EVehicleType::None);
  // Init itself makes the report; no frame has run yet.
  EXPECT_EQ(reports.Count("no definition of the vehicle kind None"), 1u);
  EXPECT_EQ(pVehicle->MaxSpeed(), 0.0f);
  // No expectations follow: steering, a hit and two frames must simply run through without a
  // definition to read from.
  pVehicle->Move(pVehicle->LocalPosCache() + Vector3(0, 0, 1));
  pVehicle->BeHit(1.0f);
  Frames(2);
}

// ---- Damage -----------------------------------------------------------------------------------

struct DamageCase {
  const char* sName;
  float fRatio;               // health left over the definition's
  // Degree 0 belongs to health below half, degree 1 to health below a fifth, degree 2 to zero.
  // Both fractions are strict: exactly half shows nothing, and exactly a fifth still shows degree
  // 0.
  std::array<bool, 3> pOn;    // degrees 0, 1, 2
};

class VehicleDamageTest : public VehicleDriveTest, public testing::WithParamInterface<DamageCase> {};

// Each case is a single hit on a fresh vehicle, so only the degree it lands in appears, not those
// it jumped over. At 0.19 the hit is 729, 171 of 900 are left, and degree 1 comes on without
// degree 0. Zero health shows degree 1 along with degree 2.
TEST_P(VehicleDamageTest, AHitShowsTheDegreeOfTheHealthLeft) {
  const DamageCase& c = GetParam();
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  const float fMax = pVehicle->m_pInitialData->GetHealth();
  // Stops the case early if the definition changes, as the hit sizes used in this section are
  // worked out from 900.
  ASSERT_EQ(fMax, 900.0f);
  pVehicle->BeHit(fMax * (1.0f - c.fRatio));
  EXPECT_NEAR(pVehicle->m_pCurrentData.GetHealth(), fMax * c.fRatio, 1e-2f);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(EffectOn(pVehicle, i), c.pOn[i]) << "degree " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleDamageTest, testing::Values(
  DamageCase{"Half",         0.5f,  {false, false, false}},
  DamageCase{"BelowHalf",    0.49f, {true,  false, false}},
  DamageCase{"AFifth",       0.2f,  {true,  false, false}},
  DamageCase{"BelowAFifth",  0.19f, {false, true,  false}},
  DamageCase{"Destroyed",    0.0f,  {false, true,  true}}),
  [](const auto& info) { return std::string(info.param.sName); });

// Hits add up on one vehicle here, so the order of the steps matters. An effect once lit is not
// put out by a worse degree: 441 left is below 450 and lights degree 0, 141 is below 180 and adds
// degree 1.
TEST_F(VehicleDriveTest, DamageDegreesStayOnAndHealthStopsAtZero) {
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  const std::pair<float, std::array<bool, 3>> steps[] = {
    {459.0f, {true, false, false}},   // 441 left
    {300.0f, {true, true,  false}},   // 141 left
    {5000.0f, {true, true, true}},    // far past the end
  };
  for (const auto& [fDamage, pOn] : steps) {
    pVehicle->BeHit(fDamage);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(EffectOn(pVehicle, i), pOn[i]) << fDamage << " degree " << i;
  }
  EXPECT_EQ(pVehicle->m_pCurrentData.GetHealth(), 0.0f);
  // A further hit on a wreck must not push the health below zero.
  pVehicle->BeHit(10.0f);
  EXPECT_EQ(pVehicle->m_pCurrentData.GetHealth(), 0.0f);
  EXPECT_TRUE(pVehicle->IsDie());
  EXPECT_FALSE(pVehicle->IsUsable());
}

TEST_F(VehicleDriveTest, WhileThePlayerDrivesTheHealthBarShowsTheVehicle) {
  Role* pPlayer = Player({-3, 0, 0});
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  // Set directly in the data, so the test asks the HUD for a refresh itself before reading the
  // bar.
  pPlayer->m_pCurrentData->m_fHealth = 50.0f;
  m_pHud->RefreshInfoHealth();
  EXPECT_FLOAT_EQ(m_pHud->m_fHealthBarFillAmount, 0.5f);
  pVehicle->DriverEnter(pPlayer, false);
  // 225 of 900 leaves 675, a fill of 0.75. The hit updates the bar on its own, with no refresh
  // called here.
  pVehicle->BeHit(225.0f);
  EXPECT_FLOAT_EQ(m_pHud->m_fHealthBarFillAmount, 0.75f);
  pVehicle->DriverExit(pPlayer);
  // The player's own 50 was untouched by the hit on the vehicle, so the bar returns to 0.5 after
  // leaving.
  m_pHud->RefreshInfoHealth();
  EXPECT_FLOAT_EQ(m_pHud->m_fHealthBarFillAmount, 0.5f);
}

// ---- Team lists -------------------------------------------------------------------------------

TEST_F(VehicleDriveTest, AnEmptyVehicleStartsGreyInItsTemplateTeamsList) {
  // Asking for an id uses one up, so the vehicle placed next receives the one after it.
  const int32_t iNextId = GameUtility::NextInstanceId() + 1;
  Vehicle* pVehicle = Place({0, 0, 0});
  // Init: the spawner's id, full health, and an agent that follows the body.
  EXPECT_EQ(pVehicle->m_iId, iNextId);
  EXPECT_EQ(pVehicle->m_pCurrentData.GetHealth(), 900.0f);
  NavMeshAgent* pAgent = pVehicle->m_pNavMeshAgent.Get();
  ASSERT_NE(pAgent, nullptr);
  EXPECT_FALSE(pAgent->updatePosition());
  EXPECT_FALSE(pAgent->updateRotation());
  EXPECT_FALSE(pAgent->updateUpAxis());
  EXPECT_EQ(pAgent->speed(), 30.0f);
  EXPECT_TRUE(ListsOf(pVehicle).empty()) << "it joins at its start";
  Frames(1);
  EXPECT_EQ(ListsOf(pVehicle), std::vector<ETeam>{ETeam::None});
  EXPECT_EQ(FlagColor(pVehicle), GameUtility::TeamColor(ETeam::None));
  EXPECT_TRUE(pVehicle->IsUsable());
  EXPECT_FALSE(pVehicle->m_pEngineSound->enabled());
}

TEST_F(VehicleDriveTest, AKeepTeamEntryKeepsTheVehiclesTeamAndListButTintsTheFlag) {
  Role* pPlayer = Player({-3, 0, 0});
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  // The second argument decides whether the vehicle keeps its team. With false, as in the tests
  // below, it moves to the driver's list.
  pVehicle->DriverEnter(pPlayer, true);
  EXPECT_EQ(pVehicle->m_eTeam, ETeam::None);
  EXPECT_EQ(ListsOf(pVehicle), std::vector<ETeam>{ETeam::None});
  EXPECT_EQ(FlagColor(pVehicle), GameUtility::TeamColor(ETeam::TeamA));
  EXPECT_FALSE(pVehicle->IsUsable());
  pVehicle->DriverExit(pPlayer);
  EXPECT_EQ(ListsOf(pVehicle), std::vector<ETeam>{ETeam::None});
  EXPECT_EQ(FlagColor(pVehicle), GameUtility::TeamColor(ETeam::None));
}

TEST_F(VehicleDriveTest, LeavingAWreckPutsItInNoList) {
  Role* pPlayer = Player({-3, 0, 0});
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  pVehicle->DriverEnter(pPlayer, false);
  EXPECT_EQ(ListsOf(pVehicle), std::vector<ETeam>{ETeam::TeamA});
  // Far more than the 900 it has, so the driver leaves a wreck. A living vehicle would go back to
  // the None list on exit.
  pVehicle->BeHit(10000.0f);
  pVehicle->DriverExit(pPlayer);
  EXPECT_TRUE(ListsOf(pVehicle).empty());
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  // While driving, the role's m_pTransform is the vehicle's; leaving has to restore its own even
  // when the vehicle is destroyed.
  EXPECT_EQ(pPlayer->m_pTransform, pPlayer->transform());
}

TEST_F(VehicleDriveTest, ADriverKilledAtTheWheelLeavesTheVehicleEmpty) {
  Role* pPlayer = Player({-3, 0, 0});
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  pVehicle->DriverEnter(pPlayer, false);
  pPlayer->m_pCurrentData->m_fHealth = 0.0f;
  // No exit is called by the test: the frame after the health reaches zero has to release the
  // driver and the vehicle by itself.
  Frames(1);
  EXPECT_EQ(pVehicle->m_pOwner.Get(), nullptr);
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  EXPECT_EQ(pPlayer->m_pTransform, pPlayer->transform());
  EXPECT_EQ(ListsOf(pVehicle), std::vector<ETeam>{ETeam::None});
  EXPECT_FALSE(m_pHud->m_bActiveButtonJ);
  EXPECT_TRUE(pVehicle->IsUsable());
}

TEST_F(VehicleDriveTest, OnlyTheDriverCanLeave) {
  Role* pPlayer = Player({-3, 0, 0});
  Role* pOther = Spawn(7, false, {3, 0, 0});
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  pVehicle->DriverEnter(pPlayer, false);
  // An exit by a role that is not the owner changes nothing: owner, drivable and team list all
  // stay as the entry left them.
  pVehicle->DriverExit(pOther);
  EXPECT_EQ(pVehicle->m_pOwner.Get(), pPlayer);
  EXPECT_EQ(pPlayer->m_pDrivable, pVehicle);
  EXPECT_EQ(ListsOf(pVehicle), std::vector<ETeam>{ETeam::TeamA});
}

TEST_F(VehicleDriveTest, AVehicleDestroyedUnderItsDriverGivesTheDriverItsOwnTransformBack) {
  Role* pPlayer = Player({-3, 0, 0});
  Vehicle* pVehicle = PlaceSettled({0, 0, 0});
  pVehicle->DriverEnter(pPlayer, false);
  // Without this the later check would prove nothing, as the player might have held its own
  // transform all along.
  ASSERT_EQ(pPlayer->m_pTransform, pVehicle->transform());
  Destroy(pVehicle->gameObject());
  Frames(1);
  EXPECT_EQ(pPlayer->m_pTransform, pPlayer->transform());
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  // Entry had put the vehicle in TeamA's list, but every list is checked so that none keeps an
  // entry for the destroyed vehicle.
  for (const auto& [eTeam, list] : m_pMatch->m_pAllVehicleDict) EXPECT_TRUE(list.empty());
  // Its movement queries read a live transform again.
  EXPECT_EQ(pPlayer->LocalPosCache(), pPlayer->transform()->localPosition());
}

}  // namespace
}  // namespace torvane
