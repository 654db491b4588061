#pragma once
// Boots the engine layer headless for one test: a fresh engine, an in-memory
// preferences store and a fixed random seed.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"

namespace torvane::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs n frames.
  void Frames(int n) { m_pEngine->Run(n); }
  Engine& engine() { return *m_pEngine; }

  std::unique_ptr<Engine> m_pEngine;
};

}  // namespace torvane::test
