/*
 * Bends a missile from a random upward launch onto its aimed direction by moving it first, then
 * turning it, then casting along the step just flown.
 */
#include "combat/Missile.h"

#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr float kSpeed = 20.0f;
// The launch leans this far, at most, to either side of straight up (degrees).
constexpr float kMostLaunchTilt = 90.0f;
constexpr float kLeastTurnRate = 15.0f;
constexpr float kMostTurnRate = 20.0f;

}  // namespace

const RegisterComponent<Missile, Projectile> Missile::s_Registration{{}};

void Missile::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  m_vTargetDirection = vDirection;
  // The base gets the aimed direction first; the launch direction and speed written below must
  // come after it, or the base could overwrite them.
  Projectile::Shot(pOwner, vPosition, vDirection);
  const Quaternion qOwner = pOwner ? pOwner->LocalQuaternionCache() : Quaternion::identity();
  const Quaternion qTilt =
      Quaternion::AngleAxis(Random::Range(-kMostLaunchTilt, kMostLaunchTilt), StaticInfo::m_vForward);
  const Vector3 vLaunch = (qOwner * qTilt) * StaticInfo::m_vUp;
  m_vDirection = vLaunch;
  m_fSpeed = kSpeed;
  transform()->SetPositionAndRotation(m_vPosition, Quaternion::FromToRotation(StaticInfo::m_vForward, vLaunch));
  m_fTurnRate = Random::Range(kLeastTurnRate, kMostTurnRate);
}

void Missile::Update() {
  if (m_fCollectTime <= GameManager::m_fTime) {
    Collect();
    return;
  }
  const float fDeltaTime = GameManager::m_fDeltaTime;
  const Vector3 vOldPosition = m_vPosition;
  m_vPosition += m_vDirection * (fDeltaTime * m_fSpeed);
  // At a rate of 15 and a 0.02 s frame the direction covers 0.3 of the gap; the clamp stops a long
  // frame of 0.1 s, 1.5 unclamped, from swinging past the aim.
  m_vDirection += (m_vTargetDirection - m_vDirection) * Mathf::Clamp01(fDeltaTime * m_fTurnRate);
  transform()->SetPositionAndRotation(m_vPosition, Quaternion::FromToRotation(StaticInfo::m_vForward, m_vDirection));
  CastStep(vOldPosition);
}

}  // namespace torvane
