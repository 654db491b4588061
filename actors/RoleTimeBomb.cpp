// The skills that fire bombs, balls, bolts and daggers, and the TimeBomb
// skill's repeated bombs.

#include <memory>

#include "actors/Role.h"
#include "combat/SkillBolts.h"
#include "combat/SkillBombs.h"
#include "core/ObjectPool.h"
#include "match/Match.h"

namespace torvane {

namespace {

constexpr float kTimeBombInterval = 0.5f;
constexpr int32_t kTimeBombCount = 3;
// Lifetimes of the projectiles, in seconds.
constexpr float kTimeBombSeconds = 5.0f;
constexpr float kStunKnifeSeconds = 5.0f;
constexpr float kBoltSeconds = 2.0f;
constexpr float kHealBallSeconds = 3.5f;
constexpr float kPushBombSeconds = 4.0f;
constexpr float kPinBallSeconds = 15.0f;
constexpr float kDaggerSeconds = 5.0f;
// The daggers leave from just above the head, fanned about the up axis.
constexpr float kDaggerRise = 0.2f;
constexpr float kDaggerAngles[] = {0.0f, -20.0f, -40.0f, 20.0f, 40.0f};

// One projectile from the match's pool, shot with the role.
template <class T>
void ShootFrom(Role& role, std::shared_ptr<UnitPool<T>> Match::*pPool, float fLifeTime, Vector3 vOrigin,
               Vector3 vDirection) {
  Match* pMatch = Match::Instance;
  // With no match, no pool or nothing to take from it, the shot is simply left out.
  if (!pMatch || !(pMatch->*pPool)) return;
  if (T* pUnit = (pMatch->*pPool)->Take(fLifeTime)) pUnit->Shot(&role, vOrigin, vDirection);
}

}  // namespace

void Role::ReleaseSkillProjectile(EMagic eMagic) {
  const SkillShot shot = HipShot();
  const Vector3 vForward = ForwardCache();
  switch (eMagic) {
    case EMagic::StunKnife:
      ShootFrom(*this, &Match::m_pStunKnifePool, kStunKnifeSeconds, shot.vOrigin, shot.vDirection);
      break;
    case EMagic::AbsorbBomb:
      ShootFrom(*this, &Match::m_pAbsorbBombPool, kBoltSeconds, shot.vOrigin, shot.vDirection);
      break;
    case EMagic::RopeBolt: ShootFrom(*this, &Match::m_pRopeBoltPool, kBoltSeconds, shot.vOrigin, shot.vDirection); break;
    case EMagic::ShieldBolt:
      ShootFrom(*this, &Match::m_pShieldBoltPool, kBoltSeconds, shot.vOrigin, shot.vDirection);
      break;
    case EMagic::HealBall:
      ShootFrom(*this, &Match::m_pHealBallPool, kHealBallSeconds, shot.vOrigin, shot.vDirection);
      break;
    case EMagic::PushBomb:
      // Starts one length of the forward vector ahead of the hip origin, and the pin ball two,
      // while the other hip shots leave from the origin itself.
      ShootFrom(*this, &Match::m_pPushBombPool, kPushBombSeconds, shot.vOrigin + vForward, shot.vDirection);
      break;
    case EMagic::PinBall:
      ShootFrom(*this, &Match::m_pPinBallPool, kPinBallSeconds, shot.vOrigin + vForward * 2.0f, shot.vDirection);
      break;
    case EMagic::PoisonedDagger: {
      const Vector3 vOrigin = OffsetHeadPos() + Vector3::up() * kDaggerRise;
      // Aimed from the daggers' own origin above the head, not from the hip, so that the middle
      // one heads for the look-at point.
      const Vector3 vToLookAt = m_vLookAtPos - vOrigin;
      // A look-at point on top of the origin gives no direction, and all five daggers are then
      // shot with a zero vector.
      const Vector3 vAim = vToLookAt.magnitude() >= 1e-5f ? vToLookAt.normalized() : Vector3::zero();
      // Five daggers, 20 degrees apart, cover 80 degrees in all. Turning about the world's up axis
      // keeps each one's climb or dip the same as the aim's.
      for (const float fAngle : kDaggerAngles)
        ShootFrom(*this, &Match::m_pPoisonedDaggerPool, kDaggerSeconds, vOrigin,
                  Quaternion::AngleAxis(fAngle, Vector3::up()) * vAim);
      break;
    }
    default: break;
  }
}

void Role::StartTimeBomb() {
  // The clock is built on first use and kept, so a role that doesn't cast this skill carries none;
  // later casts begin the same clock again.
  if (!m_pTimeBombActionClock)
    m_pTimeBombActionClock = std::make_unique<ActionClock>(ActionClock::Action{this, &Role::FireTimeBomb});
  m_pTimeBombActionClock->Begin(kTimeBombInterval, kTimeBombCount);
}

void Role::FireTimeBomb() {
  // The clock leaves at the end of this tick; this bomb still flies.
  if (IsDie() && m_pTimeBombActionClock) m_pTimeBombActionClock->Stop();
  // Asked for anew at each bomb, so the later ones follow where the role stands and aims by then.
  const SkillShot shot = HipShot();
  ShootFrom(*this, &Match::m_pTimeBombPool, kTimeBombSeconds, shot.vOrigin + ForwardCache(), shot.vDirection);
}

}  // namespace torvane
