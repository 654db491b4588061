/*
 * Holds the two interchangeable forms of a door, each with a flag for whether it is shown. A
 * setter compares the request with its flag first, so repeating a state costs nothing and has no
 * side effects. The tag's flag starts true and the unit's false, so a first
 * SetActiveDoorUnit(false) returns without touching the object.
 */
#include "match/DoorTag.h"

#include <algorithm>

#include "match/Match.h"
#include "match/Point.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<DoorTag, Unit> DoorTag::s_Registration{{
    {"m_pOcclusionPortalArray", &DoorTag::m_pOcclusionPortalArray},
}};
// Before the match's start (-100), which turns the registered tags into doors.
const ExecutionOrder<DoorTag> DoorTag::s_Order{-150};

const RegisterComponent<DoorUnit> DoorUnit::s_Registration{{}};

void DoorTag::Start() {
  if (Match* pMatch = Point::MatchToRegisterWith(this)) pMatch->m_pAllDoorTagList.push_back(this);
  m_vPosCache = m_pTransform->position();
  m_vQuaternionCache = m_pTransform->rotation();
  // Replaces the inherited cache with the world position, so its readers get the right place under
  // any parent.
  m_vLocalPosCache = m_vPosCache;
  m_bHasOcclusionPortal = !m_pOcclusionPortalArray.empty();
}

void DoorTag::OnDestroy() {
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pAllDoorTagList, this);
}

void DoorTag::SetActiveGO(bool bActive) {
  if (m_bTagActive == bActive) return;
  m_bTagActive = bActive;
  gameObject()->SetActive(bActive);
  if (!m_bHasOcclusionPortal) return;
  for (const Ref<OcclusionPortal>& pPortal : m_pOcclusionPortalArray)
    if (OcclusionPortal* p = pPortal.Get()) p->SetOpen(!bActive);
}

void DoorUnit::Awake() {
  m_pTransform = transform();
  m_pRigidbody = GetComponent<Rigidbody>();
  m_vQuaternionCache = m_pTransform->rotation();
  if (Collider* pCollider = GetComponent<Collider>()) pCollider->SetEnabled(true);
}

void DoorUnit::SetActiveDoorUnit(bool bActive) {
  if (m_bActiveGO == bActive) return;
  m_bActiveGO = bActive;
  gameObject()->SetActive(bActive);
  if (bActive) return;
  // Without this the door would reappear ajar and still swinging. Only the rotation is restored;
  // the position is not written.
  if (Rigidbody* pBody = m_pRigidbody.Get()) {
    pBody->SetVelocity(Vector3::zero());
    pBody->SetAngularVelocity(Vector3::zero());
  }
  m_pTransform->SetRotation(m_vQuaternionCache);
}

}  // namespace torvane
