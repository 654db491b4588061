/*
 * Drives a real camera from virtual ones. Enabled virtual cameras sit in one shared list, and each
 * brain step picks the best of them, asks it for its state, blends from the previous output if the
 * choice changed, and writes the result to the brain's transform and Camera. A virtual camera
 * computes its state from its own transform, adjusted by its enabled body or, failing that, by its
 * LookAt target. The tables at the end bind field names to members.
 */
#include "platform/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/PresentationSystem.h"
#include "platform/Transform.h"

namespace torvane {
namespace {
std::vector<VirtualCamera*>& LiveCameras() {
  // Built on first call, so it does not depend on the order in which static objects are
  // initialized.
  static std::vector<VirtualCamera*> s_cameras;
  return s_cameras;
}
// Only ever rises, so a camera that is enabled again gets a newer number and wins ties of
// priority.
uint64_t s_iActivations = 0;

// Turns the state to look from its position at a point (unchanged when they meet).
void LookAtPoint(CameraState& state, Vector3 point) {
  const Vector3 d = point - state.position;
  if (d.sqrMagnitude() > 1e-12f) state.rotation = Quaternion::LookRotation(d);
}

CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = Vector3::LerpUnclamped(a.position, b.position, t);
  s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  s.lens.fieldOfView = Mathf::LerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
  s.lens.nearClipPlane = Mathf::LerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  s.lens.farClipPlane = Mathf::LerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
  s.lens.dutch = Mathf::LerpUnclamped(a.lens.dutch, b.lens.dutch, t);
  return s;
}
}  // namespace

// ---- bodies ----

void ThirdPersonFollow::Apply(const VirtualCamera& camera, CameraState& state) const {
  const Transform* follow = camera.Follow();
  if (!follow) return;
  const Quaternion rotation = follow->rotation();
  // Keeps only the turn about the vertical axis, so the shoulder offset stays level when the
  // target pitches; the arm and the distance behind use the full rotation.
  const Quaternion heading = Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
  Vector3 shoulder = m_vShoulderOffset;
  // With an offset x of 0.5, side 0 gives -0.5, side 0.5 gives 0 and side 1 gives 0.5.
  shoulder.x = Mathf::Lerp(-shoulder.x, shoulder.x, m_fCameraSide);
  const Vector3 hand = follow->position() + heading * shoulder + rotation * Vector3(0.0f, m_fVerticalArmLength, 0.0f);
  state.position = hand - (rotation * Vector3::forward()) * m_fCameraDistance;
  state.rotation = rotation;
}

void FramingTransposer::Apply(const VirtualCamera& camera, CameraState& state) const {
  const Transform* follow = camera.Follow();
  if (!follow) return;
  const Vector3 target = follow->position() + follow->rotation() * m_vTrackedObjectOffset;
  // The rotation is read and left unchanged, so the framed point lies straight ahead of the camera
  // at the set distance.
  state.position = target - (state.rotation * Vector3::forward()) * m_fCameraDistance;
}

void OrbitalTransposer::Apply(const VirtualCamera& camera, CameraState& state) const {
  const Transform* follow = camera.Follow();
  if (!follow) return;
  // The target's own rotation is not used, so turning the target does not swing the camera. At 180
  // degrees the default offset (0, 5, -10) becomes (0, 5, 10).
  state.position = follow->position() + Quaternion::Euler(0.0f, m_fXAxisValue, 0.0f) * m_vFollowOffset;
  const Transform* look = camera.LookAt() ? camera.LookAt() : follow;
  LookAtPoint(state, look->position());
}

// ---- virtual camera ----

void VirtualCamera::SetLens(const LensSettings& lens) {
  // Goes through the setter so the field of view is clamped to 1..179; the other values are stored
  // as given.
  SetFieldOfView(lens.fieldOfView);
  m_fNear = lens.nearClipPlane;
  m_fFar = lens.farClipPlane;
  m_fDutch = lens.dutch;
}

void VirtualCamera::OnEnable() {
  m_iActivation = ++s_iActivations;
  auto& list = LiveCameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveCameras(), this); }

CameraState VirtualCamera::UpdateState() {
  Transform* t = transform();
  CameraState state{t->position(), t->rotation(), lens()};
  const CameraBody* body = GetComponent<CameraBody>();
  // An enabled body takes over entirely: the LookAt target then counts only if the body itself
  // reads it.
  if (body && body->enabled()) {
    body->Apply(*this, state);
  } else if (const Transform* look = LookAt()) {
    LookAtPoint(state, look->position());
  }
  // The pose is stored before the roll is added. The next call starts from this transform, so
  // without a body a stored roll of 10 degrees would grow to 20, then 30.
  t->SetPositionAndRotation(state.position, state.rotation);
  if (m_fDutch != 0.0f) state.rotation = state.rotation * Quaternion::Euler(0.0f, 0.0f, m_fDutch);
  return state;
}

// ---- brain ----

VirtualCamera* CameraBrain::FindLiveCamera() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : LiveCameras()) {
    if (!c->isActiveAndEnabled()) continue;
    // Priorities 10, 10 and 5 with activations 3, 5 and 7 select the second camera: the activation
    // matters only between equal priorities.
    if (!best || c->m_iPriority > best->m_iPriority ||
        (c->m_iPriority == best->m_iPriority && c->m_iActivation > best->m_iActivation))
      best = c;
  }
  return best;
}

void CameraBrain::OnEnable() {
  if (PresentationSystem* s = PresentationSystem::Get()) {
    s->Add(*this);
    m_bRegistered = true;
  }
}

void CameraBrain::OnDisable() {
  // Removes the brain only if OnEnable really added it.
  if (m_bRegistered)
    if (PresentationSystem* s = PresentationSystem::Find()) s->Remove(*this);
  m_bRegistered = false;
}

float CameraBrain::BlendProgress() const {
  // A blend time of 0 counts as finished, which also avoids dividing by it.
  if (!m_bBlending || m_fBlendTime <= 0.0f) return 1.0f;
  return Mathf::Clamp01(m_fBlendElapsed / m_fBlendTime);
}

void CameraBrain::Step(float dt) {
  // Written as a negation so that NaN returns here too, along with zero and negative steps.
  if (!(dt > 0.0f)) return;  // game time stands still: whoever places the camera now keeps it there
  VirtualCamera* live = FindLiveCamera();
  if (!live) {
    // Nothing to follow: the camera stays where it was.
    m_pLive.Reset();
    m_bBlending = false;
    return;
  }
  // Only the live camera is updated; the others keep their transforms until they are chosen.
  const CameraState target = live->UpdateState();
  if (live != m_pLive.Get()) {
    // The very first view is a cut, since there is no earlier output to blend from.
    const bool blend = m_bHasOutput && m_eBlendStyle != CameraBlendStyle::Cut && m_fBlendTime > 0.0f;
    m_bBlending = blend;
    m_fBlendElapsed = 0.0f;
    // Starts from the last output rather than the old camera's pose, so a change in the middle of
    // a blend continues from the view on screen without a jump.
    if (blend) m_BlendFrom = m_Output;
    m_pLive = live;
  }
  CameraState state = target;
  if (m_bBlending) {
    m_fBlendElapsed += dt < 0.0f ? 0.0f : dt;
    // If the blend time is set to 0 during a blend, this becomes infinity and the blend ends at
    // once.
    const float p = m_fBlendElapsed / m_fBlendTime;
    if (p >= 1.0f) {
      m_bBlending = false;
    } else {
      // Eases both ends: p = 0.25 gives about 0.16 and p = 0.5 gives 0.5. The start is fixed but
      // the target is computed afresh each step, so the blend lands on a moving camera.
      const float t = m_eBlendStyle == CameraBlendStyle::EaseInOut ? p * p * (3.0f - 2.0f * p) : p;
      state = Lerp(m_BlendFrom, target, t);
    }
  }
  Apply(state);
}

void CameraBrain::Apply(const CameraState& state) {
  transform()->SetPositionAndRotation(state.position, state.rotation);
  // The Camera is optional, and the roll is not passed to it because the rotation already contains
  // it.
  if (Camera* camera = GetComponent<Camera>()) {
    camera->SetFieldOfView(state.lens.fieldOfView);
    camera->SetNearClipPlane(state.lens.nearClipPlane);
    camera->SetFarClipPlane(state.lens.farClipPlane);
  }
  // Kept as the starting view for the next blend.
  m_Output = state;
  m_bHasOutput = true;
}

// ---- registration ----

const RegisterComponent<CameraBody> CameraBody::s_Registration{{}};

// The names are strings of their own, so renaming a member does not change its key.
const RegisterComponent<ThirdPersonFollow, CameraBody> ThirdPersonFollow::s_Registration{{
    {"shoulderOffset", &ThirdPersonFollow::m_vShoulderOffset},
    {"verticalArmLength", &ThirdPersonFollow::m_fVerticalArmLength},
    {"cameraSide", &ThirdPersonFollow::m_fCameraSide},
    {"cameraDistance", &ThirdPersonFollow::m_fCameraDistance},
}};

const RegisterComponent<FramingTransposer, CameraBody> FramingTransposer::s_Registration{{
    {"cameraDistance", &FramingTransposer::m_fCameraDistance},
    {"trackedObjectOffset", &FramingTransposer::m_vTrackedObjectOffset},
}};

const RegisterComponent<OrbitalTransposer, CameraBody> OrbitalTransposer::s_Registration{{
    {"followOffset", &OrbitalTransposer::m_vFollowOffset},
    {"xAxisValue", &OrbitalTransposer::m_fXAxisValue},
}};

const RegisterComponent<VirtualCamera> VirtualCamera::s_Registration{{
    {"priority", &VirtualCamera::m_iPriority},
    {"follow", &VirtualCamera::m_pFollow},
    {"lookAt", &VirtualCamera::m_pLookAt},
    {"fieldOfView", &VirtualCamera::m_fFieldOfView},
    {"nearClipPlane", &VirtualCamera::m_fNear},
    {"farClipPlane", &VirtualCamera::m_fFar},
    {"dutch", &VirtualCamera::m_fDutch},
}};

// The blend style is an enum, so its entry also carries a parser for the value's name.
const RegisterComponent<CameraBrain> CameraBrain::s_Registration{{
    {"defaultBlendTime", &CameraBrain::m_fBlendTime},
    {"blendStyle", &CameraBrain::m_eBlendStyle, ParseEnumName<CameraBlendStyle>},
}};

}  // namespace torvane
