#pragma once
// The crossbow: a gun with a fire step of its own. It cannot be used while
// riding or driving, ejects no casing and shows no muzzle light or flash,
// strikes with its definition's attack alone, and a reloading crossbowman
// stands still for the whole reload.

#include "combat/GunWeapon.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Crossbow : public GunWeapon {
  TORVANE_COMPONENT(Crossbow)

  // The definition's attack, without the owner's attack or boost.
  float Attack() override;
  // The gun's shot without casing, light or flash; refused while riding.
  // The spawn is moved to now + fSpawnDelay, never made early.
  void Shoot(float fSpawnDelay) override;
  // Only the recoil component; there is no muzzle light to set up.
  void InitMuzzleAndRecoil() override;

 protected:
  // The gun's step; during a reload the owner may not move.
  void Update() override;

 private:
  static const RegisterComponent<Crossbow, GunWeapon> s_Registration;
};

}  // namespace torvane
