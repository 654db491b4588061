// The tank of the shipped template: its lowered centre of mass, the
// driver's hidden model, and the slot a driver gets back when it leaves
// alive (none for empty hands) or not at all when it dies inside.

#include <gtest/gtest.h>

#include <memory>

#include "actors/tank_helicopter_world.h"
#include "content/StackItem.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

using TankTest = test::TankHelicopterWorld;

// The thirty frames in PlaceTank run the tank's start and let it settle. Its centre of mass is
// then compared with the one of a second copy of the template whose start never ran. The check
// takes the length of the whole difference from an offset of (0, -2, 0), so a sideways shift fails
// as well as a wrong height.
TEST_F(TankTest, TheTankIsATankAndItsMassSitsTwoMetresBelowWhereTheBodyWouldPutIt) {
  Tank* pTank = PlaceTank({0, 0, 0});
  ASSERT_NE(pTank, nullptr) << "the shipped template makes a tank";
  EXPECT_EQ(pTank->m_eVehicleType, EVehicleType::Tank);
  Rigidbody* pBody = pTank->m_pRigidbody.Get();
  ASSERT_NE(pBody, nullptr);
  // A body of the same shape without the tank's start.
  GameObject* pPlain = Instantiate(*m_pTank, {30, 0, 30}, Quaternion::identity());
  // Switched off before its first frame, so the tank's start cannot move the centre of mass and
  // the body keeps the template's value. Disabled after Frames(1), it would be a second lowered
  // body and the comparison would prove nothing.
  pPlain->GetComponent<Tank>()->SetEnabled(false);
  Frames(1);
  const Vector3 vAuthored = pPlain->GetComponent<Rigidbody>()->centerOfMass();
  EXPECT_NEAR((pBody->centerOfMass() - (vAuthored + Vector3(0, -2, 0))).magnitude(), 0.0f, 1e-4f);
  // Settled upright on its wheels all the same.
  EXPECT_GT(pTank->transform()->up().y, 0.99f);
}

TEST_F(TankTest, TheYardsTankSpawnerMakesATankWithItsCannonSetUp) {
  auto* pTank = dynamic_cast<Tank*>(FromYardSpawner("TankGenerator"));
  ASSERT_NE(pTank, nullptr);
  EXPECT_EQ(pTank->m_eVehicleType, EVehicleType::Tank);
  EXPECT_EQ(pTank->m_pCurrentData.GetHealth(), 900.0f);
  ASSERT_NE(pTank->m_pTurret.Get(), nullptr);
  // Nobody has entered this tank yet, so the cannon must have been deployed while the tank itself
  // was set up.
  EXPECT_TRUE(pTank->m_pTurret->m_bIsDeployed);
}

TEST_F(TankTest, TheDriversModelIsHiddenWhileDrivenAndShownWhenItLeaves) {
  Tank* pTank = PlaceTank({0, 0, 0});
  Role* pPlayer = ModelRole(0, {-3, 0, 0});
  ASSERT_TRUE(ModelShown(pPlayer));
  pTank->DriverEnter(pPlayer, false);
  EXPECT_FALSE(ModelShown(pPlayer));
  EXPECT_EQ(pPlayer->m_pDrivable, pTank);
  Frames(5);
  // It rides along, hidden.
  EXPECT_EQ(pPlayer->m_pModel->localPosition(), pTank->LocalPosCache());
  // J lets the driver out: this one call clears m_pDrivable, shows the model and frees the tank
  // for another driver, with no frame in between.
  pPlayer->OnTouchDownJ();
  EXPECT_TRUE(ModelShown(pPlayer));
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  EXPECT_TRUE(pTank->IsUsable());
}

class TankSlotTest : public TankTest {
 protected:
  // A slot of the role filled with an item of the test weapon, in the hand or not.
  Item* Give(Role* pRole, int32_t iSlot, bool bInHand) {
    // The item is initialised with the very stack that lies in the slot, so both describe one
    // weapon. Only m_pAcitveItem tells whether it is in the hand, which lets a slot be full while
    // the hands are empty. iSlot must name an existing entry that holds a stack, since it is used
    // without a test.
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    pSlot->ItemType(kWeapon);
    pSlot->m_iCount = 1;
    Item* pItem = m_pMatch->m_pItemTypePoolDict[kWeapon]->Take(1e9f);
    pItem->Init(GameUtility::NextInstanceId(), kWeapon, pRole, pSlot);
    if (bInHand) pRole->m_pAcitveItem = pItem;
    return pItem;
  }
};

// DriverEnter keeps the index of the slot in hand in m_iPreSlotIndex, here 2, and leaving switches
// back to that slot within the same call. With nothing in hand the index is InvalidId and the exit
// leaves the hands empty.
TEST_F(TankSlotTest, ALiveDriverGetsTheSlotItHeldBackAndEmptyHandsGetNone) {
  Tank* pTank = PlaceTank({0, 0, 0});
  Role* pPlayer = ModelRole(0, {-3, 0, 0});
  Item* pRifle = Give(pPlayer, 2, true);
  pTank->DriverEnter(pPlayer, false);
  EXPECT_EQ(pTank->m_iPreSlotIndex, 2);
  pPlayer->m_iSetLayerWeightFullBodyAnimator = 1;
  pPlayer->OnTouchDownJ();
  // Drawn again by the exit's switch step.
  EXPECT_EQ(pPlayer->m_pAcitveItem.Get(), pRifle);
  // InvalidId again, because the switch has already used up the request.
  EXPECT_EQ(pPlayer->m_iDesireSlotIndex, StaticInfo::InvalidId);
  EXPECT_EQ(pPlayer->m_iSetLayerWeightFullBodyAnimator, Character::SetLayerWeightFullBodyAnimatorInitial);

  // In again with empty hands, while the rifle waits in its slot.
  pPlayer->m_pAcitveItem.Reset();
  Frames(70);
  pTank->DriverEnter(pPlayer, false);
  EXPECT_EQ(pTank->m_iPreSlotIndex, StaticInfo::InvalidId);
  pPlayer->OnTouchDownJ();
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  EXPECT_EQ(pPlayer->m_pAcitveItem.Get(), nullptr) << "nothing was in hand, nothing comes back";
}

// The driver holds slot 2 but already wishes for slot 4. Because the numbers differ, an exit by
// death that asked for the remembered slot would show up in the last check as something other than
// 4.
TEST_F(TankSlotTest, ADriverThatDiesInsideIsNotGivenItsSlotBack) {
  Tank* pTank = PlaceTank({0, 0, 0});
  Role* pDriver = ModelRole(5, {-3, 0, 0});
  Give(pDriver, 2, true);
  pDriver->m_iDesireSlotIndex = 4;
  pTank->DriverEnter(pDriver, false);
  ASSERT_EQ(pTank->m_iPreSlotIndex, 2);
  // This equals the tank's full health of 900, so one hit destroys it with the driver still
  // inside.
  pTank->BeHit(900.0f);
  Frames(1);
  EXPECT_TRUE(pDriver->IsDie());
  EXPECT_EQ(pDriver->m_pDrivable, nullptr);
  EXPECT_EQ(pTank->m_pOwner.Get(), nullptr);
  EXPECT_TRUE(ModelShown(pDriver));
  // Its wish stays its own; the tank's remembered slot is not asked for.
  EXPECT_EQ(pDriver->m_iDesireSlotIndex, 4);
}


// ---- The cannon -----------------------------------------------------------------------------

TEST_F(TankTest, TheCannonIsSetUpFromTheStartAndItsFirstPressFiresAShellThatBlastsWhatItHits) {
  Tank* pTank = PlaceTank({0, 0, -12});
  Tank* pRival = PlaceTank({0, 0, 14});
  Turret* pCannon = pTank->m_pTurret.Get();
  ASSERT_NE(pCannon, nullptr);
  EXPECT_TRUE(pCannon->m_bIsDeployed);
  EXPECT_EQ(pCannon->m_eItemType, EItemType::TankCannon);
  EXPECT_EQ(pCannon->m_pOwner.Get(), nullptr);
  EXPECT_EQ(pCannon->m_pCurrentData.m_iMagAmmo, 50);
  EXPECT_EQ(pCannon->m_eCollectState, ECollectState::Active) << "never a world item";
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pCannon));

  Role* pDriver = Spawn(5, false, {-3, 0, -12});
  pTank->DriverEnter(pDriver, false);
  EXPECT_EQ(pDriver->m_pAcitveItem.Get(), pCannon);
  EXPECT_EQ(pCannon->m_pOwner.Get(), pDriver);
  // It lays the cannon on the rival's hull.
  pDriver->m_vAIFocusPos = pRival->LocalPosCache() + Vector3(0, 1.2f, 0);
  Frames(10);
  // Read after DriverEnter, because the value includes the driver's own attack on top of the gun's
  // 350. The same sum is what the rival must lose.
  const float fAttack = pCannon->Attack();
  EXPECT_EQ(fAttack, 350.0f + pDriver->m_pCurrentData->m_fAttack);

  pDriver->OnTouchDownA();
  EXPECT_EQ(pCannon->m_pCurrentData.m_iMagAmmo, 49) << "the first press fires";
  // Stops at the first change of health and gives up after thirty frames. At the cannon's flying
  // speed of 80, the 26 units between the tanks take about 0.33 seconds, or ten frames at 30 a
  // second.
  for (int i = 0; i < 30 && pRival->m_pCurrentData.GetHealth() == 900.0f; ++i) Frames(1);
  // A vehicle feels the whole blast.
  EXPECT_FLOAT_EQ(pRival->m_pCurrentData.GetHealth(), 900.0f - fAttack);
  EXPECT_EQ(pTank->m_pCurrentData.GetHealth(), 900.0f) << "the shell left the shooter's hull";
}

TEST_F(TankTest, ThePlayerFiresTheCannonWithAShakingTheCameraAndLeavesItSetUpWithJ) {
  Tank* pTank = PlaceTank({0, 0, 0});
  Turret* pCannon = pTank->m_pTurret.Get();
  Role* pPlayer = ModelRole(0, {-3, 0, 0});
  pTank->DriverEnter(pPlayer, false);
  ASSERT_EQ(pPlayer->m_pAcitveItem.Get(), pCannon);
  // The camera behind the tank, looking ahead.
  m_pRig->transform()->SetPosition(pTank->LocalPosCache() + Vector3(0, 3, -8));
  Frames(5);
  pPlayer->OnTouchDownA();
  EXPECT_EQ(pCannon->m_pCurrentData.m_iMagAmmo, 49);
  EXPECT_TRUE(m_pRig->m_pShakeClock.IsRunning()) << "the player feels the shot";
  Frames(10);
  m_pRig->transform()->SetPosition(kRigAway);
  pPlayer->OnTouchDownJ();
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  EXPECT_EQ(pPlayer->m_pAcitveItem.Get(), nullptr) << "it got in with empty hands";
  EXPECT_EQ(pCannon->m_pOwner.Get(), nullptr);
  // Leaving takes away the owner but not the deployment, so the next driver finds the cannon
  // ready.
  EXPECT_TRUE(pCannon->m_bIsDeployed);
}

TEST_F(TankTest, AVehicleDestroyedUnderItsDriverShowsTheDriverAgain) {
  const SpriteHandle pJump = std::make_shared<const Sprite>("Jump");
  // Button D starts with the jump image, and the vehicle sprite is a separate object, so comparing
  // handles at the end of a round tells whether the jump image is in place.
  m_pHud->m_pJumpSprite = m_pHud->m_pButtonDImage = pJump;
  m_pHud->m_pVehicleUpSprite = std::make_shared<const Sprite>("Up");
  Role* pPlayer = ModelRole(0, {-3, 0, 0});
  for (const Kind& c : BothKinds()) {
    SCOPED_TRACE(c.sName);
    Vehicle* pVehicle = c.fnPlace();
    pVehicle->DriverEnter(pPlayer, false);
    ASSERT_FALSE(ModelShown(pPlayer));
    // The driver neither presses J nor dies first, so its release has to come from the destruction
    // itself. The next frame lets the deferred Destroy take effect.
    Destroy(pVehicle->gameObject());
    Frames(1);
    EXPECT_TRUE(ModelShown(pPlayer));
    EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
    EXPECT_EQ(pPlayer->m_pAcitveItem.Get(), nullptr) << "its gun went with it";
    EXPECT_EQ(m_pHud->m_pButtonDImage, pJump);
  }
}

// ---- The wreck ------------------------------------------------------------------------------

TEST_F(TankTest, AWrecksGunFallsOffAsABodyAndIsGoneWithTheWreckEightSecondsLater) {
  for (const Kind& c : BothKinds()) {
    SCOPED_TRACE(c.sName);
    Vehicle* pVehicle = c.fnPlace();
    auto* pTank = dynamic_cast<Tank*>(pVehicle);
    auto* pHelicopter = dynamic_cast<Helicopter*>(pVehicle);
    Turret* pGun = pTank ? pTank->m_pTurret.Get() : pHelicopter->m_pTurret.Get();
    ASSERT_NE(pGun, nullptr);
    Role* pDriver = Spawn(5 + (pTank ? 0 : 1), false, pVehicle->LocalPosCache() + Vector3(-3, 0, 0));
    pVehicle->DriverEnter(pDriver, false);
    // A Ref turns null once its object is destroyed, while the raw pGun does not. After the wreck
    // is gone, only these two may be asked.
    Ref<GameObject> pVehicleObject(pVehicle->gameObject());
    Ref<GameObject> pGunObject(pGun->gameObject());
    const float fGunY = pGun->transform()->position().y;

    pVehicle->BeHit(1000.0f);
    Frames(1);
    EXPECT_TRUE(pDriver->IsDie());
    EXPECT_EQ(pDriver->m_pAcitveItem.Get(), nullptr) << "the dead driver does not hold the gun";
    const Rigidbody* pBody = pGun->GetComponent<Rigidbody>();
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->mass(), 10.0f);
    EXPECT_FALSE(pBody->isKinematic());
    EXPECT_EQ(pGun->m_eCollectState, ECollectState::Inactive);
    Frames(30);
    EXPECT_NE(pGun->transform()->position().y, fGunY) << "it moves on its own";

    // With the 1 + 30 frames since the hit, these 204 make 235, five short of the 240 in eight
    // seconds. The ten after them reach 245, so the removal must fall between those two marks.
    Frames(8 * 30 - 36);
    EXPECT_TRUE(pGunObject) << "not yet";
    Frames(10);
    EXPECT_FALSE(pGunObject);
    EXPECT_FALSE(pVehicleObject);
  }
}

}  // namespace
}  // namespace torvane
