#include "combat/BuffUnitBase.h"

#include "actors/Character.h"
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

float BuffUnitBase::EffectSqrDistance(bool bForcedDetail) const {
  if (bForcedDetail) return 0.0f;
  const Character* pOwner = m_pOwner.Get();
  const float fSqr = pOwner ? pOwner->m_fCameraSqrDistance : 0.0f;
  const float fFPS = Match::Instance ? Match::Instance->m_fFPS : 0.0f;
  // At 60 frames a second or more the real distance; slower, up to 10000 times farther.
  const float k = Mathf::Clamp01(fFPS * 0.01666f);
  return fSqr * 10000.0f + (fSqr - fSqr * 10000.0f) * k;
}

Vector3 BuffUnitBase::Anchor(Character& owner) const { return owner.LocalPosCache(); }

void BuffUnitBase::Update() {
  PoolUnitBase::Update();
  if (!m_bActiveGo) return;
  Character* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (pOwner->IsDie()) {
    Collect();
    return;
  }
  ActiveEffect(pOwner->m_bIsVisable);
  if (m_bActiveEffect)
    if (Transform* pTransform = transform()) pTransform->SetPosition(Anchor(*pOwner));
}

}  // namespace torvane
