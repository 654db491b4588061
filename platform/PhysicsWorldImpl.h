#pragma once
// Private to the physics world's own files (platform/PhysicsWorld*.cpp): the
// Bullet side of the components, the world's state, and the queries that rays
// and casts share. The public face is platform/PhysicsWorld.h.

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/GameObject.h"
#include "platform/HingeJoint.h"
#include "platform/PhysicsWorld.h"
#include "platform/PhysicsWorldBroadphase.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace torvane {

// ---------------------------------------------------------------------------
// Conversions and placement helpers
// ---------------------------------------------------------------------------
namespace physics_impl {

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Eng(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Eng(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform BtPose(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }

inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float MaxAbs(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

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
inline bool FoldPose(const Transform* t, const Transform* base, Vector3 baseScale, Pose& out,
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

// Whether no transform from t up to base (excluded) changed after stamp. Up
// to the root, Transform::UnchangedSince reads the stamp table instead.
inline bool UnchangedSince(const Transform* t, const Transform* base, uint64_t stamp) {
  if (stamp == 0) return false;
  for (; t != base; t = t->parent())
    if (!t || t->changeStamp() > stamp) return false;
  return true;
}

// FoldPose of t in the world, through the placements kept on the transforms:
// the bodies of one skeleton share the folding of their common ancestors
// while nothing moves (one sync pass). The same operations in the same order
// as FoldPose, so the same result to the bit.
inline const Transform::Folded& FoldWorld(const Transform* t) {
  Transform::Folded& f = t->folded();
  const uint64_t now = Transform::LastChangeStamp() + 1;  // a new transform's 0 never matches
  if (f.stamp == now) return f;
  Vector3 p;
  Quaternion q;
  Vector3 s = Vector3::one();
  if (const Transform* parent = t->parent()) {
    const Transform::Folded& above = FoldWorld(parent);
    p = above.p;
    q = above.q;
    s = above.s;
  }
  f.p = p + q * Vector3::Scale(s, t->localPosition());
  f.q = q * t->localRotation();
  f.s = Vector3::Scale(s, t->localScale());
  f.stamp = now;
  return f;
}

inline Pose WorldPose(const Transform* t) {
  const Transform::Folded& f = FoldWorld(t);
  Pose pose;
  pose.p = f.p;
  pose.q = f.q;
  pose.s = f.s;
  return pose;
}

// Whether chain (as FoldPose fills it: t first, then up to the root) is still
// t's way to the root.
inline bool ChainIs(const Transform* t, const std::vector<const Transform*>& chain) {
  size_t i = 0;
  for (; t; t = t->parent(), ++i)
    if (i >= chain.size() || chain[i] != t) return false;
  return i == chain.size();
}

inline bool SameTransform(const btTransform& a, const btTransform& b) {
  auto same = [](const btVector3& x, const btVector3& y) { return x.x() == y.x() && x.y() == y.y() && x.z() == y.z(); };
  return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
         same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

inline bool IsGoing(const Component* c) { return c->IsDestroying() || c->gameObject()->IsDestroying(); }

inline uint64_t PairKey(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(uint32_t(a)) << 32) | uint64_t(uint32_t(b));
}

// User index of our collision objects (Bullet's default is -1).
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
inline bool IsOurs(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderTag || o->getUserIndex() == kBodyTag;
}
// Solid contacts count as touching a little before they overlap, so a body
// at rest stays in contact; triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kFarAway = 1.0e6f;

}  // namespace physics_impl

using namespace physics_impl;

// ---------------------------------------------------------------------------
// Proxies: the physics side of the components
// ---------------------------------------------------------------------------
namespace detail {

struct BodyProxy;

// What every step reads of a collider comes first.
struct ColliderProxy {
  enum class Kind : uint8_t { Shape, Wheel };
  Collider* pCollider = nullptr;
  uint32_t uSlot = Transform::kNoSlot;  // its transform's in the stamp table
  Kind eKind = Kind::Shape;
  bool bPart = false;     // a solid part of the body's compound
  bool bInWorld = false;  // its own object is in the world
  bool bPassive = false;  // in the broadphase tree that is only met (static solids)
  bool bQuiet = false;    // a trigger no one heard when it was placed: in a quiet tree
  // Change stamp (Transform) as of which pose was last found good; 0: look.
  uint64_t uPoseStamp = 0;
  size_t uIndex = 0;  // in the world's list
  BodyProxy* pBody = nullptr;
  int iChild = -1;
  bool bDirty = false;
  bool bTrigger = false;
  int iLayer = 0;
  uint32_t uStamp = 0;      // last query that reported it
  uint32_t uTouchStep = 0;  // last contact gathering that found it touching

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

  // Placement last pushed: world pose (own object) or pose in the body's frame (parts).
  Pose pose;
  std::vector<const Transform*> pChain;
};

struct JointProxy;

// What every step reads of a body comes first, on one cache line: a crowd's
// thousands of hit boxes standing still cost that line each.
struct alignas(64) BodyProxy {
  Transform* pTransform = nullptr;      // the body's, kept at hand for the per-step walks
  uint64_t uPoseStamp = 0;              // change stamp as of which pose and the parts' were good; 0: look
  uint32_t uSlot = Transform::kNoSlot;  // the body transform's in the stamp table
  bool bInWorld = false;
  bool bDirty = false;
  bool bKinematic = false;
  bool bTouched = false;       // MovePosition or MoveRotation since the last sync
  bool bPartsOnBody = false;   // every solid part is on the body's own object
  uint32_t uSteppedAt = 0;     // step whose part a kinematic body did in the sync (see Step)
  bool bPassive = false;       // in the broadphase tree that is only met (kinematic bodies)
  bool bWritePending = false;  // a MovePosition/MoveRotation to write back
  // Kinematic bodies: the bounds are due after a move, and the velocity of
  // the move is measured in the next step and the one after (back to zero).
  bool bAabbDue = false;  // on the world's list of bounds due (see Impl::Moved)
  uint8_t iKinematicSaves = 0;

  Rigidbody* pRigidbody = nullptr;
  size_t uIndex = 0;
  std::vector<ColliderProxy*> pWheels;
  std::unique_ptr<btRigidBody> pBody;
  std::unique_ptr<btCompoundShape> pCompound;
  std::vector<ColliderProxy*> pParts;
  std::vector<ColliderProxy*> pTriggers;
  std::vector<JointProxy*> pJoints;  // joints that use this body
  Vector3 vCom;                      // centre of mass in the body frame
  bool bDetect = true;
  Pose pose;  // body transform's pose last pushed or written
  // Velocity before the step, as of step uPreStep; a kinematic body with no
  // move to measure keeps its velocity through the step and reads it then.
  Vector3 vPreVelocity;
  uint32_t uPreStep = 0;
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

namespace physics_impl {

inline ColliderProxy* PartOf(const btCollisionObject* o, int child) {
  if (!o) return nullptr;
  switch (o->getUserIndex()) {
    case kColliderTag: return static_cast<ColliderProxy*>(o->getUserPointer());
    case kBodyTag: {
      auto* b = static_cast<BodyProxy*>(o->getUserPointer());
      if (child >= 0 && static_cast<size_t>(child) < b->pParts.size()) return b->pParts[static_cast<size_t>(child)];
      return b->pParts.size() == 1 ? b->pParts[0] : nullptr;
    }
    default: return nullptr;
  }
}

inline ColliderProxy* PartOfWrap(const btCollisionObjectWrapper* w, int index) {
  if (!w) return nullptr;
  if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<ColliderProxy*>(p);
  return PartOf(w->getCollisionObject(), index);
}

inline BodyProxy* BodyOfObject(const btCollisionObject* o) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer())->pBody;
  return nullptr;
}

// Material combination: the stronger mode of the two wins, as the engine's.
inline int CombinePriority(PhysicMaterialCombine c) {
  switch (c) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  return 0;
}
inline float Combine(float a, float b, PhysicMaterialCombine ca, PhysicMaterialCombine cb) {
  const PhysicMaterialCombine c = CombinePriority(ca) >= CombinePriority(cb) ? ca : cb;
  switch (c) {
    case PhysicMaterialCombine::Average: return 0.5f * (a + b);
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}

inline const PhysicMaterial& MaterialOf(const ColliderProxy* p) {
  static const PhysicMaterial s_default;
  if (p && p->pCollider && p->pCollider->sharedMaterial()) return *p->pCollider->sharedMaterial();
  return s_default;
}

inline bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) {
  const PhysicMaterial& a = MaterialOf(PartOfWrap(w0, i0));
  const PhysicMaterial& b = MaterialOf(PartOfWrap(w1, i1));
  cp.m_combinedFriction = Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
  cp.m_combinedRestitution = Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
  return true;
}

// The broadphase tree of an object, fixed while it is in the world. Static
// solids and kinematic bodies start no pair: they meet only dynamic bodies and
// triggers. Two triggers no one hears make no pair either (see PairFilter).
inline SplitBroadphase::Kind TreeKind(const void* client) {
  const auto* o = static_cast<const btCollisionObject*>(client);
  switch (o->getUserIndex()) {
    case kColliderTag: {
      const auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
      if (c->bQuiet) return SplitBroadphase::Kind::Quiet;
      return c->bPassive ? SplitBroadphase::Kind::Passive : SplitBroadphase::Kind::Active;
    }
    case kBodyTag:
      return static_cast<const BodyProxy*>(o->getUserPointer())->bPassive ? SplitBroadphase::Kind::Passive
                                                                          : SplitBroadphase::Kind::Active;
    default: return SplitBroadphase::Kind::Active;
  }
}

// Whether contact messages of c reach a component: on its own object or on
// its body's.
inline bool Heard(const ColliderProxy& c) {
  if (c.pCollider->gameObject()->HearsContacts()) return true;
  return c.pBody && c.pBody->pRigidbody->gameObject()->HearsContacts();
}

inline bool LayersMeet(int a, int b) { return (Physics::LayerCollisionMask(a) >> (b & 31)) & 1u; }

// Parts of compounds: each part meets only the layers its own layer meets.
inline bool ChildPairWanted(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderProxy*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderProxy*>(s1->getUserPointer());
  if (!a || !b) return true;
  return LayersMeet(a->iLayer, b->iLayer);
}

}  // namespace physics_impl

// ---------------------------------------------------------------------------
// Pair filter: only pairs that can push or report are kept
// ---------------------------------------------------------------------------
namespace physics_impl {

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
    const bool trigger =
        (o0->getUserIndex() == kColliderTag && static_cast<const ColliderProxy*>(o0->getUserPointer())->bTrigger) ||
        (o1->getUserIndex() == kColliderTag && static_cast<const ColliderProxy*>(o1->getUserPointer())->bTrigger);
    // Triggers report when a body is involved and someone hears it (pairs of
    // a collider that gains a listener are looked for again then); solids
    // meet when one is dynamic.
    if (trigger) {
      if (!b0 && !b1) return false;
      if (o0->getUserIndex() != kColliderTag || o1->getUserIndex() != kColliderTag) return true;
      return Heard(*static_cast<const ColliderProxy*>(o0->getUserPointer())) ||
             Heard(*static_cast<const ColliderProxy*>(o1->getUserPointer()));
    }
    return (b0 && !b0->bKinematic) || (b1 && !b1->bKinematic);
  }
};

}  // namespace physics_impl

// ---------------------------------------------------------------------------
// Narrow phase of triggers
// ---------------------------------------------------------------------------
namespace physics_impl {

// A trigger only asks whether it overlaps: for spheres and capsules (the
// characters' own volumes) that is a distance between two segments, worked
// out here without the contact manifold Bullet would build and keep.
// Everything else goes the usual way.
class WorldDispatcher final : public btCollisionDispatcher {
 public:
  explicit WorldDispatcher(btCollisionConfiguration* config);
  struct Overlap {
    ColliderProxy* a;
    ColliderProxy* b;
  };
  std::vector<Overlap> pTriggerOverlaps;  // found by the last narrow phase

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

}  // namespace physics_impl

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
  uint32_t order;  // as gathered: points of one pair keep it
  ColliderProxy* a;
  ColliderProxy* b;
  Vector3 point, normalToA, impulseToA;
  float separation;
};

namespace physics_impl {

// The dynamics world, minus the upkeep of kinematic bodies that did not move
// (a crowd's hit boxes standing still cost nothing per step) and of bodies
// with no solid part, which nothing can meet (a crowd's bodies whose own
// volume is a trigger).
class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Kinematic bodies whose bounds are due, kept by the world.
  std::vector<BodyProxy*>* pAabbDue = nullptr;

  // The dynamic bodies and the kinematic ones that moved, in the order of the
  // world's list (the order the trees and the pair cache see them in), without
  // a walk over everything else. Colliders of their own are placed in the
  // tree when they move.
  void updateAabbs() override { UpdateBounds(true); }

  // The bounds of the kinematic bodies that moved (and of the dynamic ones,
  // in a step), in the world's order.
  void UpdateBounds(bool dynamicToo) {
    // One bit per place in the world's list, walked in order.
    m_pDue.assign(static_cast<size_t>(m_collisionObjects.size()) / 64 + 1, 0);
    auto due = [&](const btCollisionObject* o) {
      const auto i = static_cast<size_t>(o->getWorldArrayIndex());
      m_pDue[i / 64] |= uint64_t(1) << (i % 64);
    };
    for (int i = 0; i < (dynamicToo ? m_nonStaticRigidBodies.size() : 0); ++i) {
      btRigidBody* o = m_nonStaticRigidBodies[i];
      if (o->isStaticOrKinematicObject()) continue;
      if (o->getUserIndex() == kBodyTag && static_cast<BodyProxy*>(o->getUserPointer())->pParts.empty()) continue;
      if (m_forceUpdateAllAabbs || o->isActive()) due(o);
    }
    for (BodyProxy* b : *pAabbDue) {
      b->bAabbDue = false;
      if (b->bInWorld && !b->pParts.empty()) due(b->pBody.get());
    }
    pAabbDue->clear();
    // Every kinematic body's bounds follow its placement again.
    static_cast<SplitBroadphase*>(m_broadphasePairCache)->SetBoundsCurrent(true);
    for (size_t w = 0; w < m_pDue.size(); ++w)
      for (uint64_t bits = m_pDue[w]; bits; bits &= bits - 1)
        updateSingleAabb(m_collisionObjects[static_cast<int>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)))]);
  }

  // Kinematic bodies are not on the list this walks: Step measures their
  // moves itself.
  void saveKinematicState(btScalar) override {}

 private:
  std::vector<uint64_t> m_pDue;
};

}  // namespace physics_impl

struct PhysicsWorld::Impl {
  Engine* pEngine = nullptr;
  btDefaultCollisionConfiguration config;
  WorldDispatcher dispatcher{&config};
  SplitBroadphase broadphase{&TreeKind};
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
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
  // Counts the contact gatherings; a collider not stamped by the last one is
  // in no pair of pTouching, which only shrinks until the next.
  uint32_t uTouchStep = 0;
  uint32_t uStepCount = 0;  // steps begun
  std::vector<TouchPair> pQueuedExits;
  // Lists of one step, kept for their room.
  std::vector<TouchPair> pStepTouching;
  std::vector<ContactEvent> pStepEvents;
  std::vector<TouchPair> pDeliverExits;
  std::vector<Ref<Component>> pReceivers;
  std::vector<PointRecord> pPoints;
  std::vector<const Transform*> pScratchChain;

  // Overlap queries gather before they visit; one list per depth of queries
  // asked from inside a visit.
  struct OverlapFound {
    int32_t id;
    Collider* collider;
  };
  std::vector<std::vector<OverlapFound>> pOverlapLists;
  size_t uOverlapDepth = 0;

  Impl();
  ~Impl();

  // ---- dirty bookkeeping ----
  void MarkDirty(ColliderProxy& c);
  void MarkDirty(BodyProxy& b);
  void MarkDirty(JointProxy& j);
  void Flush();
  void PrepareQuery();

  // Objects inserted one by one leave the broadphase trees lopsided; after a
  // large batch of insertions (a level or many templates built) the trees are
  // rebuilt, which makes ray traversal cheaper.
  size_t uInsertedSinceRebalance = 0;
  void Rebalance();

  // ---- colliders ----
  BodyProxy* ResolveBody(const Collider& c);
  void RemoveObject(ColliderProxy& c);
  void Detach(ColliderProxy& c);

  // A part's old shape stays alive until its body has dropped it (the body
  // is rebuilt later in the same flush).
  struct RetiredShape {
    std::unique_ptr<btCollisionShape> shape, inner;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<int> indices;
    std::vector<btScalar> vertices;
  };
  std::vector<RetiredShape> pRetired;

  bool BuildShape(ColliderProxy& c, Vector3 scale, bool forBody);
  bool BuildMesh(ColliderProxy& c, const MeshCollider& mesh, Vector3 scale, bool forBody);

  static int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }
  static int MaskOf(int layer) { return static_cast<int>(Physics::LayerCollisionMask(layer)); }

  void BuildCollider(ColliderProxy& c);

  // ---- bodies ----
  void RebuildBody(BodyProxy& b);
  void ApplyConstraints(BodyProxy& b);
  Vector3 MaskLinear(const BodyProxy& b, Vector3 v) const;
  Vector3 MaskAngular(const BodyProxy& b, Vector3 v) const;

  // ---- joints ----
  void DropConstraint(JointProxy& j);
  void BuildJoint(JointProxy& j);

  // Hinge angle, degrees, positive for this body turning by the axis.
  float HingeAngle(const JointProxy& j) const;
  void ApplyLimits(JointProxy& j);

  // ---- transform sync ----
  bool ChainSame(const std::vector<const Transform*>& a, const std::vector<const Transform*>& b) const;

  // Colliders with their own object: static ones and triggers.
  void SyncOwnObject(ColliderProxy& c);
  // With a step's dt, a kinematic body also does its part of the step while
  // it is at hand (see Step).
  void SyncBody(BodyProxy& b, float stepDt = 0.0f);
  void SyncAll(float stepDt = 0.0f);

  // ---- forces ----
  void ApplyGathered(BodyProxy& b, float dt);
  static void ClearGathered(Rigidbody& rb);
  // A kinematic body was placed: its bounds are due, and its move is
  // measured in this step and the next (back to rest).
  void Moved(BodyProxy& b) {
    // Its bounds are behind its placement until the next step's pass.
    broadphase.SetBoundsCurrent(false);
    if (!b.bAabbDue) {
      b.bAabbDue = true;
      pAabbDue.push_back(&b);
    }
    b.iKinematicSaves = 2;
  }
  void DropAabbDue(BodyProxy& b) {
    if (!b.bAabbDue) return;
    std::erase(pAabbDue, &b);
    b.bAabbDue = false;
  }
  std::vector<BodyProxy*> pAabbDue;
  size_t uWheelColliders = 0;  // of pColliders
  // By place in pColliders: whether it is a shape with an object of its own
  // (what the sync walks), so the walk does not touch the parts of bodies.
  std::vector<uint8_t> pOwnObjects;
  void SetPart(ColliderProxy& c, bool part) {
    c.bPart = part;
    pOwnObjects[c.uIndex] = c.eKind == ColliderProxy::Kind::Shape && !part;
  }
  // Of the step's sync: the bodies whose part of the step is still to do, and
  // those that did it but have a move to write back.
  std::vector<BodyProxy*> pUnstepped;
  std::vector<BodyProxy*> pWriters;
  // Measures a kinematic body's move for the step, when one is due.
  static void SaveKinematic(BodyProxy& b, float dt);
  // A kinematic body's part of the step, done in the sync: the velocity
  // before the step and the measure of its move.
  void StepKinematic(BodyProxy& b, float dt) {
    if (b.iKinematicSaves > 0) {
      b.vPreVelocity = Eng(b.pBody->getLinearVelocity());
      b.uPreStep = uStepCount;
    }
    SaveKinematic(b, dt);
    b.uSteppedAt = uStepCount;
  }
  // Takes a body's object out of the world, as it was put in.
  void TakeOut(BodyProxy& b);

  // ---- wheels (PhysicsWorldRays.cpp) ----
  void StepWheels(BodyProxy& b, float dt);

  // ---- after the step ----
  void WriteBack(BodyProxy& b);

  // ---- stepping and contacts (PhysicsWorldStep.cpp) ----
  void Step(float dt);
  void GatherContacts(std::vector<TouchPair>& current, std::vector<ContactEvent>& events);
  void Deliver(std::vector<ContactEvent>& events);

  // ---- removal ----
  void QueueExits(ColliderProxy& c);
};

// ---------------------------------------------------------------------------
// Queries shared by rays and casts (PhysicsWorldRays.cpp)
// ---------------------------------------------------------------------------
namespace physics_impl {

// The ray against one collider's shape placed at t. False: not a primitive
// (Bullet tests it). Otherwise hit tells whether it was hit.
bool RayPrimitive(const ColliderProxy& c, const btTransform& place, const btVector3& from, const btVector3& to,
                  bool& hit, btScalar& fraction, btVector3& normal);

bool IsPrimitive(const ColliderProxy* c);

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
  std::vector<Hit> hits;  // every hit; only for all
  // The closest hit, kept without the heap: one ray per bullet per frame.
  Hit closest{};
  bool hasClosest = false;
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
      closest = {c, float(fraction), normal};
      hasClosest = true;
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

}  // namespace physics_impl

}  // namespace torvane
