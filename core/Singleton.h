#pragma once
// The two bases of the game's single instances: a plain object made on first
// request, and the one scene component of a type.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace torvane {

// One T for the whole run, made on first request. Safe under concurrent first
// use: the language guarantees a function-local static is built once, and
// after that a request is one read.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

// The one registered scene component of type T; a second copy destroys its
// whole scene object at once. A subclass calls SingletonComponent<T>::Awake()
// first and returns when !IsAlive(): the engine keeps a destroyed object's
// memory until the end of the frame, so that check is safe.
template <class T>
class SingletonComponent : public Component {
 public:
  static T* Instance() { return s_pInstance; }

 protected:
  // Subclasses that override these call them first (creation) or last (destruction).
  void Awake() override {
    if (s_pInstance) {
      DestroyImmediate(gameObject());
      return;
    }
    s_pInstance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    // The duplicate destroyed at creation must not clear the live instance.
    if (s_pInstance == static_cast<T*>(this)) s_pInstance = nullptr;
  }
  // True when this component is the registered one (false for a duplicate
  // that is being destroyed).
  bool IsInstance() const { return s_pInstance == static_cast<const T*>(this); }

 private:
  static inline T* s_pInstance = nullptr;
};

}  // namespace torvane
