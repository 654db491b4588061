/*
 * Runs battle set-up and wave refills and checks who takes the field, where, with which id and
 * kind, and who waits in reserve. A shared world defines the fighters and one roster pair; the
 * fixtures on top add one flag per side for the normal mode or three per side for kill-all. Tests
 * change counts, kinds or rosters, call MatchReady or a spawn method, then read the character
 * lists and reports. Characters of earlier calls stay in the lists, so totals add up within a
 * test, while a level-select choice is used up by the next MatchReady.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "match/LevelPoints.h"
#include "match/MatchLoopWorld.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"

namespace torvane {
namespace {

using TypeList = std::vector<ECharacterType>;

class RosterWorld : public test::MatchLoopWorld {
 protected:
  void SetUp() override {
    MatchLoopWorld::SetUp();
    // A random choice can draw any kind from these two lists, so each of them needs a definition
    // before a battle is made.
    for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB})
      for (ECharacterType eType : Match::RandomCharacterList(eTeam)) DefineFighter(eType);
    m_pGameManager->m_sSceneName = "Road_16";
    // The two lists share no kind, so a character's kind tells which list it came from.
    SetRosters("Road_16", {ECharacterType::Soldier, ECharacterType::Riko},
               {ECharacterType::NinjaA, ECharacterType::NinjaB});
    PlayerPrefs::SetInt(StaticInfo::PlayedCount, 1);
    // Drops whatever the set-up reported, so that a later Contains can only match the test's own
    // calls.
    m_Reports.Clear();
  }

  void SetRosters(const std::string& sScene, const TypeList& pFirst, const TypeList& pSecond) {
    m_pScenes->m_pSceneDataEntityDict.Remove(sScene);
    // With a single pair the entry draw has one possible result. Which side gets which list may
    // still vary.
    m_pScenes->m_pSceneDataEntityDict.Add(sScene, std::vector<SceneDataEntity>{{pFirst, pSecond}});
  }

  // Every character of the battle, by id.
  std::vector<Character*> All() {
    std::vector<Character*> pAll;
    for (auto& [eTeam, pList] : m_pMatch->m_pAllCharacterDict) pAll.insert(pAll.end(), pList.begin(), pList.end());
    std::sort(pAll.begin(), pAll.end(), [](Character* a, Character* b) { return a->m_iId < b->m_iId; });
    return pAll;
  }
  Character* ById(int32_t iId) {
    for (Character* p : All())
      if (p->m_iId == iId) return p;
    return nullptr;
  }
  static bool In(const TypeList& pList, ECharacterType eType) {
    return std::find(pList.begin(), pList.end(), eType) != pList.end();
  }
  // Where a flag's one spawn position lies (1 m along the flag's own x).
  static Vector3 SpawnOf(const Flag* pFlag) { return pFlag->transform()->TransformPoint({1.0f, 0.0f, 0.0f}); }
};

// ---- Normal set-up -------------------------------------------------------------

class NormalRosterTest : public RosterWorld {
 protected:
  // One flag per side, far apart, so a spawn place identifies the flag's team without doubt.
  void SetUp() override {
    RosterWorld::SetUp();
    m_pFlagA = MakeFlag("FlagA", ETeam::TeamA, {-10.0f, 0.0f, 0.0f});
    m_pFlagB = MakeFlag("FlagB", ETeam::TeamB, {10.0f, 0.0f, 0.0f});
  }
  Flag* m_pFlagA = nullptr;
  Flag* m_pFlagB = nullptr;
};

TEST_F(NormalRosterTest, ALevelSelectCountServesOneBattleThenTheRosterSizeAgain) {
  // Three for team A plus the roster size of two for team B gives the five characters below.
  m_pGameManager->m_iLevelSelectTeamACount = 3;
  m_pMatch->MatchReady();
  EXPECT_EQ(m_pGameManager->m_iLevelSelectTeamACount, -1);
  // Team A's loop gave ids 0 to 2, team B's the two after.
  ASSERT_EQ(All().size(), 5u);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(All()[static_cast<size_t>(i)]->m_iId, i);
  // With swapped places a side spawns at the other's flag and joins that team.
  for (Character* p : All()) {
    const Flag* pAt = p->m_eTeam == ETeam::TeamA ? m_pFlagA : m_pFlagB;
    EXPECT_EQ(p->LocalPosCache(), SpawnOf(pAt)) << p->m_iId;
    EXPECT_TRUE(p->m_bRevive);
  }
  m_pMatch->MatchReady();
  // The second battle has no chosen count left, so each side makes its roster size of two. The
  // first five are still there, which brings the total and the next free id to 9.
  EXPECT_EQ(All().size(), 5u + 2u + 2u);
  EXPECT_EQ(m_pMatch->m_iCharacterIdIndex, 9);
}

TEST_F(NormalRosterTest, TheSidesSwapTheirFlagsAtRandom) {
  int iSwapped = 0;
  for (int i = 0; i < 12; ++i) {
    m_pMatch->MatchReady();
    // Each battle makes two of each side, team A's first.
    Character* pFirstOfA = ById(m_pMatch->m_iCharacterIdIndex - 4);
    ASSERT_NE(pFirstOfA, nullptr);
    iSwapped += pFirstOfA->m_eTeam == ETeam::TeamB;
  }
  // A fixed order would give exactly 0 or 12, so the strict bounds demand at least one battle of
  // each sort.
  EXPECT_GT(iSwapped, 0);
  EXPECT_LT(iSwapped, 12);
}

struct TypeCase {
  const char* sName;
  ECharacterType eChosen;
};

class RosterTypeTest : public NormalRosterTest, public testing::WithParamInterface<TypeCase> {};

// End asks for draws from the team's random list, None for draws from the scene's roster. Forty
// characters give the draw ample room to show more than one kind.
TEST_P(RosterTypeTest, TeamAsTypesComeFromTheChoice) {
  const ECharacterType eChosen = GetParam().eChosen;
  m_pGameManager->m_iLevelSelectTeamACount = 40;
  m_pGameManager->m_eLevelSelectTeamACharacterType = eChosen;
  m_pMatch->MatchReady();
  EXPECT_EQ(m_pGameManager->m_eLevelSelectTeamACharacterType, ECharacterType::None);
  TypeList pSeen;
  for (Character* p : All()) {
    // Side A's loop runs first and owns ids 0 to 39. The team cannot serve as the filter, because
    // swapped flags put side A's characters into team B.
    if (p->m_iId >= 40) continue;
    const ECharacterType eType = p->m_eCharacterType;
    if (eChosen == ECharacterType::End)
      EXPECT_TRUE(In(Match::RandomCharacterList(ETeam::TeamA), eType)) << EnumToString(eType);
    else
      EXPECT_TRUE(In(m_pMatch->m_pTeamARosterList, eType)) << EnumToString(eType);
    if (!In(pSeen, eType)) pSeen.push_back(eType);
  }
  // Drawn one by one: more than one kind shows up.
  EXPECT_GT(pSeen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RosterTypeTest,
                         testing::Values(TypeCase{"Random", ECharacterType::End},
                                         TypeCase{"FromRoster", ECharacterType::None}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(NormalRosterTest, InJapaneseStreetTeamASpawnsTheSecondListAtTeamAFlags) {
  m_pGameManager->m_sSceneName = "JapaneseStreet_15";
  SetRosters("JapaneseStreet_15", {ECharacterType::NinjaB}, {ECharacterType::Riko, ECharacterType::Zombie});
  // Several seeds, because the point is that chance decides neither the lists nor the flags in
  // this scene.
  for (int iSeed : {1, 2, 3, 4, 5, 6}) {
    Random::InitState(iSeed);
    // Ids go on from battle to battle, so the start is read before the call. The second list has
    // two kinds: side A gets this id and the next, and side B's single character the one after.
    const int32_t iFirst = m_pMatch->m_iCharacterIdIndex;
    m_pMatch->MatchReady();
    for (int32_t iId = iFirst; iId < iFirst + 2; ++iId) {
      Character* p = ById(iId);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->m_eTeam, ETeam::TeamA);
      EXPECT_TRUE(p->m_eCharacterType == ECharacterType::Riko || p->m_eCharacterType == ECharacterType::Zombie);
    }
    EXPECT_EQ(ById(iFirst + 2)->m_eTeam, ETeam::TeamB);
    EXPECT_EQ(ById(iFirst + 2)->m_eCharacterType, ECharacterType::NinjaB);
  }
}

TEST_F(NormalRosterTest, BadRosterDataSpawnsNothingForThatSideAndSaysSo) {
  // An empty list for one side: the other side still spawns.
  SetRosters("Road_16", {}, {ECharacterType::NinjaA});
  m_pMatch->MatchReady();
  // Whichever side drew the empty list, the other makes its one NinjaA.
  EXPECT_EQ(All().size(), 1u);
  EXPECT_TRUE(m_Reports.Contains("has an empty roster"));
  // No entity for the scene at all.
  m_Reports.Clear();
  m_pGameManager->m_sSceneName = "Nowhere_1";
  m_pMatch->MatchReady();
  EXPECT_EQ(All().size(), 1u);
  EXPECT_TRUE(m_Reports.Contains("has no roster pairs"));
  // A count far beyond any field is held at four fields.
  m_pGameManager->m_sSceneName = "Road_16";
  // Equal lists make the swap irrelevant: side A makes one character either way.
  SetRosters("Road_16", {ECharacterType::NinjaA}, {ECharacterType::NinjaA});
  m_pGameManager->m_iLevelSelectTeamBCount = 1000000000;
  m_pGameManager->m_eLevelSelectTeamBCharacterType = ECharacterType::Soldier;
  m_Reports.Clear();
  m_pMatch->MatchReady();
  // One character remains from the first call, side A adds one, and the billion is cut to 200,
  // four fields of 50.
  EXPECT_EQ(All().size(), 1u + 1u + 200u);
  EXPECT_TRUE(m_Reports.Contains("is more than 200"));
}

// Built on the plain world, which has no flags of its own. With fixed sides the one without flags
// is sure to be team B; with swapping allowed it could be either.
TEST_F(RosterWorld, ASideWithoutFlagsSpawnsNothingAndSaysSo) {
  MakeFlag("FlagA", ETeam::TeamA, {});
  // This scene keeps each side at its own flags.
  m_pGameManager->m_sSceneName = "JapaneseStreet_15";
  SetRosters("JapaneseStreet_15", {ECharacterType::NinjaB}, {ECharacterType::Riko});
  m_pMatch->MatchReady();
  ASSERT_EQ(All().size(), 1u);
  EXPECT_EQ(All()[0]->m_eTeam, ETeam::TeamA);
  EXPECT_TRUE(m_Reports.Contains("TeamB has no flags"));
}

// ---- Kill-all set-up -----------------------------------------------------------

class KillAllRosterTest : public RosterWorld {
 protected:
  void SetUp() override {
    RosterWorld::SetUp();
    m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
    for (int i = 0; i < 3; ++i) {
      // Team A's flags face 45 degrees while team B's get no rotation, so the player's facing can
      // be traced to its flag.
      m_pTeamAFlags.push_back(MakeFlag("A" + std::to_string(i), ETeam::TeamA, {10.0f * i, 0.0f, 0.0f}, 45.0f));
      m_pTeamBFlags.push_back(MakeFlag("B" + std::to_string(i), ETeam::TeamB, {10.0f * i, 0.0f, 50.0f}));
    }
  }
  std::vector<Flag*> m_pTeamAFlags;
  std::vector<Flag*> m_pTeamBFlags;
};

TEST_F(KillAllRosterTest, WithoutCountsEachTeamFieldsFifty) {
  // Moves the id counter on by one. The ids from 20001 below therefore hold only if MatchReady
  // starts the counter again.
  GameUtility::NextInstanceId();  // an earlier battle's ids do not carry over
  m_pMatch->MatchReady();
  ASSERT_EQ(TeamCount(ETeam::TeamA), 50u);
  ASSERT_EQ(TeamCount(ETeam::TeamB), 50u);
  EXPECT_TRUE(m_pMatch->m_pTeamAReserveList.empty());
  EXPECT_TRUE(m_pMatch->m_pTeamBReserveList.empty());
  std::vector<int32_t> pIds;
  for (Character* p : m_pMatch->m_pAllCharacterDict[ETeam::TeamA]) pIds.push_back(p->m_iId);
  // The player is id 0 and counts as one of the fifty, so the wave adds 49: 20001 to 20049. Team B
  // has no player and takes the next fifty, 20050 to 20099.
  std::vector<int32_t> pWanted{0};
  for (int32_t i = 20001; i <= 20049; ++i) pWanted.push_back(i);
  EXPECT_EQ(pIds, pWanted);
  EXPECT_EQ(m_pMatch->m_pAllCharacterDict[ETeam::TeamB].front()->m_iId, 20050);
  EXPECT_EQ(m_pMatch->m_pAllCharacterDict[ETeam::TeamB].back()->m_iId, 20099);
  // The player stands on team A's first flag, faces its way, and takes the
  // wave's first kind; the wave goes on at the second flag.
  Character* pPlayer = ById(0);
  // The player stands on the flag itself, whereas wave members stand at its spawn position 1 m
  // away.
  EXPECT_EQ(pPlayer->LocalPosCache(), m_pTeamAFlags[0]->m_vLocalPosCache);
  EXPECT_NEAR(pPlayer->LocalQuaternionCache().eulerAngles().y, 45.0f, 0.01f);
  EXPECT_EQ(pPlayer->m_eCharacterType, ById(20001)->m_eCharacterType);
  EXPECT_FALSE(pPlayer->m_bRevive);
  for (int32_t i = 0; i < 4; ++i) {
    // The player used up team A's flag 0, so the wave runs 1, 2, 0, 1. Team B's wave starts at its
    // flag 0.
    EXPECT_EQ(ById(20001 + i)->LocalPosCache(), SpawnOf(m_pTeamAFlags[static_cast<size_t>((i + 1) % 3)]));
    EXPECT_EQ(ById(20050 + i)->LocalPosCache(), SpawnOf(m_pTeamBFlags[static_cast<size_t>(i % 3)]));
  }
  for (Character* p : All()) {
    const TypeList& pRoster = p->m_eTeam == ETeam::TeamA ? m_pMatch->m_pTeamARosterList : m_pMatch->m_pTeamBRosterList;
    EXPECT_TRUE(In(pRoster, p->m_eCharacterType)) << p->m_iId;
  }
}

TEST_F(KillAllRosterTest, ALargeTeamWaitsInItsReserve) {
  m_pGameManager->m_iLevelSelectTeamACount = 2;
  m_pGameManager->m_iLevelSelectTeamBCount = 120;
  m_pGameManager->m_eLevelSelectTeamBCharacterType = ECharacterType::End;
  m_pMatch->MatchReady();
  EXPECT_EQ(TeamCount(ETeam::TeamA), 2u);
  EXPECT_EQ(TeamCount(ETeam::TeamB), 50u);
  // 120 chosen less the 50 on the field. Those waiting already have their kinds, drawn from the
  // random list.
  EXPECT_EQ(m_pMatch->m_pTeamBReserveList.size(), 70u);
  for (ECharacterType eType : m_pMatch->m_pTeamBReserveList)
    EXPECT_TRUE(In(Match::RandomCharacterList(ETeam::TeamB), eType));
  EXPECT_EQ(m_pGameManager->m_iLevelSelectTeamBCount, -1);
  EXPECT_EQ(m_pGameManager->m_eLevelSelectTeamBCharacterType, ECharacterType::None);
}

// Entries 70 to 119 are Riko and stay in the wave. The rest is moved from entry 69 down to 0, so
// NinjaB ends up at the front of the reserve and Zombie at its back.
TEST_F(KillAllRosterTest, TheInitialSplitKeepsTheLastEntriesAndReservesTheRestFirstLast) {
  TypeList pWave;
  for (int i = 0; i < 120; ++i) pWave.push_back(i < 70 ? ECharacterType::Soldier : ECharacterType::Riko);
  pWave[0] = ECharacterType::Zombie;
  pWave[69] = ECharacterType::NinjaB;
  TypeList pReserve;
  // The flag false asks for the initial split and true for a refill. Both lists are changed in
  // place.
  m_pMatch->SpawnWave(false, ETeam::TeamB, pWave, pReserve);
  EXPECT_EQ(pWave, TypeList(50, ECharacterType::Riko));
  ASSERT_EQ(pReserve.size(), 70u);
  EXPECT_EQ(pReserve.front(), ECharacterType::NinjaB);
  EXPECT_EQ(pReserve.back(), ECharacterType::Zombie);
  EXPECT_EQ(TeamCount(ETeam::TeamB), 50u);
}

struct RefillCase {
  size_t iReserve;
  size_t iMoved;
};

class RefillTest : public KillAllRosterTest, public testing::WithParamInterface<RefillCase> {};

// Half of 50 plus one makes 26. From a reserve of 70 the wave gets entries 69 down to 44, and 0 to
// 43 stay in their order.
TEST_P(RefillTest, ARefillTakesHalfTheFieldAndOneFromTheReserveEnd) {
  const RefillCase& c = GetParam();
  TypeList pReserve;
  // Alternating kinds make the order visible: 26 entries read from the end start with Soldier,
  // read from the front with Riko.
  for (size_t i = 0; i < c.iReserve; ++i) pReserve.push_back(i % 2 ? ECharacterType::Soldier : ECharacterType::Riko);
  const TypeList pStart = pReserve;
  TypeList pWave;
  m_pMatch->SpawnWave(true, ETeam::TeamA, pWave, pReserve);
  ASSERT_EQ(pWave.size(), c.iMoved);
  EXPECT_EQ(pReserve, TypeList(pStart.begin(), pStart.end() - static_cast<std::ptrdiff_t>(c.iMoved)));
  // More than half the field waiting: taken one by one from the end; else all of it in order.
  if (c.iReserve > 25)
    EXPECT_EQ(pWave, TypeList(pStart.rbegin(), pStart.rbegin() + static_cast<std::ptrdiff_t>(c.iMoved)));
  else
    EXPECT_EQ(pWave, pStart);
  EXPECT_EQ(TeamCount(ETeam::TeamA), c.iMoved);
}

// 26 and 25 sit on either side of the change from taking entries off the end to taking the whole
// list in order.
INSTANTIATE_TEST_SUITE_P(Cases, RefillTest,
                         testing::Values(RefillCase{70, 26}, RefillCase{26, 26}, RefillCase{25, 25}, RefillCase{20, 20},
                                         RefillCase{0, 0}));

TEST_F(KillAllRosterTest, TheSiegeWaveTakesTheUnsidedTeamPointsInTurn) {
  std::vector<TeamPoint*> pPoints;
  for (int i = 0; i < 2; ++i)
    pPoints.push_back(test::MakeAuthored<TeamPoint>("Point", [&](TeamPoint& point) {
      point.transform()->SetLocalPosition({-40.0f, 0.0f, 5.0f * i});
      point.m_pRot = Quaternion::Euler(0.0f, 30.0f * (i + 1), 0.0f);
    }));
  // A team point of team B is not one of them: nothing gives the wave a side.
  test::MakeAuthored<TeamPoint>("PointB", [](TeamPoint& point) { point.m_eTeam = ETeam::TeamB; });
  TypeList pWave;
  TypeList pReserve(3, ECharacterType::Riko);
  // Team B names the side the wave fights for, not the points it may use. All three waiting come,
  // since the reserve is below half a field.
  m_pMatch->SpawnWaveAtTeamPoints(true, ETeam::TeamB, pWave, pReserve);
  ASSERT_EQ(TeamCount(ETeam::TeamB), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Character* p = m_pMatch->m_pAllCharacterDict[ETeam::TeamB][i];
    // Two points for three characters: the third has i = 2 and returns to point 0.
    const TeamPoint* pAt = pPoints[i % 2];
    EXPECT_EQ(p->LocalPosCache(), pAt->m_vLocalPosCache);
    EXPECT_NEAR(p->LocalQuaternionCache().eulerAngles().y, pAt->m_pRot.eulerAngles().y, 0.01f);
    EXPECT_EQ(p->m_iId, 20001 + static_cast<int32_t>(i));
  }
}

struct SmallTeamCase {
  int32_t iCount;
  size_t iFielded;
};

class SmallTeamTest : public KillAllRosterTest, public testing::WithParamInterface<SmallTeamCase> {};

// The player counts towards the team, so a count of 1 fields the player alone. Zero and negative
// counts other than the unset -1 field nobody, the player included.
TEST_P(SmallTeamTest, ASmallTeamAFieldsThePlayerFirst) {
  const SmallTeamCase& c = GetParam();
  m_pGameManager->m_iLevelSelectTeamACount = c.iCount;
  m_pGameManager->m_eLevelSelectTeamACharacterType = ECharacterType::Riko;
  m_pMatch->MatchReady();
  EXPECT_EQ(TeamCount(ETeam::TeamA), c.iFielded);
  if (c.iFielded > 0) {
    ASSERT_NE(ById(0), nullptr);
    EXPECT_EQ(ById(0)->m_eCharacterType, ECharacterType::Riko);
  }
  EXPECT_EQ(TeamCount(ETeam::TeamB), 50u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallTeamTest,
                         testing::Values(SmallTeamCase{2, 2}, SmallTeamCase{1, 1}, SmallTeamCase{0, 0},
                                         SmallTeamCase{-5, 0}));

TEST_F(KillAllRosterTest, BadKillAllDataNeverCrashesAndSaysSo) {
  m_pGameManager->m_iLevelSelectTeamACount = 1000000000;
  m_pGameManager->m_iLevelSelectTeamBCount = 1000000000;
  m_pMatch->MatchReady();
  // The player and the wave's last 50.
  EXPECT_EQ(TeamCount(ETeam::TeamA), 51u);
  // Of the capped 200 the player takes one. The other 199 split into the last 50 for the field and
  // 149 in reserve, while team B, without a player, keeps 150.
  EXPECT_EQ(m_pMatch->m_pTeamAReserveList.size(), 149u);
  EXPECT_EQ(m_pMatch->m_pTeamBReserveList.size(), 150u);
  EXPECT_TRUE(m_Reports.Contains("TeamA count 1000000000 is more than 200"));
  // Empty rosters and no flags: nobody, and it is said.
  for (Flag* pFlag : m_pTeamAFlags) DestroyImmediate(pFlag->gameObject());
  SetRosters("Road_16", {}, {});
  m_Reports.Clear();
  // The crowd of the first battle is still listed, so the checks compare against this number and
  // not zero.
  const size_t iBefore = All().size();
  m_pMatch->MatchReady();
  EXPECT_EQ(All().size(), iBefore);
  EXPECT_TRUE(m_Reports.Contains("has an empty roster"));
  // A chosen kind fills the wave without any roster, so team A now gets as far as needing a flag.
  m_pGameManager->m_eLevelSelectTeamACharacterType = ECharacterType::Riko;
  m_Reports.Clear();
  m_pMatch->MatchReady();
  EXPECT_EQ(All().size(), iBefore);
  EXPECT_TRUE(m_Reports.Contains("TeamA has no flags"));
}

// ---- Over frames -----------------------------------------------------------------

TEST_F(KillAllRosterTest, WavesRefillTheFieldUntilTeamBAndItsReserveAreGone) {
  m_pGameManager->m_iLevelSelectTeamBCount = 70;
  m_pMatch->MatchReady();
  ASSERT_EQ(TeamCount(ETeam::TeamB), 50u);
  ASSERT_EQ(m_pMatch->m_pTeamBReserveList.size(), 20u);
  // Down to 24: the whole reserve of 20 comes, at team B's flags in turn.
  Kill(ETeam::TeamB, 26);
  Frames(1);
  EXPECT_EQ(TeamCount(ETeam::TeamB), 44u);
  EXPECT_TRUE(m_pMatch->m_pTeamBReserveList.empty());
  // 50 + 20 made so far: the refill went on where the set-up left the flags.
  EXPECT_EQ(ById(20100)->LocalPosCache(), SpawnOf(m_pTeamBFlags[50 % 3]));
  // 44 less 43 leaves one. An empty reserve alone must not end the battle while somebody of team B
  // lives.
  Kill(ETeam::TeamB, 43);
  Frames(3);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  Kill(ETeam::TeamB, 1);
  const int32_t iFrame = GameManager::m_iTimeframeCount;
  // The round must end on the very next frame after the last kill.
  EXPECT_EQ(RunUntilRoundEnd(3), iFrame + 1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::TeamA);
}

}  // namespace
}  // namespace torvane
