/*
 * Keeps the link between components and their Bullet counterparts. Adding a component makes a
 * proxy, owned by the world and pointed to by the component's m_pProxy, which doubles as the mark
 * of being registered. Most changes only mark proxies dirty, and a flush does the work later;
 * methods that read or set simulated state therefore flush first. Removal unhooks a proxy from
 * everything that points at it before freeing it. Stepping and flushing themselves are left to
 * Impl.
 */
#include "platform/PhysicsWorld.h"

#include "platform/PhysicsWorldImpl.h"

namespace torvane {

// ---------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------
namespace {
std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> s_worlds;
  return s_worlds;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : m_pImpl(std::make_unique<Impl>()) { Worlds().push_back(this); }

PhysicsWorld::~PhysicsWorld() { std::erase(Worlds(), this); }

// Looks up without creating, unlike Get. Worlds are told apart by their engine pointer, so several
// engines can each have their own.
PhysicsWorld* PhysicsWorld::Existing() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (PhysicsWorld* w : Worlds())
    if (w->m_pImpl->pEngine == engine) return w;
  return nullptr;
}

PhysicsWorld* PhysicsWorld::Get() {
  if (PhysicsWorld* existing = Existing()) return existing;
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  auto world = std::unique_ptr<PhysicsWorld>(new PhysicsWorld());
  // Set before the engine adopts the world: Existing matches on this pointer, and a Get made
  // during adoption would otherwise build a second world.
  world->m_pImpl->pEngine = engine;
  PhysicsWorld* raw = world.get();
  engine->AdoptSystem(std::move(world));
  return raw;
}

void PhysicsWorld::FixedStep(float dt) {
  // A zero, negative or NaN dt fails this test and steps nothing.
  if (dt > 0.0f) m_pImpl->Step(dt);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  Impl& w = *m_pImpl;
  if (collider.m_pProxy) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->pCollider = &collider;
  proxy->uSlot = collider.transform()->stampSlot();
  proxy->eKind = dynamic_cast<WheelCollider*>(&collider) ? ColliderProxy::Kind::Wheel : ColliderProxy::Kind::Shape;
  // Read before the push_back below, so it is the position the proxy will take. pOwnObjects grows
  // in step: the same index in both arrays means the same collider.
  proxy->uIndex = w.pColliders.size();
  if (proxy->eKind == ColliderProxy::Kind::Wheel) ++w.uWheelColliders;
  w.pOwnObjects.push_back(proxy->eKind == ColliderProxy::Kind::Shape);
  collider.m_pProxy = proxy.get();
  collider.m_pWorld = this;
  // The dirty list can hold this address already, since moving the unique_ptr leaves the proxy
  // where it is on the heap.
  w.MarkDirty(*proxy);
  w.pColliders.push_back(std::move(proxy));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Impl& w = *m_pImpl;
  ColliderProxy* c = collider.m_pProxy;
  if (!c) return;
  // Exits are queued first, before the next two calls take apart the proxy's object and its tie to
  // a body.
  w.QueueExits(*c);
  w.RemoveObject(*c);
  w.Detach(*c);
  // Nulled in place instead of erased, so the flush below cannot reach this proxy and the other
  // entries keep their positions.
  if (c->bDirty)
    std::replace(w.pDirtyColliders.begin(), w.pDirtyColliders.end(), c, static_cast<ColliderProxy*>(nullptr));
  collider.m_pProxy = nullptr;
  collider.m_pWorld = nullptr;
  // The body must drop the shape before it goes.
  w.Flush();
  if (c->eKind == ColliderProxy::Kind::Wheel) --w.uWheelColliders;
  const size_t index = c->uIndex;
  // Removal by swapping with the last entry, which leaves no gap. Removing index 1 of 4 puts the
  // proxy from index 3 at 1, corrects its uIndex and frees the removed one with pop_back; c
  // dangles from then on. The last entry swaps with itself. pOwnObjects must make the same move or
  // the two arrays drift apart.
  std::swap(w.pColliders[index], w.pColliders.back());
  w.pColliders[index]->uIndex = index;
  w.pColliders.pop_back();
  w.pOwnObjects[index] = w.pOwnObjects.back();
  w.pOwnObjects.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.m_pProxy) m_pImpl->MarkDirty(*collider.m_pProxy);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  Impl& w = *m_pImpl;
  if (rb.m_pProxy) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->pRigidbody = &rb;
  proxy->pTransform = rb.transform();
  proxy->uSlot = proxy->pTransform->stampSlot();
  proxy->uIndex = w.pBodies.size();
  auto empty = std::make_unique<btCompoundShape>();
  // Starts with zero mass, no motion state and an empty compound as a placeholder; the real setup
  // waits for the flush that MarkDirty asks for.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, empty.get());
  proxy->pBody = std::make_unique<btRigidBody>(info);
  proxy->pBody->setUserPointer(proxy.get());
  proxy->pBody->setUserIndex(kBodyTag);
  // Bullet's body holds only a raw pointer to its shape, so the proxy takes ownership of the
  // compound to keep it alive.
  proxy->pCompound = std::move(empty);
  rb.m_pProxy = proxy.get();
  rb.m_pWorld = this;
  w.MarkDirty(*proxy);
  // Colliders at and below this object may now belong to it.
  std::vector<Collider*> colliders;
  rb.GetComponentsInChildren<Collider>(colliders);
  for (Collider* c : colliders)
    if (c->m_pProxy) w.MarkDirty(*c->m_pProxy);
  // Joints on this object, or connected to it.
  std::vector<HingeJoint*> hinges;
  rb.GetComponents<HingeJoint>(hinges);
  for (HingeJoint* h : hinges)
    if (h->m_pProxy) w.MarkDirty(*h->m_pProxy);
  // A joint on another object may have been added before the body it connects to, so all joints
  // are searched for this one.
  for (auto& j : w.pJoints)
    if (j->pJoint->m_pConnectedBody.Get() == &rb) w.MarkDirty(*j);
  w.pBodies.push_back(std::move(proxy));
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  Impl& w = *m_pImpl;
  BodyProxy* b = rb.m_pProxy;
  if (!b) return;
  // Its colliders look for another body (or become static).
  std::vector<ColliderProxy*> attached;
  // Gathers all three lists into a copy, so the loop does not walk the body's own lists while
  // their members are being unhooked.
  attached.insert(attached.end(), b->pParts.begin(), b->pParts.end());
  attached.insert(attached.end(), b->pTriggers.begin(), b->pTriggers.end());
  attached.insert(attached.end(), b->pWheels.begin(), b->pWheels.end());
  for (ColliderProxy* c : attached) {
    w.RemoveObject(*c);
    // Cleared before the body proxy is freed below, or the collider would keep a dangling pointer
    // until its flush.
    c->pBody = nullptr;
    w.SetPart(*c, false);
    c->iChild = -1;
    w.MarkDirty(*c);
  }
  b->pParts.clear();
  b->pTriggers.clear();
  b->pWheels.clear();
  // Walks a copy, which stays valid even if DropConstraint edits the body's list. Constraints go
  // before the body does because a Bullet constraint refers to its bodies.
  std::vector<JointProxy*> joints = b->pJoints;
  for (JointProxy* j : joints) {
    w.DropConstraint(*j);
    w.MarkDirty(*j);
  }
  if (b->bInWorld) w.TakeOut(*b);
  b->bInWorld = false;
  w.DropAabbDue(*b);
  if (b->bDirty) std::replace(w.pDirtyBodies.begin(), w.pDirtyBodies.end(), b, static_cast<BodyProxy*>(nullptr));
  rb.m_pProxy = nullptr;
  rb.m_pWorld = nullptr;
  const size_t index = b->uIndex;
  std::swap(w.pBodies[index], w.pBodies.back());
  w.pBodies[index]->uIndex = index;
  w.pBodies.pop_back();
}

void PhysicsWorld::BodyChanged(Rigidbody& rb, bool structural) {
  BodyProxy* b = rb.m_pProxy;
  if (!b) return;
  // A structural change waits for the flush and takes along the triggers, which are listed apart
  // from the parts. Any other change goes straight to a body in the world and is passed over
  // otherwise.
  if (structural) {
    m_pImpl->MarkDirty(*b);
    for (ColliderProxy* t : b->pTriggers) m_pImpl->MarkDirty(*t);
  } else if (b->bInWorld) {
    m_pImpl->ApplyConstraints(*b);
  }
}

void PhysicsWorld::AddJoint(HingeJoint& joint) {
  Impl& w = *m_pImpl;
  if (joint.m_pProxy) return;
  auto proxy = std::make_unique<JointProxy>();
  proxy->pJoint = &joint;
  proxy->uIndex = w.pJoints.size();
  joint.m_pProxy = proxy.get();
  joint.m_pWorld = this;
  w.MarkDirty(*proxy);
  w.pJoints.push_back(std::move(proxy));
}

void PhysicsWorld::RemoveJoint(HingeJoint& joint) {
  Impl& w = *m_pImpl;
  JointProxy* j = joint.m_pProxy;
  if (!j) return;
  w.DropConstraint(*j);
  if (j->bDirty) std::replace(w.pDirtyJoints.begin(), w.pDirtyJoints.end(), j, static_cast<JointProxy*>(nullptr));
  joint.m_pProxy = nullptr;
  joint.m_pWorld = nullptr;
  const size_t index = j->uIndex;
  std::swap(w.pJoints[index], w.pJoints.back());
  w.pJoints[index]->uIndex = index;
  w.pJoints.pop_back();
}

void PhysicsWorld::JointChanged(HingeJoint& joint, bool rebuild) {
  JointProxy* j = joint.m_pProxy;
  if (!j) return;
  // New limits can be applied only to a constraint that exists; without one the joint is queued to
  // be built, whatever the caller asked for.
  if (rebuild || !j->pConstraint) {
    m_pImpl->MarkDirty(*j);
    return;
  }
  m_pImpl->ApplyLimits(*j);
  // Wakes the body, as a sleeping one would not respond to the new limits.
  j->pA->pBody->activate(true);
}

void PhysicsWorld::LayerMatrixChanged() {
  // Takes in every collider, since the call does not say which layers changed.
  for (auto& c : m_pImpl->pColliders) m_pImpl->MarkDirty(*c);
}

void PhysicsWorld::ListenersJoined(GameObject& object) {
  Impl& w = *m_pImpl;
  auto refind = [&](ColliderProxy* c) {
    // A collider that is not in the world or has no broadphase handle has no pairs to look for
    // yet.
    if (!c || !c->bInWorld || !c->pObject || !c->pObject->getBroadphaseHandle()) return;
    if (c->bQuiet) {
      // Heard now: it moves to an active tree, which finds its pairs anew.
      btCollisionObject* o = c->pObject.get();
      const int state = o->getActivationState();
      w.world.removeCollisionObject(o);
      c->bQuiet = false;
      w.world.addCollisionObject(o, Impl::GroupOf(c->iLayer), Impl::MaskOf(c->iLayer));
      // Puts back the saved activation state, so that being taken out and added again does not
      // change whether the object sleeps.
      o->forceActivationState(state);
      return;
    }
    w.broadphase.FindPairsOf(c->pObject->getBroadphaseHandle());
  };
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get())) refind(collider->m_pProxy);
  // A body's object hears the triggers of its children too.
  if (auto* body = object.GetComponent<Rigidbody>(); body && body->m_pProxy)
    for (ColliderProxy* t : body->m_pProxy->pTriggers) refind(t);
}

void PhysicsWorld::LayerChanged(GameObject& object) {
  // Only this object's own colliders: a layer belongs to one object, and its children keep theirs.
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->m_pProxy)
      m_pImpl->MarkDirty(*collider->m_pProxy);
}

void PhysicsWorld::BodyTouched(detail::BodyProxy& body) { body.bTouched = true; }

void PhysicsWorld::SyncTransforms() { m_pImpl->SyncAll(); }

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
  // AddBody only marks colliders dirty, so without the flush pBody could still name the previous
  // body or none.
  m_pImpl->Flush();
  ColliderProxy* c = collider.m_pProxy;
  return c && c->pBody ? c->pBody->pRigidbody : nullptr;
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
  m_pImpl->Flush();
  ColliderProxy* c = collider.m_pProxy;
  if (!c || !c->bHasShape) return {};
  btTransform t;
  if (c->bPart && c->pBody && c->pBody->bInWorld) {
    // A part has no place of its own in the world: its pose is the body's pose combined with that
    // of its child slot in the compound.
    t = c->pBody->pBody->getWorldTransform() * c->pBody->pCompound->getChildTransform(c->iChild);
  } else if (c->bInWorld) {
    t = c->pObject->getWorldTransform();
  } else {
    return {};
  }
  btVector3 lo, hi;
  c->pShape->getAabb(t, lo, hi);
  // Turns corners into centre and half size: from 2 to 6 on one axis gives centre 4 and half size
  // 2.
  return {Eng((lo + hi) * 0.5f), Eng((hi - lo) * 0.5f)};
}

bool PhysicsWorld::GetBodyState(const Rigidbody& rb, BodyState& s) {
  m_pImpl->Flush();
  BodyProxy* b = rb.m_pProxy;
  if (!b || !b->bInWorld) return false;
  const btRigidBody& body = *b->pBody;
  const btTransform& t = body.getWorldTransform();
  s.rotation = Eng(t.getRotation());
  s.worldCenterOfMass = Eng(t.getOrigin());
  // Bullet puts a body's origin at its centre of mass, so the offset is turned into world space
  // and taken off. With vCom (0,1,0), no rotation and the origin at (5,3,0), the position is
  // (5,2,0).
  s.position = s.worldCenterOfMass - s.rotation * b->vCom;
  s.velocity = Eng(body.getLinearVelocity());
  s.angularVelocity = Eng(body.getAngularVelocity());
  s.localCenterOfMass = b->vCom;
  s.sleeping = body.getActivationState() == ISLAND_SLEEPING;
  return true;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vector3* linear, const Vector3* angular) {
  m_pImpl->Flush();
  BodyProxy* b = rb.m_pProxy;
  if (!b || !b->bInWorld || b->bKinematic) return;
  btRigidBody& body = *b->pBody;
  if (linear) body.setLinearVelocity(Bt(m_pImpl->MaskLinear(*b, *linear)));
  if (angular) body.setAngularVelocity(Bt(m_pImpl->MaskAngular(*b, *angular)));
  // Only a non-zero request wakes the body; setting zero leaves a sleeping one asleep. The test
  // looks at the values asked for, before masking.
  if ((linear && linear->sqrMagnitude() > 0.0f) || (angular && angular->sqrMagnitude() > 0.0f)) body.activate(true);
}

void PhysicsWorld::SetBodyPose(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
  m_pImpl->Flush();
  BodyProxy* b = rb.m_pProxy;
  Transform* t = rb.transform();
  // The transform is written even when no body is in the world. The pose is then read back from
  // it, which fills in whichever of position and rotation was not given.
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  if (!b || !b->bInWorld) return;
  const Pose pose = WorldPose(t);
  // The reverse of the step in GetBodyState: the centre of mass offset is added to get Bullet's
  // origin.
  const btTransform bt = BtPose(pose.p + pose.q * b->vCom, pose.q);
  b->pBody->setWorldTransform(bt);
  // Bullet keeps a second transform for interpolation, which would otherwise still hold the old
  // pose.
  b->pBody->setInterpolationWorldTransform(bt);
  if (!b->bKinematic)
    b->pBody->activate(true);
  else
    m_pImpl->Moved(*b);
  FoldPose(t, nullptr, Vector3::one(), b->pose, m_pImpl->pScratchChain);
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
  m_pImpl->Flush();
  BodyProxy* b = rb.m_pProxy;
  if (!b || !b->bInWorld) return;
  btRigidBody& body = *b->pBody;
  if (sleeping) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // The forced call is needed because Bullet's plain setActivationState leaves a body in
    // DISABLE_DEACTIVATION unchanged, the state that kinematic bodies are given below.
    body.forceActivationState(ISLAND_SLEEPING);
  } else {
    body.forceActivationState(b->bKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Restarts the countdown to sleep, so time gathered before does not count against a body just
    // woken.
    body.setDeactivationTime(0);
  }
}

float PhysicsWorld::JointAngle(const HingeJoint& joint) {
  // Lets a joint that was just added or changed get its constraint before the angle is read; an
  // unregistered joint reads 0.
  m_pImpl->Flush();
  return joint.m_pProxy ? m_pImpl->HingeAngle(*joint.m_pProxy) : 0.0f;
}

}  // namespace torvane
