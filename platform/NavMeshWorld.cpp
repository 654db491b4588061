/*
 * Gives each engine one navigation world and answers mesh queries and agent calls on top of Impl.
 * Queries first call EnsureMesh, so a mesh marked dirty is dealt with at its next use rather than
 * at the change. Agent calls look up a record by agent and return a neutral value when there is
 * none. Queries share the buffers in Impl, so one result must be copied out before the next query
 * runs.
 */
#include "platform/NavMeshWorld.h"

#include "platform/NavMeshWorldImpl.h"

namespace torvane {

// ---- NavMeshWorld ----

NavMeshWorld::NavMeshWorld() : m_pImpl(std::make_unique<Impl>()) { Worlds().push_back(this); }

// Agents can outlive the world, so their back pointers are cleared; a null m_pWorld also lets
// AddAgent register them again elsewhere. Free slots have no agent and are skipped.
NavMeshWorld::~NavMeshWorld() {
  for (AgentRecord& r : m_pImpl->agents)
    if (r.pAgent) {
      r.pAgent->m_pWorld = nullptr;
      r.pAgent->m_iSlot = -1;
    }
  std::erase(Worlds(), this);
}

// Never creates a world; null means there is no engine or it has no world yet.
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
  // Kept because ownership moves to the engine below, while the callback and the caller still need
  // the pointer.
  NavMeshWorld* raw = world.get();
  // Find matches worlds by this field, so without it the next Get would create a second world.
  raw->m_pImpl->pEngine = engine;
  raw->m_pImpl->SyncScene();
  // A loaded scene gets its mesh at once (its own start-up code may query it).
  engine->sceneManager().sceneLoaded.push_back([raw](Scene& scene) {
    // Geometry added by code belonged to the previous scene and is dropped. The scene and the
    // dirty flag must be set before EnsureMesh.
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

// Sets a flag and no more, so several changes in a row cost one rebuild.
void NavMeshWorld::SurfacesChanged() { m_pImpl->bDirty = true; }

bool NavMeshWorld::BuildFromCode(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                 std::string* error) {
  // Code geometry is added to what the scene marks, not used in its place. Baking into a local
  // leaves the current mesh alone when the bake fails.
  Impl& w = *m_pImpl;
  w.SyncScene();
  NavMeshGeometry g;
  if (w.pScene) GatherSceneGeometry(*w.pScene, g);
  g.Append(geometry);
  NavMeshData baked;
  if (!BakeNavMesh(g, settings, baked, error)) return false;
  w.bHasCode = true;
  w.codeGeometry.Clear();
  // Stores the caller's part, not g, which already contains the scene's part.
  w.codeGeometry.Append(geometry);
  w.codeSettings = settings;
  // The bake has just taken in the scene's present state, so an earlier surface change needs no
  // further rebuild.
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
  // Filled in as a miss first, so each early return leaves a defined result.
  hit = NavMeshHit{kInfinity, Vector3::zero(), Mathf::Infinity, 0, false};
  w.EnsureMesh();
  // The negated comparison also refuses a NaN distance.
  if (!w.pMesh || !Finite(source) || !(maxDistance >= 0.0f)) return false;
  // An infinite distance is allowed, but the search box needs finite sizes.
  const float reach = std::min(maxDistance, 1e6f);
  Vector3 nearest;
  const dtPolyRef ref = w.Nearest(source, Vector3{reach, reach, reach}, w.FilterFor(areaMask), nearest);
  if (!ref) return false;
  const float d = Vector3::Distance(source, nearest);
  // The search covers a box, whose corners lie further out than its sides: with a distance of 1, a
  // point at offset (0.9, 0, 0.9) is inside the box but 1.27 away.
  if (d > maxDistance) return false;
  const int area = w.PolyArea(ref);
  // The mask has one bit per area, so area 3 gives 8; areas outside 0..31 give 0.
  hit = NavMeshHit{nearest, w.PolyNormal(ref), d, area >= 0 && area < 32 ? static_cast<int32_t>(1u << area) : 0, true};
  return true;
}

bool NavMeshWorld::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
  Impl& w = *m_pImpl;
  // Cleared up front, so a failed call leaves an empty, invalid path and not the previous one.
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
  // Detour also succeeds when it only gets close to the target. The path is complete only if it
  // ends in the target's polygon and isn't flagged as partial.
  const bool complete = w.polys[static_cast<size_t>(n - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // The target lies outside a partial path, so the end moves to the nearest point of the last
  // polygon reached.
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
  // True means blocked, and it is also the answer without a mesh, with a target that isn't finite
  // or with no ground near the source; the hit then has distance 0.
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
  // Detour reports t as a fraction of the way to a wall, and a huge value when the ray arrives.
  // From x = 0 to x = 10, t = 0.25 stops at 2.5.
  const bool blocked = rh.t <= 1.0f;
  Vector3 at = blocked ? Vector3::LerpUnclamped(from, target, rh.t) : target;
  float p[3], h = 0.0f;
  F(at, p);
  // The ray ignores height, so y is read from the last polygon; if that fails, the point is moved
  // onto the polygon.
  if (dtStatusSucceed(w.pQuery->getPolyHeight(last, p, &h)))
    at.y = h;
  else
    at = w.ClosestOnPoly(last, at);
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
  // An agent that already belongs to a world is left alone.
  if (agent.m_pWorld) return;
  int slot;
  // Freed slots are reused, so the other agents keep their slot numbers. A new slot may move the
  // vector, so don't hold AgentRecord pointers across this call.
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
  // Looked up while the agent still carries its slot, which is cleared next; the slot number is
  // then recovered from the record's position.
  AgentRecord* r = w.Record(agent);
  agent.m_pWorld = nullptr;
  agent.m_iSlot = -1;
  if (!r) return;
  const int slot = static_cast<int>(r - w.agents.data());
  // Must happen before the record is reset, which would lose the crowd index.
  if (r->iCrowd >= 0 && w.pCrowd) w.pCrowd->removeAgent(r->iCrowd);
  if (w.iSearching == slot) w.iSearching = -1;
  *r = AgentRecord{};
  w.freeSlots.push_back(slot);
}

bool NavMeshWorld::IsOnNavMesh(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  // A record from Live is taken to have a crowd agent behind it, here and in the functions below
  // that read pCrowd without a check.
  AgentRecord* r = w.Live(agent);
  return r && w.pCrowd->getAgent(r->iCrowd)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return false;
  Vector3 snapped;
  const dtPolyRef ref = w.Nearest(target, w.DestinationExtents(), w.FilterFor(agent.areaMask()), snapped);
  // With no ground near the target, the previous destination and path stay in force.
  if (!ref) return false;
  r->bHasDestination = true;
  r->vDestination = snapped;
  r->destRef = ref;
  // Also raised by ResetPath, so the number changes whenever the destination is replaced or
  // dropped.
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
  // The agent's pivot sits baseOffset above the ground, so the offset is taken off: a pivot at
  // height 1.5 with offset 1 asks for ground at 0.5.
  return w.WarpTo(agent.m_iSlot, position - Vector3::up() * agent.baseOffset());
}

void NavMeshWorld::Move(NavMeshAgent& agent, Vector3 offset) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  // An agent crossing a link isn't steered along the ground, so offsets are ignored until it is
  // across.
  if (!r || r->eLink != LinkState::None) return;
  w.MoveAlong(*r, V(w.pCrowd->getAgent(r->iCrowd)->npos) + offset);
  if (agent.updatePosition()) {
    Transform* t = agent.transform();
    t->SetPosition(V(w.pCrowd->getAgent(r->iCrowd)->npos) + Vector3::up() * agent.baseOffset());
    // Read back from the transform instead of reusing the sum, so a later comparison isn't thrown
    // off by rounding. The stamp is taken after the write so that it includes it.
    r->vLastWritten = t->position();
    r->uWrittenStamp = Transform::LastChangeStamp();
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
  // The returned path lives in the agent and is refreshed by each call, so a reference held from
  // earlier shows the new contents.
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
  // Infinity means a path is still being sought; 0 means there is neither a path nor a search.
  if (!r->bHasPath) return (r->bQueued || r->bSearching) ? Mathf::Infinity : 0.0f;
  if (!w.FullCorners(*r, w.corners)) return Mathf::Infinity;
  float d = 0.0f;
  const auto& c = w.corners;
  // Corners (0, 0, 0), (3, 0, 0), (3, 0, 4) give 3 + 4 = 7; fewer than two corners give 0.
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
  // Just stored here; a value that isn't finite is ignored and leaves an earlier override in
  // place.
  r->bOverride = true;
  r->vOverride = velocity;
}

Vector3 NavMeshWorld::DesiredVelocity(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return Vector3::zero();
  if (r->eLink != LinkState::None) {
    const Vector3 d = r->vLinkEnd - V(w.pCrowd->getAgent(r->iCrowd)->npos);
    // On a link the agent heads straight for its end at full speed. The threshold avoids
    // normalising a vector of almost no length.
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
  // Mirrors NextPosition, which adds the offset. The move goes through MoveAlong, as in Move, but
  // the transform isn't written here.
  m_pImpl->MoveAlong(*r, position - Vector3::up() * agent.baseOffset());
}

Vector3 NavMeshWorld::SteeringTarget(const NavMeshAgent& agent) {
  Impl& w = *m_pImpl;
  AgentRecord* r = w.Live(agent);
  if (!r) return agent.transform()->position();
  // Goes from the most specific goal to the least: link end, next corner, end of the corridor, and
  // finally the agent's own position, which means there is nowhere to go.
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
  // A negative index means no entry in the link table, so area and component keep their defaults
  // while the end points are still valid.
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
  // Calling this off a link does nothing.
  if (!r || r->eLink == LinkState::None) return;
  w.CompleteLink(agent.m_iSlot);
}

}  // namespace torvane
