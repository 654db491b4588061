// The sword battle of the shipped scene "FrozenFortress_14": booted as the
// game boots, the scene loaded in the engine with its rosters of swordsmen,
// and frames run until the round ends. Every fall is a melee kill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Role.h"
#include "combat/MeleeWeapon.h"
#include "combat/ShippedBattleWorld.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "match/MatchSettleData.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace torvane {
namespace {

constexpr const char* kScene = "FrozenFortress_14";
constexpr int kSide = 3;

class MeleeBattleTest : public test::ShippedBattleWorld {
 protected:
  MeleeBattleTest() : ShippedBattleWorld(5) {}

  void SetUp() override {
    ShippedBattleWorld::SetUp();
    if (HasFatalFailure()) return;
    // The run-long services are kept across the loads.
    ASSERT_NE(GameManager::Instance, nullptr);
    DontDestroyOnLoad(GameManager::Instance->gameObject());
  }

  // What the level selection leaves for the battle, then the battle scene
  // loaded as the game switches to it.
  Match* StartBattle() {
    SelectLevel(kScene, kSide);
    engine().sceneManager().AddScene(kScene, Resources::SceneBuilder(std::string("Scenes/") + kScene));
    EXPECT_TRUE(engine().sceneManager().LoadScene(kScene));
    for (int i = 0; i < 10 && (!Match::Instance || Match::Instance->m_eMatchState == EMatchState::None); ++i) Frames(1);
    return Match::Instance;
  }
};

TEST_F(MeleeBattleTest, TheSwordBattleIsFoughtToItsEndWithBlades) {
  Match* pMatch = StartBattle();
  ASSERT_NE(pMatch, nullptr);
  ASSERT_EQ(pMatch->m_eMatchState, EMatchState::Start);
  // Swordsmen on both sides, each with a blade in hand.
  std::vector<Ref<Character>> pFighters;
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB}) {
    for (Character* pCharacter : pMatch->m_pAllCharacterDict[eTeam]) {
      pFighters.emplace_back(pCharacter);
      EXPECT_TRUE(pCharacter->m_eCharacterType == ECharacterType::SwordmanA ||
                  pCharacter->m_eCharacterType == ECharacterType::SwordmanB);
      EXPECT_NE(dynamic_cast<MeleeWeapon*>(pCharacter->m_pAcitveItem.Get()), nullptr) << pCharacter->name();
    }
  }
  EXPECT_EQ(pFighters.size(), static_cast<size_t>(2 * kSide));

  int iFrames = 0;
  for (; iFrames < kMostFrames && pMatch->m_eMatchState == EMatchState::Start; ++iFrames) {
    // Headless, the player's character fights on the autopilot, as in the program.
    if (Role* pPlayer = pMatch->m_pPlayer.Get()) pPlayer->EngageAutopilot();
    Frames(1);
  }
  ASSERT_EQ(pMatch->m_eMatchState, EMatchState::RoundEnd) << "after " << iFrames << " frames";

  // Moved by their bodies or their agents, the living kept their feet on the ice.
  for (const Ref<Character>& pFighter : pFighters)
    if (pFighter && pFighter->m_bActiveGo && !pFighter->IsDie()) {
      EXPECT_NEAR(pFighter->LocalPosCache().y, 0.0f, 0.5f) << pFighter->m_iId;
    }
  // The fallen stay dead in their pool (a fighter the fallen player took
  // over left the field alive).
  int iDeaths = 0;
  for (const Ref<Character>& pFighter : pFighters)
    if (pFighter && pFighter->IsDie()) ++iDeaths;
  int iEnemyKills = 0;
  int iMeleeKills = 0;
  for (const auto& [iId, record] : GameManager::Instance->m_pMatchSettleDataDict) {
    iEnemyKills += record.m_iEnemyKillCount;
    iMeleeKills += record.m_iMeleeKillCount;
  }
  // One side is gone; every fall, a rival's or a mate's, was a blade's kill.
  EXPECT_GE(iDeaths, kSide);
  EXPECT_GE(iEnemyKills, kSide);
  EXPECT_EQ(iMeleeKills, iDeaths);
}

}  // namespace
}  // namespace torvane
