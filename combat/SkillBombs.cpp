/*
 * Flies and sets off the skill bombs and balls, and holds the helpers that the skill bolts share
 * for placing a shot and finding a magic's definition. Each Shot runs the base shot first and then
 * adds its own speed, clocks or target. Update either runs the base step and adds to it (absorb
 * bomb, pin ball) or replaces it (time bomb, track ball), and then has to end the lifetime itself.
 * Effects on an area copy the match's shared result list before they touch a character, because
 * those calls may fill the list again.
 */
#include "combat/SkillBombs.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Role.h"
#include "combat/ExplosionKinds.h"
#include "combat/HealBuff.h"
#include "combat/Magic.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr float kTimeBombSpeed = 30.0f;
constexpr float kAbsorbBombSpeed = 5.0f;
constexpr float kPushBombSpeed = 15.0f;
constexpr float kTrackBallSpeed = 16.0f;
constexpr float kPinBallSpeed = 10.0f;
// Blasts stay this long for their effect.
constexpr float kBlastSeconds = 3.0f;
// A fixed amount: neither the weapon nor a magic definition changes the push bomb's damage.
constexpr float kPushBombDamage = 120.0f;
// Sounds of the absorb bomb play only this near the camera (squared metres).
constexpr float kAbsorbAudioSqrDistance = 400.0f;
// The pull: reach, force for a body of no defined mass, force per kilogram,
// the share applied, and how long the body's physics and lost control last.
constexpr float kPullRadius = 4.0f;
constexpr float kMasslessPull = 5000.0f;
// A body of 65 kg gets about 5000, the same as kMasslessPull; kPullShare then brings both down to
// about 1500.
constexpr float kPullPerMass = 76.923f;
constexpr float kPullShare = 0.3f;
constexpr float kPulledControllerSeconds = 3.0f;
constexpr float kPulledLoseControlSeconds = 1.0f;
// The track ball turns at most this fast (radians a second).
constexpr float kTrackTurnRate = 4.0f;
// The pin ball's tick, reach and heal over time.
constexpr float kPinTickSeconds = 0.2f;
constexpr float kPinRadius = 2.0f;
constexpr float kPinHealSeconds = 5.0f;
constexpr float kPinHealInterval = 0.5f;
// Ten ticks, 0.5 s apart, fill the 5 s of kPinHealSeconds.
constexpr int32_t kPinHealTicks = 10;
// A layer that is neither head nor limb: the hit counts as a body hit.
constexpr int32_t kBodyLayer = 0;

// No owner counts as the farthest distance there is, so tests for being near the camera fail and
// the sound stays off.
float OwnerCameraSqrDistance(const Role* pOwner) {
  return pOwner ? pOwner->m_fCameraSqrDistance : std::numeric_limits<float>::max();
}

}  // namespace

// Null when the table has no entry for eMagic or the entry holds no record; callers then use 0 for
// its values. The pointer is borrowed from the static table, not owned.
const Magic* FindMagicDefinition(EMagic eMagic) {
  const RecordPtr<Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic);
  return pDefinition ? pDefinition->get() : nullptr;
}

// Reads m_vPosition, so the position must be set before the call. The rotation turns the forward
// axis onto vDirection.
void PlaceOnDirection(Projectile& projectile, Vector3 vDirection) {
  projectile.transform()->SetPositionAndRotation(projectile.m_vPosition,
                                                 Quaternion::FromToRotation(StaticInfo::m_vForward, vDirection));
}

const RegisterComponent<TimeBomb, Projectile> TimeBomb::s_Registration{{
    {"m_fExplosionRadius", &TimeBomb::m_fExplosionRadius},
}};
const RegisterComponent<AbsorbBomb, Projectile> AbsorbBomb::s_Registration{{
    {"m_pOptimizeGroup", &AbsorbBomb::m_pOptimizeGroup},
}};
const RegisterComponent<PushBomb, Projectile> PushBomb::s_Registration{{
    {"m_fExplosionRadius", &PushBomb::m_fExplosionRadius},
    {"m_pOptimizeGroup", &PushBomb::m_pOptimizeGroup},
}};
const RegisterComponent<FireBall, Projectile> FireBall::s_Registration{{}};
const RegisterComponent<TrackBall, Projectile> TrackBall::s_Registration{{
    {"m_pParticleSystem", &TrackBall::m_pParticleSystem},
}};
const RegisterComponent<PinBall, Projectile> PinBall::s_Registration{{}};

void ShotPlaced(Projectile& projectile, Role* pOwner, Vector3 vPosition, Vector3 vDirection, float fSpeed) {
  // The qualified name skips virtual dispatch. The overrides of Shot call this function, so a
  // virtual call would come straight back here without end.
  projectile.Projectile::Shot(pOwner, vPosition, vDirection);
  // Written after the base shot, so this speed stands whatever the base has set.
  projectile.m_fSpeed = fSpeed;
  PlaceOnDirection(projectile, vDirection);
}

// ---- Time bomb -------------------------------------------------------------------

void TimeBomb::OnNewGameObject() {
  Projectile::OnNewGameObject();
  m_pMagic = FindMagicDefinition(EMagic::TimeBomb);
}

void TimeBomb::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  m_fSpeed = kTimeBombSpeed;
  // The object is pooled: a fuse left over from an earlier flight must not set off the new one.
  m_pFuseClock.Stop();
  // Any old entry goes before the new one is added, so the bomb is listed at most once.
  LeaveUnitList();
  if (Match* pMatch = Match::Instance) {
    // The team is remembered because the owner may be gone when the bomb has to leave;
    // LeaveUnitList searches under this key.
    m_eListedTeam = pOwner ? pOwner->m_eTeam : ETeam::None;
    pMatch->m_pAllMagicDict[m_eListedTeam][EMagic::TimeBomb].push_back(this);
  }
  if (m_pAudioSource) m_pAudioSource->Play();
}

void TimeBomb::LeaveUnitList() {
  const ETeam eTeam = m_eListedTeam;
  m_eListedTeam = ETeam::None;
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // Searched with find, since operator[] would add an empty entry for a team that has none.
  const auto team = pMatch->m_pAllMagicDict.find(eTeam);
  if (team == pMatch->m_pAllMagicDict.end()) return;
  const auto kind = team->second.find(EMagic::TimeBomb);
  if (kind == team->second.end()) return;
  // Erasing a pointer that is not in the list does nothing, so OnImpact and OnPush may both call
  // this for the same bomb.
  std::erase(kind->second, static_cast<Unit*>(this));
}

void TimeBomb::OnPush() {
  // However it goes back (blast, lifetime, the match's end), it no longer counts.
  LeaveUnitList();
  Projectile::OnPush();
}

void TimeBomb::Update() {
  if (!Landed()) {
    // The lifetime counts only in flight; once the bomb has landed the fuse alone decides. A bomb
    // that runs out of time in the air is collected without a blast.
    if (m_fCollectTime <= GameManager::m_fTime) {
      Collect();
      return;
    }
    const Vector3 vOldPosition = m_vPosition;
    m_vPosition += m_vDirection * (GameManager::m_fDeltaTime * m_fSpeed);
    transform()->SetLocalPosition(m_vPosition);
    // Any collider of the cast stops it, the owner's team included.
    if (Physics::Linecast(vOldPosition, m_vPosition, m_vRaycastHit,
                          StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask,
                          QueryTriggerInteraction::Ignore)) {
      // The blast uses this stored point, as m_vPosition has already moved to the end of the step,
      // possibly beyond the surface.
      m_vBombPosition = m_vRaycastHit.point;
      m_pFuseClock.Restart();
    }
  }
  if (m_pFuseClock.FireOnce()) OnImpact();
}

void TimeBomb::OnImpact() {
  // Off the list before the blast, so nothing the damage sets going still counts this bomb.
  LeaveUnitList();
  Match* pMatch = Match::Instance;
  if (pMatch && pMatch->m_pTimeBombImpactPool)
    if (Explosion* pBlast = pMatch->m_pTimeBombImpactPool->Take(kBlastSeconds)) {
      pBlast->transform()->SetPosition(m_vBombPosition);
      pBlast->CastDamage(m_pOwner.Get(), m_vBombPosition, m_pMagic ? m_pMagic->m_fAttack : 0.0f,
                         m_fExplosionRadius);
    }
  Collect();
}

// ---- Absorb bomb -----------------------------------------------------------------

void AbsorbBomb::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  m_bReturned = false;
  m_fSpeed = kAbsorbBombSpeed;
  const float fNow = GameManager::m_fTime;
  // Halfway through the time left: shot at 10 s with a collect time of 16 s, the bomb turns back
  // at 13 s.
  m_fReturnTime = fNow + (m_fCollectTime - fNow) * 0.5f;
  const float fSqrDistance = OwnerCameraSqrDistance(pOwner);
  if (fSqrDistance < kAbsorbAudioSqrDistance && m_pAudioSource) m_pAudioSource->Play();
  m_pOptimizeGroup.PlayByDistance(fSqrDistance);
}

void AbsorbBomb::Update() {
  Projectile::Update();
  // The base step may have collected the bomb; one back in its pool must neither turn nor pull.
  if (!m_bActiveGo) return;
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (m_fReturnTime < GameManager::m_fTime && !m_bReturned) {
    m_bReturned = true;
    // The flag lets this happen once per shot; without it the direction would flip on every later
    // frame.
    m_vDirection = -m_vDirection;
    if (OwnerCameraSqrDistance(pOwner) < kAbsorbAudioSqrDistance && m_pAudioSource) m_pAudioSource->Play();
  }
  Pull();
}

void AbsorbBomb::Pull() {
  Match* pMatch = Match::Instance;
  Role* pOwner = m_pOwner.Get();
  if (!pMatch || !pOwner) return;
  const std::vector<Character*>& pRivals = pMatch->RefreshUsableCharacterList(pOwner->m_eTeam, false, true);
  MatchBase::GetRangeUnit(m_vPosition, pRivals, kPullRadius, pMatch->m_pCacheCharacterList);
  // The character calls below may query the match again.
  m_pPulled.assign(pMatch->m_pCacheCharacterList.begin(), pMatch->m_pCacheCharacterList.end());
  for (Character* pCharacter : m_pPulled) {
    // A character on a mount or in a vehicle is pulled by way of that body, so the mass, clocks
    // and controller below are the body's.
    Character* pBody = pCharacter->GetDrivableOrSelf();
    if (!pBody) continue;
    Vector3 vOffset = pBody->LocalPosCache() - m_vPosition;
    // The pull is level: a height difference neither lifts nor sinks the body. A body straight
    // above or below the bomb gets no force, yet still loses control.
    vOffset.y = 0.0f;
    const Vector3 vAway = vOffset.magnitude() > 1e-5f ? vOffset.normalized() : Vector3::zero();
    const float fMass = pBody->m_pInitialData ? pBody->m_pInitialData->m_fMass : 0.0f;
    const float fForce = fMass == 0.0f ? kMasslessPull : fMass * kPullPerMass;
    // The controller is enabled before AddForce, so the force meets an active body. Both clocks
    // begin again on each frame in reach.
    pBody->m_pActiveCharacterControllerClock.Begin(kPulledControllerSeconds);
    pBody->CharacterControllerEnable(true);
    if (Rigidbody* pController = pBody->m_pCharacterController.Get())
      pController->AddForce(vAway * (-kPullShare * fForce));
    pBody->m_pLoseControlClock.Begin(kPulledLoseControlSeconds);
  }
}

// ---- Push bomb -------------------------------------------------------------------

void PushBomb::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  m_fSpeed = kPushBombSpeed;
  m_pOptimizeGroup.PlayByDistance(OwnerCameraSqrDistance(pOwner));
}

void PushBomb::OnImpact() {
  Match* pMatch = Match::Instance;
  if (pMatch && pMatch->m_pPushBombHitPool)
    if (PushBombHit* pBlast = pMatch->m_pPushBombHitPool->Take(kBlastSeconds)) {
      const Vector3 vAt = m_vRaycastHit.point;
      pBlast->transform()->SetPosition(vAt);
      pBlast->CastDamage(m_pOwner.Get(), vAt, kPushBombDamage, m_fExplosionRadius);
    }
  Collect();
}

// ---- Fire ball -------------------------------------------------------------------

void FireBall::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  // The fire ball sets no speed of its own and keeps the one from the base shot.
  PlaceOnDirection(*this, vDirection);
}

// ---- Track ball ------------------------------------------------------------------

void TrackBall::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  m_fSpeed = kTrackBallSpeed;
  Match* pMatch = Match::Instance;
  // The target is chosen once, at the shot. With none the ball flies straight on.
  m_pTarget = pMatch && pOwner ? pMatch->GetLookAtCharacter(pOwner, false) : nullptr;
  if (m_pParticleSystem) m_pParticleSystem->Play();
}

void TrackBall::Update() {
  if (m_fCollectTime <= GameManager::m_fTime) {
    Collect();
    return;
  }
  const float fDeltaTime = GameManager::m_fDeltaTime;
  const Vector3 vOldPosition = m_vPosition;
  m_vPosition += m_vDirection * (fDeltaTime * m_fSpeed);
  // A dead target keeps its body: the ball still flies at its hip.
  if (Character* pTarget = m_pTarget.Get()) {
    const Vector3 vToHip = pTarget->OffsetHipPos() - m_vPosition;
    // Guards against normalizing a zero vector when the ball is at the hip. The turn keeps the
    // direction's length; at speed 16 and 4 radians a second a unit direction gives a curve of 16
    // / 4 = 4 m radius.
    if (vToHip.magnitude() > 1e-5f)
      m_vDirection = Vector3::RotateTowards(m_vDirection, vToHip.normalized() * m_vDirection.magnitude(),
                                            fDeltaTime * kTrackTurnRate, 0.0f);
  }
  PlaceOnDirection(*this, m_vDirection);
  // Last, because a hit may collect the ball. It checks the stretch already flown; the new
  // direction takes effect on the next frame.
  CastStep(vOldPosition);
}

// ---- Pin ball --------------------------------------------------------------------

void PinBall::OnNewGameObject() {
  Projectile::OnNewGameObject();
  m_pMagic = FindMagicDefinition(EMagic::PinBall);
}

void PinBall::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ShotPlaced(*this, pOwner, vPosition, vDirection, kPinBallSpeed);
  if (m_pAudioSource) m_pAudioSource->Play();
}

void PinBall::OnImpact() {
  Collider* pCollider = m_vRaycastHit.collider.Get();
  if (!pCollider) return;
  const int32_t iBit = 1 << pCollider->gameObject()->layer();
  // Other layers are flown through without a bounce; characters are reached by Tick, not by the
  // line cast.
  if (!(iBit & (StaticInfo::BulletBlockLayerMask | StaticInfo::GroundMask))) return;
  const Vector3 vNormal = m_vRaycastHit.normal;
  // Mirrors the direction in the surface: (0, -1, 1) on a floor with normal (0, 1, 0) has a dot
  // product of -1 and becomes (0, 1, 1).
  m_vDirection = m_vDirection - vNormal * (2.0f * Vector3::Dot(m_vDirection, vNormal));
  // Back to the surface, so the next step starts at the bounce and not behind it.
  m_vPosition = m_vRaycastHit.point;
}

void PinBall::Update() {
  Projectile::Update();
  if (!m_bActiveGo || m_fNextTickTime >= GameManager::m_fTime) return;
  // Counted from now, not from the time that was due, so a slow frame of 0.5 s gives one tick and
  // no catching up.
  m_fNextTickTime = GameManager::m_fTime + kPinTickSeconds;
  if (m_pOwner.Get()) Tick();
}

void PinBall::Tick() {
  Match* pMatch = Match::Instance;
  Role* pOwner = m_pOwner.Get();
  if (!pMatch || !pOwner) return;
  Match& match = *pMatch;
  match.m_pCacheCharacterList.clear();
  // Gathers the characters of these three teams, as allies and rivals are told apart only in the
  // loop below.
  for (const ETeam eTeam : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) {
    const auto team = match.m_pAllCharacterDict.find(eTeam);
    if (team != match.m_pAllCharacterDict.end())
      match.m_pCacheCharacterList.insert(match.m_pCacheCharacterList.end(), team->second.begin(), team->second.end());
  }
  // Reads one shared list and writes to the other, so the source is not changed while it is
  // searched.
  MatchBase::GetRangeUnit(m_vPosition, match.m_pCacheCharacterList, kPinRadius, match.m_pResultCharacterList);
  // Hits and buffs below may query the match again.
  m_pReached.assign(match.m_pResultCharacterList.begin(), match.m_pResultCharacterList.end());
  const float fHeal = m_pMagic ? m_pMagic->m_fHeal : 0.0f;
  const float fAttack = m_pMagic ? m_pMagic->m_fAttack : 0.0f;
  const bool bLocal = IsOwnerLocalPlayer();
  for (Character* pCharacter : m_pReached) {
    // The owner is on this team too, so the ball heals its own shooter when in reach.
    if (pCharacter->m_eTeam == pOwner->m_eTeam) {
      // A running heal blocks a new one, so later ticks do not stack heals on an ally.
      if (pCharacter->m_pPlayingBuffHashSet.contains(EBuffType::Heal) || !match.m_pHealBuffPool) continue;
      if (HealBuff* pBuff = match.m_pHealBuffPool->Take(kPinHealSeconds))
        pBuff->CastDamage(pCharacter, kPinHealInterval, kPinHealTicks, fHeal, false);
      continue;
    }
    if (pCharacter->m_pInvincibleClock.IsRunning()) continue;
    // There is no collider behind this hit, hence the fixed layer. Rivals are hit again on every
    // tick: flying straight through the middle of the 2 m reach, 4 m at speed 10, takes 0.4 s, or
    // about two ticks.
    const bool bHead = pCharacter->BeHit(pOwner, fAttack, kBodyLayer);
    if (bLocal || pCharacter->m_bIsVisable)
      pCharacter->BeHitEffect(nullptr, bLocal, pCharacter->LocalPosCache(), pCharacter->LocalPosCache() - m_vPosition,
                              bHead);
  }
}

}  // namespace torvane
