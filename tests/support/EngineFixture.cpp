/*
 * Resets the engine layer's global state before each test and only then builds the engine, so that
 * a test does not depend on the ones before it.
 */
#include "support/EngineFixture.h"

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

namespace torvane::test {

void EngineTest::SetUp() {
  PlayerPrefs::OpenInMemory();
  Random::InitState(12345);
  Input::Reset();
  Application::Reset();
  WallClock::ResetNow();
  m_pEngine = std::make_unique<Engine>();
}

void EngineTest::TearDown() {
  // The engine goes first, while the preferences are still open.
  m_pEngine.reset();
  PlayerPrefs::Close();
}

}  // namespace torvane::test
