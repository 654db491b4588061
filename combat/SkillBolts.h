#pragma once
// Bolts, knives, daggers and healing balls fired by skills and staffs. Each
// flies by the base step and has its own hit:
//
//   StunKnife       stuns every rival it passes; stopped by what is solid
//   RopeBolt        teleports its owner to where it lands
//   ShieldBolt      shields the owner's team around the point it reaches
//   PoisonedDagger  the skill's attack and a poison on a rival
//   HealBall        hurts a rival or heals an ally; flies through the ground
//   SacreBall       a stronger, shorter heal that the ground stops

#include <cstdint>
#include <vector>

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Character;
class Magic;

class StunKnife : public Projectile {
  TORVANE_COMPONENT(StunKnife)

  // Speed 15, placed and turned onto the direction.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // Stuns a living rival for 4.5 s and flies on; no damage at all.
  void OnImpact() override;

 private:
  static const RegisterComponent<StunKnife, Projectile> s_Registration;
};

class RopeBolt : public Projectile {
  TORVANE_COMPONENT(RopeBolt)

  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  void OnImpact() override;
  // The owner (its mount or vehicle) put at the point, with a flash there.
  void MoveOwnerTo(Vector3 vPoint);

 private:
  static const RegisterComponent<RopeBolt, Projectile> s_Registration;
};

class ShieldBolt : public Projectile {
  TORVANE_COMPONENT(ShieldBolt)

  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // Whatever it hit: a shield buff for each of the owner's team within 7.
  void OnImpact() override;

 private:
  // The mates in reach, copied off the match's shared list.
  std::vector<Character*> m_pShielded;
  static const RegisterComponent<ShieldBolt, Projectile> s_Registration;
};

class PoisonedDagger : public Projectile {
  TORVANE_COMPONENT(PoisonedDagger)

  void OnNewGameObject() override;
  // Speed 20, placed and turned onto the direction.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  void OnImpact() override;

  const Magic* m_pMagic = nullptr;

 private:
  static const RegisterComponent<PoisonedDagger, Projectile> s_Registration;
};

class HealBall : public Projectile {
  TORVANE_COMPONENT(HealBall)

  // Speed 20, placed and turned onto the direction.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // Ground and bullet blocks let it through.
  void OnImpact() override;

 protected:
  // What tells the two balls apart: whether the ground and rival blocks stop
  // it, and the heal it gives an ally.
  struct HealRows {
    bool bStoppedBySurfaces = false;
    float fHealSeconds = 0.0f;
    int32_t iHealTicks = 0;
    float fHealFactor = 1.0f;
  };
  void ImpactWith(const HealRows& rows);

 private:
  static const RegisterComponent<HealBall, Projectile> s_Registration;
};

class SacreBall : public HealBall {
  TORVANE_COMPONENT(SacreBall)

  // Three ticks of 1.3 times the attack; the ground stops it.
  void OnImpact() override;

 private:
  static const RegisterComponent<SacreBall, HealBall> s_Registration;
};

}  // namespace torvane
