#pragma once
// A throwing knife, axe or javelin. Released at the damage moment of the
// charge cycle, it leaves the thrower's backpack one at a time and flies on
// an arc of its own (Item's step does not run while it is thrown), casting a
// line along each step. It sticks in the ground, in an enemy's shield or in
// the body part of a character it hits; an enemy bullet block or a vehicle
// it hits sends it back to its pool. The thrower draws the next one of the
// same slot 1.4 s after the release.
//
// Lifetime: 8 s after the throw it returns to its pool unless it hangs in
// a shield or a character, which return it with themselves; below a height
// of -100 it returns at once.

#include <cstdint>
#include <vector>

#include "content/Item.h"
#include "platform/Object.h"
#include "platform/Physics.h"

namespace torvane {

class Role;
class TrailRenderer;
class Transform;

// What thrown items and grenades share from the release on.
namespace throwing {
// The throwing animation's attack direction.
inline constexpr int32_t kThrowAnimation = 5;
// The unit vector from vFrom to the owner's aim point; zero when they meet.
Vector3 AimDirection(Vector3 vFrom, const Role& owner);
// The thrower draws the next item of the slot fDelay seconds later (not
// when it is dead, nor for an item from no slot); the local player's HUD
// shows what is left.
void AfterRelease(Role* pThrower, int32_t iSlot, float fDelay);
// The definition's attack plus the thrower's current attack.
float ThrownAttack(const Item& item);
}  // namespace throwing

class ThrowItem : public Item {
  TORVANE_COMPONENT(ThrowItem)

  // ---- Virtuals ----------------------------------------------------------------
  // Leaves the damaging units; the component is switched back on (not off as
  // other items are), the trail off and the item unparented.
  void OnPush() override;
  // The throwing animation, then the charge cycle's start.
  void OnChargeStart() override;
  // One in the magazine.
  void ResetCurrentData() override;
  // The release: the throw from the owner's hand towards its aim point.
  void OnDamage() override;
  // The definition's attack plus the thrower's current attack, without the
  // temporary attack factor.
  float Attack() override;

  // What the flight's line cast hit (m_vRaycastHit), by its layer.
  void OnImpact();
  // Switches the trail, only when the value changes.
  void EnabledTrailRenderer(bool bEnabled);

  // ---- Fields --------------------------------------------------------------------
  // Template: the flight trail, and the fall of the direction's vertical part
  // per second. [Limit: >= 0]
  Ref<TrailRenderer> m_pTrailRenderer;
  float m_fSpeedY = 0.0f;
  // Stopped flying: true until thrown, again once it sticks.
  bool m_bStuck = true;
  Vector3 m_vPosition;
  Vector3 m_vDirection;
  RaycastHit m_vRaycastHit;
  // Released, flying or stuck.
  bool m_bThrown = false;
  bool m_bTrailEnabled = false;

 protected:
  // The trail shows only from a throw on.
  void Awake() override;
  // The flight while thrown; Item's own step otherwise.
  void Update() override;
  // A thrown item destroyed in flight leaves the damaging units.
  void OnDestroy() override;

 private:
  // Places the blade at the hit point, sunk in by a random depth.
  void Stick();
  // Stuck and parented to what it hit, listed among what that returns with
  // itself, its collider and its step off.
  void HangIn(Transform* pHolder, std::vector<Ref<PoolUnitBase>>& pStuckList);

  static const RegisterComponent<ThrowItem, Item> s_Registration;
};

}  // namespace torvane
