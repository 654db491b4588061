#pragma once
// A whole battle on the shipped content, as the game reaches it: the first
// scene's services and the start-up in their order, then the battle scene
// loaded by name with the level selection's mode and team sizes, run on the
// fixed step until its round ends. Nothing of the battle is placed by hand:
// the scene table gives the rosters, the scene its flags, ground and mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "match/BattleListener.h"
#include "match/Flag.h"
#include "match/Match.h"
#include "match/MatchEnums.h"
#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/WallClock.h"
#include "ui/Loading.h"

namespace torvane::test {

// What one battle came to.
struct BattleOutcome {
  bool m_bEnded = false;
  ETeam m_eWinner = ETeam::None;
  int64_t m_iFrames = 0;
  int32_t m_iFighters = 0;
  // Falls seen on the field, and deaths and kills the battle told.
  int32_t m_iDeaths = 0;
  int32_t m_iHeardDeaths = 0;
  int32_t m_iKills = 0;
  int32_t m_iRoundEnds = 0;
};

// Hears the battle's deaths and its round's end, as the program's report does.
class BattleHearing final : public BattleListener {
 public:
  void OnDeath(const Character& /*victim*/, const Character* pKiller, bool /*bHeadshot*/) override {
    ++m_iDeaths;
    if (pKiller) ++m_iKills;
  }
  void OnRoundEnd(ETeam eWinTeam) override {
    ++m_iRoundEnds;
    m_eWinner = eWinTeam;
  }
  int32_t m_iDeaths = 0;
  int32_t m_iKills = 0;
  int32_t m_iRoundEnds = 0;
  ETeam m_eWinner = ETeam::None;
};

class BattleContentWorld : public ::testing::Test {
 protected:
  // What other content still owes the battle, and nothing else, may be
  // reported: the battle's start takes a few of every item kind with a
  // definition from its pool, so the templates of kinds other content brings
  // (blades, armour, staffs) may be missing, and a launcher's rockets may not
  // fly as projectiles yet. Any other report is a fault.
  static bool OwedByOtherContent(const Diagnostic& report) {
    const bool bItemPool =
        report.sMessage.starts_with("Pool \"Item/") && report.sMessage.ends_with("no template at this path");
    const bool bItemFile =
        report.sMessage.find("/resources/Item/") != std::string::npos && report.sMessage.ends_with("no such resource");
    const bool bRocket = report.sMessage == "no projectile pool for the bullet type Rocket";
    return bItemPool || bItemFile || bRocket;
  }
  static void ExpectNoFaults(const DiagnosticCollector& reports) {
    for (const Diagnostic& report : reports.reports())
      if (!OwedByOtherContent(report)) ADD_FAILURE() << report.sSource << ": " << report.sMessage;
  }

  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Input::Reset();
    Application::Reset();
    WallClock::ResetNow();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    m_iOldPlayerId = PlayerProfile::Instance().m_iPlayerId;
  }

  void TearDown() override {
    m_pEngine.reset();
    PlayerPrefs::Close();
    Resources::SetRoot(m_sOldRoot);
    // A test that left the field without a player gives the profile its player back.
    PlayerProfile::Instance().m_iPlayerId = m_iOldPlayerId;
  }

  // Boots the game as the program does, with the draws seeded.
  void Boot(int32_t iSeed) {
    Random::InitState(iSeed);
    m_pEngine = std::make_unique<Engine>();
    const TemplateHandle pFirst = Resources::Load("Scenes/Loading");
    ASSERT_TRUE(pFirst) << Resources::LastError();
    ASSERT_TRUE(BuildScene(*pFirst, *m_pEngine->activeScene()));
    ASSERT_NE(GameManager::Instance, nullptr);
    DontDestroyOnLoad(GameManager::Instance->gameObject());
    ASSERT_NE(Loading::Instance(), nullptr);
    ASSERT_TRUE(Loading::Instance()->LoadingComplete());
  }

  // Loads the battle scene with the level selection's mode and per-side
  // count (-1: the scene's own) and runs its first frame: the match is set
  // up and its sides are on the field. The scene's match, or null.
  Match* Enter(const std::string& sScene, EMatchCondition eMode, int32_t iTeamSize) {
    GameManager* pManager = GameManager::Instance;
    if (pManager == nullptr) return nullptr;
    pManager->m_sSceneName = sScene;
    pManager->m_eMatchConditionFinish = eMode;
    pManager->m_iLevelSelectTeamACount = iTeamSize;
    pManager->m_iLevelSelectTeamBCount = iTeamSize;
    m_pEngine->sceneManager().AddScene(sScene, [sScene](Scene& scene) {
      const TemplateHandle pScene = Resources::Load("Scenes/" + sScene);
      if (!pScene || !BuildScene(*pScene, scene))
        Report(Severity::Error, "BattleContentWorld", "cannot build " + sScene + ": " + Resources::LastError());
    });
    if (!m_pEngine->sceneManager().LoadScene(sScene)) return nullptr;
    // The switch happens at the end of this frame; the match starts on the next.
    m_pEngine->Step();
    m_pEngine->Step();
    return Match::Instance;
  }

  // A soldier of team A in a desert battle of one a side, holding the
  // primary given, a second into the battle, with every tree's thinking
  // stopped so that the test presses the buttons. Null when it is not there.
  Role* StillSoldier(int32_t iSeed, EItemType ePrimary) {
    Boot(iSeed);
    PlayerProfile::Instance().m_iPlayerId = -1;
    GameManager::Instance->m_eLevelSelectPrimaryItemTypeTeamA = ePrimary;
    Match* pMatch = Enter("DesertAssault_18", EMatchCondition::KillAll, 1);
    if (pMatch == nullptr) return nullptr;
    for (auto& [eTeam, pList] : pMatch->m_pAllCharacterDict)
      for (Character* pCharacter : pList) pCharacter->m_iAITick = 99999;
    const std::vector<Character*>& pTeamA = pMatch->m_pAllCharacterDict[ETeam::TeamA];
    Role* pSoldier = pTeamA.empty() ? nullptr : dynamic_cast<Role*>(pTeamA.front());
    m_pEngine->Run(30);
    return pSoldier;
  }

  // Enters the battle and runs it for at most iMaxFrames, with the player's
  // role (when there is one) on the autopilot of its kind's tree.
  BattleOutcome Play(const std::string& sScene, EMatchCondition eMode, int32_t iTeamSize, int64_t iMaxFrames) {
    BattleOutcome outcome;
    BattleHearing hearing;
    BattleListener* pEarlier = BattleListener::Get();
    BattleListener::Set(&hearing);
    Match* pMatch = Enter(sScene, eMode, iTeamSize);
    if (pMatch == nullptr) {
      BattleListener::Set(pEarlier);
      return outcome;
    }
    for (const auto& [eTeam, pList] : pMatch->m_pAllCharacterDict)
      outcome.m_iFighters += static_cast<int32_t>(pList.size());
    // Every fighter that ever took the field, and whether it lay dead at the
    // last look: pooled characters live as long as the match, and a revived
    // one comes back alive, so each fall is counted once.
    std::map<Character*, bool> pDead;
    const auto look = [&] {
      for (const auto& [eTeam, pList] : pMatch->m_pAllCharacterDict)
        for (Character* pCharacter : pList) pDead.try_emplace(pCharacter, false);
      for (auto& [pCharacter, bDead] : pDead) {
        const bool bNow = pCharacter->IsDie();
        if (bNow && !bDead) ++outcome.m_iDeaths;
        bDead = bNow;
      }
    };
    const auto autopilot = [&] {
      if (Role* pPlayer = pMatch->m_pPlayer.Get()) pPlayer->EngageAutopilot();
    };
    autopilot();
    look();
    while (outcome.m_iFrames < iMaxFrames && pMatch->m_eMatchState == EMatchState::Start) {
      m_pEngine->Step();
      ++outcome.m_iFrames;
      autopilot();
      look();
    }
    BattleListener::Set(pEarlier);
    outcome.m_bEnded = pMatch->m_eMatchState == EMatchState::RoundEnd;
    outcome.m_iRoundEnds = hearing.m_iRoundEnds;
    outcome.m_eWinner = hearing.m_eWinner;
    outcome.m_iKills = hearing.m_iKills;
    outcome.m_iHeardDeaths = hearing.m_iDeaths;
    return outcome;
  }

  std::unique_ptr<Engine> m_pEngine;
  std::string m_sOldRoot;
  int32_t m_iOldPlayerId = 0;
};

}  // namespace torvane::test
