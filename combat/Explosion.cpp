/*
 * Turns one cast into damage, knock and a visible effect. Blast stores the owner and centre,
 * gathers colliders in the sphere and hits characters and vehicles by separate rules, returning
 * the kills. PlayEffect then reads the stored owner and centre to decide whether the camera should
 * see the blast, so it has to follow Blast. Derived kinds reuse both halves through EBlastKind,
 * OnCharacterHit and PlayEffect.
 */
#include "combat/Explosion.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "actors/Character.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/ImpactAudio.h"
#include "core/CameraManager.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// A vehicle driven by the owner's side takes this share; others the whole.
constexpr float kMateVehicleShare = 0.3f;
// The owner of a self-explosion takes ten times its share.
constexpr float kSelfShareFactor = 10.0f;
constexpr float kRagdollForceDelay = 0.04f;
// Beyond this squared camera distance a blast out of view is not shown.
constexpr float kViewTestSqrDistance = 200.0f;
constexpr float kAngleEpsilon = 1e-15f;
// The particle level that event effects play.
constexpr float kEventEffectSqrDistance = 5.0f;

}  // namespace

const RegisterComponent<Explosion, PoolUnitBase> Explosion::s_Registration{{
    {"m_pOptimizeGroup", &Explosion::m_pOptimizeGroup},
    {"m_pExplosionSounds", &Explosion::m_pExplosionSounds},
    {"m_pAudioSource", &Explosion::m_pAudioSource},
    {"m_bIgnoreDistanceAttenuation", &Explosion::m_bIgnoreDistanceAttenuation},
}};

const RegisterAnimationEvents<Explosion> Explosion::s_AnimationEvents{{{"ShowEventEffect", &Explosion::ShowEventEffect}}};

void Explosion::Awake() {
  PoolUnitBase::Awake();
  m_pExplosionClips = LoadAudioClips(m_pExplosionSounds);
}

// Damage comes before the effect because the effect may hand this unit back to its pool.
void Explosion::CastDamage(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius) {
  Blast(pOwner, vCenter, fDamage, fRadius, EBlastKind::Plain);
  PlayEffect();
}

int32_t Explosion::Blast(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius, EBlastKind eKind) {
  // Stored ahead of the radius test, since the effect needs both even when nothing is damaged.
  m_pOwner = pOwner;
  m_vPosition = vCenter;
  // No sphere, no share: the fall-off would divide by the radius.
  if (!(fRadius > 0.0f)) return 0;
  const int iCount = Physics::OverlapSphereNonAlloc(vCenter, fRadius, std::span<Collider*>(m_pOverlapColliderArray),
                                                    StaticInfo::VehicleWholeBodyLayerMask);
  const bool bLocal = pOwner && pOwner->IsLocalPlayer();
  const ETeam eOwnerTeam = pOwner ? pOwner->m_eTeam : ETeam::None;
  int32_t iKills = 0;
  for (int i = 0; i < iCount; ++i) {
    Collider* pCollider = m_pOverlapColliderArray[static_cast<size_t>(i)];
    if (!pCollider) continue;
    GameObject* pObject = pCollider->gameObject();
    const int32_t iLayer = pObject->layer();
    const int32_t iBit = 1 << iLayer;
    // The collider may sit on a child object, so the character or vehicle is looked up on the
    // root.
    GameObject* pRoot = pCollider->transform()->root()->gameObject();
    if (iBit & StaticInfo::WholeBodyLayerMask) {
      Character* pCharacter = pRoot->GetComponent<Character>();
      // The death test also skips a character killed through an earlier collider of this same
      // blast, so it counts as one kill.
      if (!pCharacter || pCharacter->m_pInvincibleClock.IsRunning() || pCharacter->IsDie()) continue;
      const bool bSelf = pCharacter == pOwner;
      // A self-explosion spares the owner's mates.
      if (eKind == EBlastKind::Self && !bSelf && pCharacter->m_eTeam == eOwnerTeam) continue;
      const Vector3 vOffset = pCharacter->LocalPosCache() - vCenter;
      // With radius 5 and damage 100, a character 2 m away has share 1 - 2/5 = 0.6 and takes 60;
      // the owner of a self-explosion there takes 600. The clamp matters because a collider can
      // touch the sphere while its character's position lies outside, which would make the share
      // negative.
      const float fShare =
          m_bIgnoreDistanceAttenuation ? 1.0f : std::clamp(1.0f - vOffset.magnitude() / fRadius, 0.0f, 1.0f);
      const float fFactor = eKind == EBlastKind::Self && bSelf ? kSelfShareFactor : 1.0f;
      // The blast counts as a body hit: the collider's layer is neither head nor limb.
      const bool bHead = pCharacter->BeHit(pOwner, fShare * fFactor * fDamage, iLayer);
      // The offset keeps its length, so with fall-off the push peaks halfway out, not at the
      // centre. For radius 5 it is 18750 at 2.5 m, 12000 at 4 m and 0 at both centre and rim.
      const Vector3 vKnock = vOffset * (std::max(fShare, 0.0f) * kKnockPerMetre);
      OnCharacterHit(pCharacter, vKnock);
      if (bLocal || pCharacter->m_bIsVisable)
        pCharacter->BeHitEffect(nullptr, bLocal, pCharacter->LocalPosCache(), vKnock, bHead);
      const bool bDead = pCharacter->IsDie();
      // Only a visible body gets a ragdoll; the kill below counts either way.
      if (bDead && pCharacter->m_bIsVisable) {
        pCharacter->UseRagdoll(true);
        pCharacter->RagdollWholeBodyAddForce(vKnock, kRagdollForceDelay, pCharacter->m_pAcitveItem.Get());
      }
      if (bDead && !bSelf) ++iKills;
    } else if (iBit & StaticInfo::VehicleLayerMask) {
      Vehicle* pVehicle = pRoot->GetComponent<Vehicle>();
      if (!pVehicle) continue;
      // Vehicles feel no fall-off.
      const Role* pDriver = pVehicle->m_pOwner.Get();
      // Without an owner or a driver there is no mate, so the vehicle takes the full damage.
      const bool bMate = pOwner && pDriver && pDriver->m_eTeam == eOwnerTeam;
      pVehicle->BeHit(bMate ? kMateVehicleShare * fDamage : fDamage);
    }
  }
  return iKills;
}

void Explosion::PlayEffect() {
  if (!ShowIfSeen()) return;
  PlayBlastSound();
}

bool Explosion::ShowIfSeen() {
  const Character* pOwner = m_pOwner.Get();
  const Vector3 vCamera = CameraManager::GetCachedPosition();
  // The local player's blasts always show, at their richest.
  const float fSqrDistance = pOwner && pOwner->IsLocalPlayer() ? 0.0f : (m_vPosition - vCamera).sqrMagnitude();
  // The limit is squared, so about 14 m; nearer blasts show even behind the camera.
  if (fSqrDistance >= kViewTestSqrDistance) {
    const Vector3 vForward = CameraManager::GetCachedForward();
    const Vector3 vToBlast = m_vPosition - vCamera;
    float fAngle = 0.0f;
    const float fLengths = vForward.magnitude() * vToBlast.magnitude();
    // A zero length would divide by zero; the angle then stays 0 and counts as in view. The clamp
    // keeps rounding from pushing the cosine outside the range acos accepts.
    if (fLengths >= kAngleEpsilon)
      fAngle = std::acos(std::clamp(Vector3::Dot(vForward, vToBlast) / fLengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    if (fAngle >= StaticInfo::FOV) {
      // False tells the caller to play no sound on a unit already returned.
      Collect();
      return false;
    }
  }
  m_pOptimizeGroup.PlayByDistance(fSqrDistance);
  return true;
}

void Explosion::PlayBlastSound() { PlayDrawnAudioClip(m_pAudioSource.Get(), m_pExplosionClips, m_iLastSoundIndex); }

// Reads neither the owner nor the centre, so it works without a cast before it.
void Explosion::ShowEventEffect() {
  PlayBlastSound();
  m_pOptimizeGroup.PlayByDistance(kEventEffectSqrDistance);
}

}  // namespace torvane
