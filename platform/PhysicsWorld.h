#pragma once
// The physics world behind Physics and the physics components: one per
// engine, made on first use and owned by the engine, holding the colliders,
// bodies and joints of every loaded scene (so objects kept across scene loads
// meet the active scene's without moving between worlds). Engine-layer
// internal: game code uses Physics, the colliders and Rigidbody.
//
// Each fixed step: new and changed colliders and bodies are built, moved
// transforms are pushed (static colliders, kinematic bodies, teleported
// dynamic ones), wheels and gathered forces act, the simulation steps,
// dynamic bodies write their transforms, and the trigger and contact
// callbacks of the step are delivered.
//
// Callbacks are gathered first and delivered afterwards; before each call
// the receiver, its object and the other collider are checked, so a callback
// may destroy or disable anything. A collider or object being destroyed
// takes part in no further callback (the other side gets no exit: game code
// never runs in the middle of a destruction or a scene unload). When a
// touching collider is disabled or its object deactivated, the exit comes
// after the next step, to both sides that are still active.

#include <memory>
#include <span>
#include <vector>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace torvane {

class GameObject;
class HingeJoint;
class Rigidbody;
class WheelCollider;
namespace detail {
struct BodyProxy;
}

class PhysicsWorld final : public EngineSystem {
 public:
  // The running engine's world, made and handed to the engine on first use.
  // Null without an engine.
  static PhysicsWorld* Get();
  // The running engine's world if it has one yet.
  static PhysicsWorld* Existing();

  ~PhysicsWorld() override;
  void FixedStep(float dt) override;

  // Components going live, changing, or stopping.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyChanged(Rigidbody& body, bool structural);
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);
  // rebuild: the anchor, axis or connected body changed (not only the limits).
  void JointChanged(HingeJoint& joint, bool rebuild);
  void LayerMatrixChanged();
  // The object's first contact listener came: its colliders' pairs are
  // looked for again.
  void ListenersJoined(GameObject& object);
  // The object's colliders are placed again on their new layer.
  void LayerChanged(GameObject& object);
  // A body was moved by MovePosition or MoveRotation.
  static void BodyTouched(detail::BodyProxy& body);
  void SyncTransforms();

  // State read and written by the components.
  Rigidbody* AttachedBody(const Collider& collider);
  Bounds ColliderBounds(const Collider& collider);
  struct BodyState {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    Vector3 angularVelocity;
    Vector3 worldCenterOfMass;
    Vector3 localCenterOfMass;
    bool sleeping = false;
  };
  bool GetBodyState(const Rigidbody& body, BodyState& state);
  void SetBodyVelocity(Rigidbody& body, const Vector3* linear, const Vector3* angular);
  void SetBodyPose(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
  void SetBodySleeping(Rigidbody& body, bool sleeping);
  float JointAngle(const HingeJoint& joint);

  // Queries (Physics forwards here).
  struct Filter {
    uint32_t mask = ~0u;
    bool hitTriggers = true;
  };
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter, RaycastHit* hit);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                  std::vector<RaycastHit>& hits);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, const Filter& filter,
                  RaycastHit* hit);
  void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, const Filter& filter,
                     std::vector<RaycastHit>& hits);
  bool BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction, float maxDistance,
               const Filter& filter, RaycastHit* hit);
  // Calls visit for every collider overlapping the sphere or box, until it returns false.
  template <class Visit>
  void OverlapSphere(Vector3 position, float radius, const Filter& filter, Visit&& visit) {
    Overlap(
        false, position, Vector3{radius, radius, radius}, Quaternion::identity(), filter,
        [](void* v, Collider* c) { return (*static_cast<Visit*>(v))(c); }, &visit);
  }
  template <class Visit>
  void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, const Filter& filter, Visit&& visit) {
    Overlap(
        true, center, halfExtents, orientation, filter,
        [](void* v, Collider* c) { return (*static_cast<Visit*>(v))(c); }, &visit);
  }

  struct Impl;

 private:
  PhysicsWorld();
  void Overlap(bool box, Vector3 center, Vector3 extents, Quaternion orientation, const Filter& filter,
               bool (*visit)(void*, Collider*), void* context);

  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace torvane
