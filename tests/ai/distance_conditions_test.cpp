// Distance conditions on an actor in a running match: the inclusive bands,
// the body-radius correction, the strict reach tests, the hostility choice,
// the shared caches and what each hands on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/AiBattleTest.h"
#include "actors/Vehicle.h"
#include "ai/DistanceConditions.h"
#include "combat/Noise.h"
#include "content/Item.h"
#include "content/ItemInitial.h"

namespace torvane::test {
namespace {

using DistanceConditionsTest = AiBattleTest;

// The result has no braces and no outer commas, so the caller supplies the separators around it.
// Six decimals cut the root of 8 down to 2.828427, whose square falls just under 8, so an
// inclusive lower bound still admits a measured 8.
std::string Band(float fGreater, float fLess) {
  return "\"DistanceGreater\": " + std::to_string(fGreater) + ", \"DistanceLess\": " + std::to_string(fLess);
}

TEST_F(DistanceConditionsTest, BandsIncludeBothBoundsAndNothingOutside) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 0});
  const struct {
    float z;
    TaskStatus expected;
  } cases[] = {{1.99f, TaskStatus::Failure}, {2.0f, TaskStatus::Success}, {3.0f, TaskStatus::Success},
               {5.0f, TaskStatus::Success},  {5.01f, TaskStatus::Failure}};
  // With a single rival in the match the nearest and the farthest character are the same one, so
  // both tasks must agree on the whole table.
  for (const char* task : {"IsDistanceFromNearestCharacter", "IsDistanceFromFarthestCharacter"}) {
    auto graph = BuildOnActor(std::string(R"({ "type": ")") + task + "\", " + Band(2, 5) + " }");
    for (const auto& c : cases) {
      // The graph is kept while the rival moves, so each tick has to measure the distance again
      // rather than reuse an earlier one.
      Move(pRival, {0, 0, c.z});
      EXPECT_EQ(graph->Tick(), c.expected) << task << " at " << c.z;
    }
  }
}

TEST_F(DistanceConditionsTest, RadiiComeOffTheSquaredDistanceAndTheResultIsFlooredAtZero) {
  Role* pVillager = Spawn("Soldier", ETeam::TeamB, {0, 0, 1});
  // The condition below asks for this character type, so the spawned role has to carry it to be
  // found.
  pVillager->m_eCharacterType = ECharacterType::Soldier;
  // The rows show 1 coming off the squared distance unless radii are ignored. At 3 m that is 9 - 1
  // = 8; at 0.8 m it is 0.64 - 1, which is floored to 0 instead of going negative. Ignoring radii
  // leaves 0.64 as it is.
  const struct {
    float distance;
    bool ignore;
    float measured;  // what the band sees
  } cases[] = {{1.0f, false, 0.0f}, {0.8f, false, 0.0f}, {1.0f, true, 1.0f}, {0.8f, true, 0.64f},
               {3.0f, false, 8.0f}};
  for (const auto& c : cases) {
    Move(pVillager, {0, 0, c.distance});
    // A band of exactly the expected value passes; just above it fails.
    const float fRoot = std::sqrt(c.measured);
    for (const bool bAbove : {false, true}) {
      // Bounds are authored as distances and compared as squares, so the margin is added before
      // the root is taken. For a measured 8 the raised bound is the root of 8.01, which squares
      // back to just above 8 and must fail.
      const float fLower = bAbove ? std::sqrt(c.measured + 0.01f) : fRoot;
      auto graph = BuildOnActor(std::string(R"({ "type": "IsDistanceFromCharacter", "CharacterType": "Soldier", )") +
                                "\"IgnoreRadius\": " + (c.ignore ? "true" : "false") + ", " + Band(fLower, 100) +
                                " }");
      EXPECT_EQ(graph->Tick(), bAbove ? TaskStatus::Failure : TaskStatus::Success)
          << c.distance << (c.ignore ? " ignoring radii" : "") << (bAbove ? " above" : " at");
    }
  }
}

TEST_F(DistanceConditionsTest, ReachCountsARiderTwoAndAnAirborneCharacterOneNearerStrictlyInside) {
  ItemInitial gun;
  // The item is given the address of this local, so it has to stay alive for as long as the graph
  // ticks.
  gun.m_fSqrRange = 15.0f;
  Item* pGun = GameObject::Create("Gun")->AddComponent<Item>();
  pGun->m_pInitialData = &gun;
  m_pActor->m_pAcitveItem = pGun;
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 1});
  AiTestDrivable* pHorse = GameObject::Create("Horse")->AddComponent<AiTestDrivable>();
  const float fReach = 15.0f + 1.0f;  // range plus the authored offset
  // The corrections apply to the squared distance. With a reach of 16, a rider at 17.5 counts as
  // 15.5 and is in reach, while one at 18.01 counts as 16.01 and is not; an airborne rival at
  // 16.99 counts as 15.99. The grounded row at exactly 16 puts the rival at z = 4 without
  // rounding, so it tests the strict comparison itself.
  const struct {
    const char* who;
    float sqrDistance;
    TaskStatus expected;
  } cases[] = {
      {"grounded", fReach - 0.01f, TaskStatus::Success}, {"grounded", fReach, TaskStatus::Failure},
      {"rider", fReach + 1.5f, TaskStatus::Success},     {"rider", fReach + 2.01f, TaskStatus::Failure},
      {"airborne", fReach + 0.99f, TaskStatus::Success}, {"airborne", fReach + 1.01f, TaskStatus::Failure},
  };
  auto graph = BuildOnActor(R"({ "type": "IsNearestInAttackRange", "m_fSqrOffset": 1 })");
  for (const auto& c : cases) {
    const std::string who = c.who;
    // Both the mount and the grounded flag are written for each row, so nothing carries over from
    // the row before and the two corrections are not mixed.
    pRival->m_pDrivable = who == "rider" ? DrivableRef(pHorse) : DrivableRef();
    pRival->m_bIsGrounded = who != "airborne";
    Move(pRival, {0, 0, std::sqrt(c.sqrDistance)});
    EXPECT_EQ(graph->Tick(), c.expected) << c.who << " at " << c.sqrDistance;
  }
  // The last row ended in Failure, so a character out of reach is still handed on as the result. A
  // task that uses this result can't take it as proof that the target is in range.
  EXPECT_EQ(dynamic_cast<IsNearestInAttackRange*>(graph->root())->GetResult(), pRival);
  pRival->m_pDrivable = nullptr;
  m_pActor->m_pAcitveItem = nullptr;
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);  // nothing in hand
}

TEST_F(DistanceConditionsTest, HostilityIsChosenByTheRelation) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 3});
  Role* pMate = Spawn("Mate", ETeam::TeamA, {0, 0, 30});
  // The rival stands at 3 and the mate at 30, so Success with a band of 2 to 4 means the rival was
  // measured. "Mate" does not fall back to the rival when no mate has hit the actor, whereas
  // "None" takes the mate first and the rival otherwise.
  const struct {
    const char* relation;
    bool mateHit;
    TaskStatus expected;  // band around the rival's distance only
  } cases[] = {
      {"None", false, TaskStatus::Success}, {"All", false, TaskStatus::Success},  {"Rival", false, TaskStatus::Success},
      {"Mate", false, TaskStatus::Failure}, {"None", true, TaskStatus::Failure},  {"Rival", true, TaskStatus::Success},
  };
  for (const auto& c : cases) {
    // Both hitters are set again for each row; a mate left over from an earlier row would change
    // which one "None" picks.
    m_pActor->m_pRivalHostility = pRival;
    m_pActor->m_pMateHostility = c.mateHit ? pMate : nullptr;
    auto graph = BuildOnActor(std::string(R"({ "type": "IsDistanceFromHostility", "m_eRelationType": ")") +
                              c.relation + "\", " + Band(2, 4) + " }");
    EXPECT_EQ(graph->Tick(), c.expected) << c.relation << (c.mateHit ? " with a mate's hit" : "");
  }
  // A dead hitter is no target.
  m_pActor->m_pMateHostility = nullptr;
  pRival->m_pCurrentData->m_fHealth = 0.0f;
  // The band of 0 to 100 easily holds the rival at 3, so the failure comes from the health of zero
  // and not from the distance.
  auto graph = BuildOnActor(R"({ "type": "IsDistanceFromHostility", "m_eRelationType": "Rival", )" + Band(0, 100) + " }");
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

TEST_F(DistanceConditionsTest, MateHostilityIsMeasuredBetweenTheNearestMateAndItsHitter) {
  Role* pMate = Spawn("Mate", ETeam::TeamA, {0, 0, 10});
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 12});
  // From the actor the mate is 10 away and the hitter 12, and neither fits a band of exactly 2.
  // Only the gap between those two can pass.
  auto graph =
      BuildOnActor(R"({ "type": "IsDistanceFromMateHostility", "m_eRelationType": "Rival", )" + Band(2, 2) + " }");
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);  // the mate was hit by nobody
  // The hit is recorded on the mate, not on the actor whose tree is running.
  pMate->m_pRivalHostility = pRival;
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);  // 2 m between them, 12 from the actor
}

TEST_F(DistanceConditionsTest, AnItemCachedByOneTaskIsMeasuredByAnotherWhateverItsType) {
  auto place = [&](const char* sName, EItemType eType, Vector3 vAt) {
    Item* pItem = GameObject::Create(sName)->AddComponent<Item>();
    pItem->m_eItemType = eType;
    // Items are measured by this stored position; the transform is not moved here.
    pItem->m_vLocalPosCache = vAt;
    m_pMatch->m_pAllNoOwnerItemHashSet.Add(pItem);
    return pItem;
  };
  Item* pNear = place("Near", EItemType::Knife, {0, 0, 2});
  place("Far", EItemType::Axe, {0, 0, 9});
  auto any = BuildOnActor(R"({ "type": "IsDistanceFromNoOwnerItem", )" + Band(0, 3) + " }");
  // This search sets no item type. It finds the knife at 2 and leaves it in the role's cache,
  // which tasks of other graphs on the same role then share.
  EXPECT_EQ(any->Tick(), TaskStatus::Success);
  EXPECT_EQ(m_pActor->m_pNearestItem.Get(), pNear);
  // Another task asks for the far item's type: it still measures the cached one.
  auto stone = BuildOnActor(R"({ "type": "IsDistanceFromNoOwnerItem", "m_sItemType": "Axe", )" + Band(0, 3) + " }");
  // A new search for an axe would find the one at 9 and fail the band of 0 to 3. Success shows
  // that a filled cache is used as it is, without checking the authored type.
  EXPECT_EQ(stone->Tick(), TaskStatus::Success);
  m_pActor->m_pNearestItem = nullptr;
  EXPECT_EQ(stone->Tick(), TaskStatus::Failure);  // now the stone at 9
  // The search stored the item even though the band then failed, so the cache holds what was
  // found, not what passed.
  EXPECT_EQ(NameOf(m_pActor->m_pNearestItem.Get()), "Far");
}

TEST_F(DistanceConditionsTest, GetResultGivesWhatWasFoundOnlyAsItsOwnKind) {
  CoverPoint* pCover = Place<CoverPoint>("Cover", {0, 0, 4});
  m_pMatch->m_pAllCoverPointList.push_back(pCover);
  auto graph = BuildOnActor(R"({ "type": "IsDistanceFromCoverPoint", )" + Band(0, 10) + " }");
  auto* task = dynamic_cast<BaseConditional*>(graph->root());
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  // A kind that does not match gives null, while the two matching kinds below give the same
  // object. A caller must therefore check for null even after a successful tick.
  EXPECT_EQ(task->GetResultAs<Character>(), nullptr);
  EXPECT_EQ(task->GetResultAs<Unit>(), pCover);
  EXPECT_EQ(task->GetResultAs<CoverPoint>(), pCover);
  // A tick that finds nothing empties it.
  m_pMatch->m_pAllCoverPointList.clear();
  // The match's list and the role's remembered cover point are both emptied, so neither can supply
  // a target.
  m_pActor->m_pNearestCoverPoint = nullptr;
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  EXPECT_EQ(task->GetResult(), nullptr);
}

TEST_F(DistanceConditionsTest, RefConditionsMeasureWhatTheReferencedTaskFoundLast) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 6});
  // The order of the children matters: "find" has to run first in the sequence, so that both
  // reference conditions have a result to measure in the same tick.
  auto graph = Build(R"({ "root": { "type": "Sequence", "children": [
      { "type": "GetNearestCharacter", "id": "find" },
      { "type": "IsDistanceFromRefCharacter", "m_pBaseConditional": { "task": "find" }, )" +
                         Band(5, 7) + R"( },
      { "type": "IsDistanceFormRef", "m_pBaseConditional": { "task": "find" }, )" + Band(5, 7) +
                         R"( } ] } })",
                     m_pActor->gameObject());
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  Move(pRival, {0, 0, 8});
  // "find" still succeeds at 8 m, but the first reference condition then sees a distance outside 5
  // to 7 and fails the sequence.
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

TEST_F(DistanceConditionsTest, PrimaryAmmoFailsForAnItemThatConsumesNothing) {
  ItemInitial sword;
  sword.m_eConsumeItemType = EItemType::None;
  Item* pSword = GameObject::Create("Sword")->AddComponent<Item>();
  pSword->m_pInitialData = &sword;
  // The wide band keeps distance from being the reason for failure. Both ticks fail for want of an
  // ammo type to look for, first with an empty hand and then with an item whose consumed type is
  // None.
  auto graph = BuildOnActor(R"({ "type": "IsDistanceFromPrimaryAmmo", )" + Band(0, 100) + " }");
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);  // nothing in hand
  m_pActor->m_pAcitveItem = pSword;
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

TEST_F(DistanceConditionsTest, NoisesAndEmptyVehiclesAreSearchedThroughTheRolesCaches) {
  Noise* pNoise = GameObject::Create("Noise")->AddComponent<Noise>();
  Move(pNoise, {0, 0, 3});
  m_pMatch->m_pAllNoiseList.push_back(pNoise);
  Vehicle* pCar = GameObject::Create("Car")->AddComponent<Vehicle>();
  Move(pCar, {4, 0, 0});
  // The search for empty vehicles finds the car under the None key, so a vehicle filed only under
  // a team would not stand in for it here.
  m_pMatch->m_pAllVehicleDict[ETeam::None].push_back(pCar);
  EXPECT_EQ(BuildOnActor(R"({ "type": "IsDistanceFromNoise", )" + Band(2, 3) + " }")->Tick(), TaskStatus::Success);
  EXPECT_EQ(m_pActor->m_pNearestNoise.Get(), pNoise);
  EXPECT_EQ(BuildOnActor(R"({ "type": "IsDistanceFromNearestEmptyVehicle", )" + Band(0, 3) + " }")->Tick(),
            TaskStatus::Failure);
  // The car at 4 fails the band of 0 to 3 and is cached all the same, so other tasks of the role
  // can go on using it after a failed condition.
  EXPECT_EQ(m_pActor->m_pNearestVehicle.Get(), pCar);
}

}  // namespace
}  // namespace torvane::test
