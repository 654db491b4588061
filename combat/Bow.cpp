#include "combat/Bow.h"

#include "actors/Role.h"
#include "combat/Arrow.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// The attack direction of the bow's draw, which also picks its complex parameter.
constexpr int32_t kDrawDirection = 3;
// Draw and shot sounds play within this squared distance of the camera.
constexpr float kAudioSqrDistance = 16.0f;
constexpr float kArrowSeconds = 10.0f;
constexpr float kLeastLength = 0.00001f;
// The local player's aim line counts fully once the bow points within this
// dot product of it (0.6 and more): its weight is the dot product plus this.
constexpr float kAimLineBias = 0.4f;
// The string's middle follows the hand by this share of a second per frame.
constexpr float kStringFollowRate = 20.0f;
constexpr int kStringPoints = 3;

// The unit vector, or zero for a vector shorter than kLeastLength.
Vector3 UnitOrZero(Vector3 v) {
  const float fLength = v.magnitude();
  return fLength < kLeastLength ? Vector3::zero() : v / fLength;
}

}  // namespace

const RegisterComponent<Bow, BoltWeapon> Bow::s_Registration{{
    {"m_pLineRenderer", &Bow::m_pLineRenderer},
    {"m_pStringCenter", &Bow::m_pStringCenter},
    {"m_pStringAnchor0", &Bow::m_pStringAnchor0},
    {"m_pStringAnchor1", &Bow::m_pStringAnchor1},
}};

void Bow::Awake() {
  BoltWeapon::Awake();
  LineRenderer* pLine = m_pLineRenderer.Get();
  if (pLine && pLine->positionCount() != kStringPoints) pLine->SetPositionCount(kStringPoints);
  // The string shows only while the bow is out.
  m_bEnabledLineRenderer = pLine && pLine->enabled();
  EnabledLineRenderer(false);
}

void Bow::EnabledLineRenderer(bool bEnabled) {
  if (m_bEnabledLineRenderer == bEnabled) return;
  m_bEnabledLineRenderer = bEnabled;
  if (LineRenderer* pLine = m_pLineRenderer.Get()) pLine->SetEnabled(bEnabled);
}

void Bow::OnSwitch(bool bOut) {
  BoltWeapon::OnSwitch(bOut);
  EnabledLineRenderer(bOut);
}

void Bow::OnChargeStart() {
  Role* pOwner = m_pOwner.Get();
  if (pOwner) pOwner->SetAttackDirectionAnimator(kDrawDirection);
  BoltWeapon::OnChargeStart();
  if (!pOwner) return;
  if (pOwner->m_fCameraSqrDistance < kAudioSqrDistance) PlayAudio(m_pChargeStartAudioClipArray);
  if (GameObject* pArrow = pOwner->m_pArrowModel.Get()) pArrow->SetActive(true);
  pOwner->m_bStartFocusIK = true;
}

void Bow::OnDamage() {
  BoltWeapon::OnDamage();
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (pOwner->m_fCameraSqrDistance < kAudioSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  Match* pMatch = Match::Instance;
  Arrow* pArrow = pMatch && pMatch->m_pArrowPool ? pMatch->m_pArrowPool->Take(kArrowSeconds) : nullptr;
  if (pArrow) {
    const Rigidbody* pBody = m_pRigidbody.Get();
    const Vector3 vFrom = pBody ? pBody->position() : transform()->position();
    Vector3 vDirection = UnitOrZero(pOwner->m_vLookAtPos - vFrom);
    const Transform* pHead = pOwner->m_pHead.Get();
    if (pOwner->IsLocalPlayer() && pHead) {
      // A bow held away from the aim line (the camera looks past the
      // shoulder) shoots nearer the line from the eyes through the bow.
      const Vector3 vEyeLine = UnitOrZero(vFrom - pHead->position());
      const float fWeight =
          Mathf::Clamp01(Vector3::Dot(vDirection, transform()->forward()) + kAimLineBias);
      vDirection = UnitOrZero(Vector3::LerpUnclamped(vEyeLine, vDirection, fWeight));
    }
    pArrow->Shot(pOwner, vFrom, vDirection);
  }
  if (GameObject* pModel = pOwner->m_pArrowModel.Get()) pModel->SetActive(false);
  OnAttackDone();
}

void Bow::Update() {
  BoltWeapon::Update();
  TickForceMotion();
  Role* pOwner = m_pOwner.Get();
  LineRenderer* pLine = m_pLineRenderer.Get();
  if (!pOwner || !pOwner->m_bIsVisable) {
    EnabledLineRenderer(false);
    return;
  }
  EnabledLineRenderer(true);
  if (!pLine) return;
  if (const Transform* pAnchor = m_pStringAnchor0.Get()) pLine->SetPosition(0, pAnchor->position());
  if (const Transform* pAnchor = m_pStringAnchor1.Get()) pLine->SetPosition(2, pAnchor->position());
  const GameObject* pArrowModel = pOwner->m_pArrowModel.Get();
  const Transform* pHand = pOwner->m_pLeftHand.Get();
  if (pArrowModel && pArrowModel->activeSelf() && pHand) {
    const float fShare = Mathf::Clamp01(GameManager::m_fDeltaTime * kStringFollowRate);
    pLine->SetPosition(1, Vector3::Lerp(pLine->GetPosition(1), pHand->position(), fShare));
  } else if (const Transform* pCenter = m_pStringCenter.Get()) {
    pLine->SetPosition(1, pCenter->position());
  }
}

}  // namespace torvane
