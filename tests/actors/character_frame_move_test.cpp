// Movement entry points (stick, climbing, mounts and vehicles), the movement
// animator values, and the switches that only touch the engine on a change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Vehicle.h"
#include "actors/character_frame_world.h"
#include "content/Item.h"
#include "platform/Cloth.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "support/IdleDrivable.h"

namespace torvane {
namespace {

// Records where the character was sent.
class Walker : public Character {
 public:
  // Replaces the real movement, so the character stays where the test put it and a target can be
  // compared with a known start.
  void Move(Vector3 vTarget) override { m_pTargets.push_back(vTarget); }
  // One entry for each call, so the size also tells whether a call was made at all.
  std::vector<Vector3> m_pTargets;
};

// Something to drive that records where it was steered: a mount (a
// character one can ride), a vehicle or a mounted weapon.
template <class Base>
class Steered : public Base, public test::IdleDrivable {
 public:
  // Steering is only noted down here, so a mount changes place in these tests only when its
  // position is set outright.
  void Move(Vector3 vTarget) override { m_pTargets.push_back(vTarget); }
  std::vector<Vector3> m_pTargets;
};
using Mount = Steered<Character>;
// A vehicle drives as IDrivable by itself; this one records its steering.
class Car : public Vehicle {
 public:
  // Nothing is passed on to Vehicle, so a bare car with no wheels set up can be steered.
  void Move(Vector3 vTarget) override { m_pTargets.push_back(vTarget); }
  std::vector<Vector3> m_pTargets;
};
using Gun = Steered<Unit>;

using CharacterMoveTest = test::CharacterFrameWorld;

// The yaw of 90 degrees turns forward from +z to +x. A full push forward from (1, 0, 1) therefore
// asks for (2, 0, 1), one unit ahead, and a character without health asks for nothing more.
TEST_F(CharacterMoveTest, TheStickWalksAlongTheCharactersFacing) {
  Walker* pWalker = MakeCharacter<Walker>(5, ETeam::TeamB, Vector3(1.0f, 0.0f, 1.0f));
  pWalker->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  pWalker->OnLocomotion(Vector2(0.0f, 1.0f));
  ASSERT_EQ(pWalker->m_pTargets.size(), 1u);
  EXPECT_EQ(pWalker->m_pTargets[0], Vector3(2.0f, 0.0f, 1.0f));
  pWalker->m_pCurrentData->m_fHealth = 0.0f;
  pWalker->OnLocomotion(Vector2(0.0f, 1.0f));
  EXPECT_EQ(pWalker->m_pTargets.size(), 1u);
}

// The target is counted from the mount, not the rider: a push to the right from (0, 0, 3) gives
// (1, 0, 3), where the rider's own place would have given (1, 0, 0).
TEST_F(CharacterMoveTest, ARiderMovesThroughItsMount) {
  Walker* pRider = MakeCharacter<Walker>(5, ETeam::TeamB);
  Mount* pHorse = MakeCharacter<Mount>(6, ETeam::TeamB, Vector3(0.0f, 0.0f, 3.0f));
  pRider->m_pDrivable = pHorse;
  pRider->OnLocomotion(Vector2(1.0f, 0.0f));
  EXPECT_TRUE(pRider->m_pTargets.empty());
  ASSERT_EQ(pHorse->m_pTargets.size(), 1u);
  EXPECT_EQ(pHorse->m_pTargets[0], Vector3(1.0f, 0.0f, 3.0f));
  EXPECT_EQ(pRider->GetDrivableOrSelf(), pHorse);
  pRider->DrivableOrSelfSetPos(Vector3(7.0f, 0.0f, 7.0f));
  EXPECT_EQ(pHorse->LocalPosCache(), Vector3(7.0f, 0.0f, 7.0f));
}

TEST_F(CharacterMoveTest, ADriverIsNoCharacterToMoveButMovesTheVehicle) {
  Walker* pDriver = MakeCharacter<Walker>(5, ETeam::TeamB);
  Car* pCar = GameObject::Create("Car")->AddComponent<Car>();
  pDriver->m_pDrivable = pCar;
  // A car is no Character, so there is none to return and callers must be ready for null. Only a
  // mount that is itself a character comes back here.
  EXPECT_EQ(pDriver->GetDrivableOrSelf(), nullptr);
  pDriver->OnLocomotion(Vector2(0.0f, 1.0f));
  ASSERT_EQ(pCar->m_pTargets.size(), 1u);
  EXPECT_EQ(pCar->m_pTargets[0], Vector3(0.0f, 0.0f, 1.0f));
  // Only the car is placed; the driver's own position stays at the origin.
  pDriver->DrivableOrSelfSetPos(Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_EQ(pCar->LocalPosCache(), Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_EQ(pDriver->LocalPosCache(), Vector3::zero());
  // Hidden from the camera's tests while it drives.
  pDriver->m_bIsVisable = true;
  pDriver->UpdateVisibility();
  EXPECT_FALSE(pDriver->m_bIsVisable);
  // A gunner at a mounted weapon stays in view (here beside the camera).
  pDriver->m_pDrivable = GameObject::Create("Gun")->AddComponent<Gun>();
  // The gun gives null just as the car did, yet the gunner stays visible below. Null here
  // therefore does not mean that the character is hidden.
  EXPECT_EQ(pDriver->GetDrivableOrSelf(), nullptr);
  // The car left the flag false, so the true that follows comes from this call.
  pDriver->UpdateVisibility();
  EXPECT_TRUE(pDriver->m_bIsVisable);
  pDriver->m_pDrivable.Reset();
  EXPECT_EQ(pDriver->GetDrivableOrSelf(), pDriver);
}

TEST_F(CharacterMoveTest, ClimbingGoesUpAtAShareOfTheSpeed) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  AddBody(pCharacter);
  pCharacter->m_bIsClimb = true;
  pCharacter->m_bIsVisable = true;
  Frames(1);
  // The speed builds up over time, so the stick is held for 30 frames to let it reach the cap of
  // 0.3 * 2 = 0.6.
  for (int i = 0; i < 30; ++i) {
    pCharacter->OnLocomotion(Vector2(0.0f, 1.0f));
    Frames(1);
  }
  // Capped at 0.3 of the maximum speed of 2.
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fSpeed, 0.6f);
  EXPECT_NEAR(pCharacter->m_vVelocity.y, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(pCharacter->m_vVelocity.x, 0.0f);
  // The climb works through the body's velocity, which physics ignores on a kinematic body.
  EXPECT_FALSE(pCharacter->m_pCharacterController->isKinematic());
  // No control, no climbing.
  pCharacter->m_pCurrentData->m_fSpeed = 0.0f;
  pCharacter->m_pLoseControlClock.Begin(1.0f);
  pCharacter->OnLocomotion(Vector2(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fSpeed, 0.0f);
}

TEST_F(CharacterMoveTest, MovementValuesFollowTheVelocitySmoothly) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Animator* pAnimator = AddModel(pCharacter);
  std::vector<float> pValues;
  pCharacter->UpdateMovementAnimation(Vector3(0.0f, 0.0f, 2.0f));
  EXPECT_FLOAT_EQ(pCharacter->m_fMovementZ, 0.0f);  // unseen: nothing moves
  pCharacter->m_bIsVisable = true;
  // The smoothing goes by frame time, so each update gets a frame of its own. The value approaches
  // 2 / 2 = 1, the velocity as a share of the maximum speed.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    pCharacter->UpdateMovementAnimation(Vector3(0.0f, 0.0f, 2.0f));
    pValues.push_back(pCharacter->m_fMovementZ);
  }
  for (size_t i = 1; i < pValues.size(); ++i) EXPECT_GE(pValues[i], pValues[i - 1]);
  // After three updates the value has left 0 but is still under half way, which rules out both a
  // stuck value and a jump straight to the end.
  EXPECT_GT(pValues[2], 0.0f);
  EXPECT_LT(pValues[2], 0.5f);
  EXPECT_NEAR(pValues.back(), 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(pAnimator->GetFloat(StaticInfo::MovementZ), pCharacter->m_fMovementZ);
  EXPECT_NEAR(pCharacter->m_fMovementX, 0.0f, 1e-6f);
}

struct ControllerCase {
  const char* sName;
  bool bGrounded, bVisible, bJump, bRagdoll;
  // Squared, so 900 stands for 30 units and 24 for just under 5.
  float fCameraSqrDistance;
  int32_t iId;
  bool bExpected;
};

class ControllerChoiceTest : public CharacterMoveTest, public testing::WithParamInterface<ControllerCase> {};

// Each case sets all the inputs itself, as any one of several reasons is enough to choose the
// body.
TEST_P(ControllerChoiceTest, TheBodyMovesTheCharacterWhenPhysicsMatters) {
  const ControllerCase& c = GetParam();
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  pCharacter->m_iId = c.iId;
  pCharacter->m_bIsGrounded = c.bGrounded;
  pCharacter->m_bIsVisable = c.bVisible;
  pCharacter->m_bIsJump = c.bJump;
  pCharacter->m_fCameraSqrDistance = c.fCameraSqrDistance;
  pCharacter->SetActiveRagdoll(c.bRagdoll);
  EXPECT_EQ(pCharacter->IsChoseCharacterController(), c.bExpected);
}

// The first row has no reason to use the body, and the later ones add one. Being airborne counts
// only while seen, whereas nearness, a jump, the player's id 0 and a ragdoll each count for an
// unseen character too. The lambda turns each row's name into the test's name, so names must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerChoiceTest,
    testing::Values(ControllerCase{"FarOnTheGround", true, true, false, false, 900.0f, 5, false},
                    ControllerCase{"AirborneAndSeen", false, true, false, false, 900.0f, 5, true},
                    ControllerCase{"AirborneUnseen", false, false, false, false, 900.0f, 5, false},
                    ControllerCase{"NearTheCamera", true, false, false, false, 24.0f, 5, true},
                    ControllerCase{"Jumping", true, false, true, false, 900.0f, 5, true},
                    ControllerCase{"ThePlayersId", true, false, false, false, 900.0f, 0, true},
                    ControllerCase{"RagdollOn", true, false, false, true, 900.0f, 5, true}),
    [](const testing::TestParamInfo<ControllerCase>& info) { return std::string(info.param.sName); });

// The height goes from 1.8 to 0.9 and the centre from 0.9 to 0.45. Keeping the centre at half the
// height leaves the feet on the ground, and the agent must shrink along with the capsule.
TEST_F(CharacterMoveTest, CrouchingHalvesTheBody) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  AddBody(pCharacter);
  NavMeshAgent* pAgent = pCharacter->gameObject()->AddComponent<NavMeshAgent>();
  pCharacter->m_pNavMeshAgent = pAgent;
  pCharacter->SetCrouch(true);
  EXPECT_FLOAT_EQ(pCharacter->m_pCapsuleCollider->height(), 0.9f);
  EXPECT_EQ(pCharacter->m_pCapsuleCollider->center(), Vector3(0.0f, 0.45f, 0.0f));
  EXPECT_FLOAT_EQ(pAgent->height(), 0.9f);
  pCharacter->SetCrouch(false);
  EXPECT_FLOAT_EQ(pCharacter->m_pCapsuleCollider->height(), 1.8f);
  EXPECT_EQ(pCharacter->m_pCapsuleCollider->center(), Vector3(0.0f, 0.9f, 0.0f));
}

TEST_F(CharacterMoveTest, SwitchesTouchTheEngineOnlyOnAChange) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  GameObject* pLod = GameObject::Create("Lod");
  pCharacter->m_pModelLod = pLod;
  // The switch believes the far model is off: a model switched on elsewhere stays on.
  pCharacter->SetActiveModelLod(false);
  EXPECT_TRUE(pLod->activeSelf());
  pCharacter->SetActiveModelLod(true);
  // Switched off behind the character's back: its own flag still says on, so the next call with
  // true sees no change and leaves the model off.
  pLod->SetActive(false);
  pCharacter->SetActiveModelLod(true);
  EXPECT_FALSE(pLod->activeSelf());
  // Going through false makes true a change again, which brings the model back in line with the
  // flag.
  pCharacter->SetActiveModelLod(false);
  pCharacter->SetActiveModelLod(true);
  EXPECT_TRUE(pLod->activeSelf());
}

// The distances are squared, about 12 units for 150 and 7 for 50, and the limit lies somewhere
// between them.
TEST_F(CharacterMoveTest, ClothMovesOnlyNearTheCamera) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Cloth* pCloth = pCharacter->gameObject()->AddComponent<Cloth>();
  pCharacter->m_pClothArray = {pCloth};
  pCharacter->m_bHaveCloth = true;
  pCharacter->m_fCameraSqrDistance = 150.0f;
  pCharacter->ClothHandle();
  EXPECT_FALSE(pCloth->enabled());
  pCharacter->m_fCameraSqrDistance = 50.0f;
  pCharacter->ClothHandle();
  EXPECT_TRUE(pCloth->enabled());
  // A hidden mesh leaves its cloth as it is.
  pCharacter->SetEnabledSkinnedMeshRenderer(false);
  pCharacter->m_fCameraSqrDistance = 150.0f;
  pCharacter->ClothHandle();
  EXPECT_TRUE(pCloth->enabled());
}

TEST_F(CharacterMoveTest, LowQualityIsForTheSeenAndNearWhenFramesAreSlow) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  pCharacter->m_bIsVisable = true;
  pCharacter->m_fCameraSqrDistance = 100.0f;
  m_pMatch->m_fFPS = 30.0f;
  // The distance limit is inclusive: a squared distance of 100 passes a limit of 100 but not one
  // of 99. The second argument is the frame rate to be under, and 30 is not under 29.
  EXPECT_TRUE(pCharacter->IsLowQuality(100.0f));
  EXPECT_FALSE(pCharacter->IsLowQuality(99.0f));
  EXPECT_FALSE(pCharacter->IsLowQuality(100.0f, 29.0f));
  pCharacter->m_iId = 0;
  // For the player's id the frame rate no longer matters, but being seen still does, as the last
  // check shows.
  EXPECT_TRUE(pCharacter->IsLowQuality(100.0f, 29.0f));
  pCharacter->m_bIsVisable = false;
  EXPECT_FALSE(pCharacter->IsLowQuality(100.0f));
}

TEST_F(CharacterMoveTest, AFullBodyItemTakesInteractionWhileItsAnimationPlays) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  Animator* pAnimator = AddModel(pCharacter);
  Item* pItem = GameObject::Create("Axe")->AddComponent<Item>();
  pItem->m_bFullBodyAnimation = true;
  pCharacter->m_pAcitveItem = pItem;
  EXPECT_FALSE(pCharacter->LoseInteractive());
  pAnimator->Play("SkillE", StaticInfo::FullBodyLayer, 0.0f);
  // Play takes effect when the animator next updates; an update of 0 seconds enters the state
  // without moving the animation on.
  pAnimator->Update(0.0f);
  EXPECT_TRUE(pCharacter->LoseInteractive());
  // The animation is still playing, so the item's flag is needed as well. Lost control, in
  // contrast, is enough by itself.
  pItem->m_bFullBodyAnimation = false;
  EXPECT_FALSE(pCharacter->LoseInteractive());
  pCharacter->m_pLoseControlClock.Begin(1.0f);
  EXPECT_TRUE(pCharacter->LoseInteractive());
}

TEST_F(CharacterMoveTest, StealthSwapsTheMeshShaderAndHidesFromTheOtherSide) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  SkinnedMeshRenderer* pMesh = pCharacter->gameObject()->AddComponent<SkinnedMeshRenderer>();
  pMesh->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Universal Render Pipeline/Lit"), "Skin"));
  pCharacter->m_pSkinnedMeshRenderer = pMesh;
  // The match keeps a list for each side of those it cannot see, so a TeamB character in stealth
  // belongs in TeamA's list and not in its own.
  const auto hidden = [this, pCharacter] {
    return m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Contains(pCharacter);
  };

  pCharacter->SetStealthState(EStealthState::Translucent);
  EXPECT_EQ(pMesh->sharedMaterial()->shader(), Shader::Find("Custom/Translucent"));
  EXPECT_TRUE(hidden());
  EXPECT_FALSE(m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamB].Contains(pCharacter));
  pCharacter->SetStealthState(EStealthState::None);
  EXPECT_EQ(pMesh->sharedMaterial()->shader(), Shader::Find("Universal Render Pipeline/Lit"));
  EXPECT_FALSE(hidden());

  pCharacter->m_eCharacterType = ECharacterType::Naoko;
  // A running clock would keep the character seen for a while, so it is started here to show that
  // disappearing stops it.
  pCharacter->m_pKeepVisibleClock.Restart();
  pCharacter->SetStealthState(EStealthState::Disappear);
  EXPECT_TRUE(hidden());
  EXPECT_FALSE(pCharacter->m_pKeepVisibleClock.IsRunning());
  pCharacter->UpdateVisibility();
  EXPECT_FALSE(pCharacter->m_bIsVisable);
  pCharacter->SetStealthState(EStealthState::None);
  // The mesh began with the Lit shader but does not go back to it: the normal shader is chosen by
  // the character's type, not remembered from before the stealth.
  EXPECT_EQ(pMesh->sharedMaterial()->shader(), Shader::Find("Custom/StylizedSurface"));
}

TEST_F(CharacterMoveTest, ManaComesBackSlowly) {
  Character* pCharacter = MakeCharacter(5, ETeam::TeamB);
  pCharacter->m_pCurrentData->m_fMana = 0.0f;
  Frames(1);
  // Written after the frame, since stepping one sets the delta time anew. Two seconds bring 0.5, a
  // rate of 0.25 per second.
  GameManager::m_fDeltaTime = 2.0f;
  pCharacter->ManaHandle();
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fMana, 0.5f);
  // 1000 seconds at that rate would add 250, so the 50 that follows is the cap.
  GameManager::m_fDeltaTime = 1000.0f;
  pCharacter->ManaHandle();
  EXPECT_FLOAT_EQ(pCharacter->m_pCurrentData->m_fMana, 50.0f);
}

}  // namespace
}  // namespace torvane
