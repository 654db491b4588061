#pragma once
// The kinds of melee weapon. They differ from MeleeWeapon in how a swing
// chooses its attack direction, the number written to the owner's animator
// that picks the blow and its complex parameter (the direction is chosen
// first, from the weapon's allowed directions, the owner's movement input,
// what it rides or drives and the swing count read before the charge start
// raises it; then MeleeWeapon::OnChargeStart resets the swing). The hands of
// zombies and monsters are never dropped: where other items would lie in the
// world, a hand goes back to its pool with its stack used up.

#include <array>
#include <cstdint>

#include "combat/MeleeWeapon.h"

namespace torvane {

// Side blows by sideways input, else overhead or thrust by the allowed directions.
class Sword : public MeleeWeapon {
  TORVANE_COMPONENT(Sword)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<Sword, MeleeWeapon> s_Registration;
};

// Side blows by sideways input, else a forward cycle whose every third swing is 3.
class Katana : public MeleeWeapon {
  TORVANE_COMPONENT(Katana)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<Katana, MeleeWeapon> s_Registration;
};

// Thrusts on foot and the mounted thrust 7 on an animal; nothing chosen in a vehicle.
class Spear : public MeleeWeapon {
  TORVANE_COMPONENT(Spear)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<Spear, MeleeWeapon> s_Registration;
};

// Only the side blows 4 and 5.
class Cudgel : public MeleeWeapon {
  TORVANE_COMPONENT(Cudgel)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<Cudgel, MeleeWeapon> s_Registration;
};

// Blow 0 with a positive sideways input, else 1; never aims.
class SlashWeapon : public MeleeWeapon {
  TORVANE_COMPONENT(SlashWeapon)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<SlashWeapon, MeleeWeapon> s_Registration;
};

// The shared choice of MeleeWeapon::ChooseAttackDirection.
class ComplexMeleeWeapon : public MeleeWeapon {
  TORVANE_COMPONENT(ComplexMeleeWeapon)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<ComplexMeleeWeapon, MeleeWeapon> s_Registration;
};

// The axe's bonuses come from its definition's trunk bit, not from this class.
class Axe : public MeleeWeapon {
  TORVANE_COMPONENT(Axe)

 private:
  static const RegisterComponent<Axe, MeleeWeapon> s_Registration;
};

// A hand lives in its owner's backpack for the owner's life.
class HandWeapon : public MeleeWeapon {
  TORVANE_COMPONENT(HandWeapon)
  // Never dropped: the whole stack is used up and the hand goes back to its pool.
  void SetToInactive() override;
  // A blow of a hand leaves nothing behind.
  void OnAttackDone() override {}

 protected:
  // No drop timer and no lifetime: the owner's death returns it.
  void Update() override {}

 private:
  static const RegisterComponent<HandWeapon, MeleeWeapon> s_Registration;
};

class SimpleMonsterHand : public HandWeapon {
  TORVANE_COMPONENT(SimpleMonsterHand)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<SimpleMonsterHand, HandWeapon> s_Registration;
};

// Strikes at random (3 to 6) with a growl; blow 5 is swept from the left hand.
class ZombieHand : public HandWeapon {
  TORVANE_COMPONENT(ZombieHand)
  void OnChargeStart() override;

 private:
  static const RegisterComponent<ZombieHand, HandWeapon> s_Registration;
};

// Sweeps up to three body points at once (right hand, left hand, head, as
// the blow's complex parameter names them), else its own cast point.
class ComplexMonsterHand : public HandWeapon {
  TORVANE_COMPONENT(ComplexMonsterHand)
  static constexpr size_t kMaxCastPoints = 3;

  void OnChargeStart() override;
  // The multi-point sweep in place of the single one; a hit that ends the
  // swing stops it before the remaining points. Extra list entries are ignored.
  void AfterAnimationUpdate() override;

  std::array<Vector3, kMaxCastPoints> m_pLastCastPositionList{};
  std::array<Vector3, kMaxCastPoints> m_pBackStepList{};

 private:
  static const RegisterComponent<ComplexMonsterHand, HandWeapon> s_Registration;
};

}  // namespace torvane
