#include "platform/Engine.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace torvane {

Engine::Engine(EngineSettings settings) : m_Settings(settings) {
  s_pCurrent = this;
  Time::Reset();
  Time::SetFixedDeltaTime(settings.fixedDelta);
  m_pRoutines = std::make_unique<RoutineScheduler>();
  m_pSceneManager = std::unique_ptr<SceneManager>(new SceneManager());
}

Engine::~Engine() {
  // Routines first: their frames may hold handles to scene objects.
  m_pRoutines->Clear();
  m_pSceneManager.reset();
  m_pGraveyard.clear();
  m_pRoutines.reset();
  // Owned systems outlive the scenes, whose objects unregister from them.
  m_pSystems.clear();
  m_pOwnedSystems.clear();
  if (s_pCurrent == this) s_pCurrent = nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
  if (system && std::find(m_pSystems.begin(), m_pSystems.end(), system) == m_pSystems.end())
    m_pSystems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(m_pSystems, system); }

void Engine::AdoptSystem(std::unique_ptr<EngineSystem> system) {
  if (!system) return;
  AddSystem(system.get());
  m_pOwnedSystems.push_back(std::move(system));
}

namespace {
// How far ahead of the frame loops the next entries are fetched.
constexpr size_t kPrefetchComponent = 8;
constexpr size_t kPrefetchObject = 4;
}  // namespace

template <class F>
void Engine::ForEachBehaviour(uint8_t call, F&& f) {
  // The kept-alive objects (the game's managers) go first.
  for (Scene* scene : {m_pSceneManager->GetPersistentScene(), m_pSceneManager->GetActiveScene()}) {
    const size_t n = scene->m_pBehaviours.size();
    for (size_t i = 0; i < n && i < scene->m_pBehaviours.size(); ++i) {
      // Skipping only calls that would run Component's empty callback.
      if (!(scene->m_pBehaviourCalls[i] & call)) continue;
      // The components and objects ahead are scattered in memory: ask for
      // them early (the checks below were waiting on them).
      const size_t size = scene->m_pBehaviours.size();
      if (i + kPrefetchComponent < size && (scene->m_pBehaviourCalls[i + kPrefetchComponent] & call))
        __builtin_prefetch(scene->m_pBehaviours[i + kPrefetchComponent]);
      if (i + kPrefetchObject < size && (scene->m_pBehaviourCalls[i + kPrefetchObject] & call))
        if (const Component* ahead = scene->m_pBehaviours[i + kPrefetchObject])
          __builtin_prefetch(ahead->m_pGameObject);
      Component* c = scene->m_pBehaviours[i];
      if (c && c->m_bStarted && c->m_bEnabled && c->gameObject()->activeInHierarchy()) f(c);
    }
  }
}

void Engine::Step() {
  s_pCurrent = this;
  const float frame = m_Settings.frameDelta;
  const float scaled = std::min(frame, Time::s_fMaximumDeltaTime) * Time::s_fTimeScale;
  if (m_bFirstFrame) {
    m_bFirstFrame = false;
  } else {
    ++Time::s_iFrameCount;
    Time::s_fUnscaledTime += frame;
    Time::s_fTime += scaled;
  }
  Time::s_fUnscaledDeltaTime = frame;
  Time::s_fDeltaTime = scaled;
  Time::SmoothFrame(frame);
  Input::BeginFrame();

  auto runStarts = [this] {
    m_pSceneManager->GetPersistentScene()->RunStarts();
    m_pSceneManager->GetActiveScene()->RunStarts();
  };

  runStarts();
  RunFixedSteps();
  runStarts();
  ForEachBehaviour(detail::kUpdateCall, [](Component* c) { c->Update(); });
  m_pRoutines->Tick();
  for (EngineSystem* s : m_pSystems) s->FrameStep(Time::s_fDeltaTime);
  ForEachBehaviour(detail::kLateUpdateCall, [](Component* c) { c->LateUpdate(); });
  for (EngineSystem* s : m_pSystems) s->LateStep(Time::s_fDeltaTime);
  ProcessDestroys();
  m_pSceneManager->ProcessEndOfFrame();
  m_pGraveyard.clear();
  m_pSceneManager->GetPersistentScene()->Compact();
  m_pSceneManager->GetActiveScene()->Compact();
}

void Engine::Run(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) Step();
}

void Engine::RunFixedSteps() {
  const float step = Time::s_fFixedDeltaTime;
  // At most as many steps as the maximum frame step allows, so a slow frame
  // cannot make the next one slower.
  const int maxSteps = std::max(1, static_cast<int>(Time::s_fMaximumDeltaTime / step + 0.5f));
  int steps = 0;
  while (Time::s_fFixedTime <= Time::s_fTime + 1e-6f && steps < maxSteps) {
    Time::s_bInFixedStep = true;
    ForEachBehaviour(detail::kFixedUpdateCall, [](Component* c) { c->FixedUpdate(); });
    for (EngineSystem* s : m_pSystems) s->FixedStep(step);
    Time::s_bInFixedStep = false;
    Time::s_fFixedTime += step;
    ++steps;
  }
  if (steps == maxSteps && Time::s_fFixedTime <= Time::s_fTime) Time::s_fFixedTime = Time::s_fTime + step;
}

void Engine::QueueDestroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive() || object->m_bDestroyRequested) return;
  if (delaySeconds > 0.0f) {
    m_pDelayed.push_back({object->LifeBlock(), Time::s_fTime + delaySeconds});
    return;
  }
  object->m_bDestroyRequested = true;
  m_pDestroyQueue.push_back(object->LifeBlock());
}

void Engine::ProcessDestroys() {
  for (size_t i = 0; i < m_pDelayed.size();) {
    if (m_pDelayed[i].time <= Time::s_fTime) {
      if (Object* o = m_pDelayed[i].life->object) QueueDestroy(o, 0.0f);
      m_pDelayed[i] = m_pDelayed.back();
      m_pDelayed.pop_back();
    } else {
      ++i;
    }
  }
  // Destroy callbacks may ask for more destroys; those go in this frame too.
  while (!m_pDestroyQueue.empty()) {
    std::vector<std::shared_ptr<detail::LifeBlock>> batch;
    batch.swap(m_pDestroyQueue);
    for (auto& life : batch)
      if (life->object) DestroyNow(life->object);
  }
}

void Engine::DestroyNow(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // The whole subtree, parents before children.
    std::vector<GameObject*> tree{go};
    for (size_t i = 0; i < tree.size(); ++i)
      for (Transform* c : tree[i]->transform()->children()) tree.push_back(c->gameObject());
    for (GameObject* g : tree) {
      g->m_bDestroyRequested = true;
      for (auto& c : g->m_pComponents) c->m_bDestroyRequested = true;
    }
    for (GameObject* g : tree)
      for (size_t i = 0; i < g->m_pComponents.size(); ++i) g->m_pComponents[i]->RunDisable();
    for (GameObject* g : tree)
      for (size_t i = 0; i < g->m_pComponents.size(); ++i)
        if (g->m_pComponents[i]->m_bAwoken) g->m_pComponents[i]->OnDestroy();
    go->transform()->DetachFromParent();
    // Free children before parents; every handle reads null from here on.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      GameObject* g = *it;
      for (auto& c : g->m_pComponents) {
        g->scene()->UnregisterBehaviour(c.get());
        c->MarkDead();
      }
      g->MarkDead();
      g->transform()->m_pChildren.clear();
      g->transform()->m_pParent = nullptr;
      g->transform()->ParentChanged();
      m_pGraveyard.push_back(g->scene()->Release(g));
    }
    return;
  }
  auto* component = static_cast<Component*>(object);
  if (dynamic_cast<Transform*>(component)) return;  // a Transform goes only with its object
  component->m_bDestroyRequested = true;
  component->RunDisable();
  if (component->m_bAwoken) component->OnDestroy();
  component->MarkDead();
  m_pGraveyard.push_back(component->gameObject()->RemoveComponent(component));
}

}  // namespace torvane
