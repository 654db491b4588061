#pragma once
// A piece of behaviour or data attached to a GameObject. The engine calls the
// virtual callbacks in this order over an object's life:
//   Awake (when first active) -> OnEnable -> Start (before its first frame)
//   -> FixedUpdate / Update / LateUpdate each frame while active and enabled
//   -> OnDisable -> OnDestroy.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Object.h"

// Declares the registered name of a component class once: TypeName() and
// C::kTypeName, which RegisterComponent (platform/ComponentRegistry.h) uses
// when no name is given. Put it first in the class body; what follows it is
// public. Here, not beside the registry, so that headers the registry itself
// includes (Transform) can use it.
// It also tells the physics world whether the class (or a base below
// Component) handles contacts: a contact callback declared anywhere in the
// chain changes the type of the member pointer. And it tells the engine which
// frame callbacks the class has, so the others are not called.
#define TORVANE_COMPONENT(Class)                                                                                     \
 public:                                                                                                             \
  static constexpr const char* kTypeName = #Class;                                                                   \
  const char* TypeName() const override { return kTypeName; }                                                        \
  bool ReceivesContacts() const override {                                                                           \
    return ::torvane::detail::ContactCallbacksDeclared<                                                              \
        decltype(&Class::OnTriggerEnter), decltype(&Class::OnTriggerStay), decltype(&Class::OnTriggerExit),          \
        decltype(&Class::OnCollisionEnter), decltype(&Class::OnCollisionStay), decltype(&Class::OnCollisionExit)>(); \
  }                                                                                                                  \
  uint8_t FrameCallbacks() const override { return ::torvane::detail::FrameCallbacksOf<Class>(*this); }

namespace torvane {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

namespace detail {
template <class TE, class TS, class TX, class CE, class CS, class CX>
constexpr bool ContactCallbacksDeclared();
template <class C>
uint8_t FrameCallbacksOf(const C& self);

// Bits of Component::FrameCallbacks.
constexpr uint8_t kFixedUpdateCall = 1;
constexpr uint8_t kUpdateCall = 2;
constexpr uint8_t kLateUpdateCall = 4;
constexpr uint8_t kAllFrameCalls = kFixedUpdateCall | kUpdateCall | kLateUpdateCall;
}  // namespace detail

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

 public:
  // The frame callbacks (detail::k*Call bits) the class may do something in;
  // the engine skips the rest. Classes declared without TORVANE_COMPONENT,
  // and classes derived from one without declaring their own, say all.
  virtual uint8_t FrameCallbacks() const { return detail::kAllFrameCalls; }

 public:
  // Whether contact and trigger callbacks can do anything here; the physics
  // world skips the rest. Classes declared without TORVANE_COMPONENT say yes.
  virtual bool ReceivesContacts() const { return true; }

 private:
  template <class TE, class TS, class TX, class CE, class CS, class CX>
  friend constexpr bool detail::ContactCallbacksDeclared();
  template <class C>
  friend uint8_t detail::FrameCallbacksOf(const C& self);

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

namespace detail {
template <class TE, class TS, class TX, class CE, class CS, class CX>
constexpr bool ContactCallbacksDeclared() {
  return !(std::is_same_v<TE, decltype(&Component::OnTriggerEnter)> &&
           std::is_same_v<TS, decltype(&Component::OnTriggerStay)> &&
           std::is_same_v<TX, decltype(&Component::OnTriggerExit)> &&
           std::is_same_v<CE, decltype(&Component::OnCollisionEnter)> &&
           std::is_same_v<CS, decltype(&Component::OnCollisionStay)> &&
           std::is_same_v<CX, decltype(&Component::OnCollisionExit)>);
}

// The member pointer of a callback converts to one of Component only when the
// name finds Component's own (empty) one: an override anywhere in the chain,
// or a hiding overload, makes the conversion fail.
struct ComponentFrameCall {
  void (Component::*call)();
};
template <class C>
uint8_t FrameCallbacksOf(const C& self) {
  if (typeid(self) != typeid(C)) return kAllFrameCalls;  // a subclass that did not declare itself
  uint8_t calls = 0;
  if constexpr (!requires { ComponentFrameCall{&C::FixedUpdate}; }) calls |= kFixedUpdateCall;
  if constexpr (!requires { ComponentFrameCall{&C::Update}; }) calls |= kUpdateCall;
  if constexpr (!requires { ComponentFrameCall{&C::LateUpdate}; }) calls |= kLateUpdateCall;
  return calls;
}
}  // namespace detail

}  // namespace torvane
