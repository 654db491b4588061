/*
 * Answers physics questions by passing each one to the current engine's PhysicsWorld, looked up
 * anew on every call. PhysicsWorld::Get makes the world when there is none yet and returns null
 * without an engine; a query then yields false, 0 or an empty vector. Layer mask and trigger
 * choice are folded into one filter on the way. The layer matrix is a static table edited here, so
 * it keeps its values with no world about, and a change to it is announced to the world.
 */
#include "platform/Physics.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

// ---- records ----
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* body = rigidbody()) return body->transform();
  return collider ? collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
  if (Rigidbody* body = rigidbody.Get()) return body->gameObject();
  return collider ? collider->gameObject() : nullptr;
}

// Goes through gameObject(), so both accessors agree on whether the body or the collider stands
// for the other side.
Transform* Collision::transform() const {
  GameObject* object = gameObject();
  return object ? object->transform() : nullptr;
}

// ---- settings ----
void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->SyncTransforms();
}

// Writes both halves of the matrix so that it stays symmetric. Ignoring layers 3 and 5 clears bit
// 5 in the mask of layer 3 and bit 3 in the mask of layer 5; with layer1 equal to layer2 both
// writes touch the same bit.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  const uint32_t before1 = s_aLayerMasks[layer1], before2 = s_aLayerMasks[layer2];
  if (ignore) {
    s_aLayerMasks[layer1] &= ~(1u << layer2);
    s_aLayerMasks[layer2] &= ~(1u << layer1);
  } else {
    s_aLayerMasks[layer1] |= 1u << layer2;
    s_aLayerMasks[layer2] |= 1u << layer1;
  }
  // Stops when neither mask changed, because LayerMatrixChanged marks every collider dirty.
  if (before1 == s_aLayerMasks[layer1] && before2 == s_aLayerMasks[layer2]) return;
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->LayerMatrixChanged();
}

// One half is enough to read, as IgnoreLayerCollision writes both. A number outside 0..31 answers
// false, meaning not ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return ((s_aLayerMasks[layer1] >> layer2) & 1u) == 0;
}

// ---- callbacks ----
void Physics::SendTrigger(Component* receiver, Phase phase, Collider* other) {
  // An enum switch without a default, so compilers can warn when a new Phase has no callback here.
  switch (phase) {
    case Phase::Enter: receiver->OnTriggerEnter(other); break;
    case Phase::Stay: receiver->OnTriggerStay(other); break;
    case Phase::Exit: receiver->OnTriggerExit(other); break;
  }
}

void Physics::SendCollision(Component* receiver, Phase phase, const Collision& collision) {
  switch (phase) {
    case Phase::Enter: receiver->OnCollisionEnter(collision); break;
    case Phase::Stay: receiver->OnCollisionStay(collision); break;
    case Phase::Exit: receiver->OnCollisionExit(collision); break;
  }
}

// ---- queries ----
namespace {
// The cast keeps the bits: AllLayers (-1) becomes 0xFFFFFFFF and DefaultRaycastLayers becomes
// 0xFFFFFFFB. Callers resolve the trigger choice first, since HitsTriggers is private to Physics
// and out of reach of this free function.
PhysicsWorld::Filter MakeFilter(int32_t layerMask, bool hitTriggers) {
  return {static_cast<uint32_t>(layerMask), hitTriggers};
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Get();
  return world &&
         world->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, HitsTriggers(triggers)), nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Get();
  // Without a world the call is cut short and hitInfo keeps what the caller had in it, so read it
  // only after a true result.
  return world &&
         world->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, HitsTriggers(triggers)), &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->RaycastAll(origin, direction, maxDistance, MakeFilter(layerMask, HitsTriggers(triggers)), hits);
  return hits;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
  // Collects every hit first, because the ones kept must be the nearest and RaycastAll gives them
  // in that order. With 5 hits and room for 3, the first 3 are moved over and 3 is returned;
  // entries of results beyond the count are not written.
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  const size_t n = std::min(hits.size(), results.size());
  // This is the range algorithm std::move, which moves n elements, not the cast of the same name.
  std::move(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), results.begin());
  return static_cast<int>(n);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int32_t layerMask, QueryTriggerInteraction triggers) {
  const Vector3 d = end - start;
  // The direction goes in unnormalised and its length is the limit: from (0,0,0) to (0,0,4) it
  // passes (0,0,4) and 4. The limit is therefore meant in world units, not in multiples of d.
  return Raycast(start, d, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
  const Vector3 d = end - start;
  return Raycast(start, d, hitInfo, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Get();
  return world && world->SphereCast(origin, radius, direction, maxDistance,
                                    MakeFilter(layerMask, HitsTriggers(triggers)), &hitInfo);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->SphereCastAll(origin, radius, direction, maxDistance, MakeFilter(layerMask, HitsTriggers(triggers)), hits);
  return hits;
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hitInfo,
                      Quaternion orientation, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Get();
  // The world takes the orientation before the direction, the other way round from this signature.
  return world && world->BoxCast(center, halfExtents, orientation, direction, maxDistance,
                                 MakeFilter(layerMask, HitsTriggers(triggers)), &hitInfo);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->OverlapSphere(position, radius, MakeFilter(layerMask, HitsTriggers(triggers)), [&](Collider* c) {
      found.push_back(c);
      // The visitor's result says whether to go on; true asks for every collider.
      return true;
    });
  return found;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int32_t layerMask,
                                   QueryTriggerInteraction triggers) {
  size_t n = 0;
  // The visitor writes before it checks for room, so an empty span must be turned away here.
  if (results.empty()) return 0;
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->OverlapSphere(position, radius, MakeFilter(layerMask, HitsTriggers(triggers)), [&](Collider* c) {
      results[n++] = c;
      // Ends the search once the span is full. With 2 slots the first write leaves n at 1 and goes
      // on, the second leaves it at 2 and stops.
      return n < results.size();
    });
  return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->OverlapBox(center, halfExtents, orientation, MakeFilter(layerMask, HitsTriggers(triggers)),
                      [&](Collider* c) {
                        found.push_back(c);
                        return true;
                      });
  return found;
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
  bool any = false;
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->OverlapSphere(position, radius, MakeFilter(layerMask, HitsTriggers(triggers)), [&](Collider*) {
      any = true;
      // One collider settles the answer, so the search ends at the first.
      return false;
    });
  return any;
}

}  // namespace torvane
