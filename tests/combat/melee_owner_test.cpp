// What a melee weapon does to and for its owner: no crosshair, one swing
// sound per swing near the camera, letting go of the hand it is in, and the
// charge bonus of an owner carried by a vehicle.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/IDrivable.h"
#include "combat/MeleeTestWorld.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "ui/InGamePanel.h"

namespace torvane {

// A vehicle with a body: what carries a driver.
class MeleeRideCart : public Component, public IDrivable {
  TORVANE_COMPONENT(MeleeRideCart)
  void Move(Vector3) override {}
  // The driving calls are empty because the test sets the velocity on the cart's Rigidbody
  // directly.
  void StopMove() override {}
  void DriverEnter(Role*, bool) override {}
  void DriverExit(Role*) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() override { return true; }
  static const RegisterComponent<MeleeRideCart> s_Registration;
};
const RegisterComponent<MeleeRideCart> MeleeRideCart::s_Registration{{}};

namespace {

using test::MeleeTestWorld;

class MeleeOwnerTest : public MeleeTestWorld {};

TEST_F(MeleeOwnerTest, ABladeShowsNoCrosshair) {
  DefineMelee(EItemType::Sword);
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  // Both flags are raised first, so finding them false below shows that arming and aiming cleared
  // them.
  pHud->SetActiveNormalCrosshair(true);
  pHud->SetActiveAimCrosshair(true);
  Arm<Sword>("Sword", EItemType::Sword)->OnAim();
  EXPECT_FALSE(pHud->m_bActiveNormalCrosshair);
  EXPECT_FALSE(pHud->m_bActiveAimCrosshair);
}

TEST_F(MeleeOwnerTest, TheSwingSoundPlaysOncePerSwingAndOnlyNearTheCamera) {
  DefineMelee(EItemType::Sword);
  MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
  AudioSource* pSource = pSword->gameObject()->AddComponent<AudioSource>();
  pSword->m_pAudioSourceList = {pSource};
  pSword->m_pSkillAAudioClipArray = {std::make_shared<AudioClip>("Swing", 0.3f)};
  struct Case {
    float fCameraSqrDistance;
    bool bSound;
  };
  // The distances are squared: 119 (about 10.9 units) must be heard and 121 (11 units) must not,
  // so the two cases close in on the limit from both sides.
  for (const Case& c : {Case{1.0f, true}, Case{119.0f, true}, Case{121.0f, false}}) {
    SCOPED_TRACE(c.fCameraSqrDistance);
    m_pAttacker->m_fCameraSqrDistance = c.fCameraSqrDistance;
    // A sound left over from the previous case would otherwise count as this swing's.
    pSource->Stop();
    pSword->OnChargeStart();
    EXPECT_TRUE(pSword->m_bSwingAudioPending);
    // Held past the strike, then let go: the blow lands and the blade whistles.
    m_pAttacker->m_eChargeState = EChargeState::Charging;
    pSword->OnChargeEnd();
    EXPECT_EQ(m_pAttacker->m_eChargeState, EChargeState::Damage);
    EXPECT_EQ(pSource->isPlaying(), c.bSound);
    // The flag is used up by playing the sound, so a swing out of earshot leaves it set.
    EXPECT_EQ(pSword->m_bSwingAudioPending, !c.bSound);
    // With the source silenced, a second start by the repeated OnChargeEnd would show in
    // isPlaying.
    pSource->Stop();
    pSword->OnChargeEnd();
    // For the far case bSound is false and the check passes whatever the source does; only the
    // near cases test the repeat.
    EXPECT_FALSE(pSource->isPlaying() && c.bSound) << "once a swing";
  }
}

TEST_F(MeleeOwnerTest, LettingGoOfTheBladeInHandDropsTheOwnersAimAndFocus) {
  DefineMelee(EItemType::Sword);
  AimIK* pAimIK = m_pAttacker->gameObject()->AddComponent<AimIK>();
  m_pAttacker->m_pAimIK = pAimIK;
  // Only a living owner has its focus flag and aim weight cleared; a dead one keeps both, while
  // the links between owner and blade are cut either way.
  for (bool bAlive : {true, false}) {
    SCOPED_TRACE(bAlive ? "living owner" : "dead owner");
    m_pAttacker->m_pCurrentData->SetHealth(bAlive ? 100.0f : 0.0f);
    MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
    pSword->m_eCurrentAimType = EAimType::Item;
    pAimIK->solver.IKPositionWeight = 1.0f;
    m_pAttacker->m_bStartFocusIK = true;
    pSword->DetachFromOwner();
    EXPECT_EQ(m_pAttacker->m_bStartFocusIK, !bAlive);
    EXPECT_FLOAT_EQ(pAimIK->solver.IKPositionWeight, bAlive ? 0.0f : 1.0f);
    EXPECT_EQ(pSword->m_eCurrentAimType, pSword->m_eAimType) << "in every case";
    EXPECT_EQ(m_pAttacker->m_pAcitveItem.Get(), nullptr);
    EXPECT_EQ(pSword->m_pOwner.Get(), nullptr);
    // The blade is collected after it has left the hand, and the next pass arms the attacker
    // again.
    pSword->Collect();
  }
}

// An owner driving at s2 = 70.7 past a still rival takes the vehicle's speed.
TEST_F(MeleeOwnerTest, AnOwnerInAVehicleChargesWithTheVehiclesSpeed) {
  DefineMelee(EItemType::Sword);
  GameObject* pCart = GameObject::Create("Cart");
  MeleeRideCart* pDrivable = pCart->AddComponent<MeleeRideCart>();
  Rigidbody* pBody = pCart->AddComponent<Rigidbody>();
  // Falling would add vertical speed and so change the squared speed the bonus is worked out from.
  pBody->SetUseGravity(false);
  // The root makes the squared speed 70.7, a speed of about 8.41.
  pBody->SetVelocity({std::sqrt(70.7f), 0.0f, 0.0f});
  m_pAttacker->m_pDrivable = pDrivable;
  Role* pRival = Target("Rival", ETeam::TeamB, 70, {0.0f, 1.0f, 2.0f}, StaticInfo::SpineTeamB);
  MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
  Swing(pSword, {0.0f, 1.0f, 1.3f}, {{0.0f, 1.0f, 1.8f}});
  // 70.7 * 70.7 * 0.0002 is about 0.9997, just under the cap of 1, so the blow should cost the
  // rival about 1.75 times kMeleeAttack.
  EXPECT_NEAR(100.0f - Health(pRival), kMeleeAttack * (1.0f + 0.75f * std::min(70.7f * 70.7f * 0.0002f, 1.0f)),
              0.05f);
}

}  // namespace
}  // namespace torvane
