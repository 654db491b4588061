/*
 * Gives scene objects their small behaviours: walls that answer to the player's position, a belt
 * that pushes bodies, a mover that wanders between waypoints, and components that adjust something
 * once in Start. The walls look up the match and its player every frame and do nothing while
 * either is missing. The wandering mover works as a two-state machine in Update, where moveState
 * chooses between speeding up and slowing down and both branches change the same currentSpeed.
 */
#include "match/SceneUnits.h"

#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/NavMeshSurface.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// A forbidden wall shows within this many times the player's radius of its limit.
constexpr float kForbiddenShowRadii = 40.0f;
// The electric wall keeps this far behind the player, closing in at this speed.
constexpr float kElectricWallLead = 10.0f;
constexpr float kElectricWallSpeed = 10.0f;

}  // namespace

// ---- ForbiddenWall ----------------------------------------------------------

const RegisterComponent<ForbiddenWall, Unit> ForbiddenWall::s_Registration{{
    {"m_vForbidden", &ForbiddenWall::m_vForbidden},
    {"m_pMeshRenderer", &ForbiddenWall::m_pMeshRenderer},
    {"m_bLess", &ForbiddenWall::m_bLess},
}};

void ForbiddenWall::Start() {
  // The renderer and its flag are set together, because the setter later acts only when the flag
  // differs.
  if (MeshRenderer* pRenderer = m_pMeshRenderer.Get()) pRenderer->SetEnabled(false);
  m_bEnabledMeshRenderer = false;
  // The first component that is not 0 decides the axis, in the order x, z, y: (5, 0, 3) gives a
  // limit of 5 on X. All zeros end up on Y with a limit of 0.
  if (m_vForbidden.x != 0.0f) {
    m_eAxis = EAxis::X;
    m_fLimit = m_vForbidden.x;
  } else if (m_vForbidden.z != 0.0f) {
    m_eAxis = EAxis::Z;
    m_fLimit = m_vForbidden.z;
  } else {
    m_eAxis = EAxis::Y;
    m_fLimit = m_vForbidden.y;
  }
}

void ForbiddenWall::Update() {
  Match* pMatch = Match::Instance;
  Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (pPlayer == nullptr) return;
  // Without initial data the radius is 0, so the wall shows only once the player is past the
  // limit.
  const float fRadius = pPlayer->m_pInitialData ? pPlayer->m_pInitialData->m_fRadius : 0.0f;
  const float fReach = kForbiddenShowRadii * fRadius;
  const Vector3 vPlayer = pPlayer->LocalPosCache();
  const float fAt = m_eAxis == EAxis::X ? vPlayer.x : m_eAxis == EAxis::Z ? vPlayer.z : vPlayer.y;
  // With a radius of 0.5 the reach is 20. For a limit of 100 the wall then shows below 120 when
  // m_bLess is set, and above 80 when it is not.
  SetEnabledMeshRenderer(m_bLess ? fAt < m_fLimit + fReach : fAt > m_fLimit - fReach);
}

void ForbiddenWall::SetEnabledMeshRenderer(bool bEnabled) {
  if (m_bEnabledMeshRenderer == bEnabled) return;
  m_bEnabledMeshRenderer = bEnabled;
  if (MeshRenderer* pRenderer = m_pMeshRenderer.Get()) pRenderer->SetEnabled(bEnabled);
}

// ---- ElectricWall and ElectricZone ------------------------------------------

const RegisterComponent<ElectricWall, Unit> ElectricWall::s_Registration{{}};
const RegisterComponent<ElectricZone, Unit> ElectricZone::s_Registration{{}};

void ElectricWall::Update() {
  Match* pMatch = Match::Instance;
  Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (pPlayer == nullptr) return;
  Vector3 vAt = m_pTransform->localPosition();
  // Only the gap along z counts, and the wall never moves back. With the player at 50 and the wall
  // at 35 the gap is 15, so a 0.02 s frame brings the wall to 35.2; at a gap of 10 it stands
  // still.
  if (pPlayer->LocalPosCache().z - vAt.z <= kElectricWallLead) return;
  vAt.z += kElectricWallSpeed * GameManager::m_fDeltaTime;
  m_pTransform->SetLocalPosition(vAt);
}

// ---- ConveyorThing ----------------------------------------------------------

const RegisterComponent<ConveyorThing, Unit> ConveyorThing::s_Registration{{
    {"m_vForce", &ConveyorThing::m_vForce},
    {"m_bLocalSpaceForce", &ConveyorThing::m_bLocalSpaceForce},
}};

// The rotation is read once, so turning the belt later does not turn a local-space push.
void ConveyorThing::Start() { m_vRotationCache = transform()->localRotation(); }

void ConveyorThing::OnCollisionStay(const Collision& collision) {
  Rigidbody* pBody = collision.rigidbody.Get();
  const GameObject* pObject = collision.gameObject();
  if (pBody == nullptr || pObject == nullptr) return;
  // The mask holds one bit per layer: an object on layer 8 is pushed only if bit 256 is set.
  if ((StaticInfo::WholeBodyLayerMask & (1 << pObject->layer())) == 0) return;
  pBody->AddForce(m_bLocalSpaceForce ? m_vRotationCache * m_vForce : m_vForce);
}

// ---- WaypointMaster ---------------------------------------------------------

const RegisterComponent<WaypointMaster> WaypointMaster::s_Registration{{
    {"WaypointDetectDistance", &WaypointMaster::WaypointDetectDistance},
    {"accel", &WaypointMaster::accel},
    {"inertia", &WaypointMaster::inertia},
    {"speedLimit", &WaypointMaster::speedLimit},
    {"minSpeed", &WaypointMaster::minSpeed},
    {"stopTime", &WaypointMaster::stopTime},
    {"rotationDamping", &WaypointMaster::rotationDamping},
    {"smoothRotation", &WaypointMaster::smoothRotation},
    {"waypoints", &WaypointMaster::waypoints},
}};

void WaypointMaster::Start() {
  if (waypoints.empty()) {
    Report(Severity::Error, "WaypointMaster", Format("\"{0}\" has no waypoints; it stays where it is", name()));
    return;
  }
  // The draw is used directly as an index, so it depends on the upper bound being excluded.
  waypointIndex = Random::Range(0, static_cast<int>(waypoints.size()));
  moveState = 0.0f;
}

void WaypointMaster::Update() {
  if (waypoints.empty()) return;
  if (moveState == 0.0f) {
    Accelerate();
  } else if (moveState == 1.0f) {
    // A new run every frame of the slow-down; each takes its step at once.
    StartCoroutine(Decelerate());
  }
  // The target is stored after the movement step, so Accelerate steers by the waypoint of the
  // frame before, and an index drawn on arrival takes effect through this line one frame later.
  currentWaypoint = waypoints[static_cast<size_t>(waypointIndex)];
  const Transform* pTarget = currentWaypoint.Get();
  if (pTarget && Vector3::Distance(transform()->position(), pTarget->position()) < WaypointDetectDistance) {
    moveState = 1.0f;
    // The draw does not exclude the waypoint just reached, so the same one can come up again.
    waypointIndex = Random::Range(0, static_cast<int>(waypoints.size()));
  }
}

void WaypointMaster::MoveForward() {
  transform()->Translate(Vector3(0.0f, 0.0f, GameManager::m_fDeltaTime * currentSpeed), Space::Self);
}

void WaypointMaster::Accelerate() {
  isAccelerating = true;
  isDecelerating = false;
  if (const Transform* pTarget = currentWaypoint.Get(); pTarget && smoothRotation) {
    Transform* pSelf = transform();
    const Vector3 vTo = pTarget->position() - pSelf->position();
    // A zero vector gives no direction to look along, so the rotation is left as it is.
    if (vTo.sqrMagnitude() > 0.0f)
      pSelf->SetRotation(Quaternion::Slerp(pSelf->rotation(), Quaternion::LookRotation(vTo),
                                           GameManager::m_fDeltaTime * rotationDamping));
  }
  // The gain per call is accel squared, so 0.5 adds 0.25 and the sign of accel has no effect.
  currentSpeed += accel * accel;
  MoveForward();
  // The limit is applied after the move, so one step may exceed it: from 4.9 with a gain of 0.25
  // the object moves at 5.15, and 5 is stored for a limit of 5.
  if (currentSpeed > speedLimit) currentSpeed = speedLimit;
}

Routine WaypointMaster::Decelerate() {
  isAccelerating = false;
  isDecelerating = true;
  // Speed falls by a factor each call, so inertia has to be below 1 for the slow-down to end. From
  // 8 with 0.5 it goes 4, 2, 1, and with a minSpeed of 1.5 the third call stores 1.5 and switches
  // back to speeding up.
  currentSpeed *= inertia;
  MoveForward();
  if (currentSpeed <= minSpeed) {
    currentSpeed = minSpeed;
    moveState = 0.0f;
    co_await WaitForSeconds(stopTime);
  }
}

// ---- Switches ---------------------------------------------------------------

const RegisterComponent<ParticleQualityLevel> ParticleQualityLevel::s_Registration{{
    {"m_pParticleSystemArray", &ParticleQualityLevel::m_pParticleSystemArray},
    {"m_eParticleQualityLevel", &ParticleQualityLevel::m_eParticleQualityLevel, ParseEnumName<EParticleQualityLevel>},
}};

void ParticleQualityLevel::Start() {
  // Particle collision is turned off only for this setting and only below quality level 0;
  // otherwise the systems keep their authored state.
  if (m_eParticleQualityLevel != EParticleQualityLevel::CollisionModule || GameSettings::m_iQualityLevel >= 0) return;
  for (const Ref<ParticleSystem>& pSystem : m_pParticleSystemArray)
    if (ParticleSystem* p = pSystem.Get()) p->collision().enabled = false;
}

const RegisterComponent<SetPropertyBlockColor> SetPropertyBlockColor::s_Registration{{
    {"m_vColor", &SetPropertyBlockColor::m_vColor},
}};

void SetPropertyBlockColor::Start() {
  m_pMeshRenderer = GetComponent<MeshRenderer>();
  MeshRenderer* pRenderer = m_pMeshRenderer.Get();
  if (pRenderer == nullptr) return;
  // The colour goes through a property block set on this renderer, so the material itself is not
  // edited here.
  m_pPropertyBlock.SetColor("_BaseColor", m_vColor);
  pRenderer->SetPropertyBlock(m_pPropertyBlock);
}

const RegisterComponent<BoxNavMeshModifierVolume> BoxNavMeshModifierVolume::s_Registration{{}};

void BoxNavMeshModifierVolume::Start() {
  m_pBoxCollider = GetComponent<BoxCollider>();
  m_pMeshModifierVolume = GetComponent<NavMeshModifierVolume>();
  // The volume is given up in favour of the box collider, and either may be absent without
  // stopping the other step. The component destroys itself last, once its handles are no longer
  // needed.
  if (NavMeshModifierVolume* pVolume = m_pMeshModifierVolume.Get()) Destroy(pVolume);
  if (BoxCollider* pBox = m_pBoxCollider.Get()) pBox->SetEnabled(true);
  Destroy(this);
}

// ---- Bell -------------------------------------------------------------------

const RegisterComponent<Bell, Item> Bell::s_Registration{{}};

}  // namespace torvane
