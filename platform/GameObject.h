#pragma once
// An object in a scene: a name, tag, layer, active flag, a Transform and the
// components that give it behaviour. The scene owns it; everyone else holds a
// Ref or a pointer for the current frame only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace torvane {

class Scene;
class AnimationEvents;

namespace detail {
// Which components of an object handle an animation event (AnimationEvent.cpp):
// a send then touches only those. Good while the object's component list and
// the handler registry are as they were when it was gathered.
struct AnimationEventHandlerList;
struct AnimationEventRoute {
  static constexpr uint8_t kMaxTargets = 4;  // more than this: not kept, sent the long way
  struct Target {
    Component* component = nullptr;
    const AnimationEventHandlerList* handlers = nullptr;
    uint32_t index = 0;  // in the component list
  };
  std::string name;
  uint8_t count = 0;
  std::array<Target, kMaxTargets> targets{};
};
struct AnimationEventRoutes {
  uint32_t components = 0;  // GameObject::m_uComponentsVersion when gathered
  uint32_t generation = 0;  // of the registry
  std::vector<AnimationEventRoute> routes;
};
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new object in the active scene (or in the given one), active, with a Transform.
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, Scene* scene);

  const std::string& name() const { return m_sName; }
  void SetName(std::string name) { m_sName = std::move(name); }
  const std::string& tag() const { return m_sTag; }
  void SetTag(std::string tag) { m_sTag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_sTag == tag; }
  int layer() const { return m_iLayer; }
  void SetLayer(int layer);

  bool activeSelf() const { return m_bActiveSelf; }
  // Kept up to date by SetActive and by parent changes: asked for every
  // behaviour every frame.
  bool activeInHierarchy() const { return m_bActiveInHierarchy; }
  void SetActive(bool active);

  Transform* transform() const { return m_pTransform; }
  Scene* scene() const { return m_pScene; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    // Null when the component's Awake destroyed it (or its object) at once.
    return Attach(std::move(component)) ? raw : nullptr;
  }
  // Takes ownership of a component made elsewhere (the template loader).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_pComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    return (out = GetComponent<T>()) != nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_pComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return m_pComponents; }
  // Whether a component here handles contacts or triggers.
  bool HearsContacts() const { return m_iContactReceivers > 0; }

  // Searches of the loaded scenes; active objects only, as the engine does.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class AnimationEvents;

  // Works activeInHierarchy out again from the parent's, here and below.
  void RefreshActiveInHierarchy();
  GameObject(std::string name, Scene* scene);

  Component* Attach(std::unique_ptr<Component> component);
  // Activation changes of this object and its subtree: wasActive is the
  // object's activeInHierarchy before the change.
  void PropagateActivation(bool nowActive);
  std::unique_ptr<Component> RemoveComponent(Component* component);

  std::string m_sName;
  std::string m_sTag = "Untagged";
  int m_iLayer = 0;
  bool m_bActiveSelf = true;
  bool m_bActiveInHierarchy = true;
  Scene* m_pScene = nullptr;
  // Positions in the scene's object and root lists (see Scene).
  size_t m_uSceneSlot = static_cast<size_t>(-1);
  size_t m_uRootSlot = static_cast<size_t>(-1);
  Transform* m_pTransform = nullptr;
  std::vector<std::unique_ptr<Component>> m_pComponents;
  uint32_t m_uComponentsVersion = 0;  // changes with every change of m_pComponents
  int m_iContactReceivers = 0;
  mutable detail::AnimationEventRoutes m_EventRoutes;
};

// Destroying: deferred to the end of the frame; DestroyImmediate at once.
// A destroyed GameObject takes its children and components with it.
void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyImmediate(Object* object);
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : m_pTransform->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents<T>(out);
  for (Transform* child : m_pTransform->children())
    child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = m_pTransform; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_pGameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_pGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return m_pGameObject->GetComponentInParent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  m_pGameObject->GetComponents<T>(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  m_pGameObject->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace torvane
