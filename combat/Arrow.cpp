#include "combat/Arrow.h"

#include "actors/Prop.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/BulletBlock.h"
#include "combat/Shield.h"
#include "content/Item.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// The fall of the direction per second, whatever the template says.
constexpr float kFall = 0.13f;
// An arrow that falls below this height is gone.
constexpr float kLowestHeight = -100.0f;
// How deep the point goes in, at most (metres along the arrow).
constexpr float kMostSinkDepth = 0.5f;
constexpr float kCharacterDamageFactor = 1.5f;
constexpr float kShieldDamageFactor = 0.3f;
constexpr float kVehicleOrPropDamageFactor = 0.2f;
constexpr float kRagdollForceDelay = 0.05f;

}  // namespace

const RegisterComponent<Arrow, Projectile> Arrow::s_Registration{{
    {"m_pTrailRenderer", &Arrow::m_pTrailRenderer},
}};

void Arrow::Awake() {
  Projectile::Awake();
  // A new arrow has not flown: its trail starts off.
  const TrailRenderer* pTrail = m_pTrailRenderer.Get();
  m_bTrailEnabled = pTrail && pTrail->enabled();
  EnabledTrailRenderer(false);
}

void Arrow::EnabledTrailRenderer(bool bEnabled) {
  if (m_bTrailEnabled == bEnabled) return;
  m_bTrailEnabled = bEnabled;
  if (TrailRenderer* pTrail = m_pTrailRenderer.Get()) pTrail->SetEnabled(bEnabled);
}

void Arrow::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  m_bStuck = false;
  if (!IsOwnerLocalPlayer()) return;
  // The trail must start at the bow, not where the arrow last lay.
  transform()->SetPosition(m_vPosition);
  EnabledTrailRenderer(true);
}

void Arrow::OnPush() {
  Projectile::OnPush();
  SetEnabled(true);
  EnabledTrailRenderer(false);
  transform()->SetParent(nullptr, true);
}

void Arrow::Update() {
  if (m_fCollectTime > GameManager::m_fTime) {
    if (!m_bStuck) {
      const float fDeltaTime = GameManager::m_fDeltaTime;
      const Vector3 vOldPosition = m_vPosition;
      m_vPosition += m_vDirection * (fDeltaTime * m_fSpeed);
      m_vDirection.y -= kFall * fDeltaTime;
      transform()->SetPositionAndRotation(m_vPosition, Quaternion::FromToRotation(StaticInfo::m_vForward, m_vDirection));
      CastStep(vOldPosition);
    }
  } else if (!transform()->parent()) {
    Collect();
  }
  if (m_bActiveGo && m_vPosition.y < kLowestHeight) Collect();
}

void Arrow::Sink() {
  const Vector3 vForward = transform()->forward();
  m_vPosition = m_vRaycastHit.point - vForward * Random::Range(0.0f, kMostSinkDepth);
  transform()->SetPosition(m_vPosition);
}

void Arrow::Hang(Transform* pParent, std::vector<Ref<PoolUnitBase>>& pHolderList) {
  Sink();
  transform()->SetParent(pParent, true);
  pHolderList.emplace_back(this);
  SetEnabled(false);
}

void Arrow::OnImpact() {
  Collider* pCollider = m_vRaycastHit.collider.Get();
  if (!pCollider) return;
  const int32_t iLayer = pCollider->gameObject()->layer();
  const int32_t iBit = 1 << iLayer;
  Role* pOwner = m_pOwner.Get();
  const ETeam eOwnerTeam = pOwner ? pOwner->m_eTeam : ETeam::None;
  GameObject* pRoot = pCollider->transform()->root()->gameObject();

  if (iBit & StaticInfo::BulletBlockLayerMask) {
    const BulletBlock* pBlock = pCollider->GetComponent<BulletBlock>();
    if (pBlock && pBlock->m_eTeam == eOwnerTeam) return;
    Collect();
    return;
  }
  if (iBit & StaticInfo::ItemLayerMask) {
    Item* pItem = pCollider->GetComponent<Item>();
    const Role* pItemOwner = pItem ? pItem->m_pOwner.Get() : nullptr;
    if (!pItemOwner || pItemOwner->m_eTeam == eOwnerTeam) return;
    m_bStuck = true;
    EnabledTrailRenderer(false);
    if (auto* pShield = dynamic_cast<Shield*>(pItem)) {
      // Blocking may break the shield, which then returns what hangs in it:
      // the arrow hangs first, so it goes with the shield.
      Hang(pShield->transform(), pShield->m_pArrowList);
      pShield->Block(WeaponAttack() * kShieldDamageFactor, pOwner);
      return;
    }
    // Nothing would ever return an arrow hung on a weapon: it stays where it
    // hit, unparented, until its lifetime ends, as in the ground.
    Sink();
    return;
  }
  if (iBit & StaticInfo::CharacterLayerMask) {
    Character* pTarget = pRoot->GetComponent<Character>();
    if (!pTarget || (pOwner && pTarget->m_iId == pOwner->m_iId)) return;
    if (pTarget->m_pInvincibleClock.IsRunning()) return;
    HitCharacter(*pTarget, *pCollider, iLayer);
    return;
  }
  if (iBit & StaticInfo::GroundMask) {
    Sink();
    m_bStuck = true;
    return;
  }
  if (iBit & StaticInfo::VehicleLayerMask) {
    Vehicle* pVehicle = pRoot->GetComponent<Vehicle>();
    if (!pVehicle) return;
    pVehicle->BeHit(WeaponAttack() * kVehicleOrPropDamageFactor);
    Collect();
    return;
  }
  if (iBit & StaticInfo::PropLayerMask) {
    if (Prop* pProp = pRoot->GetComponent<Prop>()) pProp->BeHit(pOwner, WeaponAttack() * kVehicleOrPropDamageFactor);
    Collect();
  }
  // Any other layer of the cast ("Obstacle") lets it through.
}

void Arrow::HitCharacter(Character& target, Collider& collider, int32_t iLayer) {
  const Vector3 vForward = transform()->forward();
  EnabledTrailRenderer(false);
  m_bStuck = true;
  const float fDamage = WeaponAttack() * kCharacterDamageFactor;
  // Kept across the hit: a death may return the character, and this arrow
  // with it, before the hit returns.
  const Ref<Character> pTarget(&target);
  const Ref<Collider> pCollider(&collider);
  const bool bHead = target.BeHit(m_pOwner.Get(), fDamage, iLayer);
  if (!pTarget || !pCollider) return;
  const bool bLocal = IsOwnerLocalPlayer();
  if (bLocal || target.m_bIsVisable)
    target.BeHitEffect(m_pItem.Get(), bLocal, m_vRaycastHit.point, vForward, bHead);
  if (target.IsDie() && target.m_bIsVisable) {
    const float fPush = GameUtility::DeathImpactForce(iLayer, fDamage);
    target.RagdollMuscleAddForce(collider.transform(), vForward * fPush, m_vRaycastHit.point, kRagdollForceDelay);
  }
  if (!pTarget || !pCollider) return;
  Hang(collider.transform(), target.m_pArrowList);
}

}  // namespace torvane
