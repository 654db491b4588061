#pragma once
// A role that acts through a real animator: the role test world plus an
// animator controller with the action states of the four layers (base, left
// arm, right arm, full body) and their clips' events, a forwarder of those
// events to the role, an item kind that counts its charge calls, and a
// drivable that records who entered and left it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/IDrivable.h"
#include "actors/RoleTestWorld.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/AnimationEvent.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace torvane::test {

// Counts the charge calls a role makes on the item in its hand.
class ProbeItem : public Item {
  TORVANE_COMPONENT(ProbeItem)
  void OnChargePrepare() override {
    ++m_iPrepared;
    Item::OnChargePrepare();
  }
  void OnCharging() override { ++m_iCharging; }
  void OnDamage() override { ++m_iDamage; }
  int m_iPrepared = 0;
  int m_iCharging = 0;
  int m_iDamage = 0;
  static const RegisterComponent<ProbeItem, Item> s_Registration;
};
inline const RegisterComponent<ProbeItem, Item> ProbeItem::s_Registration{{}};

// Sends the clips' events on to the role, as the model's receiver does.
class EventForwarder : public Component {
  TORVANE_COMPONENT(EventForwarder)
  void OnE(int iEvent) {
    m_pEvents.push_back(iEvent);
    if (Role* pRole = gameObject()->GetComponent<Role>()) pRole->ReceiverAnimEvent(iEvent);
  }
  std::vector<int> m_pEvents;
  static const RegisterComponent<EventForwarder> s_Registration;
  static const RegisterAnimationEvents<EventForwarder> s_AnimationEvents;
};
inline const RegisterComponent<EventForwarder> EventForwarder::s_Registration{{}};
inline const RegisterAnimationEvents<EventForwarder> EventForwarder::s_AnimationEvents{{{"OnE", &EventForwarder::OnE}}};

// Something to drive: it takes whoever enters while nobody is in it.
class TestDrivable : public Component, public IDrivable {
  TORVANE_COMPONENT(TestDrivable)
  void Move(Vector3 vTarget) override { m_pMoves.push_back(vTarget); }
  void StopMove() override {}
  void DriverEnter(Role* pRole, bool bKeepTeam) override;
  void DriverExit(Role* pRole) override;
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() override { return !m_pDriver && m_bUsable; }
  Ref<Role> m_pDriver;
  bool m_bUsable = true;
  int m_iEnters = 0;
  int m_iExits = 0;
  std::vector<Vector3> m_pMoves;
  static const RegisterComponent<TestDrivable> s_Registration;
};
inline const RegisterComponent<TestDrivable> TestDrivable::s_Registration{{}};

inline void TestDrivable::DriverEnter(Role* pRole, bool /*bKeepTeam*/) {
  ++m_iEnters;
  m_pDriver = pRole;
  pRole->m_pDrivable = this;
}

inline void TestDrivable::DriverExit(Role* pRole) {
  ++m_iExits;
  if (pRole->m_pDrivable == this) pRole->m_pDrivable.Reset();
  m_pDriver.Reset();
}

// The action states the role fires, one "IdleTo..." trigger each, back to
// Idle when the clip ends. SkillA strikes at 0.2 s (held while PressA is 0)
// and ends at 0.5 s; a switch reaches at 0.1 s and 0.3 s; a pick-up at
// 0.3 s; a skill releases at 0.2 s.
inline const char* kRoleController = R"({
  "parameters": [
    { "name": "PressA", "type": "Float", "default": 1 }, { "name": "PressB", "type": "Float", "default": 1 },
    { "name": "EmotionIndex", "type": "Float" }, { "name": "LoadSlot", "type": "Float" },
    { "name": "Crouch", "type": "Bool" }, { "name": "Climb", "type": "Bool" }, { "name": "Grounded", "type": "Bool" },
    { "name": "IdleToEmotion", "type": "Trigger" }, { "name": "IdleToRoll", "type": "Trigger" },
    { "name": "IdleToSkillB", "type": "Trigger" }, { "name": "IdleToSkillA", "type": "Trigger" },
    { "name": "IdleToSkillC", "type": "Trigger" }, { "name": "IdleToSwitch", "type": "Trigger" },
    { "name": "IdleToPickUp", "type": "Trigger" }, { "name": "IdleToThrow", "type": "Trigger" },
    { "name": "IdleToSkillV", "type": "Trigger" }
  ],
  "clips": [
    { "name": "Strike", "length": 0.6, "events": [ { "time": 0.2, "function": "OnE", "int": 4 },
                                                   { "time": 0.5, "function": "OnE", "int": 6 } ] },
    { "name": "Draw", "length": 0.4, "events": [ { "time": 0.1, "function": "OnE", "int": 9 },
                                                 { "time": 0.3, "function": "OnE", "int": 9 } ] },
    { "name": "Pick", "length": 0.5, "events": [ { "time": 0.3, "function": "OnE", "int": 11 } ] },
    { "name": "Cast", "length": 0.5, "events": [ { "time": 0.2, "function": "OnE", "int": 17 } ] }
  ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle", "states": [
        { "name": "Idle", "length": 1, "loop": true, "transitions": [
            { "to": "Emotion", "duration": 0, "conditions": [ { "parameter": "IdleToEmotion", "mode": "If" } ] },
            { "to": "Roll", "duration": 0, "conditions": [ { "parameter": "IdleToRoll", "mode": "If" } ] } ] },
        { "name": "Emotion", "length": 1, "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] },
        { "name": "Roll", "length": 0.7, "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] } ] },
    { "name": "LeftArm", "defaultState": "Idle", "states": [
        { "name": "Idle", "length": 1, "loop": true, "transitions": [
            { "to": "SkillB", "duration": 0, "conditions": [ { "parameter": "IdleToSkillB", "mode": "If" } ] } ] },
        { "name": "SkillB", "length": 1, "loop": true } ] },
    { "name": "RightArm", "defaultState": "Idle", "states": [
        { "name": "Idle", "length": 1, "loop": true, "transitions": [
            { "to": "SkillA", "duration": 0, "conditions": [ { "parameter": "IdleToSkillA", "mode": "If" } ] },
            { "to": "SkillC", "duration": 0, "conditions": [ { "parameter": "IdleToSkillC", "mode": "If" } ] },
            { "to": "Switch", "duration": 0, "conditions": [ { "parameter": "IdleToSwitch", "mode": "If" } ] },
            { "to": "PickUp", "duration": 0, "conditions": [ { "parameter": "IdleToPickUp", "mode": "If" } ] },
            { "to": "Throw", "duration": 0, "conditions": [ { "parameter": "IdleToThrow", "mode": "If" } ] } ] },
        { "name": "SkillA", "clip": "Strike", "speedParameter": "PressA",
          "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] },
        { "name": "SkillC", "length": 1, "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] },
        { "name": "Switch", "clip": "Draw", "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] },
        { "name": "PickUp", "clip": "Pick", "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] },
        { "name": "Throw", "length": 0.5, "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] } ] },
    { "name": "FullBody", "weight": 0, "defaultState": "Idle", "states": [
        { "name": "Idle", "length": 1, "loop": true, "transitions": [
            { "to": "SkillV", "duration": 0, "conditions": [ { "parameter": "IdleToSkillV", "mode": "If" } ] } ] },
        { "name": "SkillV", "clip": "Cast", "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] } ] }
  ]
})";

class RoleActionWorld : public RoleTestWorld {
 public:
  static constexpr ECharacterType kKind = ECharacterType::Soldier;
  // A primary weapon kind every test world has.
  static constexpr EItemType kWeapon = EItemType::AK47;

 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    std::filesystem::create_directories(m_sDir / "Animator");
    Write("Animator/TestRole", kRoleController);
    Write("Probe", R"({ "name": "Probe", "components": [ { "type": "ProbeItem" } ] })");
    m_pKind = &DefineCharacter(kKind);
    m_pKind->m_fHealth = 100.0f;
    m_pKind->m_fStamina = 10.0f;
    m_pKind->m_fMana = 20.0f;
    m_pKind->m_fSpeed = 4.0f;
    m_pKind->m_fAcceleration = 100.0f;
    m_pKind->m_fAngleSpeed = 360.0f;
    m_pKind->m_iBackPackCount = 10;
    m_pMatch->m_eMatchState = EMatchState::Start;
    m_pWeapon = &DefineProbe(kWeapon, GameUtility::MakeRootItemTypeMask({ERootItemType::Primary}));
  }

  // An item kind whose live items count their charge calls.
  ItemInitial& DefineProbe(EItemType eType, int32_t iRoot = 0) {
    ItemInitial& item = DefineItem(eType);
    m_pMatch->m_pItemTypePoolDict[eType] = std::make_shared<UnitPool<Item>>("Probe");
    item.m_iRootItemType = iRoot;
    item.m_ustPickUpCount = 1;
    item.m_iStackLimit = 99;
    item.SetStamina(1.0f);
    return item;
  }

  // A role of the test kind set up in the match (the player for id 0), seen
  // and on the ground after its first frame. With bAnimated it acts through
  // the test controller. T and sName make a role of another class.
  template <class T = Role>
  T* Spawn(int32_t iId, bool bAnimated = true, Vector3 vPosition = {}, const char* sName = "Role") {
    StaticInfo::PlayerId = 0;
    T* pRole = MakeRole<T>(sName);
    if (bAnimated) {
      auto* pAnimator = pRole->gameObject()->template AddComponent<Animator>();
      pAnimator->SetRuntimeAnimatorController(RuntimeAnimatorController::Load("Animator/TestRole"));
      pRole->m_pAnimator = pAnimator;
      pRole->gameObject()->template AddComponent<EventForwarder>();
    }
    pRole->Init(iId, kKind, ETeam::TeamA, vPosition, Quaternion::identity(), false, false, nullptr, nullptr, false,
                false);
    // Its start hook and a first step, so that what the test sets next stays.
    Frames(1);
    pRole->m_bIsVisable = true;
    pRole->m_bIsGrounded = true;
    return pRole;
  }

  // Puts a new item of the kind into the slot and into the hand.
  ProbeItem* Hold(Role* pRole, EItemType eType, int32_t iSlot = 0) {
    const std::shared_ptr<StackItem>& pSlot = pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)];
    pSlot->ItemType(eType);
    pSlot->m_iCount = 1;
    auto* pItem = static_cast<ProbeItem*>(m_pMatch->m_pItemTypePoolDict[eType]->Take(1e9f));
    pItem->Init(GameUtility::NextInstanceId(), eType, pRole, pSlot);
    pRole->m_pAcitveItem = pItem;
    return pItem;
  }

  EActionState State(Role* pRole, int32_t iLayer) const { return pRole->CurrentState(iLayer); }
  std::string Message() const { return m_pUi->PopMessageText(); }

  CharacterInitial* m_pKind = nullptr;
  ItemInitial* m_pWeapon = nullptr;
};

}  // namespace torvane::test
