/*
 * Turns the motion of a held blade into hits and works out what each does to its target. State set
 * by OnChargeStart flows through AfterAnimationUpdate and Sweep into OnSweepHit. The owner's
 * m_eChargeState is the shared switch: CanSweep reads it, while EndSwing and BeBlocked close it.
 * Closing it stops later sweeps but not the hit being handled. ChooseAttackDirection reads
 * m_iAttackCount, so it belongs before the OnChargeStart that raises it.
 */
#include "combat/MeleeWeapon.h"

#include <algorithm>

#include "actors/Prop.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/ImpactEffect.h"
#include "combat/Shield.h"
#include "content/PropInitial.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

const RegisterComponent<MeleeWeapon, Item> MeleeWeapon::s_Registration{{
    {"m_iPenetrateCount", &MeleeWeapon::m_iPenetrateCount},
    // The box's half extents; the wake-up keeps them as the defaults.
    {"m_vPhysicalSize", &MeleeWeapon::m_vPhysicalSize},
}};

namespace {

// Team-mates take this share of a blow; vehicles this share of the attack.
constexpr float kMateDamageFactor = 0.3f;
constexpr float kVehicleDamageFactor = 0.2f;
constexpr float kHammerOnHeavyArmorFactor = 1.5f;
constexpr float kAxeOnShieldFactor = 4.5f;
// The charge bonus: from this squared relative speed, full at about 8.4 m/s.
constexpr float kChargeBonusSqrSpeed = 20.0f;
// The share of the bonus is the squared speed, squared again, times this, capped at 1: it starts
// at 20 with 400 * 0.0002 = 0.08, is 0.5 at 50 and full from about 70.7.
constexpr float kChargeBonusRise = 0.0002f;
constexpr float kChargeVerticalWeight = 0.75f;
constexpr float kSpearChargeFactor = 4.0f;
constexpr float kChargeFactor = 1.75f;
constexpr float kRagdollForceDelay = 0.05f;
constexpr float kLeastBackStep = 0.00001f;
constexpr float kBeBlockSeconds = 1.5f;
constexpr float kImpactEffectSeconds = 3.0f;
constexpr int32_t kImpactEffectLevel = 2;
// Prop blows that gather show their dust as this kind.
constexpr int32_t kGatherImpactKind = 3;
// Skill groups above this are skill casts, not attack groups.
constexpr int32_t kLastAttackGroup = 31;
constexpr int32_t kFirstSkillEGroup = 8;

bool HasTrunk(const ItemInitial* pInitial, ETrunkItemType eType) {
  return pInitial && GameUtility::HasTrunkItemType(pInitial->m_iTrunkItemType, eType);
}

// The velocity of what carries a character: its mount when it rides one, the
// vehicle it sits in, else itself (agent or body, as it moves now).
Vector3 BodyVelocity(Character& character) {
  Character* pBody = &character;
  if (character.m_pDrivable) {
    Component* pDrivable = character.m_pDrivable.GetComponent();
    pBody = dynamic_cast<Character*>(pDrivable);
    // A vehicle is no Character, so the cast fails and its own rigid body gives the speed; a
    // drivable without a component or body counts as standing still.
    if (!pBody) {
      const Rigidbody* pVehicleBody = pDrivable ? pDrivable->GetComponent<Rigidbody>() : nullptr;
      return pVehicleBody ? pVehicleBody->velocity() : Vector3::zero();
    }
  }
  if (pBody->m_bIsKinematicCharacterController) {
    const NavMeshAgent* pAgent = pBody->m_pNavMeshAgent.Get();
    return pAgent ? pAgent->velocity() : Vector3::zero();
  }
  const Rigidbody* pRigidbody = pBody->m_pCharacterController.Get();
  return pRigidbody ? pRigidbody->velocity() : Vector3::zero();
}

}  // namespace

// ---- Wake-up, owner and HUD ------------------------------------------------------

void MeleeWeapon::Awake() {
  Item::Awake();
  m_pDefaultCastStart = m_pCastStart;
  m_vDefaultPhysicalSize = m_vPhysicalSize;
}

void MeleeWeapon::BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) {
  Item::BePickUp(pRole, pStackItem, bNewItem);
  SetAudioOwner(pRole);
}

void MeleeWeapon::DetachFromOwner() {
  Role* pOwner = m_pOwner.Get();
  // Decided before the base call, which may change who holds the weapon, and used again after it:
  // only a weapon that was in a living hand makes the owner draw another.
  const bool bInHand = pOwner && !pOwner->IsDie() && pOwner->m_pAcitveItem == this;
  if (bInHand) {
    pOwner->m_bStartFocusIK = false;
    if (AimIK* pAimIK = pOwner->m_pAimIK.Get()) pAimIK->solver.IKPositionWeight = 0.0f;
  }
  Item::DetachFromOwner();
  if (bInHand) pOwner->SwitchItem();
  m_eCurrentAimType = m_eAimType;
}

void MeleeWeapon::OnAim() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  pPanel->SetActiveAimCrosshair(false);
  pPanel->SetActiveNormalCrosshair(false);
}

// ---- Charge cycle -------------------------------------------------------------------

void MeleeWeapon::OnChargeStart() {
  Item::OnChargeStart();
  ++m_iAttackCount;
  m_pPenetrateUnitHashSet.clear();
  // The last position still belongs to the previous swing; without this skip the first sweep would
  // stretch from there to the new blow and hit whatever lies between.
  m_bSkipFrame = true;
  Role* pOwner = m_pOwner.Get();
  if (pOwner) pOwner->SetPressAAnimator(1);
  m_bSwingAudioPending = true;
  if (m_pComplexParam) {
    // Filled anew each swing, never grown.
    m_pCastStartList.clear();
    ComplexParamCastSize();
  } else {
    m_pCastStart = m_pDefaultCastStart;
    m_vPhysicalSize = m_vDefaultPhysicalSize;
  }
}

void MeleeWeapon::OnChargeEnd() {
  Item::OnChargeEnd();
  const Role* pOwner = m_pOwner.Get();
  // The flag falls only when the sound plays, so a second charge end in the same swing is silent.
  if (m_bSwingAudioPending && pOwner && pOwner->m_fCameraSqrDistance < StaticInfo::MeleeAudioSqrDistance) {
    m_bSwingAudioPending = false;
    PlayAudio(m_pSkillAAudioClipArray);
  }
}

void MeleeWeapon::EndSwing() {
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_eChargeState = EChargeState::End;
}

// A rider takes the side from the mount's movement, a driver gets 4 or 5 at random, and an owner
// on foot steps through the weapon's blows. m_iPreAttackDirection changes on foot alone, so riding
// does not disturb the blow kept there.
void MeleeWeapon::ChooseAttackDirection() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  const int32_t iCurrent = pOwner->AttackDirectionAnimator();
  const int32_t iGroup = static_cast<int32_t>(pOwner->m_eSkillGroup);
  int32_t iDirection = 0;
  if (pOwner->m_pDrivable) {
    // A ridden animal is a character; anything else is a vehicle.
    const Character* pMount = dynamic_cast<const Character*>(pOwner->m_pDrivable.GetComponent());
    if (!pMount) {
      iDirection = Random::Range(0, 2) == 0 ? 4 : 5;
    } else if (iGroup > kLastAttackGroup) {
      iDirection = 0;
    } else {
      const float fSideways = pMount->m_fMovementX;
      // Zero sideways input keeps a side already chosen, so 4 stays 4; from another value, such as
      // 2, it falls to 5, because 0 is not greater than 0.
      if (fSideways != 0.0f || (iCurrent != 4 && iCurrent != 5))
        iDirection = fSideways > 0.0f ? 4 : 5;
      else
        iDirection = iCurrent;
    }
  } else {
    int32_t iBlow = pOwner->m_iPreAttackDirection;
    if (iGroup < kFirstSkillEGroup) {
      // With m_stDirectionCount 3 and seven swings begun, the blow is 7 % 3 = 1. A count of 0
      // takes the raw swing number, which also avoids dividing by zero.
      const int32_t iCount = m_pInitialData ? m_pInitialData->m_stDirectionCount : 0;
      iBlow = iCount == 0 ? m_iAttackCount : m_iAttackCount % iCount;
    }
    // Only blows the weapon has parameters for are taken; otherwise the last one repeats.
    if (m_pComplexParamDict && m_pComplexParamDict->Find(static_cast<EMagic>(iBlow)))
      pOwner->m_iPreAttackDirection = iBlow;
    iDirection = pOwner->m_iPreAttackDirection;
  }
  pOwner->SetAttackDirectionAnimator(iDirection);
}

// ---- The sweep ------------------------------------------------------------------------

bool MeleeWeapon::CanSweep() const {
  // BeBlocked both ends the charge and starts this clock, so a new charge begun within 1.5 seconds
  // of a block still cannot hit.
  const Role* pOwner = m_pOwner.Get();
  if (!pOwner || pOwner->m_eChargeState != EChargeState::Damage || !pOwner->m_pBeBlockClock.IsElapsed()) return false;
  // A body that lies in its ragdoll swings nothing.
  const PuppetMaster* pPuppet = pOwner->m_pPuppetMaster.Get();
  return !pPuppet || pPuppet->mode() != PuppetMode::Active;
}

bool MeleeWeapon::Sweep(Vector3 vCenter, Quaternion qRotation, Vector3 vBackStep, RaycastHit& hit) const {
  // If the blade went from x = 0 to x = 1, vBackStep is -1: the box starts at x = 2 and runs 2
  // back to x = 0. A blade that has not moved since the last frame hits nothing, even while it
  // touches a target.
  const float fStep = vBackStep.magnitude();
  if (fStep < kLeastBackStep) return false;
  // From one frame's movement ahead of the blade back to where it was.
  return Physics::BoxCast(vCenter - vBackStep, m_vPhysicalSize, vBackStep / fStep, hit, qRotation, 2.0f * fStep,
                          StaticInfo::CharacterItemVehicleObstaclePropLayerMask, QueryTriggerInteraction::Ignore);
}

void MeleeWeapon::AfterAnimationUpdate() {
  TickForceMotion();
  if (!CanSweep()) return;
  Transform* pCast = m_pCastStart.Get();
  if (!pCast) return;
  const Vector3 vCast = pCast->position();
  if (m_bSkipFrame) {
    m_bSkipFrame = false;
    m_vLastPosition = vCast;
    return;
  }
  m_vBackStep = m_vLastPosition - vCast;
  m_vLastPosition = vCast;
  RaycastHit hit;
  if (Sweep(vCast, pCast->rotation(), m_vBackStep, hit)) OnSweepHit(hit, m_vBackStep);
}

// ---- The hit --------------------------------------------------------------------------

void MeleeWeapon::OnSweepHit(const RaycastHit& hit, Vector3 vBackStep) {
  // A branch that returns before EndSwing or BeBlocked leaves the swing open, so the blade passes
  // through that collider and later frames go on sweeping.
  Collider* pCollider = hit.collider.Get();
  Role* pOwner = m_pOwner.Get();
  if (!pCollider || !pOwner) return;
  const int32_t iLayer = pCollider->gameObject()->layer();
  const int32_t iBit = 1 << iLayer;
  GameObject* pRoot = pCollider->transform()->root()->gameObject();
  const float fAttack = Attack();

  if (iBit & StaticInfo::CharacterLayerMask) {
    Character* pTarget = pRoot->GetComponent<Character>();
    if (!pTarget || pTarget->m_iId == pOwner->m_iId || pTarget->IsDie()) return;
    if (pOwner->m_pDrivable && pOwner->m_pDrivable.GetComponent() == pTarget) return;
    float fDamage = fAttack;
    if (pTarget->m_eTeam == pOwner->m_eTeam) {
      // Zombies' hands pass through their own kind.
      if (m_eItemType == EItemType::ZombieHand0 || m_eItemType == EItemType::ZombieHand1) return;
      fDamage = fAttack * kMateDamageFactor;
    } else {
      // An invincible enemy is passed before the penetration set is touched, so it neither uses up
      // a place nor ends the swing.
      if (pTarget->m_pInvincibleClock.IsRunning()) return;
    }
    if (m_iPenetrateCount == 0) {
      EndSwing();
    } else {
      // One hit per character and swing; n further characters may be gone through.
      if (!m_pPenetrateUnitHashSet.insert(pTarget->m_iId).second) return;
      // With m_iPenetrateCount 2 the set holds 1, 2, then 3 characters; 2 < 3 ends the swing at
      // the third, who still takes the damage.
      if (static_cast<size_t>(m_iPenetrateCount) < m_pPenetrateUnitHashSet.size()) EndSwing();
    }
    if (m_pComplexParam) fDamage *= m_pComplexParam->AttackRate();
    if (HasTrunk(m_pInitialData, ETrunkItemType::Hammer) && pTarget->m_pInitialData &&
        GameUtility::HasTrunkItemType(pTarget->m_pInitialData->m_iCanUseTrunkItemType, ETrunkItemType::HeavyArmor))
      fDamage *= kHammerOnHeavyArmorFactor;
    // Only the size of the difference matters, not its direction: a target running away counts
    // like one running in, and two riders side by side at equal speed give no bonus.
    const Vector3 vRelative = BodyVelocity(*pTarget) - BodyVelocity(*pOwner);
    const float fVertical = kChargeVerticalWeight * vRelative.y;
    const float fSqrSpeed = vRelative.x * vRelative.x + fVertical * fVertical + vRelative.z * vRelative.z;
    if (fSqrSpeed > kChargeBonusSqrSpeed) {
      // For a damage of 100 and a squared speed of 50 the share is 0.5: a spear deals 100 + 300 *
      // 0.5 = 250, another weapon 100 + 75 * 0.5 = 137.5.
      const float fFactor = HasTrunk(m_pInitialData, ETrunkItemType::Spear) ? kSpearChargeFactor : kChargeFactor;
      fDamage += (fDamage * fFactor - fDamage) * std::min(fSqrSpeed * fSqrSpeed * kChargeBonusRise, 1.0f);
    }
    pOwner->m_pRunForbidClock.Restart();
    const bool bHead = pTarget->BeHit(pOwner, fDamage, iLayer);
    const bool bLocal = pOwner->IsLocalPlayer();
    if (bLocal || pTarget->m_bIsVisable)
      pTarget->BeHitEffect(this, bLocal, hit.point, pTarget->LocalPosCache() - pOwner->LocalPosCache(), bHead);
    HitAdditionalAffect(pTarget);
    if (pTarget->IsDie() && pTarget->m_bIsVisable) {
      const float fForce = GameUtility::DeathImpactForce(iLayer, fDamage);
      const float fStep = vBackStep.magnitude();
      const Vector3 vAlong = fStep < kLeastBackStep ? Vector3::zero() : vBackStep / fStep;
      // The step points back along the path, so its negative pushes the body the way the blade was
      // going.
      pTarget->RagdollMuscleAddForce(pCollider->transform(), -vAlong * fForce, hit.point, kRagdollForceDelay);
    }
    OnAttackDone();
    return;
  }
  if (iBit & StaticInfo::ItemLayerMask) {
    Shield* pShield = dynamic_cast<Shield*>(pCollider->GetComponent<Item>());
    Role* pShieldOwner = pShield ? pShield->m_pOwner.Get() : nullptr;
    if (!pShieldOwner || pShieldOwner->m_eTeam == pOwner->m_eTeam) return;
    pOwner->m_pRunForbidClock.Restart();
    // BeBlocked sets the charge state to End itself, so this branch needs no EndSwing, and an
    // enemy shield stops even a weapon that may penetrate.
    BeBlocked();
    // A shield held up takes the attacker's breath.
    if (pShieldOwner->m_iPressBAnimator == 0 && pOwner->m_pCurrentData) pOwner->m_pCurrentData->m_fStamina = 0.0f;
    pShield->Block(HasTrunk(m_pInitialData, ETrunkItemType::Axe) ? fAttack * kAxeOnShieldFactor : fAttack, pOwner);
    OnAttackDone();
    return;
  }
  if (iBit & StaticInfo::VehicleLayerMask) {
    Vehicle* pVehicle = pRoot->GetComponent<Vehicle>();
    if (!pVehicle) return;
    // Vehicles and props end the swing whatever m_iPenetrateCount says. An attack of 50 reaches
    // the vehicle as 10.
    pVehicle->BeHit(fAttack * kVehicleDamageFactor);
    EndSwing();
    OnAttackDone();
    return;
  }
  if (iBit & StaticInfo::PropLayerMask) {
    Prop* pProp = pRoot->GetComponent<Prop>();
    if (!pProp) return;
    pProp->BeHit(pOwner, fAttack);
    EndSwing();
    OnAttackDone();
    if (pProp->m_pPropInitial && pProp->m_pPropInitial->m_eYieldMode == EPropYield::HitAddBackPack)
      ShowImpactEffect(hit, kGatherImpactKind);
  }
  // Ground and obstacles stop nothing.
}

void MeleeWeapon::BeBlocked() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (Animator* pAnimator = pOwner->m_bIsVisable ? pOwner->m_pAnimator.Get() : nullptr) {
    // The blow runs back from where it was.
    const float fDone = pAnimator->GetCurrentAnimatorStateInfo(StaticInfo::RightArmLayer).normalizedTime;
    // A blow stopped at 0.3 of its clip enters the recoil at 0.7, so the recoil has as much left
    // to play as the blow had done.
    pAnimator->Play(StaticInfo::BeBlock, StaticInfo::RightArmLayer, 1.0f - fDone);
  }
  pOwner->m_bStartFocusIK = false;
  pOwner->m_pBeBlockClock.Begin(kBeBlockSeconds);
  pOwner->m_eChargeState = EChargeState::End;
}

void MeleeWeapon::ShowImpactEffect(const RaycastHit& hit, int32_t /*iKind*/) {
  const Role* pOwner = m_pOwner.Get();
  Match* pMatch = Match::Instance;
  if (!pOwner || !pOwner->m_bIsVisable || !pMatch || !pMatch->m_pImpactConcretePool) return;
  ImpactEffect* pEffect = pMatch->m_pImpactConcretePool->Take(kImpactEffectSeconds);
  if (!pEffect) return;
  pEffect->transform()->SetPositionAndRotation(hit.point,
                                               Quaternion::FromToRotation(StaticInfo::m_vForward, hit.normal));
  pEffect->Play(kImpactEffectLevel);
}

}  // namespace torvane
