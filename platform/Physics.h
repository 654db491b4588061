#pragma once
// Physics queries and settings, and the records the physics hands to game
// code: ray and sweep hits, contacts. One physics world per engine holds the
// colliders of every loaded scene and is stepped at the fixed step (after
// FixedUpdate); trigger and contact callbacks follow each step.
//
// Layers: a collider is on its object's layer (0..31). Two colliders meet
// only when the layer-collision matrix lets their layers meet. Queries take a
// layer mask (bit n = layer n) and say whether trigger colliders count.
//
// A query never returns a collider that is disabled, destroyed or being
// destroyed, or whose object is inactive. The ray and sweep All and NonAlloc
// variants give their hits nearest first, one hit per collider.
//
// Contacts and triggers: a pair reports when a body takes part (a trigger
// with any body, kinematic or not; two solid colliders when one body is
// dynamic). Callbacks go to every component of both colliders' objects, and
// of their bodies' objects, disabled components included; exits when a
// collider is disabled or deactivated; nothing more once a collider is being
// destroyed.
//
// Transforms moved by code reach the physics at the next fixed step, or at
// once with SyncTransforms (every query does it itself while
// autoSyncTransforms is set). A layer change takes effect the same way.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

// What a ray or a sweep hit.
struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;   // for sweeps: on the surface hit
  Vector3 normal;  // surface normal at the point, facing the query
  float distance = 0.0f;

  // The body the collider belongs to, or null.
  Rigidbody* rigidbody() const;
  // The body's transform when there is one, else the collider's.
  Transform* transform() const;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;           // points from the other collider towards this one
  float separation = 0.0f;  // negative while they overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// A contact as seen by one side: everything named here is the other side's.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // null for a collider without a body
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;  // the other side's velocity minus this side's, before the step
  Vector3 impulse;           // total impulse of the step on this side

  // The other body's object when it has one, else the other collider's.
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

class Physics {
 public:
  // Casts default to every layer but "Ignore Raycast" (2); overlaps to all.
  static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int32_t AllLayers = ~0;

  // ---- settings ----
  static Vector3 gravity() { return s_vGravity; }
  static void SetGravity(Vector3 g) { s_vGravity = g; }
  // Whether queries asked with UseGlobal hit trigger colliders.
  static bool queriesHitTriggers() { return s_bQueriesHitTriggers; }
  static void SetQueriesHitTriggers(bool hit) { s_bQueriesHitTriggers = hit; }
  static int defaultSolverIterations() { return s_iSolverIterations; }
  static void SetDefaultSolverIterations(int iterations) { s_iSolverIterations = iterations < 1 ? 1 : iterations; }
  static bool autoSyncTransforms() { return s_bAutoSyncTransforms; }
  static void SetAutoSyncTransforms(bool sync) { s_bAutoSyncTransforms = sync; }
  // Pushes moved transforms (and new or changed colliders) to the physics now.
  static void SyncTransforms();

  // Layer-collision matrix: every pair of layers meets unless told otherwise.
  // Numbers outside 0..31 change nothing.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Bits of the layers that a layer meets.
  static uint32_t LayerCollisionMask(int layer) { return s_aLayerMasks[static_cast<size_t>(layer & 31)]; }

  // Phase of a trigger or contact callback.
  enum class Phase : uint8_t { Enter, Stay, Exit };

  // ---- queries ----
  // maxDistance may be infinite. A ray that starts inside a convex collider
  // does not hit it; mesh colliders are hit on their front faces only.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                            int32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hits that fit into results; returns how many were written.
  static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A ray from start to end.
  static bool Linecast(Vector3 start, Vector3 end, int32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Sweeps. A collider the shape already overlaps where it starts is not
  // reported by the single casts; the All variant reports it with distance 0,
  // point zero and the normal opposite to the direction, as the engine does.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = Mathf::Infinity,
                                               int32_t layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hitInfo,
                      Quaternion orientation = Quaternion::identity(), float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Overlaps: colliders touching or inside the volume.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Into the caller's array; at most results.size() colliders (which ones is
  // decided by the broadphase), returns how many were written.
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int32_t layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(),
                                           int32_t layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

 private:
  friend class PhysicsWorld;

  static bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && s_bQueriesHitTriggers);
  }

  // The callbacks themselves (Physics may call them).
  static void SendTrigger(Component* receiver, Phase phase, Collider* other);
  static void SendCollision(Component* receiver, Phase phase, const Collision& collision);

  static inline Vector3 s_vGravity{0.0f, -9.81f, 0.0f};
  static inline bool s_bQueriesHitTriggers = true;
  static inline int s_iSolverIterations = 6;
  static inline bool s_bAutoSyncTransforms = false;
  static inline uint32_t s_aLayerMasks[32] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                              ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                              ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

}  // namespace torvane
