#include "platform/PresentationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/VirtualCamera.h"

namespace torvane {
namespace {
// How far ahead of the animator loop the next animators are fetched.
constexpr size_t kPrefetchAnimator = 4;
constexpr size_t kPrefetchObject = 2;

std::vector<PresentationSystem*>& Systems() {
  static std::vector<PresentationSystem*> s_systems;
  return s_systems;
}
}  // namespace

PresentationSystem* PresentationSystem::Find() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (PresentationSystem* s : Systems())
    if (s->m_pEngine == engine) return s;
  return nullptr;
}

PresentationSystem* PresentationSystem::Get() {
  if (PresentationSystem* s = Find()) return s;
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  auto system = std::unique_ptr<PresentationSystem>(new PresentationSystem());
  system->m_pEngine = engine;
  PresentationSystem* raw = system.get();
  Systems().push_back(raw);
  engine->AdoptSystem(std::move(system));
  return raw;
}

PresentationSystem::~PresentationSystem() {
  std::erase(Systems(), this);
  // Whatever is still registered now outlives us (it is freed with the scenes
  // before the engine drops its systems, so normally nothing is).
  for (Animator* a : m_pAnimators)
    if (a) a->m_bRegistered = false;
  for (CameraBrain* b : m_pBrains)
    if (b) b->m_bRegistered = false;
}

template <class T>
void PresentationSystem::Compact(std::vector<T*>& list, bool& dirty) {
  if (!dirty) return;
  std::erase(list, nullptr);
  dirty = false;
}

void PresentationSystem::Add(Animator& animator) {
  if (std::find(m_pAnimators.begin(), m_pAnimators.end(), &animator) == m_pAnimators.end())
    m_pAnimators.push_back(&animator);
}

void PresentationSystem::Remove(Animator& animator) {
  for (Animator*& a : m_pAnimators)
    if (a == &animator) {
      a = nullptr;
      m_bAnimatorsDirty = true;
    }
}

void PresentationSystem::Add(CameraBrain& brain) {
  if (std::find(m_pBrains.begin(), m_pBrains.end(), &brain) == m_pBrains.end()) m_pBrains.push_back(&brain);
}

void PresentationSystem::Remove(CameraBrain& brain) {
  for (CameraBrain*& b : m_pBrains)
    if (b == &brain) {
      b = nullptr;
      m_bBrainsDirty = true;
    }
}

void PresentationSystem::FrameStep(float dt) {
  const float unscaled = Time::unscaledDeltaTime();
  // Index loop over the animators present at the start: callbacks may add
  // (stepped from the next frame) or remove (nulled) animators.
  const size_t n = m_pAnimators.size();
  for (size_t i = 0; i < n && i < m_pAnimators.size(); ++i) {
    // The animators and their objects are scattered in memory: ask for the
    // ones ahead early (the check below was waiting on them).
    if (i + kPrefetchAnimator < m_pAnimators.size()) __builtin_prefetch(m_pAnimators[i + kPrefetchAnimator]);
    if (i + kPrefetchObject < m_pAnimators.size())
      if (const Animator* ahead = m_pAnimators[i + kPrefetchObject]) __builtin_prefetch(ahead->gameObject());
    Animator* a = m_pAnimators[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Step(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  }
  Compact(m_pAnimators, m_bAnimatorsDirty);
}

void PresentationSystem::LateStep(float dt) {
  const size_t n = m_pBrains.size();
  for (size_t i = 0; i < n && i < m_pBrains.size(); ++i) {
    CameraBrain* b = m_pBrains[i];
    if (b && b->isActiveAndEnabled()) b->Step(dt);
  }
  Compact(m_pBrains, m_bBrainsDirty);
}

}  // namespace torvane
