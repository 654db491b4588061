#pragma once
// A rideable animal: an animal that is also driven through the drive
// interface. A role mounts it through the interaction ray (its seat object
// is on the seat layer) or is given one by Role::LoadDrive; the rider's
// stick or AI destination ends in Move, which runs, turns, speeds up and
// brakes the mount by itself and tramples rivals in front of a horse.
//
// Registries: at set-up the mount joins the rideable-animal list of its
// team. Mounting takes a mount with a backpack out of its team's character
// list; unless keep-team it also leaves its team's mount list, and only a
// horse takes the rider's team (and that team's list). Left alive, a mount
// with a backpack rejoins its team's character list, any other falls back
// to team None; both join the None mount list. A dead mount is in no list.
//
// While ridden the seat object is hidden, the rider's agent and body are
// off and the mount's AI branch carries the rider at the saddle point with
// the mount's rotation each frame.

#include "actors/Animal.h"
#include "actors/IDrivable.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;
class Transform;

class AnimalDrivable : public Animal, public IDrivable {
  TORVANE_COMPONENT(AnimalDrivable)

  // The mount the character rides; null on foot, in a vehicle or at a
  // mounted weapon.
  static AnimalDrivable* RiddenBy(const Character& character);
  // The model transform of that mount (its own transform without a model).
  static Transform* RiddenModelOf(const Character& character);

  // ---- Overrides, in the role's slot order ------------------------------
  // The role's death entry, then the body falls as a ragdoll in its dead
  // state (unless the death sent the mount straight back to its pool).
  void SetToInactive() override;
  // Back into the pool: the rider is dropped and the mount is in no list.
  void OnPush() override;
  // A mount never runs the player branch.
  void OnlyLocalPlayerExecute() override {}
  // The role's set-up, then the mount list of its team; no head label; it runs.
  void Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
            bool bRevive, bool bSecond, const BackPackList* pStackItemList,
            const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon) override;
  // Once per life: the rider gets off (a riderless mount leaves its team's
  // mount list), then the role's removal.
  void InactiveImmediateThing() override;
  // Free: the animal's own tree. Ridden: the rider sits at the saddle point
  // with the mount's rotation.
  void OnlyLocalAIExecute() override;
  void ReceiverAnimIK(int32_t /*iLayer*/) override {}
  // Toward the point: the rider's stick (or a free player mount) steers
  // directly, an AI rider or a free AI mount through the agent. Forward on
  // the stick speeds up, backward brakes to a stop (never reverses); the
  // mount turns at its angle speed, not within 20 degrees, and always moves
  // along its own forward. Nothing once dead.
  void Move(Vector3 vTarget) override;
  // Kills by a mount are not counted.
  void RecordKill(bool /*bHeadshot*/, Character* /*pVictim*/) override {}

  // ---- Drive interface --------------------------------------------------
  void StopMove() override { Role::StopMove(); }
  // Five steps of the definition's acceleration a frame while the speed is
  // below 1.75, one step above it; Move caps the speed.
  void Acceleration() override;
  // Four steps down while the speed is above 0 (it may end slightly below
  // 0); at 0 or below it is set to 0.
  void Deceleration() override;
  // Alive and nobody riding.
  bool IsUsable() override;
  // The rider gets off: the lists as the file's header says, the seat shown,
  // the rider's agent, body and aim clamp back and, when alive, the rider a
  // metre back toward where it mounted from with its shield on again.
  void DriverExit(Role* pRole) override;
  // The role mounts: the lists, the seat hidden, the rider's agent and body
  // off, ride animation on, aim clamp 0.45, button J and the camera for the
  // local player; a worn large shield comes off.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;

  // ---- Fields -------------------------------------------------------------
  // Template: the saddle point and the seat object (shown while free).
  Ref<Transform> m_pRidePos;
  Ref<GameObject> m_pSeatGo;
  // Unit direction from the mount to the rider at mounting.
  Vector3 m_vDriverOffset;
  // Game time before which the mount does not trample.
  float m_fTrampleTime = 0.0f;
  // The mount's velocity in its own frame; only the horse writes it.
  Vector3 m_vLocalVelocity;
  // Signed turn accumulated while turning; 0 when not turning.
  float m_fTurnInput = 0.0f;

 protected:
  // Leaves every list and lets a rider go, so nothing keeps a dead pointer.
  void OnDestroy() override;

 private:
  // A ridden mount running into the nearest rival in front of it: at most
  // one hit a second, a dead stop against a rider or driver, a push for the
  // dead and a chance to knock the living down.
  void Trample(bool bUseBody);
  void JoinMountList(ETeam eTeam);
  void LeaveMountList(ETeam eTeam);
  void JoinCharacterList(ETeam eTeam);
  void LeaveCharacterList(ETeam eTeam);
  bool HasBackpack() const;

  static const RegisterComponent<AnimalDrivable, Animal> s_Registration;
};

}  // namespace torvane
