/*
 * Passes a hinge's enabling, disabling and setting changes on to the PhysicsWorld, which also
 * answers for its angle. The calls that follow enabling go through m_pWorld, so a setter used
 * while it is null just stores the value.
 */
#include "platform/HingeJoint.h"

#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"

namespace torvane {

HingeJoint::~HingeJoint() {
  // The world was handed a reference to this joint, so it has to let go before the memory is
  // freed.
  if (m_pWorld) m_pWorld->RemoveJoint(*this);
}

void HingeJoint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddJoint(*this);
}

void HingeJoint::OnDisable() {
  if (m_pWorld) m_pWorld->RemoveJoint(*this);
}

// Body, anchor and axis pass true; the limits and their switch pass false.
void HingeJoint::Changed(bool rebuild) {
  if (m_pWorld) m_pWorld->JointChanged(*this, rebuild);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  m_pConnectedBody = body;
  Changed(true);
}

void HingeJoint::SetAnchor(Vector3 local) {
  m_vAnchor = local;
  Changed(true);
}

void HingeJoint::SetAxis(Vector3 local) {
  m_vAxis = local;
  Changed(true);
}

void HingeJoint::SetUseLimits(bool use) {
  m_bUseLimits = use;
  Changed(false);
}

void HingeJoint::SetLimits(JointLimits limits) {
  m_fLimitMin = limits.min;
  m_fLimitMax = limits.max;
  Changed(false);
}

float HingeJoint::angle() const { return m_pWorld ? m_pWorld->JointAngle(*this) : 0.0f; }

const RegisterComponent<HingeJoint> HingeJoint::s_Registration{{
    {"connectedBody", &HingeJoint::m_pConnectedBody},
    {"anchor", &HingeJoint::m_vAnchor},
    {"axis", &HingeJoint::m_vAxis},
    {"useLimits", &HingeJoint::m_bUseLimits},
    {"limits.min", &HingeJoint::m_fLimitMin},
    {"limits.max", &HingeJoint::m_fLimitMax},
}};

}  // namespace torvane
