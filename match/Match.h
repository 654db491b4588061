#pragma once
// The battle scene's runtime. MatchBase keeps, per team, the registries of
// what fights in the battle and answers the queries that AI tasks, skills
// and level objects ask many times a frame; Match is the scene's one match,
// reached through Match::Instance, which sets the battle up, runs its
// per-frame loop and ends the round by the mode's finish condition.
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
#include "content/PropEnums.h"
#include "core/OrderedSet.h"
#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/ExecutionOrder.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "story/StoryEnums.h"

namespace torvane {

class ActionClockBase;
class AudioListener;
class AbsorbBomb;
class Arrow;
class AssaultBuff;
class Beam;
class BeamImpact;
class BehaviorManager;
class BlindnessBuff;
class Blood;
class Bullet;
class ButtonSprite;
class Casing;
class CelerityBuff;
class CeleritySpell;
class CharacterPersist;
class Clone;
class ComplexProjectile;
class Earthshatter;
class EchoStomp;
class ElectronicGuard;
class EnergyShield;
class Explosion;
class FireBall;
class FlashExplosion;
class Flight;
class HeadBlood;
class HealBall;
class HealBuff;
class HealCircle;
class ImpactEffect;
class InfoUIProp;
class InfoUITown;
class Jet;
class Missile;
class Nothingness;
class ParticlePoolUnit;
class PinBall;
class PoisonBuff;
class PoisonGas;
class PoisonedDagger;
class Portal;
class Propulsion;
class PushBomb;
class PushBombHit;
class Rocket;
class RopeBolt;
class SacreBall;
class SelfExplosion;
class ShieldBolt;
class ShieldBuff;
class ShieldingField;
class SilenceBuff;
class SilenceSpell;
class SkillFlashbang;
class SkillLandmine;
class SkillMortar;
class Stealth;
class StunKnife;
class StunStar;
class Summon;
class TimeBomb;
class TrackBall;
class AdvantagePoint;
class AnimalDrivable;
class Character;
class CoverPoint;
class DoorTag;
class DropThing;
class FirstPoint;
class Flag;
class GameObject;
class Item;
class LevelUp;
class MountedWeapon;
class MovePoint;
class Noise;
class PhysicsPoint;
class Prop;
class QuestClickRecord;
class Role;
class SavePoint;
class StackItem;
class TeamPoint;
class Town;
class TransmitTrigger;
class TreasureBox;
class Vehicle;
class WildPoint;
template <class T>
class UnitPool;
template <class T>
class ObjectPool;

// State of the battle: the frame loop runs only in Start. End is never entered.
class MatchBase : public Component {
  TORVANE_COMPONENT(MatchBase)

  // The team keys that team-keyed registries hold, in the order every query
  // that gathers several teams walks them.
  static constexpr ETeam kTeamKeys[] = {ETeam::None, ETeam::TeamA, ETeam::TeamB};
  // The placed skill kinds the skill registry keeps per team.
  static constexpr EMagic kFirstPlacedMagic = EMagic::HealCircle;
  static constexpr EMagic kLastPlacedMagic = EMagic::AbsorbShield;

  // Makes the per-team keys of the registries (None, TeamA, TeamB; the skill
  // registry TeamA and TeamB with every placed skill kind); run by the match
  // when its scene starts, before the characters are set up.
  void InitData();

  // ---- Registry queries: each refills its own result list and returns it --
  // With bMates, the characters of eTeam; otherwise those of every other key
  // (None included). Characters that eTeam cannot see are left out unless
  // bIncludeInvisible.
  std::vector<Character*>& RefreshUsableCharacterList(ETeam eTeam, bool bMates, bool bIncludeInvisible);
  // The same query under a second name; it fills the same list.
  std::vector<Character*>& RefreshUsableCharacterListTwin(ETeam eTeam, bool bMates, bool bIncludeInvisible);
  // For None or with bMates the list of eTeam, otherwise those of every other key.
  std::vector<AnimalDrivable*>& RefreshUsableAnimalDrivableList(ETeam eTeam, bool bMates);
  std::vector<MountedWeapon*>& RefreshUsableMountedWeaponList(ETeam eTeam, bool bMates);
  // For None the empty vehicles once, whatever bMates says; otherwise the
  // vehicles of eTeam (bMates) or of every other key. The vehicle the caller
  // sits in (pDrivingVehicle, the caller's drivable when it is a vehicle) is
  // left out.
  std::vector<Vehicle*>& RefreshUsableVehicleList(ETeam eTeam, bool bMates, const Vehicle* pDrivingVehicle);
  // With bMates the towns of eTeam; otherwise the towns of every key that
  // eTeam's saved country is at war with (none without a saved country).
  std::vector<Town*>& RefreshUsableTownList(ETeam eTeam, bool bMates);
  std::vector<Town*>& GetAllTownList();
  // Live skill units of a kind: for None or with bMates those of eTeam,
  // otherwise those of every other team. Empty for a kind or team that the
  // registry does not keep.
  std::vector<Unit*>& RefreshMagicList(ETeam eTeam, EMagic eMagic, bool bMates);
  // None gives the prop registry itself (not a copy); any other kind gives
  // every prop of every kind (the kind does not filter).
  std::vector<Prop*>& RefreshPropList(EPropType ePropType);
  // Hides the character from the teams other than its own (of TeamA and
  // TeamB), and shows it again.
  void InvisibleAddToOtherTeam(Character* pCharacter);
  void InvisibleRemoveFromOtherTeam(Character* pCharacter);

  // ---- Look-ups: None, TeamA, TeamB lists in that order; the first wins ---
  Character* FindCharacter(ECharacterType eCharacterType) const;
  Character* FindCharacter(int32_t iId) const;
  // The first character of the type when it is a role; a first one that is
  // not a role gives null.
  Role* FindRole(ECharacterType eCharacterType) const;
  // By the definition's special role.
  Character* FindSpecialCharacter(ESpecialCharacter eSpecialCharacter) const;
  // By the definition's asset type.
  Character* FindCharacterByAssetType(ECharacterType eCharacterType) const;

  // ---- Selections over a caller's list; pSkip is left out -----------------
  // The greatest definition might; null for an empty list.
  static Character* GetMightCharacter(const std::vector<Character*>& pList, const Character* pSkip);
  // The smallest might among the negative ones; null when none is negative.
  static Character* GetMightMinCharacter(const Character* pSkip, const std::vector<Character*>& pList);
  // The smallest health rate below 1; null when all are at full health.
  static Character* GetHealthRateMinCharacter(const Character* pSkip, const std::vector<Character*>& pList);

  // ---- Per-role queries: the answer is kept in the role's cache slots -----
  // They read the registries of Match::Instance, whatever match is asked.
  // A cached character is reused while it lives; the role empties its slots
  // every sixth frame.
  Character* GetNearestCharacter(Role* pRole, bool bMates);
  Character* GetFarthestCharacter(Role* pRole, bool bMates);
  // The character nearest to the role's line of sight (smallest aim angle).
  Character* GetLookAtCharacter(Role* pRole, bool bMates);
  // The same over a given list, skipping characters that look at nothing; not cached.
  static Character* GetLookAtCharacter(Role* pRole, const std::vector<Character*>& pList);
  // The character whose line of sight points nearest to the role.
  Character* GetOtherLookAtCharacter(Role* pRole, bool bMates);
  // The role's AI destination unit when set, else its nearest rival.
  Unit* GetDestUnit(Role* pRole);
  // The nearest flag of the role's team (bMates) or of any other. Built where
  // the flag class is known (it is instantiated by its callers).
  template <class TFlag = Flag, class TRole>
  TFlag* GetNearestFlag(TRole* pRole, bool bMates);

  // Degrees between two directions; 0 when either is (nearly) zero.
  static float AngleBetween(Vector3 vA, Vector3 vB);
  // A character's aiming point: its position raised by its focus offset.
  static Vector3 FocusPoint(Unit* pUnit);

  // ---- Generic unit queries ----------------------------------------------
  // Nearest and farthest by squared distance, the first of equal ones. The
  // plain forms read positions through LocalPosCache and skip pUnit; the
  // quiet forms read the stored m_vLocalPosCache of units that do not move
  // and may return pUnit itself. Cached forms keep the answer in the caller's
  // slot (a T* or a Ref<T>); timed forms reuse it until interval seconds of
  // game time past stamp.
  template <class T>
  static T* GetNearestUnit(Unit* pUnit, const std::vector<T*>& pList) {
    return BestOf<T, false, false>(pUnit, pList);
  }
  template <class T>
  static T* GetNearestUnit(Unit* pUnit, const OrderedSet<T*>& pSet) {
    return BestOf<T, false, false>(pUnit, pSet);
  }
  template <class T, class S>
  static T* GetNearestUnitCache(Unit* pUnit, const OrderedSet<T*>& pSet, S& pSlot) {
    return Cached<T>(pSlot, [&] { return BestOf<T, false, false>(pUnit, pSet); });
  }
  template <class T, class S>
  static T* GetNearestUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot) {
    return Cached<T>(pSlot, [&] { return BestOf<T, false, false>(pUnit, pList); });
  }
  template <class T, class S>
  static T* GetNearestUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot, float& fStamp, float fInterval) {
    return TimedCached<T>(pSlot, fStamp, fInterval, [&] { return BestOf<T, false, false>(pUnit, pList); });
  }
  template <class T>
  static T* GetNearestQuietUnit(Unit* pUnit, const std::vector<T*>& pList) {
    return BestOf<T, true, false>(pUnit, pList);
  }
  template <class T>
  static T* GetNearestQuietUnit(Unit* pUnit, const OrderedSet<T*>& pSet) {
    return BestOf<T, true, false>(pUnit, pSet);
  }
  template <class T, class S>
  static T* GetNearestQuietUnitCache(Unit* pUnit, const OrderedSet<T*>& pSet, S& pSlot) {
    return Cached<T>(pSlot, [&] { return BestOf<T, true, false>(pUnit, pSet); });
  }
  template <class T, class S>
  static T* GetNearestQuietUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot) {
    return Cached<T>(pSlot, [&] { return BestOf<T, true, false>(pUnit, pList); });
  }
  template <class T, class S>
  static T* GetNearestQuietUnitCache(Unit* pUnit, const OrderedSet<T*>& pSet, S& pSlot, float& fStamp,
                                     float fInterval) {
    return TimedCached<T>(pSlot, fStamp, fInterval, [&] { return BestOf<T, true, false>(pUnit, pSet); });
  }
  template <class T, class S>
  static T* GetNearestQuietUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot, float& fStamp,
                                     float fInterval) {
    return TimedCached<T>(pSlot, fStamp, fInterval, [&] { return BestOf<T, true, false>(pUnit, pList); });
  }
  template <class T>
  static T* GetFarthestUnit(Unit* pUnit, const std::vector<T*>& pList) {
    return BestOf<T, false, true>(pUnit, pList);
  }
  template <class T, class S>
  static T* GetFarthestUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot) {
    return Cached<T>(pSlot, [&] { return BestOf<T, false, true>(pUnit, pList); });
  }
  template <class T, class S>
  static T* GetFarthestUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot, float& fStamp, float fInterval) {
    return TimedCached<T>(pSlot, fStamp, fInterval, [&] { return BestOf<T, false, true>(pUnit, pList); });
  }
  template <class T>
  static T* GetFarthestQuietUnit(Unit* pUnit, const std::vector<T*>& pList) {
    return BestOf<T, true, true>(pUnit, pList);
  }
  template <class T>
  static T* GetFarthestQuietUnit(Unit* pUnit, const OrderedSet<T*>& pSet) {
    return BestOf<T, true, true>(pUnit, pSet);
  }
  template <class T, class S>
  static T* GetFarthestQuietUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot) {
    return Cached<T>(pSlot, [&] { return BestOf<T, true, true>(pUnit, pList); });
  }
  template <class T, class S>
  static T* GetFarthestQuietUnitCache(Unit* pUnit, const OrderedSet<T*>& pSet, S& pSlot, float& fStamp,
                                      float fInterval) {
    return TimedCached<T>(pSlot, fStamp, fInterval, [&] { return BestOf<T, true, true>(pUnit, pSet); });
  }
  template <class T, class S>
  static T* GetFarthestQuietUnitCache(Unit* pUnit, const std::vector<T*>& pList, S& pSlot, float& fStamp,
                                      float fInterval) {
    return TimedCached<T>(pSlot, fStamp, fInterval, [&] { return BestOf<T, true, true>(pUnit, pList); });
  }
  // Every unit of the list strictly within fRadius, in list order, into pOut
  // (emptied first; pUnit skipped). pOut may be the list itself.
  template <class T, class Out>
  static Out& GetRangeUnit(Unit* pUnit, const std::vector<T*>& pList, float fRadius, Out& pOut) {
    const Vector3 vFrom = pUnit->LocalPosCache();
    return RangeOf(
        pList, fRadius * fRadius, pOut, [&](T* p) { return (p->LocalPosCache() - vFrom).sqrMagnitude(); }, pUnit);
  }
  template <class T, class Out>
  static Out& GetRangeUnit(Vector3 vPoint, const std::vector<T*>& pList, float fRadius, Out& pOut) {
    return RangeOf(
        pList, fRadius * fRadius, pOut, [&](T* p) { return (p->LocalPosCache() - vPoint).sqrMagnitude(); }, nullptr);
  }
  template <class T, class Out>
  static Out& GetRangeQuietUnit(Unit* pUnit, const std::vector<T*>& pList, float fRadius, Out& pOut) {
    const Vector3 vFrom = pUnit->LocalPosCache();
    return RangeOf(
        pList, fRadius * fRadius, pOut, [&](T* p) { return (p->m_vLocalPosCache - vFrom).sqrMagnitude(); }, nullptr);
  }
  // Whether a timed cache is due: true (stamp now, slot emptied) when the
  // slot is empty or interval seconds have passed since stamp; the caller
  // then searches again.
  template <class S>
  static bool NearestQuietUnitCacheOvertime(S& pSlot, float& fStamp, float fInterval) {
    if (SlotGet(pSlot) != nullptr && fStamp > Now() - fInterval) return false;
    fStamp = Now();
    pSlot = nullptr;
    return true;
  }

  // Whether the point lies in the box of half extents vSize around vCenter
  // turned by qRotation (lower faces open, upper faces closed).
  static bool InsideBox(Vector3 vPoint, Vector3 vCenter, Vector3 vSize, Quaternion qRotation);

  // Characters of each team, from their set-up until their removal.
  std::map<ETeam, std::vector<Character*>> m_pAllCharacterDict;
  // Characters that the key team cannot see.
  std::map<ETeam, OrderedSet<Character*>> m_pInvisibleCharacterDict;
  // Rideable animals by their rider's team (None: free).
  std::map<ETeam, std::vector<AnimalDrivable*>> m_pAllAnimalDrivableDict;
  std::map<ETeam, std::vector<MountedWeapon*>> m_pAllMountedWeaponDict;
  // Vehicles by team (None: empty vehicles).
  std::map<ETeam, std::vector<Vehicle*>> m_pAllVehicleDict;
  // Towns of the large map by owning team.
  std::map<ETeam, std::vector<Town*>> m_pAllTownDict;
  // Live placed skill units by caster team and skill kind.
  std::map<ETeam, std::map<EMagic, std::vector<Unit*>>> m_pAllMagicDict;
  // Items lying in the world without an owner; they add and remove themselves.
  OrderedSet<Item*> m_pAllNoOwnerItemHashSet;
  std::vector<Prop*> m_pAllPropList;
  std::map<EPropType, std::vector<Prop*>> m_pAllPropDict;
  // Scratch lists lent to callers (range queries of skills, AI and level objects).
  std::vector<Unit*> m_pCacheList;
  std::vector<Unit*> m_pResultUnitList;
  std::vector<Prop*> m_pResultPropList;
  std::vector<Character*> m_pResultCharacterList;
  std::vector<Character*> m_pCacheCharacterList;
  std::vector<AnimalDrivable*> m_pResultAnimalDrivableList;
  std::vector<MountedWeapon*> m_pResultMountedWeaponList;
  std::vector<Vehicle*> m_pResultVehicleList;
  std::vector<Town*> m_pResultTownList;

 private:
  // The game clock that timed caches compare with.
  static float Now();

  template <class T>
  static T* SlotGet(T* p) {
    return p;
  }
  template <class T>
  static T* SlotGet(const Ref<T>& p) {
    return p.Get();
  }

  template <class T, bool bQuiet, bool bFarthest, class Range>
  static T* BestOf(Unit* pUnit, const Range& candidates) {
    T* pBest = nullptr;
    float fBest = bFarthest ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    const Vector3 vFrom = pUnit->LocalPosCache();
    for (T* pCandidate : candidates) {
      if (pCandidate == nullptr) continue;
      if (!bQuiet && static_cast<Unit*>(pCandidate) == pUnit) continue;
      const Vector3 vAt = bQuiet ? pCandidate->m_vLocalPosCache : pCandidate->LocalPosCache();
      const float fSqr = (vAt - vFrom).sqrMagnitude();
      if (bFarthest ? fSqr > fBest : fSqr < fBest) {
        fBest = fSqr;
        pBest = pCandidate;
      }
    }
    return pBest;
  }

  template <class T, class S, class Compute>
  static T* Cached(S& pSlot, Compute compute) {
    if (T* pHeld = SlotGet(pSlot)) return pHeld;
    T* pFound = compute();
    if (pFound != nullptr) pSlot = pFound;
    return pFound;
  }

  template <class T, class S, class Compute>
  static T* TimedCached(S& pSlot, float& fStamp, float fInterval, Compute compute) {
    if (T* pHeld = SlotGet(pSlot); pHeld != nullptr && Now() - fInterval < fStamp) return pHeld;
    T* pFound = compute();
    if (pFound != nullptr) fStamp = Now();
    pSlot = pFound;
    return pFound;
  }

  // fSqrOf gives a candidate's squared distance; pSkip (may be null) is left out.
  template <class T, class Out, class SqrOf>
  static Out& RangeOf(const std::vector<T*>& pList, float fSqrRadius, Out& pOut, SqrOf fSqrOf, const Unit* pSkip) {
    const auto within = [&](T* p) {
      return p != nullptr && static_cast<const Unit*>(p) != pSkip && fSqrOf(p) < fSqrRadius;
    };
    if (static_cast<const void*>(&pList) == static_cast<const void*>(&pOut)) {
      // Filtering a list into itself: keep what passes, in order.
      std::erase_if(pOut, [&](auto* p) { return !within(static_cast<T*>(p)); });
      return pOut;
    }
    pOut.clear();
    for (T* p : pList)
      if (within(p)) pOut.push_back(p);
    return pOut;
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

  // The set-up of a battle, run once as the match starts: battle ids from
  // 20001, who the player is, the round time, the AI count, the roster pair
  // of the scene for the two sides, then both teams spawned (at once at
  // their flags, or in kill-all waves with reserves), each level-select
  // choice used up where it served, the camera's yaw and the quality preset.
  void MatchReady();
  // Brings a fallen character back: a character of the kind's pool set up
  // again with the revive flag at a flag of its team (else the scene's first
  // flag; next to the first living team A character in the kill-all mode).
  // The given position is not used; with no place at all the revive is
  // skipped and reported. The player and saved mates get their saved record
  // back. Roles run it from their revive clock.
  void Revive(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
              std::shared_ptr<std::vector<std::shared_ptr<StackItem>>> pStackItemList);

  // The only way a character comes into a battle: one from the pool of its
  // definition's asset kind (taken inactive, lifetime 0), set up by its Init
  // with these arguments unchanged. Null, with one error, for a kind without
  // a definition or pool; the caller goes on without it.
  Character* CreateCharacter(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition,
                             Quaternion qRotation, bool bRevive, bool bSecond,
                             const std::vector<std::shared_ptr<StackItem>>* pStackItemList,
                             const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon);

  // What the prewarm takes from the busiest pools for a battle of N
  // characters, and the path-finding budget for it.
  struct PrewarmCounts {
    int32_t m_iBlood = 0;
    int32_t m_iHeadBlood = 0;
    int32_t m_iExplosion = 0;
    int32_t m_iBigCasing = 0;
    int32_t m_iRocket = 0;
    int32_t m_iImpactConcrete = 0;
    int32_t m_iBullet = 0;
    int32_t m_iArrow = 0;
    int32_t m_iTreasureBox = 0;
  };
  static PrewarmCounts GetPrewarmCounts(int32_t iCharacterCount);
  static int32_t GetPathfindingIterations(int32_t iCharacterCount);

  // ---- Frame loop, finish conditions, round end and match services -------
  // Counts the round time down and ends the round by the mode's rule: the
  // scene's flag mode every 360th frame, the level selection's kill-all
  // mode (with its wave refills, run in the same frame even when the round
  // has just ended), or the scene's defend mode. Run by the frame loop.
  void CheckMatchCondition();
  // Ends the round with the winner (None: nobody wins): the result panel
  // opens and every character stops. Only a running round ends; a later
  // call (a late projectile, the player's death) does nothing.
  void RoundEnd(ETeam eWinTeam);
  // The role becomes the player: its team is the player's, the camera rig
  // follows it (or the model of the animal it rides) and keeps its distance.
  void SetSelectedRole(Role* pRole);
  // The HUD stops driving the player; the player fields stay.
  void RemoveSelectedRole();
  // The camera's follow point at the player's focus height (lower while crouching).
  void FollowTransOffset();
  // Switches the sound off for seconds of game time (a flash-bang's
  // blindness); nothing without an audio listener in the scene.
  Routine Mute(float fSeconds);
  // The character dies after the delay in game time; it drops nothing.
  Routine KillCharacterDelay(Character* pCharacter, float fDelay);
  // The player's current glamour and fortune; 0 without a player.
  int32_t MaxGlamourInTeam() const;
  int32_t MaxFortuneInTeam() const;
  // Empties the registries and the pools' stacks when the match goes (the
  // pooled objects go with the scene).
  void SceneDataCollect();

  // ---- Rosters and kill-all waves -----------------------------------------
  // The kill-all wave spawners. Without bRefill (the set-up) the wave keeps
  // its last MaxPlayerCount entries and the others go to the reserve, the
  // wave's first entry last; with it (a refill) half the field plus one
  // come from the reserve's end (all of a reserve that holds half or fewer).
  // Then every wave entry spawns with a new instance id at the team's flags
  // in turn, or, for the siege form, at the team points.
  void SpawnWave(bool bRefill, ETeam eTeam, std::vector<ECharacterType>& pWaveList,
                 std::vector<ECharacterType>& pReserveList);
  void SpawnWaveAtTeamPoints(bool bRefill, ETeam eTeam, std::vector<ECharacterType>& pWaveList,
                             std::vector<ECharacterType>& pReserveList);
  // The random entries the level selection's "random" kind draws from, per team.
  static const std::vector<ECharacterType>& RandomCharacterList(ETeam eTeam);

  // One pool per asset kind; every kind maps to the pool of its asset kind.
  std::map<ECharacterType, std::shared_ptr<UnitPool<Character>>> m_pCharacterPoolDict;
  std::map<EItemType, std::shared_ptr<UnitPool<Item>>> m_pItemTypePoolDict;
  // The scene's behaviour-tree manager, through which the roles' AI ticks.
  Ref<BehaviorManager> m_pBehaviorManager;
  // Next id of a roster character outside the kill-all mode.
  int32_t m_iCharacterIdIndex = 0;
  float m_fRoundStartTime = 0.0f;
  float m_fFPS = 0.0f;
  static inline bool m_bIsVisableTick = false;
  // HUD icon sets, registered at their wake-up.
  std::vector<ButtonSprite*> m_pButtonSpriteList;
  // Town and prop labels.
  std::shared_ptr<ObjectPool<InfoUITown>> m_pInfoUITownPool;
  std::shared_ptr<ObjectPool<InfoUIProp>> m_pInfoUIPropPool;
  // Kill-all mode: who still waits to spawn per team, and the wave a refill spawns.
  std::vector<ECharacterType> m_pTeamAReserveList;
  std::vector<ECharacterType> m_pTeamBReserveList;
  std::vector<Vector3> m_pWavePosList;
  std::vector<ECharacterType> m_pWaveList;
  // Round-robin indices into the teams' flags (or team points) for wave spawns.
  int32_t m_iTeamAFlagIndex = -1;
  int32_t m_iTeamBFlagIndex = -1;
  ETeam m_eTeamAPointSide = ETeam::None;
  ETeam m_eTeamBPointSide = ETeam::None;
  // A level-select skill was chosen for either side.
  bool m_bHaveCustomMagic = false;
  // The pooled effects, projectiles, skill units and buffs, made empty with
  // the match. A pool whose unit kind is not in the game yet stays null.
  std::shared_ptr<UnitPool<Noise>> m_pNoisePool;
  std::shared_ptr<UnitPool<Blood>> m_pBloodPool;
  std::shared_ptr<UnitPool<HeadBlood>> m_pHeadBloodPool;
  std::shared_ptr<UnitPool<ImpactEffect>> m_pImpactConcretePool;
  std::shared_ptr<UnitPool<Explosion>> m_pExplosionPool;
  std::shared_ptr<UnitPool<FlashExplosion>> m_pFlashExplosionPool;
  std::shared_ptr<UnitPool<PoisonGas>> m_pPoisonGasPool;
  std::shared_ptr<UnitPool<Casing>> m_pBigCasingPool;
  std::shared_ptr<UnitPool<TreasureBox>> m_pTreasureBoxPool;
  std::shared_ptr<UnitPool<Arrow>> m_pArrowPool;
  std::shared_ptr<UnitPool<Bullet>> m_pBulletPool;
  std::shared_ptr<UnitPool<Rocket>> m_pRocketPool;
  std::shared_ptr<UnitPool<Bullet>> m_pEnergyBulletPool;
  std::shared_ptr<UnitPool<Bullet>> m_pGammaBulletPool;
  std::shared_ptr<UnitPool<Rocket>> m_pEnergyRocketPool;
  std::shared_ptr<UnitPool<Beam>> m_pBeamPool;
  std::shared_ptr<UnitPool<BeamImpact>> m_pBeamImpactPool;
  std::shared_ptr<UnitPool<Missile>> m_pMissilePool;
  std::shared_ptr<UnitPool<LevelUp>> m_pLevelUpPool;
  std::shared_ptr<UnitPool<FireBall>> m_pFireBallPool;
  std::shared_ptr<UnitPool<HealCircle>> m_pHealCirclePool;
  std::shared_ptr<UnitPool<StunKnife>> m_pStunKnifePool;
  std::shared_ptr<UnitPool<EchoStomp>> m_pEchoStompPool;
  std::shared_ptr<UnitPool<ParticlePoolUnit>> m_pFlashBackPool;
  std::shared_ptr<UnitPool<EnergyShield>> m_pEnergyShieldPool;
  std::shared_ptr<UnitPool<Earthshatter>> m_pEarthshatterPool;
  std::shared_ptr<UnitPool<Jet>> m_pJetPool;
  std::shared_ptr<UnitPool<ShieldingField>> m_pShieldingFieldPool;
  std::shared_ptr<UnitPool<Summon>> m_pSummonPool;
  std::shared_ptr<UnitPool<Clone>> m_pClonePool;
  std::shared_ptr<UnitPool<SkillMortar>> m_pSkillMortarPool;
  std::shared_ptr<UnitPool<CeleritySpell>> m_pCeleritySpellPool;
  std::shared_ptr<UnitPool<HealBall>> m_pHealBallPool;
  std::shared_ptr<UnitPool<PoisonedDagger>> m_pPoisonedDaggerPool;
  std::shared_ptr<UnitPool<PushBomb>> m_pPushBombPool;
  std::shared_ptr<UnitPool<PushBombHit>> m_pPushBombHitPool;
  std::shared_ptr<UnitPool<AbsorbBomb>> m_pAbsorbBombPool;
  std::shared_ptr<UnitPool<RopeBolt>> m_pRopeBoltPool;
  std::shared_ptr<UnitPool<SkillLandmine>> m_pSkillLandminePool;
  std::shared_ptr<UnitPool<SkillFlashbang>> m_pSkillFlashbangPool;
  std::shared_ptr<UnitPool<Stealth>> m_pStealthPool;
  std::shared_ptr<UnitPool<SilenceSpell>> m_pSilencePool;
  std::shared_ptr<UnitPool<ShieldBolt>> m_pShieldBoltPool;
  std::shared_ptr<UnitPool<ParticlePoolUnit>> m_pShieldBoltImpactPool;
  std::shared_ptr<UnitPool<SelfExplosion>> m_pSelfExplosionPool;
  std::shared_ptr<UnitPool<SacreBall>> m_pSacreBallPool;
  std::shared_ptr<UnitPool<ParticlePoolUnit>> m_pSupportTeleportationPool;
  std::shared_ptr<UnitPool<Propulsion>> m_pPropulsionPool;
  std::shared_ptr<UnitPool<TrackBall>> m_pTrackBallPool;
  std::shared_ptr<UnitPool<PinBall>> m_pPinBallPool;
  std::shared_ptr<UnitPool<Portal>> m_pPortalPool;
  std::shared_ptr<UnitPool<ElectronicGuard>> m_pElectronicGuardPool;
  std::shared_ptr<UnitPool<ComplexProjectile>> m_pFlameThrowerPool;
  std::shared_ptr<UnitPool<Flight>> m_pFlightPool;
  std::shared_ptr<UnitPool<TimeBomb>> m_pTimeBombPool;
  std::shared_ptr<UnitPool<Explosion>> m_pTimeBombImpactPool;
  std::shared_ptr<UnitPool<HealBuff>> m_pHealBuffPool;
  std::shared_ptr<UnitPool<CelerityBuff>> m_pCelerityBuffPool;
  std::shared_ptr<UnitPool<PoisonBuff>> m_pPoisonBuffPool;
  std::shared_ptr<UnitPool<StunStar>> m_pStunStarPool;
  std::shared_ptr<UnitPool<SilenceBuff>> m_pSilenceBuffPool;
  std::shared_ptr<UnitPool<ShieldBuff>> m_pShieldBuffPool;
  std::shared_ptr<UnitPool<AssaultBuff>> m_pAssaultBuffPool;
  std::shared_ptr<UnitPool<Nothingness>> m_pNothingnessPool;
  std::shared_ptr<UnitPool<BlindnessBuff>> m_pBlindnessBuffPool;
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

  // Level objects; each registers itself and leaves on its removal.
  std::vector<Noise*> m_pAllNoiseList;
  std::vector<Flag*> m_pAllFlagList;
  // Live damaging objects: rockets, grenades and thrown items, gas clouds,
  // flash-bangs, mortar shells.
  OrderedSet<Unit*> m_pAllDamageUnitHashSet;
  std::vector<CoverPoint*> m_pAllCoverPointList;
  std::vector<WildPoint*> m_pAllWildPointList;
  std::vector<AdvantagePoint*> m_pAllAdvantagePointList;
  std::vector<PhysicsPoint*> m_pAllPhysicsPointList;
  std::vector<SavePoint*> m_pAllSavePointList;
  std::vector<FirstPoint*> m_pAllFirstPointList;
  std::map<ECharacterType, MovePoint*> m_pAllMovePointDict;
  // Keys None, TeamA and TeamB from the match's wake-up.
  std::map<ETeam, std::vector<TeamPoint*>> m_pAllTeamPointDict;
  std::vector<TransmitTrigger*> m_pAllTransmitTriggerList;
  std::vector<DoorTag*> m_pAllDoorTagList;
  std::map<EQuestType, std::vector<Unit*>> m_pAllQuestCompletePosDict;
  std::map<EQuestType, std::vector<GameObject*>> m_pAllQuestActiveGameObjectDict;
  std::map<EQuestType, std::shared_ptr<QuestClickRecord>> m_pUIClickQuestListenerDict;
  // Defended props of the Defend mode, from their start until disabled.
  std::vector<Unit*> m_pAllDefendUnitList;
  // The scene's audio listener, found by the first mute.
  Ref<AudioListener> m_pAudioListener;

 protected:
  // Becomes the scene's match (a second one destroys itself) and makes the
  // character and item pools of every kind with a definition.
  void Awake() override;
  // Turns the door tags into doors, resets the results and save clocks,
  // makes the registries' keys and sets the battle up with the HUD hidden.
  void Start() override;
  // The frame loop, only while running.
  void Update() override;
  void OnDestroy() override;

 private:
  static constexpr int32_t kLastPooledCharacterType = 21;
  static constexpr int32_t kLastPooledItemType = 849;

  void BuildCharacterAndItemPools();
  void StartDelay();
  // Takes the busiest pools' counts for this battle and parks them out of sight.
  void Prewarm(int32_t iCharacterCount);
  // Takes the base items' pre-create counts from their pools.
  void PreCreateItems();
  void SetHudCanvasActive(bool bActive);

  // The registered clocks as they were when the tick began.
  std::vector<ActionClockBase*> m_pActionClockTickList;
  // The set-up's quality preset waits for the first running frame.
  bool m_bApplyQualityLevel = false;

  // ---- Roster set-ups --------------------------------------------------------
  // Every mode but kill-all: each side's roster at once, at random flags of its places.
  void NormalSetUp(bool bRosterKnown);
  // Kill-all: the player at team A's first flag, then both teams' waves.
  void KillAllSetUp(bool bRosterKnown);
  // A side's count: the level selection's (used once) when it made one,
  // else the fallback; at most four fields' worth.
  static int32_t TakeLevelSelectCount(int32_t& iLevelSelectCount, int32_t iFallback, ETeam eTeam);
  // A roster type for the side, or None (reported) when it has nothing to draw from.
  ECharacterType DrawRosterType(ETeam eTeam, ECharacterType eChosen, bool bReport);
  // Moves entries between the wave and the reserve as SpawnWave tells.
  static void SplitWave(bool bRefill, std::vector<ECharacterType>& pWaveList,
                        std::vector<ECharacterType>& pReserveList);

  // ---- Doors: static copies far from the player, physical ones near -------
  // Keeps each door tag's object as the static door and gives it a hidden
  // physical copy (scene start).
  void MakeDoorUnits();
  // Every sixth frame with a player: near doors physical, rested doors static.
  void SwapDoors();

  static const RegisterComponent<Match> s_Registration;
  static const ExecutionOrder<Match> s_Order;
};

template <class TFlag, class TRole>
TFlag* MatchBase::GetNearestFlag(TRole* pRole, bool bMates) {
  auto& pSlot = bMates ? pRole->m_pNearestMateFlag : pRole->m_pNearestRivalFlag;
  if (TFlag* pHeld = SlotGet(pSlot)) return pHeld;
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return nullptr;
  TFlag* pBest = nullptr;
  float fBest = std::numeric_limits<float>::max();
  const Vector3 vFrom = pRole->LocalPosCache();
  for (TFlag* pFlag : pMatch->m_pAllFlagList) {
    if (pFlag == nullptr || pFlag->m_iId == pRole->m_iId || (pFlag->m_eTeam == pRole->m_eTeam) != bMates) continue;
    const float fSqr = (pFlag->m_vLocalPosCache - vFrom).sqrMagnitude();
    if (fSqr < fBest) {
      fBest = fSqr;
      pBest = pFlag;
    }
  }
  if (pBest != nullptr) pSlot = pBest;
  return pBest;
}

}  // namespace torvane
