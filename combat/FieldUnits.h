#pragma once
// Skill units that a cast puts on the field, on the caster or in the air:
//
//   SkillFlashbang   thrown from the hip; 1 s later a flash explosion where it lies
//   SkillLandmine    lies on the ground until a rival steps within 1.41 m
//   Flight           lifts the caster (or its mount) and holds it in the air
//   Propulsion       pushes the caster (or its mount) forward for 4 s
//   ElectronicGuard  beams at the nearest rival it can see within 5 m, once a second
//   EnergyShield     a bullet block 2 m in front of the caster, who stands still
//   ShieldingField   a bullet-blocking ring that stuns rivals standing in it
//   SkillMortar      a shell that falls in an arc and blasts where it lands
//
//   ElectronicGuard* p = match->m_pElectronicGuardPool->Take(ElectronicGuard::kLifeTime);
//   p->CastDamage(pRole, pRole->m_pCurrentMagic, vPoint);
//
// Each is taken from its pool in the match for its kLifeTime and started
// once by CastDamage (the mortar by Shot). A unit leaves, when it goes back
// to its pool (OnPush), exactly the lists it joined; a unit that goes back
// ends its step there. The skill slot (Magic) is a slot of the caster, which
// is pooled and outlives the unit; it is only read while the caster is there.

#include <vector>

#include "actors/PoolUnitBase.h"
#include "combat/CombatEnums.h"
#include "combat/Projectile.h"
#include "combat/SkillUnits.h"
#include "core/Clock.h"
#include "core/OptimizeGroup.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class BulletBlock;
class Character;
class LineRenderer;
class Magic;
class ParticleSystem;
class Rigidbody;
class Role;

// ---- Thrown and laid ------------------------------------------------------------

class SkillFlashbang : public PoolUnitBase {
  TORVANE_COMPONENT(SkillFlashbang)

  // No lifetime of its own: it goes back when the fuse fires.
  static constexpr float kLifeTime = 0.0f;

  // Joins the slot's units and the live damaging objects, thrown from just
  // ahead of the caster's hip toward its look-at point; the fuse starts.
  void CastDamage(Role* pCaster, Magic* pMagic);
  // Out of the slot's units and the damaging objects.
  void OnPush() override;

  Ref<Character> m_pOwner;
  Magic* m_pMagic = nullptr;
  Clock m_pFuseClock{1.0f};
  // Template setting: the body that flies.
  Ref<Rigidbody> m_pRigidbody;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<SkillFlashbang, PoolUnitBase> s_Registration;
};

class SkillLandmine : public PoolUnitBase {
  TORVANE_COMPONENT(SkillLandmine)

  // No lifetime of its own: it lies until it goes off or its caster dies.
  static constexpr float kLifeTime = 0.0f;

  // Joins the slot's units; lies at the point with its up axis along the
  // ground normal.
  void CastDamage(Role* pCaster, Magic* pMagic, Vector3 vPoint, Vector3 vNormal);
  // Out of the slot's units.
  void OnPush() override;

  Ref<Character> m_pOwner;
  Magic* m_pMagic = nullptr;
  // The nearest rival, searched again at most every 0.5 s.
  Ref<Character> m_pTarget;
  float m_fTargetTime = 0.0f;

 protected:
  // Every sixth frame: blasts (radius 5, the slot's attack) once the nearest
  // rival is within squared 2, then goes back.
  void Update() override;

 private:
  static const RegisterComponent<SkillLandmine, PoolUnitBase> s_Registration;
};

// ---- On the caster's back ---------------------------------------------------------

class Flight : public PoolUnitBase {
  TORVANE_COMPONENT(Flight)

  // Seconds a cast's flight lasts.
  static constexpr float kLifeTime = 20.0f;

  // Lifts the caster, or the animal it rides: gravity off and a push up,
  // stopped 0.5 s later so that the body hovers. A caster driving a vehicle
  // has no body to lift: the unit goes back at once.
  void CastDamage(Character* pCaster);
  // Gravity back for the body lifted at the cast (even when the caster has
  // left it since), and the caster's aim clamp back.
  void OnPush() override;

  Ref<Character> m_pOwner;
  Clock m_pRiseClock{0.5f};
  // The body lifted at the cast: the caster or its mount then.
  Ref<Character> m_pBody;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<Flight, PoolUnitBase> s_Registration;
};

class Propulsion : public PoolUnitBase {
  TORVANE_COMPONENT(Propulsion)

  // Seconds a cast's push lasts.
  static constexpr float kLifeTime = 4.0f;

  // Gives the caster's body (itself or its mount) physics for 5 s and pushes
  // that body along the caster's forward every frame. A caster driving a
  // vehicle: the unit goes back at once.
  void CastDamage(Character* pCaster);
  void OnPush() override;

  Ref<Character> m_pOwner;
  // The body chosen at the cast.
  Ref<Character> m_pBody;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<Propulsion, PoolUnitBase> s_Registration;
};

// ---- Guards and shields -----------------------------------------------------------

class ElectronicGuard : public PoolUnitBase {
  TORVANE_COMPONENT(ElectronicGuard)

  // Seconds a cast's guard stands.
  static constexpr float kLifeTime = 35.0f;

  // Joins the slot's units and the skill registry of the caster's team;
  // stands at the point.
  void CastDamage(Role* pCaster, Magic* pMagic, Vector3 vPoint);
  // The line renderer on or off; acts only on a change.
  void EnabledLineRenderer(bool bEnabled);
  // Out of the slot's units and the skill registry.
  void OnPush() override;

  Ref<Character> m_pOwner;
  // Template setting: the beam.
  Ref<LineRenderer> m_pLineRenderer;
  ETeam m_eTeam = ETeam::None;
  Magic* m_pMagic = nullptr;
  // The nearest rival its team sees, searched again at most every 0.75 s.
  Ref<Character> m_pTarget;
  float m_fTargetTime = 0.0f;
  bool m_bLineEnabled = false;
  float m_fNextTickTime = 0.0f;

 protected:
  // The switch learns what the template has on.
  void Awake() override;
  void Update() override;

 private:
  MagicDictPlace m_pListed;
  static const RegisterComponent<ElectronicGuard, PoolUnitBase> s_Registration;
};

class EnergyShield : public PoolUnitBase {
  TORVANE_COMPONENT(EnergyShield)

  // Seconds a cast's shield stands.
  static constexpr float kLifeTime = 6.0f;

  // Stands 2 m in front of the caster's hip and lets its team's shots pass;
  // the caster cannot move while it lasts.
  void CastDamage(Character* pCaster);

  OptimizeGroup m_pOptimizeGroup;
  Ref<Character> m_pOwner;
  // Template setting: the block that stops the other teams' shots.
  Ref<BulletBlock> m_pBulletBlock;

 protected:
  // Follows the caster's front, facing it; back when the caster dies.
  void Update() override;

 private:
  static const RegisterComponent<EnergyShield, PoolUnitBase> s_Registration;
};

class ShieldingField : public PoolUnitBase {
  TORVANE_COMPONENT(ShieldingField)

  // Seconds a cast's ring stands.
  static constexpr float kLifeTime = 5.0f;

  // A wall around the caster's position that lets its team's shots pass;
  // the ring starts stunning 0.5 s later.
  void CastDamage(Role* pCaster);

  Ref<Character> m_pOwner;
  float m_fNextTickTime = 0.0f;
  Vector3 m_vPosition;
  OptimizeGroup m_pOptimizeGroup;
  // Template setting: the block that stops the other teams' shots.
  Ref<BulletBlock> m_pBulletBlock;

 protected:
  // Every frame after the first 0.5 s: rivals from 3.5 m (included) to below
  // 4.5 m of the centre are stunned for 0.25 s (their mount when they ride;
  // drivers are skipped). A running stun is not renewed.
  void Update() override;

 private:
  // The rivals in the ring this frame, copied off the match's shared list.
  std::vector<Character*> m_pInRing;
  static const RegisterComponent<ShieldingField, PoolUnitBase> s_Registration;
};

// Marks the colliders of a shielding field's wall; nothing looks it up.
class ShieldingFieldCollider : public Component {
  TORVANE_COMPONENT(ShieldingFieldCollider)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<ShieldingFieldCollider> s_Registration;
};

// ---- Shell ------------------------------------------------------------------------

class SkillMortar : public Projectile {
  TORVANE_COMPONENT(SkillMortar)

  // Seconds a shell flies before it goes back unexploded.
  static constexpr float kLifeTime = 15.0f;

  // The projectile's set-up, then the skill's definition.
  void OnNewGameObject() override;
  // Speed 10; joins the live damaging objects; the trail plays.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // A blast of the definition's attack, radius 10, at the hit point; back to the pool.
  void OnImpact() override;
  // Out of the damaging objects.
  void OnPush() override;

  const Magic* m_pMagic = nullptr;
  // Template setting: the trail.
  Ref<ParticleSystem> m_pParticleSystem;

 protected:
  // Flies at its speed while the direction falls by 0.25 a second.
  void Update() override;

 private:
  static const RegisterComponent<SkillMortar, Projectile> s_Registration;
};

// ---- The casts of a role's skill ---------------------------------------------------

// Each unit is taken for its kLifeTime.
// At the skill state: Flight or Propulsion on the role; other kinds nothing.
void TriggerFieldUnit(Role& role, EMagic eMagic);
// At the release event, by the slot's kind: EnergyShield and ShieldingField
// on the role; SkillFlashbang from the hip; SkillLandmine 1 m ahead, turned
// to the ground under it; ElectronicGuard where the look from the head meets
// the ground within 8 m (else 8 m along it); SkillMortar from 1 m ahead of
// the hip, 45 degrees up. Other kinds nothing.
void ReleaseFieldUnit(Role& role, Magic* pSlot);

}  // namespace torvane
