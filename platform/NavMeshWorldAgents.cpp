/*
 * Moves the agents once per frame and carries out warps and moves asked for in between. Step
 * brings the mesh up to date, takes in objects moved from outside, works on path requests, limits
 * the speed of walking agents, runs Detour's crowd and then writes transforms. The crowd's npos is
 * where an agent stands; vLastWritten and uWrittenStamp in its record tell the agent's own writes
 * from moves by others.
 */
#include "platform/NavMeshWorldImpl.h"

namespace torvane {

namespace {
// The agents, their objects and transforms are scattered in memory: the
// loops over the records ask for the ones ahead early.
void PrefetchAhead(const std::vector<AgentRecord>& agents, size_t i) {
  // The distances are staggered because each stage reads through the pointer fetched by the one
  // before: agent, then object, then transform.
  if (i + 4 < agents.size()) __builtin_prefetch(agents[i + 4].pAgent);
  if (i + 2 < agents.size())
    if (const NavMeshAgent* a = agents[i + 2].pAgent) __builtin_prefetch(a->gameObject());
  if (i + 1 < agents.size())
    if (const NavMeshAgent* a = agents[i + 1].pAgent) __builtin_prefetch(a->transform());
}
}  // namespace

// ---- per frame ----

void NavMeshWorld::Impl::Step(float dt) {
  SyncScene();
  EnsureMesh();
  if (!pMesh) return;
  // A warp in here may queue a new search, which ProcessRequests can take up in the same frame.
  // With dt at zero searches still advance, but the crowd does not step.
  FollowMovedObjects();
  ProcessRequests();
  if (dt <= 0.0f) return;

  crossing.clear();
  for (size_t i = 0; i < agents.size(); ++i) {
    PrefetchAhead(agents, i);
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
      if (d <= stop)
        p.maxSpeed = 0.0f;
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
    PrefetchAhead(agents, i);
    AgentRecord& r = agents[i];
    if (!r.pAgent || r.iCrowd < 0) continue;
    r.bOverride = false;
    dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
    if (r.eLink == LinkState::Crossing) {
      // The lower bound keeps the divisions below finite for a link of no length. With length 4,
      // speed 2 and dt 0.5, fLinkT grows by 0.25.
      const float length = std::max(Vector3::Distance(r.vLinkFrom, r.vLinkEnd), 0.01f);
      if (!r.pAgent->isStopped()) r.fLinkT = std::min(1.0f, r.fLinkT + r.pAgent->speed() * dt / length);
      F(Vector3::Lerp(r.vLinkFrom, r.vLinkEnd, r.fLinkT), ag->npos);
      r.vLinkVelocity = (r.vLinkEnd - r.vLinkFrom) / length * r.pAgent->speed();
      if (r.fLinkT >= 1.0f) CompleteLink(static_cast<int>(i));
    } else if (r.eLink == LinkState::None && r.bHasPath && !r.pRest.empty() && IsLink(r.pRest[0]) &&
               ag->state == DT_CROWDAGENT_STATE_WALKING) {
      const Vector3 pos = V(ag->npos), target = V(ag->corridor.getTarget());
      if (Dist2D(pos, target) <= std::max(r.pAgent->radius(), 0.1f) && std::fabs(pos.y - target.y) < r.pAgent->height())
        EnterLink(static_cast<int>(i));
    }
    WriteTransform(r, dt);
  }
}

void NavMeshWorld::Impl::WriteTransform(AgentRecord& r, float dt) {
  NavMeshAgent& a = *r.pAgent;
  Transform* t = a.transform();
  if (a.updatePosition()) {
    const Vector3 want = V(pCrowd->getAgent(r.iCrowd)->npos) + Vector3::up() * a.baseOffset();
    if (!r.bWritten || !want.Exact(r.vLastWritten)) {
      t->SetPosition(want);
      // Read back rather than copied from want: rounding through parents can change it, and
      // FollowMovedObjects compares with what the transform returns.
      r.vLastWritten = t->position();
      r.uWrittenStamp = Transform::LastChangeStamp();
      r.bWritten = true;
    }
  }
  if (a.updateRotation() && dt > 0.0f) {
    const Vector3 v = Velocity(r);
    if (v.x * v.x + v.z * v.z > 1e-4f) {
      const Vector3 e = t->eulerAngles();
      const float yaw = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
      // Pitch and roll stay; yaw turns by at most angularSpeed * dt, so 120 degrees a second and
      // dt 0.02 allow 2.4 degrees.
      t->SetRotation(Quaternion::Euler(e.x, Mathf::MoveTowardsAngle(e.y, yaw, a.angularSpeed() * dt), e.z));
    }
  }
}

void NavMeshWorld::Impl::FollowMovedObjects() {
  for (size_t i = 0; i < agents.size(); ++i) {
    PrefetchAhead(agents, i);
    AgentRecord& r = agents[i];
    if (!r.pAgent || r.iCrowd < 0 || !r.bWritten || !r.pAgent->updatePosition()) continue;
    const Transform* t = r.pAgent->transform();
    // Nothing on the way to the root moved: the position is the one last read.
    if (Transform::UnchangedSince(t->stampSlot(), r.uWrittenStamp)) continue;
    const Vector3 now = t->position();
    if ((now - r.vLastWritten).sqrMagnitude() < 1e-8f) continue;
    const Vector3 nav = now - Vector3::up() * r.pAgent->baseOffset();
    r.vLastWritten = now;
    r.uWrittenStamp = Transform::LastChangeStamp();
    // On a link the move is noted but not followed; WriteTransform then finds that vLastWritten
    // differs and puts the object back.
    if (r.eLink != LinkState::None) continue;
    if (Dist2D(nav, V(pCrowd->getAgent(r.iCrowd)->npos)) <= kFarMove)
      MoveAlong(r, nav);
    else
      WarpTo(static_cast<int>(i), nav);
  }
}

// ---- agent operations ----

void NavMeshWorld::Impl::MoveAlong(AgentRecord& r, Vector3 target) {
  if (r.iCrowd < 0 || r.eLink != LinkState::None || !Finite(target)) return;
  dtCrowdAgent* ag = pCrowd->getEditableAgent(r.iCrowd);
  float p[3];
  F(target, p);
  // Slides over the mesh surface and stops at its borders, so npos must take the corridor's
  // result, not the target.
  ag->corridor.movePosition(p, pQuery, pCrowd->getFilter(ag->params.queryFilterType));
  dtVcopy(ag->npos, ag->corridor.getPos());
}

bool NavMeshWorld::Impl::WarpTo(int slot, Vector3 pos) {
  AgentRecord& r = agents[static_cast<size_t>(slot)];
  Vector3 nearest;
  // Looked up before anything is changed: a failed warp leaves the agent, its path and its search
  // as they were.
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
  // Written at once and recorded with its stamp, so that FollowMovedObjects does not take the warp
  // for an outside move.
  if (r.pAgent->updatePosition()) {
    Transform* t = r.pAgent->transform();
    t->SetPosition(nearest + Vector3::up() * r.pAgent->baseOffset());
    r.vLastWritten = t->position();
    r.uWrittenStamp = Transform::LastChangeStamp();
    r.bWritten = true;
  }
  return true;
}

// Crossing agents are left out of the crowd's update, so their velocity comes from the link. An
// override shows until the step has used it.
Vector3 NavMeshWorld::Impl::Velocity(const AgentRecord& r) const {
  if (r.iCrowd < 0 || !pCrowd) return Vector3::zero();
  if (r.eLink == LinkState::Crossing) return r.pAgent->isStopped() ? Vector3::zero() : r.vLinkVelocity;
  if (r.eLink == LinkState::Waiting) return Vector3::zero();
  if (r.bOverride) return r.vOverride;
  return V(pCrowd->getAgent(r.iCrowd)->vel);
}

// The back pointer must match, as a freed slot can be taken by another agent. The result points
// into agents and is void once that vector reallocates.
AgentRecord* NavMeshWorld::Impl::Record(const NavMeshAgent& a) {
  if (a.m_iSlot < 0 || static_cast<size_t>(a.m_iSlot) >= agents.size()) return nullptr;
  AgentRecord& r = agents[static_cast<size_t>(a.m_iSlot)];
  return r.pAgent == &a ? &r : nullptr;
}

// EnsureMesh goes first because it can rebuild the mesh and so change iCrowd.
AgentRecord* NavMeshWorld::Impl::Live(const NavMeshAgent& a) {
  EnsureMesh();
  AgentRecord* r = Record(a);
  return r && r->iCrowd >= 0 && pCrowd ? r : nullptr;
}

}  // namespace torvane
