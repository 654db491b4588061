/*
 * Answers the AI tasks' questions about what to move to, look at or measure against. A search
 * takes the current match, gets the list or set for its kind of target, and hands it to a
 * MatchBase or Match helper that picks by distance, health or might. Many results are kept in
 * slots on the role, so functions that share a slot see each other's choice. Item searches run in
 * two steps: one function gathers candidates into a set supplied by the caller, another picks from
 * the set it returns. The parsers at the end turn authored names into the enum values these
 * searches take.
 */
#include "ai/TargetQueries.h"

#include "ai/TaskBase.h"

#include "actors/Role.h"
#include "content/DropThing.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameUtility.h"
#include "match/Flag.h"
#include "match/LevelPoints.h"
#include "match/Match.h"
#include "platform/Random.h"
#include "story/Quest.h"
#include "story/QuestManager.h"
#include "story/Town.h"

namespace torvane::ai {

namespace {

// Read afresh on each call instead of being kept, so a search works on the match that exists at
// that moment. Callers test the result for null.
Match* Battle() { return Match::Instance; }

// Null means there is no match, while an empty list means a match without usable characters;
// callers have to tell the two apart. The pointer leads to the list the refresh returns by
// reference, so nothing is copied here.
std::vector<Character*>* UsableCharacters(Role& role, bool bMate) {
  Match* pMatch = Battle();
  return pMatch ? &pMatch->RefreshUsableCharacterList(role.m_eTeam, bMate, false) : nullptr;
}

}  // namespace

// ---- Characters

Character* NearestCharacter(Role& role, bool bMate) {
  Match* pMatch = Battle();
  return pMatch ? pMatch->GetNearestCharacter(&role, bMate) : nullptr;
}

Character* FarthestCharacter(Role& role, bool bMate) {
  Match* pMatch = Battle();
  return pMatch ? pMatch->GetFarthestCharacter(&role, bMate) : nullptr;
}

Character* CharacterOfType(ECharacterType eType) {
  Match* pMatch = Battle();
  return pMatch ? pMatch->FindCharacter(eType) : nullptr;
}

Role* Player() {
  Match* pMatch = Battle();
  return pMatch ? pMatch->m_pPlayer.Get() : nullptr;
}

Character* Leader(Role& role) { return role.m_pLeaderCharacter.Get(); }

Character* MightCharacter(Role& role, bool bMate) {
  std::vector<Character*>* pList = UsableCharacters(role, bMate);
  return pList ? MatchBase::GetMightCharacter(*pList, &role) : nullptr;
}

Character* HealthRateMinCharacter(Role& role, bool bMate) {
  std::vector<Character*>* pList = UsableCharacters(role, bMate);
  return pList ? MatchBase::GetHealthRateMinCharacter(&role, *pList) : nullptr;
}

// Works in two stages: GetRangeUnit gathers the characters within fDistance into the role's own
// list, then one entry is drawn at random. When that list comes out empty the draw is made from
// the whole usable list, so a non-null result may lie beyond fDistance.
Character* RangeCharacter(Role& role, bool bMate, float fDistance) {
  std::vector<Character*>* pList = UsableCharacters(role, bMate);
  if (pList == nullptr) return nullptr;
  MatchBase::GetRangeUnit(&role, *pList, fDistance, role.m_pRangeCharacterList);
  const std::vector<Character*>& pFrom = role.m_pRangeCharacterList.empty() ? *pList : role.m_pRangeCharacterList;
  if (pFrom.empty()) return nullptr;
  // The index has to stay below the size: with three entries, 0 to 2 are valid. The empty check
  // above keeps an empty vector from being indexed.
  Character* pChosen = pFrom[Random::Range(0, static_cast<int>(pFrom.size()))];
  // Written whichever side was searched, and replaced on each successful call.
  role.m_pNearestRivalCharacter = pChosen;
  return pChosen;
}

Unit* NearestHealthRateLessCharacter(Role& role, bool bMate, float fHealthRate) {
  // A held character is returned before bMate or fHealthRate is looked at, so calls with different
  // arguments get the same one until the slot is empty again.
  if (Unit* pHeld = role.m_pHealthRateCharacter.Get()) return pHeld;
  std::vector<Character*>* pList = UsableCharacters(role, bMate);
  if (pList == nullptr) return nullptr;
  // A non-null pList implies a match, so Battle() needs no second check. The list belongs to the
  // match and is cleared first, because entries left from an earlier use would otherwise compete
  // for nearest.
  std::vector<Unit*>& pScratch = Battle()->m_pCacheList;
  pScratch.clear();
  for (Character* pCharacter : *pList) {
    if (pCharacter == nullptr || !pCharacter->m_pCurrentData) continue;
    if (bMate && (pCharacter == &role || !pCharacter->m_pInUseSlotUClock.IsElapsed())) continue;
    // The comparison is strict: with a rate of 0.5 and a maximum health of 200, a character at 99
    // is taken and one at exactly 100 is not.
    if (pCharacter->m_pCurrentData->m_fHealth < fHealthRate * pCharacter->MaxHealth()) pScratch.push_back(pCharacter);
  }
  return MatchBase::GetNearestUnitCache(&role, pScratch, role.m_pHealthRateCharacter);
}

Character* ActiveAssetItemTypeCharacter(Role& role, bool bMate, const std::unordered_set<EItemType>& pTypes) {
  std::vector<Character*>* pList = UsableCharacters(role, bMate);
  if (pList == nullptr) return nullptr;
  for (Character* pCharacter : *pList) {
    // The role is skipped when searching its own side, since it could otherwise be returned as its
    // own target.
    if (pCharacter == nullptr || (bMate && pCharacter == &role)) continue;
    const Item* pItem = pCharacter->m_pAcitveItem.Get();
    // Both the active item and its initial data may be absent; such a character is passed over and
    // the search goes on. List order decides between several matches, not distance.
    if (pItem && pItem->m_pInitialData && pTypes.count(pItem->m_pInitialData->m_eAssetItemType) != 0) return pCharacter;
  }
  return nullptr;
}

Character* Hostility(Character& character, ERelationType eRelation) {
  switch (eRelation) {
    case ERelationType::Mate:
      return character.m_pMateHostility.Get();
    case ERelationType::Rival:
      return character.m_pRivalHostility.Get();
    default:
      if (Character* pMate = character.m_pMateHostility.Get()) return pMate;
      return character.m_pRivalHostility.Get();
  }
}

bool IsDriving(const Character& character) { return character.m_pDrivable != nullptr; }

// ---- Level objects

Unit* NearestDefendUnit(Role& role) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestUnit(&role, pMatch->m_pAllDefendUnitList) : nullptr;
}

Unit* NearestDropThing(Role& role) {
  // The drop list is a static member reached through the class, not through the match object, so
  // it is tested separately before being dereferenced.
  if (Battle() == nullptr || !Match::m_pAllDropThingList) return nullptr;
  return MatchBase::GetNearestUnit(&role, *Match::m_pAllDropThingList);
}

Unit* NearestPhysicsPoint(Role& role) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestUnit(&role, pMatch->m_pAllPhysicsPointList) : nullptr;
}

Unit* NearestGrenade(Role& role) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestUnitCache(&role, pMatch->m_pAllDamageUnitHashSet, role.m_pNearestDamageUnit)
                : nullptr;
}

Unit* QuestMarkUnit() {
  QuestManager* pManager = QuestManager::Instance();
  // Manager, quest and marked unit may each be missing, and any gap in that chain gives null.
  // Unlike the neighbouring searches this one does not consult the match.
  Quest* pQuest = pManager ? pManager->m_pLastQuest : nullptr;
  return pQuest ? pQuest->m_pMarkUnit.Get() : nullptr;
}

CoverPoint* RandomCoverPoint() {
  Match* pMatch = Battle();
  if (pMatch == nullptr || pMatch->m_pAllCoverPointList.empty()) return nullptr;
  const std::vector<CoverPoint*>& pList = pMatch->m_pAllCoverPointList;
  return pList[Random::Range(0, static_cast<int>(pList.size()))];
}

CoverPoint* NearestCoverPoint(Role& role) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestQuietUnitCache(&role, pMatch->m_pAllCoverPointList, role.m_pNearestCoverPoint)
                : nullptr;
}

CoverPoint* FarthestCoverPoint(Role& role) {
  Match* pMatch = Battle();
  // The slot travels with its own pair of time fields. Keep the three together, as another
  // target's times would govern the wrong slot.
  return pMatch ? MatchBase::GetFarthestQuietUnitCache(&role, pMatch->m_pAllCoverPointList, role.m_pFarthestCoverPoint,
                                                       role.m_fFarthestCoverPointCacheTime,
                                                       role.m_fFarthestCoverPointCacheCleanTime)
                : nullptr;
}

// Takes a plain Unit, which lets it measure from something other than the role whose cache slots
// FarthestCoverPoint uses.
CoverPoint* FarthestCoverPointFrom(Unit& from) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetFarthestQuietUnit(&from, pMatch->m_pAllCoverPointList) : nullptr;
}

AdvantagePoint* NearestAdvantagePoint(Role& role) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestQuietUnitCache(&role, pMatch->m_pAllAdvantagePointList,
                                                      role.m_pNearestAdvantagePoint)
                : nullptr;
}

// Same search as NearestAdvantagePoint but with a different slot. RangeAdvantagePoint uses this
// slot too, so a point stored here is what that function then returns, and the reverse.
AdvantagePoint* NearestRangeAdvantagePoint(Role& role) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestQuietUnitCache(&role, pMatch->m_pAllAdvantagePointList,
                                                      role.m_pRangeAdvantagePoint)
                : nullptr;
}

AdvantagePoint* RangeAdvantagePoint(Role& role, float fDistance) {
  Match* pMatch = Battle();
  // Without a match no new point can be chosen, but one already held is still returned.
  if (pMatch == nullptr) return role.m_pRangeAdvantagePoint.Get();
  // Once a point is held, fDistance has no effect; the random choice is made again only after the
  // slot has become empty.
  if (!role.m_pRangeAdvantagePoint) {
    std::vector<AdvantagePoint*>& pRange =
        MatchBase::GetRangeQuietUnit(&role, pMatch->m_pAllAdvantagePointList, fDistance, role.m_pRangeAdvantagePointList);
    // With nothing in range the nearest point is added to the range list, so the draw below has
    // one candidate and picks it. If the match has no suitable point at all, the list stays empty,
    // the slot is not filled and the result is null.
    if (pRange.empty())
      if (AdvantagePoint* pNearest = MatchBase::GetNearestQuietUnit(&role, pMatch->m_pAllAdvantagePointList))
        pRange.push_back(pNearest);
    if (!pRange.empty()) role.m_pRangeAdvantagePoint = pRange[Random::Range(0, static_cast<int>(pRange.size()))];
  }
  return role.m_pRangeAdvantagePoint.Get();
}

PathPoint* NearestPathPoint(Role& role, bool bCache) {
  // The points come from the role's own path list, so this search needs no match.
  if (bCache) return MatchBase::GetNearestQuietUnitCache(&role, role.m_pPathPointList, role.m_pNearestPathPoint);
  return MatchBase::GetNearestQuietUnit(&role, role.m_pPathPointList);
}

Unit* NearestFlag(Role& role, bool bMate) {
  Match* pMatch = Battle();
  return pMatch ? pMatch->GetNearestFlag<Flag>(&role, bMate) : nullptr;
}

Town* NearestTown(Role& role, bool bMate) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  std::vector<Town*>& pTowns = pMatch->RefreshUsableTownList(role.m_eTeam, bMate);
  // Mates and rivals have separate slots and times, so a role that asks for both sides in turn
  // does not overwrite one answer with the other.
  if (bMate)
    return MatchBase::GetNearestQuietUnitCache(&role, pTowns, role.m_pNearestMateTown, role.m_fNearestMateTownCacheTime,
                                               role.m_fNearestMateTownCacheCleanTime);
  return MatchBase::GetNearestQuietUnitCache(&role, pTowns, role.m_pNearestRivalTown, role.m_fNearestRivalTownCacheTime,
                                             role.m_fNearestRivalTownCacheCleanTime);
}

Unit* NearestMagic(Role& role, EMagic eMagic, bool bMate) {
  Match* pMatch = Battle();
  return pMatch ? MatchBase::GetNearestUnit(&role, pMatch->RefreshMagicList(role.m_eTeam, eMagic, bMate)) : nullptr;
}

// ---- Items lying in the world without an owner

namespace {

template <class Keep>
const OrderedSet<Item*>& FilterNoOwnerItems(OrderedSet<Item*>& pResult, Keep keep) {
  // Clearing comes before the match check, so without a match the caller gets an empty set and not
  // the items of an earlier call.
  pResult.Clear();
  if (Match* pMatch = Battle())
    for (Item* pItem : pMatch->m_pAllNoOwnerItemHashSet)
      if (pItem != nullptr && keep(*pItem)) pResult.Add(pItem);
  return pResult;
}

}  // namespace

const OrderedSet<Item*>& NoOwnerItemsOfType(EItemType eType, OrderedSet<Item*>& pResult) {
  if (eType == EItemType::None) {
    Match* pMatch = Battle();
    // Here pResult is left untouched and the match's own set is returned. Callers must therefore
    // use the returned reference and not read pResult, which may still hold older items.
    if (pMatch != nullptr) return pMatch->m_pAllNoOwnerItemHashSet;
    pResult.Clear();
    return pResult;
  }
  return FilterNoOwnerItems(pResult, [eType](const Item& item) { return item.m_eItemType == eType; });
}

const OrderedSet<Item*>& NoOwnerItemsOfRootType(ERootItemType eRootType, OrderedSet<Item*>& pResult) {
  // Handing None over to the type search gives the same answer for any item, including the empty
  // set when there is no match.
  if (eRootType == ERootItemType::None) return NoOwnerItemsOfType(EItemType::None, pResult);
  return FilterNoOwnerItems(
      pResult, [eRootType](const Item& item) { return GameUtility::HasRootItemType(item.m_iRootItemType, eRootType); });
}

// NoOwnerItemOfType and the default case of NearestNoOwnerItemRootType both end up here and share
// the role's m_pNearestItem slot.
Item* NearestNoOwnerItem(Role& role, const OrderedSet<Item*>& pCandidates) {
  return MatchBase::GetNearestQuietUnitCache(&role, pCandidates, role.m_pNearestItem);
}

Item* FarthestNoOwnerItem(Role& role, const OrderedSet<Item*>& pCandidates) {
  return MatchBase::GetFarthestQuietUnitCache(&role, pCandidates, role.m_pFarthestNoOwnerItem,
                                              role.m_fFarthestNoOwnerItemCacheTime,
                                              role.m_fFarthestNoOwnerItemCacheCleanTime);
}

Item* NearestNoOwnerItemRootType(Role& role, ERootItemType eRootType, const OrderedSet<Item*>& pCandidates) {
  switch (eRootType) {
    case ERootItemType::Primary:
      return MatchBase::GetNearestQuietUnitCache(&role, pCandidates, role.m_pNearestPrimary,
                                                 role.m_fNearestPrimaryCacheTime, role.m_fNearestPrimaryCacheCleanTime);
    case ERootItemType::Melee:
      return MatchBase::GetNearestQuietUnitCache(&role, pCandidates, role.m_pNearestMelee,
                                                 role.m_fNearestMeleeCacheTime, role.m_fNearestMeleeCacheCleanTime);
    case ERootItemType::Medicine:
      return MatchBase::GetNearestQuietUnitCache(&role, pCandidates, role.m_pNearestMedicine,
                                                 role.m_fNearestMedicineCacheTime, role.m_fNearestMedicineCacheCleanTime);
    default:
      return NearestNoOwnerItem(role, pCandidates);
  }
}

Item* NearestPrimaryAmmo(Role& role, OrderedSet<Item*>& pResult) {
  const Item* pActive = role.m_pAcitveItem.Get();
  if (pActive == nullptr) return nullptr;
  // Candidates are gathered again only when the timed cache is due. In between, pResult must still
  // hold what the last refresh put there, so a caller has to pass the same set each time, as
  // AmmoOfActiveItem does with its member.
  if (MatchBase::NearestQuietUnitCacheOvertime(role.m_pNearestPrimaryAmmo, role.m_fNearestPrimaryAmmoCacheTime,
                                               role.m_fNearestPrimaryAmmoCacheCleanTime)) {
    const EItemType eAmmo = pActive->m_pInitialData ? pActive->m_pInitialData->m_eConsumeItemType : EItemType::None;
    // Leaves before the filter runs, so pResult and the cache slot keep their contents.
    if (eAmmo == EItemType::None) return nullptr;
    FilterNoOwnerItems(pResult, [eAmmo](const Item& item) { return item.m_eItemType == eAmmo; });
  }
  // The times were already handled by the check above, so this call passes the slot without them.
  return MatchBase::GetNearestQuietUnitCache(&role, pResult, role.m_pNearestPrimaryAmmo);
}

// ---- Authored names and hitters

// The authored item type names, each an EItemType (unknown names reported and left out).
std::unordered_set<EItemType> ParseItemTypes(const Task& task, const std::vector<std::string>& pNames) {
  std::unordered_set<EItemType> pTypes;
  for (const std::string& sName : pNames) {
    const EItemType eType = ParseAuthoredEnum<EItemType>(task, "m_pItemTypesList", sName);
    // None is what an unknown name parses to, so it is kept out of the set; otherwise items whose
    // asset type is None would match. Repeated names collapse into one entry.
    if (eType != EItemType::None) pTypes.insert(eType);
  }
  return pTypes;
}

// A hitter to follow, alive; the result says whether there is one.
Character* LivingHostility(Character* pOf, ERelationType eRelation, TaskStatus& eResult) {
  // A null pOf, a missing hitter and a dead one all end as Failure with null. eResult is written
  // on both paths, so the caller need not set it beforehand.
  Character* pHostility = pOf ? Hostility(*pOf, eRelation) : nullptr;
  if (pHostility == nullptr || pHostility->IsDie()) {
    eResult = TaskStatus::Failure;
    return nullptr;
  }
  eResult = TaskStatus::Success;
  return pHostility;
}

// An empty name is a valid way to author None, so it is answered before the parser, which reports
// names it does not know.
EPropType ParsePropType(const Task& task, const std::string& sName) {
  return sName.empty() ? EPropType::None : ParseAuthoredEnum<EPropType>(task, "m_sPropType", sName);
}
EItemType ParseItemType(const Task& task, const std::string& sName) {
  return sName.empty() ? EItemType::None : ParseAuthoredEnum<EItemType>(task, "m_sItemType", sName);
}

void NoOwnerItemOfType::Read(const Task& task) {
  // An empty name leaves m_eItemType as it was, whereas PropOfType::Read overwrites its value with
  // None.
  if (!m_sItemType.empty()) m_eItemType = ParseItemType(task, m_sItemType);
}

}  // namespace torvane::ai
