/*
 * Chooses, for each kind of melee weapon, which blow the owner's animator plays when a charge
 * starts. The OnChargeStart overrides work from inputs such as the owner's movement, the mount or
 * vehicle, the directions allowed by the item data and the attack count, store a blow number,
 * usually with an aim type, and then hand over to MeleeWeapon. Monster hands delegate the choice
 * or draw it at random. ComplexMonsterHand also sweeps several cast points per animation update,
 * and needs OnChargeStart to have set its list first.
 */
#include "combat/MeleeKinds.h"

#include <algorithm>
#include <cmath>

#include "actors/Role.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<Sword, MeleeWeapon> Sword::s_Registration{{}};
const RegisterComponent<Katana, MeleeWeapon> Katana::s_Registration{{}};
const RegisterComponent<Spear, MeleeWeapon> Spear::s_Registration{{}};
const RegisterComponent<Cudgel, MeleeWeapon> Cudgel::s_Registration{{}};
const RegisterComponent<SlashWeapon, MeleeWeapon> SlashWeapon::s_Registration{{}};
const RegisterComponent<ComplexMeleeWeapon, MeleeWeapon> ComplexMeleeWeapon::s_Registration{{}};
const RegisterComponent<Axe, MeleeWeapon> Axe::s_Registration{{}};
const RegisterComponent<HandWeapon, MeleeWeapon> HandWeapon::s_Registration{{}};
const RegisterComponent<SimpleMonsterHand, HandWeapon> SimpleMonsterHand::s_Registration{{}};
const RegisterComponent<ZombieHand, HandWeapon> ZombieHand::s_Registration{{}};
const RegisterComponent<ComplexMonsterHand, HandWeapon> ComplexMonsterHand::s_Registration{{}};

namespace {

// The blows and the mounted thrust by number.
constexpr int32_t kRightBlow = 0;
constexpr int32_t kLeftBlow = 1;
constexpr int32_t kThrust = 2;
// ZombieHand draws from the numbers 3 to 6, so these four must stay contiguous.
constexpr int32_t kForwardFinisher = 3;
constexpr int32_t kRightSideBlow = 4;
constexpr int32_t kLeftSideBlow = 5;
constexpr int32_t kOverhead = 6;
constexpr int32_t kMountedThrust = 7;
// Sideways input of a mount that counts for a spear's side blow.
constexpr float kSpearMountSideways = 0.01f;
// Squared, so the distance itself is about 10.95.
constexpr float kGrowlSqrDistance = 120.0f;

bool Allows(const ItemInitial* pInitial, EAttackDirection eDirection) {
  return pInitial && GameUtility::HasAttackDirection(pInitial->m_iAllowedAttackDirection, eDirection);
}

bool IsSideBlow(int32_t iDirection) { return iDirection == kRightSideBlow || iDirection == kLeftSideBlow; }

// The animal the role rides (a character); null in a vehicle or on foot.
const Character* MountOf(const Role& owner) { return dynamic_cast<const Character*>(owner.m_pDrivable.GetComponent()); }

// Riding or driving, as the sword and the katana choose: side blows at
// random from a vehicle; on an animal the mount's sideways input picks the
// side, and with none a side blow in progress goes on.
int32_t RiddenDirection(const Role& owner) {
  const Character* pMount = MountOf(owner);
  if (!pMount) return Random::Range(0, 2) == 0 ? kRightSideBlow : kLeftSideBlow;
  const float fSideways = pMount->m_fMovementX;
  const int32_t iCurrent = owner.AttackDirectionAnimator();
  // With input 0 and a thrust as the current blow this gives kLeftSideBlow; with input 0 and blow
  // 4 the blow stays 4.
  if (fSideways != 0.0f || !IsSideBlow(iCurrent)) return fSideways > 0.0f ? kRightSideBlow : kLeftSideBlow;
  return iCurrent;
}

// The owner's sideways input outweighs its forward one.
bool Sideways(const Role& owner) { return std::fabs(owner.m_fMovementX) > std::fabs(owner.m_fMovementZ); }

// Zero input counts as left.
int32_t SideOf(float fSideways) { return fSideways > 0.0f ? kRightBlow : kLeftBlow; }

}  // namespace

// The first case that matches wins: riding, sideways input, overhead, then horizontal. A sword
// with no item data, or one that allows thrusts alone, keeps the initial thrust on foot.
void Sword::OnChargeStart() {
  if (Role* pOwner = m_pOwner.Get()) {
    const ItemInitial* pInitial = m_pInitialData;
    int32_t iDirection = kThrust;
    EAimType eAim = EAimType::Item;
    if (pOwner->m_pDrivable) {
      iDirection = RiddenDirection(*pOwner);
      eAim = EAimType::None;
    } else if (Allows(pInitial, EAttackDirection::Horizontal) && Sideways(*pOwner)) {
      iDirection = SideOf(pOwner->m_fMovementX);
      eAim = EAimType::None;
    } else if (Allows(pInitial, EAttackDirection::Up)) {
      // Overhead, then thrusts, when thrusts are allowed.
      const bool bThrust = Allows(pInitial, EAttackDirection::Thrust) && m_iAttackCount % 3 != 0;
      // With thrusts allowed, attack counts 0, 3 and 6 give the overhead and 1, 2, 4 and 5
      // thrusts; otherwise the overhead comes each time.
      iDirection = bThrust ? kThrust : kOverhead;
      eAim = bThrust ? EAimType::Item : EAimType::None;
    } else if (Allows(pInitial, EAttackDirection::Horizontal)) {
      iDirection = kRightBlow;
      eAim = EAimType::None;
    }
    m_eCurrentAimType = eAim;
    pOwner->SetAttackDirectionAnimator(iDirection);
  }
  MeleeWeapon::OnChargeStart();
}

// Ignores the allowed directions of the item. On foot without sideways or forward input the
// overhead stays; forward, count 0 gives the finisher and 1 and 2 thrusts.
void Katana::OnChargeStart() {
  if (Role* pOwner = m_pOwner.Get()) {
    int32_t iDirection = kOverhead;
    if (pOwner->m_pDrivable)
      iDirection = RiddenDirection(*pOwner);
    else if (Sideways(*pOwner))
      iDirection = SideOf(pOwner->m_fMovementX);
    else if (pOwner->m_fMovementZ > 0.0f)
      iDirection = m_iAttackCount % 3 != 0 ? kThrust : kForwardFinisher;
    m_eCurrentAimType = EAimType::None;
    pOwner->SetAttackDirectionAnimator(iDirection);
  }
  MeleeWeapon::OnChargeStart();
}

void Spear::OnChargeStart() {
  Role* pOwner = m_pOwner.Get();
  // From a vehicle the spear keeps the blow it had.
  if (pOwner && (!pOwner->m_pDrivable || MountOf(*pOwner))) {
    const ItemInitial* pInitial = m_pInitialData;
    // A spear that may not strike from above thrusts even when Thrust is not allowed either. With
    // both allowed, every third count is an overhead.
    const bool bThrust = !Allows(pInitial, EAttackDirection::Up) ||
                         (Allows(pInitial, EAttackDirection::Thrust) && m_iAttackCount % 3 != 0);
    const Character* pMount = MountOf(*pOwner);
    int32_t iDirection = bThrust ? (pMount ? kMountedThrust : kThrust) : kOverhead;
    EAimType eAim = bThrust ? EAimType::Item : EAimType::None;
    if (pMount && Allows(pInitial, EAttackDirection::Horizontal) &&
        std::fabs(pMount->m_fMovementX) > kSpearMountSideways) {
      // Either side of the mount's input gives the left blow, unlike on foot, where SideOf picks.
      iDirection = kLeftBlow;
      eAim = EAimType::None;
    } else if (!pMount && Allows(pInitial, EAttackDirection::Horizontal) && Sideways(*pOwner)) {
      iDirection = SideOf(pOwner->m_fMovementX);
      eAim = EAimType::None;
    }
    m_eCurrentAimType = eAim;
    pOwner->SetAttackDirectionAnimator(iDirection);
  }
  MeleeWeapon::OnChargeStart();
}

void Cudgel::OnChargeStart() {
  if (Role* pOwner = m_pOwner.Get()) {
    const float fForward = pOwner->m_fMovementZ;
    const int32_t iCurrent = pOwner->AttackDirectionAnimator();
    if (Sideways(*pOwner)) {
      m_eCurrentAimType = EAimType::None;
      pOwner->SetAttackDirectionAnimator(pOwner->m_fMovementX > 0.0f ? kRightSideBlow : kLeftSideBlow);
    } else if (!(fForward == 0.0f && IsSideBlow(iCurrent))) {
      // Standing still, a side blow in progress goes on as it was.
      m_eCurrentAimType = EAimType::None;
      // Neither sideways nor standing in a side blow: forward input gives the right side, backward
      // or none the left.
      pOwner->SetAttackDirectionAnimator(fForward > 0.0f ? kRightSideBlow : kLeftSideBlow);
    }
  }
  MeleeWeapon::OnChargeStart();
}

void SlashWeapon::OnChargeStart() {
  m_eCurrentAimType = EAimType::None;
  if (Role* pOwner = m_pOwner.Get()) pOwner->SetAttackDirectionAnimator(SideOf(pOwner->m_fMovementX));
  MeleeWeapon::OnChargeStart();
}

void ComplexMeleeWeapon::OnChargeStart() {
  ChooseAttackDirection();
  MeleeWeapon::OnChargeStart();
}

// ---- Hands -----------------------------------------------------------------------------

void HandWeapon::SetToInactive() {
  // Set first, so that CollectBeThrow already finds the hand inactive.
  m_eCollectState = ECollectState::Inactive;
  CollectBeThrow(-1);
}

void SimpleMonsterHand::OnChargeStart() {
  ChooseAttackDirection();
  MeleeWeapon::OnChargeStart();
}

void ZombieHand::OnChargeStart() {
  Role* pOwner = m_pOwner.Get();
  if (pOwner && pOwner->m_bIsVisable && pOwner->m_fCameraSqrDistance < kGrowlSqrDistance)
    PlayAudio(m_pSkillAAudioClipArray);
  const int32_t iDirection = Random::Range(kForwardFinisher, kOverhead + 1);
  if (pOwner) pOwner->SetAttackDirectionAnimator(iDirection);
  MeleeWeapon::OnChargeStart();
  // This blow is swept from the other hand.
  if (pOwner && iDirection == kLeftSideBlow) m_pCastStart = pOwner->m_pLeftHand;
}

void ComplexMonsterHand::OnChargeStart() {
  ChooseAttackDirection();
  // Emptied before the base call, so points of the previous blow are not swept again.
  m_pCastStartList.clear();
  MeleeWeapon::OnChargeStart();
  // Falls back to the single cast start when nothing has filled the list.
  if (m_pCastStartList.empty()) m_pCastStartList.push_back(m_pCastStart);
}

void ComplexMonsterHand::AfterAnimationUpdate() {
  TickForceMotion();
  if (!CanSweep()) return;
  const Role* pOwner = m_pOwner.Get();
  // A copy, because the loop clears the member at its first valid point while the later points
  // still have to be treated as skipped.
  const bool bSkip = m_bSkipFrame;
  const size_t iCount = std::min(m_pCastStartList.size(), kMaxCastPoints);
  // The state is tested again for each point, so a hit that takes the owner out of Damage ends the
  // sweep of the rest.
  for (size_t i = 0; i < iCount && pOwner->m_eChargeState == EChargeState::Damage; ++i) {
    Transform* pCast = m_pCastStartList[i].Get();
    if (!pCast) continue;
    const Vector3 vCast = pCast->position();
    if (bSkip) {
      m_bSkipFrame = false;
      m_pLastCastPositionList[i] = vCast;
      continue;
    }
    // Points from the new position back to the old: a move from x 1 to x 3 gives -2, and the sweep
    // runs backwards over the path.
    const Vector3 vBack = m_pLastCastPositionList[i] - vCast;
    m_pBackStepList[i] = vBack;
    m_pLastCastPositionList[i] = vCast;
    RaycastHit hit;
    if (Sweep(vCast, pCast->rotation(), vBack, hit)) OnSweepHit(hit, vBack);
  }
}

}  // namespace torvane
