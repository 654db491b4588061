/*
 * Turns one aimed transform toward a target in the late step and times recoil pulses by the game
 * clock; the full-body solver only gets its bone references from an animator. Aiming builds each
 * pose from a stored rest rotation, which is written back on release.
 */
#include "platform/FullBodyBipedIK.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

bool FullBodyBipedIK::DetectReferences() {
  const Animator* animator = GetComponent<Animator>();
  if (!animator) animator = GetComponentInChildren<Animator>(true);
  if (!animator) return false;
  references.root = transform();
  references.pelvis = animator->GetBoneTransform(HumanBodyBones::Hips);
  references.spine = animator->GetBoneTransform(HumanBodyBones::Spine);
  references.chest = animator->GetBoneTransform(HumanBodyBones::Chest);
  references.head = animator->GetBoneTransform(HumanBodyBones::Head);
  references.leftHand = animator->GetBoneTransform(HumanBodyBones::LeftHand);
  references.rightHand = animator->GetBoneTransform(HumanBodyBones::RightHand);
  references.leftFoot = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
  references.rightFoot = animator->GetBoneTransform(HumanBodyBones::RightFoot);
  return true;
}

void AimIK::Awake() {
  if (m_pAimTransform && !solver.transform) solver.transform = m_pAimTransform;
}

void AimIK::Release() {
  if (Transform* posed = m_pPosed.Get()) posed->SetLocalRotation(m_qRestLocalRotation);
  m_pPosed.Reset();
}

void AimIK::OnDisable() { Release(); }

void AimIK::LateUpdate() {
  Transform* aimed = solver.transform.Get();
  // A change of transform, to null included, first restores the old one. The new one's local
  // rotation is read before any aiming touches it, so it is the real rest.
  if (aimed != m_pPosed.Get()) {
    Release();
    if (!aimed) return;
    m_pPosed = aimed;
    m_qRestLocalRotation = aimed->localRotation();
  }
  if (!aimed) return;
  if (const Transform* target = solver.target.Get()) solver.IKPosition = target->position();
  const Transform* parent = aimed->parent();
  const Quaternion parentRotation = parent ? parent->rotation() : Quaternion::identity();
  // Starts from the stored rest, since the current rotation still holds the last frame's aim and
  // partial weights would add up frame by frame.
  const Quaternion rest = parent ? parentRotation * m_qRestLocalRotation : m_qRestLocalRotation;
  const float weight = std::clamp(solver.IKPositionWeight, 0.0f, 1.0f);
  const Vector3 toTarget = solver.IKPosition - aimed->position();
  const Vector3 axis = rest * solver.axis;
  // A target nearer than 0.0001 units (1e-8 squared) or a zero axis gives no direction to turn to.
  if (weight <= 0.0f || toTarget.sqrMagnitude() < 1e-8f || axis.sqrMagnitude() < 1e-8f) {
    aimed->SetLocalRotation(m_qRestLocalRotation);
    return;
  }
  const Quaternion aimedRotation = Quaternion::FromToRotation(axis, toTarget) * rest;
  // What SetRotation does, with the parent's rotation already at hand.
  const Quaternion world = Quaternion::Slerp(rest, aimedRotation, weight);
  aimed->SetLocalRotation(parent ? Quaternion::Inverse(parentRotation) * world : world);
}

void Recoil::Fire(float magnitude, float durationFactor) {
  m_fMagnitude = magnitude;
  // With the default keys at 0 and 0.2, a factor of 1.5 ends the pulse 0.3 seconds from now.
  // Firing again replaces the end time, it does not extend it.
  m_fEndTime = Time::time() + curveLength() * (durationFactor > 0.0f ? durationFactor : 0.0f);
  ++m_iFireCount;
}

// At exactly the end time the pulse still counts as running.
bool Recoil::isFinished() const { return Time::time() > m_fEndTime; }

// The largest key time, so key order does not matter; no keys give 0.
float Recoil::curveLength() const {
  float length = 0.0f;
  for (const Vector2& key : m_pRecoilWeight) length = std::max(length, key.x);
  return length;
}

const RegisterComponent<FullBodyBipedIK> FullBodyBipedIK::s_Registration{{}};
const RegisterComponent<AimIK> AimIK::s_Registration{{
    {"aimTransform", &AimIK::m_pAimTransform},
}};
const RegisterComponent<LookAtIK> LookAtIK::s_Registration{{}};
const RegisterComponent<GrounderFBBIK> GrounderFBBIK::s_Registration{{
    {"weight", &GrounderFBBIK::m_fWeight},
    {"ik", &GrounderFBBIK::m_pIK},
}};
const RegisterComponent<Inertia> Inertia::s_Registration{{
    {"weight", &Inertia::m_fWeight},
}};
const RegisterComponent<Recoil> Recoil::s_Registration{{
    {"ik", &Recoil::m_pIK},
    {"recoilWeight", &Recoil::m_pRecoilWeight},
}};

}  // namespace torvane
