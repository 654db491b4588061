// The two moments at which a role's skill takes effect: when its skill state
// is prepared, and at the release event of the skill animation. A kind with
// no row here has no effect.

#include "actors/Role.h"
#include "combat/ExplosionKinds.h"
#include "combat/Magic.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/Transform.h"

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
    case EMagic::Barrage: StartBarrage(); break;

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
    case EMagic::SelfExplosion: {
      // The caster's own blast: 3 s of effect, 5 m around it.
      constexpr float kSeconds = 3.0f;
      constexpr float kRadius = 5.0f;
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pSelfExplosionPool)
        if (SelfExplosion* pBlast = pMatch->m_pSelfExplosionPool->Take(kSeconds)) {
          const Vector3 vAt = LocalPosCache();
          pBlast->transform()->SetPosition(vAt);
          pBlast->CastDamage(this, vAt, m_pCurrentMagic->m_fAttack, kRadius);
        }
      break;
    }

      // Skill bombs, balls, bolts and daggers.

      // Skill units.

      // Portals.

    default: break;
  }
}

}  // namespace torvane
