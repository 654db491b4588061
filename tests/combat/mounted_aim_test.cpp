#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/MountedTestWorld.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

using test::MountedTestWorld;

constexpr Vector3 kGunAt{5.0f, 0.0f, 7.0f};
constexpr Vector3 kTurretAt{-5.0f, 0.0f, -10.0f};
constexpr float kFrame = 1.0f / 30.0f;

// Heading and elevation (degrees, up positive) of a direction.
float Heading(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }
float Elevation(Vector3 v) { return std::asin(std::clamp(v.normalized().y, -1.0f, 1.0f)) * Mathf::Rad2Deg; }
Vector3 Direction(float fYaw, float fElevation) {
  return Quaternion::Euler(-fElevation, fYaw, 0.0f) * Vector3::forward();
}

class MountedAimWorld : public MountedTestWorld {
 protected:
  // The test cannon (pitch from 10 up to 30 down, any heading) set up as a
  // vehicle does it, manned by the role without entering.
  Turret* MannedTurret(Role* pRole) {
    TemplateHandle pTemplate = Resources::Load("TestTurret");
    EXPECT_TRUE(pTemplate) << Resources::LastError();
    if (!pTemplate) return nullptr;
    GameObject* pObject = Instantiate(*pTemplate, kTurretAt, Quaternion::identity());
    auto* pTurret = pObject ? pObject->GetComponent<Turret>() : nullptr;
    if (!pTurret) return nullptr;
    pTurret->Init(GameUtility::NextInstanceId(), kCannon, nullptr, nullptr);
    pTurret->DoDeploy();
    pTurret->m_pOwner = pRole;
    pRole->m_pAcitveItem = pTurret;
    return pTurret;
  }
  // The shipped machine gun (pitch from 15 up to 20 down, heading within 45
  // to either side) set up at kGunAt facing +z and manned by the role.
  MachineGun* MannedMachineGun(Role* pRole) {
    Role* pLayer = Spawn(9, false);
    Stand(pLayer, kGunAt - Vector3{0.0f, 0.0f, 2.0f});
    MachineGun* pGun = Deployed(pLayer);
    if (pGun) pGun->DriverEnter(pRole, false);
    return pGun;
  }
};

// Targets far away in the given heading and elevation from the weapon
// facing +z, and where the barrel ends up after it had time to turn.
struct AimCase {
  const char* sName;
  bool bTurret;
  float fYaw, fElevation;
  float fWantYaw, fWantElevation;
};

class MountedAimTest : public MountedAimWorld, public testing::WithParamInterface<AimCase> {};

TEST_P(MountedAimTest, TheBarrelTurnsTowardTheLookAtPointAtOneRadianASecondWithinItsLimits) {
  const AimCase& c = GetParam();
  Role* pRole = Spawn(5, false);
  MountedWeapon* pWeapon = c.bTurret ? static_cast<MountedWeapon*>(MannedTurret(pRole))
                                     : static_cast<MountedWeapon*>(MannedMachineGun(pRole));
  ASSERT_NE(pWeapon, nullptr);
  Transform* pBarrel = pWeapon->m_pVerticalAnchor.Get();
  ASSERT_NE(pBarrel, nullptr);
  ASSERT_NEAR(Heading(pBarrel->forward()), 0.0f, 0.01f);
  const Vector3 vTarget = pBarrel->position() + Direction(c.fYaw, c.fElevation) * 2000.0f;

  float fMostTurn = 0.0f;
  for (int i = 0; i < 150; ++i) {
    // An AI operator of a drivable looks at its focus point.
    pRole->m_vLookAtPos = pRole->m_vAIFocusPos = vTarget;
    const Vector3 vBefore = pBarrel->forward();
    Frames(1);
    fMostTurn = std::max(fMostTurn, Vector3::Angle(vBefore, pBarrel->forward()));
  }

  EXPECT_LE(fMostTurn, kFrame * Mathf::Rad2Deg + 0.01f) << "more than frame time x 1 rad in a frame";
  EXPECT_GT(fMostTurn, kFrame * Mathf::Rad2Deg * 0.9f) << "it turned slower than it may";
  EXPECT_NEAR(Heading(pBarrel->forward()), c.fWantYaw, 0.2f);
  EXPECT_NEAR(Elevation(pBarrel->forward()), c.fWantElevation, 0.2f);
  // The yaw part stays level, the pitch part is the barrel's only.
  EXPECT_NEAR(Elevation(pWeapon->m_pHorizontalAnchor->forward()), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, MountedAimTest,
    testing::Values(AimCase{"TurretInside", true, 120.0f, 5.0f, 120.0f, 5.0f},
                    AimCase{"TurretTooHigh", true, 0.0f, 40.0f, 0.0f, 10.0f},
                    AimCase{"TurretTooLow", true, -60.0f, -45.0f, -60.0f, -30.0f},
                    AimCase{"MachineGunInside", false, 30.0f, 10.0f, 30.0f, 10.0f},
                    AimCase{"MachineGunTooFarRight", false, 90.0f, 0.0f, 45.0f, 0.0f},
                    AimCase{"MachineGunTooFarLeftAndLow", false, -70.0f, -30.0f, -45.0f, -20.0f},
                    AimCase{"MachineGunTooHigh", false, 0.0f, 30.0f, 0.0f, 15.0f}),
    [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.sName); });

class MountedTurretTest : public MountedAimWorld {};

TEST_F(MountedTurretTest, ItSitsOnItsVehicleFiresOnTheFirstPressAndAddsItsOperatorsAttack) {
  Role* pRole = Spawn(5, false);
  pRole->m_pCurrentData->m_fAttack = 20.0f;
  Turret* pTurret = MannedTurret(pRole);
  ASSERT_NE(pTurret, nullptr);
  EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pTurret)) << "a turret is no world item";
  EXPECT_EQ(pTurret->m_eCollectState, ECollectState::Active);
  EXPECT_TRUE(ListsOf(pTurret).empty());
  EXPECT_EQ(pTurret->m_pCurrentData.m_iMagAmmo, 3);
  EXPECT_FLOAT_EQ(pTurret->Attack(), 370.0f);

  pRole->m_vLookAtPos = pRole->m_vAIFocusPos = kTurretAt + Vector3{0.0f, 1.0f, 500.0f};
  pRole->OnTouchDownA();
  EXPECT_EQ(pTurret->m_pCurrentData.m_iMagAmmo, 2) << "deployed at set-up, the first press fires";
  Frames(2);
  EXPECT_EQ(LiveBullets(), 1u);

  pTurret->m_pOwner.Reset();
  EXPECT_FLOAT_EQ(pTurret->Attack(), 350.0f);
}

// The vehicle's wreck: the turret falls off as a body of its own. A dead
// turret (Fixed, empty, unmanned) is destroyed at its destroy time, never
// pooled; one that is not dead waits for its vehicle.
struct WreckCase {
  const char* sName;
  EMountedDeployType eType;
  int32_t iRounds;
  bool bGone;
};

class MountedWreckTest : public MountedAimWorld, public testing::WithParamInterface<WreckCase> {};

TEST_P(MountedWreckTest, TheWreckFallsOffAsABodyAndADeadOneIsDestroyed) {
  const WreckCase& c = GetParam();
  Role* pRole = Spawn(5, false);
  Turret* pTurret = MannedTurret(pRole);
  ASSERT_NE(pTurret, nullptr);
  pTurret->m_eMountedDeployType = c.eType;
  pTurret->m_pCurrentData.m_iMagAmmo = c.iRounds;
  pTurret->m_pOwner.Reset();
  pRole->m_pAcitveItem.Reset();
  const Ref<GameObject> pObject = pTurret->gameObject();
  const float fWrecked = GameManager::m_fTime;

  pTurret->SetToInactive();

  auto* pBody = pObject->GetComponent<Rigidbody>();
  ASSERT_NE(pBody, nullptr);
  EXPECT_FLOAT_EQ(pBody->mass(), 10.0f);
  EXPECT_FALSE(pBody->isKinematic());
  EXPECT_EQ(pTurret->m_eCollectState, ECollectState::Inactive);
  const float fHeight = pTurret->transform()->position().y;
  Seconds(0.5f);
  EXPECT_LT(pTurret->transform()->position().y, fHeight - 0.5f) << "the wreck's turret does not fall";
  Seconds(fWrecked + StaticInfo::CharacterDestoryTime - 0.5f - GameManager::m_fTime);
  EXPECT_TRUE(pObject) << "gone before its destroy time";
  Seconds(1.0f);
  EXPECT_EQ(!pObject, c.bGone);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MountedWreckTest,
    testing::Values(WreckCase{"DeadFixed", EMountedDeployType::Fixed, 0, true},
                    WreckCase{"LoadedFixed", EMountedDeployType::Fixed, 2, false},
                    WreckCase{"Equip", EMountedDeployType::Equip, 0, false}),
    [](const testing::TestParamInfo<WreckCase>& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane
