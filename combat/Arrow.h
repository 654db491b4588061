#pragma once
// A shot arrow: flies on a fixed gentle fall (the template's m_fSpeedY is not
// used) and sticks into what it hits. In the ground, or in an item of another
// side that is no shield, it stays until its lifetime ends; in a character or
// a shield it hangs, disabled, until that holder goes back to its pool and
// takes the arrow with it (the holder's m_pArrowList). Only the local
// player's arrows draw a trail.

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Renderer.h"

namespace torvane {

class Arrow : public Projectile {
  TORVANE_COMPONENT(Arrow)

  // ---- Virtuals of Projectile --------------------------------------------------
  // The base shot; the arrow flies. The local player's arrow is placed at
  // once and trails.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // Arrows fly silently.
  void PlayFlyAudio() override {}
  // The arrow's own table by the layer hit; no impact effect.
  void OnImpact() override;
  // Back in the pool: enabled again, no trail, no parent.
  void OnPush() override;

  // Change-only switch of the trail.
  void EnabledTrailRenderer(bool bEnabled);

  // Template setting; may be missing.
  Ref<TrailRenderer> m_pTrailRenderer;
  // The arrow no longer flies; true until its first shot.
  bool m_bStuck = true;
  bool m_bTrailEnabled = false;

 protected:
  void Awake() override;
  // Flight with the fixed fall, the line cast and the returns by lifetime
  // and by height.
  void Update() override;

 private:
  // Puts the point of the arrow into the surface hit.
  void Sink();
  // Sinks it, fixes it to pParent and disables it; the holder's list returns it.
  void Hang(Transform* pParent, std::vector<Ref<PoolUnitBase>>& pHolderList);
  // The arrow hit on a character: 1.5 times the weapon's attack.
  void HitCharacter(Character& target, Collider& collider, int32_t iLayer);

  static const RegisterComponent<Arrow, Projectile> s_Registration;
};

}  // namespace torvane
