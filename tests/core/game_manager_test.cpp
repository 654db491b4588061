/*
 * Checks the per-frame statics a GameManager publishes, the calendar it reads from PlayerPrefs,
 * and the rule that one instance holds the static pointer. The engine fixture drives it: Make()
 * adds the component, whose start values are there as soon as the call returns, and Frames(n) then
 * advances the clock and the frame count. The published values are static, so Read() copies them
 * without needing the object.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class GameManagerTest : public test::EngineTest {
 protected:
  GameManager* Make() { return GameObject::Create("GameManager")->AddComponent<GameManager>(); }
};

// rN tells whether the frame count divides by N without remainder; phase is the count modulo 31.
struct Flags {
  bool r3, r4, r6, r8, r10, r11, r19, r26;
  int phase;
};

Flags Read() {
  // Filled by position, so this order has to match the members of Flags; a swap of two flags would
  // still compile.
  return {GameManager::m_bTimeframeCountRemainder3,  GameManager::m_bTimeframeCountRemainder4,
          GameManager::m_bTimeframeCountRemainder6,  GameManager::m_bTimeframeCountRemainder8,
          GameManager::m_bTimeframeCountRemainder10, GameManager::m_bTimeframeCountRemainder11,
          GameManager::m_bTimeframeCountRemainder19, GameManager::m_bTimeframeCountRemainder26,
          GameManager::m_iTimeframeCountRemainder31};
}

// Worked rows: 38 is 2 x 19 and leaves 7 after 31; 52 divides by 4 and 26 and leaves 21; 88
// divides by 4, 8 and 11 and leaves 26 after 62.
TEST_F(GameManagerTest, FrameFlagsOverARunOfFrames) {
  Make();
  struct Row {
    int frame;
    Flags want;
  } rows[] = {
      {0, {true, true, true, true, true, true, true, true, 0}},
      {1, {false, false, false, false, false, false, false, false, 1}},
      {12, {true, true, true, false, false, false, false, false, 12}},
      {30, {true, false, true, false, true, false, false, false, 30}},
      {31, {false, false, false, false, false, false, false, false, 0}},
      {38, {false, false, false, false, false, false, true, false, 7}},
      {52, {false, true, false, false, false, false, false, true, 21}},
      {88, {false, true, false, true, false, true, false, false, 26}},
  };
  int run = 0;
  for (const Row& row : rows) {
    // The first frame has count 0, so reaching count f takes f + 1 frames in all, less those
    // already run: from row 1 to row 12 that is 13 - 2 = 11. Rows must therefore stay in rising
    // order.
    Frames(row.frame + 1 - run);
    run = row.frame + 1;
    ASSERT_EQ(GameManager::m_iTimeframeCount, row.frame);
    const Flags got = Read();
    EXPECT_EQ(got.r3, row.want.r3) << row.frame;
    EXPECT_EQ(got.r4, row.want.r4) << row.frame;
    EXPECT_EQ(got.r6, row.want.r6) << row.frame;
    EXPECT_EQ(got.r8, row.want.r8) << row.frame;
    EXPECT_EQ(got.r10, row.want.r10) << row.frame;
    EXPECT_EQ(got.r11, row.want.r11) << row.frame;
    EXPECT_EQ(got.r19, row.want.r19) << row.frame;
    EXPECT_EQ(got.r26, row.want.r26) << row.frame;
    EXPECT_EQ(got.phase, row.want.phase) << row.frame;
  }
  EXPECT_FLOAT_EQ(GameManager::m_fTime, Time::time());
  EXPECT_FLOAT_EQ(GameManager::m_fDeltaTime, Time::deltaTime());
}

TEST_F(GameManagerTest, ClockValuesFollowTimeScale) {
  Make();
  Frames(31);
  const float before = GameManager::m_fTime;
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_FLOAT_EQ(GameManager::m_fTime, before);
  // The first of the 61 frames is at time 0, which leaves 60 steps of 1/30 s, or 2 s. Unscaled
  // time went on through the 30 frames in which scaled time stood still.
  EXPECT_NEAR(GameManager::m_fUnscaledTime, 60.0f / 30.0f, 1e-4);
  EXPECT_EQ(GameManager::m_fDeltaTime, 0.0f);
}

TEST_F(GameManagerTest, CalendarComesFromThePreferences) {
  GameManager* fresh = Make();
  EXPECT_EQ(fresh->m_iYear, 542);
  EXPECT_EQ(fresh->m_iMonth, 1);
  EXPECT_EQ(fresh->m_fDayTime, 0.0f);
  // Removed at once, since a second GameManager is refused while the first lives.
  DestroyImmediate(fresh->gameObject());

  // The preferences are read while the component is added, so they must be stored before Make().
  PlayerPrefs::SetInt("Year", 560);
  PlayerPrefs::SetInt("Month", 7);
  PlayerPrefs::SetFloat("DayTime", 13.5f);
  GameManager* saved = Make();
  EXPECT_EQ(saved->m_iYear, 560);
  EXPECT_EQ(saved->m_iMonth, 7);
  EXPECT_EQ(saved->m_fDayTime, 13.5f);
  EXPECT_EQ(saved->m_iLevelSelectTeamACount, -1);
  EXPECT_EQ(saved->m_eLevelSelectTeamACharacterType, ECharacterType::None);
  EXPECT_EQ(saved->m_pPointSaveClock->m_fDuration, 10.0f);
  EXPECT_EQ(saved->m_pAutoSaveClock->m_fDuration, 20.0f);
  EXPECT_NE(saved->m_pUniversalRenderPipelineAsset, nullptr);
}

TEST_F(GameManagerTest, ASecondGameManagerGivesWayToTheFirst) {
  GameManager* first = Make();
  first->m_sSceneName = "MedievalVillage_16";
  GameObject* second = GameObject::Create("Another");
  Ref<GameObject> ref = second;
  // The refused component takes its whole object with it during this call, so afterwards only the
  // Ref may be asked about it; the raw pointer dangles.
  EXPECT_EQ(second->AddComponent<GameManager>(), nullptr);
  EXPECT_FALSE(ref);  // destroyed at once
  EXPECT_EQ(GameManager::Instance, first);
  EXPECT_EQ(GameManager::Instance->m_sSceneName, "MedievalVillage_16");
  DestroyImmediate(first->gameObject());
  // Destroying the holder clears the static pointer.
  EXPECT_EQ(GameManager::Instance, nullptr);
}

TEST_F(GameManagerTest, SurvivesSceneLoadsWhenKept) {
  engine().sceneManager().AddScene("Next", nullptr);
  GameManager* gm = Make();
  DontDestroyOnLoad(gm->gameObject());
  engine().sceneManager().LoadScene("Next");
  Frames(2);
  EXPECT_EQ(GameManager::Instance, gm);
  // Two frames give counts 0 and 1: the kept object went on ticking across the load, and its count
  // did not start over.
  EXPECT_EQ(GameManager::m_iTimeframeCount, 1);
}

}  // namespace
}  // namespace torvane
