// Laid out by hand as tables.
// clang-format off
#pragma once
// A rigid body: puts its object (and the colliders on it and below it, down
// to the next body) under the physics. A dynamic body is moved by the
// simulation, which writes its transform after each fixed step; a kinematic
// body follows its transform (or MovePosition/MoveRotation) and pushes
// dynamic bodies without being pushed.
//
// Forces and impulses are gathered and applied at the next fixed step, as the
// engine does: velocity shows their effect after that step. Velocities are
// world-space, angular ones in radians per second. Mass, drag and the rest
// may change at any time. A kinematic body ignores forces and velocity writes.
//
// Drag slows a body each step by the factor (1 - drag * dt), clamped to 0..1.
// A body falls asleep after resting a while and wakes when pushed. Disabling
// the component takes the body out (its colliders turn static) and forgets
// its velocity.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"

namespace torvane {

class PhysicsWorld;
namespace detail {
struct BodyProxy;
}

// How AddForce and AddTorque read their vector: a force (N, spread over the
// step), an acceleration (mass ignored), an impulse (N s, at once) or a
// velocity change (mass ignored, at once).
#define TORVANE_FORCE_MODE_LIST(X) X(Force, 0) X(Impulse, 1) X(VelocityChange, 2) X(Acceleration, 5)
TORVANE_ENUM(ForceMode, int32_t, TORVANE_FORCE_MODE_LIST)

// Freezes, per world axis. Flags: combine with |.
#define TORVANE_RIGIDBODY_CONSTRAINTS_LIST(X)                                                          \
  X(None, 0) X(FreezePositionX, 2) X(FreezePositionY, 4) X(FreezePositionZ, 8) X(FreezePosition, 14) \
  X(FreezeRotationX, 16) X(FreezeRotationY, 32) X(FreezeRotationZ, 64) X(FreezeRotation, 112) X(FreezeAll, 126)
TORVANE_ENUM(RigidbodyConstraints, int32_t, TORVANE_RIGIDBODY_CONSTRAINTS_LIST)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int32_t>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// Kept for the renderer's sake; headless, the physics only stores it.
#define TORVANE_RIGIDBODY_INTERPOLATION_LIST(X) X(None, 0) X(Interpolate, 1) X(Extrapolate, 2)
TORVANE_ENUM(RigidbodyInterpolation, int32_t, TORVANE_RIGIDBODY_INTERPOLATION_LIST)

class Rigidbody final : public Component {
  TORVANE_COMPONENT(Rigidbody)
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return m_fMass; }
  void SetMass(float mass);
  float drag() const { return m_fDrag; }
  void SetDrag(float drag) { m_fDrag = drag < 0.0f ? 0.0f : drag; }
  float angularDrag() const { return m_fAngularDrag; }
  void SetAngularDrag(float drag) { m_fAngularDrag = drag < 0.0f ? 0.0f : drag; }
  bool useGravity() const { return m_bUseGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return m_bIsKinematic; }
  void SetIsKinematic(bool kinematic);
  // False: its colliders stop colliding and triggering (queries still see them).
  bool detectCollisions() const { return m_bDetectCollisions; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints constraints() const { return m_eConstraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  RigidbodyInterpolation interpolation() const { return m_eInterpolation; }
  void SetInterpolation(RigidbodyInterpolation interpolation) { m_eInterpolation = interpolation; }
  // Angular speed limit in radians per second (7 by default, as the engine's).
  float maxAngularVelocity() const { return m_fMaxAngularVelocity; }
  void SetMaxAngularVelocity(float limit) { m_fMaxAngularVelocity = limit < 0.0f ? 0.0f : limit; }

  // Centre of mass relative to the object, in its rotated frame. Computed
  // from the colliders (their volumes) until set; ResetCenterOfMass goes back.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  // Velocity of the body at a world point (linear plus spin).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Placement of the body: moves body and transform at once.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  // Moves to the pose at the next step: a kinematic body sweeps there
  // (pushing what is in its way), a dynamic one is placed there.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // A push away from position whose size falls off linearly to nothing at
  // radius (radius 0: full size everywhere); the direction is taken from a
  // point upwardsModifier below position. Beyond the radius nothing happens.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class PhysicsWorld;
  void Changed(bool structural);

  // Authored.
  float m_fMass = 1.0f;
  float m_fDrag = 0.0f;
  float m_fAngularDrag = 0.05f;
  bool m_bUseGravity = true;
  bool m_bIsKinematic = false;
  bool m_bDetectCollisions = true;
  RigidbodyConstraints m_eConstraints = RigidbodyConstraints::None;
  RigidbodyInterpolation m_eInterpolation = RigidbodyInterpolation::None;
  float m_fMaxAngularVelocity = 7.0f;

  // Centre of mass set by code.
  bool m_bCustomCenterOfMass = false;
  Vector3 m_vCenterOfMass;

  // Gathered for the next step (world space). Forces and torques act over
  // the step; the rest changes the velocities at its start.
  Vector3 m_vForce, m_vTorque;
  Vector3 m_vImpulse, m_vVelocityChange;
  Vector3 m_vAngularImpulse, m_vAngularVelocityChange;
  bool m_bHasMovePosition = false, m_bHasMoveRotation = false;
  Vector3 m_vMovePosition;
  Quaternion m_qMoveRotation;

  detail::BodyProxy* m_pProxy = nullptr;
  PhysicsWorld* m_pWorld = nullptr;

  static const RegisterComponent<Rigidbody> s_Registration;
};

}  // namespace torvane
