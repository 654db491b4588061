#include "combat/Projectile.h"

#include "actors/Role.h"
#include "combat/ImpactAudio.h"
#include "content/Item.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

namespace {
constexpr float kFlyAudioDelay = 0.1f;
}  // namespace

const RegisterComponent<Projectile, PoolUnitBase> Projectile::s_Registration{{
    {"m_pAudioSource", &Projectile::m_pAudioSource},
    {"m_pAudioClipArray", &Projectile::m_pAudioClipArray},
    {"m_fSpeedY", &Projectile::m_fSpeedY},
}};

void Projectile::Awake() {
  PoolUnitBase::Awake();
  m_pAudioClips = LoadAudioClips(m_pAudioClipArray);
}

void Projectile::OnNewGameObject() {
  SetDrawnAudioClip(m_pAudioSource.Get(), m_pAudioClips);
}

void Projectile::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  m_pOwner = pOwner;
  Item* pItem = pOwner ? pOwner->m_pAcitveItem.Get() : nullptr;
  m_pItem = pItem;
  // An empty hand flies nowhere unless the kind sets its own speed; the
  // place is always this shot's, never the last use's.
  m_fSpeed = pItem ? pItem->m_pCurrentData.m_fBoltFlySpeed : 0.0f;
  m_vPosition = vPosition;
  m_vDirection = vDirection;
}

void Projectile::PlayFlyAudio() {
  if (m_pAudioSource) m_pAudioSource->PlayDelayed(kFlyAudioDelay);
}

float Projectile::WeaponAttack() const {
  Item* pItem = m_pItem.Get();
  return pItem ? pItem->Attack() : 0.0f;
}

void Projectile::Update() {
  if (m_fCollectTime <= GameManager::m_fTime) {
    Collect();
    return;
  }
  const float fDeltaTime = GameManager::m_fDeltaTime;
  const Vector3 vOldPosition = m_vPosition;
  // The step uses the direction of the last frame; gravity bends the next one.
  m_vPosition += m_vDirection * (fDeltaTime * m_fSpeed);
  m_vDirection.y -= fDeltaTime * m_fSpeedY;
  transform()->SetLocalPosition(m_vPosition);
  if (Physics::Linecast(vOldPosition, m_vPosition, m_vRaycastHit,
                        StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask,
                        QueryTriggerInteraction::Ignore))
    OnImpact();
}

void Projectile::OnImpact() {
  Collider* pCollider = m_vRaycastHit.collider.Get();
  if (!pCollider) return;
  const int32_t iLayerBit = 1 << pCollider->gameObject()->layer();
  if (iLayerBit & StaticInfo::GroundMask) Collect();
}

}  // namespace torvane
