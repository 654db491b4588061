#include "platform/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace torvane {

// ---------------------------------------------------------------------------
// Conversions and placement helpers
// ---------------------------------------------------------------------------
namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Eng(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Eng(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
btTransform BtPose(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAbs(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

struct Pose {
  Vector3 p;
  Quaternion q;
  Vector3 s = Vector3::one();
  bool Same(const Pose& o) const {
    return p.Exact(o.p) && s.Exact(o.s) && q.x == o.q.x && q.y == o.q.y && q.z == o.q.z && q.w == o.q.w;
  }
};

// Pose of t in the frame of base (base itself excluded; null base: the world),
// given base's world scale, by folding the local placements down the chain.
// Chain gets t and its ancestors below base. False when base is not above t.
bool FoldPose(const Transform* t, const Transform* base, Vector3 baseScale, Pose& out,
              std::vector<const Transform*>& chain) {
  chain.clear();
  for (const Transform* x = t; x != base; x = x->parent()) {
    if (!x) return false;
    chain.push_back(x);
  }
  Pose r;
  r.s = baseScale;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* c = *it;
    r.p = r.p + r.q * Vector3::Scale(r.s, c->localPosition());
    r.q = r.q * c->localRotation();
    r.s = Vector3::Scale(r.s, c->localScale());
  }
  out = r;
  return true;
}

Pose WorldPose(const Transform* t) {
  static thread_local std::vector<const Transform*> chain;
  Pose p;
  FoldPose(t, nullptr, Vector3::one(), p, chain);
  return p;
}

bool IsGoing(const Component* c) { return c->IsDestroying() || c->gameObject()->IsDestroying(); }

uint64_t PairKey(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(uint32_t(a)) << 32) | uint64_t(uint32_t(b));
}

// User index of our collision objects (Bullet's default is -1).
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
bool IsOurs(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderTag || o->getUserIndex() == kBodyTag;
}
// Solid contacts count as touching a little before they overlap, so a body
// at rest stays in contact; triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kFarAway = 1.0e6f;

}  // namespace

// ---------------------------------------------------------------------------
// Proxies: the physics side of the components
// ---------------------------------------------------------------------------
namespace detail {

struct BodyProxy;

struct ColliderProxy {
  enum class Kind : uint8_t { Shape, Wheel };
  Collider* pCollider = nullptr;
  Kind eKind = Kind::Shape;
  size_t uIndex = 0;        // in the world's list
  BodyProxy* pBody = nullptr;
  bool bPart = false;       // a solid part of the body's compound
  int iChild = -1;
  bool bDirty = false;
  bool bTrigger = false;
  int iLayer = 0;
  uint32_t uStamp = 0;      // last query that reported it

  // Shape, built at a scale; offset is the shape's centre in the transform's
  // frame (scale applied, rotation not).
  std::unique_ptr<btCollisionShape> pShape;
  std::unique_ptr<btCollisionShape> pInnerShape;
  std::unique_ptr<btTriangleIndexVertexArray> pMesh;
  std::vector<int> pMeshIndices;
  std::vector<btScalar> pMeshVertices;
  Vector3 vShapeScale;
  Vector3 vOffset;
  float fVolume = 0.0f;
  bool bHasShape = false;

  // Own object (static solids, triggers).
  std::unique_ptr<btCollisionObject> pObject;
  bool bInWorld = false;

  // Placement last pushed: world pose (own object) or pose in the body's frame (parts).
  Pose pose;
  std::vector<const Transform*> pChain;
};

struct JointProxy;

struct BodyProxy {
  Rigidbody* pRigidbody = nullptr;
  size_t uIndex = 0;
  bool bDirty = false;
  bool bInWorld = false;
  std::unique_ptr<btRigidBody> pBody;
  std::unique_ptr<btCompoundShape> pCompound;
  std::vector<ColliderProxy*> pParts;
  std::vector<ColliderProxy*> pTriggers;
  std::vector<ColliderProxy*> pWheels;
  std::vector<JointProxy*> pJoints;  // joints that use this body
  Vector3 vCom;                      // centre of mass in the body frame
  bool bKinematic = false;
  bool bDetect = true;
  Pose pose;                         // body transform's pose last pushed or written
  bool bWritePending = false;        // a MovePosition/MoveRotation to write back
  Vector3 vPreVelocity;
  RigidbodyConstraints eBuiltConstraints = RigidbodyConstraints::None;
};

struct JointProxy {
  HingeJoint* pJoint = nullptr;
  size_t uIndex = 0;
  bool bDirty = false;
  BodyProxy* pA = nullptr;
  BodyProxy* pB = nullptr;
  Ref<Rigidbody> connected;  // as built (to notice it going away)
  bool bConnected = false;
  std::unique_ptr<btHingeConstraint> pConstraint;
  float fAngle0 = 0.0f;
};

}  // namespace detail

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::JointProxy;

namespace {

ColliderProxy* PartOf(const btCollisionObject* o, int child) {
  if (!o) return nullptr;
  switch (o->getUserIndex()) {
    case kColliderTag:
      return static_cast<ColliderProxy*>(o->getUserPointer());
    case kBodyTag: {
      auto* b = static_cast<BodyProxy*>(o->getUserPointer());
      if (child >= 0 && static_cast<size_t>(child) < b->pParts.size()) return b->pParts[static_cast<size_t>(child)];
      return b->pParts.size() == 1 ? b->pParts[0] : nullptr;
    }
    default:
      return nullptr;
  }
}

ColliderProxy* PartOfWrap(const btCollisionObjectWrapper* w, int index) {
  if (!w) return nullptr;
  if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<ColliderProxy*>(p);
  return PartOf(w->getCollisionObject(), index);
}

BodyProxy* BodyOfObject(const btCollisionObject* o) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer())->pBody;
  return nullptr;
}

// Material combination: the stronger mode of the two wins, as the engine's.
int CombinePriority(PhysicMaterialCombine c) {
  switch (c) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  return 0;
}
float Combine(float a, float b, PhysicMaterialCombine ca, PhysicMaterialCombine cb) {
  const PhysicMaterialCombine c = CombinePriority(ca) >= CombinePriority(cb) ? ca : cb;
  switch (c) {
    case PhysicMaterialCombine::Average: return 0.5f * (a + b);
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}

const PhysicMaterial& MaterialOf(const ColliderProxy* p) {
  static const PhysicMaterial s_default;
  if (p && p->pCollider && p->pCollider->sharedMaterial()) return *p->pCollider->sharedMaterial();
  return s_default;
}

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                    const btCollisionObjectWrapper* w1, int, int i1) {
  const PhysicMaterial& a = MaterialOf(PartOfWrap(w0, i0));
  const PhysicMaterial& b = MaterialOf(PartOfWrap(w1, i1));
  cp.m_combinedFriction = Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
  cp.m_combinedRestitution = Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
  return true;
}

bool LayersMeet(int a, int b) { return (Physics::LayerCollisionMask(a) >> (b & 31)) & 1u; }

// Parts of compounds: each part meets only the layers its own layer meets.
bool ChildPairWanted(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderProxy*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderProxy*>(s1->getUserPointer());
  if (!a || !b) return true;
  return LayersMeet(a->iLayer, b->iLayer);
}

}  // namespace

// ---------------------------------------------------------------------------
// Pair filter: only pairs that can push or report are kept
// ---------------------------------------------------------------------------
namespace {

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!IsOurs(o0) || !IsOurs(o1)) return false;
    BodyProxy* b0 = BodyOfObject(o0);
    BodyProxy* b1 = BodyOfObject(o1);
    if (b0 && b0 == b1) return false;
    if ((b0 && !b0->bDetect) || (b1 && !b1->bDetect)) return false;
    const bool trigger = (o0->getUserIndex() == kColliderTag && static_cast<const ColliderProxy*>(o0->getUserPointer())->bTrigger) ||
                         (o1->getUserIndex() == kColliderTag && static_cast<const ColliderProxy*>(o1->getUserPointer())->bTrigger);
    // Triggers report when a body is involved; solids meet when one is dynamic.
    if (trigger) return b0 || b1;
    return (b0 && !b0->bKinematic) || (b1 && !b1->bKinematic);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// The world
// ---------------------------------------------------------------------------
struct TouchPair {
  uint64_t key = 0;
  Ref<Collider> a, b;  // a has the lower instance id
  Ref<Rigidbody> bodyA, bodyB;
  bool trigger = false;
};

struct ContactEvent {
  Physics::Phase phase = Physics::Phase::Enter;
  TouchPair pair;
  Collision forA, forB;  // collisions only
};

struct PointRecord {
  uint64_t key;
  ColliderProxy* a;
  ColliderProxy* b;
  Vector3 point, normalToA, impulseToA;
  float separation;
};

struct PhysicsWorld::Impl {
  Engine* pEngine = nullptr;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<ColliderProxy>> pColliders;
  std::vector<std::unique_ptr<BodyProxy>> pBodies;
  std::vector<std::unique_ptr<JointProxy>> pJoints;
  std::vector<ColliderProxy*> pDirtyColliders;
  std::vector<BodyProxy*> pDirtyBodies;
  std::vector<JointProxy*> pDirtyJoints;
  bool bDirty = false;
  uint32_t uStamp = 0;

  std::vector<TouchPair> pTouching;  // sorted by key
  std::vector<TouchPair> pQueuedExits;
  std::vector<PointRecord> pPoints;
  std::vector<const Transform*> pScratchChain;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));
    gContactAddedCallback = &OnContactAdded;
    gCompoundChildShapePairCallback = &ChildPairWanted;
    gCompoundCompoundChildShapePairCallback = &ChildPairWanted;
  }

  ~Impl() {
    for (auto& j : pJoints) DropConstraint(*j);
    for (auto& c : pColliders) {
      RemoveObject(*c);
      c->pCollider->m_pProxy = nullptr;
      c->pCollider->m_pWorld = nullptr;
    }
    for (auto& b : pBodies) {
      if (b->bInWorld) world.removeRigidBody(b->pBody.get());
      b->pRigidbody->m_pProxy = nullptr;
      b->pRigidbody->m_pWorld = nullptr;
    }
    for (auto& j : pJoints) {
      j->pJoint->m_pProxy = nullptr;
      j->pJoint->m_pWorld = nullptr;
    }
  }

  // ---- dirty bookkeeping ----
  void MarkDirty(ColliderProxy& c) {
    if (c.bDirty) return;
    c.bDirty = true;
    pDirtyColliders.push_back(&c);
    bDirty = true;
  }
  void MarkDirty(BodyProxy& b) {
    if (b.bDirty) return;
    b.bDirty = true;
    pDirtyBodies.push_back(&b);
    bDirty = true;
  }
  void MarkDirty(JointProxy& j) {
    if (j.bDirty) return;
    j.bDirty = true;
    pDirtyJoints.push_back(&j);
    bDirty = true;
  }

  void Flush() {
    // Building may mark more; loop until settled.
    for (int guard = 0; bDirty && guard < 8; ++guard) {
      bDirty = false;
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
    pRetired.clear();
  }

  void PrepareQuery() {
    Flush();
    if (Physics::autoSyncTransforms()) SyncAll();
    Rebalance();
  }

  // Objects inserted one by one leave the broadphase trees lopsided; after a
  // large batch of insertions (a level or many templates built) the trees are
  // rebuilt, which makes ray traversal cheaper.
  size_t uInsertedSinceRebalance = 0;
  void Rebalance() {
    if (uInsertedSinceRebalance < 64 ||
        uInsertedSinceRebalance * 4 < static_cast<size_t>(world.getNumCollisionObjects()))
      return;
    uInsertedSinceRebalance = 0;
    broadphase.optimize();
  }

  // ---- colliders ----
  BodyProxy* ResolveBody(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent()) {
      if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->m_pProxy) return rb->m_pProxy;
    }
    return nullptr;
  }

  void RemoveObject(ColliderProxy& c) {
    if (c.bInWorld) {
      world.removeCollisionObject(c.pObject.get());
      c.bInWorld = false;
    }
  }

  void Detach(ColliderProxy& c) {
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
    c.bPart = false;
    c.iChild = -1;
  }

  // A part's old shape stays alive until its body has dropped it (the body
  // is rebuilt later in the same flush).
  struct RetiredShape {
    std::unique_ptr<btCollisionShape> shape, inner;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<int> indices;
    std::vector<btScalar> vertices;
  };
  std::vector<RetiredShape> pRetired;

  bool BuildShape(ColliderProxy& c, Vector3 scale, bool forBody) {
    if (c.pShape)
      pRetired.push_back({std::move(c.pShape), std::move(c.pInnerShape), std::move(c.pMesh),
                          std::move(c.pMeshIndices), std::move(c.pMeshVertices)});
    c.pShape.reset();
    c.pInnerShape.reset();
    c.pMesh.reset();
    c.pMeshIndices.clear();
    c.pMeshVertices.clear();
    c.vShapeScale = scale;
    c.bHasShape = false;
    Collider* col = c.pCollider;
    const Vector3 as = Abs(scale);
    if (auto* box = dynamic_cast<BoxCollider*>(col)) {
      Vector3 half = Vector3::Scale(as, Abs(box->size())) * 0.5f;
      half = Vector3::Max(half, Vector3{0.0005f, 0.0005f, 0.0005f});
      auto shape = std::make_unique<btBoxShape>(Bt(half));
      shape->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
      c.pShape = std::move(shape);
      c.vOffset = Vector3::Scale(scale, box->center());
      c.fVolume = 8.0f * half.x * half.y * half.z;
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(col)) {
      const float r = std::max(0.0001f, std::fabs(sphere->radius()) * MaxAbs(scale));
      c.pShape = std::make_unique<btSphereShape>(r);
      c.vOffset = Vector3::Scale(scale, sphere->center());
      c.fVolume = 4.18879f * r * r * r;
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(col)) {
      const int axis = std::clamp(capsule->direction(), 0, 2);
      const float across = axis == 0 ? std::max(as.y, as.z) : axis == 1 ? std::max(as.x, as.z) : std::max(as.x, as.y);
      const float r = std::max(0.0001f, std::fabs(capsule->radius()) * across);
      const float h = std::fabs(capsule->height()) * as[axis];
      const float cyl = std::max(0.0f, h - 2.0f * r);
      if (cyl < 1e-5f) c.pShape = std::make_unique<btSphereShape>(r);
      else if (axis == 0) c.pShape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) c.pShape = std::make_unique<btCapsuleShape>(r, cyl);
      else c.pShape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      c.vOffset = Vector3::Scale(scale, capsule->center());
      c.fVolume = 3.14159265f * r * r * cyl + 4.18879f * r * r * r;
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(col)) {
      if (!BuildMesh(c, *mesh, scale, forBody)) return false;
    } else {
      return false;
    }
    c.pShape->setUserPointer(&c);
    c.bHasShape = true;
    return true;
  }

  bool BuildMesh(ColliderProxy& c, const MeshCollider& mesh, Vector3 scale, bool forBody) {
    const auto& verts = mesh.vertices();
    const auto& tris = mesh.triangles();
    const int32_t n = static_cast<int32_t>(verts.size());
    size_t dropped = 0;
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
    c.fVolume = std::max(1e-6f, ext.x * ext.y * ext.z);
    c.vOffset = Vector3::zero();
    if (mesh.convex() || forBody) {
      auto hull = std::make_unique<btConvexHullShape>();
      for (int idx : c.pMeshIndices) hull->addPoint(Bt(verts[static_cast<size_t>(idx)]), false);
      hull->recalcLocalAabb();
      hull->setLocalScaling(Bt(scale));
      hull->setMargin(0.004f);
      c.pShape = std::move(hull);
      return true;
    }
    c.pMeshVertices.reserve(verts.size() * 3);
    for (const Vector3& v : verts) c.pMeshVertices.insert(c.pMeshVertices.end(), {v.x, v.y, v.z});
    c.pMesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(c.pMeshIndices.size() / 3), c.pMeshIndices.data(), static_cast<int>(3 * sizeof(int)),
        n, c.pMeshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(c.pMesh.get(), true);
    if (scale.Exact(Vector3::one())) {
      c.pShape = std::move(bvh);
    } else {
      c.pShape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), Bt(scale));
      c.pInnerShape = std::move(bvh);
    }
    return true;
  }

  static int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }
  static int MaskOf(int layer) { return static_cast<int>(Physics::LayerCollisionMask(layer)); }

  void BuildCollider(ColliderProxy& c) {
    Collider* col = c.pCollider;
    RemoveObject(c);
    BodyProxy* body = ResolveBody(*col);
    if (body != c.pBody) Detach(c);
    c.pBody = body;
    c.bTrigger = col->isTrigger();
    c.iLayer = col->gameObject()->layer();
    const Pose placed = WorldPose(col->transform());

    if (c.eKind == ColliderProxy::Kind::Wheel) {
      c.bTrigger = false;
      FoldPose(col->transform(), nullptr, Vector3::one(), c.pose, c.pChain);
      if (body && std::find(body->pWheels.begin(), body->pWheels.end(), &c) == body->pWheels.end())
        body->pWheels.push_back(&c);
      return;
    }

    const bool part = body && !c.bTrigger;
    if (c.bPart && !part) {
      std::erase(body->pParts, &c);
      MarkDirty(*body);
    }
    if (!part && body) {
      if (std::find(body->pTriggers.begin(), body->pTriggers.end(), &c) == body->pTriggers.end())
        body->pTriggers.push_back(&c);
    } else if (body) {
      std::erase(body->pTriggers, &c);
    }

    if (!BuildShape(c, placed.s, part)) {
      if (c.bPart && body) {
        std::erase(body->pParts, &c);
        MarkDirty(*body);
      }
      c.bPart = false;
      return;
    }
    if (part) {
      // The body builds its compound with the part's placement.
      if (!c.bPart) body->pParts.push_back(&c);
      c.bPart = true;
      MarkDirty(*body);
      return;
    }
    c.bPart = false;
    if (!c.pObject) {
      c.pObject = std::make_unique<btCollisionObject>();
      c.pObject->setUserPointer(&c);
      c.pObject->setUserIndex(kColliderTag);
    }
    FoldPose(col->transform(), nullptr, Vector3::one(), c.pose, c.pChain);
    c.pObject->setCollisionShape(c.pShape.get());
    c.pObject->setWorldTransform(BtPose(placed.p + placed.q * c.vOffset, placed.q));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.bTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.pObject->setCollisionFlags(flags);
    world.addCollisionObject(c.pObject.get(), GroupOf(c.iLayer), MaskOf(c.iLayer));
    ++uInsertedSinceRebalance;
    // Static objects rest; a body's triggers move with it.
    c.pObject->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.bInWorld = true;
  }

  // ---- bodies ----
  void RebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.pRigidbody;
    btRigidBody* body = b.pBody.get();
    if (b.bInWorld) {
      world.removeRigidBody(body);
      b.bInWorld = false;
    }
    const Transform* bt = rb.transform();
    FoldPose(bt, nullptr, Vector3::one(), b.pose, pScratchChain);

    // Parts' placements and the centre of mass.
    Vector3 weighted;
    float volume = 0.0f;
    for (ColliderProxy* part : b.pParts) {
      FoldPose(part->pCollider->transform(), bt, b.pose.s, part->pose, part->pChain);
      const Vector3 centre = part->pose.p + part->pose.q * part->vOffset;
      weighted += centre * part->fVolume;
      volume += part->fVolume;
    }
    const Vector3 oldCom = b.vCom;
    if (rb.m_bCustomCenterOfMass) b.vCom = rb.m_vCenterOfMass;
    else b.vCom = volume > 0.0f ? weighted / volume : Vector3::zero();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.pParts.size()));
    int group = 0, mask = 0;
    for (size_t i = 0; i < b.pParts.size(); ++i) {
      ColliderProxy* part = b.pParts[i];
      part->iChild = static_cast<int>(i);
      const Vector3 centre = part->pose.p + part->pose.q * part->vOffset;
      compound->addChildShape(BtPose(centre - b.vCom, part->pose.q), part->pShape.get());
      group |= GroupOf(part->iLayer);
      mask |= MaskOf(part->iLayer);
    }
    body->setCollisionShape(compound.get());
    b.pCompound = std::move(compound);

    b.bKinematic = rb.m_bIsKinematic;
    b.bDetect = rb.m_bDetectCollisions;
    const float mass = b.bKinematic ? 0.0f : std::max(rb.m_fMass, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (!b.bKinematic) {
      if (b.pParts.size() == 1) b.pParts[0]->pShape->calculateLocalInertia(mass, inertia);
      else if (!b.pParts.empty()) b.pCompound->calculateLocalInertia(mass, inertia);
      else inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
      // A flat or tiny shape must not make the body spin without limit.
      const btScalar floor = 1e-6f * mass;
      inertia.setValue(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
    }
    body->setMassProps(mass, inertia);
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.bKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform t = BtPose(b.pose.p + b.pose.q * b.vCom, b.pose.q);
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    body->updateInertiaTensor();
    ApplyConstraints(b);
    body->setDamping(0, 0);
    body->setSleepingThresholds(0.1f, 0.1f);
    if (b.bKinematic) {
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
    }
    world.addRigidBody(body, group, mask);
    ++uInsertedSinceRebalance;
    body->forceActivationState(b.bKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0);
    b.bInWorld = true;
    // The anchors of joints are kept relative to the centre of mass.
    if (!(oldCom == b.vCom))
      for (JointProxy* j : b.pJoints) MarkDirty(*j);
  }

  void ApplyConstraints(BodyProxy& b) {
    const RigidbodyConstraints c = b.pRigidbody->m_eConstraints;
    auto f = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    b.pBody->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                       f(RigidbodyConstraints::FreezePositionZ)));
    b.pBody->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                                        f(RigidbodyConstraints::FreezeRotationZ)));
    // A frozen axis stops at once.
    b.pBody->setLinearVelocity(b.pBody->getLinearVelocity() * b.pBody->getLinearFactor());
    b.pBody->setAngularVelocity(b.pBody->getAngularVelocity() * b.pBody->getAngularFactor());
    b.eBuiltConstraints = c;
  }

  Vector3 MaskLinear(const BodyProxy& b, Vector3 v) const {
    return Vector3::Scale(v, Eng(b.pBody->getLinearFactor()));
  }
  Vector3 MaskAngular(const BodyProxy& b, Vector3 v) const {
    return Vector3::Scale(v, Eng(b.pBody->getAngularFactor()));
  }

  // ---- joints ----
  void DropConstraint(JointProxy& j) {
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

  void BuildJoint(JointProxy& j) {
    DropConstraint(j);
    HingeJoint& hinge = *j.pJoint;
    Rigidbody* own = hinge.GetComponent<Rigidbody>();
    if (!own || !own->m_pProxy || !own->m_pProxy->bInWorld) return;
    BodyProxy* a = own->m_pProxy;
    Rigidbody* other = hinge.m_pConnectedBody.Get();
    BodyProxy* b = other && other->m_pProxy && other->m_pProxy->bInWorld && other->m_pProxy != a ? other->m_pProxy : nullptr;
    const Pose pose = WorldPose(hinge.transform());
    const btVector3 anchor = Bt(pose.p + pose.q * Vector3::Scale(pose.s, hinge.m_vAnchor));
    Vector3 axisW = (pose.q * hinge.m_vAxis).normalized();
    if (axisW.sqrMagnitude() == 0.0f) axisW = pose.q * Vector3::right();
    const btTransform ta = a->pBody->getWorldTransform();
    const btTransform tb = b ? b->pBody->getWorldTransform() : btTransform::getIdentity();
    btRigidBody& rbB = b ? *b->pBody : btTypedConstraint::getFixedBody();
    // The connected side is frame A: the hinge angle then reads this body
    // turning against it.
    j.pConstraint = std::make_unique<btHingeConstraint>(rbB, *a->pBody, tb.inverse() * anchor, ta.inverse() * anchor,
                                                        tb.getBasis().transpose() * Bt(axisW),
                                                        ta.getBasis().transpose() * Bt(axisW), false);
    j.fAngle0 = float(j.pConstraint->getHingeAngle());
    ApplyLimits(j);
    world.addConstraint(j.pConstraint.get(), true);
    j.pA = a;
    j.pB = b;
    a->pJoints.push_back(&j);
    if (b) b->pJoints.push_back(&j);
    j.connected = other;
    j.bConnected = other != nullptr;
    a->pBody->activate(true);
  }

  // Hinge angle, degrees, positive for this body turning by the axis.
  float HingeAngle(const JointProxy& j) const {
    if (!j.pConstraint) return 0.0f;
    return -(float(j.pConstraint->getHingeAngle()) - j.fAngle0) * Mathf::Rad2Deg;
  }

  void ApplyLimits(JointProxy& j) {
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

  // ---- transform sync ----
  bool ChainSame(const std::vector<const Transform*>& a, const std::vector<const Transform*>& b) const {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

  // Colliders with their own object: static ones and triggers.
  void SyncOwnObject(ColliderProxy& c) {
    if (!c.bInWorld) return;
    const Transform* t = c.pCollider->transform();
    Pose pose;
    FoldPose(t, nullptr, Vector3::one(), pose, pScratchChain);
    if (!ChainSame(pScratchChain, c.pChain) || c.pCollider->gameObject()->layer() != c.iLayer) {
      MarkDirty(c);
      return;
    }
    if (pose.Same(c.pose)) return;
    if (!pose.s.Exact(c.vShapeScale)) {
      MarkDirty(c);
      return;
    }
    c.pose = pose;
    c.pObject->setWorldTransform(BtPose(pose.p + pose.q * c.vOffset, pose.q));
    world.updateSingleAabb(c.pObject.get());
  }

  void SyncBody(BodyProxy& b) {
    if (!b.bInWorld) return;
    Rigidbody& rb = *b.pRigidbody;
    btRigidBody* body = b.pBody.get();
    if (rb.m_bIsKinematic != b.bKinematic || rb.m_bDetectCollisions != b.bDetect) {
      MarkDirty(b);
      for (ColliderProxy* t : b.pTriggers) MarkDirty(*t);
      return;
    }
    if (rb.m_eConstraints != b.eBuiltConstraints) ApplyConstraints(b);
    const Transform* bt = rb.transform();
    Pose pose;
    FoldPose(bt, nullptr, Vector3::one(), pose, pScratchChain);
    Pose target = pose;
    if (rb.m_bHasMovePosition) target.p = rb.m_vMovePosition;
    if (rb.m_bHasMoveRotation) target.q = rb.m_qMoveRotation.normalized();
    const bool moving = rb.m_bHasMovePosition || rb.m_bHasMoveRotation;
    b.bWritePending = moving;
    rb.m_bHasMovePosition = rb.m_bHasMoveRotation = false;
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
        if (!moving) body->setInterpolationWorldTransform(t);
        if (body->getActivationState() == ISLAND_SLEEPING) body->forceActivationState(DISABLE_DEACTIVATION);
      }
      b.pose = pose;
    } else if (moving || !pose.Same(b.pose)) {
      const btTransform t = BtPose(target.p + target.q * b.vCom, target.q);
      body->setWorldTransform(t);
      body->setInterpolationWorldTransform(t);
      body->activate(true);
      b.pose = pose;
    }
    // Parts moved within the body (animated children).
    bool moved = false;
    for (ColliderProxy* part : b.pParts) {
      Pose rel;
      const bool below = FoldPose(part->pCollider->transform(), bt, pose.s, rel, pScratchChain);
      if (!below || !ChainSame(pScratchChain, part->pChain) || part->pCollider->gameObject()->layer() != part->iLayer ||
          !rel.s.Exact(part->vShapeScale)) {
        MarkDirty(*part);
        continue;
      }
      if (rel.Same(part->pose)) continue;
      part->pose = rel;
      const Vector3 centre = rel.p + rel.q * part->vOffset;
      b.pCompound->updateChildTransform(part->iChild, BtPose(centre - b.vCom, rel.q), false);
      moved = true;
    }
    if (moved) {
      b.pCompound->recalculateLocalAabb();
      world.updateSingleAabb(body);
    }
    for (ColliderProxy* w : b.pWheels) {
      FoldPose(w->pCollider->transform(), nullptr, Vector3::one(), w->pose, pScratchChain);
      if (!ChainSame(pScratchChain, w->pChain) || w->pCollider->gameObject()->layer() != w->iLayer) MarkDirty(*w);
    }
  }

  void SyncAll() {
    Flush();
    for (auto& b : pBodies) SyncBody(*b);
    for (auto& c : pColliders)
      if (c->eKind == ColliderProxy::Kind::Shape && !c->bPart) SyncOwnObject(*c);
    for (auto& c : pColliders)
      if (c->eKind == ColliderProxy::Kind::Wheel && !c->pBody) {
        // A wheel without a body waits for one above it.
        if (ResolveBody(*c->pCollider)) MarkDirty(*c);
      }
    for (auto& j : pJoints)
      if (j->pConstraint && j->bConnected && !j->connected) MarkDirty(*j);
    Flush();
  }

  // ---- forces ----
  void ApplyGathered(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.pRigidbody;
    btRigidBody* body = b.pBody.get();
    auto clear = [&] {
      rb.m_vForce = rb.m_vTorque = rb.m_vImpulse = rb.m_vVelocityChange = Vector3::zero();
      rb.m_vAngularImpulse = rb.m_vAngularVelocityChange = Vector3::zero();
    };
    if (b.bKinematic) {
      clear();
      return;
    }
    const bool any = !rb.m_vForce.Exact(Vector3::zero()) || !rb.m_vTorque.Exact(Vector3::zero()) ||
                     !rb.m_vImpulse.Exact(Vector3::zero()) || !rb.m_vVelocityChange.Exact(Vector3::zero()) ||
                     !rb.m_vAngularImpulse.Exact(Vector3::zero()) ||
                     !rb.m_vAngularVelocityChange.Exact(Vector3::zero());
    if (any) {
      body->activate(true);
      const float invMass = float(body->getInvMass());
      Vector3 v = Eng(body->getLinearVelocity());
      v += MaskLinear(b, rb.m_vImpulse * invMass + rb.m_vVelocityChange);
      body->setLinearVelocity(Bt(v));
      Vector3 w = Eng(body->getAngularVelocity());
      w += MaskAngular(b, Eng(body->getInvInertiaTensorWorld() * Bt(rb.m_vAngularImpulse)) + rb.m_vAngularVelocityChange);
      body->setAngularVelocity(Bt(w));
      body->applyCentralForce(Bt(rb.m_vForce));
      body->applyTorque(Bt(rb.m_vTorque));
    }
    clear();
    if (!body->isActive()) return;
    body->setGravity(rb.m_bUseGravity ? Bt(Physics::gravity()) : btVector3(0, 0, 0));
    const float lin = std::clamp(1.0f - rb.m_fDrag * dt, 0.0f, 1.0f);
    const float ang = std::clamp(1.0f - rb.m_fAngularDrag * dt, 0.0f, 1.0f);
    if (lin != 1.0f) body->setLinearVelocity(body->getLinearVelocity() * lin);
    if (ang != 1.0f) body->setAngularVelocity(body->getAngularVelocity() * ang);
  }

  // ---- wheels ----
  void StepWheels(BodyProxy& b, float dt);

  // ---- after the step ----
  void WriteBack(BodyProxy& b) {
    Rigidbody& rb = *b.pRigidbody;
    btRigidBody* body = b.pBody.get();
    Transform* t = rb.transform();
    if (b.bKinematic) {
      if (!b.bWritePending) return;
      const btTransform& wt = body->getWorldTransform();
      const Quaternion q = Eng(wt.getRotation());
      t->SetPositionAndRotation(Eng(wt.getOrigin()) - q * b.vCom, q);
    } else {
      const float limit = rb.m_fMaxAngularVelocity;
      const btVector3 w = body->getAngularVelocity();
      if (w.length2() > limit * limit) body->setAngularVelocity(w * (limit / w.length()));
      if (!body->isActive() && !b.bWritePending) return;
      const btTransform& wt = body->getWorldTransform();
      const Quaternion q = Eng(wt.getRotation()).normalized();
      t->SetPositionAndRotation(Eng(wt.getOrigin()) - q * b.vCom, q);
    }
    b.bWritePending = false;
    FoldPose(t, nullptr, Vector3::one(), b.pose, pScratchChain);
  }

  void Step(float dt);
  void GatherContacts(std::vector<TouchPair>& current, std::vector<ContactEvent>& events);
  void Deliver(std::vector<ContactEvent>& events);

  // ---- removal ----
  void QueueExits(ColliderProxy& c) {
    // Pairs it was in end now; the other side hears of it after the next step
    // (the collider itself too, unless it is going away).
    const int32_t id = c.pCollider->GetInstanceID();
    const bool going = IsGoing(c.pCollider);
    for (size_t i = 0; i < pTouching.size();) {
      TouchPair& p = pTouching[i];
      const bool involved = (p.a.Get() == c.pCollider) || (p.b.Get() == c.pCollider) ||
                            uint32_t(p.key >> 32) == uint32_t(id) || uint32_t(p.key) == uint32_t(id);
      if (!involved) {
        ++i;
        continue;
      }
      if (!going) pQueuedExits.push_back(p);
      pTouching.erase(pTouching.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
};

// ---------------------------------------------------------------------------
// Rays
// ---------------------------------------------------------------------------
namespace {

// Exact ray tests for the primitive shapes (Bullet's iterative test drifts by
// millimetres on large boxes). A ray starting inside does not hit. Local
// space: o + t d, t in [0, 1]; gives the entry parameter and outward normal.
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
  btScalar t0 = 0, t1 = 1;
  int axis = -1;
  btScalar sign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (o[i] < -half[i] || o[i] > half[i]) inside = false;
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
      if (hit >= 0 && hit <= 1 && y >= -h && y <= h) {
        best = hit;
        bestN = (o2 + d2 * hit).normalized();
        any = true;
      }
    }
  }
  btScalar ts;
  btVector3 ns;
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

// The ray against one collider's shape placed at t. False: not a primitive
// (Bullet tests it). Otherwise hit tells whether it was hit.
bool RayPrimitive(const ColliderProxy& c, const btTransform& place, const btVector3& from, const btVector3& to,
                  bool& hit, btScalar& fraction, btVector3& normal) {
  const btCollisionShape* shape = c.pShape.get();
  if (!shape) return false;
  const btTransform inv = place.inverse();
  const btVector3 o = inv * from;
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
    default:
      return false;
  }
  if (hit) normal = place.getBasis() * n;
  return true;
}

bool IsPrimitive(const ColliderProxy* c) {
  if (!c || !c->pShape) return false;
  const int type = c->pShape->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

struct QueryBase {
  PhysicsWorld::Filter filter;
  const BodyProxy* exclude = nullptr;  // a body whose colliders are not seen
  QueryBase(const PhysicsWorld::Filter& f, const BodyProxy* without) : filter(f), exclude(without) {}
  bool WantsObject(const btBroadphaseProxy* proxy) const {
    if (!(uint32_t(proxy->m_collisionFilterGroup) & filter.mask)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!IsOurs(o)) return false;
    if (exclude && BodyOfObject(o) == exclude) return false;
    if (!filter.hitTriggers && o->getUserIndex() == kColliderTag &&
        static_cast<const ColliderProxy*>(o->getUserPointer())->bTrigger)
      return false;
    return true;
  }
  bool Wants(const ColliderProxy* c) const {
    if (!c || !((filter.mask >> c->iLayer) & 1u)) return false;
    if (c->bTrigger && !filter.hitTriggers) return false;
    return !IsGoing(c->pCollider);
  }
};

struct RayQuery : btCollisionWorld::RayResultCallback, QueryBase {
  bool all;
  btVector3 from, to;
  struct Hit {
    ColliderProxy* c;
    float fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;  // closest: at most one
  RayQuery(const PhysicsWorld::Filter& f, bool everyHit, const btVector3& a, const btVector3& b,
           const BodyProxy* without = nullptr)
      : QueryBase(f, without), all(everyHit), from(a), to(b) {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  void Consider(ColliderProxy* c, btScalar fraction, const btVector3& normal, const btCollisionObject* o) {
    if (!all) {
      if (fraction > m_closestHitFraction) return;
      m_closestHitFraction = fraction;
      m_collisionObject = o;
      hits.assign(1, {c, float(fraction), normal});
      return;
    }
    m_collisionObject = o;
    for (Hit& h : hits)
      if (h.c == c) {
        if (fraction < h.fraction) h = {c, float(fraction), normal};
        return;
      }
    hits.push_back({c, float(fraction), normal});
  }

  // Primitives are tested here, exactly; Bullet tests the rest.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!WantsObject(proxy)) return false;
    auto* self = const_cast<RayQuery*>(this);
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderTag) {
      auto* c = static_cast<ColliderProxy*>(o->getUserPointer());
      if (!IsPrimitive(c)) return true;
      bool hit = false;
      btScalar f;
      btVector3 n;
      RayPrimitive(*c, o->getWorldTransform(), from, to, hit, f, n);
      if (hit && Wants(c)) self->Consider(c, f, n, o);
      return false;
    }
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    if (!std::all_of(b->pParts.begin(), b->pParts.end(), IsPrimitive)) return true;
    for (ColliderProxy* c : b->pParts) {
      if (!Wants(c)) continue;
      bool hit = false;
      btScalar f;
      btVector3 n;
      RayPrimitive(*c, o->getWorldTransform() * b->pCompound->getChildTransform(c->iChild), from, to, hit, f, n);
      if (hit) self->Consider(c, f, n, o);
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderProxy* c = PartOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!Wants(c)) return m_closestHitFraction;
    // Starting inside a convex shape is no hit.
    if (r.m_hitFraction <= 0.0f && c->pShape && c->pShape->isConvex()) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Consider(c, r.m_hitFraction, n, r.m_collisionObject);
    return m_closestHitFraction;
  }
};

}  // namespace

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
    world.rayTest(from, to, ray);
    const bool wasGrounded = wc->m_bGrounded;
    const float inertia = 0.5f * wc->m_fMass * radius * radius;
    if (ray.hits.empty()) {
      wc->m_bGrounded = false;
      wc->m_fCompression = 0.0f;
      wc->m_fSpin += wc->m_fMotorTorque / inertia * dt;
      if (wc->m_fBrakeTorque > 0.0f) wc->m_fSpin = Mathf::MoveTowards(wc->m_fSpin, 0.0f, wc->m_fBrakeTorque / inertia * dt);
      wc->m_fSpinAngle = std::fmod(wc->m_fSpinAngle + wc->m_fSpin * dt * Mathf::Rad2Deg, 360.0f);
      wc->m_fRpm = wc->m_fSpin * 60.0f / (2.0f * Mathf::PI);
      wc->m_Hit = WheelHit{};
      continue;
    }
    const float dist = ray.hits[0].fraction * length;
    const Vector3 point = origin - up * dist;
    Vector3 normal = Eng(ray.hits[0].normal).normalized();
    if (normal.sqrMagnitude() == 0.0f) normal = up;
    const float x = std::clamp(length - dist, 0.0f, travel);
    const float xdot = wasGrounded ? (x - wc->m_fCompression) / dt : 0.0f;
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
    hit.collider = ray.hits[0].c->pCollider;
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
    c.locked = brakeMax > 0.0f && std::fabs(hold) <= brakeMax && std::fabs(drive) <= brakeMax;
    c.spinning = false;
    c.jLong = drive + brake;
    const float longMax = fwdCurve.extremumValue * fwdCurve.stiffness * c.load * dt;
    if (std::fabs(c.jLong) > longMax) {
      const float excess = std::fabs(c.jLong) - longMax;
      if (std::fabs(drive) > brakeMax) {
        c.spinning = true;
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
    body->applyForce(Bt(c.wheel->m_Hit.normal * c.load), c.rel);
    body->applyImpulse(Bt(c.fwd * c.jLong + c.side * c.jLat), c.rel);
  }
  for (const Contact& c : contacts) {
    WheelCollider* wc = c.wheel;
    const float radius = wc->m_fRadius;
    const float vAfter = Vector3::Dot(Eng(body->getVelocityInLocalPoint(c.rel)), c.fwd);
    if (c.locked && !c.spinning) wc->m_fSpin = 0.0f;
    else if (!c.spinning) wc->m_fSpin = vAfter / radius;
    wc->m_fSpinAngle = std::fmod(wc->m_fSpinAngle + wc->m_fSpin * dt * Mathf::Rad2Deg, 360.0f);
    wc->m_fRpm = wc->m_fSpin * 60.0f / (2.0f * Mathf::PI);
    wc->m_Hit.forwardSlip = (wc->m_fSpin * radius - vAfter) / std::max(std::fabs(vAfter), 1.0f);
  }
}

// ---------------------------------------------------------------------------
// Stepping and contacts
// ---------------------------------------------------------------------------
void PhysicsWorld::Impl::Step(float dt) {
  SyncAll();
  Rebalance();
  for (auto& b : pBodies)
    if (b->bInWorld) ApplyGathered(*b, dt);
  for (auto& b : pBodies)
    if (b->bInWorld && !b->bKinematic && !b->pWheels.empty()) StepWheels(*b, dt);
  for (auto& b : pBodies)
    if (b->bInWorld) b->vPreVelocity = Eng(b->pBody->getLinearVelocity());
  world.getSolverInfo().m_numIterations = Physics::defaultSolverIterations();
  world.stepSimulation(dt, 0, dt);
  for (auto& b : pBodies)
    if (b->bInWorld) WriteBack(*b);

  std::vector<TouchPair> current;
  std::vector<ContactEvent> events;
  GatherContacts(current, events);
  pTouching.swap(current);
  Deliver(events);
}

void PhysicsWorld::Impl::GatherContacts(std::vector<TouchPair>& current, std::vector<ContactEvent>& events) {
  pPoints.clear();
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
      if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      const int32_t id0 = c0->pCollider->GetInstanceID(), id1 = c1->pCollider->GetInstanceID();
      const bool flip = id1 < id0;
      PointRecord r;
      r.key = PairKey(id0, id1);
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
  std::stable_sort(pPoints.begin(), pPoints.end(), [](const PointRecord& x, const PointRecord& y) { return x.key < y.key; });

  auto bodyRef = [](ColliderProxy* c) -> Ref<Rigidbody> { return c->pBody ? c->pBody->pRigidbody : nullptr; };
  auto velocityOf = [](ColliderProxy* c) {
    return c->pBody && c->pBody->bInWorld ? c->pBody->vPreVelocity : Vector3::zero();
  };
  size_t prev = 0;
  for (size_t i = 0; i < pPoints.size();) {
    size_t end = i;
    while (end < pPoints.size() && pPoints[end].key == pPoints[i].key) ++end;
    const PointRecord& first = pPoints[i];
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
  std::vector<TouchPair> queued;
  queued.swap(pQueuedExits);
  std::vector<ContactEvent> all;
  all.reserve(queued.size() + events.size());
  for (TouchPair& p : queued) all.push_back({Physics::Phase::Exit, std::move(p), {}, {}});
  for (ContactEvent& e : events) all.push_back(std::move(e));

  std::vector<Ref<Component>> receivers;
  auto sendTo = [&](GameObject* object, const ContactEvent& e, bool sideA) {
    if (!object || !object->IsAlive() || object->IsDestroying() || !object->activeInHierarchy()) return;
    receivers.clear();
    for (const auto& c : object->components())
      if (!c->IsDestroying()) receivers.emplace_back(c.get());
    Ref<GameObject> keep(object);
    for (const Ref<Component>& r : receivers) {
      Component* c = r.Get();
      Collider* self = (sideA ? e.pair.a : e.pair.b).Get();
      Collider* other = (sideA ? e.pair.b : e.pair.a).Get();
      if (!self || !other || IsGoing(self) || IsGoing(other)) return;
      if (!keep || keep->IsDestroying() || !keep->activeInHierarchy()) return;
      if (!c || c->IsDestroying()) continue;
      if (e.pair.trigger) Physics::SendTrigger(c, e.phase, other);
      else Physics::SendCollision(c, e.phase, sideA ? e.forA : e.forB);
    }
  };
  for (const ContactEvent& e : all) {
    // A collider on its way out (destroy asked for) takes part in nothing more.
    const Collider* a = e.pair.a.Get();
    const Collider* b = e.pair.b.Get();
    if (!a || !b || IsGoing(a) || IsGoing(b)) continue;
    for (int side = 0; side < 2; ++side) {
      const bool sideA = side == 0;
      Collider* self = (sideA ? e.pair.a : e.pair.b).Get();
      if (!self || !(sideA ? e.pair.b : e.pair.a)) break;
      GameObject* own = self->gameObject();
      Rigidbody* body = (sideA ? e.pair.bodyA : e.pair.bodyB).Get();
      GameObject* bodyObject = body ? body->gameObject() : nullptr;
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
  }
}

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

PhysicsWorld* PhysicsWorld::Get() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (PhysicsWorld* w : Worlds())
    if (w->m_pImpl->pEngine == engine) return w;
  auto world = std::unique_ptr<PhysicsWorld>(new PhysicsWorld());
  world->m_pImpl->pEngine = engine;
  PhysicsWorld* raw = world.get();
  engine->AdoptSystem(std::move(world));
  return raw;
}

void PhysicsWorld::FixedStep(float dt) {
  if (dt > 0.0f) m_pImpl->Step(dt);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  Impl& w = *m_pImpl;
  if (collider.m_pProxy) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->pCollider = &collider;
  proxy->eKind = dynamic_cast<WheelCollider*>(&collider) ? ColliderProxy::Kind::Wheel : ColliderProxy::Kind::Shape;
  proxy->uIndex = w.pColliders.size();
  collider.m_pProxy = proxy.get();
  collider.m_pWorld = this;
  w.MarkDirty(*proxy);
  w.pColliders.push_back(std::move(proxy));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Impl& w = *m_pImpl;
  ColliderProxy* c = collider.m_pProxy;
  if (!c) return;
  w.QueueExits(*c);
  w.RemoveObject(*c);
  w.Detach(*c);
  if (c->bDirty) std::replace(w.pDirtyColliders.begin(), w.pDirtyColliders.end(), c, static_cast<ColliderProxy*>(nullptr));
  collider.m_pProxy = nullptr;
  collider.m_pWorld = nullptr;
  // The body must drop the shape before it goes.
  w.Flush();
  const size_t index = c->uIndex;
  std::swap(w.pColliders[index], w.pColliders.back());
  w.pColliders[index]->uIndex = index;
  w.pColliders.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.m_pProxy) m_pImpl->MarkDirty(*collider.m_pProxy);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  Impl& w = *m_pImpl;
  if (rb.m_pProxy) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->pRigidbody = &rb;
  proxy->uIndex = w.pBodies.size();
  auto empty = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, empty.get());
  proxy->pBody = std::make_unique<btRigidBody>(info);
  proxy->pBody->setUserPointer(proxy.get());
  proxy->pBody->setUserIndex(kBodyTag);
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
  attached.insert(attached.end(), b->pParts.begin(), b->pParts.end());
  attached.insert(attached.end(), b->pTriggers.begin(), b->pTriggers.end());
  attached.insert(attached.end(), b->pWheels.begin(), b->pWheels.end());
  for (ColliderProxy* c : attached) {
    w.RemoveObject(*c);
    c->pBody = nullptr;
    c->bPart = false;
    c->iChild = -1;
    w.MarkDirty(*c);
  }
  b->pParts.clear();
  b->pTriggers.clear();
  b->pWheels.clear();
  std::vector<JointProxy*> joints = b->pJoints;
  for (JointProxy* j : joints) {
    w.DropConstraint(*j);
    w.MarkDirty(*j);
  }
  if (b->bInWorld) w.world.removeRigidBody(b->pBody.get());
  b->bInWorld = false;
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
  if (rebuild || !j->pConstraint) {
    m_pImpl->MarkDirty(*j);
    return;
  }
  m_pImpl->ApplyLimits(*j);
  j->pA->pBody->activate(true);
}

void PhysicsWorld::LayerMatrixChanged() {
  for (auto& c : m_pImpl->pColliders) m_pImpl->MarkDirty(*c);
}

void PhysicsWorld::SyncTransforms() { m_pImpl->SyncAll(); }

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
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
    t = c->pBody->pBody->getWorldTransform() * c->pBody->pCompound->getChildTransform(c->iChild);
  } else if (c->bInWorld) {
    t = c->pObject->getWorldTransform();
  } else {
    return {};
  }
  btVector3 lo, hi;
  c->pShape->getAabb(t, lo, hi);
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
  if ((linear && linear->sqrMagnitude() > 0.0f) || (angular && angular->sqrMagnitude() > 0.0f)) body.activate(true);
}

void PhysicsWorld::SetBodyPose(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
  m_pImpl->Flush();
  BodyProxy* b = rb.m_pProxy;
  Transform* t = rb.transform();
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  if (!b || !b->bInWorld) return;
  const Pose pose = WorldPose(t);
  const btTransform bt = BtPose(pose.p + pose.q * b->vCom, pose.q);
  b->pBody->setWorldTransform(bt);
  b->pBody->setInterpolationWorldTransform(bt);
  if (!b->bKinematic) b->pBody->activate(true);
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
    body.forceActivationState(ISLAND_SLEEPING);
  } else {
    body.forceActivationState(b->bKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
}

float PhysicsWorld::JointAngle(const HingeJoint& joint) {
  m_pImpl->Flush();
  return joint.m_pProxy ? m_pImpl->HingeAngle(*joint.m_pProxy) : 0.0f;
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
namespace {

struct SweepQuery : btCollisionWorld::ConvexResultCallback, QueryBase {
  bool all;
  struct Hit {
    ColliderProxy* c;
    float fraction;
    btVector3 point, normal;
  };
  std::vector<Hit> hits;
  SweepQuery(const PhysicsWorld::Filter& f, bool everyHit) : QueryBase(f, nullptr), all(everyHit) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return WantsObject(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderProxy* c = PartOf(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!Wants(c)) return m_closestHitFraction;
    // Overlapping at the start is not a hit of the sweep.
    if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!all) {
      m_closestHitFraction = r.m_hitFraction;
      hits.assign(1, {c, float(r.m_hitFraction), r.m_hitPointLocal, n});
      return r.m_hitFraction;
    }
    for (Hit& h : hits)
      if (h.c == c) {
        if (r.m_hitFraction < h.fraction) h = {c, float(r.m_hitFraction), r.m_hitPointLocal, n};
        return m_closestHitFraction;
      }
    hits.push_back({c, float(r.m_hitFraction), r.m_hitPointLocal, n});
    return m_closestHitFraction;
  }
};

struct OverlapQuery : btCollisionWorld::ContactResultCallback, QueryBase {
  uint32_t stamp;
  const btCollisionObject* self;
  bool (*visit)(void*, Collider*);
  void* context;
  bool done = false;
  OverlapQuery(const PhysicsWorld::Filter& f, uint32_t s, const btCollisionObject* me, bool (*v)(void*, Collider*),
               void* ctx)
      : QueryBase(f, nullptr), stamp(s), self(me), visit(v), context(ctx) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return !done && WantsObject(proxy); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (done) return 0;
    const bool firstIsSelf = w0->getCollisionObject() == self;
    ColliderProxy* c = firstIsSelf ? PartOfWrap(w1, i1) : PartOfWrap(w0, i0);
    if (!Wants(c) || c->uStamp == stamp) return 0;
    c->uStamp = stamp;
    if (!visit(context, c->pCollider)) done = true;
    return 0;
  }
};

// Ray-box slab test: the parameter at which a ray leaves the box, or -1 when it misses.
float ExitDistance(const btVector3& lo, const btVector3& hi, Vector3 o, Vector3 d) {
  float t0 = 0.0f, t1 = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float l = float(lo[i]), h = float(hi[i]);
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < l || o[i] > h) return -1.0f;
      continue;
    }
    float a = (l - o[i]) / d[i], b = (h - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return -1.0f;
  }
  return t1;
}

}  // namespace

namespace {
// Length of the part of a cast that can meet anything: the cast clipped to
// the world's bounds (grown by the cast shape's reach). Zero: nothing to meet.
float CastLength(btDbvtBroadphase& broadphase, Vector3 origin, Vector3 dir, float maxDistance, float reach) {
  if (!(maxDistance > 0.0f)) return 0.0f;
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  if (lo.x() > hi.x()) return 0.0f;
  const btVector3 grow(reach + 0.01f, reach + 0.01f, reach + 0.01f);
  const float exit = ExitDistance(lo - grow, hi + grow, origin, dir);
  if (exit < 0.0f) return 0.0f;
  return std::min({maxDistance, exit + 0.01f, kFarAway});
}

RaycastHit MakeHit(ColliderProxy* c, Vector3 point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.collider = c->pCollider;
  h.point = point;
  h.normal = Eng(normal).normalized();
  h.distance = distance;
  return h;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter, RaycastHit* hit) {
  Impl& w = *m_pImpl;
  w.PrepareQuery();
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return false;
  const float length = CastLength(w.broadphase, origin, d, maxDistance, 0.0f);
  if (length <= 0.0f) return false;
  const btVector3 from = Bt(origin), to = Bt(origin + d * length);
  RayQuery q(filter, false, from, to);
  w.world.rayTest(from, to, q);
  if (q.hits.empty()) return false;
  if (hit) {
    const auto& h = q.hits[0];
    *hit = MakeHit(h.c, origin + d * (h.fraction * length), h.normal, h.fraction * length);
  }
  return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                              std::vector<RaycastHit>& hits) {
  Impl& w = *m_pImpl;
  hits.clear();
  w.PrepareQuery();
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return;
  const float length = CastLength(w.broadphase, origin, d, maxDistance, 0.0f);
  if (length <= 0.0f) return;
  const btVector3 from = Bt(origin), to = Bt(origin + d * length);
  RayQuery q(filter, true, from, to);
  w.world.rayTest(from, to, q);
  std::sort(q.hits.begin(), q.hits.end(), [](const RayQuery::Hit& a, const RayQuery::Hit& b) { return a.fraction < b.fraction; });
  for (const auto& h : q.hits) hits.push_back(MakeHit(h.c, origin + d * (h.fraction * length), h.normal, h.fraction * length));
}

namespace {
template <class Shape>
bool Sweep(PhysicsWorld::Impl& w, const Shape& shape, Vector3 origin, Quaternion rotation, Vector3 direction,
           float maxDistance, float reach, const PhysicsWorld::Filter& filter, bool all, std::vector<RaycastHit>& out) {
  out.clear();
  w.PrepareQuery();
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return false;
  const float length = CastLength(w.broadphase, origin, d, maxDistance, reach);
  if (length <= 0.0f) return false;
  SweepQuery q(filter, all);
  const btQuaternion r = Bt(rotation.normalized());
  w.world.convexSweepTest(&shape, btTransform(r, Bt(origin)), btTransform(r, Bt(origin + d * length)), q);
  std::sort(q.hits.begin(), q.hits.end(), [](const SweepQuery::Hit& a, const SweepQuery::Hit& b) { return a.fraction < b.fraction; });
  for (const auto& h : q.hits) out.push_back(MakeHit(h.c, Eng(h.point), h.normal, h.fraction * length));
  return !out.empty();
}
}  // namespace

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, const Filter& filter,
                              RaycastHit* hit) {
  const btSphereShape shape(std::max(radius, 0.0001f));
  std::vector<RaycastHit> hits;
  if (!Sweep(*m_pImpl, shape, origin, Quaternion::identity(), direction, maxDistance, radius, filter, false, hits))
    return false;
  if (hit) *hit = hits[0];
  return true;
}

void PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 const Filter& filter, std::vector<RaycastHit>& hits) {
  const btSphereShape shape(std::max(radius, 0.0001f));
  std::vector<RaycastHit> swept;
  Sweep(*m_pImpl, shape, origin, Quaternion::identity(), direction, maxDistance, radius, filter, true, swept);
  // Colliders overlapping the start first, as the engine reports them.
  hits.clear();
  const Vector3 back = -direction.normalized();
  OverlapSphere(origin, radius, filter, [&](Collider* c) {
    RaycastHit h;
    h.collider = c;
    h.normal = back;
    hits.push_back(h);
    return true;
  });
  for (RaycastHit& h : swept) {
    const bool started = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
    if (!started) hits.push_back(std::move(h));
  }
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                           float maxDistance, const Filter& filter, RaycastHit* hit) {
  const Vector3 half = Vector3::Max(Abs(halfExtents), Vector3{0.0005f, 0.0005f, 0.0005f});
  btBoxShape shape(Bt(half));
  shape.setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
  std::vector<RaycastHit> hits;
  if (!Sweep(*m_pImpl, shape, center, orientation, direction, maxDistance, half.magnitude(), filter, false, hits))
    return false;
  if (hit) *hit = hits[0];
  return true;
}

void PhysicsWorld::Overlap(bool box, Vector3 center, Vector3 extents, Quaternion orientation, const Filter& filter,
                           bool (*visit)(void*, Collider*), void* context) {
  Impl& w = *m_pImpl;
  w.PrepareQuery();
  std::unique_ptr<btConvexShape> shape;
  if (box) {
    const Vector3 half = Vector3::Max(Abs(extents), Vector3{0.0005f, 0.0005f, 0.0005f});
    auto b = std::make_unique<btBoxShape>(Bt(half));
    b->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
    shape = std::move(b);
  } else {
    shape = std::make_unique<btSphereShape>(std::max(extents.x, 0.0001f));
  }
  btCollisionObject probe;
  probe.setCollisionShape(shape.get());
  probe.setWorldTransform(BtPose(center, orientation.normalized()));
  OverlapQuery q(filter, ++w.uStamp, &probe, visit, context);
  w.world.contactTest(&probe, q);
}

}  // namespace torvane
