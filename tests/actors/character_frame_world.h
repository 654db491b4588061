#pragma once
// A running battle for the character's per-frame and hit tests: the role
// world, a camera rig at the origin looking along +z, and characters built
// in code with the parts a test asks for: a model with the shipped animator
// controller, a ragdoll with muscles, a physical body.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "actors/Character.h"
#include "actors/EventReceiver.h"
#include "actors/Role.h"
#include "actors/RoleTestWorld.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane::test {

class CharacterFrameWorld : public RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    m_iOldPlayerId = StaticInfo::PlayerId;
    m_fOldFOV = StaticInfo::FOV;
    m_bOldTick = Match::m_bIsVisableTick;
    StaticInfo::PlayerId = 0;
    StaticInfo::FOV = 60.0f;
    Match::m_bIsVisableTick = false;
    m_pMatch->m_ePlayerTeam = ETeam::TeamA;
    // These tests drive the visibility tick and the frame rate themselves, so
    // the match's own frame loop (which sets both every frame) stays out.
    m_pMatch->m_eMatchState = EMatchState::None;
    m_pMatch->m_fFPS = 60.0f;
    m_pCamera = GameObject::Create("Camera")->AddComponent<CameraManager>();
    m_Definition = &DefineCharacter(ECharacterType::Soldier);
    m_Definition->m_fHealth = 100.0f;
    m_Definition->m_fStamina = 8.0f;
    m_Definition->m_fMana = 50.0f;
    m_Definition->m_fSpeed = 2.0f;
    m_Definition->m_fAcceleration = 10.0f;
    m_Definition->SetHeight(1.8f);
    m_Definition->SetStiffRate(1.0f);
  }

  void TearDown() override {
    RoleTestWorld::TearDown();
    StaticInfo::PlayerId = m_iOldPlayerId;
    StaticInfo::FOV = m_fOldFOV;
    Match::m_bIsVisableTick = m_bOldTick;
  }

  // The controller the characters' templates use.
  static AnimatorControllerHandle ShippedController() {
    std::ifstream in(std::string(TORVANE_RESOURCES_DIR) + "/Animator/Character.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    AnimatorControllerHandle controller = RuntimeAnimatorController::FromJson(text.str(), "Character", error);
    EXPECT_TRUE(controller) << error;
    if (controller) Character::BuildAnimatorStateTables(*controller);
    return controller;
  }

  // A character (of class T) in the match at the position: id, side, the
  // test's definition and full health. Not the player unless the id is 0.
  template <class T = Character>
  T* MakeCharacter(int32_t iId, ETeam eTeam, Vector3 vPosition = Vector3::zero()) {
    GameObject* pObject = GameObject::Create("Character");
    pObject->transform()->SetLocalPosition(vPosition);
    T* pCharacter = pObject->AddComponent<T>();
    pCharacter->m_iId = iId;
    pCharacter->m_eTeam = eTeam;
    pCharacter->m_bIsAi = iId != 0;
    pCharacter->m_pInitialData = m_Definition;
    pCharacter->m_pCurrentData->m_fHealth = 100.0f;
    pCharacter->m_pCurrentData->m_fStamina = m_Definition->m_fStamina;
    pCharacter->m_pCurrentData->m_fAgility = 1.0f;
    return pCharacter;
  }

  // A model child with the shipped controller and the event forwarder.
  Animator* AddModel(Character* pCharacter) {
    GameObject* pModel = GameObject::Create("Model");
    pModel->transform()->SetParent(pCharacter->transform(), false);
    Animator* pAnimator = pModel->AddComponent<Animator>();
    pAnimator->SetRuntimeAnimatorController(ShippedController());
    pModel->AddComponent<EventReceiver>()->m_pCharacter = pCharacter;
    pCharacter->m_pAnimator = pAnimator;
    pAnimator->Update(0.0f);
    return pAnimator;
  }

  // A ragdoll with two muscles, the first one the root; their bones are
  // the character's hip and head.
  PuppetMaster* AddRagdoll(Character* pCharacter) {
    GameObject* pRagdoll = GameObject::Create("Ragdoll");
    pRagdoll->transform()->SetParent(pCharacter->transform(), false);
    PuppetMaster* pPuppet = pRagdoll->AddComponent<PuppetMaster>();
    for (const char* sBone : {"Hips", "Head"}) {
      Transform* pBone = GameObject::Create(sBone)->transform();
      pBone->SetParent(pCharacter->transform(), false);
      GameObject* pPart = GameObject::Create(std::string("Ragdoll") + sBone);
      pPart->transform()->SetParent(pRagdoll->transform(), false);
      MuscleCollisionBroadcaster* pReceiver = pPart->AddComponent<MuscleCollisionBroadcaster>();
      pReceiver->SetTarget(pBone);
      pCharacter->m_pRagdollHitReceiverDict[pBone] = pReceiver;
      if (!pCharacter->m_pRootMuscle) pCharacter->m_pRootMuscle = pReceiver;
      (std::string(sBone) == "Hips" ? pCharacter->m_pHip : pCharacter->m_pHead) = pBone;
    }
    pCharacter->m_pPuppetMaster = pPuppet;
    return pPuppet;
  }

  // Everything on the character's object may be asked for by one test.
  static Rigidbody* AddBody(Character* pCharacter) {
    Rigidbody* pBody = pCharacter->gameObject()->AddComponent<Rigidbody>();
    pCharacter->m_pCharacterController = pBody;
    pCharacter->m_pCapsuleCollider = pCharacter->gameObject()->AddComponent<CapsuleCollider>();
    return pBody;
  }

  CameraManager* m_pCamera = nullptr;
  CharacterInitial* m_Definition = nullptr;

 private:
  int32_t m_iOldPlayerId = 0;
  float m_fOldFOV = 0.0f;
  bool m_bOldTick = false;
};

}  // namespace torvane::test
