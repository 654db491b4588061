#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/TargetQueries.h"
#include "combat/MountedTestWorld.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

using test::MountedTestWorld;

// Where the operator stands when it presses A: on flat ground, before the
// ramp (the ray meets its slope) and at the ground's edge (nothing below).
struct DeployCase {
  const char* sName;
  Vector3 vOperator;
  bool bSeen;
  // Expected place and up direction of the weapon.
  Vector3 vAt;
  Vector3 vUp;
  // The ray met the ground: the height is the hit's, not the operator's.
  bool bHit;
};

const Vector3 kRampUp = Quaternion::Euler(-12.0f, 0.0f, 0.0f) * Vector3{0.0f, 1.0f, 0.0f};

class MountedDeployTest : public MountedTestWorld, public testing::WithParamInterface<DeployCase> {};

TEST_P(MountedDeployTest, TheFirstPressSetsItUpWithoutAShotWhereTheRayFindsTheGround) {
  const DeployCase& c = GetParam();
  Role* pRole = Spawn(5, false);
  Stand(pRole, c.vOperator);
  pRole->m_bIsVisable = c.bSeen;
  const auto& pSlot = pRole->m_pBackPackDataList[2];
  MachineGun* pGun = Carry(pRole);
  ASSERT_NE(pGun, nullptr);
  ASSERT_FALSE(pGun->m_bIsDeployed);
  EXPECT_TRUE(GameUtility::HasRootItemType(pGun->m_iRootItemType, ERootItemType::Deploy));

  pRole->OnTouchDownA();

  EXPECT_TRUE(pGun->m_bIsDeployed);
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, kRounds) << "the deploying press fired";
  const Vector3 vAt = pGun->transform()->position();
  EXPECT_NEAR(vAt.x, c.vAt.x, 0.01f);
  EXPECT_NEAR(vAt.z, c.vAt.z, 0.05f);
  if (c.bHit)
    EXPECT_NEAR(vAt.y, c.vAt.y, 0.05f);
  else
    EXPECT_FLOAT_EQ(vAt.y, c.vOperator.y);
  const Vector3 vUp = pGun->transform()->up();
  EXPECT_NEAR(Vector3::Angle(vUp, c.vUp), 0.0f, 0.5f);
  // Facing the operator's way, whatever the slope.
  EXPECT_NEAR(Vector3::Angle(Vector3::ProjectOnPlane(pGun->transform()->forward(), Vector3::up()), Vector3::forward()),
              0.0f, 0.5f);
  EXPECT_EQ(pGun->gameObject()->layer(), StaticInfo::VehicleLayer);
  EXPECT_TRUE(pGun->m_pRigidbody->isKinematic());
  EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::None});
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pGun));
  EXPECT_TRUE(GameUtility::HasRootItemType(pGun->m_iRootItemType, ERootItemType::Primary));
  // Out of the hands and the slot.
  EXPECT_FALSE(pGun->m_pOwner);
  EXPECT_FALSE(pRole->m_pAcitveItem);
  EXPECT_EQ(pSlot->m_eItemType, EItemType::None);

  // It stands there, whether the camera saw the deploy or not, and waits to be manned.
  Seconds(StaticInfo::ItemDestoryTime + 1.0f);
  EXPECT_TRUE(pGun->m_bActiveGo);
  EXPECT_TRUE(pGun->gameObject()->activeSelf());
  EXPECT_TRUE(pGun->m_bIsDeployed);
  EXPECT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::None});
  EXPECT_TRUE(pGun->IsUsable());
  EXPECT_EQ(LiveBullets(), 0u);
  Role* pOperator = Spawn(6, false);
  EXPECT_EQ(ai::NearestEmptyMountedWeapon(*pOperator), pGun) << "the AI finds it";
  pGun->DriverEnter(pOperator, false);
  EXPECT_EQ(pOperator->m_pDrivable.GetComponent(), pGun);
  EXPECT_EQ(ai::NearestEmptyMountedWeapon(*pRole), nullptr) << "a manned one is nobody's to take";
}

INSTANTIATE_TEST_SUITE_P(
    Places, MountedDeployTest,
    testing::Values(DeployCase{"OnFlatGround", {5.0f, 0.0f, 5.0f}, true, {5.0f, 0.0f, 7.0f}, Vector3::up(), true},
                    // The ramp's surface is about 0.26 m high 2 m ahead.
                    DeployCase{"OnTheRamp", {-25.0f, 0.0f, 14.0f}, true, {-25.0f, 0.26f, 16.0f}, kRampUp, true},
                    DeployCase{"OverTheEdge", {0.0f, 0.0f, 39.0f}, true, {0.0f, 0.0f, 41.0f}, Vector3::up(), false},
                    DeployCase{"ByAnUnseenOperator", {5.0f, 0.0f, 5.0f}, false, {5.0f, 0.0f, 7.0f}, Vector3::up(),
                               true}),
    [](const testing::TestParamInfo<DeployCase>& info) { return std::string(info.param.sName); });

class MountedPoolTest : public MountedTestWorld {};

TEST_F(MountedPoolTest, BackInItsPoolItIsACarriedDeploySlotItemAgain) {
  Role* pRole = Spawn(5, false);
  Stand(pRole, {5.0f, 0.0f, 5.0f});
  // Carried in a scaled hand, set up at its own size.
  GameObject* pHand = GameObject::Create("RightHand");
  pHand->transform()->SetParent(pRole->transform(), false);
  pHand->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  pRole->m_pRightHand = pHand->transform();
  MachineGun* pGun = Deployed(pRole);
  ASSERT_TRUE(pGun && pGun->m_bIsDeployed);
  EXPECT_EQ(pGun->transform()->parent(), nullptr);
  EXPECT_LT((pGun->transform()->lossyScale() - Vector3{1.0f, 1.0f, 1.0f}).magnitude(), 1e-5f);
  Role* pOperator = Spawn(6, false);
  pGun->DriverEnter(pOperator, false);
  ASSERT_EQ(ListsOf(pGun), std::vector<ETeam>{ETeam::TeamA});

  pGun->Collect();

  EXPECT_FALSE(pGun->m_bIsDeployed);
  EXPECT_EQ(pGun->gameObject()->layer(), StaticInfo::ItemLayer);
  EXPECT_EQ(pGun->m_iRootItemType, StaticInfo::DeployMask);
  const Vector3 vScale = pGun->transform()->localScale();
  EXPECT_EQ(vScale, pGun->m_vDeployScale);
  // Its operator let go and no list keeps a pooled weapon.
  EXPECT_TRUE(ListsOf(pGun).empty());
  EXPECT_FALSE(pOperator->m_pDrivable);
  EXPECT_FALSE(pGun->m_pOwner);

  // Taken again it is carried as any deploy-slot item and set up by a press.
  Stand(pRole, {10.0f, 0.0f, 5.0f});
  MachineGun* pAgain = Deployed(pRole);
  ASSERT_NE(pAgain, nullptr);
  EXPECT_EQ(pAgain, pGun);
  EXPECT_TRUE(pAgain->m_bIsDeployed);
  EXPECT_EQ(ListsOf(pAgain), std::vector<ETeam>{ETeam::None});
}

TEST_F(MountedPoolTest, TheDeployedKindIsToldApartAndHoldsTheHands) {
  Role* pRole = Spawn(5, false);
  Stand(pRole, {5.0f, 0.0f, 5.0f});
  test::ProbeItem* pRifle = Hold(pRole, kWeapon, 1);
  pRole->SwitchItem();
  MachineGun* pCarried = Carry(pRole);
  ASSERT_NE(pCarried, nullptr);
  EXPECT_FALSE(MountedWeapon::IsMountDeployed(pCarried, EMountedDeployType::Fixed));
  EXPECT_FALSE(pRole->LoseSwitch(1)) << "a carried machine gun is switched like any item";

  pRole->OnTouchDownA();
  pCarried->DriverEnter(pRole, false);
  struct Ask {
    EMountedDeployType eType;
    bool bDeployed;
  };
  for (const Ask& ask : {Ask{EMountedDeployType::Fixed, true}, Ask{EMountedDeployType::Equip, false},
                         Ask{EMountedDeployType::None, false}})
    EXPECT_EQ(MountedWeapon::IsMountDeployed(pCarried, ask.eType), ask.bDeployed) << static_cast<int>(ask.eType);
  EXPECT_FALSE(MountedWeapon::IsMountDeployed(nullptr, EMountedDeployType::Fixed));
  EXPECT_FALSE(MountedWeapon::IsMountDeployed(pRifle, EMountedDeployType::None));
  EXPECT_TRUE(pRole->LoseSwitch(1)) << "the hands stay on the grips";
}

}  // namespace
}  // namespace torvane
