/*
 * Implements the small components as engine callbacks that share no state with one another. Each
 * is registered by a static object that lists its settable fields by name, while run-time state
 * such as remaining times and start positions stays out of those lists. The timers and turning
 * components scale by GameManager's frame time; the oscillator and the transform demo read the
 * engine's clock instead. One-shot components do their work in Awake or Start, and some then
 * remove themselves or their object.
 */
#include "core/SmallBehaviours.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/SkinnedMeshCombiner.h"
#include "platform/Debug.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

// These static members are built during static initialisation, so no code has to call them. Each
// entry ties a name to a member pointer; renaming a field in the class does not change the name
// string. Components derived from Unit give it as the second template argument.
const RegisterComponent<AutoDisable, Unit> AutoDisable::s_Registration{{
    {"m_fMaxTime", &AutoDisable::m_fMaxTime},
}};
const RegisterComponent<AutoDestroy, Unit> AutoDestroy::s_Registration{{
    {"m_fMaxTime", &AutoDestroy::m_fMaxTime},
}};
const RegisterComponent<AutoRotate, Unit> AutoRotate::s_Registration{{
    {"m_vAxis", &AutoRotate::m_vAxis},
    {"m_fAngle", &AutoRotate::m_fAngle},
}};
const RegisterComponent<Rotator> Rotator::s_Registration{{
    {"speed", &Rotator::speed},
    {"ForwardX", &Rotator::ForwardX},
    {"ForwardY", &Rotator::ForwardY},
    {"ForwardZ", &Rotator::ForwardZ},
    {"ReverseX", &Rotator::ReverseX},
    {"ReverseY", &Rotator::ReverseY},
    {"ReverseZ", &Rotator::ReverseZ},
}};
const RegisterComponent<Oscillator> Oscillator::s_Registration{{
    {"m_Amplitude", &Oscillator::m_Amplitude},
    {"m_Period", &Oscillator::m_Period},
    {"m_Direction", &Oscillator::m_Direction},
}};
const RegisterComponent<Rotateobject> Rotateobject::s_Registration{{
    {"speed", &Rotateobject::speed},
}};
const RegisterComponent<DontDestroy> DontDestroy::s_Registration{{}};
// The keyword class is required here: in this namespace the function Destroy hides the class of
// the same name.
const RegisterComponent<class Destroy> Destroy::s_Registration{{}};
const RegisterComponent<DisableMesh> DisableMesh::s_Registration{{}};
const RegisterComponent<AddMeshCollider> AddMeshCollider::s_Registration{{
    {"m_bConvex", &AddMeshCollider::m_bConvex},
}};
const RegisterComponent<StaticBatchRoot> StaticBatchRoot::s_Registration{{}};
const RegisterComponent<LodSizeTag> LodSizeTag::s_Registration{{}};
const RegisterComponent<BehaviorTreeConst> BehaviorTreeConst::s_Registration{{}};
const RegisterComponent<IABCDEFGPMANGER> IABCDEFGPMANGER::s_Registration{{}};
const RegisterComponent<TestCombineSkin> TestCombineSkin::s_Registration{{
    {"m_pSkeleton", &TestCombineSkin::m_pSkeleton},
    {"m_pSkinnedMeshRendererArray", &TestCombineSkin::m_pSkinnedMeshRendererArray},
}};
const RegisterComponent<TestScript, Unit> TestScript::s_Registration{{
    {"m_pCollider", &TestScript::m_pCollider},
    {"m_pRigidbody", &TestScript::m_pRigidbody},
}};
const RegisterComponent<TransformJobSystemDemo> TransformJobSystemDemo::s_Registration{{}};
const RegisterComponent<RaycasExample> RaycasExample::s_Registration{{}};

// ---- timed switches ----

void AutoDisable::OnEnable() { m_fRemainingTime = m_fMaxTime; }

// Counts down first and acts on a later frame. With a maximum of 0.05 s and frames of 0.02 s, the
// remaining time goes 0.03, 0.01, -0.01 over three updates and the fourth switches the object off.
// A maximum of 0 acts on the first update.
void AutoDisable::Update() {
  if (m_fRemainingTime > 0.0f) {
    m_fRemainingTime -= GameManager::m_fDeltaTime;
    return;
  }
  gameObject()->SetActive(false);
  m_fRemainingTime = m_fMaxTime;
}

void AutoDestroy::OnEnable() { m_fRemainingTime = m_fMaxTime; }

// Follows the same countdown as AutoDisable::Update. The engine keeps a destroyed object's memory
// until the end of the frame, so the member may still be written after the Destroy call.
void AutoDestroy::Update() {
  if (m_fRemainingTime > 0.0f) {
    m_fRemainingTime -= GameManager::m_fDeltaTime;
    return;
  }
  torvane::Destroy(gameObject());
  m_fRemainingTime = m_fMaxTime;
}

// ---- turning and bobbing ----

void AutoRotate::Update() { m_pTransform->Rotate(m_vAxis, m_fAngle * GameManager::m_fDeltaTime, Space::Self); }

// Turns are applied one after another about the object's own axes, so each starts from the
// orientation the previous one left, and changing the order changes the result when several flags
// are set. With only ForwardX and ReverseX set, the two cancel out. At speed 90, a 0.02 s frame
// turns 1.8 degrees.
void Rotator::Update() {
  const float fStep = speed * GameManager::m_fDeltaTime;
  Transform* t = transform();
  if (ForwardX) t->Rotate(Vector3::right(), fStep, Space::Self);
  if (ForwardY) t->Rotate(Vector3::up(), fStep, Space::Self);
  if (ForwardZ) t->Rotate(Vector3::forward(), fStep, Space::Self);
  if (ReverseX) t->Rotate(Vector3::right(), -fStep, Space::Self);
  if (ReverseY) t->Rotate(Vector3::up(), -fStep, Space::Self);
  if (ReverseZ) t->Rotate(Vector3::forward(), -fStep, Space::Self);
}

// Taken once as the centre of the swing. Update sets an absolute world position from it, so a move
// made by other code afterwards is overwritten on the next update.
void Oscillator::Start() { m_vStartPosition = transform()->position(); }

void Oscillator::Update() {
  // A zero period would make the phase infinite and the position NaN.
  if (m_Period == 0.0f) {
    transform()->SetPosition(m_vStartPosition);
    return;
  }
  constexpr float kTwoPi = 6.2831855f;
  // With period 4 and amplitude 1, the wave is 0 at second 0, 1 at second 1 and -1 at second 3.
  // The phase comes from the shared clock, so objects with equal periods swing in step whenever
  // they were created.
  const float fWave = std::sin(Time::realtimeSinceStartup() * kTwoPi / m_Period);
  transform()->SetPosition(m_vStartPosition + m_Direction * (m_Amplitude * fWave));
}

// The random angle is added to the placed orientation, so copies placed alike do not all face the
// same way.
void Rotateobject::Start() { transform()->Rotate(Vector3::up(), Random::Range(0.0f, 360.0f), Space::Self); }

void Rotateobject::Update() { transform()->Rotate(Vector3::up(), speed * GameManager::m_fDeltaTime, Space::Self); }

// ---- object life ----

void DontDestroy::Awake() { DontDestroyOnLoad(gameObject()); }

// The qualified name is needed: inside this class, plain Destroy would mean the class itself, not
// the engine's function.
void Destroy::Start() { torvane::Destroy(gameObject()); }

void DisableMesh::OnEnable() {
  if (MeshRenderer* pRenderer = GetComponent<MeshRenderer>()) pRenderer->SetEnabled(false);
}

// Without a mesh filter or mesh, the collider is still added but gets no triangles from here. The
// component removes itself in either case.
void AddMeshCollider::Awake() {
  if (MeshCollider* pCollider = gameObject()->AddComponent<MeshCollider>()) {
    pCollider->SetConvex(m_bConvex);
    // The collider takes the object's mesh, as the engine's does.
    if (const MeshFilter* pFilter = GetComponent<MeshFilter>(); pFilter && pFilter->sharedMesh())
      pCollider->SetMesh(pFilter->sharedMesh()->vertices(), pFilter->sharedMesh()->triangles());
  }
  torvane::Destroy(this);
}

// Destroys only the component, not its object, so the combined subtree stays in the scene.
void StaticBatchRoot::Start() {
  StaticBatchingUtility::Combine(gameObject());
  torvane::Destroy(this);
}

// ---- development aids ----

void TestCombineSkin::Start() {
  // Leaving here also skips the destruction below, so the source parts survive when there is no
  // skeleton.
  if (!m_pSkeleton) return;
  std::vector<SkinnedMeshRenderer*> pRenderers;
  pRenderers.reserve(m_pSkinnedMeshRendererArray.size());
  // Empty references are passed on as they are; Combine skips null entries.
  for (const Ref<SkinnedMeshRenderer>& r : m_pSkinnedMeshRendererArray) pRenderers.push_back(r.Get());
  SkinnedMeshCombiner::Instance().Combine(m_pSkeleton.Get(), pRenderers, true);
  // Runs after Combine, which still reads the sources' meshes, materials and bones. Each reference
  // is tested again because destroying one object may already have taken a later entry with it.
  for (const Ref<SkinnedMeshRenderer>& r : m_pSkinnedMeshRendererArray)
    if (r) DestroyImmediate(r->gameObject());
}

void TestScript::OnCollisionEnter(const Collision& /*collision*/) { Debug::LogError("C"); }

// For an object Crate entered by Player moving at (1, 0, 2.5), the text is "CrateTPlayer (1.00,
// 0.00, 2.50)".
void TestScript::OnTriggerEnter(Collider* pOther) {
  if (!pOther) return;
  std::string sText = gameObject()->name() + "T" + pOther->gameObject()->name() + " ";
  // A collider without a body has no velocity to show.
  if (const Rigidbody* pBody = pOther->attachedRigidbody()) {
    const Vector3 v = pBody->velocity();
    sText += Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
  }
  Debug::LogError(sText);
}

// Assigning replaces the whole list, so enabling the component again never moves the transform
// twice per frame.
void TransformJobSystemDemo::OnEnable() { m_pTransformAccess.assign(1, transform()); }

void TransformJobSystemDemo::Update() {
  const Vector3 vStep = Vector3::one() * Time::deltaTime();
  for (const Ref<Transform>& t : m_pTransformAccess)
    if (t) t->SetLocalPosition(t->localPosition() + vStep);
  Debug::Log("Transform Job Completed!");
}

void TransformJobSystemDemo::OnDisable() { m_pTransformAccess.clear(); }

void RaycasExample::Update() {
  // Every bit but bit 2 is set, so casts given this mask pass over layer 2.
  constexpr int32_t kLayers = ~(1 << 2);
  const Vector3 vOrigin = Vector3::zero();
  RaycastHit hit;
  for (const Vector3& vDirection : {Vector3::forward(), Vector3::up()}) {
    if (Physics::Raycast(vOrigin, vDirection, hit, Mathf::Infinity, kLayers) && hit.collider)
      Debug::LogError(Format("{0} ({1:F2}, {2:F2}, {3:F2})", hit.collider->gameObject()->name(), hit.point.x,
                             hit.point.y, hit.point.z));
  }
  // This batch uses the overload without a hit result or mask, the next one asks for both.
  // Together with the two rays above, that makes 2002 casts per frame.
  for (int i = 0; i < 1000; ++i) Physics::Raycast(vOrigin, Vector3::forward(), 3.0f);
  int iHits = 0;
  for (int i = 0; i < 1000; ++i)
    if (Physics::Raycast(vOrigin, Vector3::forward(), hit, 3.0f, kLayers)) ++iHits;
  (void)iHits;
}

}  // namespace torvane
