/*
 * Puts agents on the navigation mesh and steers them through Detour's query and crowd objects.
 * Requests wait in a queue and are searched in slices, one search at a time. A found path is
 * split: the crowd corridor holds the polygons near the agent, pRest those that follow, and Feed
 * moves them across up to the next off-mesh link. EnterLink halts the agent at that link and
 * CompleteLink sets it down on the far side. The members joined and polys are scratch buffers
 * shared between methods.
 */
#include "platform/NavMeshWorldImpl.h"

namespace torvane {

// ---- placing ----

dtPolyRef NavMeshWorld::Impl::Nearest(Vector3 p, Vector3 extents, const dtQueryFilter& filter, Vector3& out) const {
  // A return of 0 leaves out untouched, whether the query is absent, p is not finite or no polygon
  // accepted by the filter lies within extents.
  if (!pQuery || !Finite(p)) return 0;
  float c[3], e[3], n[3];
  F(p, c);
  F(extents, e);
  dtPolyRef ref = 0;
  if (dtStatusFailed(pQuery->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return 0;
  out = V(n);
  return ref;
}

Vector3 NavMeshWorld::Impl::ObjectNavPosition(const NavMeshAgent& a) {
  return a.transform()->position() - Vector3::up() * a.baseOffset();
}

void NavMeshWorld::Impl::PlacePending() {
  std::vector<int> pending;
  // Swapped out first, so a slot added while agents are being placed waits for a later call and
  // cannot disturb the loop.
  pending.swap(toPlace);
  for (int slot : pending) {
    AgentRecord& r = agents[static_cast<size_t>(slot)];
    if (!r.pAgent || !r.bToPlace) continue;
    r.bToPlace = false;
    if (pMesh) Place(slot, ObjectNavPosition(*r.pAgent));
  }
}

void NavMeshWorld::Impl::Place(int slot, Vector3 pos) {
  AgentRecord& r = agents[static_cast<size_t>(slot)];
  if (r.iCrowd >= 0 && pCrowd) pCrowd->removeAgent(r.iCrowd);
  r.iCrowd = -1;
  Vector3 nearest;
  if (!Nearest(pos, PlacementExtents(), FilterFor(r.pAgent->areaMask()), nearest)) return;
  float p[3];
  F(nearest, p);
  dtCrowdAgentParams params = ParamsFor(r);
  int idx = pCrowd->addAgent(p, &params);
  // A full crowd gives a negative index. The capacity is then doubled, say from 64 to 128, and the
  // agent is tried once more.
  if (idx < 0) {
    if (!MakeCrowd(iCrowdCapacity * 2)) return;
    idx = pCrowd->addAgent(p, &params);
  }
  r.iCrowd = idx;
}

// ---- paths ----

bool NavMeshWorld::Impl::IsLink(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly))) return false;
  return poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
}

int NavMeshWorld::Impl::PolyArea(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
  return poly->getArea();
}

Vector3 NavMeshWorld::Impl::PolyCentre(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(pMesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return Vector3::zero();
  Vector3 c;
  for (int i = 0; i < poly->vertCount; ++i) c += V(&tile->verts[poly->verts[i] * 3]);
  return c / static_cast<float>(poly->vertCount);
}

// Newell's sum over the edges, which also copes with slightly bent polygons. A flat unit square
// running (0,0), (0,1), (1,1), (1,0) in x and z sums to n.y = 2; the opposite winding gives -2 and
// is flipped at the end.
Vector3 NavMeshWorld::Impl::PolyNormal(dtPolyRef ref) const {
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

void NavMeshWorld::Impl::Queue(int slot) {
  AgentRecord& r = agents[static_cast<size_t>(slot)];
  if (r.bQueued || r.bSearching) return;
  r.bQueued = true;
  requests.push_back(slot);
}

// An unfinished search stays in iSearching and goes on in the next call. With a budget of 100, a
// search that ends after 30 iterations leaves 70 for the next slot.
void NavMeshWorld::Impl::ProcessRequests() {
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
    // At least 1 is charged, or a step that reports no iterations could keep this loop running
    // forever.
    budget -= std::max(done, 1);
    if (dtStatusInProgress(status)) continue;
    const int slot = iSearching;
    iSearching = -1;
    FinishSearch(slot);
  }
}

bool NavMeshWorld::Impl::StartSearch(int slot) {
  AgentRecord& r = agents[static_cast<size_t>(slot)];
  if (!r.bHasDestination || r.iCrowd < 0) return false;
  dtPolyRef start = 0;
  Vector3 from;
  // On a link the search starts from the far end, where the agent will stand when the path is
  // used. pRest[0] is the link itself, so pRest[1] is the polygon it lands on.
  if (r.eLink != LinkState::None) {
    from = r.vLinkEnd;
    start = r.pRest.size() > 1 ? r.pRest[1] : Nearest(from, PlacementExtents(), FilterFor(r.pAgent->areaMask()), from);
  } else {
    const dtCrowdAgent* ag = pCrowd->getAgent(r.iCrowd);
    start = ag->corridor.getFirstPoly();
    from = V(ag->npos);
  }
  if (!start) return false;
  // Detour keeps the filter's address while a sliced search runs, so the filter has to be a member
  // and not a local.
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

void NavMeshWorld::Impl::FailPath(AgentRecord& r) {
  r.bHasPath = false;
  r.eStatus = NavMeshPathStatus::PathInvalid;
  r.pRest.clear();
  if (r.iCrowd >= 0) pCrowd->resetMoveTarget(r.iCrowd);
}

void NavMeshWorld::Impl::FinishSearch(int slot) {
  AgentRecord& r = agents[static_cast<size_t>(slot)];
  r.bSearching = false;
  int n = 0;
  // Finalized before the checks below, so the query is closed even if the agent has gone or lost
  // its destination.
  const dtStatus status = pPlanQuery->finalizeSlicedFindPath(polys.data(), &n, kMaxPath);
  if (!r.pAgent || !r.bHasDestination || r.iCrowd < 0) return;
  if (dtStatusFailed(status) || n == 0) {
    FailPath(r);
  } else {
    // A search that falls short still returns polygons; the agent then heads for the point on the
    // last one closest to its destination.
    const bool complete = polys[static_cast<size_t>(n - 1)] == r.destRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    Vector3 end = r.vDestination;
    if (!complete) end = ClosestOnPoly(polys[static_cast<size_t>(n - 1)], r.vDestination);
    const NavMeshPathStatus st = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    if (r.eLink != LinkState::None) {
      // The corridor stays as it is during a crossing. The polygons are copied because the next
      // search overwrites polys.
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

Vector3 NavMeshWorld::Impl::ClosestOnPoly(dtPolyRef ref, Vector3 p) const {
  float in[3], out[3];
  F(p, in);
  if (dtStatusFailed(pQuery->closestPointOnPoly(ref, in, out, nullptr))) return p;
  return V(out);
}

// The path must not point into joined or pRest, as both are rewritten here. For a path A, B, C, D
// and an agent on C, the corridor starts at C and pRest gets D. An agent on X beside A gets the
// bridge X, A, so pRest starts out as A, B, C, D.
void NavMeshWorld::Impl::InstallPath(int slot, const dtPolyRef* path, int n, Vector3 finalTarget,
                                     NavMeshPathStatus status) {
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
    // A match beyond a link would cut the crossing out of the path, so the scan ends at the first
    // link.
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
    // findPath also succeeds with a partial route, hence the test that the bridge really ends at
    // path[0].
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
  // joined[0] is the current polygon, which the corridor receives on the next line. The others
  // must be saved before Feed reuses joined.
  r.pRest.assign(joined.begin() + 1, joined.end());
  ag->corridor.reset(current, ag->npos);
  Feed(r, true);
}

// Without force this only tops up the corridor, and returns if pRest is empty or begins with a
// link. A new path needs force so that its target is set in those cases too. If kCorridorMax were
// 8, a corridor of 6 would take 2 of 5 waiting polygons and leave 3.
void NavMeshWorld::Impl::Feed(AgentRecord& r, bool force) {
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
  // Filled in as if the crowd had planned the route itself, so that it follows the corridor
  // without sending a path request.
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

// False means the list is missing or cut short: the straight path failed, or kMaxCorners was
// reached before the end. Having no path gives true and an empty list.
bool NavMeshWorld::Impl::FullCorners(AgentRecord& r, std::vector<Vector3>& out) {
  out.clear();
  if (!r.bHasPath || r.iCrowd < 0) return true;
  const dtCrowdAgent* ag = pCrowd->getAgent(r.iCrowd);
  float s[3], e[3];
  F(r.vFinalTarget, e);
  joined.clear();
  // During a crossing the line runs from the agent to the link's end and onward from there,
  // leaving the link's own polygon out.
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
  if (dtStatusFailed(pQuery->findStraightPath(s, e, joined.data(), static_cast<int>(joined.size()), cornerVerts.data(),
                                              cornerFlags.data(), cornerRefs.data(), &count, kMaxCorners, 0)))
    return false;
  for (int i = 0; i < count; ++i) out.push_back(V(&cornerVerts[static_cast<size_t>(i) * 3]));
  return !(count == kMaxCorners && !(cornerFlags[static_cast<size_t>(count - 1)] & DT_STRAIGHTPATH_END));
}

// Infinity unless the corridor holds all that is left of the path and the last known corner is its
// end. Otherwise the legs are added up: 3 and then 4 give 7.
float NavMeshWorld::Impl::NearEndDistance(const AgentRecord& r, const dtCrowdAgent* ag) const {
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

void NavMeshWorld::Impl::EnterLink(int slot) {
  // Expects pRest[0] to be a link and the corridor to end at the polygon before it, which tells
  // Detour the direction of the crossing.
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
  // userId counts from 1, so 3 becomes index 2; a value outside the list leaves iLink at -1.
  if (const dtOffMeshConnection* con = pMesh->getOffMeshConnectionByRef(link))
    if (con->userId >= 1 && con->userId <= data.links.size()) r.iLink = static_cast<int>(con->userId) - 1;
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

// With pRest holding link L, then P and Q, L is dropped first, the corridor restarts on P, and P
// is dropped because the corridor now has it; Q remains for Feed. If nothing follows the link, the
// nearest polygon to its end is used.
void NavMeshWorld::Impl::CompleteLink(int slot) {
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
    InstallPath(slot, r.pDeferred.data(), static_cast<int>(r.pDeferred.size()), r.vDeferredTarget, r.eDeferredStatus);
  } else if (r.bHasPath) {
    Feed(r, true);
  } else {
    pCrowd->resetMoveTarget(r.iCrowd);
  }
}

}  // namespace torvane
