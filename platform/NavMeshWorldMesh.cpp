/*
 * Builds the navigation mesh and the crowd that walks on it, and replaces both while keeping the
 * agents. Once bDirty is set, EnsureMesh has Rebuild gather and bake the geometry; Install turns
 * the result into Detour's mesh, two queries and a crowd, while Uninstall leaves no mesh at all.
 * Polygon references and crowd indices die with the old mesh, so Install keeps positions and
 * destinations and has the paths searched again. Area masks become Detour filters here, and the
 * crowd's limited filter slots are shared among agents.
 */
#include "platform/NavMeshWorldImpl.h"

#include "platform/Diagnostics.h"

namespace torvane {

// ---- mesh lifetime ----

void NavMeshWorld::Impl::FreeMesh() {
  // The crowd and the queries point to the mesh, so it goes last. Nulling the pointers lets the
  // destructor call this again after Uninstall.
  if (pCrowd) dtFreeCrowd(pCrowd);
  if (pQuery) dtFreeNavMeshQuery(pQuery);
  if (pPlanQuery) dtFreeNavMeshQuery(pPlanQuery);
  if (pMesh) dtFreeNavMesh(pMesh);
  pCrowd = nullptr;
  pQuery = pPlanQuery = nullptr;
  pMesh = nullptr;
  iCrowdCapacity = 0;
}

void NavMeshWorld::Impl::SyncScene() {
  Scene* active = pEngine->activeScene();
  if (active == pScene) return;
  pScene = active;
  bHasCode = false;
  codeGeometry.Clear();
  bDirty = true;
}

void NavMeshWorld::Impl::EnsureMesh() {
  if (bDirty) Rebuild();
  if (!toPlace.empty()) PlacePending();
}

void NavMeshWorld::Impl::Rebuild() {
  // Cleared before the work, so a failed bake is reported once and not tried again until something
  // sets the flag anew.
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

// Must run before FreeMesh, since placed agents are read from the crowd. The result is indexed by
// slot; free slots keep a default value.
std::vector<Vector3> NavMeshWorld::Impl::TakePositions() {
  std::vector<Vector3> pos(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) {
    AgentRecord& r = agents[i];
    if (!r.pAgent) continue;
    if (r.iCrowd >= 0 && pCrowd)
      pos[i] = V(pCrowd->getAgent(r.iCrowd)->npos);
    else
      pos[i] = ObjectNavPosition(*r.pAgent);
  }
  return pos;
}

// The destination stays, so that Install can queue it again.
void NavMeshWorld::Impl::ForgetPaths(AgentRecord& r) {
  r.iCrowd = -1;
  r.bQueued = r.bSearching = false;
  r.bHasPath = false;
  r.eStatus = NavMeshPathStatus::PathInvalid;
  r.pRest.clear();
  r.bHasDeferred = false;
  r.eLink = LinkState::None;
  r.bOverride = false;
}

void NavMeshWorld::Impl::Uninstall() {
  FreeMesh();
  data = NavMeshData{};
  requests.clear();
  iSearching = -1;
  for (AgentRecord& r : agents)
    if (r.pAgent) ForgetPaths(r);
}

bool NavMeshWorld::Impl::Install(NavMeshData&& baked) {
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
    // DT_TILE_FREE_DATA makes the mesh free the tile with dtFree, so it needs its own dtAlloc
    // copy. When addTile fails, ownership stays here. A tile that cannot be added is left out and
    // the others still go in.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!copy) continue;
    std::memcpy(copy, tile.data(), tile.size());
    if (dtStatusFailed(pMesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr)))
      dtFree(copy);
  }
  data.tiles.clear();
  data.tiles.shrink_to_fit();
  // A sliced search keeps its state in the query object between frames, so immediate queries need
  // another one.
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
  // Leaves room to grow: 10 agents get 64 places, 40 get 80.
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
      // Old polygon references mean nothing in the new mesh, so the destination is looked up
      // again. It is given up when no mesh is near it or the agent itself found no place.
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

bool NavMeshWorld::Impl::MakeCrowd(int capacity) {
  dtCrowd* crowd = dtAllocCrowd();
  // pCrowd is replaced only once the new crowd stands, so a failure here leaves the old one in
  // use.
  if (!crowd || !crowd->init(capacity, kMaxAgentRadius, pMesh)) {
    if (crowd) dtFreeCrowd(crowd);
    Report(Severity::Error, "NavMesh", "out of memory for the agents");
    return false;
  }
  dtObstacleAvoidanceParams p;
  // Starts from Detour's defaults and changes bias and sampling. Agents use set kAvoidanceType,
  // which is 1: 5 divisions, 2 rings, depth 2.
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
    // Has to follow ConfigureFilter, which sets the exclude flags to 0.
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
      // addAgent looked up a polygon by itself; this puts the agent back on the one it had, with
      // its old path.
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
      // A pending path request belongs to the old crowd's queue and cannot be carried over, so any
      // state but none becomes valid.
      to->targetState =
          from->targetState == DT_CROWDAGENT_TARGET_NONE ? DT_CROWDAGENT_TARGET_NONE : DT_CROWDAGENT_TARGET_VALID;
      to->targetPathqRef = DT_PATHQ_INVALID;
    }
    dtFreeCrowd(old);
  }
  return true;
}

// Bit a of the mask stands for area a: mask 5 gives areaFlags[0] | areaFlags[2], and -1 takes in
// all 32.
uint16_t NavMeshWorld::Impl::FlagsOf(int32_t mask) const {
  uint16_t flags = 0;
  for (int a = 0; a < 32; ++a)
    if (mask & static_cast<int32_t>(1u << a))
      flags = static_cast<uint16_t>(flags | data.areaFlags[static_cast<size_t>(a)]);
  return flags;
}

void NavMeshWorld::Impl::ConfigureFilter(dtQueryFilter& f, int32_t mask) const {
  f.setIncludeFlags(FlagsOf(mask));
  f.setExcludeFlags(0);
  for (int a = 0; a < DT_MAX_AREAS; ++a) f.setAreaCost(a, data.areaCosts[static_cast<size_t>(a)]);
}

dtQueryFilter NavMeshWorld::Impl::FilterFor(int32_t mask) const {
  dtQueryFilter f;
  ConfigureFilter(f, mask);
  return f;
}

// Equal masks share a slot, and slots are not given back. The masks outlive the crowd, so
// MakeCrowd can set up the same slots again. When they run out, slot 0 (all areas) stands in.
int NavMeshWorld::Impl::CrowdFilter(int32_t mask) {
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

dtCrowdAgentParams NavMeshWorld::Impl::ParamsFor(AgentRecord& r) {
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
  // The ranges grow with the agent: radius 0.5 gives 6 for neighbours and walls, and 15 for
  // shortening the path.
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

}  // namespace torvane
