#pragma once
// Staffs: swung like melee weapons but never hitting by their own movement;
// at the damage moment of each swing a staff shoots a magic projectile from
// its own position (the staff point) or its tip (the cast start) toward its
// owner's look-at point. StaffWeapon holds what they share; each kind says
// what one swing shoots. The scythe is a staff that also shoots a fire ball.
//
// A staff's attack is its definition's alone: the owner's attack and its
// temporary boost do not count, and the projectiles read it as their item's.

#include <cstdint>

#include "combat/MeleeWeapon.h"
#include "core/OptimizeGroup.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class StaffWeapon : public MeleeWeapon {
  TORVANE_COMPONENT(StaffWeapon)

  // The direction choice, the base charge start, and the charge sound within 4 m.
  void OnChargeStart() override;
  // The staff's damage step: nothing of its own, then the after-strike hook.
  void OnDamage() override;
  // The normal crosshair, not the aim crosshair.
  void OnAim() override;
  // The definition's attack alone.
  float Attack() override;
  // No sweep: only the force motion of the blow.
  void AfterAnimationUpdate() override;

  // The unit vector from vFrom to the owner's look-at point; zero when they
  // meet or without an owner.
  Vector3 ShotDirection(Vector3 vFrom) const;
  // The staff's own position and its tip (the staff point without a tip).
  Vector3 StaffPoint() const;
  Vector3 TipPoint() const;

 private:
  static const RegisterComponent<StaffWeapon, MeleeWeapon> s_Registration;
};

// A staff kind that only changes what a swing shoots.
#define TORVANE_STAFF_KIND(Name)                                    \
  class Name : public StaffWeapon {                                 \
    TORVANE_COMPONENT(Name)                                         \
    void OnDamage() override;                                       \
                                                                    \
   private:                                                         \
    static const RegisterComponent<Name, StaffWeapon> s_Registration; \
  };

// One fire ball from the staff point.
TORVANE_STAFF_KIND(GrandMasterStaff)
TORVANE_STAFF_KIND(PrayerStaff)
TORVANE_STAFF_KIND(SkeletonMageStaff)
TORVANE_STAFF_KIND(ArchangelStaff)
TORVANE_STAFF_KIND(ShortWoodenStaff)
// One heal ball from the staff point.
TORVANE_STAFF_KIND(CureMageStaff)
// One track ball from the staff point.
TORVANE_STAFF_KIND(GuardStaff)
// One poisoned dagger from the tip.
TORVANE_STAFF_KIND(PoisonousSnakeStaff)
// One energy bullet, turned, from the tip.
TORVANE_STAFF_KIND(SkilledStaff)
// One energy rocket, turned, from the tip.
TORVANE_STAFF_KIND(WizardGirlStaff)
// Nine sacred balls from the staff point, out to 12 degrees each side.
TORVANE_STAFF_KIND(ConfessorStaff)
// By the attack direction: a fire ball, a heal ball, or an energy rocket from the tip.
TORVANE_STAFF_KIND(ThreePhaseStaff)
// Fire balls by the attack direction: a ring of 18, or fans of five.
TORVANE_STAFF_KIND(UndeadStaff)
// After the staff's damage step, a fire ball from the scythe.
TORVANE_STAFF_KIND(Scythe)

#undef TORVANE_STAFF_KIND

// Staffs with a muzzle flash, detached at wake-up and moved to each shot.
class MuzzleflashStaff : public StaffWeapon {
  TORVANE_COMPONENT(MuzzleflashStaff)

  Ref<Transform> m_pMuzzleflashTransform;
  OptimizeGroup m_pMuzzleflashOptimizeGroup;

 protected:
  void Awake() override;
  // The flash at vFrom turned onto vDirection, played by the owner's camera
  // distance when the owner is seen or is the player.
  void ShowMuzzleflash(Vector3 vFrom, Vector3 vDirection);

 private:
  static const RegisterComponent<MuzzleflashStaff, StaffWeapon> s_Registration;
};

// The flash and a beam from the tip.
class AzureStaff : public MuzzleflashStaff {
  TORVANE_COMPONENT(AzureStaff)
  void OnDamage() override;

 private:
  static const RegisterComponent<AzureStaff, MuzzleflashStaff> s_Registration;
};

// The flash and a flame from the staff point.
class GemStaff : public MuzzleflashStaff {
  TORVANE_COMPONENT(GemStaff)
  void OnDamage() override;

 private:
  static const RegisterComponent<GemStaff, MuzzleflashStaff> s_Registration;
};

}  // namespace torvane
