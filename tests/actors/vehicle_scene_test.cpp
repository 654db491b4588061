// Tanks of the shipped template in the yard, stepped only by the engine's
// frames on real wheel physics: the player gets in through the interaction
// ray, drives, turns on the spot, runs people over and leaves with J; an AI
// driver crosses the nav mesh; a wreck kills its driver and goes. The
// yard's machine gun is picked up, set up, manned and fired.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actors/UnitGenerator.h"
#include "actors/VehicleTestWorld.h"
#include "combat/MountedTestWorld.h"
#include "content/ItemGenerator.h"
#include "platform/Collider.h"
#include "platform/NavMeshAgent.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "support/YardSpawner.h"

namespace torvane {
namespace {

class VehicleSceneTest : public test::VehicleTestWorld {
 protected:
  float Speed(const Vehicle* pVehicle) { return pVehicle->m_pRigidbody->velocity().magnitude(); }
  // Degrees from one heading to the other, -180..180 (positive: to the right).
  static float TurnedBy(float fFrom, float fTo) { return std::fmod(fTo - fFrom + 540.0f, 360.0f) - 180.0f; }
};

TEST_F(VehicleSceneTest, ThePlayerGetsInDrivesTurnsRunsPeopleOverAndLeavesWithJ) {
  Vehicle* pTank = PlaceSettled({0, 0, 0});
  ASSERT_NE(pTank, nullptr);
  ASSERT_EQ(ListsOf(pTank), std::vector<ETeam>{ETeam::None});
  for (WheelCollider* pWheel : Wheels(pTank)) ASSERT_TRUE(pWheel->isGrounded());
  const Vector3 vStart = pTank->LocalPosCache();
  Role* pPlayer = Player({-3, 0, -1});

  // Looking at the seat from behind, above the hull.
  m_pRig->transform()->SetPosition(vStart + Vector3(0, 1.8f, -4.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vStart + Vector3(0, 1.8f, -4.0f), Vector3::forward(), hit, 4.5f,
                               StaticInfo::SeatVehicleLayerMask));
  ASSERT_EQ(hit.collider->gameObject()->name(), "Seat");
  for (int i = 0; i < 3 && !pPlayer->m_pDrivable; ++i) {
    pPlayer->m_bIsGrounded = true;
    Frames(1);
  }
  ASSERT_EQ(pPlayer->m_pDrivable, pTank) << "the interaction ray put the player in";
  m_pRig->transform()->SetPosition(kRigAway);
  EXPECT_EQ(pTank->m_pOwner.Get(), pPlayer);
  EXPECT_EQ(FlagColor(pTank), Color::blue());
  EXPECT_EQ(ListsOf(pTank), std::vector<ETeam>{ETeam::TeamA});
  EXPECT_TRUE(m_pVehicleCamera->gameObject()->activeSelf());
  EXPECT_FALSE(m_pNormal->gameObject()->activeSelf());
  EXPECT_TRUE(m_pHud->m_bActiveButtonJ);
  EXPECT_TRUE(pTank->m_pEngineSound->isPlaying());
  const Vector3 vOffset = pTank->m_vDriverOffset;
  EXPECT_NEAR(vOffset.x, -3.0f, 0.2f);
  EXPECT_NEAR(vOffset.z, -1.0f, 0.2f);

  // People in the way: a rival, a mate beside it (the area's second is not
  // over when it touches) and a mate well ahead.
  Character* pRival = Bystander("Rival", ETeam::TeamB, vStart + Vector3(0, 0, 10));
  Character* pBeside = Bystander("Beside", ETeam::TeamA, vStart + Vector3(0.8f, 0, 10.6f));
  Character* pAhead = Bystander("Ahead", ETeam::TeamA, vStart + Vector3(0, 0, 24));

  // Forward on the stick until the mate ahead is down.
  int iFrames = 0;
  float fTopSpeed = 0.0f;
  const float fStartYaw = Yaw(pTank);
  for (; iFrames < 300 && !pAhead->IsDie(); ++iFrames) {
    pPlayer->OnLocomotion({0.0f, 1.0f});
    Frames(1);
    fTopSpeed = std::max(fTopSpeed, Speed(pTank));
    // The player's queries read the vehicle, and the model rides along.
    ASSERT_EQ(pPlayer->LocalPosCache(), pTank->LocalPosCache());
  }
  ASSERT_TRUE(pAhead->IsDie()) << "after " << iFrames << " frames the tank is at z "
                               << pTank->LocalPosCache().z - vStart.z << ", top speed " << fTopSpeed;
  EXPECT_GT(fTopSpeed, 3.0f);
  EXPECT_NEAR(pTank->LocalPosCache().x, vStart.x, 1.5f) << "straight on";
  EXPECT_LT(std::fabs(TurnedBy(fStartYaw, Yaw(pTank))), 10.0f);
  EXPECT_NEAR(pPlayer->transform()->localPosition().z, pTank->LocalPosCache().z, 1.0f);
  // Rival and mate alike, each hit once with the area's attack, by the driver.
  EXPECT_TRUE(pRival->IsDie());
  EXPECT_EQ(pRival->m_pRivalHostility.Get(), pPlayer);
  EXPECT_EQ(pAhead->m_pMateHostility.Get(), pPlayer);
  // Touched within the same second as the rival: the area was not ready.
  EXPECT_FALSE(pBeside->IsDie());
  EXPECT_EQ(pBeside->m_pCurrentData->GetHealth(), 100.0f);

  // Let it roll out, then turn on the spot.
  for (int i = 0; i < 90; ++i) {
    pPlayer->OnLocomotion({0.0f, 0.0f});
    Frames(1);
  }
  EXPECT_EQ(pTank->m_fBrakeTorque, 0.0f) << "at rest it rolls freely";
  const Vector3 vTurnAt = pTank->LocalPosCache();
  const float fTurnYaw = Yaw(pTank);
  for (int i = 0; i < 60; ++i) {
    pPlayer->OnLocomotion({1.0f, 0.0f});
    Frames(1);
  }
  EXPECT_GT(TurnedBy(fTurnYaw, Yaw(pTank)), 30.0f) << "turned right";
  EXPECT_LT((pTank->LocalPosCache() - vTurnAt).magnitude(), 2.0f) << "on the spot";
  EXPECT_FALSE(pTank->m_pFrontVehicleDamageArea->activeSelf());

  // Out with J: where it stood beside the tank when it got in.
  const Vector3 vTankAt = pTank->LocalPosCache();
  pPlayer->OnTouchDownJ();
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  EXPECT_EQ(pTank->m_pOwner.Get(), nullptr);
  EXPECT_EQ(pPlayer->m_pTransform, pPlayer->transform());
  const Vector3 vPutAt = pPlayer->transform()->localPosition();
  EXPECT_NEAR((vPutAt - (vTankAt + vOffset)).magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(FlagColor(pTank), Color::gray());
  EXPECT_EQ(ListsOf(pTank), std::vector<ETeam>{ETeam::None});
  EXPECT_TRUE(m_pNormal->gameObject()->activeSelf());
  EXPECT_FALSE(m_pVehicleCamera->gameObject()->activeSelf());
  EXPECT_FALSE(m_pHud->m_bActiveButtonJ);
  EXPECT_FALSE(pTank->m_pEngineSound->isPlaying());
  EXPECT_TRUE(pTank->IsUsable());
  // The exit clock keeps the ray from putting the player straight back in.
  Frames(1);
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
}

TEST_F(VehicleSceneTest, AnAIDriverCrossesTheNavMeshAskingForPathsEveryFourthFrame) {
  Vehicle* pTank = PlaceSettled({0, 0, -25});
  Role* pDriver = Spawn(5, false, {-3, 0, -25});
  ASSERT_TRUE(pDriver->m_bIsAi);
  NavMeshAgent* pAgent = pTank->m_pNavMeshAgent.Get();
  ASSERT_NE(pAgent, nullptr);
  ASSERT_TRUE(pAgent->isOnNavMesh());
  EXPECT_FALSE(pAgent->updatePosition()) << "the agent follows the body";
  pTank->DriverEnter(pDriver, false);
  EXPECT_EQ(ListsOf(pTank), std::vector<ETeam>{ETeam::TeamA});

  const Vector3 vGoal(20, 0, 22);
  std::set<int32_t> pAskedOn;
  Vector3 vLastDestination = pAgent->destination();
  int iFrames = 0;
  float fDistance = 0.0f;
  for (; iFrames < 900; ++iFrames) {
    // A goal that shifts a little every frame: only every fourth reaches the agent.
    pDriver->m_vAIDestination = vGoal + Vector3(0.05f * static_cast<float>(iFrames % 5), 0, 0);
    Frames(1);
    if ((pAgent->destination() - vLastDestination).sqrMagnitude() > 1e-6f)
      pAskedOn.insert(GameManager::m_iTimeframeCount);
    vLastDestination = pAgent->destination();
    const Vector3 vAt = pTank->LocalPosCache();
    fDistance = Vector3(vAt.x - vGoal.x, 0, vAt.z - vGoal.z).magnitude();
    if (fDistance < 5.0f) break;
    // The agent stays with the body.
    ASSERT_LT((pAgent->nextPosition() - vAt).magnitude(), 3.0f) << "frame " << iFrames;
  }
  EXPECT_LT(fDistance, 5.0f) << "after " << iFrames << " frames";
  ASSERT_GE(pAskedOn.size(), 3u);
  for (int32_t iFrame : pAskedOn) EXPECT_EQ(iFrame % 4, 0) << "asked on frame " << iFrame;
}

TEST_F(VehicleSceneTest, AWreckKillsItsDriverLeavesEveryListAndIsGoneEightSecondsLater) {
  Vehicle* pTank = PlaceSettled({0, 0, 0});
  auto* pGenerator = GameObject::Create("Generator")->AddComponent<UnitGenerator>();
  pGenerator->AddToGenerator(pTank);
  Role* pDriver = Spawn(5, false, {-3, 0, 0});
  pTank->DriverEnter(pDriver, false);
  ASSERT_EQ(pDriver->m_pTransform, pTank->transform());
  Ref<GameObject> pObject(pTank->gameObject());

  pTank->BeHit(900.0f);
  Frames(1);
  EXPECT_TRUE(pDriver->IsDie());
  EXPECT_EQ(pDriver->m_pDrivable, nullptr);
  EXPECT_EQ(pDriver->m_pTransform, pDriver->transform());
  EXPECT_EQ(pTank->m_pOwner.Get(), nullptr);
  EXPECT_TRUE(ListsOf(pTank).empty());
  EXPECT_FALSE(pGenerator->m_pGeneratedHashSet.Contains(pTank));
  EXPECT_EQ(pTank->m_pUnitGenerator.Get(), nullptr);
  EXPECT_TRUE(EffectOn(pTank, 1));
  EXPECT_TRUE(EffectOn(pTank, 2));

  // 8 s of game time at 30 frames a second.
  Frames(8 * 30 - 5);
  EXPECT_TRUE(pObject) << "not yet";
  Frames(10);
  EXPECT_FALSE(pObject) << "destroyed, not pooled";
  for (const auto& [eTeam, list] : m_pMatch->m_pAllVehicleDict) EXPECT_TRUE(list.empty());
}

// The yard with the shipped machine gun's definition and a bullet pool.
class VehicleYardGunTest : public test::MountedTestWorld {
 protected:
  // Switches on the yard's item spawner of that name (off until a test wants
  // it) and gives what it laid; null when it laid nothing.
  Item* FromYardSpawner(const std::string& sName) {
    return dynamic_cast<Item*>(test::FromYardSpawner<ItemGenerator>(engine(), sName));
  }
};

TEST_F(VehicleYardGunTest, TheYardsMachineGunIsPickedUpSetUpMannedAndFired) {
  auto* pGun = dynamic_cast<MachineGun*>(FromYardSpawner("MachineGunGenerator"));
  ASSERT_NE(pGun, nullptr);
  EXPECT_EQ(pGun->m_eItemType, kMachineGun);
  EXPECT_FALSE(pGun->m_pOwner);
  EXPECT_FALSE(pGun->m_bIsDeployed);
  EXPECT_TRUE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pGun));
  const Vector3 vLying = pGun->transform()->position();
  EXPECT_NEAR(vLying.x, 12.0f, 0.5f);
  EXPECT_NEAR(vLying.z, -8.0f, 0.5f);

  // Picked up into an empty hand; the first press sets it up 2 m ahead.
  Role* pLayer = Spawn(9, false);
  Stand(pLayer, {12.0f, 0.0f, -12.0f});
  pLayer->m_pDesireInteractiveItem = pGun;
  pLayer->m_bPressA = true;
  pLayer->ReceiverAnimEvent(StaticInfo::PickUpEvent);
  ASSERT_EQ(pGun->m_pOwner.Get(), pLayer);
  ASSERT_EQ(pLayer->m_pAcitveItem.Get(), pGun);
  pLayer->OnTouchDownA();
  ASSERT_TRUE(pGun->m_bIsDeployed);
  const Vector3 vGunAt = pGun->transform()->position();
  EXPECT_NEAR((vGunAt - Vector3{12.0f, 0.0f, -10.0f}).magnitude(), 0.0f, 0.05f) << "on the ground ahead";
  EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::None});
  Stand(pLayer, {-10.0f, 0.0f, -10.0f});
  Frames(1);

  // Manned by a role that looks at it, through the interaction ray.
  Role* pGunner = Spawn(5, false);
  Stand(pGunner, vGunAt + Vector3{0.0f, 0.0f, -2.2f});
  pGunner->m_vLookAtPos = vGunAt + Vector3{0.0f, 0.6f, 0.0f};
  pGunner->InteractRayHandle(false);
  ASSERT_EQ(pGunner->m_pDrivable.GetComponent(), pGun);
  EXPECT_EQ(pGunner->m_pAcitveItem.Get(), pGun);
  EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::TeamA});

  // Held A: every round of the magazine goes out, one bullet each.
  pGunner->m_vLookAtPos = pGunner->m_vAIFocusPos = vGunAt + Vector3{0.0f, 1.0f, 200.0f};
  ASSERT_EQ(pGun->m_pCurrentData.m_iMagAmmo, kRounds);
  pGunner->OnTouchDownA();
  for (int i = 0; i < 30; ++i) {
    pGunner->OnPressedA();
    Frames(1);
  }
  pGunner->OnTouchUpA();
  Frames(3);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, 0);
  EXPECT_EQ(LiveBullets(), static_cast<size_t>(kRounds));
}

}  // namespace
}  // namespace torvane
