/*
 * Runs the life cycle of game objects and their components, and the searches over active objects.
 * Attaching a component or switching an object on leads through Awake and then OnEnable, which
 * queues Start with the scene; switching off leads to OnDisable. Flags on each component keep
 * these calls from repeating. Since a callback may destroy or deactivate the object it runs on,
 * the code holds on to life blocks and checks them after each callback before touching members
 * again.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"

namespace torvane {
namespace {
// Atomic, so objects made on different threads still get different ids; the first one is 1.
std::atomic<int32_t> g_iNextInstanceId{1};
}

// ---- Object ----
Object::Object() : m_pLife(std::make_shared<detail::LifeBlock>()), m_iInstanceId(g_iNextInstanceId++) {
  // The block is shared, so whoever keeps a copy can still ask whether the object exists after its
  // memory is gone.
  m_pLife->object = this;
}
Object::~Object() { MarkDead(); }

// ---- Component ----
Component::~Component() = default;

// The owner is set after construction, by Attach or the GameObject constructor, so these
// forwarders must not be used in a component's own constructor.
Transform* Component::transform() const { return m_pGameObject->transform(); }
const std::string& Component::name() const { return m_pGameObject->name(); }
const std::string& Component::tag() const { return m_pGameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return m_pGameObject->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return m_bEnabled && m_pGameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (m_bEnabled == enabled) return;
  m_bEnabled = enabled;
  // On an inactive object only the flag changes; RunEnable reads it when the object is next
  // activated.
  if (!m_pGameObject->activeInHierarchy() || IsDestroying()) return;
  if (enabled)
    RunEnable();
  else
    RunDisable();
}

void Component::RunAwake() {
  if (m_bAwoken) return;
  // Set before the call, so an Awake that leads back here does not run a second time.
  m_bAwoken = true;
  Awake();
}

void Component::RunEnable() {
  if (m_bEnabledCalled || !m_bEnabled) return;
  m_bEnabledCalled = true;
  OnEnable();
  // A component switched off and on again before its Start comes through here twice; RunStart
  // still calls Start only once.
  if (!m_bStarted && m_pGameObject) m_pGameObject->scene()->QueueStart(this);
}

void Component::RunDisable() {
  // Pairs the callbacks: a component that never had OnEnable gets no OnDisable.
  if (!m_bEnabledCalled) return;
  m_bEnabledCalled = false;
  OnDisable();
}

void Component::RunStart() {
  if (m_bStarted) return;
  m_bStarted = true;
  Start();
}

// ---- GameObject ----
GameObject::GameObject(std::string name, Scene* scene) : m_sName(std::move(name)), m_pScene(scene) {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->m_pGameObject = this;
  m_pTransform = t.get();
  // The transform is the first component, so the destructor, which removes from the back, destroys
  // it last.
  m_pComponents.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go before the object; every handle to them reads null.
  while (!m_pComponents.empty()) {
    m_pComponents.pop_back();
    ++m_uComponentsVersion;
  }
}

GameObject* GameObject::Create(std::string name) {
  Engine* engine = Engine::Current();
  return engine ? Create(std::move(name), engine->activeScene()) : nullptr;
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
  if (!scene) return nullptr;
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = scene->Adopt(std::move(object));
  scene->AddRoot(raw);
  return raw;
}

void GameObject::SetLayer(int layer) {
  const int old = m_iLayer;
  // Layer 40 is stored as 31 and -1 as 0. The physics world hears only of a change in the stored
  // value, so going from 31 to 40 tells it nothing.
  m_iLayer = std::clamp(layer, 0, 31);
  if (m_iLayer != old)
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->LayerChanged(*this);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = m_pTransform->parent();
  const bool now = m_bActiveSelf && (!parent || parent->gameObject()->m_bActiveInHierarchy);
  // Below an unchanged object nothing changed either.
  if (now == m_bActiveInHierarchy) return;
  // Stored before the recursion, because each child works out its own state from this flag.
  m_bActiveInHierarchy = now;
  for (Transform* child : m_pTransform->m_pChildren) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (m_bActiveSelf == active) return;
  const bool was = activeInHierarchy();
  m_bActiveSelf = active;
  // The flags of the whole subtree are settled before the first callback, so callbacks see the
  // final state. Below an inactive parent nothing changes in the hierarchy and no callback runs.
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // An object being destroyed is no longer switched on, but its components still get their
  // OnDisable.
  if (IsDestroying() && nowActive) return;
  // Index loops: callbacks may add components or children, or destroy us.
  const auto self = LifeBlock();
  for (size_t i = 0; i < m_pComponents.size(); ++i) {
    Component* c = m_pComponents[i].get();
    if (c->IsDestroying()) continue;
    if (nowActive) {
      c->RunAwake();
      // Awake may have destroyed or deactivated us again.
      if (!self->object || !activeInHierarchy()) return;
      c->RunEnable();
    } else {
      c->RunDisable();
    }
    if (!self->object) return;
  }
  for (size_t i = 0; i < m_pTransform->m_pChildren.size();) {
    Transform* t = m_pTransform->m_pChildren[i];
    GameObject* child = t->gameObject();
    // A child switched off itself was inactive before and stays so, and its subtree with it.
    if (child->m_bActiveSelf) child->PropagateActivation(nowActive);
    if (!self->object) return;
    // A child that left (for the scene root, say) in its callbacks must not
    // make the sibling that moved into its place miss its turn.
    if (i < m_pTransform->m_pChildren.size() && m_pTransform->m_pChildren[i] == t) ++i;
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_pGameObject = this;
  m_pComponents.push_back(std::move(component));
  ++m_uComponentsVersion;
  // Only the step from no receivers to one is reported; RemoveComponent lowers the count again.
  if (c->ReceivesContacts() && ++m_iContactReceivers == 1)
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ListenersJoined(*this);
  if (c->WantsFrameCallbacks()) m_pScene->RegisterBehaviour(c);
  if (activeInHierarchy()) {
    // Awake may destroy the component or its whole object at once.
    const auto life = c->LifeBlock();
    const auto self = LifeBlock();
    c->RunAwake();
    // Callers get null when the component did not survive its own callbacks, so the result must be
    // checked even though the attach took place.
    if (!life->object || !self->object) return nullptr;
    if (!c->IsDestroying() && activeInHierarchy()) c->RunEnable();
    if (!life->object) return nullptr;
  }
  return c;
}

std::unique_ptr<Component> GameObject::RemoveComponent(Component* component) {
  m_pScene->UnregisterBehaviour(component);
  auto it = std::find_if(m_pComponents.begin(), m_pComponents.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == component; });
  if (it == m_pComponents.end()) return nullptr;
  // Ownership passes to the caller, which decides when the component dies; OnDisable is not called
  // here.
  std::unique_ptr<Component> owned = std::move(*it);
  m_pComponents.erase(it);
  ++m_uComponentsVersion;
  if (owned->ReceivesContacts()) --m_iContactReceivers;
  return owned;
}

namespace {
GameObject* FindIn(const std::vector<GameObject*>& roots, std::string_view name) {
  // A path "a/b/c" starts at a root; a plain name matches at any depth.
  if (name.find('/') != std::string_view::npos) {
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    // Roots may share a name, so each match is tried until one holds the rest of the path: for
    // "a/b/c", a root "a" is asked for "b/c".
    for (GameObject* root : roots)
      if (root->activeInHierarchy() && root->name() == first)
        if (Transform* t = root->transform()->Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
          return t->gameObject();
    return nullptr;
  }
  for (GameObject* root : roots) {
    if (!root->activeInHierarchy()) continue;
    if (root->name() == name) return root;
    // Children are pushed in reverse so that the first is popped first. With children X and Y, X
    // and everything below it is visited before Y.
    std::vector<Transform*> stack(root->transform()->children().rbegin(), root->transform()->children().rend());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // Its own switch is enough here, since only children of active objects reach the stack; an
      // inactive one hides its whole subtree.
      if (!t->gameObject()->activeSelf()) continue;
      if (t->gameObject()->name() == name) return t->gameObject();
      stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
  }
  return nullptr;
}

// Visits active objects depth first, the persistent scene before the active one, until f returns
// true. The stack holds plain pointers, so f must not destroy or move objects.
template <class F>
void ForEachActive(F&& f) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  for (Scene* scene : {engine->sceneManager().GetPersistentScene(), engine->activeScene()}) {
    if (!scene) continue;
    std::vector<Transform*> stack;
    for (auto it = scene->rootGameObjects().rbegin(); it != scene->rootGameObjects().rend(); ++it)
      stack.push_back((*it)->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (!t->gameObject()->activeSelf()) continue;
      if (f(t->gameObject())) return;
      stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  // The active scene wins over the persistent one when both have a match, the reverse of the order
  // used for tags.
  if (GameObject* g = FindIn(engine->activeScene()->rootGameObjects(), name)) return g;
  return FindIn(engine->sceneManager().GetPersistentScene()->rootGameObjects(), name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachActive([&](GameObject* g) {
    if (g->CompareTag(tag) && !g->IsDestroying()) found = g;
    return found != nullptr;
  });
  return found;
}

// Appends to out without clearing it, so results of several calls can be gathered in one vector.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  ForEachActive([&](GameObject* g) {
    if (g->CompareTag(tag) && !g->IsDestroying()) out.push_back(g);
    return false;
  });
}

// ---- free functions ----
void Destroy(Object* object, float delaySeconds) {
  // A null object, or a call while no engine is current, does nothing.
  if (!object) return;
  if (Engine* engine = Engine::Current()) engine->QueueDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (Engine* engine = Engine::Current()) engine->DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
  Engine* engine = Engine::Current();
  if (engine && object) engine->sceneManager().MoveToPersistent(object);
}

}  // namespace torvane
