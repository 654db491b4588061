#pragma once
// The rideable animals of the battle. The horse has its own gait values
// (the only mount that writes its local velocity, so the only one that
// tramples) and body-part damage; a dog takes a rider only near the end of
// a match and picks items up when it is the player's own character; a
// crocodile takes no rider while it is the player's character.

#include "actors/AnimalDrivable.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Horse : public AnimalDrivable {
  TORVANE_COMPONENT(Horse)

  // A head layer costs four times the damage (three, then once more), a
  // limb 0.6 of it, anything else the damage itself. No armour, hostility,
  // kill record or HUD. True for a head hit.
  bool BeHit(Character* pAttacker, float fDamage, int32_t iLayer) override;
  // The mount's set-up; a horse walks until told to run.
  void Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
            bool bRevive, bool bSecond, const BackPackList* pStackItemList,
            const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon) override;
  // While seen: the local velocity, and the gait values toward the turn and
  // the forward share of the speed, forward ones on the rider's animator too.
  void UpdateMovementAnimation(Vector3 vVelocity) override;
  // Every sixth frame only the nearest and farthest characters are forgotten.
  void AllExecute() override;
  // Blood where it can be seen (the head's own on a head hit) and a stop;
  // unseen, a hit by the player makes it seen.
  void BeHitEffect(Item* pItem, bool bByPlayer, Vector3 vPoint, Vector3 vDirection, bool bHeadshot) override;

 private:
  static const RegisterComponent<Horse, AnimalDrivable> s_Registration;
};

class Dog : public AnimalDrivable {
  TORVANE_COMPONENT(Dog)

  // The animal's branch; then, with control and when it is the player's dog
  // or the match nears its end, the interaction scan; the player's dog also
  // offers what lies at its feet and reloads.
  void AllExecute() override;
  // Only with at most a minute of the match left.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;

 private:
  static const RegisterComponent<Dog, AnimalDrivable> s_Registration;
};

class Crocodile : public AnimalDrivable {
  TORVANE_COMPONENT(Crocodile)

  // Not while it is the player's own character.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;

 private:
  static const RegisterComponent<Crocodile, AnimalDrivable> s_Registration;
};

}  // namespace torvane
