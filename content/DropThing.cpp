/*
 * Takes a hanging object through three stages: held still, falling, removed. Start fixes the body
 * and lists the object in the match's set, a qualifying collision takes it off that list and
 * starts the fall clock, and Update turns the two clocks into the fall and the removal.
 */
#include "content/DropThing.h"

#include <algorithm>

#include "core/OrderedSet.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"

namespace torvane {

const RegisterComponent<DropThing, Unit> DropThing::s_Registration{{}};

namespace {
constexpr int32_t kFastFallLadderScore = 2430;

void LeaveHangingSet(DropThing* pThing) {
  if (Match::m_pAllDropThingList) Match::m_pAllDropThingList->Remove(pThing);
}
}  // namespace

DropThing::DropThing() = default;
DropThing::~DropThing() = default;

// Integer division turns the score into a step that the clamp keeps at 0 or 1: 2429 gives 0 and a
// delay of 1.0, 2430 gives 1 and 0.3, and 4860 gives 2, cut back to 1.
float DropThing::FallDelay(int32_t iLadderScore) {
  const int32_t iStep = std::clamp(iLadderScore / kFastFallLadderScore, 0, 1);
  return 1.0f - 0.7f * static_cast<float>(iStep);
}

void DropThing::Start() {
  m_pRigidbody = GetComponent<Rigidbody>();
  if (Rigidbody* pBody = m_pRigidbody.Get()) pBody->SetIsKinematic(true);
  m_pFallClock = Clock(FallDelay(PlayerProfile::Instance().m_iLadderScore));
  if (Match::m_pAllDropThingList) Match::m_pAllDropThingList->Add(this);
}

void DropThing::Update() {
  if (m_pFallClock.FireOnce()) {
    if (Rigidbody* pBody = m_pRigidbody.Get()) pBody->SetIsKinematic(false);
    m_pDestroyClock.Restart();
  } else if (m_pDestroyClock.FireOnce()) {
    Destroy(gameObject());
  }
}

void DropThing::OnCollisionEnter(const Collision& collision) {
  // The touching collider's own layer: a ragdoll bone or the body capsule.
  const Collider* pCollider = collision.collider.Get();
  const GameObject* pOther = pCollider ? pCollider->gameObject() : collision.gameObject();
  if (!pOther || (StaticInfo::WholeBodyRagdollLayerMask & (1 << pOther->layer())) == 0) return;
  m_pFallClock.Restart();
  LeaveHangingSet(this);
}

void DropThing::OnDestroy() { LeaveHangingSet(this); }

}  // namespace torvane
