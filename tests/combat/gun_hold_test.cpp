/*
 * Checks what a gun does to its owner as it is picked up, drawn, put away and detached. The recoil
 * is bound to the owner's body IK on pick-up, switched on by drawing, switched off by putting
 * away, and unbound by detaching. SwitchCountingRole replaces the item switch with a counter, so
 * the tests can see that the gun asked for one without another item being needed. The last test
 * leaves owners aside and looks at how a flame thrower's muzzle effect is parented.
 */
#include <gtest/gtest.h>

#include "actors/Role.h"
#include "combat/CombatTestWorld.h"
#include "combat/GunWeapon.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// A role that counts how often it was told to switch items.
class SwitchCountingRole : public Role {
 public:
  // The override does not call the base method, so the count rises while the role's active item
  // and IK state stay as the gun left them.
  TORVANE_COMPONENT(SwitchCountingRole)
  void SwitchItem() override { ++m_iSwitches; }
  int m_iSwitches = 0;

 private:
  static const RegisterComponent<SwitchCountingRole, Role> s_Registration;
};
const RegisterComponent<SwitchCountingRole, Role> SwitchCountingRole::s_Registration{{}};

class GunHoldTest : public test::GunTestWorld {
 protected:
  // Builds by hand the parts of a role that a held gun uses: slots to hang from, body and aim IK,
  // six backpack entries and health above zero. The health matters, because detaching treats a
  // dead owner differently.
  SwitchCountingRole* MakeCountingRole(int32_t iId) {
    GameObject* pObject = GameObject::Create("Role");
    SwitchCountingRole* pRole = pObject->AddComponent<SwitchCountingRole>();
    pRole->m_iId = iId;
    pRole->m_pCurrentData->m_fHealth = 100.0f;
    pRole->m_pRightHand = Child(pObject, "RightHand");
    pRole->m_pHiddenSlot = Child(pObject, "HiddenSlot", false);
    pRole->m_pBackPack0 = Child(pObject, "BackPack0");
    pRole->m_pFullBodyBipedIK = pObject->AddComponent<FullBodyBipedIK>();
    pRole->m_pAimIK = pObject->AddComponent<AimIK>();
    for (int i = 0; i < 6; ++i) pRole->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
    return pRole;
  }
};

TEST_F(GunHoldTest, PickedUpTheRecoilIsBoundToTheOwnersIK) {
  SwitchCountingRole* pRole = MakeCountingRole(50);
  GunWeapon* pGun = Live<GunWeapon>("item/Rifle", EItemType::AK47, pRole);
  ASSERT_NE(pGun, nullptr);
  // OnSwitch has not been called here, so the binding comes from the pick-up alone and does not
  // wait for the gun to be drawn.
  EXPECT_EQ(pGun->m_pRecoil->ik(), pRole->m_pFullBodyBipedIK.Get());
  EXPECT_TRUE(pGun->m_pRecoil->isBound());
  EXPECT_TRUE(pGun->m_bFocusIK);
  // Others hear an AI's gun placed in the world.
  EXPECT_FLOAT_EQ(pGun->m_pAudioSourceList.front()->spatialBlend(), 0.7f);
}

TEST_F(GunHoldTest, DrawingSwitchesTheRecoilOnAndPuttingAwayPutsTheLightOut) {
  SwitchCountingRole* pRole = MakeCountingRole(50);
  GunWeapon* pGun = Live<GunWeapon>("item/Rifle", EItemType::AK47, pRole);
  ASSERT_NE(pGun, nullptr);
  pGun->OnSwitch(true);
  EXPECT_TRUE(pGun->m_pRecoil->enabled());
  EXPECT_TRUE(pRole->m_bStartFocusIK);
  EXPECT_EQ(pGun->transform()->parent(), pRole->m_pRightHand.Get());

  // Both are forced to known values first: the light on, so that putting away has something to put
  // out, and the focus flag off, so that a put-away that wrongly started the focus would show.
  pGun->EnabledMuzzleflashLight(true);
  pRole->m_bStartFocusIK = false;
  pGun->OnSwitch(false);
  EXPECT_FALSE(pGun->m_pRecoil->enabled());
  EXPECT_FALSE(pGun->m_pMuzzleflashLight->enabled());
  EXPECT_FALSE(pRole->m_bStartFocusIK);

  // Back in its pool the recoil stays off.
  pGun->OnSwitch(true);
  pGun->OnPush();
  EXPECT_FALSE(pGun->m_pRecoil->enabled());
}

TEST_F(GunHoldTest, ALivingOwnerWhoseGunInHandLeavesTakesUpAnotherItem) {
  struct Case {
    const char* sName;
    bool bInHand;
    bool bAlive;
    int iSwitches;
  };
  // Three of the four combinations of the two flags. Only a gun that is in hand and has a living
  // owner causes a switch; taking away either condition has to stop it.
  for (const Case& c : {Case{"in the hand of a living owner", true, true, 1},
                        Case{"carried, not in hand", false, true, 0}, Case{"in a dead owner's hand", true, false, 0}}) {
    SCOPED_TRACE(c.sName);
    SwitchCountingRole* pRole = MakeCountingRole(50);
    GunWeapon* pGun = Live<GunWeapon>("item/Rifle", EItemType::AK47, pRole);
    ASSERT_NE(pGun, nullptr);
    // The gun was never drawn, so this pointer alone marks it as the one in hand.
    if (c.bInHand) pRole->m_pAcitveItem = pGun;
    // Focus flag and aim weight start at their active values, so that a stop shows as a change to
    // false and 0, and the other two cases show that nothing was touched.
    pRole->m_bStartFocusIK = true;
    pRole->m_pAimIK->solver.IKPositionWeight = 1.0f;
    if (!c.bAlive) pRole->m_pCurrentData->m_fHealth = 0.0f;

    pGun->DetachFromOwner();
    EXPECT_FALSE(pGun->m_pRecoil->isBound());
    // The owner is cleared and remembered in m_pPreOwner in all three cases, whether or not an
    // item switch follows.
    EXPECT_EQ(pGun->m_pOwner.Get(), nullptr);
    EXPECT_EQ(pGun->m_pPreOwner.Get(), pRole);
    EXPECT_EQ(pRole->m_iSwitches, c.iSwitches);
    const bool bStopped = c.bInHand && c.bAlive;
    EXPECT_EQ(pRole->m_bStartFocusIK, !bStopped);
    EXPECT_FLOAT_EQ(pRole->m_pAimIK->solver.IKPositionWeight, bStopped ? 0.0f : 1.0f);
  }
}

TEST_F(GunHoldTest, AFlameThrowersFirstFlashStaysInWorldSpace) {
  GameObject* pFlame = nullptr;
  // Recoil, flash and bullet type are set inside the callback because their effect is already
  // checked as soon as MakeAuthored returns. pFlame is captured by reference to carry the child
  // out to those checks.
  GunWeapon* pGun = test::MakeAuthored<GunWeapon>("Flamer", [&](GunWeapon& gun) {
    gun.gameObject()->AddComponent<Recoil>();
    pFlame = GameObject::Create("Flame");
    pFlame->transform()->SetParent(gun.transform(), false);
    pFlame->transform()->SetLocalPosition(Vector3{0.0f, 0.0f, 1.0f});
    OptimizeArray entry;
    entry.m_fSqrDistance = 100.0f;
    entry.m_pParticleSystem = pFlame->AddComponent<ParticleSystem>();
    gun.m_pMuzzleflashOptimizeGroup.m_pOptimizeArray.push_back(entry);
    gun.m_eBulletType = EBulletType::FlameThrower;
  });
  ASSERT_NE(pFlame, nullptr);
  EXPECT_EQ(pGun->m_pMuzzleEffectTransform.Get(), pFlame->transform());
  EXPECT_EQ(pFlame->transform()->parent(), nullptr);
  // The flame sat at local (0, 0, 1) under the gun and has no parent afterwards, yet its world
  // position is the same: it is released in place rather than reset.
  EXPECT_EQ(pFlame->transform()->position(), (Vector3{0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace torvane
