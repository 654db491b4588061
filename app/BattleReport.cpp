/*
 * Gathers a battle's deaths and its round end from the BattleListener callbacks and turns them
 * into printed lines and a final table. Begin clears the state and installs the report as the
 * listener, OnDeath and OnRoundEnd then fill a kill list and a map of fighters by id, and End
 * takes the report out again. Remember refreshes that map while the characters are at hand, so
 * Describe and WriteResult work from stored names and teams. Times are differences between the
 * game clock and the current Match's round start.
 */
#include "app/BattleReport.h"

#include <algorithm>
#include <cstdio>

#include "actors/Character.h"
#include "content/Item.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/EnumNames.h"

namespace torvane {

namespace {

// Fixed decimals and widths: the same battle prints the same bytes.
std::string Seconds(float fSeconds) {
  char sText[32];
  std::snprintf(sText, sizeof sText, "%.2f", static_cast<double>(fSeconds));
  return sText;
}

// Text already at or over the width comes back uncut, so a long id pushes its row right but loses
// no digits. Padded("12", 7, true) gives five spaces, then 12.
std::string Padded(const std::string& sText, std::size_t iWidth, bool bRight = false) {
  if (sText.size() >= iWidth) return sText;
  const std::string sPad(iWidth - sText.size(), ' ');
  return bRight ? sPad + sText : sText + sPad;
}

// With no match the start counts as 0, so times are then plain game time.
float RoundStartTime() {
  const Match* pMatch = Match::Instance;
  return pMatch ? pMatch->m_fRoundStartTime : 0.0f;
}

int TeamOrder(ETeam eTeam) {
  switch (eTeam) {
    case ETeam::TeamA: return 0;
    case ETeam::TeamB: return 1;
    default: return 2;
  }
}

}  // namespace

BattleReport::BattleReport(std::ostream& out, bool bKillLines) : m_Out(out), m_bKillLines(bKillLines) {}

// The listener slot holds a plain pointer, so it must not outlive the report.
BattleReport::~BattleReport() { End(); }

void BattleReport::Begin() {
  m_bRoundEnded = false;
  m_eWinner = ETeam::None;
  m_fRoundEndAt = 0.0f;
  m_pKills.clear();
  m_pFighters.clear();
  m_bListening = true;
  BattleListener::Set(this);
}

void BattleReport::End() {
  if (!m_bListening) return;
  m_bListening = false;
  // Another listener may have taken the slot since Begin; clearing it then would cut that one off.
  if (BattleListener::Get() == this) BattleListener::Set(nullptr);
}

BattleReport::Fighter& BattleReport::Remember(const Character& character) {
  // A new id gets an entry with zero counts; a known one keeps its counts and has team and name
  // refreshed. References into a std::map survive later insertions.
  Fighter& fighter = m_pFighters[character.m_iId];
  fighter.iId = character.m_iId;
  fighter.eTeam = character.m_eTeam;
  std::string sName;
  if (const GameManager* pGameManager = GameManager::Instance)
    if (const auto found = pGameManager->m_pMatchSettleDataDict.find(character.m_iId);
        found != pGameManager->m_pMatchSettleDataDict.end())
      sName = found->second.m_sName;
  // Without a head label the kind names it.
  fighter.sName = sName.empty() ? EnumToString(character.m_eCharacterType) : sName;
  return fighter;
}

std::string BattleReport::Describe(int32_t iId) const {
  const auto found = m_pFighters.find(iId);
  if (found == m_pFighters.end()) return "#" + std::to_string(iId);
  return found->second.sName + " (" + EnumToString(found->second.eTeam) + " #" + std::to_string(iId) + ")";
}

void BattleReport::OnDeath(const Character& victim, const Character* pKiller, bool bHeadshot) {
  // What falls after the round's end (rounds still in flight) is not the round's.
  if (m_bRoundEnded) return;
  Kill kill;
  kill.fTime = GameManager::m_fTime - RoundStartTime();
  kill.iVictimId = victim.m_iId;
  kill.bHeadshot = bHeadshot;
  // Deaths without a killer count here too, so total deaths can exceed total kills.
  ++Remember(victim).iDeaths;
  if (pKiller != nullptr) {
    kill.bHasKiller = true;
    kill.iKillerId = pKiller->m_iId;
    ++Remember(*pKiller).iKills;
    const Item* pWeapon = pKiller->m_pAcitveItem.Get();
    kill.sWeapon = pWeapon ? EnumToString(pWeapon->m_eItemType) : "bare hands";
  }
  // Stored before the quiet return, so Kills() is complete even with kill lines off.
  m_pKills.push_back(kill);
  if (!m_bKillLines) return;
  m_Out << Padded(Seconds(kill.fTime), 9, true) << " s  ";
  if (kill.bHasKiller)
    m_Out << Describe(kill.iKillerId) << " killed " << Describe(kill.iVictimId) << " with " << kill.sWeapon
          << (bHeadshot ? ", head shot" : "");
  else
    m_Out << Describe(kill.iVictimId) << " fell";
  m_Out << '\n';
}

void BattleReport::OnRoundEnd(ETeam eWinTeam) {
  // The first call fixes winner and time; later ones change nothing.
  if (m_bRoundEnded) return;
  m_bRoundEnded = true;
  m_eWinner = eWinTeam;
  m_fRoundEndAt = GameManager::m_fTime;
  // Those still on the field, by name and team as they end the round.
  if (const Match* pMatch = Match::Instance)
    for (const auto& [eTeam, pList] : pMatch->m_pAllCharacterDict)
      for (const Character* pCharacter : pList)
        if (pCharacter != nullptr) Remember(*pCharacter);
}

float BattleReport::RoundTime() const {
  return (m_bRoundEnded ? m_fRoundEndAt : GameManager::m_fTime) - RoundStartTime();
}

std::vector<BattleReport::Fighter> BattleReport::Fighters() const {
  // A copy, because the entries added below are for this result and must not enter the stored map.
  std::map<int32_t, Fighter> pAll = m_pFighters;
  // Fighters who neither killed nor fell still take part.
  if (const GameManager* pGameManager = GameManager::Instance)
    for (const auto& [iId, record] : pGameManager->m_pMatchSettleDataDict) {
      if (pAll.contains(iId)) continue;
      Fighter& fighter = pAll[iId];
      fighter.iId = iId;
      fighter.eTeam = record.m_eTeam;
      fighter.sName = record.m_sName.empty() ? "#" + std::to_string(iId) : record.m_sName;
    }
  std::vector<Fighter> pList;
  pList.reserve(pAll.size());
  for (const auto& [iId, fighter] : pAll) pList.push_back(fighter);
  std::stable_sort(pList.begin(), pList.end(), [](const Fighter& a, const Fighter& b) {
    // Team rank first, then id: TeamA #9 comes before TeamB #3, and other teams follow both.
    return TeamOrder(a.eTeam) != TeamOrder(b.eTeam) ? TeamOrder(a.eTeam) < TeamOrder(b.eTeam) : a.iId < b.iId;
  });
  return pList;
}

void BattleReport::WriteResult() const {
  if (m_bRoundEnded)
    m_Out << "Winner: " << (m_eWinner == ETeam::None ? std::string("none") : EnumToString(m_eWinner)) << '\n';
  else
    m_Out << "Winner: none, the round did not end\n";
  m_Out << "Round time: " << Seconds(RoundTime()) << " s\n";
  const std::vector<Fighter> pFighters = Fighters();
  m_Out << Padded("Team", 7) << Padded("Id", 7) << Padded("Kills", 7, true) << Padded("Deaths", 8, true)
        << "  Name\n";
  int32_t iKills = 0;
  int32_t iDeaths = 0;
  for (const Fighter& fighter : pFighters) {
    iKills += fighter.iKills;
    iDeaths += fighter.iDeaths;
    m_Out << Padded(EnumToString(fighter.eTeam), 7) << Padded(std::to_string(fighter.iId), 7)
          << Padded(std::to_string(fighter.iKills), 7, true) << Padded(std::to_string(fighter.iDeaths), 8, true)
          << "  " << fighter.sName << '\n';
  }
  // 14 spans the Team and Id columns, 7 each, so the totals sit under their own columns.
  m_Out << Padded("Total", 14) << Padded(std::to_string(iKills), 7, true) << Padded(std::to_string(iDeaths), 8, true)
        << "  " << pFighters.size() << " fighters\n";
}

}  // namespace torvane
