#pragma once
// A piece of behaviour or data attached to a GameObject. The engine calls the
// virtual callbacks in this order over an object's life:
//   Awake (when first active) -> OnEnable -> Start (before its first frame)
//   -> FixedUpdate / Update / LateUpdate each frame while active and enabled
//   -> OnDisable -> OnDestroy.

#include <string>
#include <vector>

#include "platform/Object.h"

// Declares the registered name of a component class once: TypeName() and
// C::kTypeName, which RegisterComponent (platform/ComponentRegistry.h) uses
// when no name is given. Put it first in the class body; what follows it is
// public. Here, not beside the registry, so that headers the registry itself
// includes (Transform) can use it.
#define TORVANE_COMPONENT(Class)                   \
 public:                                           \
  static constexpr const char* kTypeName = #Class; \
  const char* TypeName() const override { return kTypeName; }

namespace torvane {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return m_pGameObject; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return m_bEnabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Registered type name of the component (the name templates use).
  virtual const char* TypeName() const { return "Component"; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // Routines run while the component's object is active; they end with it.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Components that never need a frame callback may say so to stay off the
  // frame lists (data holders, colliders).
  virtual bool WantsFrameCallbacks() const { return true; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Physics;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();

  GameObject* m_pGameObject = nullptr;
  bool m_bEnabled = true;
  bool m_bAwoken = false;
  bool m_bStarted = false;
  bool m_bEnabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool m_bStartQueued = false;
  // Positions in the scene's behaviour list and start queue, so that leaving
  // them costs the same however many objects the scene holds.
  size_t m_uBehaviourSlot = static_cast<size_t>(-1);
  size_t m_uStartSlot = static_cast<size_t>(-1);
};

}  // namespace torvane
