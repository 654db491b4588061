#pragma once
// Private to the navigation world's own files (platform/NavMeshWorld*.cpp):
// Detour's mesh, queries and crowd, and the record kept for each agent. The
// public face is platform/NavMeshWorld.h.

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshData.h"
#include "platform/NavMeshWorld.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace torvane {

namespace navmesh_impl {

constexpr int kQueryNodes = 8192;
constexpr int kMaxPath = 4096;       // polygons of one search
constexpr int kMaxCorners = 256;     // corners of a whole path
constexpr int kCorridorMax = 200;    // polygons the crowd holds per agent (it has room for 256)
constexpr int kCorridorRefill = 64;  // refill the corridor when it is down to this
constexpr int kBridgeSearch = 64;    // where an agent's polygon is looked for in a new path
constexpr float kMaxAgentRadius = 1.0f;
constexpr float kArriveEpsilon = 0.1f;
constexpr float kFarMove = 2.0f;  // an object moved further than this puts its agent there
constexpr int kAvoidanceType = 1;
const Vector3 kInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};

inline Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
inline void F(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline float Dist2D(Vector3 a, Vector3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }
inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline std::vector<NavMeshWorld*>& Worlds() {
  static std::vector<NavMeshWorld*> worlds;
  return worlds;
}

enum class LinkState : uint8_t { None, Waiting, Crossing };

struct AgentRecord {
  NavMeshAgent* pAgent = nullptr;  // null: free slot
  int iCrowd = -1;                 // -1: off the mesh
  bool bToPlace = false;

  // Destination and the search for it.
  bool bHasDestination = false;
  Vector3 vDestination;  // on the mesh
  dtPolyRef destRef = 0;
  uint32_t uDestSerial = 0;
  uint32_t uSearchSerial = 0;
  bool bQueued = false;
  bool bSearching = false;

  // The path: the crowd's corridor, then the rest (links and what follows).
  bool bHasPath = false;
  NavMeshPathStatus eStatus = NavMeshPathStatus::PathInvalid;
  std::vector<dtPolyRef> pRest;
  Vector3 vFinalTarget;
  // A path that came in while the agent was on a link, for when it is off.
  bool bHasDeferred = false;
  std::vector<dtPolyRef> pDeferred;
  Vector3 vDeferredTarget;
  NavMeshPathStatus eDeferredStatus = NavMeshPathStatus::PathInvalid;

  // Off-mesh link.
  LinkState eLink = LinkState::None;
  dtPolyRef linkRef = 0;
  int iLink = -1;
  Vector3 vLinkFrom, vLinkStart, vLinkEnd;
  float fLinkT = 0.0f;
  Vector3 vLinkVelocity;

  // Velocity the owner set for the next step.
  bool bOverride = false;
  Vector3 vOverride;

  Vector3 vLastWritten;
  uint64_t uWrittenStamp = 0;  // Transform::LastChangeStamp() when vLastWritten was read
  bool bWritten = false;
  int32_t iFilterMask = 0;
  int iFilter = 0;
};

}  // namespace navmesh_impl

using namespace navmesh_impl;

struct NavMeshWorld::Impl {
  Engine* pEngine = nullptr;

  // The mesh and what works on it.
  dtNavMesh* pMesh = nullptr;
  dtNavMeshQuery* pQuery = nullptr;      // queries answered at once
  dtNavMeshQuery* pPlanQuery = nullptr;  // the agents' searches, a slice a frame
  dtCrowd* pCrowd = nullptr;
  int iCrowdCapacity = 0;
  NavMeshData data;  // the tables (its tiles are handed to the mesh)
  int32_t aFilterMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
  int iFilterCount = 0;
  bool bFilterWarned = false;

  // Which scene the mesh belongs to, and what code added for it.
  Scene* pScene = nullptr;
  bool bDirty = false;
  bool bHasCode = false;
  NavMeshGeometry codeGeometry;
  NavMeshBuildSettings codeSettings;

  // Agents.
  std::vector<AgentRecord> agents;
  std::vector<int> freeSlots;
  std::vector<int> toPlace;
  std::deque<int> requests;
  int iSearching = -1;
  dtQueryFilter planFilter;

  // Scratch.
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPath);
  std::vector<dtPolyRef> joined;
  std::vector<float> cornerVerts = std::vector<float>(kMaxCorners * 3);
  std::vector<unsigned char> cornerFlags = std::vector<unsigned char>(kMaxCorners);
  std::vector<dtPolyRef> cornerRefs = std::vector<dtPolyRef>(kMaxCorners);
  std::vector<int> crossing;
  std::vector<Vector3> corners;

  ~Impl() { FreeMesh(); }

  // ---- mesh lifetime (NavMeshWorldMesh.cpp) ----

  void FreeMesh();
  void SyncScene();

  // Never looks at the engine's scenes (it may run while they go away): a
  // change of scene comes through the load callback or the frame step.
  void EnsureMesh();
  void Rebuild();

  // Agent positions to carry over a change of mesh.
  std::vector<Vector3> TakePositions();
  void ForgetPaths(AgentRecord& r);
  void Uninstall();
  bool Install(NavMeshData&& baked);

  // ---- the crowd (NavMeshWorldMesh.cpp) ----

  bool MakeCrowd(int capacity);
  uint16_t FlagsOf(int32_t mask) const;
  void ConfigureFilter(dtQueryFilter& f, int32_t mask) const;
  dtQueryFilter FilterFor(int32_t mask) const;

  // The crowd's filter slot of an area mask (the first slot is all areas).
  int CrowdFilter(int32_t mask);
  dtCrowdAgentParams ParamsFor(AgentRecord& r);

  // ---- placing (NavMeshWorldPaths.cpp) ----

  Vector3 PlacementExtents() const { return data.placementExtents; }
  Vector3 DestinationExtents() const { return data.placementExtents * 2.0f; }

  dtPolyRef Nearest(Vector3 p, Vector3 extents, const dtQueryFilter& filter, Vector3& out) const;
  static Vector3 ObjectNavPosition(const NavMeshAgent& a);
  void PlacePending();

  // Puts the agent into the crowd at the mesh point nearest pos (or leaves it off).
  void Place(int slot, Vector3 pos);

  // ---- paths (NavMeshWorldPaths.cpp) ----

  bool IsLink(dtPolyRef ref) const;
  int PolyArea(dtPolyRef ref) const;
  Vector3 PolyCentre(dtPolyRef ref) const;
  Vector3 PolyNormal(dtPolyRef ref) const;
  void Queue(int slot);

  // Works on the queued searches within the frame's budget.
  void ProcessRequests();
  bool StartSearch(int slot);
  void FailPath(AgentRecord& r);
  void FinishSearch(int slot);
  Vector3 ClosestOnPoly(dtPolyRef ref, Vector3 p) const;

  // Gives the agent a new path (starting near where it stands).
  void InstallPath(int slot, const dtPolyRef* path, int n, Vector3 finalTarget, NavMeshPathStatus status);

  // Moves polygons from the rest of the path into the crowd's corridor (up
  // to the next link) and points the crowd at the corridor's end.
  void Feed(AgentRecord& r, bool force);

  // The whole rest of the path as corners, from the agent's position.
  // False when the path does not fit (its length is then unknown).
  bool FullCorners(AgentRecord& r, std::vector<Vector3>& out);

  // Distance to the path's end when the crowd's next corners reach it.
  float NearEndDistance(const AgentRecord& r, const dtCrowdAgent* ag) const;

  // ---- links (NavMeshWorldPaths.cpp) ----

  void EnterLink(int slot);
  void CompleteLink(int slot);

  // ---- per frame (NavMeshWorldAgents.cpp) ----

  void Step(float dt);
  void WriteTransform(AgentRecord& r, float dt);

  // Objects moved by other means than their agent take the agent along.
  void FollowMovedObjects();

  // ---- agent operations (NavMeshWorldAgents.cpp) ----

  void MoveAlong(AgentRecord& r, Vector3 target);
  bool WarpTo(int slot, Vector3 pos);
  Vector3 Velocity(const AgentRecord& r) const;
  AgentRecord* Record(const NavMeshAgent& a);

  // The agent's record once the mesh is current and the agent placed.
  AgentRecord* Live(const NavMeshAgent& a);
};

}  // namespace torvane
