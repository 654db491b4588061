// Laid out by hand as tables.
// clang-format off
#pragma once
// A gun that stands on a mount and is manned. A role enters it like a
// vehicle, takes it as its item in hand with both hands on the grips, aims it
// by its own look-at point and fires it with the attack button. A machine gun
// rides in the backpack's deploy slot and is set up on the ground by the
// first attack press; a turret is the gun of a vehicle and sits on it from
// the start. A shot is lighter than a hand gun's: no recoil pulse, no casing
// and no pitch kick; the projectiles leave as the gun's do.
//
// Life: carried (item layer) -> deployed (vehicle layer, kinematic, in the
// match's None list of mounted weapons, no owner) -> manned (the operator's
// item in hand, on the operator's side) -> left (back in the None list) ->
// collected when its pool takes it back. A Fixed weapon that is empty and
// unmanned is dead and goes back to its pool once its destroy time passed.

#include <cstdint>

#include "actors/IDrivable.h"
#include "combat/GunWeapon.h"
#include "combat/IDeployable.h"
#include "match/MatchEnums.h"
#include "platform/EnumTable.h"

namespace torvane {

#define TORVANE_MOUNTED_DEPLOY_TYPE_LIST(X) X(None, 0) X(Equip, 1) X(Fixed, 2)
TORVANE_ENUM(EMountedDeployType, std::int32_t, TORVANE_MOUNTED_DEPLOY_TYPE_LIST)

// clang-format on

class MountedWeapon : public GunWeapon, public IDrivable, public IDeployable {
  TORVANE_COMPONENT(MountedWeapon)

  // The item is a mounted weapon of that deploy type and is set up now.
  static bool IsMountDeployed(const Item* pItem, EMountedDeployType eType);

  // ---- Virtuals of Item and guns ---------------------------------------------------
  // A Fixed weapon with an empty magazine and nobody manning it.
  bool IsDie() override;
  // Back in the pool: no operator, item layer, carried scale, in no list.
  void OnPush() override;
  // Deployed: fires (spawn 0.016 s later); otherwise the press deploys it.
  void OnChargeStart() override;
  // Held: deploys an undeployed weapon; an automatic one fires on its
  // frequency clock (spawn 0.063 s later).
  void OnCharging() override;
  // A full magazine.
  void ResetCurrentData() override;
  // Drawn or put away only while carried; a deployed weapon stays on its mount.
  void OnSwitch(bool bOut) override;
  // No recoil pulse to release or bind.
  void ReleaseRecoil() override {}
  void Shoot(float fSpawnDelay) override;
  void VMBePickUp() override {}
  void VMOnSwitch(bool bOut) override;

  // ---- Drive interface -------------------------------------------------------------
  // A mount does not move.
  void Move(Vector3 /*vTarget*/) override {}
  void StopMove() override {}
  void Acceleration() override {}
  void Deceleration() override {}
  // The role mans the weapon: it always joins the role's side (bKeepTeam is
  // not used), the role stands 1.5 m behind it, its item put away, its hands
  // on the grips.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;
  // The role lets go; the weapon stays set up and the role's previous item
  // comes back.
  void DriverExit(Role* pRole) override;
  // Not dead and nobody manning it.
  bool IsUsable() override;

  // ---- Deployable ------------------------------------------------------------------
  // Set up on the ground 2 m ahead of the operator, along the slope below,
  // or at the operator's height and upright over a drop. Nothing once set up.
  void DoDeploy() override;

  // ---- Mounted weapon --------------------------------------------------------------
  // Last layer given to the object; puts the object on the layer when it changes.
  int32_t LayerGameObject() const { return m_iLayer; }
  void SetLayerGameObject(int32_t iLayer);

  // One frame of aim toward the operator's look-at point: the vertical
  // anchor's forward turns by at most frame time x m_fAngleSpeed radians;
  // bClampYaw keeps the yaw inside its limits too (a turret turns freely).
  void AimStep(bool bClampYaw);

  // ---- Fields ----------------------------------------------------------------------
  EMountedDeployType m_eMountedDeployType = EMountedDeployType::None;
  // Turns about the vertical axis (yaw).
  Ref<Transform> m_pHorizontalAnchor;
  // Pitches; its forward is the aim direction.
  Ref<Transform> m_pVerticalAnchor;
  // Local scale at wake-up; restored when the weapon goes back to its pool.
  Vector3 m_vDeployScale{1.0f, 1.0f, 1.0f};
  bool m_bIsDeployed = false;
  // Degrees: pitch limits of the vertical anchor, yaw limits of the horizontal one.
  float m_fAngleLimitMaxX = 0.0f;
  float m_fAngleLimitMinX = 0.0f;
  float m_fAngleLimitMaxY = 0.0f;
  float m_fAngleLimitMinY = 0.0f;
  // Radians per second.
  float m_fAngleSpeed = 1.0f;
  // None while unmanned.
  ETeam m_eTeam = ETeam::None;
  int32_t m_iLayer = 0;
  // Backpack index of what the operator held at entry.
  int32_t m_iPreSlotIndex = -9999;

 protected:
  // The gun's creation step; then the carried scale and the layer are noted.
  void Awake() override;
  // The scheduled spawn, then the dead check of a pooled weapon.
  void Update() override;
  // The match keeps no pointer to a weapon that is gone.
  void OnDestroy() override;

  // The scheduled spawn when its time has passed.
  void SpawnCheck();
  void LeaveTeamList(ETeam eTeam);
  void JoinTeamList(ETeam eTeam);

 private:
  static const RegisterComponent<MountedWeapon, GunWeapon> s_Registration;
};

// The gun of a vehicle: it sits on the vehicle from the start, never lies in
// the world, and falls off as a physical wreck when the vehicle dies.
class Turret : public MountedWeapon {
  TORVANE_COMPONENT(Turret)

  // The wreck: a rigid body is added and pushed up; the object goes
  // StaticInfo::CharacterDestoryTime later (a turret is not pooled).
  void SetToInactive() override;
  // No world item: only the collect state becomes Active.
  void PlaceInWorld() override;
  // The definition's attack plus the operator's current attack.
  float Attack() override;
  // A primary weapon with its muzzle light off and no recoil component.
  void InitMuzzleAndRecoil() override;
  // Only marks it set up: it sits on its vehicle.
  void DoDeploy() override;
  // Drawn or put away, set up or not, it stays on its vehicle: a switch
  // must never hang it in the driver's holders.
  void OnSwitch(bool /*bOut*/) override {}

  // The upward push of the fallen wreck.
  float m_fInactiveForce = 10.0f;

 protected:
  // Aim, the scheduled spawn and the dead check (destroyed, not pooled).
  void Update() override;

 private:
  static const RegisterComponent<Turret, MountedWeapon> s_Registration;
};

// Carried in the deploy slot; set up, it counts as a primary weapon.
class MachineGun : public MountedWeapon {
  TORVANE_COMPONENT(MachineGun)

  // Back to the deploy slot kind.
  void OnPush() override;
  void DoDeploy() override;

 protected:
  // Aim while set up, then the mounted weapon's step.
  void Update() override;

 private:
  static const RegisterComponent<MachineGun, MountedWeapon> s_Registration;
};

// A mounted weapon with no behaviour of its own.
class Mortar : public MountedWeapon {
  TORVANE_COMPONENT(Mortar)

 private:
  static const RegisterComponent<Mortar, MountedWeapon> s_Registration;
};

}  // namespace torvane
