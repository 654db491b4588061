/*
 * Runs the shared life of a buff. A derived cast calls Begin first; from then on Update either
 * sends the unit back through Return or moves it to its Anchor and hands the owner to OwnerStep.
 * Begin and OnPush form a pair around the owner's playing set: one inserts the kind, the other
 * erases it, so m_pOwner must stay set until OnPush has read it.
 */
#include "combat/BuffUnitBase.h"

#include "actors/Character.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<BuffUnitBase, PoolUnitBase> BuffUnitBase::s_Registration{{}};

void BuffUnitBase::OnNewGameObject() {
  if (Transform* pTransform = transform()) pTransform->SetPosition(StaticInfo::InvalidPos);
}

void BuffUnitBase::OnPush() {
  if (Character* pOwner = m_pOwner.Get()) pOwner->m_pPlayingBuffHashSet.erase(BuffType());
  m_pOwner.Reset();
}

void BuffUnitBase::ActiveEffect(bool bActive) {
  if (m_bActiveEffect == bActive) return;
  m_bActiveEffect = bActive;
  if (!bActive)
    if (Transform* pTransform = transform()) pTransform->SetPosition(StaticInfo::InvalidPos);
}

void BuffUnitBase::Begin(Character* pOwner) {
  m_pOwner = pOwner;
  if (pOwner) pOwner->m_pPlayingBuffHashSet.insert(BuffType());
}

float BuffUnitBase::RemainingLifetime() const { return m_fCollectTime - GameManager::m_fTime; }

float BuffUnitBase::CameraSqrDistance() const {
  const Character* pOwner = m_pOwner.Get();
  return pOwner ? pOwner->m_fCameraSqrDistance : 0.0f;
}

float BuffUnitBase::EffectSqrDistance(bool bForcedDetail) const {
  if (bForcedDetail) return 0.0f;
  const float fSqr = CameraSqrDistance();
  const float fFPS = Match::Instance ? Match::Instance->m_fFPS : 0.0f;
  // At 60 frames a second or more the real distance; slower, up to 10000 times farther.
  const float k = Mathf::Clamp01(fFPS * 0.01666f);
  // At 30 frames k is about 0.5, so a squared distance of 4 counts as roughly 20010; without a
  // match the rate is 0 and the full factor applies.
  return fSqr * 10000.0f + (fSqr - fSqr * 10000.0f) * k;
}

Vector3 BuffUnitBase::Anchor(Character& owner) const { return owner.LocalPosCache(); }

void BuffUnitBase::Return() {
  // BeforeReturn comes first because an override may still need m_pOwner, which OnPush clears.
  BeforeReturn();
  Collect();
}

void BuffUnitBase::Update() {
  if (!m_bActiveGo) return;
  if (m_fCollectTime < GameManager::m_fTime) {
    Return();
    return;
  }
  Character* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (pOwner->IsDie()) {
    Return();
    return;
  }
  ActiveEffect(pOwner->m_bIsVisable);
  // The position is written only while shown, otherwise a parked buff would be pulled back to its
  // owner.
  if (m_bActiveEffect)
    if (Transform* pTransform = transform()) pTransform->SetPosition(Anchor(*pOwner));
  OwnerStep(*pOwner);
}

}  // namespace torvane
