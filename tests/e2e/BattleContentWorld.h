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

#include "actors/Character.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "match/Flag.h"
#include "match/Match.h"
#include "match/MatchEnums.h"
#include "match/MatchSettleData.h"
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
  float m_fGameTime = 0.0f;
  int32_t m_iFighters = 0;
  int32_t m_iDeaths = 0;
  int32_t m_iKills = 0;
};

class BattleContentWorld : public ::testing::Test {
 protected:
  // The battle's start takes a few of every item kind with a definition from
  // its pool; the templates of kinds other content brings (blades, armour,
  // staffs, throwing weapons) may still be missing. Any other report is a fault.
  static bool AboutAnItemTemplate(const Diagnostic& report) {
    const bool bItemPool =
        report.sMessage.starts_with("Pool \"Item/") && report.sMessage.ends_with("no template at this path");
    const bool bItemFile =
        report.sMessage.find("/resources/Item/") != std::string::npos && report.sMessage.ends_with("no such resource");
    return bItemPool || bItemFile;
  }
  static void ExpectNoFaults(const DiagnosticCollector& reports) {
    for (const Diagnostic& report : reports.reports())
      if (!AboutAnItemTemplate(report)) ADD_FAILURE() << report.sSource << ": " << report.sMessage;
  }

  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Input::Reset();
    Application::Reset();
    WallClock::ResetNow();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
  }

  void TearDown() override {
    m_pEngine.reset();
    PlayerPrefs::Close();
    Resources::SetRoot(m_sOldRoot);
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

  // Enters the battle and runs it for at most iMaxFrames.
  BattleOutcome Play(const std::string& sScene, EMatchCondition eMode, int32_t iTeamSize, int64_t iMaxFrames) {
    BattleOutcome outcome;
    Match* pMatch = Enter(sScene, eMode, iTeamSize);
    GameManager* pManager = GameManager::Instance;
    if (pMatch == nullptr || pManager == nullptr) return outcome;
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
    look();
    while (outcome.m_iFrames < iMaxFrames && pMatch->m_eMatchState == EMatchState::Start) {
      m_pEngine->Step();
      ++outcome.m_iFrames;
      look();
    }
    outcome.m_bEnded = pMatch->m_eMatchState == EMatchState::RoundEnd;
    outcome.m_eWinner = eMode == EMatchCondition::Flag ? FlagLeader(*pMatch) : LastStanding(*pMatch);
    outcome.m_fGameTime = GameManager::m_fTime;
    for (const auto& [iId, record] : pManager->m_pMatchSettleDataDict) outcome.m_iKills += record.m_iKillStreak;
    return outcome;
  }

  // The side that won, read off the field the way a spectator would: the
  // side still standing, or the side holding more flags (a neutral flag
  // stands with team A).
  static ETeam LastStanding(const Match& match) {
    const auto count = [&](ETeam eTeam) {
      const auto found = match.m_pAllCharacterDict.find(eTeam);
      return found == match.m_pAllCharacterDict.end() ? size_t{0} : found->second.size();
    };
    if (count(ETeam::TeamB) == 0) return ETeam::TeamA;
    return count(ETeam::TeamA) == 0 ? ETeam::TeamB : ETeam::None;
  }
  static ETeam FlagLeader(const Match& match) {
    int32_t iTeamA = 0;
    int32_t iTeamB = 0;
    for (const Flag* pFlag : match.m_pAllFlagList) (pFlag->m_eTeam == ETeam::TeamB ? iTeamB : iTeamA) += 1;
    return iTeamA > iTeamB ? ETeam::TeamA : iTeamB > iTeamA ? ETeam::TeamB : ETeam::None;
  }

  std::unique_ptr<Engine> m_pEngine;
  std::string m_sOldRoot;
};

}  // namespace torvane::test
