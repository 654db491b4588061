#pragma once
// A projectile with a body: it sweeps a box or a sphere along its path in
// place of a thin line, may pass through a set number of units, hurts
// team-mates with 0.3 of its attack, hits harder when target and shooter
// move fast relative to each other, and stops moving (without vanishing)
// once it has hit enough. The transform stays where Shot put it while the
// hit volume travels. Flame streams and spike waves derive from it.

#include <cstdint>
#include <unordered_set>

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"

namespace torvane {

class Character;

#define TORVANE_SPECIAL_PROJECTILE_LIST(X) X(None, 0) X(IgnoreGround, 1)
TORVANE_ENUM(ESpecialProjectile, std::int32_t, TORVANE_SPECIAL_PROJECTILE_LIST)

#define TORVANE_CAST_TYPE_LIST(X) X(Box, 0) X(Sphere, 1)
TORVANE_ENUM(ECastType, std::int32_t, TORVANE_CAST_TYPE_LIST)

class ComplexProjectile : public Projectile {
  TORVANE_COMPONENT(ComplexProjectile)

  // The base shot, then the box's orientation from the direction, the sweep
  // starting here and the hit set emptied. Each kind sets the stop time.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // The damage of one hit, read anew at each use; 0 here.
  virtual float Attack() { return 0.0f; }
  // Dispatch of a sweep hit; the back step points back along the path.
  void OnSweepHit(Vector3 vBackStep);

  // Template setting: distinct units it may hit and still move on; 0 stops
  // at the first. [Limit: >= 0]
  int32_t m_iPenetrateCount = 0;
  // Ids of the units hit this flight; made once, emptied by Shot.
  std::unordered_set<int32_t> m_pPenetrateUnitHashSet;
  // Template setting: half extents of the box; x is the sphere's radius.
  Vector3 m_vPhysicalSize{1.0f, 1.0f, 1.0f};
  Vector3 m_vLastPosition;
  // Previous position minus the new one.
  Vector3 m_vBackStep;
  Quaternion m_vCastQuaternion = Quaternion::identity();
  // Moves and sweeps until this game time, then rests until its lifetime ends.
  float m_fStopMoveTime = 0.0f;
  ESpecialProjectile m_eSpecialProjectile = ESpecialProjectile::None;
  ECastType m_eCastType = ECastType::Box;

 protected:
  // Picks the sweep mask: without the ground for IgnoreGround.
  void Awake() override;
  // Sweep step: no gravity, the transform is left where it is.
  void Update() override;
  // Swept projectiles show no impact effect.
  void ShowImpactEffect(int32_t /*iKind*/) override {}

 private:
  // The penetration rule for a unit: false when it is ignored (hit before);
  // otherwise the id is noted and bStop tells whether the projectile stops.
  bool Penetrate(int32_t iId, bool& bStop);
  // Bonus, hit, effect and death push on a character, in that order.
  void SweepHitCharacter(Character* pTarget, float fDamage, int32_t iLayer, Vector3 vBackStep);

  static const RegisterComponent<ComplexProjectile, Projectile> s_Registration;
};

// The flame-thrower's stream: slow, and it stops sweeping 0.7 s before it
// returns to its pool. Silent in flight.
class FlameThrower : public ComplexProjectile {
  TORVANE_COMPONENT(FlameThrower)

  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  void PlayFlyAudio() override {}
  // The weapon's attack.
  float Attack() override { return WeaponAttack(); }

 private:
  static const RegisterComponent<FlameThrower, ComplexProjectile> s_Registration;
};

// The spike wave of the earth-shattering skill: it sweeps above the ground
// point it was given, fast and for a short while; each hit draws its damage.
class Earthshatter : public ComplexProjectile {
  TORVANE_COMPONENT(Earthshatter)

  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // 50, 100 or 150 with equal chance, drawn at every read.
  float Attack() override;

 private:
  static const RegisterComponent<Earthshatter, ComplexProjectile> s_Registration;
};

}  // namespace torvane
