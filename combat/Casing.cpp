/*
 * Throws a casing and plays its landing sound. Awake turns the registered sound paths into clips
 * once per copy. Play expects the transform to be placed already; it starts the sound clock and
 * hands the motion to the rigid body. Update then adds the spin and waits for that clock, until
 * the collect time sends the unit back to its pool.
 */
#include "combat/Casing.h"

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/AudioSource.h"
#include "platform/Diagnostics.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<Casing, PoolUnitBase> Casing::s_Registration{{
    {"minimumXForce", &Casing::minimumXForce},
    {"maximumXForce", &Casing::maximumXForce},
    {"minimumYForce", &Casing::minimumYForce},
    {"maximumYForce", &Casing::maximumYForce},
    {"minimumZForce", &Casing::minimumZForce},
    {"maximumZForce", &Casing::maximumZForce},
    {"minimumRotation", &Casing::minimumRotation},
    {"maximumRotation", &Casing::maximumRotation},
    {"casingSounds", &Casing::m_pCasingSoundPaths},
    {"audioSource", &Casing::audioSource},
    {"speed", &Casing::speed},
    {"m_pRigidbody", &Casing::m_pRigidbody},
}};

namespace {
constexpr float kLeastSoundDelay = 0.25f;
constexpr float kMostSoundDelay = 0.85f;
}  // namespace

void Casing::Awake() {
  PoolUnitBase::Awake();
  casingSounds = AudioClip::LoadAll(m_pCasingSoundPaths);
}

void Casing::Play() {
  m_pSoundClock.Begin(Random::Range(kLeastSoundDelay, kMostSoundDelay));
  Rigidbody* pBody = m_pRigidbody.Get();
  if (pBody) {
    // The unit is reused, so speed left from an earlier throw would add to the new force.
    pBody->SetVelocity(Vector3{0.0f, 0.0f, 0.0f});
    pBody->SetPosition(transform()->position());
  }
  // Drawn in this order whether or not there is a body, so the sequence of
  // draws does not depend on the template. Only the third torque component
  // scales with the frame.
  Vector3 vTorque;
  vTorque.x = Random::Range(minimumRotation, maximumRotation);
  vTorque.y = Random::Range(minimumRotation, maximumRotation);
  vTorque.z = Random::Range(minimumRotation, maximumRotation) * GameManager::m_fDeltaTime;
  Vector3 vForce;
  vForce.x = Random::Range(minimumXForce, maximumXForce);
  vForce.y = Random::Range(minimumYForce, maximumYForce);
  vForce.z = Random::Range(minimumZForce, maximumZForce);
  if (!pBody) return;
  pBody->AddRelativeTorque(vTorque);
  pBody->AddRelativeForce(vForce);
}

void Casing::Update() {
  // Tested before the sound clock: a casing collected before its delay has run out stays silent.
  if (m_fCollectTime < GameManager::m_fTime) {
    Collect();
    return;
  }
  // At the default speed a frame of 0.02 s turns the casing 50 degrees about each of the two axes.
  const float fDegrees = GameManager::m_fDeltaTime * speed;
  transform()->Rotate(StaticInfo::m_vRight, fDegrees, Space::Self);
  transform()->Rotate(-StaticInfo::m_vUp, fDegrees, Space::Self);

  if (!m_pSoundClock.FireOnce()) return;
  if (casingSounds.empty()) {
    ReportOnce(Severity::Error, "Casing", "a casing without landing sounds cannot sound");
    return;
  }
  // The upper bound is excluded, so the index stays inside the list; the test above rules out an
  // empty range.
  const int32_t iIndex = Random::Range(0, static_cast<int32_t>(casingSounds.size()));
  AudioSource* pSource = audioSource.Get();
  if (!pSource) return;
  // Setting a clip stops the source; only a new one is worth that.
  if (iIndex != m_iLastSoundIndex) {
    pSource->SetClip(casingSounds[static_cast<size_t>(iIndex)]);
    m_iLastSoundIndex = iIndex;
  }
  pSource->Play();
}

}  // namespace torvane
