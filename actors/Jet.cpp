/*
 * Keeps two pooled attachments on the role that wears them. CastDamage binds the wearer, Update
 * then moves the attachment along or collects it once the wearer is dead, and the jet's OnPush
 * undoes what its launch changed. Both Update methods run the pool's step first; that step may
 * collect the unit, so m_bActiveGo is tested before the wearer is used.
 */
#include "actors/Jet.h"

#include "actors/Character.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// The lifted body stays on physics well past the jet's own 6 s.
constexpr float kControllerSeconds = 10.0f;
constexpr float kForcePerMass = 76.923f;
constexpr float kForceWithoutMass = 5000.0f;
// The pack hangs this far behind the hip point.
constexpr float kBehindHip = 0.5f;
// The head attachment is re-placed this often.
constexpr float kFollowInterval = 0.5f;

void SetAimClamp(Character& character, float fWeight) {
  if (AimIK* pAim = character.m_pAimIK.Get()) pAim->solver.clampWeight = fWeight;
}

}  // namespace

// ---- Jet ----------------------------------------------------------------------------

const RegisterComponent<Jet, PoolUnitBase> Jet::s_Registration{{}};

// A null definition counts as mass 0 and gets the fixed push. A mass of 65 gives 65 * 76.923,
// about 5000 as well.
float Jet::LiftForce(const CharacterInitial* pInitial) {
  const float fMass = pInitial ? pInitial->m_fMass : 0.0f;
  return fMass == 0.0f ? kForceWithoutMass : fMass * kForcePerMass;
}

void Jet::CastDamage(Character* pCharacter) {
  m_pWearer = pCharacter;
  // Cleared before the early returns, so a launch that lifts nothing leaves OnPush no body to
  // change.
  m_pLiftedBody.Reset();
  if (!pCharacter) return;
  Character* pLifted = pCharacter->GetDrivableOrSelf();
  if (!pLifted) return;
  pLifted->m_pActiveCharacterControllerClock.Begin(kControllerSeconds);
  pLifted->CharacterControllerEnable(true);
  if (Rigidbody* pBody = pLifted->m_pCharacterController.Get()) {
    pBody->AddForce(Vector3::up() * LiftForce(pLifted->m_pInitialData));
    pBody->SetUseGravity(false);
    m_pLiftedBody = pBody;
  }
  // The clamp goes to the wearer even when the push went to its mount.
  SetAimClamp(*pCharacter, StaticInfo::AimIKDriverHorseClampWeight);
}

void Jet::OnPush() {
  if (Character* pWearer = m_pWearer.Get()) {
    // A rider keeps the clamp its mount gave it.
    Character* pCarrier = pWearer->GetDrivableOrSelf();
    if (!pCarrier || pCarrier == pWearer) SetAimClamp(*pWearer, StaticInfo::AimIKClampWeight);
  }
  // Handled apart from the wearer, so a wearer that is gone does not keep the body weightless.
  if (Rigidbody* pBody = m_pLiftedBody.Get()) pBody->SetUseGravity(true);
  m_pWearer.Reset();
  m_pLiftedBody.Reset();
}

void Jet::Start() {
  if (Transform* pTransform = transform()) pTransform->SetForward(Vector3::down());
}

void Jet::Update() {
  PoolUnitBase::Update();
  if (!m_bActiveGo) return;
  Character* pWearer = m_pWearer.Get();
  if (!pWearer) return;
  if (pWearer->IsDie()) {
    // Collecting through the pool's handler leads to OnPush, which clears the wearer, so the step
    // ends here.
    Collect();
    return;
  }
  if (Transform* pTransform = transform())
    pTransform->SetPosition(pWearer->OffsetHipPos() - pWearer->ForwardCache() * kBehindHip);
}

// ---- VerticalStrafing -------------------------------------------------------------------

const RegisterComponent<VerticalStrafing, PoolUnitBase> VerticalStrafing::s_Registration{{}};

void VerticalStrafing::CastDamage(Role* pRole) { m_pWearer = pRole; }

void VerticalStrafing::Update() {
  PoolUnitBase::Update();
  if (!m_bActiveGo) return;
  Role* pWearer = m_pWearer.Get();
  if (!pWearer) return;
  if (pWearer->IsDie()) {
    Collect();
    return;
  }
  // Placed at game time 10.0, it is placed again on the first frame after 10.5. The death test
  // above still runs every active frame.
  if (GameManager::m_fTime <= m_fNextFollowTime) return;
  m_fNextFollowTime = GameManager::m_fTime + kFollowInterval;
  if (Transform* pTransform = transform()) pTransform->SetPosition(pWearer->OffsetHeadPos());
}

}  // namespace torvane
