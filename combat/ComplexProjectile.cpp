/*
 * Flies a projectile as a swept sphere or box instead of relying on collision events. Shot resets
 * the sweep state, Update advances m_vPosition and casts over the stretch flown, and OnSweepHit
 * sorts the one reported collider by layer. Two endings exist: Collect returns the unit to its
 * pool at once, while setting m_fStopMoveTime ends movement and sweeping but leaves the unit in
 * place until its collect time. Penetrate decides for shields and characters whether a hit counts
 * and whether it is the last.
 */
#include "combat/ComplexProjectile.h"

#include "actors/Role.h"
#include "actors/Prop.h"
#include "actors/Vehicle.h"
#include "combat/BulletBlock.h"
#include "combat/Shield.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// Team-mates take this share of a swept hit.
constexpr float kMateDamageFactor = 0.3f;
// Vehicles take this share; props the full attack.
constexpr float kVehicleDamageFactor = 0.2f;
// Relative speed bonus: above this squared speed, up to +75 %.
constexpr float kBonusSqrSpeed = 20.0f;
constexpr float kBonusMax = 0.75f;
constexpr float kBonusScale = 0.0002f;
constexpr float kVerticalSpeedWeight = 0.75f;
constexpr float kRagdollForceDelay = 0.05f;
constexpr float kLeastPushLength = 0.00001f;

constexpr float kFlameSpeed = 7.0f;
// The stream stops sweeping this long before it goes back to its pool.
constexpr float kFlameRestSeconds = 0.7f;
constexpr float kEarthshatterSpeed = 28.0f;
constexpr float kEarthshatterSweepSeconds = 0.35f;
constexpr float kEarthshatterDamageStep = 50.0f;

// The hit collider may sit deep in a body's hierarchy, so the component is looked up at the root;
// null when the root carries no character.
Character* CharacterAtRoot(Collider* pCollider) {
  return pCollider->transform()->root()->gameObject()->GetComponent<Character>();
}

// A kinematic body moves by its navigation agent.
bool KinematicBody(const Character* pCharacter) {
  const Rigidbody* pBody = pCharacter->m_pCharacterController.Get();
  return pBody && pBody->isKinematic();
}

// The speed of a character as a swept hit measures it: on the animal it
// rides, else on itself (a vehicle's driver counts as itself); the agent's
// velocity when the flag says kinematic, else the body's.
Vector3 MeasuredVelocity(const Character* pCharacter, bool bKinematic) {
  const Character* pSource = pCharacter;
  // The cast fails both on foot and in a drivable that is not a character, and then the character
  // itself stays the source.
  if (const auto* pAnimal = dynamic_cast<const Character*>(pCharacter->m_pDrivable.GetComponent())) pSource = pAnimal;
  // The flag comes from the caller and is not read from pSource, which may be another body.
  if (bKinematic) {
    const NavMeshAgent* pAgent = pSource->m_pNavMeshAgent.Get();
    return pAgent ? pAgent->velocity() : Vector3();
  }
  const Rigidbody* pBody = pSource->m_pCharacterController.Get();
  return pBody ? pBody->velocity() : Vector3();
}

}  // namespace

const RegisterComponent<ComplexProjectile, Projectile> ComplexProjectile::s_Registration{{
    {"m_iPenetrateCount", &ComplexProjectile::m_iPenetrateCount},
    {"m_vPhysicalSize", &ComplexProjectile::m_vPhysicalSize},
    {"m_eSpecialProjectile", &ComplexProjectile::m_eSpecialProjectile, ParseEnumName<ESpecialProjectile>},
    {"m_eCastType", &ComplexProjectile::m_eCastType, ParseEnumName<ECastType>},
}};
const RegisterComponent<FlameThrower, ComplexProjectile> FlameThrower::s_Registration{{}};
const RegisterComponent<Earthshatter, ComplexProjectile> Earthshatter::s_Registration{{}};

void ComplexProjectile::Awake() {
  Projectile::Awake();
  // Chosen once per copy: with IgnoreGround the sweep runs on a mask of its own, the other kinds
  // share the second one.
  m_iCastLayerMask = m_eSpecialProjectile == ESpecialProjectile::IgnoreGround
                         ? StaticInfo::CharacterItemVehicleObstaclePropBlockLayerMask
                         : StaticInfo::GroundCharacterItemVehicleObstaclePropBlockLayerMask;
}

void ComplexProjectile::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  // Needs the direction the base shot has stored, so it must follow that call. The box cast uses
  // this rotation for the whole flight.
  m_vCastQuaternion = Quaternion::FromToRotation(StaticInfo::m_vForward, m_vDirection);
  // Makes the first sweep start at the muzzle and not where the copy's previous flight ended.
  m_vLastPosition = m_vPosition;
  // Ids kept from an earlier flight would make Penetrate refuse those targets in this one.
  m_pPenetrateUnitHashSet.clear();
}

void ComplexProjectile::Update() {
  const float fNow = GameManager::m_fTime;
  if (m_fCollectTime <= fNow) {
    Collect();
    return;
  }
  // Still waits for the collect time above, so effects can fade where they are.
  if (fNow >= m_fStopMoveTime) return;
  m_vPosition += m_vDirection * (GameManager::m_fDeltaTime * m_fSpeed);
  m_vBackStep = m_vLastPosition - m_vPosition;
  m_vLastPosition = m_vPosition;
  const float fStep = m_vBackStep.magnitude();
  // A frame without time or speed has no direction, and the division below would be by zero.
  if (fStep <= 0.0f) return;
  // From one step ahead back over the previous position: the first collider
  // met from the front end is the one reported.
  const Vector3 vOrigin = m_vPosition - m_vBackStep;
  // Flying from x = 10 to x = 11 gives a back step of -1, so the cast starts at 12 and runs 2 m
  // back to 10. Each stretch is thus swept in two successive frames, and the id set in Penetrate
  // keeps characters and shields from being hurt twice.
  const Vector3 vDirection = m_vBackStep / fStep;
  const bool bHit =
      m_eCastType == ECastType::Sphere
          ? Physics::SphereCast(vOrigin, m_vPhysicalSize.x, vDirection, m_vRaycastHit, 2.0f * fStep, m_iCastLayerMask)
          : Physics::BoxCast(vOrigin, m_vPhysicalSize, vDirection, m_vRaycastHit, m_vCastQuaternion, 2.0f * fStep,
                             m_iCastLayerMask);
  if (bHit) OnSweepHit(m_vBackStep);
}

// Returns whether this target is to be hurt; bStop tells whether the flight ends with it. With a
// count of 2 the first two ids pass, the third is still hurt and stops the projectile, and a known
// id is refused. With 0 the first target stops it and the set is not used.
bool ComplexProjectile::Penetrate(int32_t iId, bool& bStop) {
  if (m_iPenetrateCount <= 0) {
    bStop = true;
    return true;
  }
  if (!m_pPenetrateUnitHashSet.insert(iId).second) return false;
  bStop = static_cast<int32_t>(m_pPenetrateUnitHashSet.size()) > m_iPenetrateCount;
  return true;
}

void ComplexProjectile::OnSweepHit(Vector3 vBackStep) {
  Collider* pCollider = m_vRaycastHit.collider.Get();
  if (!pCollider) return;
  const int32_t iLayer = pCollider->gameObject()->layer();
  const int32_t iBit = 1 << iLayer;
  Role* pOwner = m_pOwner.Get();
  const ETeam eOwnerTeam = pOwner ? pOwner->m_eTeam : ETeam::None;
  const float fNow = GameManager::m_fTime;
  bool bStop = false;

  if (iBit & StaticInfo::BulletBlockLayerMask) {
    const BulletBlock* pBlock = pCollider->GetComponent<BulletBlock>();
    // A collider on this layer without the component stops the shot like a block of another side.
    if (!pBlock || pBlock->m_eTeam != eOwnerTeam) Collect();
    return;
  }
  if (iBit & StaticInfo::ItemLayerMask) {
    Shield* pShield = pCollider->GetComponent<Shield>();
    Role* pShieldOwner = pShield ? pShield->m_pOwner.Get() : nullptr;
    // Shields of the own side, or with no owner, are passed before Penetrate and use up none of
    // its count.
    if (!pShieldOwner || pShieldOwner->m_eTeam == eOwnerTeam) return;
    if (pOwner) pOwner->m_pRunForbidClock.Restart();
    if (!Penetrate(pShield->m_iId, bStop)) return;
    pShield->Block(Attack(), pOwner);
    if (bStop) m_fStopMoveTime = fNow;
    return;
  }
  if (iBit & StaticInfo::CharacterLayerMask) {
    Character* pTarget = CharacterAtRoot(pCollider);
    // The shooter and the dead are passed, so a body on the ground shields nobody behind it.
    if (!pTarget || (pOwner && pTarget->m_iId == pOwner->m_iId) || pTarget->IsDie()) return;
    float fDamage = 0.0f;
    if (pTarget->m_eTeam == eOwnerTeam) {
      fDamage = Attack() * kMateDamageFactor;
    } else {
      // Also ahead of Penetrate: an invincible enemy uses up no count and can still be hurt if its
      // clock ends while the sweep meets it.
      if (pTarget->m_pInvincibleClock.IsRunning()) return;
      fDamage = Attack();
    }
    if (!Penetrate(pTarget->m_iId, bStop)) return;
    SweepHitCharacter(pTarget, fDamage, iLayer, vBackStep);
    if (bStop) m_fStopMoveTime = fNow;
    return;
  }
  if (iBit & StaticInfo::GroundMask) {
    Collect();
    return;
  }
  // What stays in the path is found again, and hurt again, next frame.
  Transform* pRoot = pCollider->transform()->root();
  if (iBit & StaticInfo::VehicleLayerMask) {
    // No id is recorded here: an attack of 50 takes 10 from the vehicle in every frame that
    // reports it.
    if (Vehicle* pVehicle = pRoot->gameObject()->GetComponent<Vehicle>()) pVehicle->BeHit(Attack() * kVehicleDamageFactor);
    return;
  }
  if (iBit & StaticInfo::PropLayerMask) {
    if (Prop* pProp = pRoot->gameObject()->GetComponent<Prop>()) pProp->BeHit(pOwner, Attack());
  }
}

void ComplexProjectile::SweepHitCharacter(Character* pTarget, float fDamage, int32_t iLayer, Vector3 vBackStep) {
  Role* pOwner = m_pOwner.Get();
  // The target's own flag chooses for its source; the shooter's source's
  // flag chooses for the shooter.
  Vector3 vDelta = MeasuredVelocity(pTarget, KinematicBody(pTarget));
  // Without a shooter the target's own velocity serves as the relative speed.
  if (pOwner) {
    const auto* pAnimal = dynamic_cast<const Character*>(pOwner->m_pDrivable.GetComponent());
    vDelta -= MeasuredVelocity(pOwner, KinematicBody(pAnimal ? pAnimal : pOwner));
  }
  const float fVertical = kVerticalSpeedWeight * vDelta.y;
  const float fSqrSpeed = vDelta.x * vDelta.x + fVertical * fVertical + vDelta.z * vDelta.z;
  // The square is squared again, so the bonus climbs steeply: a value of 50 gives 2500 * 0.0002 =
  // 0.5, and 40 damage becomes 55. From about 71 on the factor is held at 1, which makes 70.
  if (fSqrSpeed > kBonusSqrSpeed)
    fDamage += kBonusMax * fDamage * Mathf::Min(fSqrSpeed * fSqrSpeed * kBonusScale, 1.0f);
  if (pOwner) pOwner->m_pRunForbidClock.Restart();
  const bool bHead = pTarget->BeHit(pOwner, fDamage, iLayer);
  const bool bLocal = pOwner && pOwner->IsLocalPlayer();
  if (bLocal || pTarget->m_bIsVisable) {
    Transform* pHead = pTarget->m_pHead.Get();
    const Vector3 vPoint = pHead ? pHead->position() : pTarget->OffsetHeadPos();
    const Vector3 vFrom = pOwner ? pOwner->LocalPosCache() : m_vPosition;
    pTarget->BeHitEffect(pOwner ? pOwner->m_pAcitveItem.Get() : nullptr, bLocal, vPoint,
                         pTarget->LocalPosCache() - vFrom, bHead);
  }
  // The caller has already passed over the dead, so a dead target here was killed by this very
  // hit.
  if (pTarget->IsDie() && pTarget->m_bIsVisable) {
    const float fPush = GameUtility::DeathImpactForce(iLayer, fDamage);
    // The back step points against the flight, so its negative pushes the body the way the
    // projectile was going.
    const Vector3 vForward = -vBackStep;
    const float fLength = vForward.magnitude();
    const Vector3 vDirection = fLength > kLeastPushLength ? vForward / fLength : Vector3();
    pTarget->RagdollMuscleAddForce(m_vRaycastHit.collider->transform(), vDirection * fPush, m_vRaycastHit.point,
                                   kRagdollForceDelay);
  }
}

void FlameThrower::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ComplexProjectile::Shot(pOwner, vPosition, vDirection);
  m_fSpeed = kFlameSpeed;
  // Update moves only m_vPosition, so the visible stream stays at the muzzle while the sweep
  // travels through it.
  transform()->SetLocalPositionAndRotation(m_vPosition, m_vCastQuaternion);
  // Counted back from the collect time, which must be set before the shot: a lifetime of 2 s
  // leaves 1.3 s of sweeping, about 9.1 m.
  m_fStopMoveTime = m_fCollectTime - kFlameRestSeconds;
}

void Earthshatter::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  // Only the swept shape is raised by its y size; the transform below is placed at the position as
  // given.
  ComplexProjectile::Shot(pOwner, vPosition + Vector3(0.0f, m_vPhysicalSize.y, 0.0f), vDirection);
  m_fSpeed = kEarthshatterSpeed;
  transform()->SetLocalPositionAndRotation(vPosition, m_vCastQuaternion);
  // At 28 m/s the sweep covers about 9.8 m.
  m_fStopMoveTime = GameManager::m_fTime + kEarthshatterSweepSeconds;
}

// The upper bound is excluded, so a call gives 50, 100 or 150. Each hit calls it anew, and two
// targets of one cast may take different damage.
float Earthshatter::Attack() { return kEarthshatterDamageStep * static_cast<float>(Random::Range(1, 4)); }

}  // namespace torvane
