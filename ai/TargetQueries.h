#pragma once
// The target searches that movement, focus and distance tasks share: one
// function per kind of target, over the scene's match (Match::Instance) and
// the role's own caches. Every search finds nothing (null) outside a battle.
//
// Characters and other moving units are measured at their per-frame cached
// position (LocalPosCache); level points, items, props and towns at the
// position they stored (m_vLocalPosCache).
//
// Kinds whose classes a battle may not have yet (vehicles, rideable animals,
// mounted weapons, noises, props) are searched in TargetKinds.cpp only, so
// nothing else of the AI needs their classes; while a class is missing its
// registry holds nothing and the search finds nothing.

#include <string>
#include <unordered_set>
#include <vector>

#include "ai/AiEnums.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "core/OrderedSet.h"
#include "platform/Object.h"
#include "content/Item.h"
#include "platform/bt/Task.h"
#include "story/Town.h"

namespace torvane {

class AdvantagePoint;
class Character;
class CoverPoint;
class Item;
class Match;
class PathPoint;
class Role;
class Town;
class Unit;

namespace ai {

// ---- Characters (usable ones: of the role's side with bMate, else its rivals; invisible ones left out)
Character* NearestCharacter(Role& role, bool bMate);
Character* FarthestCharacter(Role& role, bool bMate);
// The first character of the type in the match.
Character* CharacterOfType(ECharacterType eType);
Role* Player();
Character* Leader(Role& role);
// The greatest definition might of the side, the role left out.
Character* MightCharacter(Role& role, bool bMate);
// The lowest health rate below 1 of the side, the role left out.
Character* HealthRateMinCharacter(Role& role, bool bMate);
// A random usable character within fDistance (of all usable ones when none
// is in range), kept in the role's nearest-rival slot.
Character* RangeCharacter(Role& role, bool bMate, float fDistance);
// The role's wounded-character cache; when empty, the nearest character of
// the side below fHealthRate of its maximum health (with bMate the role
// itself and mates being treated left out), stored in that cache.
Unit* NearestHealthRateLessCharacter(Role& role, bool bMate, float fHealthRate);
// The first usable character (the role left out with bMate) whose active
// item's asset type is in the set.
Character* ActiveAssetItemTypeCharacter(Role& role, bool bMate, const std::unordered_set<EItemType>& pTypes);
// The character's last hitter: Mate the team-mate, Rival the rival, None or
// All the mate when there is one, else the rival.
Character* Hostility(Character& character, ERelationType eRelation);
// Riding or driving something.
bool IsDriving(const Character& character);

// ---- Level objects
Unit* NearestDefendUnit(Role& role);
Unit* NearestDropThing(Role& role);
Unit* NearestPhysicsPoint(Role& role);
// Nearest damaging unit, through the role's cache.
Unit* NearestGrenade(Role& role);
// The marked unit of the quest started last.
Unit* QuestMarkUnit();
// A random cover point of the match (null for none).
CoverPoint* RandomCoverPoint();
CoverPoint* NearestCoverPoint(Role& role);
CoverPoint* FarthestCoverPoint(Role& role);
// The cover point farthest from the character (not cached).
CoverPoint* FarthestCoverPointFrom(Unit& from);
AdvantagePoint* NearestAdvantagePoint(Role& role);
// The nearest advantage point, cached in the role's range slot.
AdvantagePoint* NearestRangeAdvantagePoint(Role& role);
// The role's range advantage point; chosen at random among those within
// fDistance (the nearest one when none is) while the role has none.
AdvantagePoint* RangeAdvantagePoint(Role& role, float fDistance);
// The nearest point of the role's own path; cached when bCache.
PathPoint* NearestPathPoint(Role& role, bool bCache);
Unit* NearestFlag(Role& role, bool bMate);
// Nearest town of the side through the role's timed mate or rival town cache.
Town* NearestTown(Role& role, bool bMate);
// Nearest live skill unit of the kind of the side (not cached).
Unit* NearestMagic(Role& role, EMagic eMagic, bool bMate);

// ---- Items lying in the world without an owner
// The candidates of a type: the match's set itself for None, else pResult
// refilled with the items of that type.
const OrderedSet<Item*>& NoOwnerItemsOfType(EItemType eType, OrderedSet<Item*>& pResult);
// The same by root type (a bit of the item's root mask).
const OrderedSet<Item*>& NoOwnerItemsOfRootType(ERootItemType eRootType, OrderedSet<Item*>& pResult);
// Nearest of the candidates through the role's untimed item cache: a cached
// item is kept whatever its type.
Item* NearestNoOwnerItem(Role& role, const OrderedSet<Item*>& pCandidates);
Item* FarthestNoOwnerItem(Role& role, const OrderedSet<Item*>& pCandidates);
// Nearest of the candidates through the cache of the root type's family
// (Primary, Melee and Medicine have timed caches, the rest the item cache).
Item* NearestNoOwnerItemRootType(Role& role, ERootItemType eRootType, const OrderedSet<Item*>& pCandidates);
// Ammunition for the active item, through the role's timed ammunition cache:
// null without an active item, or when a due refresh finds that the item
// consumes nothing; pResult holds the candidates between refreshes.
Item* NearestPrimaryAmmo(Role& role, OrderedSet<Item*>& pResult);

// ---- Kinds that may not be in the battle yet (TargetKinds.cpp)
Unit* NearestEmptyVehicle(Role& role);
// Of the role's side or its rivals, the vehicle the role drives left out; not cached.
Unit* NearestVehicle(Role& role, bool bMate);
Unit* NearestEmptyAnimalDrivable(Role& role);
Unit* NearestEmptyMountedWeapon(Role& role);
Unit* NearestNoise(Role& role);
// Through the role's timed prop cache.
Unit* NearestProp(Role& role, EPropType ePropType);
// The prop's squared radius; 0 for anything else.
float PropSqrRadius(Unit* pProp);
// Speeds up or slows down what the role drives; false when it drives nothing.
bool AccelerateDrivable(Role& role, bool bFaster);

// ---- Authored names (unknown names reported once, naming tree and task)
// Item type names, each an EItemType; unknown ones are left out.
std::unordered_set<EItemType> ParseItemTypes(const Task& task, const std::vector<std::string>& pNames);
// Empty names mean None.
EPropType ParsePropType(const Task& task, const std::string& sName);
EItemType ParseItemType(const Task& task, const std::string& sName);

// The living hitter of pOf chosen by eRelation; eResult says whether there is one.
Character* LivingHostility(Character* pOf, ERelationType eRelation, TaskStatus& eResult);

// ---- Authored filters that movement, focus and distance tasks share

// Ownerless items of the type m_sItemType names (empty: any type).
struct NoOwnerItemOfType {
  // The name, when given, becomes m_eItemType (at wake).
  void Read(const Task& task);
  Item* Nearest(Role& role) { return NearestNoOwnerItem(role, NoOwnerItemsOfType(m_eItemType, m_pResultItemHashSet)); }
  Item* Farthest(Role& role) {
    return FarthestNoOwnerItem(role, NoOwnerItemsOfType(m_eItemType, m_pResultItemHashSet));
  }

  std::string m_sItemType;
  EItemType m_eItemType = EItemType::None;
  OrderedSet<Item*> m_pResultItemHashSet;
};

// Ownerless items of a root type (None: any), through that family's cache.
struct NoOwnerItemOfRootType {
  void Read(const Task&) {}
  Item* Nearest(Role& role) {
    return NearestNoOwnerItemRootType(role, m_pRootItemType, NoOwnerItemsOfRootType(m_pRootItemType, m_pResultItemHashSet));
  }

  ERootItemType m_pRootItemType = ERootItemType::None;
  OrderedSet<Item*> m_pResultItemHashSet;
};

// Ammunition lying about for the role's active item.
struct AmmoOfActiveItem {
  void Read(const Task&) {}
  Item* Nearest(Role& role) { return NearestPrimaryAmmo(role, m_pResultItemHashSet); }

  OrderedSet<Item*> m_pResultItemHashSet;
};

// Props of the kind m_sPropType names (empty: any).
struct PropOfType {
  void Read(const Task& task) { m_ePropType = ParsePropType(task, m_sPropType); }
  Unit* Nearest(Role& role) { return NearestProp(role, m_ePropType); }

  std::string m_sPropType;
  EPropType m_ePropType = EPropType::None;
};

}  // namespace ai
}  // namespace torvane
