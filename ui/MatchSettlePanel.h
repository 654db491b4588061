#pragma once
// The panel a finished round opens with its winning team: victory or defeat,
// the participants of both teams, and the player's profile counted up: one
// more match, and this product's ladder score 15 up for a victory, 5 down for
// a defeat (never below 0), stored at once.
//
// The panel's class is chosen per product by its template; only this
// product's subclass changes the ladder score.

#include <cstdint>
#include <vector>

#include "match/MatchSettleData.h"
#include "platform/GameObject.h"
#include "ui/UIBase.h"

namespace torvane {

class MatchSettlePanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(MatchSettlePanel)

  // args[0] the winning team (ETeam); anything else counts as none, which
  // is a defeat.
  void InitArgs(const UIArgs& pArgs) override;
  // The participants again: team A, then team B, each by enemy kills, most first.
  virtual void ReloadMatchSettleData();
  // Holds the ladder score at 0 from below and stores it.
  void AfterInit();

  Ref<GameObject> m_pVictoryGo;
  Ref<GameObject> m_pDefeatGo;
  std::vector<MatchSettleData> m_pMatchSettleDataList;
  // The round just shown was won by the player's team.
  bool m_bVictory = false;

 private:
  static const RegisterComponent<MatchSettlePanel, ScrollViewUIBase> s_Registration;
};

class MatchSettlePanelTorvane : public MatchSettlePanel {
  TORVANE_COMPONENT(MatchSettlePanelTorvane)

  static constexpr int32_t VictoryLadderScore = 15;
  static constexpr int32_t DefeatLadderScore = 5;

  void InitArgs(const UIArgs& pArgs) override;

 private:
  static const RegisterComponent<MatchSettlePanelTorvane, MatchSettlePanel> s_Registration;
};

}  // namespace torvane
