// Laid out by hand as tables.
// clang-format off
#pragma once
// The item a character fires bullets, rockets, arrows, flame and beams
// with. The owner's buttons drive its charge cycle: a press fires at once
// when the IK recoil pulse of the last shot has ended, holding keeps firing
// for an automatic gun. The rate of fire is no timer of the gun: it is the
// recoil pulse, the recoil curve's length times the owner's gun-recoil
// factor.
//
// A shot takes one round from the magazine, drives the recoil, sounds,
// shakes the local player's camera, may eject a casing and light the
// muzzle, and schedules the projectile spawn a moment later, when the gun
// takes its projectiles from the match's pools by bullet type, scatters and
// shoots them. Out of rounds, the local player's gun reloads from the
// backpack or says which ammunition is missing.

#include <cstdint>
#include <limits>
#include <memory>

#include "content/Item.h"
#include "core/OptimizeGroup.h"
#include "platform/EnumTable.h"

namespace torvane {

class Light;
class Projectile;
class Recoil;

// Chooses the projectile pool of a gun.
#define TORVANE_BULLET_TYPE_LIST(X)                                                        \
  X(None, 0) X(NATO, 1) X(ACP, 2) X(Rocket, 3) X(Arrow, 4) X(EnergyBullet, 5)              \
  X(EnergyRocket, 6) X(GammaBullet, 7) X(FlameThrower, 8) X(Beam, 9)
TORVANE_ENUM(EBulletType, std::int32_t, TORVANE_BULLET_TYPE_LIST)

#define TORVANE_CASING_TYPE_LIST(X) X(None, 0) X(Big, 1)
TORVANE_ENUM(ECasingType, std::int32_t, TORVANE_CASING_TYPE_LIST)

// clang-format on

class GunWeapon : public Item {
  TORVANE_COMPONENT(GunWeapon)

  // ---- Virtuals of Item --------------------------------------------------------
  // Back in the pool: the recoil is switched off and a pending spawn dropped.
  void OnPush() override;
  // Item's pick-up, the owner's sound blend, then the recoil bound to the
  // owner's IK.
  void BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) override;
  // Releasing the button does nothing for a gun.
  void OnChargeEnd() override {}
  // Fires when the last recoil pulse has ended (spawn 0.016 s later).
  void OnChargeStart() override;
  // Held: an automatic gun fires whenever the pulse has ended (spawn 0.063 s later).
  void OnCharging() override;
  // Releases the recoil; a living owner whose item in hand this was takes up another.
  void DetachFromOwner() override;
  // Put away, the muzzle light goes out; then the recoil follows the draw.
  void OnSwitch(bool bOut) override;
  // The owner may not run while shooting; then the charge starts.
  void OnChargePrepare() override;

  // ---- Virtuals of guns --------------------------------------------------------
  virtual void ReleaseRecoil();
  // The fire step; fSpawnDelay is the time from the shot to the spawn.
  virtual void Shoot(float fSpawnDelay);
  virtual void VMBePickUp();
  virtual void VMOnSwitch(bool bOut);
  // The light's starting state, range and culling mask by the quality level,
  // and the recoil component of the gun's object.
  virtual void InitMuzzleAndRecoil();

  // The spawn step: the projectiles of one shot leave the muzzle. Also run
  // by mounted weapons and turrets.
  void SpawnProjectiles();

  // Change-only switches of the recoil component and the muzzle light.
  void EnabledRecoil(bool bEnabled);
  void EnabledMuzzleflashLight(bool bEnabled);

  // ---- Fields ----------------------------------------------------------------------
  // Holding the fire button keeps firing.
  bool m_bAuto = true;
  OptimizeGroup m_pMuzzleflashOptimizeGroup;
  Ref<Light> m_pMuzzleflashLight;
  Ref<Transform> m_pCasingSpawnPoint;
  // The muzzle: every projectile starts at its position and rotation.
  Ref<Transform> m_pBulletSpawnPoint;
  Ref<Recoil> m_pRecoil;
  // Game time of the scheduled spawn; the largest float when none is.
  float m_fSpawnTime = std::numeric_limits<float>::max();
  EBulletType m_eBulletType = EBulletType::None;
  // This gun's shots never play the fly-by sound.
  bool m_bIgnoreFlySound = false;
  // Flame throwers only: the first flash system's transform, kept in world space.
  Ref<Transform> m_pMuzzleEffectTransform;
  ECasingType m_eCasingType = ECasingType::Big;
  bool m_bEnabledMuzzleflashLight = false;
  bool m_bEnabledRecoil = false;

 protected:
  // The shot of the fire step, before its casing, light and flash: the
  // magazine and reload tests, one round, the owner's IK, the sound, the
  // recoil pulse and the local player's feedback. False when nothing fired.
  bool FireRound(Role& owner);

  // Item's creation step, then the muzzle and recoil.
  void Awake() override;
  // The scheduled spawn when its time has passed, then Item's step and the
  // push of an attack.
  void Update() override;

 private:
  // The local player's gun out of rounds: a reload, or what is missing.
  void OnEmptyMagazine(Role& owner);
  // The local player's HUD slot and camera after a shot.
  void LocalShotFeedback();
  void EjectCasing();
  // A projectile from the pool of the bullet type, for its lifetime.
  Projectile* TakeProjectile(Vector3 vPosition, Quaternion qRotation);
  // The fly-by sound of a shot from P along the direction, for the player.
  void FlyBySound(Projectile& projectile, Vector3 vPosition, Vector3 vDirection) const;

  static const RegisterComponent<GunWeapon, Item> s_Registration;
};

}  // namespace torvane
