/*
 * Advances the physics world by one step and turns contacts into enter, stay and exit messages.
 * Step syncs and prepares the bodies, runs Bullet, writes the results back, then calls
 * GatherContacts and Deliver. While Bullet runs, NearCallback records trigger overlaps of spheres
 * and capsules directly, without contact manifolds. GatherContacts joins them with the manifold
 * points, sorts all by pair key and compares them with pTouching, the pairs of the previous step.
 * Receivers' code is called from Deliver, once pTouching is up to date.
 */
#include "platform/PhysicsWorldImpl.h"

namespace torvane {

// ---------------------------------------------------------------------------
// Trigger overlaps of spheres and capsules
// ---------------------------------------------------------------------------
namespace physics_impl {

namespace {

// The core segment and radius of a sphere or capsule placed at t.
bool Rounded(const btCollisionObject* o, btVector3& p, btVector3& q, btScalar& r) {
  // A sphere is a segment of no length, so one distance test serves both shapes. The radius is not
  // part of the segment; any other shape gives false and is left to Bullet's own collision test.
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      p = q = t.getOrigin();
      r = static_cast<const btSphereShape*>(shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      btVector3 half(0, 0, 0);
      half[capsule->getUpAxis()] = capsule->getHalfHeight();
      p = t * -half;
      q = t * half;
      r = capsule->getRadius();
      return true;
    }
    default: return false;
  }
}

// Squared distance between segments p1q1 and p2q2.
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  // Finds the closest points p1 + d1 s and p2 + d2 t with s and t in [0, 1]. For (0,0,0)-(2,0,0)
  // and (1,1,0)-(1,3,0): s = 0.5 and t = -0.5, so t becomes 0, s is worked out again as 0.5, and
  // the result is 1.
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  const btScalar eps = btScalar(1e-12);
  btScalar s = 0, t = 0;
  if (a <= eps && e <= eps) return r.length2();
  if (a <= eps) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= eps) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment to an end, so s must be found again for
      // that end.
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

}  // namespace

WorldDispatcher::WorldDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&NearCallback);
}

void WorldDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A pair that already has an algorithm stays with Bullet, which keeps its manifold up to date.
  // The tag must be checked before the casts below, as it tells that the user pointer is a
  // ColliderProxy.
  if (!pair.m_algorithm && o0->getUserIndex() == kColliderTag && o1->getUserIndex() == kColliderTag) {
    auto* c0 = static_cast<ColliderProxy*>(o0->getUserPointer());
    auto* c1 = static_cast<ColliderProxy*>(o1->getUserPointer());
    btVector3 p0, q0, p1, q1;
    btScalar r0, r1;
    if ((c0->bTrigger || c1->bTrigger) && Rounded(o0, p0, q0, r0) && Rounded(o1, p1, q1, r1)) {
      // A trigger overlap only makes messages: with no one on either side to
      // hear them (a crowd's body volumes among themselves) it is not looked for.
      if (!Heard(*c0) && !Heard(*c1)) return;
      // Bullet's default callback makes this filter check itself; this path does not reach it and
      // must ask.
      if (!dispatcher.needsCollision(o0, o1)) return;
      const btScalar reach = r0 + r1;
      // Radii 0.5 and 0.3 at distance 0.7 overlap, as 0.49 <= 0.64; touching exactly counts too.
      if (SegmentDistance2(p0, q0, p1, q1) <= reach * reach)
        static_cast<WorldDispatcher&>(dispatcher).pTriggerOverlaps.push_back({c0, c1});
      return;
    }
  }
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace physics_impl

// ---------------------------------------------------------------------------
// Stepping and contacts
// ---------------------------------------------------------------------------
void PhysicsWorld::Impl::Step(float dt) {
  // Raised first, since the stamps uSteppedAt and uPreStep are compared with it during the rest of
  // the step.
  ++uStepCount;
  SyncAll(dt);
  Rebalance();
  // One pass, over the bodies that did not do their part in the sync: with a
  // crowd's thousands of bodies, each walk over them costs its cache misses.
  for (BodyProxy* b : pUnstepped) {
    if (!b->bInWorld || b->uSteppedAt == uStepCount) continue;
    ApplyGathered(*b, dt);
    if (!b->bKinematic && !b->pWheels.empty()) StepWheels(*b, dt);
    // Kept before the solver changes it, so that a collision reports the speed of the approach and
    // not the one after the bounce.
    b->vPreVelocity = Eng(b->pBody->getLinearVelocity());
    b->uPreStep = uStepCount;
    if (b->bKinematic) SaveKinematic(*b, dt);
  }
  world.getSolverInfo().m_numIterations = Physics::defaultSolverIterations();
  dispatcher.pTriggerOverlaps.clear();
  // With 0 substeps Bullet advances once by exactly dt, with no remainder carried to the next
  // step.
  world.stepSimulation(dt, 0, dt);
  // Kinematic bodies placed by their transforms have nothing to write back.
  for (std::vector<BodyProxy*>* list : {&pUnstepped, &pWriters})
    for (BodyProxy* b : *list)
      if (b->bInWorld) WriteBack(*b);

  // The step's lists keep their room from step to step.
  std::vector<TouchPair>& current = pStepTouching;
  std::vector<ContactEvent>& events = pStepEvents;
  current.clear();
  events.clear();
  GatherContacts(current, events);
  // GatherContacts needed the old list; the swap comes before Deliver so that receivers' code runs
  // with pTouching already describing this step.
  pTouching.swap(current);
  Deliver(events);
  current.clear();
  events.clear();
}

void PhysicsWorld::Impl::GatherContacts(std::vector<TouchPair>& current, std::vector<ContactEvent>& events) {
  pPoints.clear();
  ++uTouchStep;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderProxy* c0 = PartOf(o0, pt.m_index0);
      ColliderProxy* c1 = PartOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->bTrigger || c1->bTrigger;
      // Bullet also keeps points that are still slightly apart. Triggers need real overlap or
      // touch; solid pairs count up to kTouchDistance.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      const int32_t id0 = c0->pCollider->GetInstanceID(), id1 = c1->pCollider->GetInstanceID();
      // The lower id becomes side a whichever way Bullet ordered the pair: for ids 12 and 7, c1 is
      // a, and the normal, which points to c0, is turned round.
      const bool flip = id1 < id0;
      PointRecord r;
      r.key = PairKey(id0, id1);
      // Breaks ties in the sort below, so the points of one pair keep their gathering order.
      r.order = uint32_t(pPoints.size());
      r.a = flip ? c1 : c0;
      r.b = flip ? c0 : c1;
      // Bullet's normal points from body 1 to body 0.
      const Vector3 n01 = Eng(pt.m_normalWorldOnB);
      r.normalToA = flip ? -n01 : n01;
      r.point = (Eng(pt.getPositionWorldOnA()) + Eng(pt.getPositionWorldOnB())) * 0.5f;
      r.impulseToA = r.normalToA * float(pt.getAppliedImpulse());
      r.separation = float(pt.getDistance());
      pPoints.push_back(r);
    }
  }
  for (const WorldDispatcher::Overlap& o : dispatcher.pTriggerOverlaps) {
    if (o.a == o.b) continue;
    const int32_t id0 = o.a->pCollider->GetInstanceID(), id1 = o.b->pCollider->GetInstanceID();
    const bool flip = id1 < id0;
    const uint32_t order = uint32_t(pPoints.size());
    pPoints.push_back({PairKey(id0, id1), order, flip ? o.b : o.a, flip ? o.a : o.b, {}, {}, {}, 0.0f});
  }
  // In place (a stable sort would take a buffer every step).
  std::sort(pPoints.begin(), pPoints.end(), [](const PointRecord& x, const PointRecord& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });

  auto bodyRef = [](ColliderProxy* c) -> Ref<Rigidbody> { return c->pBody ? c->pBody->pRigidbody : nullptr; };
  auto velocityOf = [this](ColliderProxy* c) {
    const BodyProxy* b = c->pBody;
    if (!b || !b->bInWorld) return Vector3::zero();
    return b->uPreStep == uStepCount ? b->vPreVelocity : Eng(b->pBody->getLinearVelocity());
  };
  size_t prev = 0;
  // Merges two lists in key order: this step's points, grouped by pair, and pTouching, which must
  // stay sorted. With old keys 3, 5, 9 and new keys 5, 7: 3 exits, 5 stays, 7 enters, and 9 exits
  // in the loop after this one.
  for (size_t i = 0; i < pPoints.size();) {
    size_t end = i;
    while (end < pPoints.size() && pPoints[end].key == pPoints[i].key) ++end;
    const PointRecord& first = pPoints[i];
    first.a->uTouchStep = uTouchStep;
    first.b->uTouchStep = uTouchStep;
    TouchPair pair;
    pair.key = first.key;
    pair.a = first.a->pCollider;
    pair.b = first.b->pCollider;
    pair.bodyA = bodyRef(first.a);
    pair.bodyB = bodyRef(first.b);
    pair.trigger = first.a->bTrigger || first.b->bTrigger;

    // Pairs that ended before this one.
    while (prev < pTouching.size() && pTouching[prev].key < pair.key) {
      events.push_back({Physics::Phase::Exit, pTouching[prev], {}, {}});
      ++prev;
    }
    Physics::Phase phase = Physics::Phase::Enter;
    if (prev < pTouching.size() && pTouching[prev].key == pair.key) {
      // When a pair changes between trigger and solid, the old kind of contact ends and the new
      // one begins, so an Exit is followed by an Enter.
      if (pTouching[prev].trigger == pair.trigger) {
        phase = Physics::Phase::Stay;
      } else {
        events.push_back({Physics::Phase::Exit, pTouching[prev], {}, {}});
      }
      ++prev;
    }
    ContactEvent e;
    e.phase = phase;
    e.pair = pair;
    if (!pair.trigger) {
      Collision& forA = e.forA;
      Collision& forB = e.forB;
      forA.collider = pair.b;
      forA.rigidbody = pair.bodyB;
      forB.collider = pair.a;
      forB.rigidbody = pair.bodyA;
      const Vector3 va = velocityOf(first.a), vb = velocityOf(first.b);
      forA.relativeVelocity = vb - va;
      forB.relativeVelocity = va - vb;
      for (size_t k = i; k < end; ++k) {
        const PointRecord& r = pPoints[k];
        forA.contacts.push_back({r.point, r.normalToA, r.separation, pair.a, pair.b});
        forB.contacts.push_back({r.point, -r.normalToA, r.separation, pair.b, pair.a});
        forA.impulse += r.impulseToA;
        forB.impulse -= r.impulseToA;
      }
    }
    events.push_back(std::move(e));
    current.push_back(std::move(pair));
    i = end;
  }
  while (prev < pTouching.size()) {
    events.push_back({Physics::Phase::Exit, pTouching[prev], {}, {}});
    ++prev;
  }
}

void PhysicsWorld::Impl::Deliver(std::vector<ContactEvent>& events) {
  // Exits of colliders that went away since the last step come first.
  std::vector<TouchPair>& queued = pDeliverExits;
  queued.clear();
  // Exits queued by receivers' code during delivery land in the emptied pQueuedExits and wait for
  // the next step, leaving the list being walked unchanged.
  queued.swap(pQueuedExits);
  std::vector<Ref<Component>>& receivers = pReceivers;
  auto sendTo = [&](GameObject* object, const ContactEvent& e, bool sideA) {
    if (!object || !object->IsAlive() || object->IsDestroying()) return;
    // The receivers are copied out first, as a handler may add or remove components while they are
    // being told.
    receivers.clear();
    for (const auto& c : object->components())
      if (c->ReceivesContacts() && !c->IsDestroying()) receivers.emplace_back(c.get());
    // Most objects a contact reaches (a crowd's bodies on the ground) have
    // no one to tell.
    if (receivers.empty() || !object->activeInHierarchy()) return;
    Ref<GameObject> keep(object);
    for (const Ref<Component>& r : receivers) {
      Component* c = r.Get();
      Collider* self = (sideA ? e.pair.a : e.pair.b).Get();
      Collider* other = (sideA ? e.pair.b : e.pair.a).Get();
      // Checked before each call, since the handler just run may have destroyed or disabled
      // something. A lost collider or object ends the round; a lost component is merely skipped.
      if (!self || !other || IsGoing(self) || IsGoing(other)) return;
      if (!keep || keep->IsDestroying() || !keep->activeInHierarchy()) return;
      if (!c || c->IsDestroying()) continue;
      if (e.pair.trigger)
        Physics::SendTrigger(c, e.phase, other);
      else
        Physics::SendCollision(c, e.phase, sideA ? e.forA : e.forB);
    }
  };
  auto deliver = [&](const ContactEvent& e) {
    // A collider on its way out (destroy asked for) takes part in nothing more.
    const Collider* a = e.pair.a.Get();
    const Collider* b = e.pair.b.Get();
    if (!a || !b || IsGoing(a) || IsGoing(b)) return;
    for (int side = 0; side < 2; ++side) {
      const bool sideA = side == 0;
      Collider* self = (sideA ? e.pair.a : e.pair.b).Get();
      // Telling the first side may have destroyed a collider, and then the second side hears
      // nothing.
      if (!self || !(sideA ? e.pair.b : e.pair.a)) break;
      GameObject* own = self->gameObject();
      Rigidbody* body = (sideA ? e.pair.bodyA : e.pair.bodyB).Get();
      GameObject* bodyObject = body ? body->gameObject() : nullptr;
      // The rigidbody may sit on another object, which is told too; when it is the same one,
      // second stays empty and nobody is told twice.
      Ref<GameObject> second(bodyObject != own ? bodyObject : nullptr);
      // An exit's collision record names the other side only.
      if (e.phase == Physics::Phase::Exit && !e.pair.trigger) {
        ContactEvent exit = e;
        exit.forA.collider = e.pair.b;
        exit.forA.rigidbody = e.pair.bodyB;
        exit.forB.collider = e.pair.a;
        exit.forB.rigidbody = e.pair.bodyA;
        sendTo(own, exit, sideA);
        sendTo(second.Get(), exit, sideA);
      } else {
        sendTo(own, e, sideA);
        sendTo(second.Get(), e, sideA);
      }
    }
  };
  ContactEvent exit;
  exit.phase = Physics::Phase::Exit;
  for (TouchPair& p : queued) {
    exit.pair = std::move(p);
    deliver(exit);
  }
  queued.clear();
  for (const ContactEvent& e : events) deliver(e);
  receivers.clear();
}

}  // namespace torvane
