#pragma once
// Small components that level designers put on objects in scenes and
// templates: timed deactivation and destruction (mostly of effects), spinning
// and bobbing decorations, keeping an object across scene loads, switching a
// mesh off, a mesh collider added at start-up, static batching of a subtree
// and a few empty markers. Nothing in the game refers to them; the engine
// calls them. The last four are development aids.
//
// Rates per second use the game clock's frame time (GameManager) unless a
// comment says otherwise.

#include <vector>

#include "actors/Unit.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"

namespace torvane {

// Switches its object off m_fMaxTime seconds after each activation (one frame
// after the time has run out).
class AutoDisable : public Unit {
  TORVANE_COMPONENT(AutoDisable)
  float m_fMaxTime = 0.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float m_fRemainingTime = 0.0f;
  static const RegisterComponent<AutoDisable, Unit> s_Registration;
};

// As AutoDisable, but destroys its object.
class AutoDestroy : public Unit {
  TORVANE_COMPONENT(AutoDestroy)
  float m_fMaxTime = 0.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float m_fRemainingTime = 0.0f;
  static const RegisterComponent<AutoDestroy, Unit> s_Registration;
};

// Turns about an axis of its own at m_fAngle degrees per second.
class AutoRotate : public Unit {
  TORVANE_COMPONENT(AutoRotate)
  Vector3 m_vAxis = StaticInfo::m_vUp;
  float m_fAngle = 0.0f;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<AutoRotate, Unit> s_Registration;
};

// Turns about each flagged axis of its own at speed degrees per second, the
// Reverse flags the other way.
class Rotator : public Component {
  TORVANE_COMPONENT(Rotator)
  float speed = 0.0f;
  bool ForwardX = false;
  bool ForwardY = false;
  bool ForwardZ = false;
  bool ReverseX = false;
  bool ReverseY = false;
  bool ReverseZ = false;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<Rotator> s_Registration;
};

// Bobs along a direction about where it started, on the engine's time since
// start-up (so it keeps going while the game is paused).
class Oscillator : public Component {
  TORVANE_COMPONENT(Oscillator)
  float m_Amplitude = 1.0f;
  // Seconds per swing; 0 keeps the object at its start.
  float m_Period = 1.0f;
  Vector3 m_Direction{0.0f, 1.0f, 0.0f};

 protected:
  void Start() override;
  void Update() override;

 private:
  Vector3 m_vStartPosition;
  static const RegisterComponent<Oscillator> s_Registration;
};

// Starts at a random turn about its up axis and turns at speed degrees per
// second.
class Rotateobject : public Component {
  TORVANE_COMPONENT(Rotateobject)
  float speed = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  static const RegisterComponent<Rotateobject> s_Registration;
};

// Keeps its object across scene loads.
class DontDestroy : public Component {
  TORVANE_COMPONENT(DontDestroy)

 protected:
  void Awake() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<DontDestroy> s_Registration;
};

// Destroys its object when it starts. Name it `class Destroy` where the
// engine's Destroy function is in sight.
class Destroy : public Component {
  TORVANE_COMPONENT(Destroy)

 protected:
  void Start() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<class Destroy> s_Registration;
};

// Switches its object's mesh renderer off whenever it is enabled.
class DisableMesh : public Component {
  TORVANE_COMPONENT(DisableMesh)

 protected:
  void OnEnable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<DisableMesh> s_Registration;
};

// Adds a mesh collider (of the object's mesh) when created, then removes
// itself; the collider stays.
class AddMeshCollider : public Component {
  TORVANE_COMPONENT(AddMeshCollider)
  bool m_bConvex = false;

 protected:
  void Awake() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<AddMeshCollider> s_Registration;
};

// Prepares every mesh under its object for static batching when it starts,
// then removes itself.
class StaticBatchRoot : public Component {
  TORVANE_COMPONENT(StaticBatchRoot)

 protected:
  void Start() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<StaticBatchRoot> s_Registration;
};

// Empty markers.
class LodSizeTag : public Component {
  TORVANE_COMPONENT(LodSizeTag)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<LodSizeTag> s_Registration;
};

class BehaviorTreeConst : public Component {
  TORVANE_COMPONENT(BehaviorTreeConst)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<BehaviorTreeConst> s_Registration;
};

class IABCDEFGPMANGER : public Component {
  TORVANE_COMPONENT(IABCDEFGPMANGER)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<IABCDEFGPMANGER> s_Registration;
};

// ---- development aids ----

// Combines the listed skinned meshes onto the skeleton when it starts (all
// into one atlas) and destroys the objects of the sources still there.
class TestCombineSkin : public Component {
  TORVANE_COMPONENT(TestCombineSkin)
  Ref<GameObject> m_pSkeleton;
  std::vector<Ref<SkinnedMeshRenderer>> m_pSkinnedMeshRendererArray;

 protected:
  void Start() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<TestCombineSkin> s_Registration;
};

// Logs its collisions and trigger entries as errors.
class TestScript : public Unit {
  TORVANE_COMPONENT(TestScript)
  Ref<Collider> m_pCollider;
  Ref<Rigidbody> m_pRigidbody;

 protected:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider* pOther) override;

 private:
  static const RegisterComponent<TestScript, Unit> s_Registration;
};

// Moves its own transform by the engine's frame time along (1, 1, 1) each
// frame, the way a transform job would, and says so.
class TransformJobSystemDemo : public Component {
  TORVANE_COMPONENT(TransformJobSystemDemo)

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<Ref<Transform>> m_pTransformAccess;
  static const RegisterComponent<TransformJobSystemDemo> s_Registration;
};

// Measures ray casts from the origin each frame, single and in batches; it
// only logs the hits of its first two rays and changes nothing.
class RaycasExample : public Component {
  TORVANE_COMPONENT(RaycasExample)

 protected:
  void Update() override;

 private:
  static const RegisterComponent<RaycasExample> s_Registration;
};

}  // namespace torvane
