#pragma once
// Pools of scene objects that come and go many times in a battle. A pool
// keeps its idle objects on a stack and makes a new copy of its template only
// when the stack is empty; a taken object carries its own lifetime and gives
// itself back (Collect) once the game clock passes it, unless its owner gives
// it back earlier.
//
// UnitPool hands out pooled units (PoolUnitBase: characters, items,
// projectiles, effects, skill units); ObjectPool hands out pooled components
// that are no units (PoolMonoBase: floating texts, labels over props and
// towns). Taking from a warm pool pops a stack and flips the object's active
// flag: nothing is allocated.
//
// A template that cannot be loaded, or that lacks the pool's component, makes
// every take return null; the pool says so once on stderr.
//
// A pool must outlive the frame's use of what it handed out, but not the
// objects themselves: a pool that goes away first unhooks its objects, whose
// Collect then only deactivates them.

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace torvane {

class PoolMonoBase;

// Gives a pooled component back to the pool that made it.
using PoolMonoCollectHandler = std::function<void(PoolMonoBase*)>;

class PoolMonoBase : public Component {
  TORVANE_COMPONENT(PoolMonoBase)

  // Gives the object back to its pool and deactivates it; does nothing when
  // it is not out of its pool, so it is returned once per take.
  void Collect();

  // Pool hooks, empty here: a new copy was made, the object was given back,
  // the object was taken.
  virtual void OnNewObject() {}
  virtual void OnPush() {}
  virtual void OnPop() {}

  // Set by the pool that made the object: its Return.
  PoolMonoCollectHandler m_pCollectHandler;
  // Game time after which the object gives itself back.
  float m_fCollectTime = 0.0f;
  Ref<GameObject> m_pSceneObject;
  // Out of the pool and alive in the scene.
  bool m_bActiveGo = false;
  Transform* m_pTransform = nullptr;
  // On its pool's stack: kept by the pool, so a second return is found at once.
  bool m_bStacked = false;

 protected:
  // Caches the transform and the scene object.
  void Awake() override;
  // Gives the object back once its collect time has passed; subclasses that
  // extend the step call this one.
  void Update() override;

 private:
  static const RegisterComponent<PoolMonoBase> s_Registration;
};

namespace detail {
// The game clock the lifetimes count on.
float PoolClockNow();
// A new copy of the template at the path, or null (said once per pool).
GameObject* InstantiatePoolTemplate(const std::string& sPath, bool& bReported);
// Says once per pool that the template lacks the pool's component, and
// throws the useless copy away.
void RejectPoolCopy(GameObject* pCopy, const std::string& sPath, const char* sTypeName, bool& bReported);
// Where prewarmed units wait.
void MoveToInvalidPos(Transform* pTransform);
}  // namespace detail

// Pool of units of type T (a PoolUnitBase), made from the template at a
// resources path. The match owns one per kind of unit.
template <class T>
class UnitPool {
  static_assert(std::is_base_of_v<PoolUnitBase, T>, "a unit pool hands out pooled units");

 public:
  explicit UnitPool(std::string sPath) : m_sPath(std::move(sPath)) {}
  ~UnitPool() { Unhook(); }
  UnitPool(const UnitPool&) = delete;
  UnitPool& operator=(const UnitPool&) = delete;

  // A unit out of the pool, active, collected after the lifetime in seconds
  // of game time; null when the template cannot give one.
  T* Take(float fLifeTime) { return TakeUnit(fLifeTime, true); }
  // The same, but a unit popped from the stack keeps its object inactive for
  // the caller to place and activate; a new copy is active as made.
  T* TakeInactive(float fLifeTime) { return TakeUnit(fLifeTime, false); }

  // The collect handler of every unit the pool made: stacks the unit unless
  // it is stacked already, then calls its OnPush (in either case).
  void Push(T* pUnit) {
    if (!pUnit) return;
    if (!pUnit->m_bStacked) {
      m_pStack.push_back(pUnit);
      pUnit->m_bStacked = true;
    }
    pUnit->OnPush();
  }

  // Makes that many units now and stacks them inactive at the invalid
  // position, without OnPush: the first takes then pop them.
  void Prewarm(int iCount) {
    std::vector<T*> pMade;
    pMade.reserve(static_cast<size_t>(std::max(iCount, 0)));
    for (int i = 0; i < iCount; ++i) {
      T* pUnit = MakeUnit();
      if (!pUnit) break;
      detail::MoveToInvalidPos(pUnit->transform());
      pMade.push_back(pUnit);
    }
    m_pStack.reserve(m_pStack.size() + pMade.size());
    for (T* pUnit : pMade) {
      if (!pUnit->IsAlive()) continue;
      pUnit->gameObject()->SetActive(false);
      m_pStack.push_back(pUnit);
      pUnit->m_bStacked = true;
    }
  }

  const std::string& path() const { return m_sPath; }
  // Units waiting on the stack (destroyed ones included until taken past).
  size_t IdleCount() const { return m_pStack.size(); }
  // Units this pool has made.
  size_t MadeCount() const { return m_pMade.size(); }

 private:
  T* TakeUnit(float fLifeTime, bool bActivate) {
    T* pUnit = PopLive();
    if (pUnit) {
      if (bActivate) pUnit->gameObject()->SetActive(true);
      pUnit->OnPop();
    } else if (!(pUnit = MakeUnit())) {
      return nullptr;
    }
    pUnit->m_bActiveGo = true;
    pUnit->m_fCollectTime = detail::PoolClockNow() + fLifeTime;
    return pUnit;
  }

  // The top unit that is still there; units destroyed by others are dropped.
  T* PopLive() {
    while (!m_pStack.empty()) {
      T* pUnit = m_pStack.back().Get();
      m_pStack.pop_back();
      if (!pUnit) continue;
      pUnit->m_bStacked = false;
      if (!pUnit->IsDestroying() && !pUnit->gameObject()->IsDestroying()) return pUnit;
    }
    return nullptr;
  }

  T* MakeUnit() {
    if (m_bBroken) return nullptr;
    GameObject* pCopy = detail::InstantiatePoolTemplate(m_sPath, m_bReported);
    T* pUnit = pCopy ? pCopy->GetComponent<T>() : nullptr;
    if (!pUnit) {
      if (pCopy) detail::RejectPoolCopy(pCopy, m_sPath, TypeNameOf(), m_bReported);
      m_bBroken = true;
      return nullptr;
    }
    pUnit->m_pCollectHandler = [this](PoolUnitBase* p) { Push(static_cast<T*>(p)); };
    m_pMade.push_back(pUnit);
    pUnit->OnNewGameObject();
    return pUnit;
  }

  static const char* TypeNameOf() {
    const ComponentType* pType = ComponentRegistry::Find(typeid(T));
    return pType ? pType->name().c_str() : typeid(T).name();
  }

  void Unhook() {
    for (const Ref<T>& r : m_pMade)
      if (T* pUnit = r.Get()) pUnit->m_pCollectHandler = nullptr;
  }

  std::string m_sPath;
  std::vector<Ref<T>> m_pStack;
  std::vector<Ref<T>> m_pMade;
  bool m_bBroken = false;
  bool m_bReported = false;
};

// Pool of components of type T (a PoolMonoBase), made from the template at
// a resources path.
template <class T>
class ObjectPool {
  static_assert(std::is_base_of_v<PoolMonoBase, T>, "an object pool hands out pooled components");

 public:
  explicit ObjectPool(std::string sPath) : m_sPath(std::move(sPath)) {}
  ~ObjectPool() { Unhook(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // An object out of the pool, active, given back after the lifetime in
  // seconds of game time; null when the template cannot give one.
  T* Take(float fLifeTime) {
    T* pObject = PopLive();
    if (pObject) {
      pObject->gameObject()->SetActive(true);
      pObject->OnPop();
    } else if (!(pObject = MakeObject())) {
      return nullptr;
    }
    pObject->m_bActiveGo = true;
    pObject->m_fCollectTime = detail::PoolClockNow() + fLifeTime;
    return pObject;
  }

  // The collect handler of every object the pool made: stacks the object
  // unless it is stacked already, then calls its OnPush (in either case).
  void Return(T* pObject) {
    if (!pObject) return;
    if (!pObject->m_bStacked) {
      m_pStack.push_back(pObject);
      pObject->m_bStacked = true;
    }
    pObject->OnPush();
  }

  // Pops every idle object and destroys its scene object (those already gone
  // are skipped). Objects out of the pool stay where they are.
  void Clear() {
    while (!m_pStack.empty()) {
      T* pObject = m_pStack.back().Get();
      m_pStack.pop_back();
      if (!pObject) continue;
      pObject->m_bStacked = false;
      if (pObject->gameObject()) Destroy(pObject->gameObject());
    }
  }

  const std::string& path() const { return m_sPath; }
  size_t IdleCount() const { return m_pStack.size(); }
  size_t MadeCount() const { return m_pMade.size(); }

 private:
  T* PopLive() {
    while (!m_pStack.empty()) {
      T* pObject = m_pStack.back().Get();
      m_pStack.pop_back();
      if (!pObject) continue;
      pObject->m_bStacked = false;
      if (!pObject->IsDestroying() && !pObject->gameObject()->IsDestroying()) return pObject;
    }
    return nullptr;
  }

  T* MakeObject() {
    if (m_bBroken) return nullptr;
    GameObject* pCopy = detail::InstantiatePoolTemplate(m_sPath, m_bReported);
    T* pObject = pCopy ? pCopy->GetComponent<T>() : nullptr;
    if (!pObject) {
      if (pCopy) detail::RejectPoolCopy(pCopy, m_sPath, TypeNameOf(), m_bReported);
      m_bBroken = true;
      return nullptr;
    }
    pObject->m_pCollectHandler = [this](PoolMonoBase* p) { Return(static_cast<T*>(p)); };
    // Forget copies that are gone (those of an earlier Clear).
    m_pMade.erase(std::remove_if(m_pMade.begin(), m_pMade.end(), [](const Ref<T>& r) { return !r; }), m_pMade.end());
    m_pMade.push_back(pObject);
    pObject->OnNewObject();
    return pObject;
  }

  static const char* TypeNameOf() {
    const ComponentType* pType = ComponentRegistry::Find(typeid(T));
    return pType ? pType->name().c_str() : typeid(T).name();
  }

  void Unhook() {
    for (const Ref<T>& r : m_pMade)
      if (T* pObject = r.Get()) pObject->m_pCollectHandler = nullptr;
  }

  std::string m_sPath;
  std::vector<Ref<T>> m_pStack;
  std::vector<Ref<T>> m_pMade;
  bool m_bBroken = false;
  bool m_bReported = false;
};

}  // namespace torvane
