#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ExecutionOrder.h"
#include "platform/GameObject.h"

namespace torvane {

// ---- Scene ----
Scene::Scene(std::string name, int buildIndex) : m_sName(std::move(name)), m_iBuildIndex(buildIndex) {}

Scene::~Scene() { Clear(); }

void Scene::Clear() {
  // Roots first-to-last; each takes its subtree with it.
  while (!m_pRoots.empty()) {
    GameObject* root = m_pRoots.back();
    if (Engine* engine = Engine::Current())
      engine->DestroyNow(root);
    else {
      RemoveRoot(root);
      Release(root);
    }
  }
  // What is left is held under another scene's objects: it goes too, each
  // from its highest object in this scene, and leaves its parent's children
  // (a kept parent must not list a freed child).
  while (!m_pObjects.empty()) {
    Transform* top = m_pObjects.back()->transform();
    while (top->parent() && top->parent()->gameObject()->scene() == this) top = top->parent();
    if (Engine* engine = Engine::Current()) {
      engine->DestroyNow(top->gameObject());
    } else {
      // No callbacks without an engine; only the other scene's lists are put right.
      for (const auto& object : m_pObjects) {
        Transform* t = object->transform();
        if (t->parent() && t->parent()->gameObject()->scene() != this) t->DetachFromParent();
      }
      break;
    }
  }
  m_pObjects.clear();
  m_pRoots.clear();
  m_uRemovedRoots = 0;
  m_pBehaviours.clear();
  m_pBehaviourCalls.clear();
  m_pStartQueue.clear();
  m_uRemovedBehaviours = 0;
}

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}  // namespace

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->m_pScene = this;
  raw->m_uSceneSlot = m_pObjects.size();
  m_pObjects.push_back(std::move(object));
  return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  const size_t slot = object->m_uSceneSlot;
  if (slot >= m_pObjects.size() || m_pObjects[slot].get() != object) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(m_pObjects[slot]);
  // Order of ownership does not matter (roots and children keep theirs).
  if (slot + 1 != m_pObjects.size()) {
    m_pObjects[slot] = std::move(m_pObjects.back());
    m_pObjects[slot]->m_uSceneSlot = slot;
  }
  m_pObjects.pop_back();
  owned->m_uSceneSlot = kNoSlot;
  return owned;
}

const std::vector<GameObject*>& Scene::rootGameObjects() const {
  if (m_uRemovedRoots > 0) {
    std::erase(m_pRoots, nullptr);
    for (size_t i = 0; i < m_pRoots.size(); ++i) m_pRoots[i]->m_uRootSlot = i;
    m_uRemovedRoots = 0;
  }
  return m_pRoots;
}

void Scene::AddRoot(GameObject* object) {
  object->m_uRootSlot = m_pRoots.size();
  m_pRoots.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
  const size_t slot = object->m_uRootSlot;
  if (slot >= m_pRoots.size() || m_pRoots[slot] != object) return;
  m_pRoots[slot] = nullptr;
  object->m_uRootSlot = kNoSlot;
  ++m_uRemovedRoots;
  // Tear-down takes roots from the back: keep the back a live root.
  while (!m_pRoots.empty() && m_pRoots.back() == nullptr) {
    m_pRoots.pop_back();
    --m_uRemovedRoots;
  }
}

void Scene::RegisterBehaviour(Component* component) {
  component->m_uBehaviourSlot = m_pBehaviours.size();
  m_pBehaviours.push_back(component);
  m_pBehaviourCalls.push_back(component->FrameCallbacks());
}

void Scene::UnregisterBehaviour(Component* component) {
  const size_t slot = component->m_uBehaviourSlot;
  if (slot < m_pBehaviours.size() && m_pBehaviours[slot] == component) {
    m_pBehaviours[slot] = nullptr;
    m_pBehaviourCalls[slot] = 0;
    component->m_uBehaviourSlot = kNoSlot;
    ++m_uRemovedBehaviours;
  }
  const size_t start = component->m_uStartSlot;
  if (start < m_pStartQueue.size() && m_pStartQueue[start] == component) {
    m_pStartQueue[start] = nullptr;
    component->m_uStartSlot = kNoSlot;
    component->m_bStartQueued = false;  // may be queued again elsewhere
  }
}

void Scene::QueueStart(Component* component) {
  if (component->m_bStarted || component->m_bStartQueued) return;
  component->m_bStartQueued = true;
  component->m_uStartSlot = m_pStartQueue.size();
  m_pStartQueue.push_back(component);
}

void Scene::RunStarts() {
  // The queued starts run by their types' order, equal ones as queued.
  if (HasExecutionOrders()) {
    std::stable_sort(m_pStartQueue.begin(), m_pStartQueue.end(), [](const Component* a, const Component* b) {
      return (a ? ExecutionOrderOf(*a) : 0) < (b ? ExecutionOrderOf(*b) : 0);
    });
    // The slots follow the sort: a component removed by an earlier start of
    // this pass must be found at its slot, or it would stay queued once gone.
    for (size_t i = 0; i < m_pStartQueue.size(); ++i)
      if (m_pStartQueue[i]) m_pStartQueue[i]->m_uStartSlot = i;
  }
  // Starts may make new objects; those are started in the same pass.
  for (size_t i = 0; i < m_pStartQueue.size(); ++i) {
    Component* c = m_pStartQueue[i];
    if (!c) continue;
    // Switched off since it was queued: its next enable queues it again, so
    // the pooled objects that wait switched off are not walked every pass.
    if (!c->m_bEnabledCalled) {
      m_pStartQueue[i] = nullptr;
      c->m_bStartQueued = false;
      c->m_uStartSlot = kNoSlot;
      continue;
    }
    if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
    m_pStartQueue[i] = nullptr;
    c->m_bStartQueued = false;
    c->m_uStartSlot = kNoSlot;
    c->RunStart();
  }
  std::erase(m_pStartQueue, nullptr);
  for (size_t i = 0; i < m_pStartQueue.size(); ++i) m_pStartQueue[i]->m_uStartSlot = i;
}

void Scene::Compact() {
  if (m_uRemovedBehaviours == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < m_pBehaviours.size(); ++i) {
    Component* c = m_pBehaviours[i];
    if (!c) continue;
    m_pBehaviours[kept] = c;
    m_pBehaviourCalls[kept] = m_pBehaviourCalls[i];
    c->m_uBehaviourSlot = kept++;
  }
  m_pBehaviours.resize(kept);
  m_pBehaviourCalls.resize(kept);
  m_uRemovedBehaviours = 0;
}

// ---- SceneManager ----
SceneManager::SceneManager()
    : m_pActive(std::make_unique<Scene>("Untitled")), m_pPersistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
  // Scene objects may look at the scene manager while they go.
  if (m_pActive) m_pActive->Clear();
  if (m_pPersistent) m_pPersistent->Clear();
}

int SceneManager::AddScene(std::string name, Builder builder) {
  m_pTable.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(m_pTable.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < m_pTable.size(); ++i)
    if (m_pTable[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  static const std::string none;
  return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings() ? m_pTable[static_cast<size_t>(buildIndex)].name
                                                                     : none;
}

bool SceneManager::LoadScene(std::string_view name) { return LoadScene(BuildIndexOf(name)); }

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return false;
  m_iPendingLoad = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return LoadSceneAsync(BuildIndexOf(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  m_pAsync.push_back({buildIndex, op});
  return op;
}

void SceneManager::MoveToPersistent(GameObject* object) {
  GameObject* root = object->transform()->root()->gameObject();
  Scene* target = m_pPersistent.get();
  if (root->scene() == target) return;
  root->scene()->RemoveRoot(root);
  // The whole subtree changes owner.
  std::vector<GameObject*> tree{root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* c : tree[i]->transform()->children()) tree.push_back(c->gameObject());
  for (GameObject* g : tree) {
    Scene* from = g->scene();
    for (auto& c : g->m_pComponents) from->UnregisterBehaviour(c.get());
    target->Adopt(from->Release(g));
    for (auto& c : g->m_pComponents) {
      if (c->WantsFrameCallbacks()) target->RegisterBehaviour(c.get());
      if (!c->m_bStarted && c->m_bEnabledCalled) target->QueueStart(c.get());
    }
  }
  target->AddRoot(root);
}

void SceneManager::ProcessEndOfFrame() {
  if (m_iPendingLoad >= 0) {
    const int index = m_iPendingLoad;
    m_iPendingLoad = -1;
    Activate(index);
  }
  // Background loads go one at a time, in the order they were asked for.
  if (!m_pAsync.empty()) {
    Pending& p = m_pAsync.front();
    AsyncOperation& op = *p.operation;
    if (op.m_iFramesLoaded < m_iAsyncLoadFrames) ++op.m_iFramesLoaded;
    op.m_fProgress = 0.9f * static_cast<float>(op.m_iFramesLoaded) / static_cast<float>(m_iAsyncLoadFrames);
    if (op.m_iFramesLoaded >= m_iAsyncLoadFrames && op.m_bAllowActivation) {
      const int index = p.buildIndex;
      auto keep = p.operation;
      m_pAsync.erase(m_pAsync.begin());
      Activate(index);
      keep->m_fProgress = 1.0f;
      keep->m_bDone = true;
    }
  }
}

void SceneManager::Activate(int buildIndex) {
  // The old scene goes (with its callbacks) before the new one is built.
  std::unique_ptr<Scene> old = std::move(m_pActive);
  m_pActive = std::make_unique<Scene>(m_pTable[static_cast<size_t>(buildIndex)].name, buildIndex);
  if (old) {
    old->m_bLoaded = false;
    old->Clear();
  }
  if (m_pTable[static_cast<size_t>(buildIndex)].builder) m_pTable[static_cast<size_t>(buildIndex)].builder(*m_pActive);
  for (auto& callback : sceneLoaded)
    if (callback) callback(*m_pActive);
}

}  // namespace torvane
