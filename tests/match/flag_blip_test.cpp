/*
 * Checks that a flag's minimap blip carries its holder's team and colour, and is tinted once more
 * when the flag changes hands. The minimap is added before Start(), and the assertions after
 * Start() find the blips in place.
 */
#include <gtest/gtest.h>

#include "BattleTestWorld.h"
#include "core/GameUtility.h"
#include "match/Flag.h"
#include "ui/Blip.h"
#include "ui/MinimapUi.h"

namespace torvane {
namespace {

class FlagBlipTest : public test::BattleTestWorld {};

TEST_F(FlagBlipTest, EachFlagGetsAMinimapBlipInItsHoldersColourAndTheColourFollowsAHandOver) {
  GameObject::Create("Minimap")->AddComponent<MinimapUi>();
  engine().SetFrameDelta(0.01f);
  Start();
  const Flag* pHeld = Get<Flag>("FlagA");
  ASSERT_TRUE(pHeld->m_pFlagBlip);
  EXPECT_EQ(pHeld->m_pFlagBlip->m_pFlag.Get(), pHeld);
  EXPECT_EQ(pHeld->m_pFlagBlip->GetTeam(), ETeam::TeamA);
  EXPECT_EQ(pHeld->m_pFlagBlip->GetColor(), GameUtility::TeamColor(ETeam::TeamA));

  Flag* pFlag = Get<Flag>("FlagNone");
  ASSERT_TRUE(pFlag->m_pFlagBlip);
  EXPECT_EQ(pFlag->m_pFlagBlip->GetTeam(), ETeam::None);
  // One tint comes from the setup; the capture below must add exactly one, so a tint per frame
  // would fail.
  EXPECT_EQ(pFlag->m_pFlagBlip->TintCount(), 1);
  Spawn("B1", ETeam::TeamB, pFlag->m_vLocalPosCache + Vector3(1, 0, 0));
  // Gives up after 1200 frames, 12 s at 0.01 s each.
  for (int i = 0; i < 1200 && pFlag->m_eTeam != ETeam::TeamB; ++i) Frames(1);
  ASSERT_EQ(pFlag->m_eTeam, ETeam::TeamB);
  EXPECT_EQ(pFlag->m_pFlagBlip->GetTeam(), ETeam::TeamB);
  EXPECT_EQ(pFlag->m_pFlagBlip->GetColor(), GameUtility::TeamColor(ETeam::TeamB));
  EXPECT_EQ(pFlag->m_pFlagBlip->TintCount(), 2);
}

}  // namespace
}  // namespace torvane
