/*
 * Tests rays exactly against boxes, spheres and capsules, and steps the wheels of a vehicle body.
 * RayPrimitive takes a ray into the shape's local space, picks the test for that shape and turns
 * the normal back to world space. StepWheels goes over the wheels in passes: measure suspension
 * and contact, work out the tyre impulses, apply them, then set the wheel spin from the changed
 * velocity. That order matters, because applying an impulse changes the velocity the first pass
 * reads.
 */
#include "platform/PhysicsWorldImpl.h"

namespace torvane {

// ---------------------------------------------------------------------------
// Rays
// ---------------------------------------------------------------------------
namespace {

// Exact ray tests for the primitive shapes (Bullet's iterative test drifts by
// millimetres on large boxes). A ray starting inside does not hit. Local
// space: o + t d, t in [0, 1]; gives the entry parameter and outward normal.
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
  // Slab test: [t0, t1] is the part of the ray lying between the face pairs looked at so far, and
  // the last axis to raise t0 is the one the ray enters through. With half 1, o.x = -3 and d.x =
  // 4, the x slab gives a = 0.5 and b = 1, so t = 0.5 and the normal is -x.
  btScalar t0 = 0, t1 = 1;
  int axis = -1;
  btScalar sign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (o[i] < -half[i] || o[i] > half[i]) inside = false;
    // A ray parallel to these faces would divide by about zero; it stays between them for its
    // whole length or misses the box.
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    btScalar a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
    btScalar s = -1;
    if (a > b) {
      std::swap(a, b);
      s = 1;
    }
    if (a > t0) {
      t0 = a;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  if (inside || axis < 0) return false;
  t = t0;
  n.setValue(0, 0, 0);
  n[axis] = sign;
  return true;
}

bool RaySphere(const btVector3& c, btScalar r, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
  const btVector3 m = o - c;
  // Solves a t^2 + 2 b t + cc = 0 for the smaller root, the entry. With r = 1 at the origin, o.x =
  // -3 and d.x = 4: cc = 8, a = 16, b = -12, disc = 16, so hit = (12 - 4) / 16 = 0.5.
  const btScalar cc = m.dot(m) - r * r;
  if (cc <= 0) return false;  // inside
  const btScalar a = d.dot(d), b = m.dot(d);
  if (b >= 0 || a <= 0) return false;
  const btScalar disc = b * b - a * cc;
  if (disc < 0) return false;
  const btScalar hit = (-b - btSqrt(disc)) / a;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  n = (m + d * hit).normalized();
  return true;
}

// Capsule along local axis `axis`, cylinder half length h.
bool RayCapsule(int axis, btScalar r, btScalar h, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
  btVector3 p(0, 0, 0), q(0, 0, 0);
  p[axis] = -h;
  q[axis] = h;
  // Inside: no hit.
  const btScalar along = btClamped(o[axis], -h, h);
  btVector3 nearest(0, 0, 0);
  nearest[axis] = along;
  if ((o - nearest).length2() <= r * r) return false;
  bool any = false;
  btScalar best = 2;
  btVector3 bestN;
  // The side: project out the axis.
  btVector3 o2 = o, d2 = d;
  o2[axis] = 0;
  d2[axis] = 0;
  const btScalar a = d2.dot(d2);
  if (a > btScalar(1e-12)) {
    const btScalar b = o2.dot(d2), c = o2.dot(o2) - r * r;
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar hit = (-b - btSqrt(disc)) / a;
      const btScalar y = o[axis] + d[axis] * hit;
      // The quadratic is for an endless cylinder, so a hit past either end of the core is dropped
      // here and left to the end spheres.
      if (hit >= 0 && hit <= 1 && y >= -h && y <= h) {
        best = hit;
        bestN = (o2 + d2 * hit).normalized();
        any = true;
      }
    }
  }
  btScalar ts;
  btVector3 ns;
  // Half of each end sphere is buried in the cylinder. A ray reaching a buried part has already
  // entered through the side or the other end, and the smaller parameter keeps that outer hit.
  if (RaySphere(p, r, o, d, ts, ns) && ts < best) {
    best = ts;
    bestN = ns;
    any = true;
  }
  if (RaySphere(q, r, o, d, ts, ns) && ts < best) {
    best = ts;
    bestN = ns;
    any = true;
  }
  if (!any) return false;
  t = best;
  n = bestN;
  return true;
}

}  // namespace

namespace physics_impl {

// Returns whether the shape has an exact test, not whether the ray hit: that is in hit, which is
// left alone when false is returned. fraction and normal are written on a hit only.
bool RayPrimitive(const ColliderProxy& c, const btTransform& place, const btVector3& from, const btVector3& to,
                  bool& hit, btScalar& fraction, btVector3& normal) {
  const btCollisionShape* shape = c.pShape.get();
  if (!shape) return false;
  // inverse() transposes the basis, so place must be a rotation and a translation without scale.
  const btTransform inv = place.inverse();
  const btVector3 o = inv * from;
  // d is not normalized, so the local parameter is also the fraction of the way from `from` to
  // `to`.
  const btVector3 d = inv.getBasis() * (to - from);
  btVector3 n;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), o, d, fraction, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), o, d, fraction, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* cap = static_cast<const btCapsuleShape*>(shape);
      hit = RayCapsule(cap->getUpAxis(), cap->getRadius(), cap->getHalfHeight(), o, d, fraction, n);
      break;
    }
    default: return false;
  }
  if (hit) normal = place.getBasis() * n;
  return true;
}

// Must accept the same shape types as the switch in RayPrimitive.
bool IsPrimitive(const ColliderProxy* c) {
  if (!c || !c->pShape) return false;
  const int type = c->pShape->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

}  // namespace physics_impl

// Needs at least one wheel in b.pWheels, since the mass is divided by their number; Step checks
// this before the call.
void PhysicsWorld::Impl::StepWheels(BodyProxy& b, float dt) {
  btRigidBody* body = b.pBody.get();
  Rigidbody& rb = *b.pRigidbody;
  bool driven = false;
  for (ColliderProxy* w : b.pWheels)
    if (static_cast<const WheelCollider*>(w->pCollider)->m_fMotorTorque != 0.0f) driven = true;
  if (driven) body->activate(true);
  if (!body->isActive()) return;
  const float sprung = rb.m_fMass / static_cast<float>(b.pWheels.size());
  const float g = Physics::gravity().magnitude() * (rb.m_bUseGravity ? 1.0f : 0.0f);

  // Every wheel reads the body as it was before any wheel acted, so the
  // result does not depend on the order of the wheels; the tyre impulses are
  // shared among the wheels on the ground.
  struct Contact {
    WheelCollider* wheel;
    btVector3 rel;
    Vector3 fwd, side;
    float load, vLong, vLat, mLong, mLat;
    float jLong = 0, jLat = 0;
    bool locked = false, spinning = false;
  };
  std::vector<Contact> contacts;
  contacts.reserve(b.pWheels.size());
  const btVector3 com = body->getCenterOfMassPosition();
  for (ColliderProxy* w : b.pWheels) {
    auto* wc = static_cast<WheelCollider*>(w->pCollider);
    if (!wc->isActiveAndEnabled() || IsGoing(wc)) continue;
    const Pose& pose = w->pose;
    const Vector3 up = (pose.q * Vector3::up()).normalized();
    const Vector3 origin = pose.p + pose.q * Vector3::Scale(pose.s, wc->m_vCenter);
    const float travel = wc->m_fSuspensionDistance;
    const float radius = wc->m_fRadius;
    const float length = travel + radius;
    const btVector3 from = Bt(origin), to = Bt(origin - up * length);
    RayQuery ray({Physics::LayerCollisionMask(w->iLayer), false}, false, from, to, &b);
    {
      const SplitBroadphase::QueryLayers layers(broadphase, ray.filter.mask);
      world.rayTest(from, to, ray);
    }
    // Read before the flag is overwritten: the damper below needs to know whether m_fCompression
    // is a reading from the ground.
    const bool wasGrounded = wc->m_bGrounded;
    const float inertia = 0.5f * wc->m_fMass * radius * radius;
    if (!ray.hasClosest) {
      wc->m_bGrounded = false;
      wc->m_fCompression = 0.0f;
      wc->m_fSpin += wc->m_fMotorTorque / inertia * dt;
      if (wc->m_fBrakeTorque > 0.0f)
        wc->m_fSpin = Mathf::MoveTowards(wc->m_fSpin, 0.0f, wc->m_fBrakeTorque / inertia * dt);
      wc->m_fSpinAngle = std::fmod(wc->m_fSpinAngle + wc->m_fSpin * dt * Mathf::Rad2Deg, 360.0f);
      wc->m_fRpm = wc->m_fSpin * 60.0f / (2.0f * Mathf::PI);
      wc->m_Hit = WheelHit{};
      continue;
    }
    const float dist = ray.closest.fraction * length;
    const Vector3 point = origin - up * dist;
    Vector3 normal = Eng(ray.closest.normal).normalized();
    if (normal.sqrMagnitude() == 0.0f) normal = up;
    // With travel 0.3 and radius 0.4 the ray is 0.7 long; ground at 0.5 gives x = 0.2. Ground at
    // 0.35 is nearer than the radius, so x stops at 0.3 and the other 0.05 loads the tyre below.
    const float x = std::clamp(length - dist, 0.0f, travel);
    // On landing the stored compression is the 0 set in the air, and a speed taken from it would
    // be a false jolt.
    const float xdot = wasGrounded ? (x - wc->m_fCompression) / dt : 0.0f;
    // A share of the body's weight is the base load, so a wheel resting at its target position
    // carries just that: mass 1200 on four wheels with g = 10 gives 3000 each.
    float load = wc->m_fSpring * (x - wc->m_fTargetPosition * travel) + wc->m_fDamper * xdot + sprung * g;
    if (dist < radius) load += wc->m_fSpring * (radius - dist);  // bottomed out: the tyre itself pushes
    load = std::max(0.0f, load);
    wc->m_bGrounded = true;
    wc->m_fCompression = x;

    // Tyre directions on the ground plane.
    const Quaternion steer = pose.q * Quaternion::AngleAxis(wc->m_fSteerAngle, Vector3::up());
    Vector3 fwd = Vector3::ProjectOnPlane(steer * Vector3::forward(), normal).normalized();
    if (fwd.sqrMagnitude() == 0.0f) fwd = steer * Vector3::forward();
    const Vector3 side = Vector3::Cross(normal, fwd).normalized();
    const btVector3 rel = Bt(point) - com;
    const Vector3 vel = Eng(body->getVelocityInLocalPoint(rel));
    WheelHit& hit = wc->m_Hit;
    hit.collider = ray.closest.c->pCollider;
    hit.point = point;
    hit.normal = normal;
    hit.forwardDir = fwd;
    hit.sidewaysDir = side;
    hit.force = load;
    Contact c;
    c.wheel = wc;
    c.rel = rel;
    c.fwd = fwd;
    c.side = side;
    c.load = load;
    c.vLong = Vector3::Dot(vel, fwd);
    c.vLat = Vector3::Dot(vel, side);
    // Effective mass at the contact: the impulse that changes the speed there by 1 along the
    // direction. The floor avoids dividing by zero.
    c.mLong = 1.0f / std::max(float(body->computeImpulseDenominator(Bt(point), Bt(fwd))), 1e-9f);
    c.mLat = 1.0f / std::max(float(body->computeImpulseDenominator(Bt(point), Bt(side))), 1e-9f);
    contacts.push_back(c);
  }
  if (contacts.empty()) return;

  // Tyre forces. Holding impulses (stopping a point's slide) are shared among
  // the wheels on the ground; grip limits and the motor are each wheel's own.
  const float share = 1.0f / static_cast<float>(contacts.size());
  for (Contact& c : contacts) {
    WheelCollider* wc = c.wheel;
    const float radius = wc->m_fRadius;
    const float inertia = 0.5f * wc->m_fMass * radius * radius;
    const float ground = std::max(std::fabs(c.vLong), 1.0f);
    const WheelFrictionCurve fwdCurve = wc->forwardFriction();
    const WheelFrictionCurve sideCurve = wc->sidewaysFriction();

    // Sideways: the tyre holds up to the curve's peak, then slides along the curve.
    const float latSlip = std::atan2(c.vLat, ground);
    c.jLat = -c.vLat * c.mLat * share;
    const float latMax = sideCurve.extremumValue * sideCurve.stiffness * c.load * dt;
    if (std::fabs(c.jLat) > latMax)
      c.jLat = Mathf::Sign(c.jLat) * std::min(std::fabs(c.jLat), sideCurve.Evaluate(latSlip) * c.load * dt);

    // Forward: the motor pushes, the brake holds (up to its torque), through the tyre.
    const float drive = wc->m_fMotorTorque / radius * dt;
    const float brakeMax = wc->m_fBrakeTorque / radius * dt;
    const float hold = -c.vLong * c.mLong * share;
    const float brake = std::clamp(hold, -brakeMax, brakeMax);
    // The brake holds if it can supply the whole stopping impulse and match the motor. With
    // brakeMax 50 and no drive, a hold of -30 is met in full and locks the wheel; -80 is cut to
    // -50 and the wheel rolls on.
    c.locked = brakeMax > 0.0f && std::fabs(hold) <= brakeMax && std::fabs(drive) <= brakeMax;
    c.spinning = false;
    c.jLong = drive + brake;
    const float longMax = fwdCurve.extremumValue * fwdCurve.stiffness * c.load * dt;
    if (std::fabs(c.jLong) > longMax) {
      const float excess = std::fabs(c.jLong) - longMax;
      if (std::fabs(drive) > brakeMax) {
        c.spinning = true;
        // The impulse the tyre cannot pass to the ground turns the wheel instead, and must be
        // added before slip is taken from m_fSpin.
        wc->m_fSpin += Mathf::Sign(drive) * excess * radius / inertia;
      } else if (brakeMax > 0.0f) {
        c.locked = true;
        wc->m_fSpin = 0.0f;
      }
      const float slip = (wc->m_fSpin * radius - c.vLong) / ground;
      c.jLong = Mathf::Sign(c.jLong) * std::min(std::fabs(c.jLong), fwdCurve.Evaluate(slip) * c.load * dt);
    }
    wc->m_Hit.sidewaysSlip = latSlip;
  }

  for (const Contact& c : contacts) {
    // The load is a force, which Bullet applies over the coming world step; the tyre impulses
    // change the velocity at once, and the next loop relies on that.
    body->applyForce(Bt(c.wheel->m_Hit.normal * c.load), c.rel);
    body->applyImpulse(Bt(c.fwd * c.jLong + c.side * c.jLat), c.rel);
  }
  for (const Contact& c : contacts) {
    WheelCollider* wc = c.wheel;
    const float radius = wc->m_fRadius;
    const float vAfter = Vector3::Dot(Eng(body->getVelocityInLocalPoint(c.rel)), c.fwd);
    // A rolling wheel takes its spin from the ground speed, so its forwardSlip comes out as 0; a
    // locked one at vAfter = 5 gives (0 - 5) / 5 = -1. A spinning wheel keeps the spin added
    // above.
    if (c.locked && !c.spinning)
      wc->m_fSpin = 0.0f;
    else if (!c.spinning)
      wc->m_fSpin = vAfter / radius;
    wc->m_fSpinAngle = std::fmod(wc->m_fSpinAngle + wc->m_fSpin * dt * Mathf::Rad2Deg, 360.0f);
    wc->m_fRpm = wc->m_fSpin * 60.0f / (2.0f * Mathf::PI);
    wc->m_Hit.forwardSlip = (wc->m_fSpin * radius - vAfter) / std::max(std::fabs(vAfter), 1.0f);
  }
}

}  // namespace torvane
