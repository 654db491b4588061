/*
 * Flies a projectile frame by frame and settles what it strikes. Shot stores shooter, item, speed
 * and path; Update moves the projectile and passes the old position to CastStep, which leaves a
 * hit in m_vRaycastHit for OnImpact. DispatchByLayer reads that hit, applies the damage and
 * returns a row, from which OnImpact chooses between flying on and collecting. m_vPosition and
 * m_vDirection carry the flight between frames; the transform only follows the position.
 */
#include "combat/Projectile.h"

#include <algorithm>
#include <cmath>

#include "actors/Prop.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/BulletBlock.h"
#include "combat/ImpactAudio.h"
#include "combat/ImpactEffect.h"
#include "combat/Shield.h"
#include "content/Item.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr float kFlyAudioDelay = 0.1f;
// Vehicles and props take this share of a projectile's attack.
constexpr float kVehicleOrPropDamageFactor = 0.2f;
constexpr float kRagdollForceDelay = 0.05f;
// The impact effect: shown within this view angle and squared distance (or
// always for the local player's shots), its detail chosen by the nearer two.
constexpr float kViewAngle = 60.0f;
constexpr float kShowSqrDistance = 2500.0f;
constexpr float kFullDetailSqrDistance = 500.0f;
constexpr float kDebrisSqrDistance = 1000.0f;
constexpr float kImpactEffectSeconds = 3.0f;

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

void Projectile::OnNewGameObject() { SetDrawnAudioClip(m_pAudioSource.Get(), m_pAudioClips); }

void Projectile::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  m_pOwner = pOwner;
  // The item is fixed here, so changing weapons in flight does not change whose attack counts,
  // though the attack itself is read at impact.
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

bool Projectile::IsOwnerLocalPlayer() const {
  const Role* pOwner = m_pOwner.Get();
  return pOwner && pOwner->IsLocalPlayer();
}

void Projectile::Update() {
  if (m_fCollectTime <= GameManager::m_fTime) {
    // Returning at once keeps a collected projectile from moving or hitting anything in this
    // frame.
    Collect();
    return;
  }
  const float fDeltaTime = GameManager::m_fDeltaTime;
  const Vector3 vOldPosition = m_vPosition;
  // The step uses the direction of the last frame; gravity bends the next one.
  m_vPosition += m_vDirection * (fDeltaTime * m_fSpeed);
  // The direction is not made unit length again, so a falling shot gains speed: with m_fSpeedY
  // 0.5, a 0.02 s frame lowers y by 0.01.
  m_vDirection.y -= fDeltaTime * m_fSpeedY;
  transform()->SetLocalPosition(m_vPosition);
  CastStep(vOldPosition);
}

void Projectile::CastStep(Vector3 vFrom) {
  // Casting over the whole step keeps a fast shot from skipping thin colliders: at speed 100, a
  // 0.02 s frame covers 2 units.
  if (Physics::Linecast(vFrom, m_vPosition, m_vRaycastHit,
                        StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask,
                        QueryTriggerInteraction::Ignore))
    OnImpact();
}

void Projectile::OnImpact() {
  const ImpactResult result = DispatchByLayer();
  switch (result.eRow) {
    case EImpactRow::FlyOn:
      return;
    case EImpactRow::Ground:
      ShowImpactEffect(kSurfaceKind);
      break;
    case EImpactRow::Done:
    case EImpactRow::Character:
      break;
  }
  Collect();
}

Projectile::ImpactResult Projectile::DispatchByLayer() {
  ImpactResult result;
  Collider* pCollider = m_vRaycastHit.collider.Get();
  if (!pCollider) return result;
  const int32_t iLayer = pCollider->gameObject()->layer();
  // The masks hold one bit per layer, so the index is shifted first: layer 9 gives 512.
  const int32_t iBit = 1 << iLayer;
  Role* pOwner = m_pOwner.Get();
  // A shot whose shooter is gone counts as side None in the block and shield tests.
  const ETeam eOwnerTeam = pOwner ? pOwner->m_eTeam : ETeam::None;
  // Characters, vehicles and props are looked up on the root, since the collider hit may belong to
  // a child; blocks and shields are read from the collider itself.
  GameObject* pRoot = pCollider->transform()->root()->gameObject();

  if (iBit & StaticInfo::BulletBlockLayerMask) {
    const BulletBlock* pBlock = pCollider->GetComponent<BulletBlock>();
    // A block of the shooter's side lets the shot through; a collider on this layer without a
    // BulletBlock stops it.
    if (pBlock && pBlock->m_eTeam == eOwnerTeam) return result;
    ShowImpactEffect(kSurfaceKind);
    result.eRow = EImpactRow::Done;
    return result;
  }
  if (iBit & StaticInfo::ItemLayerMask) {
    Shield* pShield = pCollider->GetComponent<Shield>();
    const Role* pShieldOwner = pShield ? pShield->m_pOwner.Get() : nullptr;
    // Past this line pShield is set as well, because a shield owner can only come from a shield.
    if (!pShieldOwner || pShieldOwner->m_eTeam == eOwnerTeam) return result;
    pShield->Block(WeaponAttack(), pOwner);
    ShowImpactEffect(kShieldKind);
    result.eRow = EImpactRow::Done;
    return result;
  }
  if (iBit & StaticInfo::CharacterLayerMask) {
    // No team test: a team-mate is hit exactly like a rival.
    Character* pTarget = pRoot->GetComponent<Character>();
    // Ids are compared so that shooters cannot hit themselves; an invincible target is likewise
    // flown through, by the next test.
    if (!pTarget || (pOwner && pTarget->m_iId == pOwner->m_iId)) return result;
    if (pTarget->m_pInvincibleClock.IsRunning()) return result;
    const Vector3 vForward = transform()->forward();
    // Read once so that the hit and the death push use the same attack; IsDie is asked after
    // BeHit, so this hit's outcome counts.
    const float fDamage = WeaponAttack();
    const bool bHead = pTarget->BeHit(pOwner, fDamage, iLayer);
    const bool bLocal = IsOwnerLocalPlayer();
    if (bLocal || pTarget->m_bIsVisable)
      pTarget->BeHitEffect(m_pItem.Get(), bLocal, m_vRaycastHit.point, vForward, bHead);
    if (pTarget->IsDie() && pTarget->m_bIsVisable) {
      const float fPush = GameUtility::DeathImpactForce(iLayer, fDamage);
      pTarget->RagdollMuscleAddForce(pCollider->transform(), vForward * fPush, m_vRaycastHit.point, kRagdollForceDelay);
    }
    result.eRow = EImpactRow::Character;
    result.pCharacter = pTarget;
    return result;
  }
  if (iBit & StaticInfo::GroundMask) {
    result.eRow = EImpactRow::Ground;
    return result;
  }
  if (iBit & StaticInfo::VehicleLayerMask) {
    if (Vehicle* pVehicle = pRoot->GetComponent<Vehicle>())
      pVehicle->BeHit(WeaponAttack() * kVehicleOrPropDamageFactor);
    ShowImpactEffect(kSurfaceKind);
    result.eRow = EImpactRow::Done;
    return result;
  }
  if (iBit & StaticInfo::PropLayerMask) {
    if (Prop* pProp = pRoot->GetComponent<Prop>()) pProp->BeHit(pOwner, WeaponAttack() * kVehicleOrPropDamageFactor);
    ShowImpactEffect(kSurfaceKind);
    result.eRow = EImpactRow::Done;
  }
  // Any other layer of the cast ("Obstacle") lets it through.
  return result;
}

bool Projectile::ImpactShown(float& fSqrDistance) const {
  const Vector3 vCamera = CameraManager::GetCachedPosition();
  const Vector3 vForward = CameraManager::GetCachedForward();
  const Vector3 vToImpact = m_vPosition - vCamera;
  fSqrDistance = vToImpact.sqrMagnitude();
  const float fLengths = vToImpact.magnitude() * vForward.magnitude();
  // At the camera itself the length product is near zero and the angle undefined, so the view test
  // is skipped; the clamp keeps rounding from handing acos a value outside its range.
  if (fLengths >= 1e-15f) {
    const float fCos = std::clamp(Vector3::Dot(vToImpact, vForward) / fLengths, -1.0f, 1.0f);
    if (std::acos(fCos) * Mathf::Rad2Deg >= kViewAngle) return false;
  }
  return fSqrDistance < kShowSqrDistance || IsOwnerLocalPlayer();
}

void Projectile::ShowImpactEffect(int32_t iKind) {
  float fSqrDistance = 0.0f;
  if (!ImpactShown(fSqrDistance)) return;
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pImpactConcretePool) return;
  ImpactEffect* pEffect = pMatch->m_pImpactConcretePool->Take(kImpactEffectSeconds);
  if (!pEffect) return;
  pEffect->transform()->SetPositionAndRotation(
      m_vRaycastHit.point, Quaternion::FromToRotation(StaticInfo::m_vForward, m_vRaycastHit.normal));
  // For a surface hit by someone else's shot, squared distances of 400, 800 and 1600 give levels
  // 3, 2 and 1; the local player's shots get 3 at any distance.
  int32_t iLevel = 1;
  if (iKind == kShieldKind)
    iLevel = 4;
  else if (fSqrDistance < kFullDetailSqrDistance || IsOwnerLocalPlayer())
    iLevel = 3;
  else if (fSqrDistance < kDebrisSqrDistance)
    iLevel = 2;
  pEffect->Play(iLevel);
}

}  // namespace torvane
