/*
 * Gives pooled bullets their own trail clean-up in OnPush and the vertical bullet its own speed in
 * Shot; all else is inherited.
 */
#include "combat/Bullet.h"

namespace torvane {

namespace {
constexpr float kVerticalBulletSpeed = 28.0f;
}  // namespace

const RegisterComponent<Bullet, Projectile> Bullet::s_Registration{{
    {"m_pTrailRenderer", &Bullet::m_pTrailRenderer},
}};
const RegisterComponent<EnergyBullet, Bullet> EnergyBullet::s_Registration{{
    {"m_pTrailRendererArray", &EnergyBullet::m_pTrailRendererArray},
}};
const RegisterComponent<GammaBullet, Bullet> GammaBullet::s_Registration{{}};
const RegisterComponent<VerticalBullet, Projectile> VerticalBullet::s_Registration{{}};

void Bullet::OnPush() {
  if (TrailRenderer* pTrail = m_pTrailRenderer.Get()) pTrail->Clear();
}

// Does not call Bullet's version, so m_pTrailRenderer is left alone; empty entries are skipped.
void EnergyBullet::OnPush() {
  for (const Ref<TrailRenderer>& pTrail : m_pTrailRendererArray)
    if (pTrail) pTrail->Clear();
}

void VerticalBullet::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  // Set after the base shot, so it replaces any speed that call leaves.
  m_fSpeed = kVerticalBulletSpeed;
}

}  // namespace torvane
