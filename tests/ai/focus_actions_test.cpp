// Focus actions on an actor in a running match: the aim point their routine
// writes, at the target's head or hip, turned by the authored angles.

#include <gtest/gtest.h>

#include <string>

#include "ai/AiBattleTest.h"
#include "ai/FocusActions.h"
#include "content/Item.h"

namespace torvane::test {
namespace {

using FocusActionsTest = AiBattleTest;

TEST_F(FocusActionsTest, AimIsRaisedToTheHeadOrHipOfTheTarget) {
  // Standing, the head is at the full offset of 1.6; crouching lowers it to 0.65 of that, which is
  // 1.04. The hip is at 0.55 of the offset, 0.88, and crouching does not change it.
  const struct {
    const char* part;
    bool crouch;
    float raise;
  } cases[] = {{"Head", false, 1.6f}, {"Head", true, 0.65f * 1.6f}, {"Hip", false, 0.55f * 1.6f},
               {"Hip", true, 0.55f * 1.6f}};
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  pRival->m_fFocusOffset = 1.6f;
  for (const auto& c : cases) {
    // Here the crouch belongs to the target, since its posture decides how high its head is.
    pRival->m_bIsCrouch = c.crouch;
    auto graph = BuildOnActor(std::string(R"({ "type": "FocusToNearestCharacter", "m_eFocusPart": ")") + c.part +
                              "\" }");
    graph->Tick();
    // The tick only starts the action; the aim point is written when the role's routines run.
    RunDelegates();
    ExpectNear(m_pActor->m_vAIFocusPos, {0, c.raise, 10}, std::string(c.part) + (c.crouch ? " crouching" : ""));
  }
}

TEST_F(FocusActionsTest, QuietTargetsAreAimedAtTheirStoredPositionRaisedByTheirWholeOffset) {
  Item* pItem = GameObject::Create("Loot")->AddComponent<Item>();
  pItem->m_vLocalPosCache = {3, 0, 4};
  pItem->m_fFocusOffset = 0.4f;
  m_pMatch->m_pAllNoOwnerItemHashSet.Add(pItem);
  // The authored "Hip" has no effect on an item: the aim is raised by the whole 0.4, not by 0.55
  // of it, which would be 0.22.
  auto graph = BuildOnActor(R"({ "type": "FocusToNearestNoOwnerItem", "m_eFocusPart": "Hip" })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  RunDelegates();
  ExpectNear(m_pActor->m_vAIFocusPos, {3, 0.4f, 4});
}

TEST_F(FocusActionsTest, AngleXTurnsAboutTheVerticalAndAngleYTiltsAboutTheActorsLeft) {
  Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  // The last row settles the order of the two turns. Tilting first would give {0, 10, 0}, and a
  // turn about the vertical would leave that unchanged, so the expected {10, 0, 0} needs the turn
  // to come first.
  const struct {
    const char* angles;
    Vector3 expected;
  } cases[] = {
      {R"("m_fAngleX": 90)", {10, 0, 0}},
      // Positive tilt about the left axis (-x) raises the forward direction.
      {R"("m_fAngleY": 90)", {0, 10, 0}},
      // The turn first, then the tilt about the actor's own left, which the
      // turned aim now lies along.
      {R"("m_fAngleX": 90, "m_fAngleY": 90)", {10, 0, 0}},
  };
  for (const auto& c : cases) {
    auto graph = BuildOnActor(std::string(R"({ "type": "FocusToNearestCharacter", )") + c.angles + " }");
    graph->Tick();
    RunDelegates();
    ExpectNear(m_pActor->m_vAIFocusPos, c.expected, c.angles);
  }
}

TEST_F(FocusActionsTest, MoveDirOnAnActorStandingStillLooksTwoMetresAheadAtItsOwnEyes) {
  m_pActor->m_fFocusOffset = 1.5f;
  auto graph = BuildOnActor(R"({ "type": "FocusToMoveDir" })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Running);
  RunDelegates();
  ExpectNear(m_pActor->m_vAIFocusPos, {0, 1.5f, 2});
  m_pActor->m_bIsCrouch = true;
  // There is no tick before this call, so the routine reads the crouch flag each time it runs. The
  // eye height drops from 1.5 to 0.65 of it, 0.975, while the point stays 2 m ahead.
  RunDelegates();
  ExpectNear(m_pActor->m_vAIFocusPos, {0, 0.65f * 1.5f, 2});
}

TEST_F(FocusActionsTest, CloneTaskWithoutAMotherLeavesTheAimUnchanged) {
  auto graph = BuildOnActor(R"({ "type": "FocusSameCloneMother" })");
  // A value that no target here would produce, so a routine that wrote anything would be noticed.
  m_pActor->m_vAIFocusPos = {7, 7, 7};
  graph->Tick();
  RunDelegates();
  ExpectNear(m_pActor->m_vAIFocusPos, {7, 7, 7});
  Role* pMother = Spawn("Mother", ETeam::TeamA, {1, 0, 1});
  pMother->m_vLookAtPos = {5, 1, 5};
  m_pActor->m_pCloneMother = pMother;
  // The mother is looked up when the routine runs, so one that appears after the start is followed
  // without another tick. What is copied is the point she looks at, not her position at {1, 0, 1}.
  RunDelegates();
  ExpectNear(m_pActor->m_vAIFocusPos, {5, 1, 5});
}

TEST_F(FocusActionsTest, AStartThatFindsNothingKeepsThePreviousTarget) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 10});
  auto graph = BuildOnActor(
      R"({ "type": "FocusToNearestCharacter", "m_fMinRandomDurationTime": 0.1, "m_fMaxRandomDurationTime": 0.1 })");
  graph->Tick();
  // The match's list and the role's remembered nearest rival are both emptied, but the rival
  // object itself still exists, so the action can go on holding it.
  m_pMatch->m_pAllCharacterDict[ETeam::TeamB].clear();
  m_pActor->m_pNearestRivalCharacter = nullptr;
  SetClock(1.0f, 0);
  graph->Tick();
  EXPECT_EQ(dynamic_cast<FocusAction*>(graph->root())->m_pDestinationUnit.Get(), pRival);
}

TEST_F(FocusActionsTest, HostilityThatIsTheActorItselfFails) {
  m_pActor->m_pRivalHostility = m_pActor;
  // With durations of zero a valid target ends the action in the tick that starts it. The result
  // is then Success or Failure at once, with no Running in between.
  auto graph = BuildOnActor(
      R"({ "type": "FocusToHostility", "m_eRelationType": "Rival", "m_fMinRandomDurationTime": 0, "m_fMaxRandomDurationTime": 0 })");
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 5});
  // The same graph is ticked again, so the hitter must be read anew at each start and an earlier
  // failure must leave nothing behind.
  m_pActor->m_pRivalHostility = pRival;
  EXPECT_EQ(graph->Tick(), TaskStatus::Success);
}

}  // namespace
}  // namespace torvane::test
