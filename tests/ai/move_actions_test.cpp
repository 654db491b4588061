// Movement actions on an actor in a running match: the destination their
// routine writes, the results after the drawn time and the hand-over of the
// role's mover.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ai/AiBattleTest.h"
#include "ai/MoveActions.h"
#include "platform/Debug.h"

namespace torvane::test {
namespace {

using MoveActionsTest = AiBattleTest;

// Degrees in one radian, 180 / pi, for reading turns back out of atan2.
constexpr float kRadToDeg = 57.2957795f;

// Angles turn about the vertical axis from +z towards +x: a rival at (0, 0, 10) turned by 90 gives
// (10, 0, 0), and by -90 gives (-10, 0, 0).
TEST_F(MoveActionsTest, DestinationIsTheTargetTurnedAboutTheActorByTheAngle) {
  Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  const struct {
    float angle;
    Vector3 expected;
  } cases[] = {{0.0f, {0, 0, 10}}, {90.0f, {10, 0, 0}}, {180.0f, {0, 0, -10}}, {-90.0f, {-10, 0, 0}}};
  for (const auto& c : cases) {
    auto graph = BuildOnActor(R"({ "type": "MoveToNearestCharacter", "Angle": )" + std::to_string(c.angle) + " }");
    graph->Tick();
    // The tick picks the target, and the routine run by RunDelegates writes the destination.
    // Clearing it between the two shows that the value checked comes from the routine.
    m_pActor->m_vAIDestination = {};
    RunDelegates();
    ExpectNear(m_pActor->m_vAIDestination, c.expected, "angle " + std::to_string(c.angle));
  }
}

TEST_F(MoveActionsTest, ShakeDrawsANewTurnWithinItsSpreadAtEachStartAndKeepsItForTheRun) {
  Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  // A fixed half second per run, with runs starting a whole second apart, so each run has ended
  // before the next one begins.
  auto graph = BuildOnActor(
      R"({ "type": "MoveToNearestCharacter", "ShakeAngle": 10, "MinRandomDurationTime": 0.5, "MaxRandomDurationTime": 0.5 })");
  std::set<int> turns;
  for (int run = 0; run < 20; ++run) {
    SetClock(run * 1.0f, 0);
    graph->Tick();  // starts a run
    RunDelegates();
    const Vector3 vFirst = m_pActor->m_vAIDestination;
    // x comes before z so that the angle is measured from +z, where the rival stands. Straight at
    // the rival is then 0, and the result is the shake alone.
    const float fDegrees = std::atan2(vFirst.x, vFirst.z) * kRadToDeg;
    EXPECT_LE(std::fabs(fDegrees), 10.0f + 1e-3f);
    // A turn must keep the distance to the target, here 10.
    EXPECT_NEAR(vFirst.magnitude(), 10.0f, 1e-3f);
    // Hundredths of a degree as whole numbers, so 3.14159 becomes 314 and tiny float differences
    // do not count as separate turns.
    turns.insert(static_cast<int>(std::lround(fDegrees * 100)));
    SetClock(run * 1.0f + 0.25f, 0);
    EXPECT_EQ(graph->Tick(), TaskStatus::Running);
    // The routine writes the destination again in the middle of the run. A turn drawn here instead
    // of at the start would make the actor zigzag.
    RunDelegates();
    ExpectNear(m_pActor->m_vAIDestination, vFirst, "same run keeps its turn");
    SetClock(run * 1.0f + 0.5f, 0);
    EXPECT_EQ(graph->Tick(), TaskStatus::Success);
  }
  // Twenty draws over about 2000 steps rarely repeat, so asking for more than ten different ones
  // leaves ample room for chance.
  EXPECT_GT(turns.size(), 10u);
}

TEST_F(MoveActionsTest, RunsForItsDrawnTimeThenReportsWhatItsSelectionSet) {
  // No rival, goal or noise is placed, so these are the results of a search that found nothing.
  // Inactive is what comes out when a task never sets a result, so a parent node sees neither
  // success nor failure.
  const struct {
    const char* task;
    TaskStatus after;
  } cases[] = {
      {"MoveToNearestCharacter", TaskStatus::Success},  // sets success, even with nobody to find
      {"MoveToPlayer", TaskStatus::Failure},            // success only when found
      {"MoveToNearestNoise", TaskStatus::Inactive},     // leaves the result
      {"MoveToNearestGoal", TaskStatus::Inactive},
      {"MoveToNearestSafeArea", TaskStatus::Success},
  };
  for (const auto& c : cases) {
    auto graph = BuildOnActor(std::string(R"({ "type": ")") + c.task +
                              R"(", "MinRandomDurationTime": 0.3, "MaxRandomDurationTime": 0.3 })");
    SetClock(10.0f, 0);
    const TaskStatus first = graph->Tick();
    // The run starts at 10.0 and lasts 0.3 seconds: at 10.29 it is still going, and at 10.3 it has
    // to end.
    SetClock(10.29f, 0);
    const TaskStatus during = graph->Tick();
    SetClock(10.3f, 0);
    const TaskStatus after = graph->Tick();
    EXPECT_EQ(first, TaskStatus::Running) << c.task;
    EXPECT_EQ(during, TaskStatus::Running) << c.task;
    EXPECT_EQ(after, c.after) << c.task;
  }
}

TEST_F(MoveActionsTest, PlaceholdersReportAtOnce) {
  EXPECT_EQ(BuildOnActor(R"({ "type": "Hyper" })")->Tick(), TaskStatus::Failure);
  EXPECT_EQ(BuildOnActor(R"({ "type": "HyperStop" })")->Tick(), TaskStatus::Failure);
  EXPECT_EQ(BuildOnActor(R"({ "type": "AttackDirection" })")->Tick(), TaskStatus::Success);
}

TEST_F(MoveActionsTest, SafeAreaAndPortalTasksWriteTheirLineToTheEngineLog) {
  // Collecting must begin before the ticks, since the lines are written during them.
  DiagnosticCollector reports;
  for (const char* task : {"MoveToNearestSafeArea", "MoveToNearestNextLevelPortal"})
    BuildOnActor(std::string(R"({ "type": ")") + task + "\" }")->Tick();
  EXPECT_TRUE(reports.Contains("MoveToNearestSafeArea Error"));
  EXPECT_TRUE(reports.Contains("MoveToNearestNextLevelPortal Error"));
}

TEST_F(MoveActionsTest, RangeCharacterPicksAmongAllUsableOnesWhenNoneIsInRange) {
  Spawn("Far", ETeam::TeamB, {0, 0, 50});
  Spawn("Farther", ETeam::TeamB, {0, 0, 60});
  // Both rivals stand beyond the distance of 10, so the range yields nobody and the choice falls
  // back to all usable ones. If both are equally likely, twenty picks miss one of them about once
  // in 500,000 times.
  auto graph = BuildOnActor(R"({ "type": "MoveToRangeCharacter", "m_fDistance": 10 })");
  std::set<std::string> picked;
  for (int run = 0; run < 20; ++run) {
    SetClock(run * 1.0f, 0);
    graph->Tick();
    auto* task = dynamic_cast<MoveToRangeCharacter*>(graph->root());
    picked.insert(NameOf(task->m_pDestinationUnit.Get()));
    // The pick is also written to the actor, so other code that reads its nearest rival sees the
    // same role the movement heads for.
    EXPECT_EQ(NameOf(m_pActor->m_pNearestRivalCharacter.Get()), NameOf(task->m_pDestinationUnit.Get()));
  }
  EXPECT_EQ(picked, (std::set<std::string>{"Far", "Farther"}));
}

TEST_F(MoveActionsTest, RangeCharacterWithNobodyUsablePicksNothingAndWritesNoDestination) {
  auto graph = BuildOnActor(R"({ "type": "MoveToRangeCharacter" })");
  // A marker that no routine would write by accident. A zero vector could not tell "left alone"
  // from "reset".
  m_pActor->m_vAIDestination = {1, 2, 3};
  graph->Tick();
  RunDelegates();
  EXPECT_EQ(dynamic_cast<MoveAction*>(graph->root())->m_pDestinationUnit.Get(), nullptr);
  ExpectNear(m_pActor->m_vAIDestination, {1, 2, 3});
}

TEST_F(MoveActionsTest, TheSecondOfTwoMovementTasksTakesOverTheMoverAtItsStart) {
  Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  auto graph = Build(R"({ "root": { "type": "Sequence", "children": [
      { "type": "MoveToNearestCharacter", "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0 },
      { "type": "MoveToPos", "id": "pos", "Pos": [4, 0, 4],
        "MinRandomDurationTime": 1, "MaxRandomDurationTime": 1 } ] } })",
                     m_pActor->gameObject());
  // Building the tree registers one routine for each movement task but installs neither. The mover
  // stays empty until a task starts.
  EXPECT_EQ(m_pActor->m_pCalculateActionList.size(), 2u);
  EXPECT_FALSE(m_pActor->m_pCalculateMovePos);
  // With a duration of 0 the first task finishes inside this tick, so the sequence starts the
  // second at once. Its routine replaces the first one's, and the actor heads for (4, 0, 4)
  // instead of the rival at (0, 0, 10).
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);  // the first ends at once, the second runs
  RunDelegates();
  ExpectNear(m_pActor->m_vAIDestination, {4, 0, 4});
  // It stays installed after its task ends.
  SetClock(2.0f, 0);
  graph->Tick();
  // The destination is cleared so that the same value can return only if the finished task's
  // routine is still the installed one.
  m_pActor->m_vAIDestination = {};
  RunDelegates();
  ExpectNear(m_pActor->m_vAIDestination, {4, 0, 4});
}

TEST_F(MoveActionsTest, ARunThatFindsNothingKeepsHeadingForTheLastTarget) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  auto graph = BuildOnActor(
      R"({ "type": "MoveToNearestCharacter", "MinRandomDurationTime": 0.1, "MaxRandomDurationTime": 0.1 })");
  graph->Tick();
  // Both ways to the rival are closed, the match's list and the actor's remembered nearest one, so
  // a search cannot find it again.
  m_pMatch->m_pAllCharacterDict[ETeam::TeamB].clear();
  m_pActor->m_pNearestRivalCharacter = nullptr;
  // The rival moves after it was removed. Reaching (0, 0, 20) shows that the task still holds the
  // unit itself and reads its position when the routine runs, not a point saved earlier.
  Move(pRival, {0, 0, 20});
  SetClock(1.0f, 0);
  graph->Tick();  // a new run finds nobody
  RunDelegates();
  ExpectNear(m_pActor->m_vAIDestination, {0, 0, 20});
}

TEST_F(MoveActionsTest, CharacterTaskSearchesWithNoneOnItsFirstRunAndByItsTypeAfterwards) {
  Role* pOther = Spawn("Soldier", ETeam::TeamB, {3, 0, 0});
  pOther->m_eCharacterType = ECharacterType::Soldier;
  // The first search is for None, so no role may have that kind, including the actor, or the null
  // check below would not hold.
  m_pActor->m_eCharacterType = ECharacterType::KnightTeamA;  // nobody is of kind None
  auto graph = BuildOnActor(
      R"({ "type": "MoveToCharacter", "CharacterType": "Soldier", "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0 })");
  auto* task = dynamic_cast<MoveToCharacter*>(graph->root());
  graph->Tick();
  EXPECT_EQ(task->m_pDestinationUnit.Get(), nullptr);
  EXPECT_EQ(task->m_eCharacterType, ECharacterType::Soldier);
  // The zero duration ended the first run within its tick, so this is a second start. By now
  // m_eCharacterType has been set to Soldier, and the search finds the role that was there all
  // along.
  graph->Tick();
  EXPECT_EQ(NameOf(task->m_pDestinationUnit.Get()), "Soldier");
}

TEST_F(MoveActionsTest, AnUnknownAuthoredNameIsNoneWithOneReportNamingTreeAndTask) {
  // The report is made while the tree is built, so the collector has to exist before that.
  DiagnosticCollector reports;
  auto graph = BuildOnActor(R"({ "type": "MoveToNearestNoOwnerItem", "id": "loot", "m_sItemType": "NoSuchItem" })");
  // A bad name does not stop the tree from loading: the task is there, with None in its field.
  EXPECT_EQ(dynamic_cast<MoveToNearestNoOwnerItem*>(graph->root())->m_eItemType, EItemType::None);
  EXPECT_EQ(reports.Count("BehaviorTree/Test: task \"loot\" (MoveToNearestNoOwnerItem): m_sItemType"), 1u);
}

TEST_F(MoveActionsTest, PointAreaAndDirectionTasksNeedNoTarget) {
  // Each result must lie between two corners, which are equal where the point is fixed. The
  // direction is used at its full length, not normalised. The circle of radius 2 about (10, 0, 10)
  // varies x from 8 to 12 and y from -2 to 2 while z stays 10. The square's four numbers are the x
  // range 1 to 2 and the z range 5 to 6, with m_fY as the height.
  const struct {
    const char* task;
    Vector3 lower, upper;
  } cases[] = {
      {R"({ "type": "MoveToPos", "Pos": [1, 2, 3] })", {1, 2, 3}, {1, 2, 3}},
      {R"({ "type": "MoveToDir", "Dir": [0, 0, 2] })", {0, 0, 2}, {0, 0, 2}},
      // The disc's second coordinate goes to the vertical.
      {R"({ "type": "MoveToCircleArea", "m_vCircleCenter": [10, 0, 10], "m_fCircleRadius": 2 })",
       {8, -2, 10},
       {12, 2, 10}},
      {R"({ "type": "MoveToSquareArea", "m_vArea": [1, 2, 5, 6], "m_fY": 7 })", {1, 7, 5}, {2, 7, 6}},
  };
  for (const auto& c : cases) {
    auto graph = BuildOnActor(c.task);
    EXPECT_EQ(graph->Tick(), TaskStatus::Running) << c.task;
    RunDelegates();
    const Vector3 v = m_pActor->m_vAIDestination;
    EXPECT_TRUE(v.x >= c.lower.x - 1e-4f && v.x <= c.upper.x + 1e-4f && v.y >= c.lower.y - 1e-4f &&
                v.y <= c.upper.y + 1e-4f && v.z >= c.lower.z - 1e-4f && v.z <= c.upper.z + 1e-4f)
        << c.task << " gave " << v.x << ", " << v.y << ", " << v.z;
  }
}

TEST_F(MoveActionsTest, PathPointGoesOnToTheNextPointOnceTheActorIsNearerToItThanTheCurrentOneAndItsRadius) {
  PathPoint* pFirst = Place<PathPoint>("P0", {0, 0, 1});
  PathPoint* pSecond = Place<PathPoint>("P1", {0, 0, 11});
  // The radius of the point being left decides the switch. The points are 10 apart, so the limit
  // on the squared distance to the second one is 100 + 3 = 103.
  pFirst->m_fRadius = 3.0f;
  m_pActor->m_pPathPointList = {pFirst, pSecond};
  auto graph = BuildOnActor(
      R"({ "type": "MoveToPathPoint", "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0 })");
  auto* task = dynamic_cast<MoveToPathPoint*>(graph->root());
  // From the actor at the origin: 121 against 100 + 3 (the radius, not squared).
  graph->Tick();
  EXPECT_EQ(NameOf(task->m_pDestinationUnit.Get()), "P0");
  // At 0.9 the second point is 10.1 away. The zero duration makes each tick a complete run, so the
  // next tick compares afresh and moves on.
  Move(m_pActor, {0, 0, 0.9f});  // 102.01 < 103
  graph->Tick();
  EXPECT_EQ(NameOf(task->m_pDestinationUnit.Get()), "P1");
}

TEST_F(MoveActionsTest, SpeedStepsGoToWhatTheRoleDrivesForTheDrawnTime) {
  auto faster = BuildOnActor(R"({ "type": "Acceleration", "MinRandomDurationTime": 0.2, "MaxRandomDurationTime": 0.2 })");
  auto slower = BuildOnActor(R"({ "type": "Deceleration", "MinRandomDurationTime": 0, "MaxRandomDurationTime": 0 })");
  // Checked before a horse exists: without something to drive, the task fails on its first tick
  // instead of waiting out its time.
  EXPECT_EQ(slower->Tick(), TaskStatus::Failure);  // drives nothing
  AiTestDrivable* pHorse = GameObject::Create("Horse")->AddComponent<AiTestDrivable>();
  m_pActor->m_pDrivable = pHorse;
  EXPECT_EQ(faster->Tick(), TaskStatus::Running);
  SetClock(0.2f, 0);
  EXPECT_EQ(faster->Tick(), TaskStatus::Success);
  EXPECT_EQ(slower->Tick(), TaskStatus::Success);
  // One step for each successful run, although "faster" was ticked twice: the speed changes once
  // per run, not once per tick.
  EXPECT_EQ(pHorse->m_iFaster, 1);
  EXPECT_EQ(pHorse->m_iSlower, 1);
}

TEST_F(MoveActionsTest, HostilityRoutineFailsTheRunOnceItsTargetIsGone) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 5});
  m_pActor->m_pRivalHostility = pRival;
  auto graph = BuildOnActor(
      R"({ "type": "MoveToHostility", "m_eRelationType": "Rival", "MinRandomDurationTime": 1, "MaxRandomDurationTime": 1 })");
  graph->Tick();
  RunDelegates();
  ExpectNear(m_pActor->m_vAIDestination, {0, 0, 5});
  DestroyImmediate(pRival->gameObject());
  SetClock(1.0f, 0);
  // The routine has to run before the tick. It is what notices that the target is gone and marks
  // the run as failed, and the tick at the end of the second then reports that result.
  RunDelegates();
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

}  // namespace
}  // namespace torvane::test
