#pragma once
// What a battle tells one outside listener as it happens: each death, with its
// killer, on the hit that takes the victim's health to zero (where the game
// records the kill), and the end of the round with its winner. The
// program's battle report listens; the game runs the same with nobody
// listening. The listener is not owned and must outlive every battle it is
// set for (null unsets it).
//
//   class Report : public BattleListener { ... };
//   Report report;
//   BattleListener::Set(&report);   // ...battles...   BattleListener::Set(nullptr);

#include "match/MatchEnums.h"

namespace torvane {

class Character;

class BattleListener {
 public:
  static void Set(BattleListener* pListener) { s_pListener = pListener; }
  static BattleListener* Get() { return s_pListener; }

  // A hit took the victim's health to zero; pKiller is who dealt it (null
  // when nobody did), bHeadshot whether it struck the head. Called before the
  // killer's record counts the kill.
  virtual void OnDeath(const Character& victim, const Character* pKiller, bool bHeadshot) = 0;
  // The round ended with that team winning (None: no winner).
  virtual void OnRoundEnd(ETeam eWinTeam) = 0;

 protected:
  ~BattleListener() = default;

 private:
  static inline BattleListener* s_pListener = nullptr;
};

}  // namespace torvane
