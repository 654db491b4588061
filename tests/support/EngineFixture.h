#pragma once
// Boots the engine layer headless for one test: a fresh engine, an in-memory
// preferences store and a fixed random seed.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace torvane::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs n frames.
  void Frames(int n) { m_pEngine->Run(n); }
  // Runs frames until done() holds (checked after each frame), at most
  // maxFrames; false when it never does.
  template <class Done>
  bool FramesUntil(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  Engine& engine() { return *m_pEngine; }

  std::unique_ptr<Engine> m_pEngine;
};

// A component on a new object, woken only once fill has authored it, as the
// template loader wakes what it builds: Awake sees the authored values.
template <class C, class Fill>
C* MakeAuthored(const char* sName, Fill&& fill) {
  GameObject* pObject = GameObject::Create(sName);
  pObject->SetActive(false);
  C* pComponent = pObject->AddComponent<C>();
  fill(*pComponent);
  pObject->SetActive(true);
  return pComponent;
}

}  // namespace torvane::test
