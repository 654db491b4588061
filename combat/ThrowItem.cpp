#include "combat/ThrowItem.h"

#include "actors/Character.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/BulletBlock.h"
#include "combat/Shield.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

constexpr float kLeastLength = 0.00001f;
// The blade leaves the hand this far in front of the thrower.
constexpr float kReleaseAhead = 0.3f;
// The local player's throw follows the head's aim this much more than the body's.
constexpr float kHeadAimBias = 0.4f;
constexpr float kFlightSeconds = 8.0f;
constexpr float kNextItemSeconds = 1.4f;
constexpr float kLostHeight = -100.0f;
constexpr float kMaxStickDepth = 0.5f;
// An axe bites a shield harder; a character takes half again the attack.
constexpr float kAxeOnShieldFactor = 4.5f;
constexpr float kCharacterFactor = 1.5f;
constexpr float kVehicleFactor = 0.2f;
constexpr float kRagdollForceDelay = 0.05f;

Vector3 UnitOrZero(Vector3 v) { return v.magnitude() < kLeastLength ? Vector3::zero() : v.normalized(); }

}  // namespace

// ---- Shared with grenades ----------------------------------------------------------

Vector3 throwing::AimDirection(Vector3 vFrom, const Role& owner) { return UnitOrZero(owner.m_vLookAtPos - vFrom); }

void throwing::AfterRelease(Role* pThrower, int32_t iSlot, float fDelay) {
  if (!pThrower) return;
  if (!pThrower->IsDie() && iSlot >= 0 && pThrower->m_pReloadSlotActionClock)
    pThrower->m_pReloadSlotActionClock->Begin(fDelay, 1, iSlot);
  if (pThrower->IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
}

float throwing::ThrownAttack(const Item& item) {
  const float fAttack = item.m_pInitialData ? item.m_pInitialData->m_fAttack : 0.0f;
  const Role* pThrower = item.m_pPreOwner.Get();
  return pThrower && pThrower->m_pCurrentData ? fAttack + pThrower->m_pCurrentData->m_fAttack : fAttack;
}

// ---- Thrown item -------------------------------------------------------------------

const RegisterComponent<ThrowItem, Item> ThrowItem::s_Registration{{
    {"m_pTrailRenderer", &ThrowItem::m_pTrailRenderer},
    {"m_fSpeedY", &ThrowItem::m_fSpeedY},
}};

void ThrowItem::Awake() {
  Item::Awake();
  m_bTrailEnabled = false;
  if (TrailRenderer* pTrail = m_pTrailRenderer.Get()) pTrail->SetEnabled(false);
}

void ThrowItem::EnabledTrailRenderer(bool bEnabled) {
  if (m_bTrailEnabled == bEnabled) return;
  m_bTrailEnabled = bEnabled;
  if (TrailRenderer* pTrail = m_pTrailRenderer.Get()) {
    // A new flight draws no line from where the last one ended.
    if (bEnabled) pTrail->Clear();
    pTrail->SetEnabled(bEnabled);
  }
}

void ThrowItem::OnPush() {
  Item::OnPush();
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(this);
  // Switched off where it stuck; its next throw needs its step.
  Enabled(true);
  EnabledTrailRenderer(false);
  transform()->SetParent(nullptr, true);
  m_bThrown = false;
}

void ThrowItem::OnDestroy() {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(this);
  Item::OnDestroy();
}

void ThrowItem::OnChargeStart() {
  if (Role* pOwner = m_pOwner.Get()) pOwner->SetAttackDirectionAnimator(throwing::kThrowAnimation);
  Item::OnChargeStart();
}

void ThrowItem::ResetCurrentData() {
  Item::ResetCurrentData();
  m_pCurrentData.m_iMagAmmo = 1;
}

float ThrowItem::Attack() { return throwing::ThrownAttack(*this); }

void ThrowItem::OnDamage() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  m_bStuck = false;
  m_fCollectTime = GameManager::m_fTime + kFlightSeconds;
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Add(this);
  m_bThrown = true;
  if (m_pFrequencyClock) m_pFrequencyClock->Restart();
  const int32_t iSlot = m_pStackItem ? m_pStackItem->m_iIndex : -1;

  const Vector3 vForward = pOwner->ForwardCache();
  m_vPosition = transform()->position() + vForward * kReleaseAhead;
  m_vDirection = throwing::AimDirection(m_vPosition, *pOwner);
  if (pOwner->IsLocalPlayer())
    if (const Transform* pHeadAim = pOwner->m_pHeadAim.Get()) {
      const Vector3 vHead = pHeadAim->forward();
      const float fWeight = Mathf::Clamp01(Vector3::Dot(vHead, vForward) + kHeadAimBias);
      m_vDirection = UnitOrZero(Vector3::LerpUnclamped(vHead, m_vDirection, fWeight));
    }

  // Leaves the backpack: the thrower becomes the previous owner.
  InViewBeThrow(Vector3::zero(), 1);
  // The flight is its own: a body would fall under it.
  IsKinematicRigidbody(true);
  Optimize(true);
  throwing::AfterRelease(pOwner, iSlot, kNextItemSeconds);
  if (pOwner->IsLocalPlayer()) EnabledTrailRenderer(true);
}

void ThrowItem::Update() {
  if (!m_bThrown) {
    Item::Update();
    return;
  }
  const float fNow = GameManager::m_fTime;
  if (m_fCollectTime > fNow) {
    if (!m_bStuck) {
      const float fDeltaTime = GameManager::m_fDeltaTime;
      const Vector3 vOld = m_vPosition;
      // The step uses the direction of the last frame; the fall bends the next one.
      m_vPosition += m_vDirection * (fDeltaTime * (m_pInitialData ? m_pInitialData->m_fBoltFlySpeed : 0.0f));
      m_vDirection.y -= fDeltaTime * m_fSpeedY;
      // Cast before the move: the line starts inside the item's own collider,
      // which it therefore does not hit.
      const bool bHit = Physics::Linecast(vOld, m_vPosition, m_vRaycastHit,
                                          StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask,
                                          QueryTriggerInteraction::Ignore);
      Transform* pTransform = transform();
      pTransform->SetPosition(m_vPosition);
      if (m_vDirection.sqrMagnitude() > 0.0f)
        pTransform->SetRotation(Quaternion::FromToRotation(Vector3::forward(), m_vDirection));
      if (bHit) {
        OnImpact();
        if (!m_bActiveGo) return;
      }
    }
  } else if (!transform()->parent()) {
    Collect();
    return;
  }
  if (m_vPosition.y < kLostHeight) Collect();
}

void ThrowItem::Stick() {
  Transform* pTransform = transform();
  pTransform->SetPosition(m_vRaycastHit.point - pTransform->forward() * Random::Range(0.0f, kMaxStickDepth));
  m_vPosition = pTransform->position();
}

void ThrowItem::HangIn(Transform* pHolder, std::vector<Ref<PoolUnitBase>>& pStuckList) {
  Stick();
  transform()->SetParent(pHolder, true);
  EnabledCollider(false);
  pStuckList.emplace_back(this);
  // Its step stops; the holder returns it with itself.
  Enabled(false);
}

void ThrowItem::OnImpact() {
  Collider* pCollider = m_vRaycastHit.collider.Get();
  if (!pCollider) return;
  const int32_t iLayer = pCollider->gameObject()->layer();
  const int32_t iBit = 1 << iLayer;
  Role* pThrower = m_pPreOwner.Get();
  const ETeam eThrowerTeam = pThrower ? pThrower->m_eTeam : ETeam::None;
  GameObject* pRoot = pCollider->transform()->root()->gameObject();

  if (iBit & StaticInfo::BulletBlockLayerMask) {
    const BulletBlock* pBlock = pCollider->GetComponent<BulletBlock>();
    if (!pBlock || pBlock->m_eTeam != eThrowerTeam) Collect();
    return;
  }
  if (iBit & StaticInfo::ItemLayerMask) {
    Item* pItem = pCollider->GetComponent<Item>();
    // Its own collider, met at the end of the step, is no hit.
    if (!pItem || pItem == this) return;
    Shield* pShield = dynamic_cast<Shield*>(pItem);
    if (!pShield) {
      // A weapon lying about: the blade stays where it met it, as in the
      // ground, and goes back at its collect time.
      Stick();
      m_bStuck = true;
      return;
    }
    const Role* pWearer = pShield->m_pOwner.Get();
    if (!pWearer || pWearer->m_eTeam == eThrowerTeam) return;
    m_bStuck = true;
    EnabledTrailRenderer(false);
    const bool bAxe =
        m_pInitialData && GameUtility::HasTrunkItemType(m_pInitialData->m_iTrunkItemType, ETrunkItemType::Axe);
    const float fAttack = Attack();
    pShield->Block(bAxe ? fAttack * kAxeOnShieldFactor : fAttack, pThrower);
    // A shield broken by this blow has gone back to its pool: nothing to hang in.
    if (pShield->m_pCurrentData.m_fHealth <= 0.0f) {
      Collect();
      return;
    }
    HangIn(pShield->transform(), pShield->m_pArrowList);
    return;
  }
  if (iBit & StaticInfo::CharacterLayerMask) {
    Character* pTarget = pRoot->GetComponent<Character>();
    if (!pTarget || (pThrower && pTarget->m_iId == pThrower->m_iId) || pTarget->m_pInvincibleClock.IsRunning()) return;
    const Vector3 vForward = transform()->forward();
    EnabledTrailRenderer(false);
    m_bStuck = true;
    const float fDamage = Attack() * kCharacterFactor;
    const bool bHead = pTarget->BeHit(pThrower, fDamage, iLayer);
    const bool bLocal = pThrower && pThrower->IsLocalPlayer();
    if (bLocal || pTarget->m_bIsVisable)
      pTarget->BeHitEffect(this, bLocal, m_vRaycastHit.point, vForward, bHead);
    if (pTarget->IsDie() && pTarget->m_bIsVisable)
      pTarget->RagdollMuscleAddForce(pCollider->transform(), vForward * GameUtility::DeathImpactForce(iLayer, fDamage),
                                     m_vRaycastHit.point, kRagdollForceDelay);
    // Hangs in the bone hit until the character's stuck things are collected.
    HangIn(pCollider->transform(), pTarget->m_pArrowList);
    return;
  }
  if (iBit & StaticInfo::VehicleLayerMask) {
    Vehicle* pVehicle = pRoot->GetComponent<Vehicle>();
    if (!pVehicle) return;
    pVehicle->BeHit(Attack() * kVehicleFactor);
    Collect();
    return;
  }
  if (iBit & StaticInfo::GroundMask) {
    Stick();
    m_bStuck = true;
  }
  // Any other layer (obstacle, prop) lets it fly on.
}

}  // namespace torvane
