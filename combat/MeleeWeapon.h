#pragma once
// A weapon that hits by moving through its target: swords, spears, cudgels,
// the hands of zombies and monsters, and the staffs. Kills made with one in
// hand count as melee kills.
//
// A swing follows the owner's charge cycle: the kind chooses the attack
// direction in OnChargeStart and then calls MeleeWeapon::OnChargeStart, which
// resets the swing; while the owner's charge state is Damage, every late
// callback (after the animator has posed the cast point) sweeps a box from
// the cast point back along the path it moved since the last frame, one
// frame's movement ahead of it, and dispatches the first collider hit by its
// layer (OnSweepHit). The first frame of a swing only records where the
// cast point starts. A swing ends when the owner's charge state becomes End:
// by the role's end event, or by a hit that ends it (that hit still counts).

#include <cstdint>

#include "content/Item.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace torvane {

class Character;

class MeleeWeapon : public Item {
  TORVANE_COMPONENT(MeleeWeapon)

  // ---- Virtuals, in the order kinds know them ----------------------------
  void BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) override;
  // The charge end, then the swing sound once (near the camera).
  void OnChargeEnd() override;
  // Resets the swing: count, penetration set, skip frame, cast point and size.
  void OnChargeStart() override;
  // A living owner holding it first drops its focus and aim IK, then draws
  // something else.
  void DetachFromOwner() override;
  // No crosshair for a blade.
  void OnAim() override;
  // Beside the hit, what a kind adds to the character struck (nothing here).
  virtual void HitAdditionalAffect(Character* /*pCharacter*/) {}
  // The late step: the sweep (kinds may replace it).
  virtual void AfterAnimationUpdate();
  // The dust of a blow at the hit (the kind does not change it).
  virtual void ShowImpactEffect(const RaycastHit& hit, int32_t iKind);

  // ---- Non-virtual operations --------------------------------------------
  // Dispatches one sweep hit by the layer of the collider; vBackStep points
  // back along the blade's path.
  void OnSweepHit(const RaycastHit& hit, Vector3 vBackStep);
  // The owner's own blow met an enemy shield.
  void BeBlocked();
  // The shared direction choice (mounts, vehicles, combos), written to the
  // owner's animator.
  void ChooseAttackDirection();
  // One box sweep of the frame from vCenter (the cast point now) along
  // vBackStep; true with the first hit.
  bool Sweep(Vector3 vCenter, Quaternion qRotation, Vector3 vBackStep, RaycastHit& hit) const;
  // The owner may sweep now: present, its charge state Damage, no ragdoll,
  // not recoiling from a block.
  bool CanSweep() const;

  // ---- Fields ----------------------------------------------------------------
  // Swings begun with this weapon; never reset, so combos go on across switches.
  int32_t m_iAttackCount = 0;
  Vector3 m_vLastPosition;
  // Previous minus current cast-point position at the last sweep.
  Vector3 m_vBackStep;
  bool m_bSwingAudioPending = false;
  // Further characters one swing may go through; 0: the first one ends it. [Limit: >= 0]
  int32_t m_iPenetrateCount = 0;

 protected:
  // Item's wake-up, then the authored cast start and size become the defaults.
  void Awake() override;
  void LateUpdate() override { AfterAnimationUpdate(); }
  // Ends the swing of the owner.
  void EndSwing();

 private:
  static const RegisterComponent<MeleeWeapon, Item> s_Registration;
};

}  // namespace torvane
