/*
 * Carries the settings, motion and pending forces of one body between game code and the physics
 * world. Enabling adds the body to the current world; disabling or destruction takes it out. Live
 * values are read from the world's body state, with the transform, the stored fields or zero as
 * fallback when there is none. Forces and move targets are gathered in fields for the next fixed
 * step instead of acting at once.
 */
#include "platform/Rigidbody.h"

#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

// Goes through m_pWorld, not PhysicsWorld::Get(), so the body leaves the world that holds it even
// if another is current by then.
Rigidbody::~Rigidbody() {
  if (m_pWorld) m_pWorld->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (m_pWorld) m_pWorld->RemoveBody(*this);
}

// structural is true for mass, kinematic, collision and centre-of-mass changes and false for
// constraints; drag and the angular speed limit send no notice at all.
void Rigidbody::Changed(bool structural) {
  if (m_pWorld) m_pWorld->BodyChanged(*this, structural);
}

void Rigidbody::SetMass(float mass) {
  m_fMass = mass < 1e-7f ? 1e-7f : mass;
  Changed(true);
}

void Rigidbody::SetUseGravity(bool use) {
  if (m_bUseGravity == use) return;
  m_bUseGravity = use;
  // A body left hovering falls asleep; gravity given back must pull it down.
  if (use) WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (m_bIsKinematic == kinematic) return;
  m_bIsKinematic = kinematic;
  Changed(true);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (m_bDetectCollisions == detect) return;
  m_bDetectCollisions = detect;
  Changed(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  m_eConstraints = constraints;
  Changed(false);
}

// In a world this is the world's value, computed or custom. Outside one, a centre not set by code
// reads as zero, because nothing has computed it from the colliders.
Vector3 Rigidbody::centerOfMass() const {
  PhysicsWorld::BodyState s;
  if (m_pWorld && m_pWorld->GetBodyState(*this, s)) return s.localCenterOfMass;
  return m_bCustomCenterOfMass ? m_vCenterOfMass : Vector3::zero();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  m_bCustomCenterOfMass = true;
  m_vCenterOfMass = local;
  Changed(true);
}

void Rigidbody::ResetCenterOfMass() {
  m_bCustomCenterOfMass = false;
  Changed(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  PhysicsWorld::BodyState s;
  if (m_pWorld && m_pWorld->GetBodyState(*this, s)) return s.worldCenterOfMass;
  return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::velocity() const {
  PhysicsWorld::BodyState s;
  return m_pWorld && m_pWorld->GetBodyState(*this, s) ? s.velocity : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (m_pWorld) m_pWorld->SetBodyVelocity(*this, &v, nullptr);
}

Vector3 Rigidbody::angularVelocity() const {
  PhysicsWorld::BodyState s;
  return m_pWorld && m_pWorld->GetBodyState(*this, s) ? s.angularVelocity : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (m_pWorld) m_pWorld->SetBodyVelocity(*this, nullptr, &w);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  PhysicsWorld::BodyState s;
  if (!m_pWorld || !m_pWorld->GetBodyState(*this, s)) return Vector3::zero();
  // The spin part is the angular velocity crossed with the arm from the centre of mass: 2 rad/s
  // about Y, at a point 3 units along X from the centre, adds a speed of 6 along the Z axis.
  return s.velocity + Vector3::Cross(s.angularVelocity, worldPoint - s.worldCenterOfMass);
}

Vector3 Rigidbody::position() const {
  PhysicsWorld::BodyState s;
  return m_pWorld && m_pWorld->GetBodyState(*this, s) ? s.position : transform()->position();
}

void Rigidbody::SetPosition(Vector3 p) {
  if (m_pWorld)
    m_pWorld->SetBodyPose(*this, &p, nullptr);
  else
    transform()->SetPosition(p);
}

Quaternion Rigidbody::rotation() const {
  PhysicsWorld::BodyState s;
  return m_pWorld && m_pWorld->GetBodyState(*this, s) ? s.rotation : transform()->rotation();
}

void Rigidbody::SetRotation(Quaternion q) {
  if (m_pWorld)
    m_pWorld->SetBodyPose(*this, nullptr, &q);
  else
    transform()->SetRotation(q);
}

// Only records the target: a second call before the step replaces the first, where forces add up.
// Position and rotation have separate flags, so either can be requested alone.
void Rigidbody::MovePosition(Vector3 p) {
  if (m_pProxy) PhysicsWorld::BodyTouched(*m_pProxy);
  m_bHasMovePosition = true;
  m_vMovePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (m_pProxy) PhysicsWorld::BodyTouched(*m_pProxy);
  m_bHasMoveRotation = true;
  m_qMoveRotation = q;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!m_pWorld || m_bIsKinematic) return;
  switch (mode) {
    case ForceMode::Force: m_vForce += force; break;
    // Turned into a velocity change right here, with the step length of the moment: an
    // acceleration of 10 at a step of 0.02 s adds 0.2. Mass never enters.
    case ForceMode::Acceleration: m_vVelocityChange += force * Time::fixedDeltaTime(); break;
    case ForceMode::Impulse: m_vImpulse += force; break;
    case ForceMode::VelocityChange: m_vVelocityChange += force; break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!m_pWorld || m_bIsKinematic) return;
  switch (mode) {
    case ForceMode::Force: m_vTorque += torque; break;
    case ForceMode::Acceleration: m_vAngularVelocityChange += torque * Time::fixedDeltaTime(); break;
    case ForceMode::Impulse: m_vAngularImpulse += torque; break;
    case ForceMode::VelocityChange: m_vAngularVelocityChange += torque; break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!m_pWorld || m_bIsKinematic) return;
  // The mass-free modes act as the force that would give that change.
  const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  // With a mass of 2, a VelocityChange of 3 becomes an Impulse of 6. The same vector then feeds
  // both the push and the torque, so the two stay consistent.
  const Vector3 f = massFree ? force * m_fMass : force;
  const ForceMode asMode = mode == ForceMode::Acceleration     ? ForceMode::Force
                           : mode == ForceMode::VelocityChange ? ForceMode::Impulse
                                                               : mode;
  AddForce(f, asMode);
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), f), asMode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!m_pWorld || m_bIsKinematic) return;
  const Vector3 centre = worldCenterOfMass();
  const float distance = Vector3::Distance(centre, explosionPosition);
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // Distance is measured from the real explosion point, not the lowered one used for the
  // direction. With force 100, radius 10 and distance 4 the scale is 0.6 and the push 60.
  const float scale = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  Vector3 dir = (centre - (explosionPosition - Vector3::up() * upwardsModifier)).normalized();
  // There is no direction when the centre sits exactly on the lowered point, so the push goes
  // upwards.
  if (dir.sqrMagnitude() == 0.0f) dir = Vector3::up();
  AddForce(dir * (explosionForce * scale), mode);
}

void Rigidbody::Sleep() {
  if (m_pWorld) m_pWorld->SetBodySleeping(*this, true);
}

void Rigidbody::WakeUp() {
  if (m_pWorld) m_pWorld->SetBodySleeping(*this, false);
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld::BodyState s;
  return m_pWorld && m_pWorld->GetBodyState(*this, s) && s.sleeping;
}

// Ties each content key to its member. Loading rejects unknown fields, so renaming a key breaks
// the templates that use it. The enum members take a parser because content gives them by name.
const RegisterComponent<Rigidbody> Rigidbody::s_Registration{{
    {"mass", &Rigidbody::m_fMass},
    {"drag", &Rigidbody::m_fDrag},
    {"angularDrag", &Rigidbody::m_fAngularDrag},
    {"useGravity", &Rigidbody::m_bUseGravity},
    {"isKinematic", &Rigidbody::m_bIsKinematic},
    {"detectCollisions", &Rigidbody::m_bDetectCollisions},
    {"constraints", &Rigidbody::m_eConstraints, ParseEnumName<RigidbodyConstraints>},
    {"interpolation", &Rigidbody::m_eInterpolation, ParseEnumName<RigidbodyInterpolation>},
    {"maxAngularVelocity", &Rigidbody::m_fMaxAngularVelocity},
}};

}  // namespace torvane
