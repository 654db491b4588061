/*
 * Turns a swing's damage step into projectiles drawn from the match's pools. A kind's OnDamage
 * first runs StaffWeapon::OnDamage, then picks a pool, a lifetime and a starting point, and hands
 * them to the helpers ShootAtAim or ShootFan, or straight to Shoot. The direction comes from
 * ShotDirection, measured from the very point the projectile leaves, so shots from the staff point
 * and from the tip converge on the same look-at point. Flash staffs also detach their effect once
 * in Awake and move it before each shot.
 */
#include "combat/Staffs.h"

#include <memory>

#include "actors/Role.h"
#include "combat/Beam.h"
#include "combat/Bullet.h"
#include "combat/ComplexProjectile.h"
#include "combat/Rocket.h"
#include "combat/SkillBolts.h"
#include "combat/SkillBombs.h"
#include "content/ItemInitial.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

// The charge sound plays only this near the camera (squared metres).
constexpr float kChargeAudioSqrDistance = 16.0f;
// Lifetimes of what the staffs shoot, in seconds.
constexpr float kFireBallSeconds = 10.0f;
constexpr float kHealBallSeconds = 3.5f;
constexpr float kTrackBallSeconds = 1.0f;
constexpr float kDaggerSeconds = 5.0f;
constexpr float kEnergyBulletSeconds = 6.0f;
constexpr float kEnergyRocketSeconds = 7.0f;
constexpr float kBeamSeconds = 2.0f;
constexpr float kFlameSeconds = 2.0f;
constexpr float kSacreBallSeconds = 5.0f;
// Fans about the up axis, in degrees, in the order they leave.
constexpr float kConfessorFan[] = {0.0f, -3.0f, -6.0f, -9.0f, -12.0f, 3.0f, 6.0f, 9.0f, 12.0f};
constexpr float kUndeadWideFan[] = {0.0f, -20.0f, -40.0f, 20.0f, 40.0f};
constexpr float kUndeadNarrowFan[] = {0.0f, -10.0f, -20.0f, 10.0f, 20.0f};
// Count times step must make a full turn: 18 * 20 = 360 degrees, so the last ball leaves at 340
// and none doubles the first.
constexpr int32_t kUndeadRingCount = 18;
constexpr float kUndeadRingStep = 20.0f;

// Whether the projectile is turned onto its direction before the shot.
enum class EPlace { AsShot, Turned };

// One projectile from the match's pool, shot by the staff's owner from vFrom.
template <class T>
void Shoot(StaffWeapon& staff, std::shared_ptr<UnitPool<T>> Match::*pPool, float fLifeTime, Vector3 vFrom,
           Vector3 vDirection, EPlace ePlace = EPlace::AsShot) {
  // Without a match, a pool or a free unit the shot is dropped silently; the staff's damage step
  // has already run by then.
  Match* pMatch = Match::Instance;
  if (!pMatch || !(pMatch->*pPool)) return;
  T* pUnit = (pMatch->*pPool)->Take(fLifeTime);
  if (!pUnit) return;
  // Placed before Shot, so the projectile already stands at vFrom facing vDirection when Shot
  // begins. With AsShot nothing is set here and the transform is left to Shot.
  if (ePlace == EPlace::Turned)
    pUnit->transform()->SetPositionAndRotation(vFrom, Quaternion::FromToRotation(StaticInfo::m_vForward, vDirection));
  pUnit->Shot(staff.m_pOwner.Get(), vFrom, vDirection);
}

template <class T>
void ShootAtAim(StaffWeapon& staff, std::shared_ptr<UnitPool<T>> Match::*pPool, float fLifeTime, Vector3 vFrom,
                EPlace ePlace = EPlace::AsShot) {
  Shoot(staff, pPool, fLifeTime, vFrom, staff.ShotDirection(vFrom), ePlace);
}

// A fan of fire balls (or any kind) from the staff point.
template <class T, size_t N>
void ShootFan(StaffWeapon& staff, std::shared_ptr<UnitPool<T>> Match::*pPool, float fLifeTime,
              const float (&fAngles)[N]) {
  // Start and aim are read once, so the whole fan shares one centre line. Turning about the up
  // axis keeps the aim's vertical part: a shot aimed downward gives a fan that slopes down equally
  // on all sides.
  const Vector3 vFrom = staff.StaffPoint();
  const Vector3 vAim = staff.ShotDirection(vFrom);
  // Each ball takes its own unit from the pool, and a failed take skips only that ball. The
  // straight shot stands first in the tables, so it is served before the side ones.
  for (const float fAngle : fAngles)
    Shoot(staff, pPool, fLifeTime, vFrom, Quaternion::AngleAxis(fAngle, Vector3::up()) * vAim);
}

// Without an owner the answer is 0, which the callers treat as their first case.
int32_t AttackDirection(const StaffWeapon& staff) {
  const Role* pOwner = staff.m_pOwner.Get();
  return pOwner ? pOwner->AttackDirectionAnimator() : 0;
}

}  // namespace

// Each entry pairs a staff with its direct base class, so a change of base in the header must be
// made here too. Empty braces mean the type lists no fields of its own.
const RegisterComponent<StaffWeapon, MeleeWeapon> StaffWeapon::s_Registration{{}};
const RegisterComponent<GrandMasterStaff, StaffWeapon> GrandMasterStaff::s_Registration{{}};
const RegisterComponent<PrayerStaff, StaffWeapon> PrayerStaff::s_Registration{{}};
const RegisterComponent<SkeletonMageStaff, StaffWeapon> SkeletonMageStaff::s_Registration{{}};
const RegisterComponent<ArchangelStaff, StaffWeapon> ArchangelStaff::s_Registration{{}};
const RegisterComponent<ShortWoodenStaff, StaffWeapon> ShortWoodenStaff::s_Registration{{}};
const RegisterComponent<CureMageStaff, StaffWeapon> CureMageStaff::s_Registration{{}};
const RegisterComponent<GuardStaff, StaffWeapon> GuardStaff::s_Registration{{}};
const RegisterComponent<PoisonousSnakeStaff, StaffWeapon> PoisonousSnakeStaff::s_Registration{{}};
const RegisterComponent<SkilledStaff, StaffWeapon> SkilledStaff::s_Registration{{}};
const RegisterComponent<WizardGirlStaff, StaffWeapon> WizardGirlStaff::s_Registration{{}};
const RegisterComponent<ConfessorStaff, StaffWeapon> ConfessorStaff::s_Registration{{}};
const RegisterComponent<ThreePhaseStaff, StaffWeapon> ThreePhaseStaff::s_Registration{{}};
const RegisterComponent<UndeadStaff, StaffWeapon> UndeadStaff::s_Registration{{}};
const RegisterComponent<Scythe, StaffWeapon> Scythe::s_Registration{{}};
// Only the optimize group is listed; the flash transform is derived from it in Awake.
const RegisterComponent<MuzzleflashStaff, StaffWeapon> MuzzleflashStaff::s_Registration{{
    {"m_pMuzzleflashOptimizeGroup", &MuzzleflashStaff::m_pMuzzleflashOptimizeGroup},
}};
const RegisterComponent<AzureStaff, MuzzleflashStaff> AzureStaff::s_Registration{{}};
const RegisterComponent<GemStaff, MuzzleflashStaff> GemStaff::s_Registration{{}};

// ---- What every staff shares -----------------------------------------------------

void StaffWeapon::OnChargeStart() {
  // Chosen before the base charge start, so that the base step runs with this swing's direction.
  ChooseAttackDirection();
  MeleeWeapon::OnChargeStart();
  const Role* pOwner = m_pOwner.Get();
  // Both sides are squared, which spares a square root: at 3.9 m the value is 15.21 and the sound
  // plays, at exactly 4 m it is 16 and it does not.
  if (pOwner && pOwner->m_fCameraSqrDistance < kChargeAudioSqrDistance) PlayAudio(m_pChargeStartAudioClipArray);
}

// The kinds call this before they shoot, so OnAttackDone runs before the projectile leaves.
void StaffWeapon::OnDamage() {
  MeleeWeapon::OnDamage();
  OnAttackDone();
}

void StaffWeapon::OnAim() {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  pPanel->SetActiveAimCrosshair(false);
  pPanel->SetActiveNormalCrosshair(true);
}

// A staff without a definition has an attack of zero.
float StaffWeapon::Attack() { return m_pInitialData ? m_pInitialData->m_fAttack : 0.0f; }

// The base version is not called; calling it would bring the melee step back.
void StaffWeapon::AfterAnimationUpdate() { TickForceMotion(); }

Vector3 StaffWeapon::ShotDirection(Vector3 vFrom) const {
  const Role* pOwner = m_pOwner.Get();
  if (!pOwner) return Vector3::zero();
  const Vector3 vToLookAt = pOwner->m_vLookAtPos - vFrom;
  // The length check keeps a vector of almost no length from being normalized. From (0, 1, 0) to a
  // look-at point of (0, 1, 5) the result is (0, 0, 1).
  return vToLookAt.magnitude() < 1e-5f ? Vector3::zero() : vToLookAt.normalized();
}

Vector3 StaffWeapon::StaffPoint() const { return transform()->position(); }

Vector3 StaffWeapon::TipPoint() const {
  const Transform* pTip = m_pCastStart.Get();
  return pTip ? pTip->position() : StaffPoint();
}

// ---- The kinds -------------------------------------------------------------------

void GrandMasterStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint());
}
void PrayerStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint());
}
void SkeletonMageStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint());
}
void ArchangelStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint());
}
void ShortWoodenStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint());
}

void CureMageStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pHealBallPool, kHealBallSeconds, StaffPoint());
}

void GuardStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pTrackBallPool, kTrackBallSeconds, StaffPoint());
}

void PoisonousSnakeStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pPoisonedDaggerPool, kDaggerSeconds, TipPoint());
}

void SkilledStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pEnergyBulletPool, kEnergyBulletSeconds, TipPoint(), EPlace::Turned);
}

void WizardGirlStaff::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pEnergyRocketPool, kEnergyRocketSeconds, TipPoint(), EPlace::Turned);
}

void ConfessorStaff::OnDamage() {
  StaffWeapon::OnDamage();
  // Nine units per swing, 3 degrees apart: the straight one, then -3 to -12, then 3 to 12,
  // spanning 24 degrees.
  ShootFan(*this, &Match::m_pSacreBallPool, kSacreBallSeconds, kConfessorFan);
}

void ThreePhaseStaff::OnDamage() {
  StaffWeapon::OnDamage();
  // Any direction other than 0 or 1 ends in the rocket, so a newly added direction would shoot
  // rockets until it gets its own case.
  switch (AttackDirection(*this)) {
    case 0: ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint()); break;
    case 1: ShootAtAim(*this, &Match::m_pHealBallPool, kHealBallSeconds, StaffPoint()); break;
    default:
      ShootAtAim(*this, &Match::m_pEnergyRocketPool, kEnergyRocketSeconds, TipPoint(), EPlace::Turned);
      break;
  }
}

void UndeadStaff::OnDamage() {
  StaffWeapon::OnDamage();
  switch (AttackDirection(*this)) {
    case 0: {
      // Taken once outside the loop, so the ring has a single centre. Ball 0 follows the aim, ball
      // 1 leaves at 20 degrees, ball 9 straight back at 180.
      const Vector3 vFrom = StaffPoint();
      const Vector3 vAim = ShotDirection(vFrom);
      for (int32_t i = 0; i < kUndeadRingCount; ++i)
        Shoot(*this, &Match::m_pFireBallPool, kFireBallSeconds, vFrom,
              Quaternion::AngleAxis(kUndeadRingStep * static_cast<float>(i), Vector3::up()) * vAim);
      break;
    }
    case 1: ShootFan(*this, &Match::m_pFireBallPool, kFireBallSeconds, kUndeadWideFan); break;
    // Five balls as in the wide fan, but 10 degrees apart instead of 20, so they reach 20 degrees
    // to each side rather than 40.
    default: ShootFan(*this, &Match::m_pFireBallPool, kFireBallSeconds, kUndeadNarrowFan); break;
  }
}

void Scythe::OnDamage() {
  StaffWeapon::OnDamage();
  ShootAtAim(*this, &Match::m_pFireBallPool, kFireBallSeconds, StaffPoint());
}

// ---- Staffs with a muzzle flash --------------------------------------------------

void MuzzleflashStaff::Awake() {
  StaffWeapon::Awake();
  // Only the first entry's particle system is detached and moved later. With an empty group or an
  // unset system the transform reference stays empty, and ShowMuzzleflash skips the move.
  const auto& pEntries = m_pMuzzleflashOptimizeGroup.m_pOptimizeArray;
  ParticleSystem* pFlash = pEntries.empty() ? nullptr : pEntries.front().m_pParticleSystem.Get();
  if (!pFlash) return;
  // Left in the world, so a shot's flash stays where it was fired.
  m_pMuzzleflashTransform = pFlash->transform();
  m_pMuzzleflashTransform->SetParent(nullptr);
}

void MuzzleflashStaff::ShowMuzzleflash(Vector3 vFrom, Vector3 vDirection) {
  if (Transform* pFlash = m_pMuzzleflashTransform.Get())
    pFlash->SetPositionAndRotation(vFrom, Quaternion::FromToRotation(StaticInfo::m_vForward, vDirection));
  // Visibility decides only whether the flash plays; the move above happens regardless. Without an
  // owner nothing plays.
  const Role* pOwner = m_pOwner.Get();
  if (pOwner && (pOwner->m_bIsVisable || pOwner->IsLocalPlayer()))
    m_pMuzzleflashOptimizeGroup.PlayByDistance(pOwner->m_fCameraSqrDistance);
}

void AzureStaff::OnDamage() {
  StaffWeapon::OnDamage();
  // One start and one direction serve both the flash and the beam, so the two line up. The flash
  // comes first and does not depend on the pool having a beam to give.
  const Vector3 vFrom = TipPoint();
  const Vector3 vDirection = ShotDirection(vFrom);
  ShowMuzzleflash(vFrom, vDirection);
  Shoot(*this, &Match::m_pBeamPool, kBeamSeconds, vFrom, vDirection);
}

void GemStaff::OnDamage() {
  StaffWeapon::OnDamage();
  // Same order as the beam staff, but from the staff's own position, so m_pCastStart has no effect
  // on this shot.
  const Vector3 vFrom = StaffPoint();
  const Vector3 vDirection = ShotDirection(vFrom);
  ShowMuzzleflash(vFrom, vDirection);
  Shoot(*this, &Match::m_pFlameThrowerPool, kFlameSeconds, vFrom, vDirection);
}

}  // namespace torvane
