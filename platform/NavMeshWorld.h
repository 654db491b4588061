#pragma once
// The navigation runtime behind NavMesh, NavMeshBuilder and NavMeshAgent:
// one per engine, made on first use and owned by the engine. It holds the
// active scene's mesh, its agents in one crowd, and the queue of their path
// requests. Engine-layer internal: game code uses NavMesh and the components.
//
// The mesh is (re)built when a scene has loaded, when a surface of the scene
// is switched on or off (at the next use), or when code builds one. Agents
// of every loaded scene walk on the active scene's mesh.
//
// Each frame (after Update): path requests are worked on within the frame's
// search budget (NavMesh::pathfindingIterationsPerFrame), the crowd steps
// the agents that walk, agents whose velocity was set move by it, agents at
// an off-mesh link wait or cross it, and agents that move their transform
// write it (position, and rotation towards their velocity).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/NavMesh.h"

namespace torvane {

class NavMeshAgent;
class Scene;
struct NavMeshGeometry;
struct OffMeshLinkData;

class NavMeshWorld final : public EngineSystem {
 public:
  // The running engine's world, made and handed to the engine on first use.
  // Null without an engine.
  static NavMeshWorld* Get();
  // The running engine's world if it has one; never makes one.
  static NavMeshWorld* Find();

  ~NavMeshWorld() override;
  void FrameStep(float dt) override;

  // ---- the mesh ----
  // A surface of the scene was switched on or off: rebuild at the next use.
  void SurfacesChanged();
  // Replaces the active scene's code geometry and rebuilds (see NavMeshBuilder).
  bool BuildFromCode(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, std::string* error);
  bool HasMesh();

  // ---- queries (NavMesh forwards here) ----
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask);
  bool CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path);
  bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int32_t areaMask);

  // ---- agents (NavMeshAgent forwards here) ----
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool IsOnNavMesh(const NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  Vector3 Destination(const NavMeshAgent& agent);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  void Move(NavMeshAgent& agent, Vector3 offset);
  bool PathPending(const NavMeshAgent& agent);
  bool HasPath(const NavMeshAgent& agent);
  NavMeshPathStatus PathStatus(const NavMeshAgent& agent);
  const NavMeshPath& AgentPath(const NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent);
  Vector3 Velocity(const NavMeshAgent& agent);
  void SetVelocity(NavMeshAgent& agent, Vector3 velocity);
  Vector3 DesiredVelocity(const NavMeshAgent& agent);
  Vector3 NextPosition(const NavMeshAgent& agent);
  void SetNextPosition(NavMeshAgent& agent, Vector3 position);
  Vector3 SteeringTarget(const NavMeshAgent& agent);
  bool IsOnOffMeshLink(const NavMeshAgent& agent);
  OffMeshLinkData CurrentOffMeshLinkData(const NavMeshAgent& agent);
  void CompleteOffMeshLink(NavMeshAgent& agent);

  struct Impl;

 private:
  NavMeshWorld();
  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace torvane
