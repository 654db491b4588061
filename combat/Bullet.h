#pragma once
// The plain bullet of the guns and its kinds: the projectile of the base
// dispatch with a trail that is cleared when it goes back to its pool
// (energy bullets clear several, gamma bullets keep theirs), and the
// vertical bullet with a fixed speed.

#include <vector>

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Renderer.h"

namespace torvane {

class Bullet : public Projectile {
  TORVANE_COMPONENT(Bullet)

  // Back in the pool: the trail is cleared, so the next shot starts clean.
  void OnPush() override;

  // Template setting.
  Ref<TrailRenderer> m_pTrailRenderer;

 private:
  static const RegisterComponent<Bullet, Projectile> s_Registration;
};

class EnergyBullet : public Bullet {
  TORVANE_COMPONENT(EnergyBullet)

  // Back in the pool: every trail of the array is cleared.
  void OnPush() override;

  // Template setting.
  std::vector<Ref<TrailRenderer>> m_pTrailRendererArray;

 private:
  static const RegisterComponent<EnergyBullet, Bullet> s_Registration;
};

class GammaBullet : public Bullet {
  TORVANE_COMPONENT(GammaBullet)

  // Back in the pool with its trail kept as it was.
  void OnPush() override {}

 private:
  static const RegisterComponent<GammaBullet, Bullet> s_Registration;
};

class VerticalBullet : public Projectile {
  TORVANE_COMPONENT(VerticalBullet)

  // The base shot at a speed of its own.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;

 private:
  static const RegisterComponent<VerticalBullet, Projectile> s_Registration;
};

}  // namespace torvane
