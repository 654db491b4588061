/*
 * Tests a Match that is already running: its character registries by team, the queries over them,
 * and what a new battle resets in the GameManager and in static state. The fixture creates the
 * GameManager, then the Match, and runs one frame so that Start is done before a test body begins.
 * Spawn writes bare characters straight into the registry instead of going through
 * CreateCharacter, so a query sees just what the test put there. Results come out in the order of
 * insertion within a team, and the expected name lists depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/EventPoint.h"
#include "match/Match.h"
#include "menus/ChoosePartnerPanel.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class MatchTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The manager comes first because the match's Start works on it: it empties the settle data
    // and restarts the save clocks.
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
  }

  // The character gets a team and a position but no definition. A test that needs one sets
  // m_pInitialData itself.
  Character* Spawn(const std::string& sName, ETeam eTeam, Vector3 vPosition = {}) {
    GameObject* pObject = GameObject::Create(sName);
    pObject->transform()->SetLocalPosition(vPosition);
    Character* pCharacter = pObject->AddComponent<Character>();
    pCharacter->m_eTeam = eTeam;
    m_pMatch->m_pAllCharacterDict[eTeam].push_back(pCharacter);
    return pCharacter;
  }

  // Turns the result into names, so that a failed comparison prints something readable and checks
  // the order too.
  static std::vector<std::string> Names(const std::vector<Character*>& pList) {
    std::vector<std::string> names;
    for (Character* p : pList) names.push_back(p->name());
    return names;
  }

  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
};

TEST_F(MatchTest, StartMakesTheTeamKeysAndRuns) {
  EXPECT_EQ(Match::Instance, m_pMatch);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  for (ETeam eTeam : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) {
    // count() tests for the key without creating it; operator[] would make the check pass by
    // itself.
    EXPECT_EQ(m_pMatch->m_pAllCharacterDict.count(eTeam), 1u);
    EXPECT_EQ(m_pMatch->m_pInvisibleCharacterDict.count(eTeam), 1u);
  }
  EXPECT_NE(Match::m_pAllDropThingList, nullptr);
  EXPECT_EQ(StaticInfo::FOV, 60.0f);
}

TEST_F(MatchTest, StartClearsTheResultsAndRestartsTheSaveClocks) {
  GameObject* pObject = GameObject::Create("Next battle's match");
  // Instance must be empty before the next match is added, or the new one would take itself for a
  // second match and destroy itself.
  DestroyImmediate(m_pMatch->gameObject());
  ASSERT_EQ(Match::Instance, nullptr);
  EXPECT_EQ(Match::m_pAllDropThingList, nullptr);

  // From here on each value is set away from what Start should leave behind, so the checks below
  // can pass only if the new match reset it.
  m_pGameManager->m_pMatchSettleDataDict[7].m_iEnemyKillCount = 3;
  m_pGameManager->m_iSceneNumberName = StaticInfo::LargeMapSceneId;
  ChoosePartnerPanel::m_iSelectedId = 12;
  m_pGameManager->m_pPointSaveClock->Stop();
  m_pGameManager->m_pAutoSaveClock->Stop();
  Match* pMatch = pObject->AddComponent<Match>();
  Frames(1);
  EXPECT_EQ(Match::Instance, pMatch);
  EXPECT_TRUE(m_pGameManager->m_pMatchSettleDataDict.empty());
  // The large-map scene number set above selects 10 in place of the 60 seen after the fixture's
  // start.
  EXPECT_EQ(StaticInfo::FOV, 10.0f);
  EXPECT_EQ(ChoosePartnerPanel::m_iSelectedId, 0);
  EXPECT_TRUE(m_pGameManager->m_pPointSaveClock->IsRunning());
  EXPECT_TRUE(m_pGameManager->m_pAutoSaveClock->IsRunning());
}

TEST_F(MatchTest, ASecondMatchDestroysItself) {
  GameObject* pSecond = GameObject::Create("Second match");
  EXPECT_EQ(pSecond->AddComponent<Match>(), nullptr);
  EXPECT_EQ(Match::Instance, m_pMatch);
  Frames(1);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
}

// One query and the names it should return, in order. bMates chooses the given team itself;
// otherwise the result is the neutrals followed by the opposing team.
struct UsableCase {
  const char* sName;
  ETeam eTeam;
  bool bMates;
  bool bIncludeInvisible;
  std::vector<std::string> pExpected;
};

class UsableCharacterTest : public MatchTest, public testing::WithParamInterface<UsableCase> {};

// Hidden is a TeamB character that TeamA cannot see.
TEST_P(UsableCharacterTest, GathersTheTeamsAndLeavesOutTheHidden) {
  const UsableCase& c = GetParam();
  Spawn("Neutral", ETeam::None);
  Spawn("Ally", ETeam::TeamA);
  Spawn("Rival", ETeam::TeamB);
  Character* pHidden = Spawn("Hidden", ETeam::TeamB);
  // The set is keyed by the team that cannot see, not by the hidden character's own. TeamB
  // therefore still finds Hidden among its mates, while TeamA finds it only when bIncludeInvisible
  // is set.
  m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Add(pHidden);

  EXPECT_EQ(Names(m_pMatch->RefreshUsableCharacterList(c.eTeam, c.bMates, c.bIncludeInvisible)), c.pExpected);
}

// The sName of a case becomes part of the test name, so it may hold only letters, digits and
// underscores. ETeam::End has no entry in the registry and must give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Queries, UsableCharacterTest,
    testing::Values(UsableCase{"RivalsOfTeamA", ETeam::TeamA, false, false, {"Neutral", "Rival"}},
                    UsableCase{"RivalsOfTeamAWithHidden", ETeam::TeamA, false, true, {"Neutral", "Rival", "Hidden"}},
                    UsableCase{"MatesOfTeamA", ETeam::TeamA, true, false, {"Ally"}},
                    UsableCase{"MatesOfTeamB", ETeam::TeamB, true, false, {"Rival", "Hidden"}},
                    UsableCase{"RivalsOfTeamB", ETeam::TeamB, false, false, {"Neutral", "Ally"}},
                    UsableCase{"NoOneOfAMissingTeam", ETeam::End, true, false, {}}),
    [](const testing::TestParamInfo<UsableCase>& info) { return std::string(info.param.sName); });

TEST_F(MatchTest, TheUsableListIsSharedAndRefilled) {
  Spawn("Ally", ETeam::TeamA);
  Spawn("Rival", ETeam::TeamB);
  // Each call clears and refills one list and returns a reference to it. After the second call
  // pFirst reads {"Rival"} as well, so a caller that needs a result beyond the next query has to
  // copy it.
  std::vector<Character*>& pFirst = m_pMatch->RefreshUsableCharacterList(ETeam::TeamA, true, false);
  std::vector<Character*>& pSecond = m_pMatch->RefreshUsableCharacterList(ETeam::TeamB, true, false);
  EXPECT_EQ(&pFirst, &pSecond);
  EXPECT_EQ(Names(pFirst), (std::vector<std::string>{"Rival"}));
}

TEST_F(MatchTest, FindSpecialCharacterSearchesNoneThenTeamAThenTeamB) {
  CharacterInitial dealer;
  dealer.m_eSpecialCharacter = ESpecialCharacter::FoodDealer;
  CharacterInitial farmer;
  farmer.m_eSpecialCharacter = ESpecialCharacter::Farmer;

  Spawn("Undefined", ETeam::None);  // not set up yet: no definition
  // Spawned before TeamA's dealer, so a search by spawn order would return this one.
  Spawn("TeamBDealer", ETeam::TeamB)->m_pInitialData = &dealer;
  Spawn("TeamAFarmer", ETeam::TeamA)->m_pInitialData = &farmer;
  Spawn("TeamADealer", ETeam::TeamA)->m_pInitialData = &dealer;

  Character* pFound = m_pMatch->FindSpecialCharacter(ESpecialCharacter::FoodDealer);
  ASSERT_NE(pFound, nullptr);
  EXPECT_EQ(pFound->name(), "TeamADealer");
  // With no match the search runs through every team, passing the character that has no
  // definition, and ends in null.
  EXPECT_EQ(m_pMatch->FindSpecialCharacter(ESpecialCharacter::Hero), nullptr);
}

TEST_F(MatchTest, NearestUnitSkipsItselfAndKeepsTheFirstOfATie) {
  Character* pSelf = Spawn("Self", ETeam::TeamA, {0, 0, 0});
  Character* pFar = Spawn("Far", ETeam::TeamA, {10, 0, 0});
  // NearA and NearB are both 3 away from Self, and Far is 10 away. Self, at distance 0, would win
  // if it were not skipped.
  Character* pNearA = Spawn("NearA", ETeam::TeamB, {0, 0, 3});
  Character* pNearB = Spawn("NearB", ETeam::TeamB, {-3, 0, 0});

  const std::vector<Character*> pList{pSelf, pFar, pNearA, pNearB};
  EXPECT_EQ(MatchBase::GetNearestUnit(pSelf, pList), pNearA);
  OrderedSet<Character*> pSet;
  // NearB goes in first this time, so the tie falls to it: the order of the container decides, not
  // the team or the name.
  for (Character* p : {pNearB, pSelf, pNearA, pFar}) pSet.Add(p);
  EXPECT_EQ(MatchBase::GetNearestUnit(pSelf, pSet), pNearB);

  EXPECT_EQ(MatchBase::GetNearestUnit(pSelf, std::vector<Character*>{pSelf}), nullptr);
  EXPECT_EQ(MatchBase::GetNearestUnit(pSelf, std::vector<Character*>{}), nullptr);
}

TEST_F(MatchTest, ADestroyedCharacterLeavesTheRegistries) {
  Character* pGone = Spawn("Gone", ETeam::TeamB);
  Spawn("Stays", ETeam::TeamB);
  m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Add(pGone);
  // The character must leave both its team's list and the other team's invisible set at once,
  // since no frame runs before the checks.
  DestroyImmediate(pGone->gameObject());
  EXPECT_EQ(Names(m_pMatch->m_pAllCharacterDict[ETeam::TeamB]), (std::vector<std::string>{"Stays"}));
  EXPECT_TRUE(m_pMatch->m_pInvisibleCharacterDict[ETeam::TeamA].Empty());
}

// ---- Level points ----------------------------------------------------------

TEST_F(MatchTest, PointsKeepTheirPositionFromWakeUp) {
  GameObject* pObject = GameObject::Create("Event");
  pObject->transform()->SetLocalPosition({1, 2, 3});
  EventPoint* pPoint = pObject->AddComponent<EventPoint>();
  // Moved after AddComponent but before the first frame. The cache still holding (1, 2, 3) shows
  // that it was taken at wake-up and not at Start.
  pObject->transform()->SetLocalPosition({9, 9, 9});
  Frames(1);
  EXPECT_EQ(pPoint->m_vLocalPosCache, Vector3(1, 2, 3));
  EXPECT_EQ(pPoint->m_eCollectState, ECollectState::Active);
}

}  // namespace
}  // namespace torvane
