#pragma once
// A hinge between the Rigidbody on this object and a connected body (or the
// world when there is none): the two keep the anchor point together and
// turn only about the axis. Anchor and axis are in this object's local
// space; the connected side's anchor is taken where the anchor is when the
// joint goes live. The two bodies do not collide with each other.
//
// Angles are degrees, positive when this body turns about the axis by the
// usual rotation of that angle (Quaternion::AngleAxis), measured from where
// it stood when the joint went live. Without a Rigidbody on its object the
// joint does nothing; when the connected body goes away, the joint holds to
// the world where it stands.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointProxy;
}

struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
};

class HingeJoint final : public Component {
  TORVANE_COMPONENT(HingeJoint)
  HingeJoint() = default;
  ~HingeJoint() override;

  Rigidbody* connectedBody() const { return m_pConnectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 anchor() const { return m_vAnchor; }
  void SetAnchor(Vector3 local);
  Vector3 axis() const { return m_vAxis; }
  void SetAxis(Vector3 local);
  bool useLimits() const { return m_bUseLimits; }
  void SetUseLimits(bool use);
  JointLimits limits() const { return {m_fLimitMin, m_fLimitMax}; }
  void SetLimits(JointLimits limits);

  // Current angle, degrees (0 while the joint is not live).
  float angle() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class PhysicsWorld;
  void Changed(bool rebuild);

  // Authored ("limits.min" and "limits.max" are flat floats).
  Ref<Rigidbody> m_pConnectedBody;
  Vector3 m_vAnchor;
  Vector3 m_vAxis = Vector3::right();
  bool m_bUseLimits = false;
  float m_fLimitMin = 0.0f;
  float m_fLimitMax = 0.0f;

  detail::JointProxy* m_pProxy = nullptr;
  PhysicsWorld* m_pWorld = nullptr;

  static const RegisterComponent<HingeJoint> s_Registration;
};

}  // namespace torvane
