/*
 * Turns tyre slip into grip, and moves a wheel's settings and last contact between callers and the
 * wheel's fields. Spring and friction settings travel as small structs but are stored as single
 * floats, the same ones the registration table binds to authored names. The ground hit and the
 * suspension part of the pose come from step state that is only read here.
 */
#include "platform/WheelCollider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  float value;
  // With an extremumSlip of 0 only a slip of 0 gets here; t is then 1, which avoids 0 / 0 and
  // gives the full extremum value.
  if (s <= extremumSlip) {
    // Rises from nothing to the extremum, flat at the top.
    const float t = extremumSlip > 0.0f ? s / extremumSlip : 1.0f;
    // Default curve at slip 0.5: t = 0.5, so 1 * 0.5 * 1.5 = 0.75.
    value = extremumValue * t * (2.0f - t);
  } else if (s < asymptoteSlip) {
    // The divisor is above zero because extremumSlip < s < asymptoteSlip here. If the asymptote
    // does not lie beyond the extremum, this branch is never taken and the value jumps to the
    // asymptote.
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    // Smoothstep is level at both ends, so the fall joins the peak and the tail without a kink.
    // Default curve at slip 1.5: k = 0.5, value 0.75.
    const float k = t * t * (3.0f - 2.0f * t);
    value = extremumValue + (asymptoteValue - extremumValue) * k;
  } else {
    value = asymptoteValue;
  }
  return value * stiffness;
}

void WheelCollider::SetSuspensionSpring(JointSpring s) {
  m_fSpring = s.spring;
  m_fDamper = s.damper;
  m_fTargetPosition = s.targetPosition;
}

WheelFrictionCurve WheelCollider::forwardFriction() const {
  return {m_fForwardExtremumSlip, m_fForwardExtremumValue, m_fForwardAsymptoteSlip, m_fForwardAsymptoteValue,
          m_fForwardStiffness};
}

void WheelCollider::SetForwardFriction(WheelFrictionCurve c) {
  m_fForwardExtremumSlip = c.extremumSlip;
  m_fForwardExtremumValue = c.extremumValue;
  m_fForwardAsymptoteSlip = c.asymptoteSlip;
  m_fForwardAsymptoteValue = c.asymptoteValue;
  m_fForwardStiffness = c.stiffness;
}

WheelFrictionCurve WheelCollider::sidewaysFriction() const {
  return {m_fSidewaysExtremumSlip, m_fSidewaysExtremumValue, m_fSidewaysAsymptoteSlip, m_fSidewaysAsymptoteValue,
          m_fSidewaysStiffness};
}

void WheelCollider::SetSidewaysFriction(WheelFrictionCurve c) {
  m_fSidewaysExtremumSlip = c.extremumSlip;
  m_fSidewaysExtremumValue = c.extremumValue;
  m_fSidewaysAsymptoteSlip = c.asymptoteSlip;
  m_fSidewaysAsymptoteValue = c.asymptoteValue;
  m_fSidewaysStiffness = c.stiffness;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!m_bGrounded) return false;
  hit = m_Hit;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  const Quaternion q = t->rotation();
  const Vector3 up = q * Vector3::up();
  const Vector3 centre = t->TransformPoint(m_vCenter);
  // Compression counts only on the ground: 0.3 of travel compressed by 0.1 puts the wheel 0.2
  // below its centre, while in the air it hangs the full 0.3.
  const float extension = m_bGrounded ? m_fSuspensionDistance - m_fCompression : m_fSuspensionDistance;
  position = centre - up * extension;
  // The rightmost turn applies first: spin about the axle, then steer about up, then the body's
  // rotation. Swapping spin and steer would make the steering axis roll with the wheel.
  rotation =
      q * Quaternion::AngleAxis(m_fSteerAngle, Vector3::up()) * Quaternion::AngleAxis(m_fSpinAngle, Vector3::right());
}

const RegisterComponent<WheelCollider, Collider> WheelCollider::s_Registration{{
    {"center", &WheelCollider::m_vCenter},
    {"radius", &WheelCollider::m_fRadius},
    {"suspensionDistance", &WheelCollider::m_fSuspensionDistance},
    {"suspensionSpring.spring", &WheelCollider::m_fSpring},
    {"suspensionSpring.damper", &WheelCollider::m_fDamper},
    {"suspensionSpring.targetPosition", &WheelCollider::m_fTargetPosition},
    {"forwardFriction.extremumSlip", &WheelCollider::m_fForwardExtremumSlip},
    {"forwardFriction.extremumValue", &WheelCollider::m_fForwardExtremumValue},
    {"forwardFriction.asymptoteSlip", &WheelCollider::m_fForwardAsymptoteSlip},
    {"forwardFriction.asymptoteValue", &WheelCollider::m_fForwardAsymptoteValue},
    {"forwardFriction.stiffness", &WheelCollider::m_fForwardStiffness},
    {"sidewaysFriction.extremumSlip", &WheelCollider::m_fSidewaysExtremumSlip},
    {"sidewaysFriction.extremumValue", &WheelCollider::m_fSidewaysExtremumValue},
    {"sidewaysFriction.asymptoteSlip", &WheelCollider::m_fSidewaysAsymptoteSlip},
    {"sidewaysFriction.asymptoteValue", &WheelCollider::m_fSidewaysAsymptoteValue},
    {"sidewaysFriction.stiffness", &WheelCollider::m_fSidewaysStiffness},
    {"mass", &WheelCollider::m_fMass},
}};

}  // namespace torvane
