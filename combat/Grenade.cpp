/*
 * Carries a grenade from the release to the blast. OnDamage arms it by listing it with the match's
 * damaging units, restarting the fuse clock and throwing the body. Update polls that clock and
 * calls Explode, which takes an Explosion from the match's pool and ends with Collect. The blast
 * needs both m_bThrown and a live clock.
 */
#include "combat/Grenade.h"

#include "actors/Role.h"
#include "combat/Explosion.h"
#include "combat/ThrowItem.h"
#include "content/StackItem.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr float kReleaseAhead = 0.3f;
constexpr float kNextItemSeconds = 0.8f;
constexpr float kExplosionSeconds = 3.0f;

}  // namespace

const RegisterComponent<Grenade, Item> Grenade::s_Registration{{
    {"m_fExplosionRadius", &Grenade::m_fExplosionRadius},
}};

void Grenade::OnPush() {
  Item::OnPush();
  // Explode has already removed it after a blast; this covers a grenade pushed back while still
  // armed.
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(this);
  m_bThrown = false;
  gameObject()->SetLayer(StaticInfo::ItemLayer);
}

void Grenade::OnDestroy() {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(this);
  Item::OnDestroy();
}

void Grenade::OnChargeStart() {
  if (Role* pOwner = m_pOwner.Get()) pOwner->SetAttackDirectionAnimator(throwing::kThrowAnimation);
  Item::OnChargeStart();
}

void Grenade::ResetCurrentData() {
  Item::ResetCurrentData();
  m_pCurrentData.m_iMagAmmo = 1;
}

float Grenade::Attack() { return throwing::ThrownAttack(*this); }

void Grenade::OnDamage() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Add(this);
  m_bThrown = true;
  gameObject()->SetLayer(StaticInfo::ObstacleLayer);
  // The fuse: the use interval from now.
  if (m_pFrequencyClock) m_pFrequencyClock->Restart();
  const int32_t iSlot = m_pStackItem ? m_pStackItem->m_iIndex : -1;

  Rigidbody* pBody = m_bNoRigidbody ? nullptr : m_pRigidbody.Get();
  // Only the aim uses this point, 0.3 ahead of the body along the owner's forward; the body itself
  // is not moved there.
  const Vector3 vFrom = (pBody ? pBody->position() : transform()->position()) + pOwner->ForwardCache() * kReleaseAhead;
  const Vector3 vDirection = throwing::AimDirection(vFrom, *pOwner);
  // One force, not an impulse: the body takes it over one physics step.
  InViewBeThrow(vDirection * m_pCurrentData.m_fBoltFlySpeed, 1);
  Optimize(true);
  throwing::AfterRelease(pOwner, iSlot, kNextItemSeconds);
}

void Grenade::Update() {
  Item::Update();
  if (!m_bActiveGo) return;
  if (m_bThrown && m_pFrequencyClock && m_pFrequencyClock->FireOnce()) Explode();
}

// Update tests the clock before it fires, so dropping the clock prevents a second blast while
// m_bThrown is still true.
void Grenade::Explode() {
  // Spent: the next ResetCurrentData makes a new clock.
  m_pFrequencyClock.reset();
  const Vector3 vAt = transform()->position();
  Match* pMatch = Match::Instance;
  if (pMatch && pMatch->m_pExplosionPool)
    if (Explosion* pExplosion = pMatch->m_pExplosionPool->Take(kExplosionSeconds)) {
      pExplosion->transform()->SetPosition(vAt);
      pExplosion->CastDamage(m_pPreOwner.Get(), vAt, Attack(), m_fExplosionRadius);
    }
  if (pMatch) pMatch->m_pAllDamageUnitHashSet.Remove(this);
  // Last, since position, attack and previous owner are read from this grenade above; it runs even
  // when no explosion was taken.
  Collect();
}

}  // namespace torvane
