#pragma once
// A fired rocket: the base flight (with the gravity of m_fSpeedY), and on any
// hit of its line cast, whatever it meets (its own side and bullet blocks
// included), a blast of m_fExplosionRadius at the hit point. From its shot to
// its return it is one of the match's live damaging objects, which the AI
// senses to take cover.

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

class Rocket : public Projectile {
  TORVANE_COMPONENT(Rocket)

  // ---- Virtuals of Projectile --------------------------------------------------
  // The base one; then which of the trail and the mesh the template has.
  void OnNewGameObject() override;
  // The mesh hidden and the trail cleared; no longer a damaging object.
  void OnPush() override;
  // The base shot; a damaging object, its mesh shown, its particles played.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // Rockets fly silently.
  void PlayFlyAudio() override {}
  // A blast at the hit point with the weapon's attack, then back to the pool.
  void OnImpact() override;

  // Template settings. [Limit: radius >= 0, metres]
  float m_fExplosionRadius = 5.0f;
  Ref<TrailRenderer> m_pTrailRenderer;
  Ref<MeshRenderer> m_pMeshRenderer;
  Ref<ParticleSystem> m_pParticleSystem;
  // Whether the template gave a mesh and a trail (the trail and the mesh may be missing).
  bool m_bHasMeshRenderer = false;
  bool m_bHasTrailRenderer = false;

 private:
  static const RegisterComponent<Rocket, Projectile> s_Registration;
};

}  // namespace torvane
