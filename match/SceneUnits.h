#pragma once
// Small scene objects of battle levels: boundary and chasing walls, a
// conveyor surface and a waypoint mover, switches that follow the graphics
// quality, a colour setter, a nav-mesh volume that turns into a box
// collider, and the bell item. Each is self-contained.

#include <cstdint>
#include <vector>

#include "actors/Unit.h"
#include "content/Item.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace torvane {

class BoxCollider;
class MeshRenderer;
class NavMeshModifierVolume;
class ParticleSystem;
class Transform;

// The list macro takes E: an entry named X would clash with the usual parameter name.
#define TORVANE_AXIS_LIST(E) E(None, 0) E(X, 1) E(Y, 2) E(Z, 3)
TORVANE_ENUM(EAxis, int32_t, TORVANE_AXIS_LIST)

#define TORVANE_PARTICLE_QUALITY_LEVEL_LIST(X) X(None, 0) X(CollisionModule, 1)
TORVANE_ENUM(EParticleQualityLevel, int32_t, TORVANE_PARTICLE_QUALITY_LEVEL_LIST)

// A wall the player may not pass, shown only as the player comes near it:
// within 40 times the player's definition radius of its limit on one axis.
class ForbiddenWall : public Unit {
  TORVANE_COMPONENT(ForbiddenWall)

  // Switches the mesh renderer, only on a change.
  bool EnabledMeshRenderer() const { return m_bEnabledMeshRenderer; }
  void SetEnabledMeshRenderer(bool bEnabled);

  // The limit on one axis, the other components 0 (x first, then z, then y).
  Vector3 m_vForbidden;
  Ref<MeshRenderer> m_pMeshRenderer;
  // The forbidden side lies below the limit.
  bool m_bLess = false;
  float m_fLimit = 0.0f;
  EAxis m_eAxis = EAxis::None;
  bool m_bEnabledMeshRenderer = false;

 protected:
  // Hides the wall and takes its axis and limit.
  void Start() override;
  void Update() override;

 private:
  static const RegisterComponent<ForbiddenWall, Unit> s_Registration;
};

// A wall that follows the player along +z once the player is more than 10
// ahead of it, at 10 per second.
class ElectricWall : public Unit {
  TORVANE_COMPONENT(ElectricWall)

 protected:
  void Update() override;

 private:
  static const RegisterComponent<ElectricWall, Unit> s_Registration;
};

// Marks an electric zone; it does nothing itself.
class ElectricZone : public Unit {
  TORVANE_COMPONENT(ElectricZone)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<ElectricZone, Unit> s_Registration;
};

// Pushes the bodies of characters that touch it, every physics step.
class ConveyorThing : public Unit {
  TORVANE_COMPONENT(ConveyorThing)

  Vector3 m_vForce;
  // The force turns with the conveyor's rotation when the scene started.
  bool m_bLocalSpaceForce = false;
  Quaternion m_vRotationCache = Quaternion::identity();

 protected:
  void Start() override;
  void OnCollisionStay(const Collision& collision) override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<ConveyorThing, Unit> s_Registration;
};

// Moves its object between random waypoints: it speeds up by accel squared
// a frame (not scaled by the frame time) up to speedLimit, and from the
// moment it comes within WaypointDetectDistance of its target it loses
// (1 - inertia) of its speed a frame down to minSpeed while already heading
// for the next target. stopTime holds nothing back: the slow-down's wait
// runs after the state is already back to speeding up.
class WaypointMaster : public Component {
  TORVANE_COMPONENT(WaypointMaster)

  // One step of speeding up: turns toward the target, gains and moves.
  void Accelerate();
  // One step of slowing down, then (at minSpeed) a wait of stopTime.
  Routine Decelerate();

  float WaypointDetectDistance = 0.0f;
  float accel = 0.8f;
  float inertia = 0.9f;
  float speedLimit = 10.0f;
  float minSpeed = 1.0f;
  float stopTime = 1.0f;
  float currentSpeed = 0.0f;
  // 0 speeding up, 1 slowing down.
  float moveState = 0.0f;
  bool isAccelerating = false;
  bool isDecelerating = false;
  Ref<Transform> currentWaypoint;
  float rotationDamping = 6.0f;
  bool smoothRotation = true;
  std::vector<Ref<Transform>> waypoints;
  int32_t waypointIndex = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Forward along the object's own z by frame time x speed.
  void MoveForward();

  static const RegisterComponent<WaypointMaster> s_Registration;
};

// Switches off the collisions of particle systems below quality level 0.
class ParticleQualityLevel : public Component {
  TORVANE_COMPONENT(ParticleQualityLevel)

  std::vector<Ref<ParticleSystem>> m_pParticleSystemArray;
  EParticleQualityLevel m_eParticleQualityLevel = EParticleQualityLevel::None;

 protected:
  void Start() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<ParticleQualityLevel> s_Registration;
};

// Tints its mesh renderer through a property block ("_BaseColor").
class SetPropertyBlockColor : public Component {
  TORVANE_COMPONENT(SetPropertyBlockColor)

  Color m_vColor;
  MaterialPropertyBlock m_pPropertyBlock;
  Ref<MeshRenderer> m_pMeshRenderer;

 protected:
  void Start() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<SetPropertyBlockColor> s_Registration;
};

// Takes the nav-mesh volume off its object when the scene starts and leaves
// a box collider in its place; then removes itself.
class BoxNavMeshModifierVolume : public Component {
  TORVANE_COMPONENT(BoxNavMeshModifierVolume)

  Ref<BoxCollider> m_pBoxCollider;
  Ref<NavMeshModifierVolume> m_pMeshModifierVolume;

 protected:
  void Start() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<BoxNavMeshModifierVolume> s_Registration;
};

// The bell: an item like any other.
class Bell : public Item {
  TORVANE_COMPONENT(Bell)

 private:
  static const RegisterComponent<Bell, Item> s_Registration;
};

}  // namespace torvane
