// The Barrage skill's repeated missiles.

#include <memory>

#include "actors/Role.h"
#include "combat/Missile.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr float kBarrageInterval = 0.05f;
constexpr int32_t kBarrageMissiles = 80;
constexpr float kMissileSeconds = 4.0f;
// The missiles leave from this far behind the hip.
constexpr float kBehindHip = 0.5f;

}  // namespace

void Role::StartBarrage() {
  if (!m_pBarrageActionClock)
    m_pBarrageActionClock = std::make_unique<ActionClock>(ActionClock::Action{this, &Role::FireBarrageMissile});
  m_pBarrageActionClock->Begin(kBarrageInterval, kBarrageMissiles);
}

void Role::FireBarrageMissile() {
  // The clock leaves at the end of this tick; this missile still flies.
  if (IsDie() && m_pBarrageActionClock) m_pBarrageActionClock->Stop();
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pMissilePool) return;
  const Vector3 vOrigin = OffsetHipPos() - ForwardCache() * kBehindHip;
  Missile* pMissile = pMatch->m_pMissilePool->Take(kMissileSeconds);
  if (!pMissile) return;
  pMissile->Shot(this, vOrigin, (m_vLookAtPos - vOrigin).normalized());
}

}  // namespace torvane
