/*
 * Keeps the Bullet world in line with the live components, through one proxy for each collider,
 * body and joint. Changes only mark a proxy dirty; Flush then builds colliders, bodies and joints
 * in that order, because a body's compound needs its parts' shapes and a joint needs its bodies in
 * the world. SyncAll flushes, compares transforms with the poses and change stamps cached in the
 * proxies, pushes what moved, and flushes again for what has to be rebuilt. Around the simulation,
 * ApplyGathered turns gathered forces into velocities and Bullet forces, and WriteBack puts the
 * resulting poses into the transforms.
 */
#include "platform/PhysicsWorldImpl.h"

#include "platform/Diagnostics.h"
#include "platform/Format.h"

namespace torvane {

// ---------------------------------------------------------------------------
// The world: building, syncing and writing back colliders, bodies and joints
// ---------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // With this off Bullet refreshes the bounds of active objects only, so code that moves a resting
  // object must update its bounds itself, as SyncOwnObject does.
  world.setForceUpdateAllAabbs(false);
  world.pAabbDue = &pAabbDue;
  // World gravity stays zero: ApplyGathered gives each dynamic body its own, so that a body can
  // opt out.
  world.setGravity(btVector3(0, 0, 0));
  // These three hooks are Bullet globals, shared by every world in the process. The contact hook
  // fires only for objects with CF_CUSTOM_MATERIAL_CALLBACK, which BuildCollider and RebuildBody
  // set.
  gContactAddedCallback = &OnContactAdded;
  gCompoundChildShapePairCallback = &ChildPairWanted;
  gCompoundCompoundChildShapePairCallback = &ChildPairWanted;
}

PhysicsWorld::Impl::~Impl() {
  // Constraints go first, since they hold references to the rigid bodies taken out below.
  for (auto& j : pJoints) DropConstraint(*j);
  for (auto& c : pColliders) {
    RemoveObject(*c);
    // Both back pointers are cleared so that a component outliving the world does not reach a
    // freed proxy.
    c->pCollider->m_pProxy = nullptr;
    c->pCollider->m_pWorld = nullptr;
  }
  for (auto& b : pBodies) {
    if (b->bInWorld) TakeOut(*b);
    b->pRigidbody->m_pProxy = nullptr;
    b->pRigidbody->m_pWorld = nullptr;
  }
  for (auto& j : pJoints) {
    j->pJoint->m_pProxy = nullptr;
    j->pJoint->m_pWorld = nullptr;
  }
}

// The flag keeps a proxy in its list at most once. Flush clears it just before building, so a
// build may mark the same proxy again.
void PhysicsWorld::Impl::MarkDirty(ColliderProxy& c) {
  if (c.bDirty) return;
  c.bDirty = true;
  pDirtyColliders.push_back(&c);
  bDirty = true;
}

void PhysicsWorld::Impl::MarkDirty(BodyProxy& b) {
  if (b.bDirty) return;
  b.bDirty = true;
  pDirtyBodies.push_back(&b);
  bDirty = true;
}

void PhysicsWorld::Impl::MarkDirty(JointProxy& j) {
  if (j.bDirty) return;
  j.bDirty = true;
  pDirtyJoints.push_back(&j);
  bDirty = true;
}

// Example: a new solid box on a body is built in the first round and marks its body, which the
// body pass of the same round rebuilds. That mark set bDirty again, so a second round runs, finds
// the lists empty and ends the loop. The cap of 8 rounds stops builds that keep marking each
// other.
void PhysicsWorld::Impl::Flush() {
  // Building may mark more; loop until settled.
  for (int guard = 0; bDirty && guard < 8; ++guard) {
    bDirty = false;
    // Indexed, with the size read anew each time, because a build may append to the list and move
    // its storage. Null entries are skipped.
    for (size_t i = 0; i < pDirtyColliders.size(); ++i) {
      ColliderProxy* c = pDirtyColliders[i];
      if (!c) continue;
      c->bDirty = false;
      BuildCollider(*c);
    }
    pDirtyColliders.clear();
    for (size_t i = 0; i < pDirtyBodies.size(); ++i) {
      BodyProxy* b = pDirtyBodies[i];
      if (!b) continue;
      b->bDirty = false;
      RebuildBody(*b);
    }
    pDirtyBodies.clear();
    for (size_t i = 0; i < pDirtyJoints.size(); ++i) {
      JointProxy* j = pDirtyJoints[i];
      if (!j) continue;
      j->bDirty = false;
      BuildJoint(*j);
    }
    pDirtyJoints.clear();
  }
  // Replaced shapes are freed only now: until its body was rebuilt, the old compound still pointed
  // at them.
  pRetired.clear();
}

// With auto sync off, a query sees built changes but transforms as of the last sync. The tree is
// balanced last, so that it covers what the first two calls inserted.
void PhysicsWorld::Impl::PrepareQuery() {
  Flush();
  if (Physics::autoSyncTransforms()) SyncAll();
  Rebalance();
}

// Optimizes once at least 64 objects, and at least a quarter of the world, were inserted since the
// last time. With 100 objects that is after 64 insertions, with 1000 after 250.
void PhysicsWorld::Impl::Rebalance() {
  if (uInsertedSinceRebalance < 64 || uInsertedSinceRebalance * 4 < static_cast<size_t>(world.getNumCollisionObjects()))
    return;
  uInsertedSinceRebalance = 0;
  broadphase.Optimize();
}

// The nearest Rigidbody wins, starting at the collider's own object. One without a proxy is passed
// over and the climb goes on to its parents.
BodyProxy* PhysicsWorld::Impl::ResolveBody(const Collider& c) {
  for (Transform* t = c.transform(); t; t = t->parent()) {
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->m_pProxy) return rb->m_pProxy;
  }
  return nullptr;
}

void PhysicsWorld::Impl::RemoveObject(ColliderProxy& c) {
  if (c.bInWorld) {
    world.removeCollisionObject(c.pObject.get());
    c.bInWorld = false;
  }
}

// Must run while pBody still names the old body. Only a part makes that body dirty, as its
// compound holds the part's shape; triggers and wheels are merely listed.
void PhysicsWorld::Impl::Detach(ColliderProxy& c) {
  BodyProxy* b = c.pBody;
  if (!b) return;
  auto drop = [&](std::vector<ColliderProxy*>& list) { std::erase(list, &c); };
  if (c.bPart) {
    drop(b->pParts);
    MarkDirty(*b);
  }
  drop(b->pTriggers);
  drop(b->pWheels);
  c.pBody = nullptr;
  SetPart(c, false);
  c.iChild = -1;
}

// Returns false with pShape empty when there is nothing to collide with. The scale is baked into
// the shape, so vShapeScale is kept for the syncs to tell when it must be built again.
bool PhysicsWorld::Impl::BuildShape(ColliderProxy& c, Vector3 scale, bool forBody) {
  // The old shape is set aside, not freed, because a compound or collision object may point to it
  // until the flush ends. Its mesh data goes along, since the shape reads it in place.
  if (c.pShape)
    pRetired.push_back({std::move(c.pShape), std::move(c.pInnerShape), std::move(c.pMesh), std::move(c.pMeshIndices),
                        std::move(c.pMeshVertices)});
  c.pShape.reset();
  c.pInnerShape.reset();
  c.pMesh.reset();
  c.pMeshIndices.clear();
  c.pMeshVertices.clear();
  c.vShapeScale = scale;
  c.bHasShape = false;
  Collider* col = c.pCollider;
  // Sizes use the absolute scale, so a mirrored object keeps positive extents, while the offsets
  // below use the signed scale and mirror the centre.
  const Vector3 as = Abs(scale);
  if (auto* box = dynamic_cast<BoxCollider*>(col)) {
    Vector3 half = Vector3::Scale(as, Abs(box->size())) * 0.5f;
    half = Vector3::Max(half, Vector3{0.0005f, 0.0005f, 0.0005f});
    auto shape = std::make_unique<btBoxShape>(Bt(half));
    // The margin is a fifth of the thinnest half extent, at most 0.04: a half extent of 0.05 gives
    // 0.01, one of 0.5 gives 0.04. A thin box is thus not swallowed by its margin.
    shape->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
    c.pShape = std::move(shape);
    c.vOffset = Vector3::Scale(scale, box->center());
    c.fVolume = 8.0f * half.x * half.y * half.z;
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(col)) {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 1)
    // becomes 1.
    const float r = std::max(0.0001f, std::fabs(sphere->radius()) * MaxAbs(scale));
    c.pShape = std::make_unique<btSphereShape>(r);
    c.vOffset = Vector3::Scale(scale, sphere->center());
    c.fVolume = 4.18879f * r * r * r;
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(col)) {
    const int axis = std::clamp(capsule->direction(), 0, 2);
    // The radius follows the larger of the two scales across the capsule's axis; the height
    // follows the scale along it.
    const float across = axis == 0 ? std::max(as.y, as.z) : axis == 1 ? std::max(as.x, as.z) : std::max(as.x, as.y);
    const float r = std::max(0.0001f, std::fabs(capsule->radius()) * across);
    const float h = std::fabs(capsule->height()) * as[axis];
    // The height includes both caps, while Bullet wants only the straight part: height 2 with
    // radius 0.5 leaves 1. Height 1 leaves nothing, and the capsule becomes a sphere.
    const float cyl = std::max(0.0f, h - 2.0f * r);
    if (cyl < 1e-5f)
      c.pShape = std::make_unique<btSphereShape>(r);
    else if (axis == 0)
      c.pShape = std::make_unique<btCapsuleShapeX>(r, cyl);
    else if (axis == 1)
      c.pShape = std::make_unique<btCapsuleShape>(r, cyl);
    else
      c.pShape = std::make_unique<btCapsuleShapeZ>(r, cyl);
    c.vOffset = Vector3::Scale(scale, capsule->center());
    c.fVolume = 3.14159265f * r * r * cyl + 4.18879f * r * r * r;
  } else if (auto* mesh = dynamic_cast<MeshCollider*>(col)) {
    if (!BuildMesh(c, *mesh, scale, forBody)) return false;
  } else {
    return false;
  }
  // Leads from a child of a body's compound back to its collider.
  c.pShape->setUserPointer(&c);
  c.bHasShape = true;
  return true;
}

// Makes a hull for a convex mesh or a body's part, otherwise a triangle tree. Relies on BuildShape
// having emptied the mesh arrays, since it appends to them.
bool PhysicsWorld::Impl::BuildMesh(ColliderProxy& c, const MeshCollider& mesh, Vector3 scale, bool forBody) {
  const auto& verts = mesh.vertices();
  const auto& tris = mesh.triangles();
  const int32_t n = static_cast<int32_t>(verts.size());
  size_t dropped = 0;
  // Only whole triples are read: 8 indices give two triangles, and the 2 left over are counted in
  // the warning.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const int32_t a = tris[i], b = tris[i + 1], d = tris[i + 2];
    if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) {
      ++dropped;
      continue;
    }
    c.pMeshIndices.insert(c.pMeshIndices.end(), {a, b, d});
  }
  if (dropped || tris.size() % 3 != 0)
    Report(Severity::Warning, "MeshCollider",
           Format("MeshCollider on \"{0}\": {1} triangle(s) with an index out of range and {2} extra "
                  "index(es) dropped",
                  mesh.gameObject()->name(), dropped, tris.size() % 3));
  // This return must come before the bounds below, which read the first index.
  if (c.pMeshIndices.empty()) {
    Report(Severity::Warning, "MeshCollider",
           Format("MeshCollider on \"{0}\" has no triangles; it collides with nothing", mesh.gameObject()->name()));
    return false;
  }
  Vector3 lo = verts[static_cast<size_t>(c.pMeshIndices[0])], hi = lo;
  for (int idx : c.pMeshIndices) {
    lo = Vector3::Min(lo, verts[static_cast<size_t>(idx)]);
    hi = Vector3::Max(hi, verts[static_cast<size_t>(idx)]);
  }
  const Vector3 ext = Vector3::Scale(Abs(scale), hi - lo);
  // The volume is that of the scaled bounding box over the vertices in use, and serves as the
  // part's weight in the centre of mass. The floor keeps a flat mesh from weighing nothing.
  c.fVolume = std::max(1e-6f, ext.x * ext.y * ext.z);
  c.vOffset = Vector3::zero();
  // A solid part of a body becomes a hull even if the component is not convex, as Bullet's
  // triangle trees are meant for geometry that does not move.
  if (mesh.convex() || forBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds, which are worked out once after the last point.
    for (int idx : c.pMeshIndices) hull->addPoint(Bt(verts[static_cast<size_t>(idx)]), false);
    hull->recalcLocalAabb();
    hull->setLocalScaling(Bt(scale));
    hull->setMargin(0.004f);
    c.pShape = std::move(hull);
    return true;
  }
  c.pMeshVertices.reserve(verts.size() * 3);
  for (const Vector3& v : verts) c.pMeshVertices.insert(c.pMeshVertices.end(), {v.x, v.y, v.z});
  // Bullet keeps pointers into both arrays and copies nothing, so they must stay unchanged for as
  // long as the shape lives.
  c.pMesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(c.pMeshIndices.size() / 3), c.pMeshIndices.data(), static_cast<int>(3 * sizeof(int)), n,
      c.pMeshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(c.pMesh.get(), true);
  if (scale.Exact(Vector3::one())) {
    c.pShape = std::move(bvh);
  } else {
    // The scaled shape only refers to the tree, so the tree is kept alive in pInnerShape.
    c.pShape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), Bt(scale));
    c.pInnerShape = std::move(bvh);
  }
  return true;
}

// Sorts the collider into one of four forms: a wheel is only listed with its body, a solid
// collider on a body becomes a part of its compound, a trigger on a body gets its own kinematic
// object, and anything without a body gets a static one. It can be repeated at will, as it first
// takes the old object out.
void PhysicsWorld::Impl::BuildCollider(ColliderProxy& c) {
  // A zero stamp makes the next sync compare the pose in full.
  c.uPoseStamp = 0;
  Collider* col = c.pCollider;
  RemoveObject(c);
  BodyProxy* body = ResolveBody(*col);
  // Detach works on the old pBody, so it comes before the assignment.
  if (body != c.pBody) Detach(c);
  c.pBody = body;
  c.bTrigger = col->isTrigger();
  c.iLayer = col->gameObject()->layer();
  const Pose placed = WorldPose(col->transform());

  if (c.eKind == ColliderProxy::Kind::Wheel) {
    c.bTrigger = false;
    // The pose and the chain of transforms above the wheel are what SyncBody compares against
    // later.
    FoldPose(col->transform(), nullptr, Vector3::one(), c.pose, c.pChain);
    if (body && std::find(body->pWheels.begin(), body->pWheels.end(), &c) == body->pWheels.end())
      body->pWheels.push_back(&c);
    return;
  }

  const bool part = body && !c.bTrigger;
  // Reached when a part turned into a trigger on the same body; a change of body was already
  // handled by Detach.
  if (c.bPart && !part) {
    std::erase(body->pParts, &c);
    MarkDirty(*body);
  }
  if (!part && body) {
    // A rebuild comes through here again, so the search keeps the trigger from being listed twice.
    if (std::find(body->pTriggers.begin(), body->pTriggers.end(), &c) == body->pTriggers.end())
      body->pTriggers.push_back(&c);
  } else if (body) {
    std::erase(body->pTriggers, &c);
  }

  // Without a shape the collider stays out of the world, and a body that had it as a part is
  // rebuilt without it.
  if (!BuildShape(c, placed.s, part)) {
    if (c.bPart && body) {
      std::erase(body->pParts, &c);
      MarkDirty(*body);
    }
    SetPart(c, false);
    return;
  }
  if (part) {
    // The body builds its compound with the part's placement.
    if (!c.bPart) body->pParts.push_back(&c);
    SetPart(c, true);
    MarkDirty(*body);
    return;
  }
  SetPart(c, false);
  if (!c.pObject) {
    c.pObject = std::make_unique<btCollisionObject>();
    c.pObject->setUserPointer(&c);
    c.pObject->setUserIndex(kColliderTag);
  }
  FoldPose(col->transform(), nullptr, Vector3::one(), c.pose, c.pChain);
  c.pObject->setCollisionShape(c.pShape.get());
  c.pObject->setWorldTransform(BtPose(placed.p + placed.q * c.vOffset, placed.q));
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // A trigger on a body is kinematic because SyncOwnObject moves it along with its transform.
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.bTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.pObject->setCollisionFlags(flags);
  c.bPassive = !c.bTrigger;
  c.bQuiet = c.bTrigger && !Heard(c);
  world.addCollisionObject(c.pObject.get(), GroupOf(c.iLayer), MaskOf(c.iLayer));
  ++uInsertedSinceRebalance;
  // Static objects rest; a body's triggers move with it.
  c.pObject->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.bInWorld = true;
}

// Takes the body out, folds its parts into a new compound around the centre of mass and puts it
// back. A dynamic body keeps its velocity, except on frozen axes.
void PhysicsWorld::Impl::RebuildBody(BodyProxy& b) {
  b.uPoseStamp = 0;
  if (b.uSteppedAt == uStepCount) {
    // Rebuilt after its part of the step: it does it the usual way.
    b.uSteppedAt = 0;
    pUnstepped.push_back(&b);
  }
  Rigidbody& rb = *b.pRigidbody;
  btRigidBody* body = b.pBody.get();
  if (b.bInWorld) {
    // TakeOut goes by the bKinematic of the last build, so this must come before the flag is
    // renewed below.
    TakeOut(b);
    b.bInWorld = false;
  }
  const Transform* bt = rb.transform();
  FoldPose(bt, nullptr, Vector3::one(), b.pose, pScratchChain);

  // Parts' placements and the centre of mass.
  Vector3 weighted;
  float volume = 0.0f;
  for (ColliderProxy* part : b.pParts) {
    // The part's pose is relative to the body, but its scale starts from the body's and so is the
    // full world scale, the same as in vShapeScale.
    FoldPose(part->pCollider->transform(), bt, b.pose.s, part->pose, part->pChain);
    const Vector3 centre = part->pose.p + part->pose.q * part->vOffset;
    // The centre of mass is the mean of the parts' centres weighted by volume: volumes 1 and 3 at
    // x = 0 and x = 4 give 12 / 4 = 3.
    weighted += centre * part->fVolume;
    volume += part->fVolume;
  }
  // An empty chain means the part sits on the body's own object and cannot move within it, which
  // lets SyncBody skip the parts.
  b.bPartsOnBody =
      std::all_of(b.pParts.begin(), b.pParts.end(), [](const ColliderProxy* p) { return p->pChain.empty(); });
  const Vector3 oldCom = b.vCom;
  if (rb.m_bCustomCenterOfMass)
    b.vCom = rb.m_vCenterOfMass;
  else
    b.vCom = volume > 0.0f ? weighted / volume : Vector3::zero();

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.pParts.size()));
  int group = 0, mask = 0;
  for (size_t i = 0; i < b.pParts.size(); ++i) {
    ColliderProxy* part = b.pParts[i];
    part->iChild = static_cast<int>(i);
    const Vector3 centre = part->pose.p + part->pose.q * part->vOffset;
    // Bullet takes a body's origin as its centre of mass, so the children are shifted by it.
    compound->addChildShape(BtPose(centre - b.vCom, part->pose.q), part->pShape.get());
    // The body is entered with the union of its parts' layers, so it can meet whatever at least
    // one of them may meet.
    group |= GroupOf(part->iLayer);
    mask |= MaskOf(part->iLayer);
  }
  body->setCollisionShape(compound.get());
  // The body already points to the new compound when this frees the old one.
  b.pCompound = std::move(compound);

  b.bKinematic = rb.m_bIsKinematic;
  b.bDetect = rb.m_bDetectCollisions;
  const float mass = b.bKinematic ? 0.0f : std::max(rb.m_fMass, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (!b.bKinematic) {
    // A lone part uses the formula of its own shape; Bullet's compound only estimates from its
    // bounding box.
    if (b.pParts.size() == 1)
      b.pParts[0]->pShape->calculateLocalInertia(mass, inertia);
    else if (!b.pParts.empty())
      b.pCompound->calculateLocalInertia(mass, inertia);
    else
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    // A flat or tiny shape must not make the body spin without limit.
    const btScalar floor = 1e-6f * mass;
    inertia.setValue(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
  }
  body->setMassProps(mass, inertia);
  int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Done after setMassProps, which marks a body of zero mass as static; a kinematic body must not
  // stay so.
  flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.bKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // The Bullet origin is the centre of mass in the world: a body at y = 1 with its centre 0.5
  // above is placed at 1.5, and WriteBack takes the 0.5 off again.
  const btTransform t = BtPose(b.pose.p + b.pose.q * b.vCom, b.pose.q);
  body->setWorldTransform(t);
  // Equal transforms mean no move, so a rebuilt kinematic body gets no velocity from its
  // placement.
  body->setInterpolationWorldTransform(t);
  body->updateInertiaTensor();
  b.iKinematicSaves = 0;
  DropAabbDue(b);
  ApplyConstraints(b);
  // Bullet's damping is off because ApplyGathered applies the drag.
  body->setDamping(0, 0);
  body->setSleepingThresholds(0.1f, 0.1f);
  if (b.bKinematic) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  b.bPassive = b.bKinematic;
  // A kinematic body is kept off the dynamics' list of moving bodies: the
  // passes over that list have nothing to do for it, and the sync does its
  // part of the step (see Step).
  if (b.bKinematic)
    world.btCollisionWorld::addCollisionObject(body, group, mask);
  else
    world.addRigidBody(body, group, mask);
  ++uInsertedSinceRebalance;
  body->forceActivationState(b.bKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body->setDeactivationTime(0);
  b.bInWorld = true;
  // The anchors of joints are kept relative to the centre of mass.
  if (!(oldCom == b.vCom))
    for (JointProxy* j : b.pJoints) MarkDirty(*j);
}

// Each axis gets factor 0 when frozen and 1 when free: with Y frozen, a velocity of (3, -2, 0)
// becomes (3, 0, 0) at once.
void PhysicsWorld::Impl::ApplyConstraints(BodyProxy& b) {
  const RigidbodyConstraints c = b.pRigidbody->m_eConstraints;
  auto f = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  b.pBody->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                     f(RigidbodyConstraints::FreezePositionZ)));
  b.pBody->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX),
                                      f(RigidbodyConstraints::FreezeRotationY),
                                      f(RigidbodyConstraints::FreezeRotationZ)));
  // A frozen axis stops at once.
  b.pBody->setLinearVelocity(b.pBody->getLinearVelocity() * b.pBody->getLinearFactor());
  b.pBody->setAngularVelocity(b.pBody->getAngularVelocity() * b.pBody->getAngularFactor());
  // Remembered so that SyncBody applies the constraints again only when they differ.
  b.eBuiltConstraints = c;
}

// Setting a velocity directly bypasses Bullet's factors, so additions to it are masked here first.
Vector3 PhysicsWorld::Impl::MaskLinear(const BodyProxy& b, Vector3 v) const {
  return Vector3::Scale(v, Eng(b.pBody->getLinearFactor()));
}

Vector3 PhysicsWorld::Impl::MaskAngular(const BodyProxy& b, Vector3 v) const {
  return Vector3::Scale(v, Eng(b.pBody->getAngularFactor()));
}

// Works on a joint that was never built too. Both bodies forget the joint, so that no later
// rebuild marks it through them.
void PhysicsWorld::Impl::DropConstraint(JointProxy& j) {
  if (j.pConstraint) {
    world.removeConstraint(j.pConstraint.get());
    j.pConstraint.reset();
  }
  auto unlink = [&](BodyProxy* b) {
    if (b) std::erase(b->pJoints, &j);
  };
  unlink(j.pA);
  unlink(j.pB);
  j.pA = j.pB = nullptr;
}

// Starts by dropping the old constraint, so it serves for first builds and rebuilds alike. If the
// joint's own body is not in the world, the joint stays without a constraint.
void PhysicsWorld::Impl::BuildJoint(JointProxy& j) {
  DropConstraint(j);
  HingeJoint& hinge = *j.pJoint;
  Rigidbody* own = hinge.GetComponent<Rigidbody>();
  if (!own || !own->m_pProxy || !own->m_pProxy->bInWorld) return;
  BodyProxy* a = own->m_pProxy;
  Rigidbody* other = hinge.m_pConnectedBody.Get();
  // Without a usable other body, or when it is the joint's own, the hinge is fixed to the world.
  BodyProxy* b =
      other && other->m_pProxy && other->m_pProxy->bInWorld && other->m_pProxy != a ? other->m_pProxy : nullptr;
  const Pose pose = WorldPose(hinge.transform());
  const btVector3 anchor = Bt(pose.p + pose.q * Vector3::Scale(pose.s, hinge.m_vAnchor));
  Vector3 axisW = (pose.q * hinge.m_vAxis).normalized();
  // An axis of zero length has no direction, so the object's right axis is used instead.
  if (axisW.sqrMagnitude() == 0.0f) axisW = pose.q * Vector3::right();
  const btTransform ta = a->pBody->getWorldTransform();
  // The fixed body stands at the identity, which leaves the anchor and axis on its side in world
  // coordinates.
  const btTransform tb = b ? b->pBody->getWorldTransform() : btTransform::getIdentity();
  btRigidBody& rbB = b ? *b->pBody : btTypedConstraint::getFixedBody();
  // The connected side is frame A: the hinge angle then reads this body
  // turning against it.
  j.pConstraint = std::make_unique<btHingeConstraint>(rbB, *a->pBody, tb.inverse() * anchor, ta.inverse() * anchor,
                                                      tb.getBasis().transpose() * Bt(axisW),
                                                      ta.getBasis().transpose() * Bt(axisW), false);
  // The angle at building becomes zero, so a rebuilt joint counts from its pose at that moment.
  j.fAngle0 = float(j.pConstraint->getHingeAngle());
  ApplyLimits(j);
  // Passing true turns off collisions between the two linked bodies.
  world.addConstraint(j.pConstraint.get(), true);
  j.pA = a;
  j.pB = b;
  a->pJoints.push_back(&j);
  if (b) b->pJoints.push_back(&j);
  j.connected = other;
  // Tells a joint whose connected body has gone from one that never had any; SyncAll rebuilds the
  // first kind.
  j.bConnected = other != nullptr;
  a->pBody->activate(true);
}

// Degrees turned since the joint was built, with Bullet's sign reversed: a raw angle of 0.2 at
// building and -0.5 now reads as about 40. Without a constraint it is 0.
float PhysicsWorld::Impl::HingeAngle(const JointProxy& j) const {
  if (!j.pConstraint) return 0.0f;
  return -(float(j.pConstraint->getHingeAngle()) - j.fAngle0) * Mathf::Rad2Deg;
}

// Needs a built constraint. As the reported angle is fAngle0 minus the raw one, the limits swap
// ends: -30 to 90 degrees becomes fAngle0 - 90 to fAngle0 + 30. Limits given in the wrong order
// are sorted first.
void PhysicsWorld::Impl::ApplyLimits(JointProxy& j) {
  const HingeJoint& h = *j.pJoint;
  if (h.m_bUseLimits) {
    const float lo = std::min(h.m_fLimitMin, h.m_fLimitMax) * Mathf::Deg2Rad;
    const float hi = std::max(h.m_fLimitMin, h.m_fLimitMax) * Mathf::Deg2Rad;
    // No bounce at the stops (the engine's default bounciness is 0).
    j.pConstraint->setLimit(j.fAngle0 - hi, j.fAngle0 - lo, 0.9f, 0.3f, 0.0f);
  } else {
    j.pConstraint->setLimit(1.0f, -1.0f);  // low above high: free
  }
}

// The order counts too, so a reparenting shows up even if the pose stayed the same.
bool PhysicsWorld::Impl::ChainSame(const std::vector<const Transform*>& a,
                                   const std::vector<const Transform*>& b) const {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// Moves a static collider or a trigger to where its transform now is. A changed parent chain or
// scale cannot be patched and marks it for a rebuild, since its body or shape may differ.
void PhysicsWorld::Impl::SyncOwnObject(ColliderProxy& c) {
  if (!c.bInWorld) return;
  if (c.uPoseStamp != 0 && Transform::UnchangedSince(c.uSlot, c.uPoseStamp)) return;
  const Transform* t = c.pCollider->transform();
  const uint64_t stamp = Transform::LastChangeStamp();
  const Pose pose = WorldPose(t);
  if (!ChainIs(t, c.pChain)) {
    MarkDirty(c);
    return;
  }
  if (pose.Same(c.pose)) {
    // The transform was touched but ended where it was; the new stamp spares the next sync the
    // comparison.
    c.uPoseStamp = stamp;
    return;
  }
  if (!pose.s.Exact(c.vShapeScale)) {
    MarkDirty(c);
    return;
  }
  c.pose = pose;
  c.uPoseStamp = stamp;
  c.pObject->setWorldTransform(BtPose(pose.p + pose.q * c.vOffset, pose.q));
  // Resting objects get no bounds refresh from Bullet, so without this queries would look in the
  // old place.
  world.updateSingleAabb(c.pObject.get());
}

// Pushes the body's transform, pending moves and shifted parts to Bullet. With stepDt above zero
// it also does a kinematic body's share of the step; zero only syncs.
void PhysicsWorld::Impl::SyncBody(BodyProxy& b, float stepDt) {
  if (!b.bInWorld) return;
  // A kinematic body no one moved by hand, whose solid parts are all on its
  // own object, with nothing on its way to the root changed since the last
  // look: nothing below would change but the step's part (a crowd's hit boxes
  // standing still).
  if (b.bKinematic && !b.bTouched && b.bPartsOnBody && b.pWheels.empty() && b.uPoseStamp != 0 &&
      Transform::UnchangedSince(b.uSlot, b.uPoseStamp)) {
    b.uPoseStamp = Transform::LastChangeStamp();
    b.bWritePending = false;
    if (stepDt > 0.0f && !b.bDirty) StepKinematic(b, stepDt);
    return;
  }
  Rigidbody& rb = *b.pRigidbody;
  btRigidBody* body = b.pBody.get();
  // A kinematic body no one moved by hand has nothing to read on its
  // component (its setters say what changed): a crowd's hit boxes.
  const bool look = !b.bKinematic || b.bTouched;
  b.bTouched = false;
  if (look) {
    // Either change affects how the body is entered in the world, so it is rebuilt, and its
    // triggers with it.
    if (rb.m_bIsKinematic != b.bKinematic || rb.m_bDetectCollisions != b.bDetect) {
      MarkDirty(b);
      for (ColliderProxy* t : b.pTriggers) MarkDirty(*t);
      return;
    }
    if (rb.m_eConstraints != b.eBuiltConstraints) ApplyConstraints(b);
  }
  const Transform* bt = b.pTransform;
  // Nothing read below changed since the last look: a crowd's hit boxes
  // between two steps of one frame, or standing still.
  const uint64_t stamp = b.uPoseStamp;
  b.uPoseStamp = Transform::LastChangeStamp();
  Pose pose;
  if (stamp != 0 && Transform::UnchangedSince(b.uSlot, stamp))
    pose = b.pose;
  else
    pose = WorldPose(bt);
  Pose target = pose;
  bool moving = false;
  if (look) {
    if (rb.m_bHasMovePosition) target.p = rb.m_vMovePosition;
    if (rb.m_bHasMoveRotation) target.q = rb.m_qMoveRotation.normalized();
    moving = rb.m_bHasMovePosition || rb.m_bHasMoveRotation;
    // A move is used once; the next sync starts without it.
    rb.m_bHasMovePosition = rb.m_bHasMoveRotation = false;
  }
  // Makes WriteBack put the target into the transform even for a kinematic or sleeping body.
  b.bWritePending = moving;
  if (!pose.s.Exact(b.pose.s)) {
    // A new scale changes every part's shape.
    for (ColliderProxy* p : b.pParts) MarkDirty(*p);
    MarkDirty(b);
  }
  if (b.bKinematic) {
    // MovePosition sweeps (the body gets the velocity of the move and pushes
    // what it meets); a transform set by code places it, as the engine does,
    // so a pooled object coming back from far away launches nothing.
    if (moving || !pose.Same(b.pose)) {
      const btTransform t = BtPose(target.p + target.q * b.vCom, target.q);
      body->setWorldTransform(t);
      // On a sweep the interpolation transform stays at the old place, and SaveKinematic measures
      // the velocity from the difference.
      if (!moving) body->setInterpolationWorldTransform(t);
      Moved(b);
      if (body->getActivationState() == ISLAND_SLEEPING) body->forceActivationState(DISABLE_DEACTIVATION);
    }
    // This is the transform's pose, not the target: the transform has not moved yet, and WriteBack
    // renews the cached pose when it does.
    b.pose = pose;
  } else if (moving || !pose.Same(b.pose)) {
    const btTransform t = BtPose(target.p + target.q * b.vCom, target.q);
    // A dynamic body is teleported by a move or a changed transform alike, keeps its velocity and
    // is woken.
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    body->activate(true);
    b.pose = pose;
  }
  // Parts moved within the body (animated children). Parts on the body's
  // own object cannot (a hit box on its bone).
  bool moved = false;
  const size_t parts = b.bPartsOnBody ? 0 : b.pParts.size();
  for (size_t i = 0; i < parts; ++i) {
    ColliderProxy* part = b.pParts[i];
    if (UnchangedSince(part->pCollider->transform(), bt, stamp)) continue;
    Pose rel;
    const bool below = FoldPose(part->pCollider->transform(), bt, pose.s, rel, pScratchChain);
    // A part that left the body, has other transforms between or a new scale is built again; a
    // plain shift only updates its child in the compound.
    if (!below || !ChainSame(pScratchChain, part->pChain) || !rel.s.Exact(part->vShapeScale)) {
      MarkDirty(*part);
      continue;
    }
    if (rel.Same(part->pose)) continue;
    part->pose = rel;
    const Vector3 centre = rel.p + rel.q * part->vOffset;
    // Passing false leaves the compound's bounds to one recalculation after all the parts.
    b.pCompound->updateChildTransform(part->iChild, BtPose(centre - b.vCom, rel.q), false);
    moved = true;
  }
  if (moved) {
    b.pCompound->recalculateLocalAabb();
    world.updateSingleAabb(body);
  }
  for (ColliderProxy* w : b.pWheels) {
    FoldPose(w->pCollider->transform(), nullptr, Vector3::one(), w->pose, pScratchChain);
    if (!ChainSame(pScratchChain, w->pChain)) MarkDirty(*w);
  }
  // A crowd's thousands of hit boxes: what the step's passes would do for a
  // kinematic body (nothing gathered applies, the velocity before the step,
  // the measure of its move) is done here, on memory just touched. A body
  // that is rebuilt has its step done the usual way.
  if (stepDt > 0.0f && b.bKinematic && !b.bDirty) {
    // Only a body that was dynamic has anything gathered.
    if (look) ClearGathered(rb);
    StepKinematic(b, stepDt);
  }
}

// The first flush gives new components their proxies' objects before anything is compared; the
// last one builds what the comparison marked.
void PhysicsWorld::Impl::SyncAll(float stepDt) {
  Flush();
  if (stepDt > 0.0f) {
    pUnstepped.clear();
    pWriters.clear();
    for (auto& b : pBodies) {
      SyncBody(*b, stepDt);
      // A body whose share of the step was done in SyncBody carries the current step count. The
      // others are listed for the usual passes, and of the done ones only those with a pending
      // write are kept.
      if (b->uSteppedAt != uStepCount)
        pUnstepped.push_back(b.get());
      else if (b->bWritePending)
        pWriters.push_back(b.get());
    }
  } else {
    for (auto& b : pBodies) SyncBody(*b);
    // Between steps (an explicit sync, or one before a query), moved bodies
    // are found at once where they now are.
    world.UpdateBounds(false);
  }
  for (size_t i = 0; i < pColliders.size(); ++i)
    if (pOwnObjects[i]) SyncOwnObject(*pColliders[i]);
  // A wheel without a body waits for one above it (most worlds have no
  // wheels, and are spared the walk).
  if (uWheelColliders > 0)
    for (auto& c : pColliders)
      if (c->eKind == ColliderProxy::Kind::Wheel && !c->pBody && ResolveBody(*c->pCollider)) MarkDirty(*c);
  // The connected body is gone, so the joint is rebuilt against the world. That clears bConnected,
  // and the joint is not marked again.
  for (auto& j : pJoints)
    if (j->pConstraint && j->bConnected && !j->connected) MarkDirty(*j);
  Flush();
}

// Must mirror how RebuildBody entered the body: kinematic ones went through the base class and are
// not on the dynamics' list.
void PhysicsWorld::Impl::TakeOut(BodyProxy& b) {
  if (b.bKinematic)
    world.btCollisionWorld::removeCollisionObject(b.pBody.get());
  else
    world.removeRigidBody(b.pBody.get());
}

void PhysicsWorld::Impl::SaveKinematic(BodyProxy& b, float dt) {
  btRigidBody* body = b.pBody.get();
  // Each run uses up one of iKinematicSaves; at zero the body is left alone until more are
  // granted.
  if (b.iKinematicSaves == 0 || body->getActivationState() == ISLAND_SLEEPING) return;
  --b.iKinematicSaves;
  if (SameTransform(body->getInterpolationWorldTransform(), body->getWorldTransform())) {
    // Placed, not swept: the measure of the move is nought, and is not
    // worked out (a crowd's animated hit boxes).
    const btVector3 zero(0, 0, 0);
    body->setLinearVelocity(zero);
    body->setAngularVelocity(zero);
    body->setInterpolationLinearVelocity(zero);
    body->setInterpolationAngularVelocity(zero);
  } else {
    // Velocity is the move divided by dt: 0.1 in a step of 0.02 gives 5. Bullet then takes the new
    // place as the old one, so a body that stops measures zero next time.
    body->saveKinematicState(dt);
  }
}

void PhysicsWorld::Impl::ClearGathered(Rigidbody& rb) {
  rb.m_vForce = rb.m_vTorque = rb.m_vImpulse = rb.m_vVelocityChange = Vector3::zero();
  rb.m_vAngularImpulse = rb.m_vAngularVelocityChange = Vector3::zero();
}

// Impulses and velocity changes go straight into the velocity, forces and torques are left for
// Bullet to integrate, and drag comes last, so it also slows what was just added. A kinematic body
// discards everything gathered.
void PhysicsWorld::Impl::ApplyGathered(BodyProxy& b, float dt) {
  Rigidbody& rb = *b.pRigidbody;
  btRigidBody* body = b.pBody.get();
  if (b.bKinematic) {
    ClearGathered(rb);
    return;
  }
  const bool any = !rb.m_vForce.Exact(Vector3::zero()) || !rb.m_vTorque.Exact(Vector3::zero()) ||
                   !rb.m_vImpulse.Exact(Vector3::zero()) || !rb.m_vVelocityChange.Exact(Vector3::zero()) ||
                   !rb.m_vAngularImpulse.Exact(Vector3::zero()) || !rb.m_vAngularVelocityChange.Exact(Vector3::zero());
  if (any) {
    // Only something gathered wakes a sleeping body; gravity and drag alone leave it asleep, by
    // the return below.
    body->activate(true);
    const float invMass = float(body->getInvMass());
    Vector3 v = Eng(body->getLinearVelocity());
    // An impulse of 10 on a mass of 2 adds 5, whereas a velocity change is added whatever the
    // mass.
    v += MaskLinear(b, rb.m_vImpulse * invMass + rb.m_vVelocityChange);
    body->setLinearVelocity(Bt(v));
    Vector3 w = Eng(body->getAngularVelocity());
    w += MaskAngular(b, Eng(body->getInvInertiaTensorWorld() * Bt(rb.m_vAngularImpulse)) + rb.m_vAngularVelocityChange);
    body->setAngularVelocity(Bt(w));
    body->applyCentralForce(Bt(rb.m_vForce));
    body->applyTorque(Bt(rb.m_vTorque));
  }
  ClearGathered(rb);
  if (!body->isActive()) return;
  body->setGravity(rb.m_bUseGravity ? Bt(Physics::gravity()) : btVector3(0, 0, 0));
  // Drag 0.5 over 0.02 s keeps 0.99 of the speed. The clamp makes a huge drag stop the body
  // instead of reversing it: drag 100 would give -1.
  const float lin = std::clamp(1.0f - rb.m_fDrag * dt, 0.0f, 1.0f);
  const float ang = std::clamp(1.0f - rb.m_fAngularDrag * dt, 0.0f, 1.0f);
  if (lin != 1.0f) body->setLinearVelocity(body->getLinearVelocity() * lin);
  if (ang != 1.0f) body->setAngularVelocity(body->getAngularVelocity() * ang);
}

void PhysicsWorld::Impl::WriteBack(BodyProxy& b) {
  Rigidbody& rb = *b.pRigidbody;
  btRigidBody* body = b.pBody.get();
  Transform* t = b.pTransform;
  if (b.bKinematic) {
    // A kinematic body follows its transform, so it writes back only after MovePosition or
    // MoveRotation.
    if (!b.bWritePending) return;
    const btTransform& wt = body->getWorldTransform();
    const Quaternion q = Eng(wt.getRotation());
    t->SetPositionAndRotation(Eng(wt.getOrigin()) - q * b.vCom, q);
  } else {
    const float limit = rb.m_fMaxAngularVelocity;
    const btVector3 w = body->getAngularVelocity();
    // Scaling the whole vector caps the spin but keeps its axis: 14 under a limit of 7 is halved.
    if (w.length2() > limit * limit) body->setAngularVelocity(w * (limit / w.length()));
    // A sleeping body has not moved, so its transform is left untouched unless a move is waiting.
    if (!body->isActive() && !b.bWritePending) return;
    const btTransform& wt = body->getWorldTransform();
    const Quaternion q = Eng(wt.getRotation()).normalized();
    t->SetPositionAndRotation(Eng(wt.getOrigin()) - q * b.vCom, q);
  }
  b.bWritePending = false;
  // The pose is read back from the transform, so the next sync finds it unchanged and does not
  // take this write for a teleport.
  FoldPose(t, nullptr, Vector3::one(), b.pose, pScratchChain);
}

void PhysicsWorld::Impl::QueueExits(ColliderProxy& c) {
  // Pairs it was in end now; the other side hears of it after the next step
  // (the collider itself too, unless it is going away).
  // Most colliders that go touch nothing (a battle's teardown removes
  // thousands): they need no walk over the pairs.
  if (c.uTouchStep != uTouchStep) return;
  const int32_t id = c.pCollider->GetInstanceID();
  const bool going = IsGoing(c.pCollider);
  // One pass that keeps the order of the rest.
  std::erase_if(pTouching, [&](const TouchPair& p) {
    // The two halves of the key hold the instance ids of the pair, so a pair is still found when
    // its references no longer lead to the collider.
    const bool involved = (p.a.Get() == c.pCollider) || (p.b.Get() == c.pCollider) ||
                          uint32_t(p.key >> 32) == uint32_t(id) || uint32_t(p.key) == uint32_t(id);
    // A collider being destroyed loses its pairs with no exit queued; one merely disabled has them
    // queued for after the next step.
    if (involved && !going) pQueuedExits.push_back(p);
    return involved;
  });
}

}  // namespace torvane
