// The two moments at which a role's skill takes effect: when its skill state
// is prepared, and at the release event of the skill animation. A kind with
// no row here has no effect.

#include "actors/Role.h"
#include "combat/Magic.h"
#include "match/Portals.h"

namespace torvane {

Role::SkillShot Role::HipShot() {
  SkillShot shot;
  shot.vOrigin = OffsetHipPos();
  const Vector3 vToLookAt = m_vLookAtPos - shot.vOrigin;
  if (vToLookAt.magnitude() >= 1e-5f) shot.vDirection = vToLookAt.normalized();
  return shot;
}

void Role::MagicTrigger() {
  if (!m_pCurrentMagic) return;
  switch (m_pCurrentMagic->m_eMagic) {
      // Heals, moves and buffs.

      // Missiles.

      // Skill units.

      // Jet pack.

    default: break;
  }
}

void Role::MagicRelease() {
  if (!m_pCurrentMagic) return;
  switch (m_pCurrentMagic->m_eMagic) {
      // Heals and buffs.

      // Blasts.

      // Skill bombs, balls, bolts and daggers.

      // Skill units.

      // Portals.
    case EMagic::Portal: Portal::OpenPair(this); break;

    default: break;
  }
}

}  // namespace torvane
