/*
 * Joins an agent component to the NavMeshWorld, which does the walking and path finding. Enabling
 * adds the agent to the world and disabling removes it; in between, the calls here pass the agent
 * on through m_pWorld. Nothing in these methods assigns m_pWorld: the world, a friend class, keeps
 * it. While it is null, commands do nothing and queries give fixed fallbacks.
 */
#include "platform/NavMeshAgent.h"

#include "platform/NavMeshWorld.h"
#include "platform/Transform.h"

namespace torvane {

// Ties names to the private fields. The three update flags and isStopped are not listed, so this
// table does not reach them.
const RegisterComponent<NavMeshAgent> NavMeshAgent::s_Registration{{
    {"agentTypeID", &NavMeshAgent::m_iAgentTypeID},
    {"speed", &NavMeshAgent::m_fSpeed},
    {"angularSpeed", &NavMeshAgent::m_fAngularSpeed},
    {"acceleration", &NavMeshAgent::m_fAcceleration},
    {"stoppingDistance", &NavMeshAgent::m_fStoppingDistance},
    {"autoBraking", &NavMeshAgent::m_bAutoBraking},
    {"autoRepath", &NavMeshAgent::m_bAutoRepath},
    {"autoTraverseOffMeshLink", &NavMeshAgent::m_bAutoTraverseOffMeshLink},
    {"radius", &NavMeshAgent::m_fRadius},
    {"height", &NavMeshAgent::m_fHeight},
    {"baseOffset", &NavMeshAgent::m_fBaseOffset},
    {"areaMask", &NavMeshAgent::m_iAreaMask},
}};

// An agent destroyed while still known to the world must leave it first, or the world would go on
// with a dead object. After a normal disable m_pWorld is already null and nothing happens.
NavMeshAgent::~NavMeshAgent() {
  if (m_pWorld) m_pWorld->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
  if (NavMeshWorld* world = NavMeshWorld::Get()) world->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (m_pWorld) m_pWorld->RemoveAgent(*this);
}

bool NavMeshAgent::isOnNavMesh() const { return m_pWorld && m_pWorld->IsOnNavMesh(*this); }

bool NavMeshAgent::SetDestination(Vector3 target) { return m_pWorld && m_pWorld->SetDestination(*this, target); }

Vector3 NavMeshAgent::destination() const {
  if (m_pWorld) return m_pWorld->Destination(*this);
  return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}

void NavMeshAgent::ResetPath() {
  if (m_pWorld) m_pWorld->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) { return m_pWorld && m_pWorld->Warp(*this, position); }

void NavMeshAgent::Move(Vector3 offset) {
  if (m_pWorld) m_pWorld->Move(*this, offset);
}

bool NavMeshAgent::pathPending() const { return m_pWorld && m_pWorld->PathPending(*this); }

bool NavMeshAgent::hasPath() const { return m_pWorld && m_pWorld->HasPath(*this); }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return m_pWorld ? m_pWorld->PathStatus(*this) : NavMeshPathStatus::PathInvalid;
}

// Without a world, the corners of an earlier call are cleared so that they do not pass for a
// current path. The result is a reference, so copy it to keep it past the next call.
const NavMeshPath& NavMeshAgent::path() const {
  if (m_pWorld) return m_pWorld->AgentPath(*this);
  m_Path.ClearCorners();
  return m_Path;
}

float NavMeshAgent::remainingDistance() const {
  // Infinity rather than 0, so a test against the stopping distance does not read a disabled agent
  // as arrived.
  return m_pWorld ? m_pWorld->RemainingDistance(*this) : Mathf::Infinity;
}

Vector3 NavMeshAgent::velocity() const { return m_pWorld ? m_pWorld->Velocity(*this) : Vector3::zero(); }

void NavMeshAgent::SetVelocity(Vector3 v) {
  if (m_pWorld) m_pWorld->SetVelocity(*this, v);
}

Vector3 NavMeshAgent::desiredVelocity() const { return m_pWorld ? m_pWorld->DesiredVelocity(*this) : Vector3::zero(); }

Vector3 NavMeshAgent::nextPosition() const {
  return m_pWorld ? m_pWorld->NextPosition(*this) : transform()->position();
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
  if (m_pWorld) m_pWorld->SetNextPosition(*this, position);
}

Vector3 NavMeshAgent::steeringTarget() const {
  // The object's own position gives a caller steering towards it no direction to go.
  return m_pWorld ? m_pWorld->SteeringTarget(*this) : transform()->position();
}

bool NavMeshAgent::isOnOffMeshLink() const { return m_pWorld && m_pWorld->IsOnOffMeshLink(*this); }

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  return m_pWorld ? m_pWorld->CurrentOffMeshLinkData(*this) : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (m_pWorld) m_pWorld->CompleteOffMeshLink(*this);
}

}  // namespace torvane
