/*
 * Keeps a rocket listed among the match's damaging units only while it flies, and turns its hit
 * into a pooled explosion. Shot runs the base shot before listing and showing the rocket. OnImpact
 * sets off the blast and collects the rocket, and OnPush undoes the listing and hides the mesh, so
 * the same object can be shot again.
 */
#include "combat/Rocket.h"

#include "actors/Role.h"
#include "combat/Explosion.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace torvane {

namespace {
constexpr float kExplosionSeconds = 3.0f;
}  // namespace

const RegisterComponent<Rocket, Projectile> Rocket::s_Registration{{
    {"m_fExplosionRadius", &Rocket::m_fExplosionRadius},
    {"m_pTrailRenderer", &Rocket::m_pTrailRenderer},
    {"m_pMeshRenderer", &Rocket::m_pMeshRenderer},
    {"m_pParticleSystem", &Rocket::m_pParticleSystem},
}};

void Rocket::OnNewGameObject() {
  Projectile::OnNewGameObject();
  // Fixed once per game object; Shot and OnPush test these flags before they resolve the
  // references.
  m_bHasMeshRenderer = static_cast<bool>(m_pMeshRenderer);
  m_bHasTrailRenderer = static_cast<bool>(m_pTrailRenderer);
}

void Rocket::OnPush() {
  Projectile::OnPush();
  if (m_bHasMeshRenderer)
    if (MeshRenderer* pMesh = m_pMeshRenderer.Get()) pMesh->SetEnabled(false);
  if (m_bHasTrailRenderer)
    if (TrailRenderer* pTrail = m_pTrailRenderer.Get()) pTrail->Clear();
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(this);
}

void Rocket::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Add(this);
  if (m_bHasMeshRenderer)
    if (MeshRenderer* pMesh = m_pMeshRenderer.Get()) pMesh->SetEnabled(true);
  if (ParticleSystem* pParticles = m_pParticleSystem.Get()) pParticles->Play();
}

void Rocket::OnImpact() {
  const Vector3 vPoint = m_vRaycastHit.point;
  Match* pMatch = Match::Instance;
  // With no match, no pool or nothing taken there is no blast, but Collect below still returns the
  // rocket.
  Explosion* pExplosion = pMatch && pMatch->m_pExplosionPool ? pMatch->m_pExplosionPool->Take(kExplosionSeconds) : nullptr;
  if (pExplosion) {
    pExplosion->transform()->SetPosition(vPoint);
    pExplosion->CastDamage(m_pOwner.Get(), vPoint, WeaponAttack(), m_fExplosionRadius);
  }
  Collect();
}

}  // namespace torvane
