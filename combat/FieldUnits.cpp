#include "combat/FieldUnits.h"

#include <algorithm>
#include <limits>

#include "actors/Character.h"
#include "actors/Role.h"
#include "combat/BulletBlock.h"
#include "combat/Explosion.h"
#include "combat/FlashExplosion.h"
#include "combat/Magic.h"
#include "combat/SkillBombs.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// Blasts stay this long for their effect.
constexpr float kBlastSeconds = 3.0f;
// The flash-bang leaves from just ahead of the hip with this push.
constexpr float kFlashbangAhead = 0.3f;
constexpr float kFlashbangThrowForce = 1900.0f;
constexpr float kLeastThrowDistance = 1e-5f;
// The mine: who it looks for how often, how near sets it off, its blast.
constexpr float kLandmineTargetSeconds = 0.5f;
constexpr float kLandmineTriggerSqrDistance = 2.0f;
constexpr float kLandmineRadius = 5.0f;
// Flight: 20 s of body physics and a push up per kilogram (or a fixed one
// for a body of no defined mass); the aim is clamped as a rider's while flying.
constexpr float kFlightControllerSeconds = 20.0f;
constexpr float kFlightForcePerMass = 769.23f;
constexpr float kFlightMasslessForce = 50000.0f;
constexpr float kFlightBehindHip = 0.5f;
// Propulsion: 5 s of body physics and a push along the caster's forward.
constexpr float kPropulsionControllerSeconds = 5.0f;
constexpr float kPropulsionForcePerMass = 615.3846f;
constexpr float kPropulsionMasslessForce = 40000.0f;
// The guard: target search, reach (squared) and beat.
constexpr float kGuardTargetSeconds = 0.75f;
constexpr float kGuardSqrReach = 25.0f;
constexpr float kGuardBeatSeconds = 1.0f;
// The energy shield stands this far ahead of the hip and catches up this fast.
constexpr float kShieldAhead = 2.0f;
constexpr float kShieldFollowRate = 5.0f;
// Standing still: the temporary speed that MaxSpeed floors at its least.
constexpr float kShieldTemporarySpeed = -1.0f;
// The ring: from squared 12.25 (3.5 m, included) to below 4.5 m, after 0.5 s.
constexpr float kRingOuterRadius = 4.5f;
constexpr float kRingInnerSqrRadius = 12.25f;
constexpr float kRingDelaySeconds = 0.5f;
constexpr float kRingStunSeconds = 0.25f;
// The shell.
constexpr float kMortarSpeed = 10.0f;
constexpr float kMortarFallPerSecond = 0.25f;
constexpr float kMortarRadius = 10.0f;
// The mine is laid 1 m ahead, on what a 2 m ray from 0.5 m up finds below.
constexpr float kLandmineRayRise = 0.5f;
constexpr float kLandmineRayLength = 2.0f;
// The guard stands where the look meets the ground within 8 m, 0.1 m out.
constexpr float kGuardReach = 8.0f;
constexpr float kGuardOffGround = 0.1f;
constexpr float kMortarPitchDegrees = 45.0f;

float Now() { return GameManager::m_fTime; }

// Puts the unit at the point now; this frame's position cache reads it too.
void PlaceAt(Unit& unit, Vector3 vPoint) {
  unit.transform()->SetPosition(vPoint);
  unit.m_vLocalPosCache = vPoint;
  unit.m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
}

// The slot of a caster still there; null once the caster is gone.
Magic* SlotOf(const Ref<Character>& pOwner, Magic* pMagic) { return pOwner ? pMagic : nullptr; }

void JoinSlot(Magic* pMagic, PoolUnitBase* pUnit) {
  if (pMagic) pMagic->m_pMagicUnitList.push_back(pUnit);
}
void LeaveSlot(Magic* pMagic, PoolUnitBase* pUnit) {
  if (pMagic) std::erase(pMagic->m_pMagicUnitList, Ref<PoolUnitBase>(pUnit));
}

void JoinDamageUnits(Unit* pUnit) {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Add(pUnit);
}
void LeaveDamageUnits(Unit* pUnit) {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(pUnit);
}

// Every character of the other teams, those the team cannot see included
// unless told otherwise. Empty outside a match.
const std::vector<Character*>& Rivals(ETeam eTeam, bool bIncludeInvisible) {
  static const std::vector<Character*> s_pNone;
  Match* pMatch = Match::Instance;
  return pMatch ? pMatch->RefreshUsableCharacterList(eTeam, false, bIncludeInvisible) : s_pNone;
}

float PushForce(const Character& body, float fPerMass, float fMassless) {
  const float fMass = body.m_pInitialData ? body.m_pInitialData->m_fMass : 0.0f;
  return fMass == 0.0f ? fMassless : fMass * fPerMass;
}

void SetAimClamp(Character* pCharacter, float fClamp) {
  if (!pCharacter) return;
  if (AimIK* pAim = pCharacter->m_pAimIK.Get()) pAim->solver.clampWeight = fClamp;
}

// After the base step: the caster of a unit still out, or null; a unit whose
// caster is dead goes back to its pool.
Character* LivingOwner(PoolUnitBase& unit, const Ref<Character>& pOwner) {
  Character* pCaster = pOwner.Get();
  if (!unit.m_bActiveGo || !pCaster) return nullptr;
  if (!pCaster->IsDie()) return pCaster;
  unit.Collect();
  return nullptr;
}

// The body a cast carries, the caster or its mount, given physics for the
// seconds; none for a driver, whose unit goes back at once.
Character* CarriedBody(PoolUnitBase& unit, Character* pCaster, float fSeconds) {
  Character* pBody = pCaster ? pCaster->GetDrivableOrSelf() : nullptr;
  if (!pBody) {
    unit.Collect();
    return nullptr;
  }
  pBody->m_pActiveCharacterControllerClock.Begin(fSeconds);
  pBody->CharacterControllerEnable(true);
  return pBody;
}

float CameraSqrDistance(const Character* pCharacter) {
  return pCharacter ? pCharacter->m_fCameraSqrDistance : std::numeric_limits<float>::max();
}

}  // namespace

const RegisterComponent<SkillFlashbang, PoolUnitBase> SkillFlashbang::s_Registration{{
    {"m_pRigidbody", &SkillFlashbang::m_pRigidbody},
}};
const RegisterComponent<SkillLandmine, PoolUnitBase> SkillLandmine::s_Registration{{}};
const RegisterComponent<Flight, PoolUnitBase> Flight::s_Registration{{}};
const RegisterComponent<Propulsion, PoolUnitBase> Propulsion::s_Registration{{}};
const RegisterComponent<ElectronicGuard, PoolUnitBase> ElectronicGuard::s_Registration{{
    {"m_pLineRenderer", &ElectronicGuard::m_pLineRenderer},
}};
const RegisterComponent<EnergyShield, PoolUnitBase> EnergyShield::s_Registration{{
    {"m_pOptimizeGroup", &EnergyShield::m_pOptimizeGroup},
    {"m_pBulletBlock", &EnergyShield::m_pBulletBlock},
}};
const RegisterComponent<ShieldingField, PoolUnitBase> ShieldingField::s_Registration{{
    {"m_pOptimizeGroup", &ShieldingField::m_pOptimizeGroup},
    {"m_pBulletBlock", &ShieldingField::m_pBulletBlock},
}};
const RegisterComponent<ShieldingFieldCollider> ShieldingFieldCollider::s_Registration{{}};
const RegisterComponent<SkillMortar, Projectile> SkillMortar::s_Registration{{
    {"m_pParticleSystem", &SkillMortar::m_pParticleSystem},
}};

// ---- Flash-bang ---------------------------------------------------------------------

void SkillFlashbang::CastDamage(Role* pCaster, Magic* pMagic) {
  m_pOwner = pCaster;
  m_pMagic = pMagic;
  if (!pCaster) return;
  JoinSlot(pMagic, this);
  const Vector3 vFrom = pCaster->OffsetHipPos() + pCaster->ForwardCache() * kFlashbangAhead;
  PlaceAt(*this, vFrom);
  const Vector3 vToLookAt = pCaster->m_vLookAtPos - vFrom;
  const Vector3 vDirection = vToLookAt.magnitude() < kLeastThrowDistance ? Vector3::zero() : vToLookAt.normalized();
  if (Rigidbody* pBody = m_pRigidbody.Get()) {
    pBody->SetPosition(vFrom);
    pBody->SetVelocity(Vector3::zero());
    pBody->AddForce(vDirection * kFlashbangThrowForce);
  }
  JoinDamageUnits(this);
  m_pFuseClock.Restart();
}

void SkillFlashbang::Update() {
  Character* pOwner = m_pOwner.Get();
  if (!pOwner) {
    // Nobody to credit the flash to: nothing goes off.
    Collect();
    return;
  }
  if (!m_pFuseClock.FireOnce()) return;
  Match* pMatch = Match::Instance;
  if (pMatch && pMatch->m_pFlashExplosionPool)
    if (FlashExplosion* pFlash = pMatch->m_pFlashExplosionPool->Take(FlashExplosion::kLifeTime)) {
      PlaceAt(*pFlash, transform()->position());
      pFlash->CastDamage(pOwner);
    }
  LeaveDamageUnits(this);
  Collect();
}

void SkillFlashbang::OnPush() {
  LeaveSlot(SlotOf(m_pOwner, m_pMagic), this);
  LeaveDamageUnits(this);
  m_pMagic = nullptr;
}

// ---- Landmine -----------------------------------------------------------------------

void SkillLandmine::CastDamage(Role* pCaster, Magic* pMagic, Vector3 vPoint, Vector3 vNormal) {
  m_pOwner = pCaster;
  m_pMagic = pMagic;
  // A reused mine must not aim at the last caster's rival.
  m_pTarget.Reset();
  JoinSlot(pCaster ? pMagic : nullptr, this);
  PlaceAt(*this, vPoint);
  transform()->SetRotation(Quaternion::FromToRotation(StaticInfo::m_vUp, vNormal));
}

void SkillLandmine::Update() {
  Character* pOwner = m_pOwner.Get();
  if (!pOwner || !GameManager::m_bTimeframeCountRemainder6) return;
  Character* pTarget = MatchBase::GetNearestUnitCache(this, Rivals(pOwner->m_eTeam, true), m_pTarget, m_fTargetTime,
                                                      kLandmineTargetSeconds);
  const Vector3 vAt = LocalPosCache();
  if (!pTarget || (pTarget->LocalPosCache() - vAt).sqrMagnitude() >= kLandmineTriggerSqrDistance) return;
  Match* pMatch = Match::Instance;
  if (pMatch && pMatch->m_pExplosionPool)
    if (Explosion* pBlast = pMatch->m_pExplosionPool->Take(kBlastSeconds)) {
      pBlast->transform()->SetPosition(vAt);
      pBlast->CastDamage(pOwner, vAt, m_pMagic ? m_pMagic->m_fAttack : 0.0f, kLandmineRadius);
    }
  Collect();
}

void SkillLandmine::OnPush() {
  LeaveSlot(SlotOf(m_pOwner, m_pMagic), this);
  m_pMagic = nullptr;
}

// ---- Flight -------------------------------------------------------------------------

void Flight::CastDamage(Character* pCaster) {
  m_pOwner = pCaster;
  Character* pBody = CarriedBody(*this, pCaster, kFlightControllerSeconds);
  m_pBody = pBody;
  if (!pBody) return;
  if (Rigidbody* pRigidbody = pBody->m_pCharacterController.Get()) {
    pRigidbody->AddForce(StaticInfo::m_vUp * PushForce(*pBody, kFlightForcePerMass, kFlightMasslessForce));
    pRigidbody->SetUseGravity(false);
  }
  SetAimClamp(pCaster, StaticInfo::AimIKDriverHorseClampWeight);
  m_pRiseClock.Restart();
  if (!pCaster->m_bIsVisable) {
    if (Animator* pAnimator = pCaster->m_pAnimator.Get()) pAnimator->SetFloat(StaticInfo::Jump, 1.0f);
    pCaster->SetGroundedAnimator(false);
  }
}

void Flight::Update() {
  PoolUnitBase::Update();
  Character* pOwner = LivingOwner(*this, m_pOwner);
  if (!pOwner) return;
  const Vector3 vForward = pOwner->ForwardCache();
  transform()->SetPositionAndRotation(pOwner->OffsetHipPos() - vForward * kFlightBehindHip,
                                      Quaternion::LookRotation(-vForward));
  // The body lifted at the cast stops rising and hovers, wherever its rider is now.
  if (m_pRiseClock.FireOnce())
    if (Character* pBody = m_pBody.Get())
      if (Rigidbody* pRigidbody = pBody->m_pCharacterController.Get()) pRigidbody->SetVelocity(Vector3::zero());
}

void Flight::OnPush() {
  SetAimClamp(m_pOwner.Get(), StaticInfo::AimIKClampWeight);
  if (Character* pBody = m_pBody.Get())
    if (Rigidbody* pRigidbody = pBody->m_pCharacterController.Get()) {
      pRigidbody->SetUseGravity(true);
      // A body that hovered still has gone to sleep; gravity alone would not move it.
      pRigidbody->WakeUp();
    }
  m_pBody.Reset();
  // A cast without a body never started the clock; a later take starts it anew.
  m_pRiseClock.Stop();
}

// ---- Propulsion ---------------------------------------------------------------------

void Propulsion::CastDamage(Character* pCaster) {
  m_pOwner = pCaster;
  m_pBody = CarriedBody(*this, pCaster, kPropulsionControllerSeconds);
}

void Propulsion::Update() {
  PoolUnitBase::Update();
  Character* pOwner = LivingOwner(*this, m_pOwner);
  if (!pOwner) return;
  const Vector3 vForward = pOwner->ForwardCache();
  transform()->SetPositionAndRotation(pOwner->OffsetHipPos() - vForward,
                                      Quaternion::LookRotation(StaticInfo::m_vDown, vForward));
  if (Character* pBody = m_pBody.Get())
    if (Rigidbody* pRigidbody = pBody->m_pCharacterController.Get())
      pRigidbody->AddForce(vForward * PushForce(*pBody, kPropulsionForcePerMass, kPropulsionMasslessForce));
}

void Propulsion::OnPush() { m_pBody.Reset(); }

// ---- Electronic guard ---------------------------------------------------------------

void ElectronicGuard::Awake() {
  PoolUnitBase::Awake();
  if (const LineRenderer* pLine = m_pLineRenderer.Get()) m_bLineEnabled = pLine->enabled();
}

void ElectronicGuard::CastDamage(Role* pCaster, Magic* pMagic, Vector3 vPoint) {
  m_pOwner = pCaster;
  m_pMagic = pMagic;
  // A reused guard must not beam at the last caster's rival.
  m_pTarget.Reset();
  JoinSlot(pCaster ? pMagic : nullptr, this);
  PlaceAt(*this, vPoint);
  m_eTeam = pCaster ? pCaster->m_eTeam : ETeam::None;
  m_pListed.Join(this, m_eTeam, EMagic::ElectronicGuard);
}

void ElectronicGuard::EnabledLineRenderer(bool bEnabled) {
  if (m_bLineEnabled == bEnabled) return;
  m_bLineEnabled = bEnabled;
  if (LineRenderer* pLine = m_pLineRenderer.Get()) pLine->SetEnabled(bEnabled);
}

void ElectronicGuard::Update() {
  if (m_fCollectTime < Now()) {
    Collect();
    return;
  }
  bool bDrawn = false;
  if (m_pOwner) {
    Character* pOwner = LivingOwner(*this, m_pOwner);
    if (!pOwner) return;
    // Only the rivals its team can see.
    Character* pTarget = MatchBase::GetNearestUnitCache(this, Rivals(pOwner->m_eTeam, false), m_pTarget, m_fTargetTime,
                                                        kGuardTargetSeconds);
    const Vector3 vAt = LocalPosCache();
    if (pTarget && pTarget->m_pInvincibleClock.IsElapsed() &&
        (pTarget->LocalPosCache() - vAt).sqrMagnitude() < kGuardSqrReach) {
      const Vector3 vHip = pTarget->OffsetHipPos();
      if (LineRenderer* pLine = m_pLineRenderer.Get()) {
        pLine->SetPositionCount(2);
        pLine->SetPosition(0, vAt);
        pLine->SetPosition(1, vHip);
      }
      bDrawn = true;
      if (m_fNextTickTime < Now()) {
        m_fNextTickTime = Now() + kGuardBeatSeconds;
        const bool bHead =
            pTarget->BeHit(pOwner, m_pMagic ? m_pMagic->m_fAttack : 0.0f, StaticInfo::CharacterLayerMask);
        const bool bByPlayer = pOwner->IsLocalPlayer();
        if (bByPlayer || pTarget->m_bIsVisable)
          pTarget->BeHitEffect(nullptr, bByPlayer, vHip, pTarget->LocalPosCache() - vAt, bHead);
      }
    }
  }
  EnabledLineRenderer(bDrawn);
}

void ElectronicGuard::OnPush() {
  LeaveSlot(SlotOf(m_pOwner, m_pMagic), this);
  m_pListed.Leave(this);
  m_pMagic = nullptr;
}

// ---- Energy shield ------------------------------------------------------------------

void EnergyShield::CastDamage(Character* pCaster) {
  m_pOwner = pCaster;
  if (!pCaster) return;
  if (BulletBlock* pBlock = m_pBulletBlock.Get()) pBlock->m_eTeam = pCaster->m_eTeam;
  PlaceAt(*this, pCaster->OffsetHipPos() + pCaster->ForwardCache() * kShieldAhead);
  // For the shield's life: MaxSpeed keeps its floor, so the caster barely moves.
  pCaster->m_fTemporarySpeed = kShieldTemporarySpeed;
  pCaster->m_pTemporarySpeedClock.Begin(m_fCollectTime - Now());
  m_pOptimizeGroup.PlayByDistance(CameraSqrDistance(pCaster));
}

void EnergyShield::Update() {
  PoolUnitBase::Update();
  Character* pOwner = LivingOwner(*this, m_pOwner);
  if (!pOwner) return;
  const Vector3 vForward = pOwner->ForwardCache();
  const Vector3 vTarget = pOwner->OffsetHipPos() + vForward * kShieldAhead;
  Transform* pTransform = transform();
  pTransform->SetPositionAndRotation(
      Vector3::Lerp(pTransform->position(), vTarget, Mathf::Clamp01(GameManager::m_fDeltaTime * kShieldFollowRate)),
      Quaternion::LookRotation(-vForward));
}

// ---- Shielding field ----------------------------------------------------------------

void ShieldingField::CastDamage(Role* pCaster) {
  m_pOwner = pCaster;
  if (!pCaster) return;
  if (BulletBlock* pBlock = m_pBulletBlock.Get()) pBlock->m_eTeam = pCaster->m_eTeam;
  m_vPosition = pCaster->LocalPosCache();
  PlaceAt(*this, m_vPosition);
  m_fNextTickTime = Now() + kRingDelaySeconds;
  m_pOptimizeGroup.PlayByDistance(CameraSqrDistance(pCaster));
}

void ShieldingField::Update() {
  if (m_fCollectTime < Now()) {
    Collect();
    return;
  }
  Character* pOwner = m_pOwner.Get();
  Match* pMatch = Match::Instance;
  if (!pOwner || !pMatch || !(m_fNextTickTime < Now())) return;
  MatchBase::GetRangeUnit(this, Rivals(pOwner->m_eTeam, true), kRingOuterRadius, pMatch->m_pCacheCharacterList);
  // A copy: a stun takes a star from a pool, which may touch the shared lists.
  m_pInRing.assign(pMatch->m_pCacheCharacterList.begin(), pMatch->m_pCacheCharacterList.end());
  for (Character* pRival : m_pInRing) {
    if ((pRival->LocalPosCache() - m_vPosition).sqrMagnitude() < kRingInnerSqrRadius) continue;
    // A rider's mount is stunned; a driver has none and is left alone.
    if (Character* pBody = pRival->GetDrivableOrSelf()) pBody->Stun(kRingStunSeconds);
  }
}

// ---- Mortar shell -------------------------------------------------------------------

void SkillMortar::OnNewGameObject() {
  Projectile::OnNewGameObject();
  m_pMagic = FindMagicDefinition(EMagic::SkillMortar);
}

void SkillMortar::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  m_fSpeed = kMortarSpeed;
  JoinDamageUnits(this);
  if (ParticleSystem* pTrail = m_pParticleSystem.Get()) pTrail->Play();
}

void SkillMortar::Update() {
  if (m_fCollectTime <= Now()) {
    Collect();
    return;
  }
  const float fDeltaTime = GameManager::m_fDeltaTime;
  const Vector3 vOldPosition = m_vPosition;
  m_vPosition += m_vDirection * (m_fSpeed * fDeltaTime);
  m_vDirection.y -= kMortarFallPerSecond * fDeltaTime;
  PlaceOnDirection(*this, m_vDirection);
  CastStep(vOldPosition);
}

void SkillMortar::OnImpact() {
  Match* pMatch = Match::Instance;
  const Vector3 vAt = m_vRaycastHit.point;
  if (pMatch && pMatch->m_pExplosionPool)
    if (Explosion* pBlast = pMatch->m_pExplosionPool->Take(kBlastSeconds)) {
      pBlast->transform()->SetPosition(vAt);
      pBlast->CastDamage(m_pOwner.Get(), vAt, m_pMagic ? m_pMagic->m_fAttack : 0.0f, kMortarRadius);
    }
  Collect();
}

void SkillMortar::OnPush() {
  LeaveDamageUnits(this);
  Projectile::OnPush();
}

// ---- The casts of a role's skill ---------------------------------------------------

void TriggerFieldUnit(Role& role, EMagic eMagic) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  if (eMagic == EMagic::Flight && pMatch->m_pFlightPool) {
    if (Flight* pFlight = pMatch->m_pFlightPool->Take(Flight::kLifeTime)) pFlight->CastDamage(&role);
  } else if (eMagic == EMagic::Propulsion && pMatch->m_pPropulsionPool) {
    if (Propulsion* pPush = pMatch->m_pPropulsionPool->Take(Propulsion::kLifeTime)) pPush->CastDamage(&role);
  }
}

void ReleaseFieldUnit(Role& role, Magic* pSlot) {
  Match* pMatch = Match::Instance;
  if (!pMatch || !pSlot) return;
  Match& match = *pMatch;
  const Vector3 vForward = role.ForwardCache();
  switch (pSlot->m_eMagic) {
    case EMagic::EnergyShield:
      if (match.m_pEnergyShieldPool)
        if (EnergyShield* pShield = match.m_pEnergyShieldPool->Take(EnergyShield::kLifeTime))
          pShield->CastDamage(&role);
      break;
    case EMagic::ShieldingField:
      if (match.m_pShieldingFieldPool)
        if (ShieldingField* pField = match.m_pShieldingFieldPool->Take(ShieldingField::kLifeTime))
          pField->CastDamage(&role);
      break;
    case EMagic::SkillFlashbang:
      if (match.m_pSkillFlashbangPool)
        if (SkillFlashbang* pBang = match.m_pSkillFlashbangPool->Take(SkillFlashbang::kLifeTime))
          pBang->CastDamage(&role, pSlot);
      break;
    case EMagic::SkillLandmine: {
      if (!match.m_pSkillLandminePool) break;
      const Vector3 vPoint = role.LocalPosCache() + vForward;
      RaycastHit hit;
      const Vector3 vNormal =
          Physics::Raycast(vPoint + StaticInfo::m_vUp * kLandmineRayRise, StaticInfo::m_vDown, hit, kLandmineRayLength,
                           StaticInfo::GroundWholeBodyObstacleLadderLayerMask, QueryTriggerInteraction::Ignore)
              ? hit.normal
              : StaticInfo::m_vUp;
      if (SkillLandmine* pMine = match.m_pSkillLandminePool->Take(SkillLandmine::kLifeTime))
        pMine->CastDamage(&role, pSlot, vPoint, vNormal);
      break;
    }
    case EMagic::ElectronicGuard: {
      if (!match.m_pElectronicGuardPool) break;
      const Vector3 vHead = role.OffsetHeadPos();
      const Vector3 vLook = role.m_vLookAtPos - vHead;
      const Vector3 vDirection = vLook.magnitude() < kLeastThrowDistance ? Vector3::zero() : vLook.normalized();
      RaycastHit hit;
      const Vector3 vPoint = Physics::Raycast(vHead, vDirection, hit, kGuardReach, StaticInfo::GroundLayerMask)
                                 ? hit.point + hit.normal * kGuardOffGround
                                 : vHead + vDirection * kGuardReach;
      if (ElectronicGuard* pGuard = match.m_pElectronicGuardPool->Take(ElectronicGuard::kLifeTime))
        pGuard->CastDamage(&role, pSlot, vPoint);
      break;
    }
    case EMagic::SkillMortar: {
      if (!match.m_pSkillMortarPool) break;
      // Turned about the left axis: the forward tips up.
      const Vector3 vLeft = -(role.LocalQuaternionCache() * Vector3::right());
      const Vector3 vDirection = Quaternion::AngleAxis(kMortarPitchDegrees, vLeft) * vForward;
      if (SkillMortar* pShell = match.m_pSkillMortarPool->Take(SkillMortar::kLifeTime))
        pShell->Shot(&role, role.OffsetHipPos() + vForward, vDirection);
      break;
    }
    default: break;
  }
}

}  // namespace torvane
