// The archers' battle of the toy house, as the game ships it: the start-up
// fills the tables, the level selection asks for a kill-all battle, and the
// scene's match spawns both rosters, whose archers seek, draw and loose at
// each other on their own until one side is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "actors/Role.h"
#include "combat/Arrow.h"
#include "combat/Bow.h"
#include "combat/ShippedBattleWorld.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/bt/BehaviorTree.h"

namespace torvane {
namespace {

constexpr int32_t kSideCount = 6;

class BowBattleTest : public test::ShippedBattleWorld {
 protected:
  BowBattleTest() : ShippedBattleWorld(17) {}
};

TEST_F(BowBattleTest, TheToyHouseArchersFightUntilOneSideIsGone) {
  Match* pMatch = BuildBattle("Toybox_17", kSideCount);
  ASSERT_NE(pMatch, nullptr);
  ASSERT_NE(pMatch->m_pBehaviorManager.Get(), nullptr) << "the scene gives the match its trees' manager";
  Frames(1);
  ASSERT_EQ(pMatch->m_eMatchState, EMatchState::Start);

  // The two archer rosters face each other (which side takes which is
  // drawn), the second in the swordsman's body.
  std::map<ECharacterType, std::map<ETeam, int>> pFielded;
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB})
    for (Character* pCharacter : pMatch->m_pAllCharacterDict[eTeam]) ++pFielded[pCharacter->m_eCharacterType][eTeam];
  ASSERT_EQ(pFielded.size(), 2u);
  for (ECharacterType eType : {ECharacterType::ArcherTeamA, ECharacterType::ArcherTeamB}) {
    ASSERT_EQ(pFielded[eType].size(), 1u) << EnumToString(eType) << " fights on one side";
    EXPECT_EQ(pFielded[eType].begin()->second, kSideCount);
  }
  Frames(60);
  int iBows = 0;
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB})
    for (Character* pCharacter : pMatch->m_pAllCharacterDict[eTeam])
      if (dynamic_cast<Bow*>(pCharacter->m_pAcitveItem.Get())) ++iBows;
  EXPECT_EQ(iBows, 2 * kSideCount);

  // Headless, the player's archer fights on its kind's tree too, moved by
  // its physics body rather than the navigation agent.
  int iFrames = 61;
  size_t iMostArrows = 0;
  float fLowest = 0.0f;
  while (pMatch->m_eMatchState == EMatchState::Start && iFrames < kMostFrames) {
    if (Role* pPlayer = pMatch->m_pPlayer.Get()) pPlayer->EngageAutopilot();
    Frames(1);
    ++iFrames;
    iMostArrows = std::max(iMostArrows, pMatch->m_pArrowPool->MadeCount());
    for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB})
      for (Character* pCharacter : pMatch->m_pAllCharacterDict[eTeam])
        if (!pCharacter->IsDie()) fLowest = std::min(fLowest, pCharacter->LocalPosCache().y);
  }
  EXPECT_GT(fLowest, -0.5f) << "everyone stayed on the toy house's floor";
  EXPECT_EQ(pMatch->m_eMatchState, EMatchState::RoundEnd) << "after " << iFrames << " frames";
  EXPECT_GT(iMostArrows, 0u) << "the battle was fought with arrows";
  const bool bAGone = pMatch->m_pAllCharacterDict[ETeam::TeamA].empty();
  const bool bBGone = pMatch->m_pAllCharacterDict[ETeam::TeamB].empty();
  EXPECT_TRUE(bAGone != bBGone) << "one side is gone, the other stands";
}

}  // namespace
}  // namespace torvane
