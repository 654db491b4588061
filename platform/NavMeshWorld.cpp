#include "platform/NavMeshWorld.h"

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

#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshData.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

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

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
void F(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
float Dist2D(Vector3 a, Vector3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::vector<NavMeshWorld*>& Worlds() {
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
  bool bWritten = false;
  int32_t iFilterMask = 0;
  int iFilter = 0;
};

}  // namespace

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

  // ---- mesh lifetime ----

  void FreeMesh() {
    if (pCrowd) dtFreeCrowd(pCrowd);
    if (pQuery) dtFreeNavMeshQuery(pQuery);
    if (pPlanQuery) dtFreeNavMeshQuery(pPlanQuery);
    if (pMesh) dtFreeNavMesh(pMesh);
    pCrowd = nullptr;
    pQuery = pPlanQuery = nullptr;
    pMesh = nullptr;
    iCrowdCapacity = 0;
  }

  void SyncScene() {
    Scene* active = pEngine->activeScene();
    if (active == pScene) return;
    pScene = active;
    bHasCode = false;
    codeGeometry.Clear();
    bDirty = true;
  }

  // Never looks at the engine's scenes (it may run while they go away): a
  // change of scene comes through the load callback or the frame step.
  void EnsureMesh() {
    if (bDirty) Rebuild();
    if (!toPlace.empty()) PlacePending();
  }

  void Rebuild() {
    bDirty = false;
    NavMeshGeometry g;
    if (pScene) GatherSceneGeometry(*pScene, g);
    if (bHasCode) g.Append(codeGeometry);
    if (!g.HasSolids()) {
      Uninstall();
      return;
    }
    NavMeshData baked;
    std::string error;
    if (!BakeNavMesh(g, bHasCode ? codeSettings : NavMesh::GetSettingsByIndex(0), baked, &error)) {
      Report(Severity::Error, "NavMesh", error);
      Uninstall();
      return;
    }
    Install(std::move(baked));
  }

  // Agent positions to carry over a change of mesh.
  std::vector<Vector3> TakePositions() {
    std::vector<Vector3> pos(agents.size());
    for (size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& r = agents[i];
      if (!r.pAgent) continue;
      if (r.iCrowd >= 0 && pCrowd) pos[i] = V(pCrowd->getAgent(r.iCrowd)->npos);
      else pos[i] = ObjectNavPosition(*r.pAgent);
    }
    return pos;
  }

  void ForgetPaths(AgentRecord& r) {
    r.iCrowd = -1;
    r.bQueued = r.bSearching = false;
    r.bHasPath = false;
    r.eStatus = NavMeshPathStatus::PathInvalid;
    r.pRest.clear();
    r.bHasDeferred = false;
    r.eLink = LinkState::None;
    r.bOverride = false;
  }

  void Uninstall() {
    FreeMesh();
    data = NavMeshData{};
    requests.clear();
    iSearching = -1;
    for (AgentRecord& r : agents)
      if (r.pAgent) ForgetPaths(r);
  }

  bool Install(NavMeshData&& baked) {
    std::vector<Vector3> positions = TakePositions();
    FreeMesh();
    requests.clear();
    iSearching = -1;
    data = std::move(baked);
    dtNavMeshParams params{};
    F(data.origin, params.orig);
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileHeight;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    pMesh = dtAllocNavMesh();
    if (!pMesh || dtStatusFailed(pMesh->init(&params))) {
      Report(Severity::Error, "NavMesh", "out of memory for the mesh");
      Uninstall();
      return false;
    }
    for (const auto& tile : data.tiles) {
      auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
      if (!copy) continue;
      std::memcpy(copy, tile.data(), tile.size());
      if (dtStatusFailed(pMesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr)))
        dtFree(copy);
    }
    data.tiles.clear();
    data.tiles.shrink_to_fit();
    pQuery = dtAllocNavMeshQuery();
    pPlanQuery = dtAllocNavMeshQuery();
    if (!pQuery || !pPlanQuery || dtStatusFailed(pQuery->init(pMesh, kQueryNodes)) ||
        dtStatusFailed(pPlanQuery->init(pMesh, kQueryNodes))) {
      Report(Severity::Error, "NavMesh", "out of memory for the queries");
      Uninstall();
      return false;
    }
    int live = 0;
    for (const AgentRecord& r : agents) live += r.pAgent ? 1 : 0;
    if (!MakeCrowd(std::max(64, live * 2))) {
      Uninstall();
      return false;
    }
    // Everyone stands where they stood and asks again for their paths.
    toPlace.clear();
    for (size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& r = agents[i];
      if (!r.pAgent) continue;
      ForgetPaths(r);
      r.bToPlace = false;
      Place(static_cast<int>(i), positions[i]);
      if (r.bHasDestination) {
        Vector3 snapped;
        dtPolyRef ref = Nearest(r.vDestination, DestinationExtents(), FilterFor(r.pAgent->areaMask()), snapped);
        if (ref && r.iCrowd >= 0) {
          r.vDestination = snapped;
          r.destRef = ref;
          ++r.uDestSerial;
          Queue(static_cast<int>(i));
        } else {
          r.bHasDestination = false;
        }
      }
    }
    return true;
  }

  // ---- the crowd ----

  bool MakeCrowd(int capacity) {
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, pMesh)) {
      if (crowd) dtFreeCrowd(crowd);
      Report(Severity::Error, "NavMesh", "out of memory for the agents");
      return false;
    }
    dtObstacleAvoidanceParams p;
    std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof p);
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
      p.velBias = 0.5f;
      p.adaptiveDivs = divs[i];
      p.adaptiveRings = rings[i];
      p.adaptiveDepth = depth[i];
      crowd->setObstacleAvoidanceParams(i, &p);
    }
    // The crowd walks between links only: its filters never take a link.
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) {
      dtQueryFilter* f = crowd->getEditableFilter(i);
      ConfigureFilter(*f, i < iFilterCount ? aFilterMasks[i] : NavMesh::AllAreas);
      f->setExcludeFlags(NavMeshData::kLinkFlag);
    }
    if (iFilterCount == 0) {
      aFilterMasks[0] = NavMesh::AllAreas;
      iFilterCount = 1;
    }
    dtCrowd* old = pCrowd;
    pCrowd = crowd;
    iCrowdCapacity = capacity;
    if (old) {
      // Carry the agents over with their corridors.
      for (AgentRecord& r : agents) {
        if (!r.pAgent || r.iCrowd < 0) continue;
        const dtCrowdAgent* from = old->getAgent(r.iCrowd);
        const int idx = crowd->addAgent(from->npos, &from->params);
        r.iCrowd = idx;
        if (idx < 0) {
          ForgetPaths(r);
          continue;
        }
        dtCrowdAgent* to = crowd->getEditableAgent(idx);
        to->corridor.reset(from->corridor.getFirstPoly(), from->npos);
        to->corridor.setCorridor(from->corridor.getTarget(), from->corridor.getPath(), from->corridor.getPathCount());
        dtVcopy(to->npos, from->npos);
        dtVcopy(to->vel, from->vel);
        dtVcopy(to->dvel, from->dvel);
        dtVcopy(to->nvel, from->nvel);
        to->state = from->state;
        to->partial = from->partial;
        to->targetRef = from->targetRef;
        dtVcopy(to->targetPos, from->targetPos);
        to->targetState = from->targetState == DT_CROWDAGENT_TARGET_NONE ? DT_CROWDAGENT_TARGET_NONE
                                                                           : DT_CROWDAGENT_TARGET_VALID;
        to->targetPathqRef = DT_PATHQ_INVALID;
      }
      dtFreeCrowd(old);
    }
    return true;
  }

  uint16_t FlagsOf(int32_t mask) const {
    uint16_t flags = 0;
    for (int a = 0; a < 32; ++a)
      if (mask & static_cast<int32_t>(1u << a)) flags = static_cast<uint16_t>(flags | data.areaFlags[static_cast<size_t>(a)]);
    return flags;
  }

  void ConfigureFilter(dtQueryFilter& f, int32_t mask) const {
    f.setIncludeFlags(FlagsOf(mask));
    f.setExcludeFlags(0);
    for (int a = 0; a < DT_MAX_AREAS; ++a) f.setAreaCost(a, data.areaCosts[static_cast<size_t>(a)]);
  }

  dtQueryFilter FilterFor(int32_t mask) const {
    dtQueryFilter f;
    ConfigureFilter(f, mask);
    return f;
  }

  // The crowd's filter slot of an area mask (the first slot is all areas).
  int CrowdFilter(int32_t mask) {
    for (int i = 0; i < iFilterCount; ++i)
      if (aFilterMasks[i] == mask) return i;
    if (iFilterCount >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
      if (!bFilterWarned) Report(Severity::Warning, "NavMesh", "too many area masks; agents fall back to all areas");
      bFilterWarned = true;
      return 0;
    }
    const int slot = iFilterCount++;
    aFilterMasks[slot] = mask;
    if (pCrowd) {
      dtQueryFilter* f = pCrowd->getEditableFilter(slot);
      ConfigureFilter(*f, mask);
      f->setExcludeFlags(NavMeshData::kLinkFlag);
    }
    return slot;
  }

  dtCrowdAgentParams ParamsFor(AgentRecord& r) {
    const NavMeshAgent& a = *r.pAgent;
    if (r.iFilterMask != a.areaMask() || r.iFilter >= iFilterCount) {
      r.iFilterMask = a.areaMask();
      r.iFilter = CrowdFilter(a.areaMask());
    }
    dtCrowdAgentParams p{};
    p.radius = a.radius();
    p.height = a.height();
    p.maxAcceleration = a.acceleration();
    p.maxSpeed = a.speed();
    p.collisionQueryRange = a.radius() * 12.0f;
    p.pathOptimizationRange = a.radius() * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = kAvoidanceType;
    p.queryFilterType = static_cast<unsigned char>(r.iFilter);
    p.userData = nullptr;
    return p;
  }

  // ---- placing ----

  Vector3 PlacementExtents() const { return data.placementExtents; }
  Vector3 DestinationExtents() const { return data.placementExtents * 2.0f; }

  dtPolyRef Nearest(Vector3 p, Vector3 extents, const dtQueryFilter& filter, Vector3& out) const {
    if (!pQuery || !Finite(p)) return 0;
    float c[3], e[3], n[3];
    F(p, c);
    F(extents, e);
    dtPolyRef ref = 0;
    if (dtStatusFailed(pQuery->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return 0;
    out = V(n);
    return ref;
  }

  static Vector3 ObjectNavPosition(const NavMeshAgent& a) {
    return a.transform()->position() - Vector3::up() * a.baseOffset();
  }

  void PlacePending() {
    std::vector<int> pending;
    pending.swap(toPlace);
    for (int slot : pending) {
      AgentRecord& r = agents[static_cast<size_t>(slot)];
      if (!r.pAgent || !r.bToPlace) continue;
      r.bToPlace = false;
      if (pMesh) Place(slot, ObjectNavPosition(*r.pAgent));
    }
  }

  // Puts the agent into the crowd at the mesh point nearest pos (or leaves it off).
  void Place(int slot, Vector3 pos) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    if (r.iCrowd >= 0 && pCrowd) pCrowd->removeAgent(r.iCrowd);
    r.iCrowd = -1;
    Vector3 nearest;
    if (!Nearest(pos, PlacementExtents(), FilterFor(r.pAgent->areaMask()), nearest)) return;
    float p[3];
    F(nearest, p);
    dtCrowdAgentParams params = ParamsFor(r);
    int idx = pCrowd->addAgent(p, &params);
    if (idx < 0) {
      if (!MakeCrowd(iCrowdCapacity * 2)) return;
      idx = pCrowd->addAgent(p, &params);
    }
    r.iCrowd = idx;
  }

  // ---- paths ----

  bool IsLink(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    return poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
  }

  int PolyArea(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
    return poly->getArea();
  }

  Vector3 PolyCentre(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return Vector3::zero();
    Vector3 c;
    for (int i = 0; i < poly->vertCount; ++i) c += V(&tile->verts[poly->verts[i] * 3]);
    return c / static_cast<float>(poly->vertCount);
  }

  Vector3 PolyNormal(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount < 3) return Vector3::up();
    Vector3 n;
    for (int i = 0; i < poly->vertCount; ++i) {
      const Vector3 a = V(&tile->verts[poly->verts[i] * 3]);
      const Vector3 b = V(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
      n.x += (a.y - b.y) * (a.z + b.z);
      n.y += (a.z - b.z) * (a.x + b.x);
      n.z += (a.x - b.x) * (a.y + b.y);
    }
    if (n.sqrMagnitude() < 1e-12f) return Vector3::up();
    n = n.normalized();
    return n.y < 0.0f ? -n : n;
  }

  void Queue(int slot) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    if (r.bQueued || r.bSearching) return;
    r.bQueued = true;
    requests.push_back(slot);
  }

  // Works on the queued searches within the frame's budget.
  void ProcessRequests() {
    int budget = NavMesh::pathfindingIterationsPerFrame();
    while (budget > 0) {
      if (iSearching < 0) {
        if (requests.empty()) return;
        const int slot = requests.front();
        requests.pop_front();
        AgentRecord& r = agents[static_cast<size_t>(slot)];
        if (!r.pAgent || !r.bQueued) continue;
        r.bQueued = false;
        if (!StartSearch(slot)) continue;
        iSearching = slot;
      }
      int done = 0;
      const dtStatus status = pPlanQuery->updateSlicedFindPath(budget, &done);
      budget -= std::max(done, 1);
      if (dtStatusInProgress(status)) continue;
      const int slot = iSearching;
      iSearching = -1;
      FinishSearch(slot);
    }
  }

  bool StartSearch(int slot) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    if (!r.bHasDestination || r.iCrowd < 0) return false;
    dtPolyRef start = 0;
    Vector3 from;
    if (r.eLink != LinkState::None) {
      from = r.vLinkEnd;
      start = r.pRest.size() > 1 ? r.pRest[1] : Nearest(from, PlacementExtents(), FilterFor(r.pAgent->areaMask()), from);
    } else {
      const dtCrowdAgent* ag = pCrowd->getAgent(r.iCrowd);
      start = ag->corridor.getFirstPoly();
      from = V(ag->npos);
    }
    if (!start) return false;
    ConfigureFilter(planFilter, r.pAgent->areaMask());
    float s[3], e[3];
    F(from, s);
    F(r.vDestination, e);
    if (dtStatusFailed(pPlanQuery->initSlicedFindPath(start, r.destRef, s, e, &planFilter, 0))) {
      FailPath(r);
      return false;
    }
    r.bSearching = true;
    r.uSearchSerial = r.uDestSerial;
    return true;
  }

  void FailPath(AgentRecord& r) {
    r.bHasPath = false;
    r.eStatus = NavMeshPathStatus::PathInvalid;
    r.pRest.clear();
    if (r.iCrowd >= 0) pCrowd->resetMoveTarget(r.iCrowd);
  }

  void FinishSearch(int slot) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    r.bSearching = false;
    int n = 0;
    const dtStatus status = pPlanQuery->finalizeSlicedFindPath(polys.data(), &n, kMaxPath);
    if (!r.pAgent || !r.bHasDestination || r.iCrowd < 0) return;
    if (dtStatusFailed(status) || n == 0) {
      FailPath(r);
    } else {
      const bool complete = polys[static_cast<size_t>(n - 1)] == r.destRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
      Vector3 end = r.vDestination;
      if (!complete) end = ClosestOnPoly(polys[static_cast<size_t>(n - 1)], r.vDestination);
      const NavMeshPathStatus st = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
      if (r.eLink != LinkState::None) {
        r.pDeferred.assign(polys.begin(), polys.begin() + n);
        r.vDeferredTarget = end;
        r.eDeferredStatus = st;
        r.bHasDeferred = true;
      } else {
        InstallPath(slot, polys.data(), n, end, st);
      }
    }
    // The destination moved on meanwhile: the path is close; ask again.
    if (r.uSearchSerial != r.uDestSerial) Queue(slot);
  }

  Vector3 ClosestOnPoly(dtPolyRef ref, Vector3 p) const {
    float in[3], out[3];
    F(p, in);
    if (dtStatusFailed(pQuery->closestPointOnPoly(ref, in, out, nullptr))) return p;
    return V(out);
  }

  // Gives the agent a new path (starting near where it stands).
  void InstallPath(int slot, const dtPolyRef* path, int n, Vector3 finalTarget, NavMeshPathStatus status) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
    const dtPolyRef current = ag->corridor.getFirstPoly();
    if (!current) {
      FailPath(r);
      return;
    }
    // The agent may have walked on since the search began: start the path
    // at its polygon, or lead it back to where the path starts.
    int from = -1;
    for (int i = 0; i < std::min(n, kBridgeSearch); ++i) {
      if (path[i] == current) {
        from = i;
        break;
      }
      if (IsLink(path[i])) break;
    }
    joined.clear();
    if (from >= 0) {
      joined.assign(path + from, path + n);
    } else {
      dtQueryFilter f = FilterFor(r.pAgent->areaMask());
      f.setExcludeFlags(NavMeshData::kLinkFlag);
      float s[3], e[3];
      dtVcopy(s, ag->npos);
      dtVcopy(e, ag->npos);
      int m = 0;
      std::vector<dtPolyRef> bridge(kBridgeSearch);
      if (dtStatusFailed(pQuery->findPath(current, path[0], s, e, &f, bridge.data(), &m, kBridgeSearch)) || m == 0 ||
          bridge[static_cast<size_t>(m - 1)] != path[0]) {
        Queue(slot);  // too far from the old start: search again from here
        return;
      }
      joined.assign(bridge.begin(), bridge.begin() + m);
      joined.insert(joined.end(), path + 1, path + n);
    }
    r.bHasPath = true;
    r.eStatus = status;
    r.vFinalTarget = finalTarget;
    r.pRest.assign(joined.begin() + 1, joined.end());
    ag->corridor.reset(current, ag->npos);
    Feed(r, true);
  }

  // Moves polygons from the rest of the path into the crowd's corridor (up
  // to the next link) and points the crowd at the corridor's end.
  void Feed(AgentRecord& r, bool force) {
    dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
    const bool linkNext = !r.pRest.empty() && IsLink(r.pRest[0]);
    if (!force && (r.pRest.empty() || linkNext)) return;
    const int have = ag->corridor.getPathCount();
    if (have <= 0) return;
    joined.assign(ag->corridor.getPath(), ag->corridor.getPath() + have);
    size_t take = 0;
    while (take < r.pRest.size() && static_cast<int>(joined.size()) < kCorridorMax && !IsLink(r.pRest[take]))
      joined.push_back(r.pRest[take++]);
    r.pRest.erase(r.pRest.begin(), r.pRest.begin() + static_cast<std::ptrdiff_t>(take));
    const dtPolyRef last = joined.back();
    float target[3];
    if (r.pRest.empty()) {
      F(r.vFinalTarget, target);
    } else if (IsLink(r.pRest[0])) {
      float end[3];
      if (dtStatusFailed(pMesh->getOffMeshConnectionPolyEndPoints(last, r.pRest[0], target, end)))
        F(r.vFinalTarget, target);
    } else {
      // Where the corridor meets what follows.
      F(ClosestOnPoly(last, PolyCentre(r.pRest[0])), target);
    }
    ag->corridor.setCorridor(target, joined.data(), static_cast<int>(joined.size()));
    ag->targetRef = last;
    dtVcopy(ag->targetPos, target);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = r.pRest.empty() && r.eStatus == NavMeshPathStatus::PathPartial;
    // Corners of an old path must not stop the agent before the next step.
    if (force) ag->ncorners = 0;
  }

  // The whole rest of the path as corners, from the agent's position.
  // False when the path does not fit (its length is then unknown).
  bool FullCorners(AgentRecord& r, std::vector<Vector3>& out) {
    out.clear();
    if (!r.bHasPath || r.iCrowd < 0) return true;
    const dtCrowdAgent* ag = pCrowd->getAgent(r.iCrowd);
    float s[3], e[3];
    F(r.vFinalTarget, e);
    joined.clear();
    if (r.eLink != LinkState::None) {
      out.push_back(V(ag->npos));
      F(r.vLinkEnd, s);
      joined.assign(r.pRest.begin() + (r.pRest.empty() ? 0 : 1), r.pRest.end());
      if (joined.empty()) {
        out.push_back(r.vLinkEnd);
        return true;
      }
    } else {
      dtVcopy(s, ag->npos);
      joined.assign(ag->corridor.getPath(), ag->corridor.getPath() + ag->corridor.getPathCount());
      joined.insert(joined.end(), r.pRest.begin(), r.pRest.end());
    }
    int count = 0;
    if (dtStatusFailed(pQuery->findStraightPath(s, e, joined.data(), static_cast<int>(joined.size()),
                                                cornerVerts.data(), cornerFlags.data(), cornerRefs.data(), &count,
                                                kMaxCorners, 0)))
      return false;
    for (int i = 0; i < count; ++i) out.push_back(V(&cornerVerts[static_cast<size_t>(i) * 3]));
    return !(count == kMaxCorners && !(cornerFlags[static_cast<size_t>(count - 1)] & DT_STRAIGHTPATH_END));
  }

  // Distance to the path's end when the crowd's next corners reach it.
  float NearEndDistance(const AgentRecord& r, const dtCrowdAgent* ag) const {
    if (!r.pRest.empty() || ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
      return Mathf::Infinity;
    float d = 0.0f;
    Vector3 p = V(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
      const Vector3 c = V(&ag->cornerVerts[i * 3]);
      d += Dist2D(p, c);
      p = c;
    }
    return d;
  }

  // ---- links ----

  void EnterLink(int slot) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
    const dtPolyRef link = r.pRest[0];
    float start[3], end[3];
    if (dtStatusFailed(pMesh->getOffMeshConnectionPolyEndPoints(ag->corridor.getLastPoly(), link, start, end))) return;
    r.eLink = r.pAgent->autoTraverseOffMeshLink() ? LinkState::Crossing : LinkState::Waiting;
    r.linkRef = link;
    r.vLinkFrom = V(ag->npos);
    r.vLinkStart = V(start);
    r.vLinkEnd = V(end);
    r.fLinkT = 0.0f;
    r.iLink = -1;
    if (const dtOffMeshConnection* con = pMesh->getOffMeshConnectionByRef(link))
      if (con->userId >= 1 && con->userId <= data.links.size()) r.iLink = static_cast<int>(con->userId) - 1;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
  }

  void CompleteLink(int slot) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    if (r.eLink == LinkState::None) return;
    dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
    r.eLink = LinkState::None;
    const Vector3 end = r.vLinkEnd;
    if (!r.pRest.empty() && r.pRest[0] == r.linkRef) r.pRest.erase(r.pRest.begin());
    dtPolyRef endRef = r.pRest.empty() ? 0 : r.pRest[0];
    Vector3 at = end;
    if (!endRef) endRef = Nearest(end, PlacementExtents(), FilterFor(r.pAgent->areaMask()), at);
    if (!endRef) {
      FailPath(r);
      return;
    }
    F(at, ag->npos);
    ag->corridor.reset(endRef, ag->npos);
    ag->boundary.reset();
    ag->topologyOptTime = 0.0f;
    ag->ncorners = 0;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    if (!r.pRest.empty()) r.pRest.erase(r.pRest.begin());
    if (r.bHasDeferred) {
      r.bHasDeferred = false;
      r.pRest.clear();
      InstallPath(slot, r.pDeferred.data(), static_cast<int>(r.pDeferred.size()), r.vDeferredTarget,
                  r.eDeferredStatus);
    } else if (r.bHasPath) {
      Feed(r, true);
    } else {
      pCrowd->resetMoveTarget(r.iCrowd);
    }
  }

  // ---- per frame ----

  void Step(float dt) {
    SyncScene();
    EnsureMesh();
    if (!pMesh) return;
    FollowMovedObjects();
    ProcessRequests();
    if (dt <= 0.0f) return;

    crossing.clear();
    for (size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& r = agents[i];
      if (!r.pAgent || r.iCrowd < 0) continue;
      dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
      if (r.eLink == LinkState::Crossing) {
        crossing.push_back(static_cast<int>(i));
        continue;
      }
      if (r.bHasPath && r.eLink == LinkState::None && ag->corridor.getPathCount() < kCorridorRefill) Feed(r, false);
      dtCrowdAgentParams p = ParamsFor(r);
      const NavMeshAgent& a = *r.pAgent;
      if (a.isStopped() || r.eLink == LinkState::Waiting) {
        p.maxSpeed = 0.0f;
      } else if (r.bHasPath) {
        const float d = NearEndDistance(r, ag);
        const float stop = std::max(a.stoppingDistance(), kArriveEpsilon);
        if (d <= stop) p.maxSpeed = 0.0f;
        else if (a.autoBraking() && std::isfinite(d))
          p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * a.acceleration() * (d - stop)));
      }
      if (r.bOverride && r.eLink == LinkState::None) {
        // The owner's velocity, unchanged by steering, for this step.
        p.maxAcceleration = 0.0f;
        ag->vel[0] = r.vOverride.x;
        ag->vel[1] = 0.0f;
        ag->vel[2] = r.vOverride.z;
      }
      pCrowd->updateAgentParameters(r.iCrowd, &p);
    }
    // Agents crossing a link are moved here, not by the crowd.
    for (int slot : crossing) pCrowd->getEditableAgent(agents[static_cast<size_t>(slot)].iCrowd)->active = false;
    pCrowd->update(dt, nullptr);
    for (int slot : crossing) pCrowd->getEditableAgent(agents[static_cast<size_t>(slot)].iCrowd)->active = true;

    for (size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& r = agents[i];
      if (!r.pAgent || r.iCrowd < 0) continue;
      r.bOverride = false;
      dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
      if (r.eLink == LinkState::Crossing) {
        const float length = std::max(Vector3::Distance(r.vLinkFrom, r.vLinkEnd), 0.01f);
        if (!r.pAgent->isStopped()) r.fLinkT = std::min(1.0f, r.fLinkT + r.pAgent->speed() * dt / length);
        F(Vector3::Lerp(r.vLinkFrom, r.vLinkEnd, r.fLinkT), ag->npos);
        r.vLinkVelocity = (r.vLinkEnd - r.vLinkFrom) / length * r.pAgent->speed();
        if (r.fLinkT >= 1.0f) CompleteLink(static_cast<int>(i));
      } else if (r.eLink == LinkState::None && r.bHasPath && !r.pRest.empty() && IsLink(r.pRest[0]) &&
                 ag->state == DT_CROWDAGENT_STATE_WALKING) {
        const Vector3 pos = V(ag->npos), target = V(ag->corridor.getTarget());
        if (Dist2D(pos, target) <= std::max(r.pAgent->radius(), 0.1f) &&
            std::fabs(pos.y - target.y) < r.pAgent->height())
          EnterLink(static_cast<int>(i));
      }
      WriteTransform(r, dt);
    }
  }

  void WriteTransform(AgentRecord& r, float dt) {
    NavMeshAgent& a = *r.pAgent;
    Transform* t = a.transform();
    if (a.updatePosition()) {
      const Vector3 want = V(pCrowd->getAgent(r.iCrowd)->npos) + Vector3::up() * a.baseOffset();
      if (!r.bWritten || !want.Exact(r.vLastWritten)) {
        t->SetPosition(want);
        r.vLastWritten = t->position();
        r.bWritten = true;
      }
    }
    if (a.updateRotation() && dt > 0.0f) {
      const Vector3 v = Velocity(r);
      if (v.x * v.x + v.z * v.z > 1e-4f) {
        const Vector3 e = t->eulerAngles();
        const float yaw = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
        t->SetRotation(Quaternion::Euler(e.x, Mathf::MoveTowardsAngle(e.y, yaw, a.angularSpeed() * dt), e.z));
      }
    }
  }

  // Objects moved by other means than their agent take the agent along.
  void FollowMovedObjects() {
    for (size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& r = agents[i];
      if (!r.pAgent || r.iCrowd < 0 || !r.bWritten || !r.pAgent->updatePosition()) continue;
      const Vector3 now = r.pAgent->transform()->position();
      if ((now - r.vLastWritten).sqrMagnitude() < 1e-8f) continue;
      const Vector3 nav = now - Vector3::up() * r.pAgent->baseOffset();
      r.vLastWritten = now;
      if (r.eLink != LinkState::None) continue;
      if (Dist2D(nav, V(pCrowd->getAgent(r.iCrowd)->npos)) <= kFarMove) MoveAlong(r, nav);
      else WarpTo(static_cast<int>(i), nav);
    }
  }

  // ---- agent operations ----

  void MoveAlong(AgentRecord& r, Vector3 target) {
    if (r.iCrowd < 0 || r.eLink != LinkState::None || !Finite(target)) return;
    dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
    float p[3];
    F(target, p);
    ag->corridor.movePosition(p, pQuery, pCrowd->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
  }

  bool WarpTo(int slot, Vector3 pos) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    Vector3 nearest;
    const dtPolyRef ref = Nearest(pos, PlacementExtents(), FilterFor(r.pAgent->areaMask()), nearest);
    if (!ref) return false;
    r.eLink = LinkState::None;
    r.bHasDeferred = false;
    r.bOverride = false;
    r.pRest.clear();
    r.bHasPath = false;
    r.eStatus = NavMeshPathStatus::PathInvalid;
    if (r.iCrowd < 0) {
      Place(slot, nearest);
      if (r.iCrowd < 0) return false;
    } else {
      dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
      pCrowd->resetMoveTarget(r.iCrowd);
      F(nearest, ag->npos);
      ag->corridor.reset(ref, ag->npos);
      ag->boundary.reset();
      ag->topologyOptTime = 0.0f;
      ag->ncorners = 0;
      ag->nneis = 0;
      ag->state = DT_CROWDAGENT_STATE_WALKING;
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
    }
    if (r.bSearching && iSearching == slot) {
      iSearching = -1;
      r.bSearching = false;
    }
    if (r.bHasDestination) Queue(slot);
    if (r.pAgent->updatePosition()) {
      Transform* t = r.pAgent->transform();
      t->SetPosition(nearest + Vector3::up() * r.pAgent->baseOffset());
      r.vLastWritten = t->position();
      r.bWritten = true;
    }
    return true;
  }

  Vector3 Velocity(const AgentRecord& r) const {
    if (r.iCrowd < 0 || !pCrowd) return Vector3::zero();
    if (r.eLink == LinkState::Crossing) return r.pAgent->isStopped() ? Vector3::zero() : r.vLinkVelocity;
    if (r.eLink == LinkState::Waiting) return Vector3::zero();
    if (r.bOverride) return r.vOverride;
    return V(pCrowd->getAgent(r.iCrowd)->vel);
  }

  AgentRecord* Record(const NavMeshAgent& a) {
    if (a.m_iSlot < 0 || static_cast<size_t>(a.m_iSlot) >= agents.size()) return nullptr;
    AgentRecord& r = agents[static_cast<size_t>(a.m_iSlot)];
    return r.pAgent == &a ? &r : nullptr;
  }

  // The agent's record once the mesh is current and the agent placed.
  AgentRecord* Live(const NavMeshAgent& a) {
    EnsureMesh();
    AgentRecord* r = Record(a);
    return r && r->iCrowd >= 0 && pCrowd ? r : nullptr;
  }
};

// ---- NavMeshWorld ----

NavMeshWorld::NavMeshWorld() : m_pImpl(std::make_unique<Impl>()) { Worlds().push_back(this); }

NavMeshWorld::~NavMeshWorld() {
  for (AgentRecord& r : m_pImpl->agents)
    if (r.pAgent) {
      r.pAgent->m_pWorld = nullptr;
      r.pAgent->m_iSlot = -1;
    }
  std::erase(Worlds(), this);
}

NavMeshWorld* NavMeshWorld::Find() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (NavMeshWorld* w : Worlds())
    if (w->m_pImpl->pEngine == engine) return w;
  return nullptr;
}

NavMeshWorld* NavMeshWorld::Get() {
  if (NavMeshWorld* w = Find()) return w;
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  auto world = std::unique_ptr<NavMeshWorld>(new NavMeshWorld());
  NavMeshWorld* raw = world.get();
  raw->m_pImpl->pEngine = engine;
  raw->m_pImpl->SyncScene();
  // A loaded scene gets its mesh at once (its own start-up code may query it).
  engine->sceneManager().sceneLoaded.push_back([raw](Scene& scene) {
    Impl& w = *raw->m_pImpl;
    w.pScene = &scene;
    w.bHasCode = false;
    w.codeGeometry.Clear();
    w.bDirty = true;
    w.EnsureMesh();
  });
  engine->AdoptSystem(std::move(world));
  return raw;
}

void NavMeshWorld::FrameStep(float dt) { m_pImpl->Step(dt); }

void NavMeshWorld::SurfacesChanged() { m_pImpl->bDirty = true; }

bool NavMeshWorld::BuildFromCode(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                 std::string* error) {
  Impl& w = *m_pImpl;
  w.SyncScene();
  NavMeshGeometry g;
  if (w.pScene) GatherSceneGeometry(*w.pScene, g);
  g.Append(geometry);
  NavMeshData baked;
  if (!BakeNavMesh(g, settings, baked, error)) return false;
  w.bHasCode = true;
  w.codeGeometry.Clear();
  w.codeGeometry.Append(geometry);
  w.codeSettings = settings;
  w.bDirty = false;
  if (!w.Install(std::move(baked))) {
    if (error) *error = "navigation build: out of memory";
    return false;
  }
  return true;
}

bool NavMeshWorld::HasMesh() {
  m_pImpl->EnsureMesh();
  return m_pImpl->pMesh != nullptr;
}

// ---- queries ----

bool NavMeshWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  Impl& w = *m_pImpl;
  hit = NavMeshHit{kInfinity, Vector3::zero(), Mathf::Infinity, 0, false};
  w.EnsureMesh();
  if (!w.pMesh || !Finite(source) || !(maxDistance >= 0.0f)) return false;
  const float reach = std::min(maxDistance, 1e6f);
  Vector3 nearest;
  const dtPolyRef ref = w.Nearest(source, Vector3{reach, reach, reach}, w.FilterFor(areaMask), nearest);
  if (!ref) return false;
  const float d = Vector3::Distance(source, nearest);
  if (d > maxDistance) return false;
  const int area = w.PolyArea(ref);
  hit = NavMeshHit{nearest, w.PolyNormal(ref), d, area >= 0 && area < 32 ? static_cast<int32_t>(1u << area) : 0, true};
  return true;
}

bool NavMeshWorld::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
  Impl& w = *m_pImpl;
  path.m_pCorners.clear();
  path.m_eStatus = NavMeshPathStatus::PathInvalid;
  w.EnsureMesh();
  if (!w.pMesh) return false;
  const dtQueryFilter filter = w.FilterFor(areaMask);
  Vector3 from, to;
  const dtPolyRef startRef = w.Nearest(source, w.PlacementExtents(), filter, from);
  const dtPolyRef endRef = w.Nearest(target, w.PlacementExtents(), filter, to);
  if (!startRef || !endRef) return false;
  float s[3], e[3];
  F(from, s);
  F(to, e);
  int n = 0;
  const dtStatus status = w.pQuery->findPath(startRef, endRef, s, e, &filter, w.polys.data(), &n, kMaxPath);
  if (dtStatusFailed(status) || n == 0) return false;
  const bool complete = w.polys[static_cast<size_t>(n - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (!complete) F(w.ClosestOnPoly(w.polys[static_cast<size_t>(n - 1)], to), e);
  int count = 0;
  if (dtStatusFailed(w.pQuery->findStraightPath(s, e, w.polys.data(), n, w.cornerVerts.data(), w.cornerFlags.data(),
                                                 w.cornerRefs.data(), &count, kMaxCorners, 0)))
    return false;
  for (int i = 0; i < count; ++i) path.m_pCorners.push_back(V(&w.cornerVerts[static_cast<size_t>(i) * 3]));
  path.m_eStatus = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

bool NavMeshWorld::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int32_t areaMask) {
  Impl& w = *m_pImpl;
  hit = NavMeshHit{source, Vector3::zero(), 0.0f, 0, true};
  w.EnsureMesh();
  if (!w.pMesh || !Finite(target)) return true;
  const dtQueryFilter filter = w.FilterFor(areaMask);
  Vector3 from;
  const dtPolyRef startRef = w.Nearest(source, w.PlacementExtents(), filter, from);
  if (!startRef) return true;
  float s[3], e[3];
  F(from, s);
  F(target, e);
  dtRaycastHit rh{};
  rh.path = w.polys.data();
  rh.maxPath = kMaxPath;
  if (dtStatusFailed(w.pQuery->raycast(startRef, s, e, &filter, 0, &rh, 0)) || rh.pathCount == 0) {
    hit = NavMeshHit{from, Vector3::zero(), 0.0f, 0, true};
    return true;
  }
  const dtPolyRef last = rh.path[rh.pathCount - 1];
  const bool blocked = rh.t <= 1.0f;
  Vector3 at = blocked ? Vector3::LerpUnclamped(from, target, rh.t) : target;
  float p[3], h = 0.0f;
  F(at, p);
  if (dtStatusSucceed(w.pQuery->getPolyHeight(last, p, &h))) at.y = h;
  else at = w.ClosestOnPoly(last, at);
  const int area = w.PolyArea(last);
  hit.position = at;
  hit.normal = blocked ? V(rh.hitNormal) : Vector3::zero();
  hit.distance = Vector3::Distance(from, at);
  hit.mask = area >= 0 && area < 32 ? static_cast<int32_t>(1u << area) : 0;
  hit.hit = blocked;
  return blocked;
}

// ---- agents ----

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  if (agent.m_pWorld) return;
  int slot;
  if (!w.freeSlots.empty()) {
    slot = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    slot = static_cast<int>(w.agents.size());
    w.agents.emplace_back();
  }
  AgentRecord& r = w.agents[static_cast<size_t>(slot)];
  r = AgentRecord{};
  r.pAgent = &agent;
  r.bToPlace = true;
  agent.m_pWorld = this;
  agent.m_iSlot = slot;
  // Placed at the next use, so that a scene being built is complete first.
  w.toPlace.push_back(slot);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Record(agent);
  agent.m_pWorld = nullptr;
  agent.m_iSlot = -1;
  if (!r) return;
  const int slot = static_cast<int>(r - w.agents.data());
  if (r->iCrowd >= 0 && w.pCrowd) w.pCrowd->removeAgent(r->iCrowd);
  if (w.iSearching == slot) w.iSearching = -1;
  *r = AgentRecord{};
  w.freeSlots.push_back(slot);
}

bool NavMeshWorld::IsOnNavMesh(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  return r && w.pCrowd->getAgent(r->iCrowd)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return false;
  Vector3 snapped;
  const dtPolyRef ref = w.Nearest(target, w.DestinationExtents(), w.FilterFor(agent.areaMask()), snapped);
  if (!ref) return false;
  r->bHasDestination = true;
  r->vDestination = snapped;
  r->destRef = ref;
  ++r->uDestSerial;
  w.Queue(agent.m_iSlot);
  return true;
}

Vector3 NavMeshWorld::Destination(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return kInfinity;
  if (r->bHasDestination) return r->vDestination;
  return V(w.pCrowd->getAgent(r->iCrowd)->npos);
}

void NavMeshWorld::ResetPath(NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return;
  r->bHasDestination = false;
  ++r->uDestSerial;
  r->bQueued = false;
  r->bHasDeferred = false;
  w.FailPath(*r);
}

bool NavMeshWorld::Warp(NavMeshAgent& agent, Vector3 position) {
  Impl& w = *m_pImpl;
  w.EnsureMesh();
  AgentRecord* r = w.Record(agent);
  if (!r || !w.pMesh) return false;
  return w.WarpTo(agent.m_iSlot, position - Vector3::up() * agent.baseOffset());
}

void NavMeshWorld::Move(NavMeshAgent& agent, Vector3 offset) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r || r->eLink != LinkState::None) return;
  w.MoveAlong(*r, V(w.pCrowd->getAgent(r->iCrowd)->npos) + offset);
  if (agent.updatePosition()) {
    Transform* t = agent.transform();
    t->SetPosition(V(w.pCrowd->getAgent(r->iCrowd)->npos) + Vector3::up() * agent.baseOffset());
    r->vLastWritten = t->position();
    r->bWritten = true;
  }
}

bool NavMeshWorld::PathPending(const NavMeshAgent& agent) {
  AgentRecord* r = m_pImpl->Live(agent);
  return r && (r->bQueued || r->bSearching);
}

bool NavMeshWorld::HasPath(const NavMeshAgent& agent) {
  AgentRecord* r = m_pImpl->Live(agent);
  return r && r->bHasPath;
}

NavMeshPathStatus NavMeshWorld::PathStatus(const NavMeshAgent& agent) {
  AgentRecord* r = m_pImpl->Live(agent);
  return r && r->bHasPath ? r->eStatus : NavMeshPathStatus::PathInvalid;
}

const NavMeshPath& NavMeshWorld::AgentPath(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  NavMeshPath& path = agent.m_Path;
  AgentRecord* r = w.Live(agent);
  if (!r) {
    path.ClearCorners();
    return path;
  }
  w.FullCorners(*r, path.m_pCorners);
  path.m_eStatus = r->bHasPath ? r->eStatus : NavMeshPathStatus::PathInvalid;
  return path;
}

float NavMeshWorld::RemainingDistance(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return Mathf::Infinity;
  if (!r->bHasPath) return (r->bQueued || r->bSearching) ? Mathf::Infinity : 0.0f;
  if (!w.FullCorners(*r, w.corners)) return Mathf::Infinity;
  float d = 0.0f;
  const auto& c = w.corners;
  for (size_t i = 1; i < c.size(); ++i) d += Vector3::Distance(c[i - 1], c[i]);
  return d;
}

Vector3 NavMeshWorld::Velocity(const NavMeshAgent& agent) {
  AgentRecord* r = m_pImpl->Live(agent);
  return r ? m_pImpl->Velocity(*r) : Vector3::zero();
}

void NavMeshWorld::SetVelocity(NavMeshAgent& agent, Vector3 velocity) {
  AgentRecord* r = m_pImpl->Live(agent);
  if (!r || !Finite(velocity)) return;
  r->bOverride = true;
  r->vOverride = velocity;
}

Vector3 NavMeshWorld::DesiredVelocity(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return Vector3::zero();
  if (r->eLink != LinkState::None) {
    const Vector3 d = r->vLinkEnd - V(w.pCrowd->getAgent(r->iCrowd)->npos);
    return d.sqrMagnitude() > 1e-8f ? d.normalized() * agent.speed() : Vector3::zero();
  }
  return V(w.pCrowd->getAgent(r->iCrowd)->dvel);
}

Vector3 NavMeshWorld::NextPosition(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return agent.transform()->position();
  return V(w.pCrowd->getAgent(r->iCrowd)->npos) + Vector3::up() * agent.baseOffset();
}

void NavMeshWorld::SetNextPosition(NavMeshAgent& agent, Vector3 position) {
  AgentRecord* r = m_pImpl->Live(agent);
  if (!r) return;
  m_pImpl->MoveAlong(*r, position - Vector3::up() * agent.baseOffset());
}

Vector3 NavMeshWorld::SteeringTarget(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return agent.transform()->position();
  if (r->eLink != LinkState::None) return r->vLinkEnd;
  const dtCrowdAgent* ag = w.pCrowd->getAgent(r->iCrowd);
  if (r->bHasPath && ag->ncorners > 0) return V(ag->cornerVerts);
  if (r->bHasPath) return V(ag->corridor.getTarget());
  return V(ag->npos);
}

bool NavMeshWorld::IsOnOffMeshLink(const NavMeshAgent& agent) {
  AgentRecord* r = m_pImpl->Live(agent);
  return r && r->eLink != LinkState::None;
}

OffMeshLinkData NavMeshWorld::CurrentOffMeshLinkData(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  OffMeshLinkData d;
  if (!r || r->eLink == LinkState::None) return d;
  d.valid = true;
  d.linkType = OffMeshLinkType::LinkTypeManual;
  d.startPos = r->vLinkStart;
  d.endPos = r->vLinkEnd;
  if (r->iLink >= 0) {
    const NavMeshData::Link& link = w.data.links[static_cast<size_t>(r->iLink)];
    d.area = link.area;
    d.offMeshLink = link.component;
  }
  return d;
}

void NavMeshWorld::CompleteOffMeshLink(NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r || r->eLink == LinkState::None) return;
  w.CompleteLink(agent.m_iSlot);
}

}  // namespace torvane
