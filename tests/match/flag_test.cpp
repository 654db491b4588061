/*
 * Runs flag captures in a real battle world and compares progress, banner height and holder with
 * worked-out times. Characters are placed around a flag, a counting frame (one in 13) takes the
 * head count, and the frames after it move the capture progress by that stored count. The fixture
 * fixes the frame step before the match starts, so a number of frames stands for an exact time.
 * Further tests cover the flag's spawn positions and the search for the nearest flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "match/BattleTestWorld.h"
#include "match/Flag.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"

namespace torvane {
namespace {

constexpr float kStep = 0.01f;

class FlagTest : public test::BattleTestWorld {
 protected:
  void StartBattle(EMatchCondition eMode = EMatchCondition::Flag) {
    engine().SetFrameDelta(kStep);
    Start(eMode);
  }

  // Runs frames up to and including the next counting one.
  void FramesToCount() {
    // The body runs before the test, so a call made on a counting frame goes on to the next one,
    // 13 frames later, instead of returning at once.
    do Frames(1);
    while (GameManager::m_iTimeframeCount % 13 != 0);
  }

  Flag* FlagNamed(const char* sName) const { return Get<Flag>(sName); }
  static float RootHeight(const Flag* pFlag) { return pFlag->m_pRoot->localPosition().y; }
  static bool Shown(const Ref<GameObject>& pBanner) { return pBanner->activeSelf(); }
};

TEST_F(FlagTest, ANeutralFlagSinksChangesHandsAndClimbsBackUnderATeamBMajority) {
  StartBattle();
  Flag* pFlag = FlagNamed("FlagNone");
  const Vector3 vAt = pFlag->m_vLocalPosCache;
  ASSERT_TRUE(Shown(pFlag->m_pNoneGo));
  ASSERT_FALSE(Shown(pFlag->m_pTeamBGo));
  Spawn("B1", ETeam::TeamB, vAt + Vector3(1, 0, 0));
  Spawn("B2", ETeam::TeamB, vAt + Vector3(0, 0, -1.5f));
  Spawn("A1", ETeam::TeamA, vAt + Vector3(-2, 0, 0));

  // Time from the first frame that moved the progress.
  float fElapsed = 0.0f;
  // -1 means "not seen yet"; each time is written once, on the first frame that meets its
  // condition.
  float fLeftTop = -1.0f, fHandOver = -1.0f, fHandOverHeight = 0.0f, fBackAtTop = -1.0f, fProgressFull = -1.0f;
  for (int i = 0; i < 1200 && fProgressFull < 0.0f; ++i) {
    Frames(1);
    // The count stays zero until the first counting frame, so the frames before it are left out of
    // the elapsed time.
    if (pFlag->m_fTeamBCount == 0.0f) continue;
    fElapsed += GameManager::m_fDeltaTime;
    const float fHeight = RootHeight(pFlag);
    // One step is taken off because the banner was still at the top on the frame before.
    if (fLeftTop < 0.0f && fHeight < pFlag->m_fMaxHeight - 1e-4f) fLeftTop = fElapsed - kStep;
    if (fHandOver < 0.0f && pFlag->m_eTeam == ETeam::TeamB) {
      fHandOver = fElapsed;
      fHandOverHeight = fHeight;
      EXPECT_TRUE(Shown(pFlag->m_pTeamBGo));
      EXPECT_FALSE(Shown(pFlag->m_pNoneGo));
      EXPECT_FALSE(Shown(pFlag->m_pTeamAGo));
      // The hand-over happens with the progress exactly at its lower bound, not somewhere below
      // it.
      EXPECT_FLOAT_EQ(pFlag->m_fCaptureProgress, pFlag->m_fMinHeight);
    }
    if (fHandOver >= 0.0f && fBackAtTop < 0.0f && fHeight >= pFlag->m_fMaxHeight - 1e-4f)
      fBackAtTop = fElapsed - fHandOver;
    if (fHandOver >= 0.0f && pFlag->m_fCaptureProgress >= pFlag->m_fMaxHeight) fProgressFull = fElapsed - fHandOver;
  }
  EXPECT_EQ(pFlag->m_fTeamBCount, 2.0f);
  EXPECT_EQ(pFlag->m_fTeamACount, 1.0f);
  // The numbers fit a progress that moves one unit per second between 0.73 and 5.5433, with the
  // banner 0.73 above it but capped at 5.5433. The banner thus starts to sink after 0.73 s, the
  // flag changes hands after 5.5433 - 0.73 = 4.8133 s at height 1.46, and the banner is back at
  // the top 4.0833 s later, 0.73 s before the progress is full.
  EXPECT_NEAR(fLeftTop, 0.73f, 2 * kStep);
  EXPECT_NEAR(fHandOver, 4.8133f, 2 * kStep);
  EXPECT_NEAR(fHandOverHeight, 1.46f, 0.02f);
  EXPECT_NEAR(fBackAtTop, 4.0833f, 2 * kStep);
  EXPECT_NEAR(fProgressFull, 4.8133f, 2 * kStep);
  EXPECT_EQ(pFlag->m_eTeam, ETeam::TeamB);
}

// One placement of characters around a flag with the expected head counts and outcome. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct CountCase {
  const char* sName;
  const char* sFlag;
  std::vector<Vector3> pTeamA;  // offsets from the flag
  std::vector<Vector3> pTeamB;
  float fTeamACount;
  float fTeamBCount;
  bool bMoves;    // the progress leaves the top
  ETeam eHolder;  // after the run
};

class FlagCountTest : public FlagTest, public testing::WithParamInterface<CountCase> {};

TEST_P(FlagCountTest, TheSideWithMoreCharactersWithinFiveMetresDecides) {
  const CountCase& c = GetParam();
  StartBattle();
  Flag* pFlag = FlagNamed(c.sFlag);
  const Vector3 vAt = pFlag->m_vLocalPosCache;
  // The index runs on across both teams, so two a side are named A0, A1, B2 and B3 and no name
  // occurs twice.
  int i = 0;
  for (const Vector3& v : c.pTeamA) Spawn("A" + std::to_string(i++), ETeam::TeamA, vAt + v);
  for (const Vector3& v : c.pTeamB) Spawn("B" + std::to_string(i++), ETeam::TeamB, vAt + v);
  const ETeam eStart = pFlag->m_eTeam;
  FramesToCount();
  EXPECT_EQ(pFlag->m_fTeamACount, c.fTeamACount);
  EXPECT_EQ(pFlag->m_fTeamBCount, c.fTeamBCount);
  Frames(600);  // six seconds
  // A flag that changed hands counts as moved too, whatever its progress is by then. Six seconds
  // are enough for a lead of one, which takes 4.8133 s to turn a flag.
  EXPECT_EQ(pFlag->m_fCaptureProgress < pFlag->m_fMaxHeight || pFlag->m_eTeam != eStart, c.bMoves);
  EXPECT_EQ(pFlag->m_eTeam, c.eHolder);
  if (!c.bMoves) {
    EXPECT_FLOAT_EQ(RootHeight(pFlag), pFlag->m_fMaxHeight);
  }
}

const Vector3 kNear(1, 0, 1);
// The limit is strict and measured in three dimensions: (0, 3, 4) is exactly 5 m away and does not
// count, 4.99 m does, and 4.99 m straight up counts while 6 m down does not. With equal numbers,
// or nobody near, nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagCountTest,
    testing::Values(
        CountCase{"TieTwoAgainstTwo", "FlagNone", {kNear, -kNear}, {{2, 0, 0}, {0, 0, 2}}, 2, 2, false, ETeam::None},
        CountCase{"NobodyNear", "FlagA", {}, {}, 0, 0, false, ETeam::TeamA},
        CountCase{"HolderMajorityStaysAtTheTop", "FlagA", {kNear, -kNear}, {{0, 0, 3}}, 2, 1, false, ETeam::TeamA},
        CountCase{"RivalMajorityTakesIt", "FlagA", {kNear}, {{0, 0, 3}, {3, 0, 0}}, 1, 2, true, ETeam::TeamB},
        CountCase{"FiveMetresIsOutside", "FlagA", {}, {{5, 0, 0}, {0, 3, 4}}, 0, 0, false, ETeam::TeamA},
        CountCase{"JustInsideCounts", "FlagA", {}, {{4.99f, 0, 0}}, 0, 1, true, ETeam::TeamB},
        CountCase{"HeightCountsToo", "FlagB", {{0, 4.99f, 0}, {0, -6, 0}}, {}, 1, 0, true, ETeam::TeamA}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.sName; });

TEST_F(FlagTest, ACharacterWalkingAwayCountsUntilTheNextCountingFrame) {
  StartBattle();
  Flag* pFlag = FlagNamed("FlagA");
  const Vector3 vAt = pFlag->m_vLocalPosCache;
  Character* pRival = Spawn("B", ETeam::TeamB, vAt + Vector3(1, 0, 0));
  FramesToCount();
  ASSERT_EQ(pFlag->m_fTeamBCount, 1.0f);
  // The rival leaves right after a counting frame, the moment at which its stored count lives
  // longest.
  Move(pRival, vAt + Vector3(30, 0, 0));
  const float fBefore = pFlag->m_fCaptureProgress;
  // Twelve frames are all those between two counting frames; the old count must hold in each.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_EQ(pFlag->m_fTeamBCount, 1.0f) << "frame " << GameManager::m_iTimeframeCount;
  }
  // The progress kept falling although the rival was already 30 m away.
  EXPECT_LT(pFlag->m_fCaptureProgress, fBefore);
  Frames(1);
  ASSERT_EQ(GameManager::m_iTimeframeCount % 13, 0);
  EXPECT_EQ(pFlag->m_fTeamBCount, 0.0f);
  const float fFrozen = pFlag->m_fCaptureProgress;
  // Twenty frames include another counting frame. With nobody near, the progress stays exactly
  // where it was and does not climb back to the holder.
  Frames(20);
  EXPECT_EQ(pFlag->m_fCaptureProgress, fFrozen);
}

TEST_F(FlagTest, OutsideTheFlagModeAFlagIsOnlyASpawnPlace) {
  StartBattle(EMatchCondition::KillAll);
  Flag* pFlag = FlagNamed("FlagA");
  const Vector3 vAt = pFlag->m_vLocalPosCache;
  Spawn("B1", ETeam::TeamB, vAt + Vector3(1, 0, 0));
  Spawn("B2", ETeam::TeamB, vAt + Vector3(0, 0, 1));
  // Eight seconds, well past the 4.8133 s in which a lead of one turns a flag in the flag mode.
  Frames(800);
  EXPECT_EQ(pFlag->m_eTeam, ETeam::TeamA);
  EXPECT_EQ(pFlag->m_fTeamBCount, 0.0f);
  // The banners stay as the scene placed them.
  EXPECT_TRUE(Shown(pFlag->m_pTeamAGo));
  EXPECT_TRUE(Shown(pFlag->m_pTeamBGo));
  EXPECT_TRUE(Shown(pFlag->m_pNoneGo));
  EXPECT_FLOAT_EQ(RootHeight(pFlag), 5.5433f);
  EXPECT_EQ(pFlag->m_pSpawnPosList.size(), 3u);
  EXPECT_EQ(m_pMatch->m_pAllFlagList.size(), 3u);
}

TEST_F(FlagTest, EveryChildOfTheSpawnRootBecomesADetachedSpawnPosition) {
  StartBattle();
  Flag* pFlag = FlagNamed("FlagNone");
  ASSERT_NE(pFlag->m_pSpawnRoot.Get(), nullptr);
  // The children are taken out of the root, so it must be empty while the list below holds them.
  EXPECT_EQ(pFlag->m_pSpawnRoot->childCount(), 0);
  std::set<std::string> pNames;
  for (const Ref<Transform>& pSpawn : pFlag->m_pSpawnPosList) {
    ASSERT_NE(pSpawn.Get(), nullptr);
    EXPECT_EQ(pSpawn->parent(), nullptr);
    pNames.insert(pSpawn->gameObject()->name());
  }
  EXPECT_EQ(pNames, (std::set<std::string>{"FlagNoneSpawn0", "FlagNoneSpawn1", "FlagNoneSpawn2", "FlagNoneSpawn3",
                                           "FlagNoneSpawn4", "FlagNoneSpawn5"}));
  // The set above hides duplicates; the size shows that no position was listed twice.
  EXPECT_EQ(pFlag->m_pSpawnPosList.size(), 6u);
  // Placed in the scene at (i + 1, 0, 2) from the flag: the world placement is kept.
  const Transform* pSpawn3 = GameObject::Find("FlagNoneSpawn3")->transform();
  // Spawn 3 stands at (4, 0, 2) from a flag at (0, 0, -60), which gives (4, 0, -58) in the world.
  // Detaching must not turn the offset into a world position.
  EXPECT_TRUE((pSpawn3->position() - Vector3(4, 0, -58)).magnitude() < 1e-4f);

  std::map<std::string, int> pDraws;
  // 1200 even draws over six positions give 200 each. The bounds of 60 either side are more than
  // four standard deviations (about 13), so chance hardly ever breaks them.
  for (int i = 0; i < 1200; ++i) ++pDraws[pFlag->GetRandomSpawnPos()->gameObject()->name()];
  EXPECT_EQ(pDraws.size(), 6u);
  for (const auto& [sName, iCount] : pDraws) {
    EXPECT_GT(iCount, 140) << sName;
    EXPECT_LT(iCount, 260) << sName;
  }
}

TEST_F(FlagTest, AFlagWithoutSpawnPositionsGivesItselfAndSaysSoOnce) {
  StartBattle();
  DiagnosticCollector reports;
  for (bool bEmptyRoot : {false, true}) {
    GameObject* pObject = GameObject::Create(bEmptyRoot ? "BareFlagEmptyRoot" : "BareFlag");
    // The empty root is attached before the Flag component is added, so the flag can find it from
    // the beginning.
    if (bEmptyRoot) GameObject::Create("SpawnRoot")->transform()->SetParent(pObject->transform(), false);
    Flag* pFlag = pObject->AddComponent<Flag>();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pFlag->GetRandomSpawnPos(), pObject->transform());
    EXPECT_EQ(reports.Count(Format("\"{0}\" has no spawn positions", pObject->name())), 1u);
  }
  Frames(30);
  // Two flags, one report each: neither the repeated calls nor the later frames add another.
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FlagTest, ARoleFindsTheNearestFlagOfItsSideAndOfTheOthers) {
  StartBattle();
  // The neutral flag at (0, 0, -60) is about 36 m from here.
  Role* pRole = Spawn<Role>("Scout", ETeam::TeamA, {20, 0, -30});
  EXPECT_EQ(m_pMatch->GetNearestFlag(pRole, true), FlagNamed("FlagA"));
  // The neutral flag is a rival one too, but farther than team B's.
  EXPECT_EQ(m_pMatch->GetNearestFlag(pRole, false), FlagNamed("FlagB"));
}

}  // namespace
}  // namespace torvane
