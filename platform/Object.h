#pragma once
// Base of everything that lives in a scene, and the non-owning handle that
// notices when what it points at has been destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace torvane {

class Object;

namespace detail {
// Shared by an object and every handle to it; the object clears it when it dies.
struct LifeBlock {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t GetInstanceID() const { return m_iInstanceId; }
  // True until the object is really destroyed (end of frame, or at once for DestroyImmediate).
  bool IsAlive() const { return m_pLife->object != nullptr; }
  // True from the Destroy call until the object is gone.
  bool IsDestroying() const { return m_bDestroyRequested; }

  const std::shared_ptr<detail::LifeBlock>& LifeBlock() const { return m_pLife; }

 protected:
  // Called by the owner just before the memory goes: every handle reads null from here on.
  void MarkDead() { m_pLife->object = nullptr; }
  bool m_bDestroyRequested = false;
  friend class Engine;
  friend class GameObject;
  friend class Scene;

 private:
  std::shared_ptr<detail::LifeBlock> m_pLife;
  int32_t m_iInstanceId;
};

// Non-owning handle to a scene object or component. Reads as null once its
// target is destroyed, so "is it still there" checks are always safe.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like assigning a reference
    if (target) {
      m_pLife = static_cast<const Object*>(target)->LifeBlock();
      m_pTarget = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return (m_pLife && m_pLife->object) ? m_pTarget : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    m_pLife.reset();
    m_pTarget = nullptr;
  }

 private:
  std::shared_ptr<detail::LifeBlock> m_pLife;
  T* m_pTarget = nullptr;
};

}  // namespace torvane
