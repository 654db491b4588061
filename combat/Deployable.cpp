#include "combat/Deployable.h"

#include "actors/Role.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

// The preview stands this far ahead of its owner, found by a ray from this high.
constexpr float kPreviewAhead = 2.0f;
constexpr float kRayHeight = 2.0f;

}  // namespace

const RegisterComponent<Deployable, Item> Deployable::s_Registration{{}};

void Deployable::OnPush() {
  Item::OnPush();
  m_bIsDeployed = false;
}

void Deployable::OutSlot() { transform()->SetParent(nullptr, true); }

void Deployable::OnChargeStart() { DoDeploy(); }

void Deployable::Update() {
  Role* pOwner = m_pOwner.Get();
  if (m_bIsDeployed || !pOwner) return;
  const Vector3 vAhead = pOwner->LocalPosCache() + pOwner->ForwardCache() * kPreviewAhead;
  const Quaternion qOwner = pOwner->LocalQuaternionCache();
  RaycastHit hit;
  if (Physics::Raycast(vAhead + StaticInfo::m_vUp * kRayHeight, StaticInfo::m_vDown, hit)) {
    // The owner's heading, tilted onto the slope.
    transform()->SetPositionAndRotation(hit.point, Quaternion::FromToRotation(StaticInfo::m_vUp, hit.normal) * qOwner);
  } else {
    transform()->SetPositionAndRotation(vAhead, qOwner);
  }
}

void Deployable::DoDeploy() {
  if (m_bIsDeployed) return;
  m_bIsDeployed = true;
  // The owner goes with the stack; the HUD asks after it.
  const Role* pOwner = m_pOwner.Get();
  const bool bLocal = pOwner && pOwner->IsLocalPlayer();
  SetToInactive();
  if (bLocal)
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Remove(this);
  m_iLocalPosFrameCount = StaleFrame;
  LocalPosCache();
}

}  // namespace torvane
