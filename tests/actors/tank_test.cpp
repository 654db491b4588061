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

TEST_F(TankTest, TheTankIsATankAndItsMassSitsTwoMetresBelowWhereTheBodyWouldPutIt) {
  Tank* pTank = PlaceTank({0, 0, 0});
  ASSERT_NE(pTank, nullptr) << "the shipped template makes a tank";
  EXPECT_EQ(pTank->m_eVehicleType, EVehicleType::Tank);
  Rigidbody* pBody = pTank->m_pRigidbody.Get();
  ASSERT_NE(pBody, nullptr);
  // A body of the same shape without the tank's start.
  GameObject* pPlain = Instantiate(*m_pTank, {30, 0, 30}, Quaternion::identity());
  pPlain->GetComponent<Tank>()->SetEnabled(false);
  Frames(1);
  const Vector3 vAuthored = pPlain->GetComponent<Rigidbody>()->centerOfMass();
  EXPECT_NEAR((pBody->centerOfMass() - (vAuthored + Vector3(0, -2, 0))).magnitude(), 0.0f, 1e-4f);
  // Settled upright on its wheels all the same.
  EXPECT_GT(pTank->transform()->up().y, 0.99f);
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
  pPlayer->OnTouchDownJ();
  EXPECT_TRUE(ModelShown(pPlayer));
  EXPECT_EQ(pPlayer->m_pDrivable, nullptr);
  EXPECT_TRUE(pTank->IsUsable());
}

class TankSlotTest : public TankTest {
 protected:
  // A slot of the role filled with an item of the test weapon, in the hand or not.
  Item* Give(Role* pRole, int32_t iSlot, bool bInHand) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    pSlot->ItemType(kWeapon);
    pSlot->m_iCount = 1;
    Item* pItem = m_pMatch->m_pItemTypePoolDict[kWeapon]->Take(1e9f);
    pItem->Init(GameUtility::NextInstanceId(), kWeapon, pRole, pSlot);
    if (bInHand) pRole->m_pAcitveItem = pItem;
    return pItem;
  }
};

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

TEST_F(TankSlotTest, ADriverThatDiesInsideIsNotGivenItsSlotBack) {
  Tank* pTank = PlaceTank({0, 0, 0});
  Role* pDriver = ModelRole(5, {-3, 0, 0});
  Give(pDriver, 2, true);
  pDriver->m_iDesireSlotIndex = 4;
  pTank->DriverEnter(pDriver, false);
  ASSERT_EQ(pTank->m_iPreSlotIndex, 2);
  pTank->BeHit(900.0f);
  Frames(1);
  EXPECT_TRUE(pDriver->IsDie());
  EXPECT_EQ(pDriver->m_pDrivable, nullptr);
  EXPECT_EQ(pTank->m_pOwner.Get(), nullptr);
  EXPECT_TRUE(ModelShown(pDriver));
  // Its wish stays its own; the tank's remembered slot is not asked for.
  EXPECT_EQ(pDriver->m_iDesireSlotIndex, 4);
}

}  // namespace
}  // namespace torvane
