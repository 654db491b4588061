#pragma once
// What the program prints of one battle: a line per kill as it happens (game
// time since the round began, killer, victim, weapon), then the winner, the
// round time and a table of each fighter's kills and deaths. It listens to
// the battle (match/BattleListener.h) for the set-up of one battle at a time.
//
//   BattleReport report(std::cout, bKillLines);
//   report.Begin();               // before the battle scene loads
//   ... frames until report.RoundEnded() ...
//   report.WriteResult();          // winner, round time, table
//   report.End();

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "match/BattleListener.h"
#include "match/MatchEnums.h"

namespace torvane {

class BattleReport final : public BattleListener {
 public:
  struct Kill {
    float fTime = 0.0f;  // seconds since the round began
    int32_t iKillerId = 0;
    bool bHasKiller = false;
    int32_t iVictimId = 0;
    std::string sWeapon;
    bool bHeadshot = false;
  };
  struct Fighter {
    int32_t iId = 0;
    ETeam eTeam = ETeam::None;
    std::string sName;
    int32_t iKills = 0;
    int32_t iDeaths = 0;
  };

  // Kill lines go to `out` as they happen when bKillLines is set.
  BattleReport(std::ostream& out, bool bKillLines);
  ~BattleReport();
  BattleReport(const BattleReport&) = delete;
  BattleReport& operator=(const BattleReport&) = delete;

  // Listens from now on, for a new battle: what an earlier one told is forgotten.
  void Begin();
  // Stops listening.
  void End();

  void OnDeath(const Character& victim, const Character* pKiller, bool bHeadshot) override;
  void OnRoundEnd(ETeam eWinTeam) override;

  bool RoundEnded() const { return m_bRoundEnded; }
  ETeam Winner() const { return m_eWinner; }
  // Seconds from the round's start to its end (or to now, while it runs).
  float RoundTime() const;
  const std::vector<Kill>& Kills() const { return m_pKills; }
  // Every fighter of the battle (those with a result record and everyone who
  // killed or fell), team A first, then team B, each by id.
  std::vector<Fighter> Fighters() const;

  // The winner, the round time and the table. A round that has not ended
  // says so in place of the winner.
  void WriteResult() const;

 private:
  // A fighter's name and team as the battle knows them now.
  Fighter& Remember(const Character& character);
  std::string Describe(int32_t iId) const;

  std::ostream& m_Out;
  bool m_bKillLines;
  bool m_bListening = false;
  bool m_bRoundEnded = false;
  ETeam m_eWinner = ETeam::None;
  float m_fRoundEndAt = 0.0f;
  std::vector<Kill> m_pKills;
  std::map<int32_t, Fighter> m_pFighters;
};

}  // namespace torvane
