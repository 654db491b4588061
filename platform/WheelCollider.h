#pragma once
// A ray-cast wheel on a vehicle body: each fixed step it casts from its
// centre down its object's -Y over suspension travel plus radius, pushes the
// body up with its spring and damper, and passes motor, brake and tyre
// friction to the body at the contact point. It is not a shape: rays and
// other colliders do not meet it. It works while it belongs to a dynamic body.
//
// Tyre model: the friction curve gives the grip (value x stiffness, times
// the wheel's load) for a slip; the forward slip is the slip ratio
// (rim speed - ground speed) / ground speed, the sideways slip the slip
// angle in radians (both with ground speeds below 1 m/s counted as 1). While
// the needed grip stays under the curve's extremum the tyre holds; beyond it
// the force follows the curve. The wheel rolls with the ground unless the
// motor outruns the grip (it spins) or the brake locks it.

#include <cstdint>

#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

// Spring of a suspension or joint: force per metre, force per m/s, and the
// rest position (for a suspension 0 = fully extended, 1 = fully compressed).
struct JointSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  float targetPosition = 0.0f;
};

struct WheelFrictionCurve {
  float extremumSlip = 1.0f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 2.0f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  // Grip factor for a slip (of either sign), stiffness included.
  float Evaluate(float slip) const;
};

struct WheelHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0.0f;  // suspension force on the body, N
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
};

class WheelCollider final : public Collider {
  TORVANE_COMPONENT(WheelCollider)
  WheelCollider() = default;

  Vector3 center() const { return m_vCenter; }
  void SetCenter(Vector3 c) { m_vCenter = c; }
  float radius() const { return m_fRadius; }
  void SetRadius(float r) { m_fRadius = r > 0.001f ? r : 0.001f; }
  float suspensionDistance() const { return m_fSuspensionDistance; }
  void SetSuspensionDistance(float d) { m_fSuspensionDistance = d < 0.0f ? 0.0f : d; }
  JointSpring suspensionSpring() const { return {m_fSpring, m_fDamper, m_fTargetPosition}; }
  void SetSuspensionSpring(JointSpring s);
  WheelFrictionCurve forwardFriction() const;
  void SetForwardFriction(WheelFrictionCurve c);
  WheelFrictionCurve sidewaysFriction() const;
  void SetSidewaysFriction(WheelFrictionCurve c);
  float mass() const { return m_fMass; }
  void SetMass(float m) { m_fMass = m > 0.0001f ? m : 0.0001f; }

  // N m; positive drives forward. The brake torque is a magnitude.
  float motorTorque() const { return m_fMotorTorque; }
  void SetMotorTorque(float t) { m_fMotorTorque = t; }
  float brakeTorque() const { return m_fBrakeTorque; }
  void SetBrakeTorque(float t) { m_fBrakeTorque = t < 0.0f ? 0.0f : t; }
  // Degrees about the wheel's up axis; positive turns right.
  float steerAngle() const { return m_fSteerAngle; }
  void SetSteerAngle(float degrees) { m_fSteerAngle = degrees; }

  bool isGrounded() const { return m_bGrounded; }
  float rpm() const { return m_fRpm; }
  // The ground contact of the last step; false (hit untouched) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Where the wheel is drawn: down its suspension, steered and spun.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

 private:
  friend class PhysicsWorld;

  // Authored.
  Vector3 m_vCenter;
  float m_fRadius = 0.5f;
  float m_fSuspensionDistance = 0.3f;
  // Nested values are authored flat ("suspensionSpring.spring",
  // "forwardFriction.stiffness", ...), one float each.
  float m_fSpring = 35000.0f;
  float m_fDamper = 4500.0f;
  float m_fTargetPosition = 0.5f;
  float m_fForwardExtremumSlip = 0.4f, m_fForwardExtremumValue = 1.0f;
  float m_fForwardAsymptoteSlip = 0.8f, m_fForwardAsymptoteValue = 0.5f, m_fForwardStiffness = 1.0f;
  float m_fSidewaysExtremumSlip = 0.2f, m_fSidewaysExtremumValue = 1.0f;
  float m_fSidewaysAsymptoteSlip = 0.5f, m_fSidewaysAsymptoteValue = 0.75f, m_fSidewaysStiffness = 1.0f;
  float m_fMass = 20.0f;
  float m_fMotorTorque = 0.0f;
  float m_fBrakeTorque = 0.0f;
  float m_fSteerAngle = 0.0f;

  // State of the last step.
  bool m_bGrounded = false;
  float m_fCompression = 0.0f;  // metres up from full extension
  float m_fSpin = 0.0f;         // rad/s
  float m_fSpinAngle = 0.0f;    // degrees
  float m_fRpm = 0.0f;
  WheelHit m_Hit;

  static const RegisterComponent<WheelCollider, Collider> s_Registration;
};

}  // namespace torvane
