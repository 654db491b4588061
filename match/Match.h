#pragma once
// The battle scene's runtime. MatchBase keeps, per team, the registries of
// what fights in the battle and answers the queries that AI tasks, skills
// and level objects ask many times a frame; Match is the scene's one match,
// reached through Match::Instance, which sets the battle up and runs its
// per-frame loop (starting with the action clocks).
//
// Query results are lists owned by the match and refilled by the next query
// of the same kind: read them at once, or copy them before calling code that
// may query again.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "actors/Unit.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "core/OrderedSet.h"
#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class ActionClockBase;
class Character;
class DropThing;
class Item;
class LevelUp;
class StackItem;
class TreasureBox;
class Role;
template <class T>
class UnitPool;

// State of the battle: the frame loop runs only in Start. End is never entered.
class MatchBase : public Component {
  TORVANE_COMPONENT(MatchBase)

  // Makes the per-team keys of the registries (None, TeamA, TeamB); run by
  // the match when its scene starts, before the characters are set up.
  void InitData();

  // With bMates, the characters of eTeam; otherwise those of every other key
  // (None included). Characters that eTeam cannot see are left out unless
  // bIncludeInvisible. The list is reused by the next call.
  std::vector<Character*>& RefreshUsableCharacterList(ETeam eTeam, bool bMates, bool bIncludeInvisible);
  // The first character (None, TeamA, TeamB lists in that order) whose
  // definition has that special role, or null.
  Character* FindSpecialCharacter(ESpecialCharacter eSpecialCharacter) const;

  // The unit of the list or set nearest to pUnit by squared distance (pUnit
  // itself skipped; the first of equally near ones), or null.
  template <class T>
  static T* GetNearestUnit(Unit* pUnit, const std::vector<T*>& pList) {
    return NearestOf<T>(pUnit, pList);
  }
  template <class T>
  static T* GetNearestUnit(Unit* pUnit, const OrderedSet<T*>& pSet) {
    return NearestOf<T>(pUnit, pSet);
  }

  // Characters of each team, from their set-up until their removal.
  std::map<ETeam, std::vector<Character*>> m_pAllCharacterDict;
  // Characters that the key team cannot see.
  std::map<ETeam, OrderedSet<Character*>> m_pInvisibleCharacterDict;
  // Items lying in the world without an owner; they add and remove themselves.
  OrderedSet<Item*> m_pAllNoOwnerItemHashSet;
  std::vector<Character*> m_pResultCharacterList;

 private:
  template <class T, class Range>
  static T* NearestOf(Unit* pUnit, const Range& candidates) {
    T* pNearest = nullptr;
    float fNearest = std::numeric_limits<float>::max();
    const Vector3 vFrom = pUnit->LocalPosCache();
    for (T* pCandidate : candidates) {
      if (pCandidate == nullptr || static_cast<Unit*>(pCandidate) == pUnit) continue;
      const float fSqr = (pCandidate->LocalPosCache() - vFrom).sqrMagnitude();
      if (fSqr < fNearest) {
        fNearest = fSqr;
        pNearest = pCandidate;
      }
    }
    return pNearest;
  }
};

class Match : public MatchBase {
  TORVANE_COMPONENT(Match)
  Match();
  ~Match() override;

  // The scene's match; null outside a battle scene.
  static inline Match* Instance = nullptr;

  // Asks every registered action clock, firing those whose countdown has
  // ended, then drops the clocks queued for removal. Part of the frame loop;
  // clocks may be armed, stopped or made by the actions it runs.
  void TickActionClocks();

  // The set-up of a battle, run once as the match starts: who the player
  // is, the round time, the AI count, the roster pair of the scene for the
  // two sides, the level selection's per-team choices used up, the camera's
  // yaw and the quality preset.
  void MatchReady();
  // Brings a fallen character back: a character of the kind's pool set up
  // again with the revive flag at the team's place (the first living team A
  // character in the kill-all mode). Roles run it from their revive clock.
  void Revive(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
              std::shared_ptr<std::vector<std::shared_ptr<StackItem>>> pStackItemList);

  // One pool per asset kind; every kind maps to the pool of its asset kind.
  std::map<ECharacterType, std::shared_ptr<UnitPool<Character>>> m_pCharacterPoolDict;
  std::map<EItemType, std::shared_ptr<UnitPool<Item>>> m_pItemTypePoolDict;
  // Loot boxes ("Common/TreasureBox") and level-up effects; made when the match wakes.
  std::shared_ptr<UnitPool<TreasureBox>> m_pTreasureBoxPool;
  std::shared_ptr<UnitPool<LevelUp>> m_pLevelUpPool;
  ETeam m_ePlayerTeam = ETeam::None;
  // The local player's role; none before it is spawned or without a player.
  Ref<Role> m_pPlayer;
  EMatchState m_eMatchState = EMatchState::None;
  // Round time left, in seconds; set at the set-up.
  float m_fRoundEndTime = 0.0f;
  // The roster lists the scene's roster pair gave team A and team B; the
  // roster set-up draws the sides' fighters from them.
  std::vector<ECharacterType> m_pTeamARosterList;
  std::vector<ECharacterType> m_pTeamBRosterList;
  // Registered action clocks, and those to drop at the end of the next tick.
  OrderedSet<ActionClockBase*> m_pActionClockBaseHashSet;
  OrderedSet<ActionClockBase*> m_pActionClockCleanHashSet;
  // Drop things that still hang; exists while a match does.
  static inline std::unique_ptr<OrderedSet<DropThing*>> m_pAllDropThingList;

 protected:
  // Becomes the scene's match (a second one destroys itself).
  void Awake() override;
  // Resets the results and save clocks, makes the registries' keys and
  // enters the running state.
  void Start() override;
  // The frame loop, only while running.
  void Update() override;
  void OnDestroy() override;

 private:
  void StartDelay();

  // The registered clocks as they were when the tick began.
  std::vector<ActionClockBase*> m_pActionClockTickList;
  // The set-up's quality preset waits for the first running frame.
  bool m_bApplyQualityLevel = false;

  static const RegisterComponent<Match> s_Registration;
};

}  // namespace torvane
