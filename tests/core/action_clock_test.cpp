#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionClock.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A battle scene with nothing in it but the game manager (which refreshes the
// clock every frame, before the match) and a running match.
class ActionClockTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
    ASSERT_EQ(Match::Instance, m_pMatch);
    ASSERT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  }

  bool IsRegistered(ActionClockBase& clock) const { return m_pMatch->m_pActionClockBaseHashSet.Contains(&clock); }
  static float Now() { return GameManager::m_fTime; }

  Match* m_pMatch = nullptr;
};

struct CountCase {
  const char* sName;
  int32_t iRepeatCount;
  int iFirings;
};

class ActionClockCountTest : public ActionClockTest, public testing::WithParamInterface<CountCase> {};

TEST_P(ActionClockCountTest, FiresOnceAnIntervalApartThenIsDropped) {
  const CountCase& c = GetParam();
  std::vector<float> fired;
  ActionClock clock([&] { fired.push_back(Now()); });
  const float fBegin = Now();
  clock.Begin(0.5f, c.iRepeatCount);
  EXPECT_TRUE(IsRegistered(clock));

  Frames(90);  // 3 seconds
  ASSERT_EQ(static_cast<int>(fired.size()), c.iFirings);
  float fPrevious = fBegin;
  for (float fAt : fired) {
    // Each firing comes on the first frame at least one interval after the
    // frame of the previous one.
    EXPECT_GE(fAt - fPrevious, 0.5f - 1e-4f);
    EXPECT_LT(fAt - fPrevious, 0.5f + kFrame + 1e-4f);
    fPrevious = fAt;
  }
  EXPECT_FALSE(IsRegistered(clock));
  EXPECT_TRUE(m_pMatch->m_pActionClockCleanHashSet.Empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, ActionClockCountTest,
                         testing::Values(CountCase{"Three", 3, 3}, CountCase{"One", 1, 1}, CountCase{"Zero", 0, 1},
                                         CountCase{"Negative", -4, 1},
                                         CountCase{"Lowest", std::numeric_limits<int32_t>::min(), 1}),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.sName); });

// A long frame does not make the missed firings up: the next one comes one
// interval after that frame.
TEST_F(ActionClockTest, ReArmsFromNowWithoutCatchingUp) {
  std::vector<float> fired;
  ActionClock clock([&] { fired.push_back(Now()); });
  clock.Begin(0.1f, 5);
  engine().SetFrameDelta(0.35f);
  Frames(1);
  ASSERT_EQ(fired.size(), 1u);
  const float fLate = fired[0];
  engine().SetFrameDelta(kFrame);
  Frames(2);  // 0.067 s later: not yet
  EXPECT_EQ(fired.size(), 1u);
  Frames(2);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_GE(fired[1] - fLate, 0.1f - 1e-4f);
  EXPECT_EQ(clock.m_iRepeatCount, 3);
}

TEST_F(ActionClockTest, ArmingAgainStartsAfresh) {
  int iFirings = 0;
  ActionClock clock([&] { ++iFirings; });
  clock.Begin(0.5f, 3);
  Frames(12);  // 0.4 s
  clock.Begin(0.5f, 2);
  EXPECT_EQ(m_pMatch->m_pActionClockBaseHashSet.Count(), 1u);
  Frames(3);  // the first countdown would have ended here
  EXPECT_EQ(iFirings, 0);
  Frames(60);
  EXPECT_EQ(iFirings, 2);
}

TEST_F(ActionClockTest, StopBeforeADueTickStillFiresThenDrops) {
  int iFirings = 0;
  ActionClock clock([&] { ++iFirings; });
  clock.Begin(0.1f, 5);
  Frames(2);  // 0.067 s: due in the next frame or the one after
  clock.Stop();
  EXPECT_TRUE(IsRegistered(clock));
  while (iFirings == 0 && IsRegistered(clock)) Frames(1);
  EXPECT_EQ(iFirings, 1);
  EXPECT_FALSE(IsRegistered(clock));
  Frames(30);
  EXPECT_EQ(iFirings, 1);
}

TEST_F(ActionClockTest, StopThenBeginBeforeTheTickIsDroppedAllTheSame) {
  int iFirings = 0;
  ActionClock clock([&] { ++iFirings; });
  clock.Begin(0.5f, 3);
  clock.Stop();
  clock.Begin(0.5f, 3);
  Frames(1);
  EXPECT_FALSE(IsRegistered(clock));
  Frames(60);
  EXPECT_EQ(iFirings, 0);

  // A dropped clock can be armed again.
  clock.Begin(0.1f, 1);
  Frames(10);
  EXPECT_EQ(iFirings, 1);
}

// An action that re-arms its own clock after the last firing: the clock is
// dropped at the end of that tick anyway.
TEST_F(ActionClockTest, LastFiringRetiresEvenIfTheActionReArms) {
  int iFirings = 0;
  std::unique_ptr<ActionClock> pClock;
  pClock = std::make_unique<ActionClock>([&] {
    ++iFirings;
    pClock->Begin(0.1f, 1);
  });
  pClock->Begin(0.1f, 1);
  Frames(30);
  EXPECT_EQ(iFirings, 1);
  EXPECT_FALSE(IsRegistered(*pClock));
}

TEST_F(ActionClockTest, ActionsMayStopAddAndDestroyClocksDuringTheTick) {
  std::vector<std::string> fired;
  auto pStopped = std::make_unique<ActionClock>([&] { fired.push_back("stopped"); });
  auto pDestroyed = std::make_unique<ActionClock>([&] { fired.push_back("destroyed"); });
  std::unique_ptr<ActionClock> pAdded;
  ActionClock first([&] {
    fired.push_back("first");
    pStopped->Stop();
    pDestroyed.reset();
    pAdded = std::make_unique<ActionClock>([&] { fired.push_back("added"); });
    pAdded->Begin(0.0f, 1);
  });
  // All due in the same tick; the first one registered is asked first.
  first.Begin(0.1f, 1);
  pStopped->Begin(0.5f, 1);
  pDestroyed->Begin(0.1f, 1);
  Frames(4);
  EXPECT_FALSE(IsRegistered(*pStopped));
  ASSERT_NE(pAdded, nullptr);
  Frames(30);
  // The stopped clock was not due and is gone; the destroyed one never ran;
  // the added one fired once, in that tick or the next.
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(m_pMatch->m_pActionClockBaseHashSet.Count(), 0u);
}

TEST_F(ActionClockTest, LateBoundArgumentsComeFromEachArming) {
  std::vector<int> received;
  ActionClock1<int> clock([&](int iSlot) { received.push_back(iSlot); });
  clock.Begin(0.1f, 1, 3);
  Frames(10);
  clock.Begin(0.1f, 1, 5);
  Frames(10);
  EXPECT_EQ(received, (std::vector<int>{3, 5}));

  // Bound to its arguments at construction: arming does not change them.
  ActionClock2<int, std::string> bound(7, "seven", [&](int i, std::string) { received.push_back(i); });
  bound.Begin(0.1f, 2, 8, "eight");
  Frames(20);
  EXPECT_EQ(received, (std::vector<int>{3, 5, 7, 7}));
}

TEST_F(ActionClockTest, NothingFiresWhileTheMatchIsNotRunning) {
  int iFirings = 0;
  ActionClock clock([&] { ++iFirings; });
  clock.Begin(0.1f, 1);
  m_pMatch->m_eMatchState = EMatchState::RoundEnd;
  Frames(30);
  EXPECT_EQ(iFirings, 0);
  m_pMatch->m_eMatchState = EMatchState::Start;
  Frames(1);
  EXPECT_EQ(iFirings, 1);
}

TEST_F(ActionClockTest, DestroyedClockLeavesTheMatch) {
  auto pClock = std::make_unique<ActionClock>([] {});
  pClock->Begin(1.0f, 1);
  pClock->Stop();
  ActionClockBase* pRaw = pClock.get();
  pClock.reset();
  EXPECT_FALSE(m_pMatch->m_pActionClockBaseHashSet.Contains(pRaw));
  EXPECT_FALSE(m_pMatch->m_pActionClockCleanHashSet.Contains(pRaw));
  Frames(40);
}

// Without a current match there is nothing to register with.
TEST(ActionClockWithoutMatchTest, BeginAndStopDoNothing) {
  ASSERT_EQ(Match::Instance, nullptr);
  int iFirings = 0;
  ActionClock1<int> clock([&](int) { ++iFirings; });
  clock.Begin(0.5f, 3, 9);
  clock.Stop();
  EXPECT_EQ(clock.m_iRepeatCount, 0);
  EXPECT_EQ(clock.m_pActionCall.m_t, 0);
  EXPECT_TRUE(clock.IsElapsed());
  EXPECT_FALSE(clock.FireOnce());
  EXPECT_EQ(iFirings, 0);
}

}  // namespace
}  // namespace torvane
