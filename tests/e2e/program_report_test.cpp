// The battle report hears the battle's own kill path: a hit that takes a
// fighter's health to zero prints its line, the round's end fixes the winner
// and the time, and the table lists every fighter of the battle.

#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>

#include "actors/RoleTestWorld.h"
#include "app/BattleReport.h"
#include "content/Item.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "support/SpawnCharacter.h"

namespace torvane::test {
namespace {

// Drives the battle report with hits dealt by hand, on fighters spawned into a cleared match, and
// compares its text with the expected lines. Fighter puts each character both in the match and in
// the game manager's settle records, and Arm gives a killer the weapon its line names. The report
// hears only what happens after Begin, so that call comes before the first hit.
class ProgramReportTest : public RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    m_pDefinition.m_fHealth = 100.0f;
    m_pMatch->m_pAllCharacterDict.clear();
    m_pMatch->m_eMatchState = EMatchState::Start;
    // Puts the round's start 12.5 seconds back, so that the report prints 12.50 s with no frame
    // run.
    m_pMatch->m_fRoundStartTime = GameManager::m_fTime - 12.5f;
  }

  Character* Fighter(int32_t iId, ECharacterType eType, ETeam eTeam, const std::string& sName) {
    Character* pCharacter = SpawnCharacter(*m_pMatch, m_pDefinition, iId, sName, eTeam, {});
    pCharacter->m_eCharacterType = eType;
    // Creates the record when the id is new; the id is the key, so two fighters must not share
    // one.
    MatchSettleData& record = m_pGameManager->m_pMatchSettleDataDict[iId];
    record.m_iId = iId;
    record.m_eTeam = eTeam;
    record.m_sName = sName;
    return pCharacter;
  }

  void Arm(Character* pCharacter, EItemType eType) {
    Item* pItem = GameObject::Create("Weapon")->AddComponent<Item>();
    pItem->m_eItemType = eType;
    pCharacter->m_pAcitveItem = pItem;
  }

  // BeHit takes a layer's index, not its mask: a mask of 1024 gives 10, the place of its lowest
  // set bit.
  static int32_t HeadLayer() { return std::countr_zero(static_cast<uint32_t>(StaticInfo::HeadLayerMask)); }

  CharacterInitial m_pDefinition;
};

TEST_F(ProgramReportTest, KillsAreLinedUpAsTheyHappenAndTheTableAddsThemUp) {
  std::ostringstream out;
  BattleReport report(out, true);
  report.Begin();
  Character* pGale = Fighter(20002, ECharacterType::Soldier, ETeam::TeamB, "Gale");
  Character* pIris = Fighter(0, ECharacterType::Riko, ETeam::TeamA, "Iris");
  Character* pMoss = Fighter(20001, ECharacterType::Soldier, ETeam::TeamB, "Moss");
  Fighter(20003, ECharacterType::Riko, ETeam::TeamA, "Reed");
  Arm(pIris, EItemType::AK47);

  // Takes 10 of 100 health, so no line may appear for it.
  pIris->BeHit(pIris, 10.0f, 0);  // a wound, not a kill
  pGale->BeHit(pIris, 1000.0f, HeadLayer());
  pGale->BeHit(pIris, 1000.0f, HeadLayer());  // the dead are not killed twice
  // Without a killer the fall is still a death, but nobody's kill.
  pMoss->BeHit(nullptr, 1000.0f, 0);
  m_pMatch->RoundEnd(ETeam::TeamA);
  pIris->BeHit(pMoss, 1000.0f, 0);  // after the round: not the round's

  EXPECT_EQ(out.str(),
            "    12.50 s  Iris (TeamA #0) killed Gale (TeamB #20002) with AK47, head shot\n"
            "    12.50 s  Moss (TeamB #20001) fell\n");
  // A fall without a killer has its entry here too: two entries, though the table totals one kill.
  ASSERT_EQ(report.Kills().size(), 2u);
  EXPECT_TRUE(report.RoundEnded());
  EXPECT_EQ(report.Winner(), ETeam::TeamA);
  // The settle record counted the kill too.
  EXPECT_EQ(m_pGameManager->m_pMatchSettleDataDict[0].m_iHeadshotKillCount, 1);

  // Drops the kill lines so that the next comparison sees the table alone. Its rows go by team and
  // then by id, not in the order of spawning.
  out.str("");
  report.WriteResult();
  EXPECT_EQ(out.str(),
            "Winner: TeamA\n"
            "Round time: 12.50 s\n"
            "Team   Id       Kills  Deaths  Name\n"
            "TeamA  0            1       0  Iris\n"
            "TeamA  20003        0       0  Reed\n"
            "TeamB  20001        0       1  Moss\n"
            "TeamB  20002        0       1  Gale\n"
            "Total               1       2  4 fighters\n");
  report.End();
  EXPECT_EQ(BattleListener::Get(), nullptr);
}

TEST_F(ProgramReportTest, ANewBattleStartsAnEmptyReportAndQuietPrintsNoKillLines) {
  std::ostringstream out;
  BattleReport report(out, false);
  report.Begin();
  Character* pGale = Fighter(20002, ECharacterType::Soldier, ETeam::TeamB, "Gale");
  pGale->BeHit(nullptr, 1000.0f, 0);
  m_pMatch->RoundEnd(ETeam::None);
  EXPECT_EQ(out.str(), "");
  // Beginning again on the same report must drop the fall and the round end it has just heard.
  report.Begin();
  EXPECT_TRUE(report.Kills().empty());
  EXPECT_FALSE(report.RoundEnded());
  report.WriteResult();
  // Searching back from position 0 matches only at the very start, so the rest of the table is
  // left open.
  EXPECT_EQ(out.str().rfind("Winner: none, the round did not end\n", 0), 0u) << out.str();
}

}  // namespace
}  // namespace torvane::test
