/*
 * Hands a town from one team to another and checks the match's per-team lists and the saved owner,
 * which must change together. Handing it over twice covers the repeat.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/Match.h"
#include "platform/GameObject.h"
#include "story/Town.h"
#include "story/TownPersist.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class TownTeamTest : public test::EngineTest {};

TEST_F(TownTeamTest, SetTeamMovesTheTownBetweenTheMatchsTeamListsAndSavesTheOwner) {
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  Frames(1);
  TownPersist persist;
  persist.Tm = ETeam::TeamA;
  Town* pTown = GameObject::Create("Town")->AddComponent<Town>();
  Town* pOther = GameObject::Create("Other")->AddComponent<Town>();
  pTown->m_pTownPersist = &persist;
  // The whole list is assigned, so the checks count these two towns whatever was there before.
  // pOther must stay behind when pTown leaves.
  pMatch->m_pAllTownDict[ETeam::TeamA] = {pOther, pTown};

  pTown->SetTeam(ETeam::TeamB);
  EXPECT_EQ(persist.Tm, ETeam::TeamB);
  EXPECT_EQ(pMatch->m_pAllTownDict[ETeam::TeamA], (std::vector<Town*>{pOther}));
  EXPECT_EQ(pMatch->m_pAllTownDict[ETeam::TeamB], (std::vector<Town*>{pTown}));

  // Handing it to its own team keeps it listed once.
  pTown->SetTeam(ETeam::TeamB);
  EXPECT_EQ(pMatch->m_pAllTownDict[ETeam::TeamB], (std::vector<Town*>{pTown}));
}

}  // namespace
}  // namespace torvane
