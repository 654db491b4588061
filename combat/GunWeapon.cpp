/*
 * Splits a shot into a fire step and a later spawn step, joined by m_fSpawnTime. The charge hooks
 * call Shoot once the recoil pulse has ended; Shoot lets FireRound spend the round and start the
 * next pulse, shows casing, light and flash, and sets the time at which Update calls
 * SpawnProjectiles. The owner, the muzzle and the definition are looked up again at the spawn, so
 * a round can be spent and still give no projectile. Awake has to find the recoil component first,
 * or the charge hooks fire nothing.
 */
#include "combat/GunWeapon.h"

#include <algorithm>
#include <type_traits>

#include "actors/Role.h"
#include "combat/Arrow.h"
#include "combat/Beam.h"
#include "combat/Bullet.h"
#include "combat/Casing.h"
#include "combat/ComplexProjectile.h"
#include "combat/Projectile.h"
#include "combat/Rocket.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "core/StringFormat.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/EnumNames.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<GunWeapon, Item> GunWeapon::s_Registration{{
    {"m_bAuto", &GunWeapon::m_bAuto},
    {"m_pMuzzleflashOptimizeGroup", &GunWeapon::m_pMuzzleflashOptimizeGroup},
    {"m_pMuzzleflashLight", &GunWeapon::m_pMuzzleflashLight},
    {"m_pCasingSpawnPoint", &GunWeapon::m_pCasingSpawnPoint},
    {"m_pBulletSpawnPoint", &GunWeapon::m_pBulletSpawnPoint},
    {"m_eBulletType", &GunWeapon::m_eBulletType, ParseEnumName<EBulletType>},
    {"m_bIgnoreFlySound", &GunWeapon::m_bIgnoreFlySound},
    {"m_eCasingType", &GunWeapon::m_eCasingType, ParseEnumName<ECasingType>},
}};

namespace {

// A press at game time 10.000 is due at 10.016, and Update spawns in the first frame whose time is
// past that.
constexpr float kPressSpawnDelay = 0.016f;
constexpr float kHeldSpawnDelay = 0.063f;
// Stands for nothing scheduled without a separate flag: no game time passes it in Update, and in
// Shoot a new due time lies below it, so the shot is scheduled.
constexpr float kNoSpawn = std::numeric_limits<float>::max();

// Effect gates: squared distances from the camera and frame rates.
constexpr float kShotSoundSqrDistance = 900.0f;
// 64 is 8 m squared and the light's 100 is 10 m squared, to compare with m_fCameraSqrDistance
// without a square root.
constexpr float kCasingSqrDistance = 64.0f;
constexpr float kCasingLeastFPS = 25.0f;
constexpr float kLightSqrDistance = 100.0f;
constexpr float kLightLeastFPS = 30.0f;
constexpr int32_t kLightLeastQuality = 2;
// Up to this quality level the muzzle light lights characters only.
constexpr int32_t kCharacterLightMostQuality = 2;
constexpr int32_t kLongLightQuality = 4;
constexpr float kShortLightRange = 3.0f;
constexpr float kLongLightRange = 5.0f;

constexpr float kShakeSeconds = 0.09f;
// Attack over this gives the camera's roll; its sign is drawn per shot.
constexpr float kShakeRotDivisor = 166.25f;
// The pitch kick varies by up to this share of RecoilY.
constexpr float kPitchKickSpread = 0.1f;
constexpr float kCasingSeconds = 1.0f;

// Pool lifetimes of the projectiles by kind.
constexpr float kRocketSeconds = 5.0f;
constexpr float kArrowSeconds = 10.0f;
constexpr float kFlameSeconds = 2.0f;
constexpr float kBeamSeconds = 2.0f;
constexpr float kBulletSeconds = 4.0f;

constexpr float kNoConsumeMessageSeconds = 2.0f;
constexpr int32_t kReloadLayer = 2;

// Fly-by: the player stands ahead along the line (dot product with the
// unnormalised offset) and this far beside it, in metres.
constexpr float kFlyByLeastAhead = 0.9f;
constexpr float kFlyByLeastBeside = 1.0f;
constexpr float kFlyByMostBeside = 4.0f;

// The 0 without a match fails both frame-rate gates, so other owners' casings and the muzzle light
// stay off.
float FramesPerSecond() { return Match::Instance ? Match::Instance->m_fFPS : 0.0f; }

// A projectile from the pool for its lifetime. Pools whose unit kind does
// not fly as a projectile yet give none, and say so once.
template <class T>
Projectile* TakeFrom(const std::shared_ptr<UnitPool<T>>& pPool, float fLifeTime, EBulletType eType) {
  // Decided at compile time, because returning a T that does not derive from Projectile would not
  // compile. A null pool falls through to the same report; a null from Take is passed on
  // unreported, so callers test the result.
  if constexpr (std::is_base_of_v<Projectile, T>) {
    if (pPool) return pPool->Take(fLifeTime);
  }
  ReportOnce(Severity::Error, "GunWeapon",
             StringFormat::Format("no projectile pool for the bullet type {0}", EnumName(eType)));
  return nullptr;
}

}  // namespace

// ---- Creation, pool hooks, per-frame step -------------------------------------------

void GunWeapon::Awake() {
  Item::Awake();
  InitMuzzleAndRecoil();
  m_bFocusIK = true;
  if (m_eBulletType != EBulletType::FlameThrower) return;
  const auto& pEntries = m_pMuzzleflashOptimizeGroup.m_pOptimizeArray;
  ParticleSystem* pFirst = pEntries.empty() ? nullptr : pEntries.front().m_pParticleSystem.Get();
  // Without that system m_pMuzzleEffectTransform stays null, and TakeProjectile then takes the
  // projectile without placing a flame.
  if (!pFirst) {
    ReportOnce(Severity::Error, "GunWeapon", "a flame thrower needs a muzzle-flash system in its first level");
    return;
  }
  m_pMuzzleEffectTransform = pFirst->transform();
  // The flame is placed at every spawn; it must not follow the gun meanwhile.
  m_pMuzzleEffectTransform->SetParent(nullptr, true);
}

void GunWeapon::InitMuzzleAndRecoil() {
  Light* pLight = m_pMuzzleflashLight.Get();
  // The flag takes the light's real state first. Left at false, the call below would see no
  // change, and a light enabled in the template would stay on.
  m_bEnabledMuzzleflashLight = pLight && pLight->enabled();
  EnabledMuzzleflashLight(false);
  m_pRecoil = GetComponent<Recoil>();
  if (!m_pRecoil)
    ReportOnce(Severity::Error, "GunWeapon", "a gun needs a recoil component on its object; it cannot fire");
  if (!pLight) return;
  // Level 2 gives range 3 on characters only, level 3 the same range with the light's own mask,
  // level 4 and up range 5. Below level 2 Shoot does not switch the light on at all.
  const int32_t iQuality = GameSettings::m_iQualityLevel;
  if (iQuality <= kCharacterLightMostQuality) pLight->SetCullingMask(StaticInfo::CharacterLayerMask);
  pLight->SetRange(iQuality >= kLongLightQuality ? kLongLightRange : kShortLightRange);
}

void GunWeapon::OnPush() {
  Item::OnPush();
  EnabledRecoil(false);
  // A shot of the last owner must not leave with the next one.
  m_fSpawnTime = kNoSpawn;
}

void GunWeapon::Update() {
  if (m_fSpawnTime < GameManager::m_fTime) {
    // Cleared, or each later frame would spawn the same shot again.
    m_fSpawnTime = kNoSpawn;
    SpawnProjectiles();
  }
  Item::Update();
  TickForceMotion();
}

// ---- Holding and switching ----------------------------------------------------------

void GunWeapon::BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) {
  Item::BePickUp(pRole, pStackItem, bNewItem);
  SetAudioOwner(pRole);
  VMBePickUp();
}

// Works from m_pOwner, not from the role passed to BePickUp, and leaves the recoil unbound when
// either is missing.
void GunWeapon::VMBePickUp() {
  Recoil* pRecoil = m_pRecoil.Get();
  Role* pOwner = m_pOwner.Get();
  if (!pRecoil || !pOwner) return;
  pRecoil->SetIK(pOwner->m_pFullBodyBipedIK.Get());
  pRecoil->BePickUp();
}

void GunWeapon::OnSwitch(bool bOut) {
  Item::OnSwitch(bOut);
  if (!bOut) EnabledMuzzleflashLight(false);
  VMOnSwitch(bOut);
}

void GunWeapon::VMOnSwitch(bool bOut) {
  EnabledRecoil(bOut);
  if (!bOut) return;
  // Set on the draw only; putting the gun away leaves it, and DetachFromOwner clears it for a
  // living holder.
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_bStartFocusIK = true;
}

void GunWeapon::DetachFromOwner() {
  Role* pOwner = m_pOwner.Get();
  // Worked out before Item's step, while m_pOwner is still read as the holder; the switch at the
  // end goes through m_pPreOwner. A gun that is not in hand, or whose owner is dead, causes no
  // switch.
  const bool bInLivingHand = pOwner && pOwner->m_pAcitveItem == this && !pOwner->IsDie();
  if (bInLivingHand) {
    pOwner->m_bStartFocusIK = false;
    if (AimIK* pAim = pOwner->m_pAimIK.Get()) pAim->solver.IKPositionWeight = 0.0f;
  }
  ReleaseRecoil();
  Item::DetachFromOwner();
  if (!bInLivingHand) return;
  if (Role* pPrevious = m_pPreOwner.Get()) pPrevious->SwitchItem();
}

void GunWeapon::ReleaseRecoil() {
  if (Recoil* pRecoil = m_pRecoil.Get()) pRecoil->BeThrow();
}

// Like the light's switch below, this compares with its flag and not with the component. Code that
// toggles the component directly would leave the flag stale, and a later call could be skipped.
void GunWeapon::EnabledRecoil(bool bEnabled) {
  if (m_bEnabledRecoil == bEnabled) return;
  m_bEnabledRecoil = bEnabled;
  if (Recoil* pRecoil = m_pRecoil.Get()) pRecoil->SetEnabled(bEnabled);
}

void GunWeapon::EnabledMuzzleflashLight(bool bEnabled) {
  if (m_bEnabledMuzzleflashLight == bEnabled) return;
  m_bEnabledMuzzleflashLight = bEnabled;
  if (Light* pLight = m_pMuzzleflashLight.Get()) pLight->SetEnabled(bEnabled);
}

// ---- Charge cycle ------------------------------------------------------------------------

void GunWeapon::OnChargePrepare() {
  // Restarted on each press, even when the pulse is still running and no shot follows.
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_pRunForbidClock.Restart();
  OnChargeStart();
}

void GunWeapon::OnChargeStart() {
  if (m_pRecoil && m_pRecoil->isFinished()) Shoot(kPressSpawnDelay);
}

// With a pulse of 0.1 s a held automatic gun fires at most ten times a second, a little less in
// practice because the end is only noticed on a call.
void GunWeapon::OnCharging() {
  if (m_bAuto && m_pRecoil && m_pRecoil->isFinished()) Shoot(kHeldSpawnDelay);
}

// ---- Fire step -----------------------------------------------------------------------------

bool GunWeapon::FireRound(Role& owner) {
  // Tested before the reload time, so an empty magazine goes to OnEmptyMagazine whether or not a
  // reload is running. With one round left the shot fires and leaves 0; the next attempt ends
  // here.
  if (m_pCurrentData.m_iMagAmmo <= 0) {
    OnEmptyMagazine(owner);
    return false;
  }
  if (m_pCurrentData.m_fReloadTime > 0.0f) return false;
  --m_pCurrentData.m_iMagAmmo;
  const bool bVisible = owner.m_bIsVisable;
  if (bVisible) {
    owner.m_pEnableFullBodyBipedIKClock.Restart();
    owner.SetEnabledFullBodyBipedIK(true);
  }
  // Depends on distance alone, so an owner that is not visible is still heard within 30 m.
  if (owner.m_fCameraSqrDistance < kShotSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  // Driven for unseen owners too, since the charge hooks wait for this pulse; skipping it would
  // lift their limit on the rate of fire.
  if (Recoil* pRecoil = m_pRecoil.Get()) pRecoil->Fire(1.0f, owner.m_pTemporaryGunRecoilSpeedClock.GetValue());
  if (bVisible && owner.IsLocalPlayer()) LocalShotFeedback();
  return true;
}

void GunWeapon::Shoot(float fSpawnDelay) {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner || !FireRound(*pOwner)) return;

  const float fSqrDistance = pOwner->m_fCameraSqrDistance;
  if (pOwner->m_bIsVisable) {
    const bool bLocal = pOwner->IsLocalPlayer();
    const float fFPS = FramesPerSecond();
    // The local player's casing skips the frame-rate and distance gates; the light below has no
    // such exception.
    if (m_eCasingType == ECasingType::Big && (bLocal || (fFPS > kCasingLeastFPS && fSqrDistance < kCasingSqrDistance)))
      EjectCasing();
    if (fFPS > kLightLeastFPS && GameSettings::m_iQualityLevel >= kLightLeastQuality &&
        fSqrDistance < kLightSqrDistance)
      EnabledMuzzleflashLight(true);
    m_pMuzzleflashOptimizeGroup.PlayByDistance(fSqrDistance);
  }

  // If a spawn due at 10.016 is waiting and another shot comes at 10.010, its own due time is
  // 10.026. The waiting one is earlier, so the new shot spawns at once and the schedule is left
  // for Update.
  const float fDue = GameManager::m_fTime + fSpawnDelay;
  // The earlier schedule stays: it spawns in its own frame.
  if (m_fSpawnTime < fDue)
    SpawnProjectiles();
  else
    m_fSpawnTime = fDue;
}

void GunWeapon::OnEmptyMagazine(Role& owner) {
  // Other owners' AI reloads through its own tasks.
  if (!owner.IsLocalPlayer() || !m_pInitialData) return;
  // The reload goes through the same handler as the owner's button, and no message is shown.
  if (owner.BackPackHaveConsumeItemType(m_pInitialData)) {
    owner.OnTouchDownC();
    return;
  }
  UIManager* pUi = UIManager::Instance();
  if (!pUi) return;
  // The entry can be missing or hold null; the message then appears with an empty name.
  const auto* pAmmo = StaticInfo::Instance().m_pItemInitialData.Find(m_pInitialData->m_eConsumeItemType);
  const std::string sName = pAmmo && *pAmmo ? (*pAmmo)->m_sName : std::string();
  pUi->ShowPopMessage(StringFormat::Format(Translation::NoConsume(), sName), kNoConsumeMessageSeconds, false);
}

void GunWeapon::LocalShotFeedback() {
  if (m_pStackItem)
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoSlot(m_pStackItem, m_pStackItem->m_iIndex);
  CameraManager* pCamera = CameraManager::Instance();
  if (!pCamera) return;
  pCamera->m_pShakeClock.Begin(kShakeSeconds);
  // The draw gives 0 or 1, so the roll goes either way with equal chance: an attack of 33.25 gives
  // 0.2 or -0.2.
  const float fSign = Random::Range(0, 2) == 1 ? kShakeRotDivisor : -kShakeRotDivisor;
  pCamera->m_fShakeRotForce = Attack() / fSign;
  const float fRecoilY = m_pInitialData ? m_pInitialData->RecoilY() : 0.0f;
  const float fRecoilZ = m_pInitialData ? m_pInitialData->RecoilZ() : 0.0f;
  pCamera->m_fShakeZForce = -fRecoilZ;
  const float fSpread = kPitchKickSpread * fRecoilY;
  // A RecoilY of 2 lowers m_fY by 1.8 to 2.2, so repeated shots do not climb in equal steps.
  pCamera->m_fY -= fRecoilY + Random::Range(-fSpread, fSpread);
}

void GunWeapon::EjectCasing() {
  Match* pMatch = Match::Instance;
  Transform* pPoint = m_pCasingSpawnPoint.Get();
  if (!pMatch || !pMatch->m_pBigCasingPool || !pPoint) return;
  Casing* pCasing = pMatch->m_pBigCasingPool->Take(kCasingSeconds);
  if (!pCasing) return;
  pCasing->transform()->SetPositionAndRotation(pPoint->position(), Random::rotation());
  pCasing->Play();
}

// ---- Spawn step ----------------------------------------------------------------------------

Projectile* GunWeapon::TakeProjectile(Vector3 vPosition, Quaternion qRotation) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return nullptr;
  switch (m_eBulletType) {
    case EBulletType::Rocket: return TakeFrom(pMatch->m_pRocketPool, kRocketSeconds, m_eBulletType);
    case EBulletType::Arrow: return TakeFrom(pMatch->m_pArrowPool, kArrowSeconds, m_eBulletType);
    case EBulletType::FlameThrower:
      // Runs for each projectile and before the take, so the flame is moved to the muzzle even
      // when no projectile comes back.
      if (Transform* pFlame = m_pMuzzleEffectTransform.Get()) pFlame->SetPositionAndRotation(vPosition, qRotation);
      return TakeFrom(pMatch->m_pFlameThrowerPool, kFlameSeconds, m_eBulletType);
    case EBulletType::Beam: return TakeFrom(pMatch->m_pBeamPool, kBeamSeconds, m_eBulletType);
    // None, NATO, ACP, EnergyBullet, EnergyRocket and GammaBullet all draw from the bullet pool.
    default: return TakeFrom(pMatch->m_pBulletPool, kBulletSeconds, m_eBulletType);
  }
}

void GunWeapon::SpawnProjectiles() {
  // Comes before the early returns, so the light goes out even when the owner died between the
  // shot and its spawn.
  EnabledMuzzleflashLight(false);
  Role* pOwner = m_pOwner.Get();
  if (!pOwner || pOwner->IsDie()) return;
  Transform* pMuzzle = m_pBulletSpawnPoint.Get();
  if (!pMuzzle || !m_pInitialData) return;
  // Read once, so all projectiles of a shot leave from one point and scatter around one direction.
  const Vector3 vPosition = pMuzzle->position();
  const Quaternion qRotation = pMuzzle->rotation();
  // The count is read again for every projectile.
  for (int32_t i = 0; m_pInitialData && i < m_pInitialData->m_iBulletCount; ++i) {
    Projectile* pProjectile = TakeProjectile(vPosition, qRotation);
    // A failed take gives up the remaining projectiles of this shot too.
    if (!pProjectile) return;
    Quaternion qShot = qRotation;
    // Only a stored 0 reads back as 0: no scatter.
    if (const float fScatter = m_pInitialData->BulletScatter(); fScatter != 0.0f) {
      const float fYaw = Random::Range(-fScatter, fScatter);
      const float fPitch = Random::Range(-fScatter, fScatter);
      // Applied from the right: the muzzle rotation, then yaw about world up, then pitch about the
      // muzzle's own left axis. Yaw and pitch are drawn independently, so the spread is roughly
      // square: a scatter of 3 reaches about 4.2 at the corners.
      qShot = Quaternion::AngleAxis(fPitch, qRotation * StaticInfo::m_vLeft) *
              Quaternion::AngleAxis(fYaw, StaticInfo::m_vUp) * qRotation;
    }
    const Vector3 vDirection = qShot * StaticInfo::m_vForward;
    // The transform keeps the unscattered muzzle rotation; the scatter reaches the projectile only
    // through vDirection.
    pProjectile->transform()->SetPositionAndRotation(vPosition, qRotation);
    pProjectile->Shot(pOwner, vPosition, vDirection);
    // One test per shot, with the first projectile's scattered direction, so a multi-projectile
    // shot does not stack the sound.
    if (i == 0) FlyBySound(*pProjectile, vPosition, vDirection);
  }
}

void GunWeapon::FlyBySound(Projectile& projectile, Vector3 vPosition, Vector3 vDirection) const {
  if (m_bIgnoreFlySound || !Match::Instance) return;
  Role* pPlayer = Match::Instance->m_pPlayer.Get();
  if (!pPlayer || pPlayer == m_pOwner.Get()) return;
  const Vector3 vPlayer = pPlayer->LocalPosCache();
  // Drops shots that start beside the player or point away, since the line below is measured
  // without regard to which side of the muzzle the player is on.
  if (Vector3::Dot(vDirection, vPlayer - vPosition) <= kFlyByLeastAhead) return;
  const float fBeside = GameUtility::DistanceToLine(vPosition, vDirection, vPlayer);
  // Both bounds are strict: a line passing 2 m beside the player sounds, one at 0.5 m or 4 m does
  // not.
  if (fBeside > kFlyByLeastBeside && fBeside < kFlyByMostBeside) projectile.PlayFlyAudio();
}

}  // namespace torvane
