/*
 * Shows the result of a match and books it in the player's profile. The derived InitArgs runs the
 * base one first, since that decides m_bVictory, then changes the ladder score, fills the list and
 * lets AfterInit settle the score.
 */
#include "ui/MatchSettlePanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "match/Match.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<MatchSettlePanel, ScrollViewUIBase> MatchSettlePanel::s_Registration{{
    {"m_pVictoryGo", &MatchSettlePanel::m_pVictoryGo},
    {"m_pDefeatGo", &MatchSettlePanel::m_pDefeatGo},
}};
const RegisterComponent<MatchSettlePanelTorvane, MatchSettlePanel> MatchSettlePanelTorvane::s_Registration{{}};

void MatchSettlePanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  ETeam eWinner = ETeam::None;
  // The pointer form of any_cast gives null on another type instead of throwing, so a missing or
  // different argument leaves the winner at None, which shows as a defeat.
  if (!pArgs.empty())
    if (const ETeam* peTeam = std::any_cast<ETeam>(&pArgs[0])) eWinner = *peTeam;
  m_bVictory = eWinner != ETeam::None && Match::Instance && Match::Instance->m_ePlayerTeam == eWinner;
  if (m_pVictoryGo) m_pVictoryGo->SetActive(m_bVictory);
  if (m_pDefeatGo) m_pDefeatGo->SetActive(!m_bVictory);
  if (UIManager* pManager = UIManager::Instance()) {
    pManager->ActiveInGamePanel(false);
    pManager->ActiveMinimap(false);
  }
  // Counts one match per call, so InitArgs should run once for each match.
  PlayerProfile::Instance().AddMatchCount();
}

void MatchSettlePanel::ReloadMatchSettleData() {
  m_pMatchSettleDataList.clear();
  if (GameManager* pGameManager = GameManager::Instance) {
    for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB}) {
      // An index stays valid when push_back reallocates. Sorting from it orders each team alone:
      // TeamA kills 2 and 5, then TeamB 7, are listed as 5, 2, 7.
      const std::size_t iFirst = m_pMatchSettleDataList.size();
      for (const auto& [iId, record] : pGameManager->m_pMatchSettleDataDict)
        if (record.m_eTeam == eTeam) m_pMatchSettleDataList.push_back(record);
      std::sort(
          m_pMatchSettleDataList.begin() + static_cast<std::ptrdiff_t>(iFirst), m_pMatchSettleDataList.end(),
          [](const MatchSettleData& a, const MatchSettleData& b) { return a.m_iEnemyKillCount > b.m_iEnemyKillCount; });
    }
  }
  SetScrollData(m_pMatchSettleDataList, 1);
}

void MatchSettlePanel::AfterInit() {
  PlayerProfile& profile = PlayerProfile::Instance();
  // Raises a negative total to zero: -15 is stored as 0.
  profile.SetLadderScore(std::max(0, profile.m_iLadderScore));
}

void MatchSettlePanelTorvane::InitArgs(const UIArgs& pArgs) {
  MatchSettlePanel::InitArgs(pArgs);
  PlayerProfile& profile = PlayerProfile::Instance();
  profile.m_iLadderScore += m_bVictory ? VictoryLadderScore : -DefeatLadderScore;
  ReloadMatchSettleData();
  AfterInit();
}

}  // namespace torvane
