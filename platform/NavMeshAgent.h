#pragma once
// A walker on the navigation mesh. While enabled (and its object active) the
// agent stands on the mesh of the active scene, found near its transform
// when it is switched on; all agents step together once a frame, after
// Update, avoiding each other.
//
// Given a destination, the agent asks for a path (answered within the
// frames' search budget: pathPending meanwhile) and walks it at speed,
// turning at corners, accelerating and braking, until it is within its
// stopping distance of the end. With updatePosition it writes its object's
// position (its mesh position plus baseOffset up) each frame; without, it
// moves on its own and the owner moves the object, keeping the agent with
// it through nextPosition. With updateRotation it turns its object towards
// where it goes at angularSpeed.
//
// Off-mesh links: an agent that reaches a link on its path stands on it
// (isOnOffMeshLink); with autoTraverseOffMeshLink it crosses it at speed by
// itself, otherwise it waits there until CompleteOffMeshLink puts it at the
// far end. Either way it then walks on.
//
// A velocity set by the owner replaces the agent's own steering for the next
// step only (the agent still stays on the mesh and follows its path). An
// agent that is off the mesh, or disabled, does not move, and its queries
// answer as for no path.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/NavMesh.h"
#include "platform/OffMeshLink.h"

namespace torvane {

class NavMeshWorld;

class NavMeshAgent final : public Component {
  TORVANE_COMPONENT(NavMeshAgent)
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  // ---- settings ----
  int32_t agentTypeID() const { return m_iAgentTypeID; }
  void SetAgentTypeID(int32_t id) { m_iAgentTypeID = id; }
  float speed() const { return m_fSpeed; }
  void SetSpeed(float s) { m_fSpeed = s > 0.0f ? s : 0.0f; }
  float angularSpeed() const { return m_fAngularSpeed; }  // degrees per second
  void SetAngularSpeed(float s) { m_fAngularSpeed = s > 0.0f ? s : 0.0f; }
  float acceleration() const { return m_fAcceleration; }
  void SetAcceleration(float a) { m_fAcceleration = a > 0.0f ? a : 0.0f; }
  float stoppingDistance() const { return m_fStoppingDistance; }
  void SetStoppingDistance(float d) { m_fStoppingDistance = d > 0.0f ? d : 0.0f; }
  bool autoBraking() const { return m_bAutoBraking; }
  void SetAutoBraking(bool b) { m_bAutoBraking = b; }
  // Kept for the owner: a path is asked for again only after a warp or a
  // change of the mesh, whatever this says.
  bool autoRepath() const { return m_bAutoRepath; }
  void SetAutoRepath(bool b) { m_bAutoRepath = b; }
  bool autoTraverseOffMeshLink() const { return m_bAutoTraverseOffMeshLink; }
  void SetAutoTraverseOffMeshLink(bool b) { m_bAutoTraverseOffMeshLink = b; }
  float radius() const { return m_fRadius; }
  void SetRadius(float r) { m_fRadius = r > 0.01f ? r : 0.01f; }
  float height() const { return m_fHeight; }
  void SetHeight(float h) { m_fHeight = h > 0.01f ? h : 0.01f; }
  float baseOffset() const { return m_fBaseOffset; }
  void SetBaseOffset(float o) { m_fBaseOffset = o; }
  int32_t areaMask() const { return m_iAreaMask; }
  void SetAreaMask(int32_t mask) { m_iAreaMask = mask; }
  bool updatePosition() const { return m_bUpdatePosition; }
  void SetUpdatePosition(bool b) { m_bUpdatePosition = b; }
  bool updateRotation() const { return m_bUpdateRotation; }
  void SetUpdateRotation(bool b) { m_bUpdateRotation = b; }
  // Agents stand upright on a mesh whose up is world up; kept for the owner.
  bool updateUpAxis() const { return m_bUpdateUpAxis; }
  void SetUpdateUpAxis(bool b) { m_bUpdateUpAxis = b; }
  // A stopped agent brakes and stays, keeping its path.
  bool isStopped() const { return m_bIsStopped; }
  void SetIsStopped(bool stopped) { m_bIsStopped = stopped; }

  // ---- on the mesh ----
  bool isOnNavMesh() const;
  // Asks for a path to the point of the mesh nearest the target. False (and
  // nothing changes) when the agent is off the mesh or the target has no
  // mesh near it.
  bool SetDestination(Vector3 target);
  // The end the agent heads for; with no destination its own position on
  // the mesh; off the mesh a point at infinity.
  Vector3 destination() const;
  void ResetPath();
  // Puts the agent on the mesh at the point nearest the position (the object
  // goes there too when the agent moves it). A destination it had is asked
  // for again from there. False when there is no mesh near the position.
  bool Warp(Vector3 position);
  // Moves along the mesh by the offset (stopped by edges).
  void Move(Vector3 offset);

  bool pathPending() const;
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  // The rest of the current path from where the agent stands; refilled by
  // the next call.
  const NavMeshPath& path() const;
  // Along the path to its end; 0 with no path; infinite while it is not
  // known (a first path still pending).
  float remainingDistance() const;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // Where the agent's own steering wants to go, at its speed.
  Vector3 desiredVelocity() const;
  // The agent's own position (with baseOffset), which its object follows
  // with updatePosition. Setting it moves the agent along the mesh towards
  // the point; an object moved by other means takes the agent with it the
  // same way (or puts it there, when moved far).
  Vector3 nextPosition() const;
  void SetNextPosition(Vector3 position);
  // The next corner of the path (the link's far end while on one).
  Vector3 steeringTarget() const;

  bool isOnOffMeshLink() const;
  OffMeshLinkData currentOffMeshLinkData() const;
  void CompleteOffMeshLink();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class NavMeshWorld;
  int32_t m_iAgentTypeID = 0;
  float m_fSpeed = 3.5f;
  float m_fAngularSpeed = 120.0f;
  float m_fAcceleration = 8.0f;
  float m_fStoppingDistance = 0.0f;
  bool m_bAutoBraking = true;
  bool m_bAutoRepath = true;
  bool m_bAutoTraverseOffMeshLink = true;
  float m_fRadius = 0.5f;
  float m_fHeight = 2.0f;
  float m_fBaseOffset = 0.0f;
  int32_t m_iAreaMask = -1;
  bool m_bUpdatePosition = true;
  bool m_bUpdateRotation = true;
  bool m_bUpdateUpAxis = true;
  bool m_bIsStopped = false;

  NavMeshWorld* m_pWorld = nullptr;  // set while the world knows the agent
  int32_t m_iSlot = -1;
  mutable NavMeshPath m_Path;  // what path() last filled
  static const RegisterComponent<NavMeshAgent> s_Registration;
};

}  // namespace torvane
