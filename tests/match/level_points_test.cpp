/*
 * Checks how level points enter the match's lists, what they cache, and how move points and
 * physics points behave over time. Build() makes the level without starting the match, while
 * Start() also runs the start, and the tests choose between them to show when a point registers.
 * Move points are driven frame by frame after Init() has timed their legs. Physics points are
 * tested with moving bodies that enter and leave a trigger volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/PersistManager.h"
#include "match/BattleTestWorld.h"
#include "match/LevelPoints.h"
#include "match/MovePoint.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

// Keeps the list's order and duplicates, so a comparison of names also checks the order of
// registration. A null entry shows up as "null" instead of crashing the test.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& pList) {
  std::vector<std::string> names;
  for (const T* p : pList) names.push_back(p != nullptr ? p->name() : "null");
  return names;
}

bool Near(Vector3 a, Vector3 b, float fTolerance = 1e-4f) { return (a - b).magnitude() <= fTolerance; }

// q and -q are the same rotation, hence the absolute value. The limit of 0.9999 lets through a
// difference of about 1.6 degrees.
bool SameRotation(Quaternion a, Quaternion b) { return std::abs(Quaternion::Dot(a, b)) > 0.9999f; }

class LevelPointsTest : public test::BattleTestWorld {};

TEST_F(LevelPointsTest, TeamPointsAreListedBeforeTheMatchStartsWithTheScenesRotation) {
  Build();
  // Woken with the level, before any start: the match's spawning finds them.
  EXPECT_EQ(Names(m_pMatch->m_pAllTeamPointDict[ETeam::TeamB]),
            (std::vector<std::string>{"TeamPointB", "TeamPointB2"}));
  EXPECT_EQ(Names(m_pMatch->m_pAllTeamPointDict[ETeam::TeamA]), std::vector<std::string>{"TeamPointA"});
  const TeamPoint* pPoint = m_pMatch->m_pAllTeamPointDict[ETeam::TeamB][0];
  EXPECT_TRUE(SameRotation(pPoint->m_pRot, Quaternion::Euler(0, 180, 0)));
  // The local rotation is a different one, so a point that cached it in place of m_pRot would fail
  // here.
  EXPECT_FALSE(SameRotation(pPoint->transform()->localRotation(), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(Near(pPoint->m_vLocalPosCache, {20, 0, 0}));
  // The component switches itself off once listed; its cached values stay readable.
  EXPECT_FALSE(pPoint->enabled());
}

TEST_F(LevelPointsTest, ATeamPointMakesAMissingTeamKey) {
  Build();
  m_pMatch->m_pAllTeamPointDict.erase(ETeam::TeamA);
  GameObject* pObject = GameObject::Create("LatePoint");
  // The object is inactive while the component is added, so the team is set before the point wakes
  // and registers under it.
  pObject->SetActive(false);
  pObject->AddComponent<TeamPoint>()->m_eTeam = ETeam::TeamA;
  pObject->SetActive(true);
  // Indexing would create a missing key as well, but with an empty list; the name proves that the
  // point registered itself.
  EXPECT_EQ(Names(m_pMatch->m_pAllTeamPointDict[ETeam::TeamA]), std::vector<std::string>{"LatePoint"});
}

TEST_F(LevelPointsTest, APointWithoutAMatchSaysSoOnce) {
  DiagnosticCollector reports;
  // Nothing was built here, so there is no match to find. The two frames after it must not repeat
  // the reports.
  GameObject::Create("LoosePoint")->AddComponent<TeamPoint>();
  GameObject::Create("LooseCover")->AddComponent<CoverPoint>();
  Frames(2);
  EXPECT_EQ(reports.Count("\"LoosePoint\" found no match"), 1u);
  EXPECT_EQ(reports.Count("\"LooseCover\" found no match"), 1u);
}

TEST_F(LevelPointsTest, PointsRegisterInTheirListsAndSwitchOff) {
  Start();
  EXPECT_EQ(Names(m_pMatch->m_pAllCoverPointList), (std::vector<std::string>{"Cover0", "Cover1", "Cover2"}));
  EXPECT_EQ(Names(m_pMatch->m_pAllAdvantagePointList), std::vector<std::string>{"Advantage0"});
  EXPECT_EQ(Names(m_pMatch->m_pAllWildPointList), std::vector<std::string>{"Wild0"});
  EXPECT_EQ(Names(m_pMatch->m_pAllSavePointList), std::vector<std::string>{"Save0"});
  EXPECT_EQ(Names(m_pMatch->m_pAllFirstPointList), std::vector<std::string>{"First"});
  EXPECT_EQ(Names(m_pMatch->m_pAllPhysicsPointList), (std::vector<std::string>{"Physics0", "Physics1"}));
  const FirstPoint* pFirst = m_pMatch->m_pAllFirstPointList[0];
  EXPECT_TRUE(SameRotation(pFirst->m_pRot, Quaternion::Euler(0, 60, 0)));

  // Points that are done once they are listed switch off, while the ones below stay enabled to go
  // on working.
  for (const char* sOff : {"Cover0", "Advantage0", "Wild0", "Save0", "First", "Path0", "Transmit0"})
    EXPECT_FALSE(Get<Point>(sOff)->enabled()) << sOff;
  for (const char* sOn : {"Physics0", "MoverA", "Electric0"}) EXPECT_TRUE(Get<Point>(sOn)->enabled()) << sOn;
  EXPECT_FLOAT_EQ(Get<PathPoint>("Path0")->m_fRadius, 1.5f);
  EXPECT_EQ(Get<WildPoint>("Wild0")->m_sSceneName, "Forest");
  EXPECT_NE(Get<DistanceActivePoint>("Marker0"), nullptr);
  // The nav point takes its component away.
  EXPECT_EQ(Get<NavPoint>("Nav0"), nullptr);
  // The component is gone, but its object stays in the scene.
  ASSERT_NE(GameObject::Find("Nav0"), nullptr);
}

TEST_F(LevelPointsTest, ATransmitPointKeepsItsWorldPositionOthersTheirLocalOne) {
  Start();
  const Point* pTransmit = Get<Point>("Transmit0");
  const Point* pCover = Get<Point>("Cover2");
  // Under a moved, turned and scaled parent the two differ.
  ASSERT_FALSE(Near(pTransmit->transform()->position(), pTransmit->transform()->localPosition()));
  EXPECT_TRUE(Near(pTransmit->m_vLocalPosCache, pTransmit->transform()->position()));
  EXPECT_TRUE(Near(pCover->m_vLocalPosCache, {1, 0, 0}));
  EXPECT_TRUE(Near(Get<Point>("Advantage0")->m_vLocalPosCache, {0, 4, 10}));
}

struct SaveCase {
  Vector3 vOffset;
  bool bSaves;
};

TEST_F(LevelPointsTest, ASavePointSavesStrictlyWithinHalfItsScale) {
  GameObject::Create("PersistManager")->AddComponent<PersistManager>();
  Start();
  SavePoint* pSave = Get<SavePoint>("Save0");
  // The radius is half the scale, 10 / 2 = 5, and is kept squared. The offset (3, 4, 0) gives 9 +
  // 16 = 25, which is not less than 25, so it does not save; 4.9 gives 24.01 and does.
  EXPECT_FLOAT_EQ(pSave->m_fSqrRadius, 25.0f);  // scale x 10
  const Vector3 vAt = pSave->m_vLocalPosCache;
  const SaveCase cases[] = {
      {{4.9f, 0, 0}, true}, {{5, 0, 0}, false}, {{0, 0, -4.9f}, true}, {{3, 4, 0}, false}, {{0, 0, 0}, true}};
  for (const SaveCase& c : cases)
    EXPECT_EQ(pSave->SaveHandle(vAt + c.vOffset), c.bSaves) << c.vOffset.x << "," << c.vOffset.y << "," << c.vOffset.z;
}

// ---- Move points ---------------------------------------------------------------

TEST_F(LevelPointsTest, TheFirstMovePointOfATypeKeepsItAndUnknownNamesAreReportedOnce) {
  // The collector must exist before Start(), since the unknown name is reported while the level
  // starts.
  DiagnosticCollector reports;
  Start();
  const MovePoint* pA = Get<MovePoint>("MoverA");
  const MovePoint* pB = Get<MovePoint>("MoverB");
  // One point can serve several types, as MoverA does. Comparing the complete map also catches
  // keys that should not be there.
  const std::map<ECharacterType, MovePoint*> expected = {{ECharacterType::Zombie, const_cast<MovePoint*>(pA)},
                                                         {ECharacterType::Soldier, const_cast<MovePoint*>(pA)},
                                                         {ECharacterType::Riko, const_cast<MovePoint*>(pB)}};
  EXPECT_EQ(m_pMatch->m_pAllMovePointDict, expected);
  EXPECT_EQ(reports.Count("\"MoverB\" names an unknown character type \"NoSuchCharacter\""), 1u);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(LevelPointsTest, InitTimesEachLegByItsSpeedOrTheDefault) {
  Start();
  MovePoint* pMover = Get<MovePoint>("MoverA");
  // Values other than zero, so that a reset of the current leg inside Init() would be noticed.
  pMover->m_iNodeIndex = 1;
  pMover->m_fSegmentTime = 0.25f;
  pMover->Init(3.0f);
  ASSERT_EQ(pMover->m_pMoveObjectNodeArray.size(), 3u);
  const std::vector<MoveObjectNode>& nodes = pMover->m_pMoveObjectNodeArray;
  EXPECT_TRUE(Near(nodes[2].m_vPos, {6, 0, 58}));
  // A leg's time is its length divided by its node's speed. The legs are 6, 8 and 10 long, and the
  // last one leads from node 2 back to node 0.
  EXPECT_FLOAT_EQ(nodes[0].m_fTime, 6.0f / 2.0f);
  EXPECT_FLOAT_EQ(nodes[1].m_fTime, 8.0f / 3.0f);   // speed 0: the default
  EXPECT_FLOAT_EQ(nodes[2].m_fTime, 10.0f / 4.0f);  // the closing leg
  EXPECT_FLOAT_EQ(nodes[2].m_fSleepTime, 0.5f);
  // The current leg is left alone.
  EXPECT_EQ(pMover->m_iNodeIndex, 1);
  EXPECT_FLOAT_EQ(pMover->m_fSegmentTime, 0.25f);
}

// A move point of its own, on nodes at the given places (speed, sleep).
class MovePathTest : public LevelPointsTest {
 protected:
  // A speed of 0 means that the default handed to Init() is used for the leg that starts here.
  struct NodeSpec {
    Vector3 vPos;
    float fVelocity;
    float fSleep;
  };

  // Starts the match and returns a mover at (100, 0, 100). The nodes are filled in after the
  // component was added, so the caller must run Init() to have their legs timed.
  MovePoint* Make(const std::vector<NodeSpec>& pSpecs) {
    engine().SetFrameDelta(0.05f);
    Start();
    GameObject* pObject = GameObject::Create("Mover");
    pObject->transform()->SetLocalPosition({100, 0, 100});
    MovePoint* pMover = pObject->AddComponent<MovePoint>();
    for (const NodeSpec& spec : pSpecs) {
      GameObject* pNode = GameObject::Create("Node");
      pNode->transform()->SetLocalPosition(spec.vPos);
      MoveObjectNode node;
      node.m_pTransform = pNode->transform();
      node.m_fVelocity = spec.fVelocity;
      node.m_fSleepTime = spec.fSleep;
      pMover->m_pMoveObjectNodeArray.push_back(node);
    }
    return pMover;
  }
};

TEST_F(MovePathTest, OnlyTheStoredPositionTravelsAndTheLastLegLeadsBackToNodeZero) {
  MovePoint* pMover = Make({{{0, 0, 0}, 10.0f, 0.0f}, {{2, 0, 0}, 0.0f, 0.0f}});
  pMover->Init(4.0f);  // legs of 0.2 s and 0.5 s
  std::vector<int32_t> pIndices;
  bool bHalfWay = false;
  // Forty frames are 2 s, and a round takes 0.7 s, so the sequence 0, 1, 0, 1 fits in easily.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    if (pIndices.empty() || pIndices.back() != pMover->m_iNodeIndex) pIndices.push_back(pMover->m_iNodeIndex);
    // On the way back the point moves 4 * 0.05 = 0.2 per frame, so it passes the middle at x = 1
    // after five frames.
    if (pMover->m_iNodeIndex == 1 && Near(pMover->m_vLocalPosCache, {1, 0, 0}, 0.01f)) bHalfWay = true;
  }
  EXPECT_EQ(std::vector<int32_t>(pIndices.begin(), pIndices.begin() + 4), (std::vector<int32_t>{0, 1, 0, 1}));
  EXPECT_TRUE(bHalfWay);  // the way back runs at the default speed through the middle
  // The object itself never moved from where Make() put it; readers have to use the cached
  // position.
  EXPECT_TRUE(Near(pMover->transform()->localPosition(), {100, 0, 100}));
}

TEST_F(MovePathTest, AOneNodePathWaitsThereAgainAndAgain) {
  MovePoint* pMover = Make({{{3, 0, 3}, 5.0f, 0.5f}});
  pMover->Init(1.0f);
  std::vector<float> pWaitEnds;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // A new end time marks the start of another wait.
    if (pWaitEnds.empty() || pWaitEnds.back() != pMover->m_fSleepEndTime) pWaitEnds.push_back(pMover->m_fSleepEndTime);
    EXPECT_EQ(pMover->m_iNodeIndex, 0);
  }
  ASSERT_GE(pWaitEnds.size(), 5u);
  // A path of one node has a leg of no length, so a round is the 0.5 s wait plus about one frame
  // of 0.05 s. The comparison starts at index 2 because the first entry may be the value from
  // before any wait. 60 frames, 3 s, hold at least five entries.
  for (size_t i = 2; i < pWaitEnds.size(); ++i) EXPECT_NEAR(pWaitEnds[i] - pWaitEnds[i - 1], 0.55f, 0.06f);
}

TEST_F(MovePathTest, ALegWithNoSpeedAtAllTakesNoTimeAndIsReportedOnce) {
  MovePoint* pMover = Make({{{0, 0, 0}, 0.0f, 0.0f}, {{4, 0, 0}, 2.0f, 0.0f}});
  DiagnosticCollector reports;
  // Neither the node nor the default has a speed, so the time is set to 0 instead of dividing 4 by
  // 0. The second call must not report it again.
  pMover->Init(0.0f);
  pMover->Init(0.0f);
  EXPECT_EQ(pMover->m_pMoveObjectNodeArray[0].m_fTime, 0.0f);
  EXPECT_FLOAT_EQ(pMover->m_pMoveObjectNodeArray[1].m_fTime, 2.0f);
  EXPECT_EQ(reports.Count("\"Mover\": the leg from node 0 has no speed"), 1u);
  Frames(10);
  // A leg of zero time must not bring a division by zero into the position either.
  EXPECT_TRUE(std::isfinite(pMover->m_vLocalPosCache.x));
}

TEST_F(MovePathTest, APointWithoutNodesStaysWhereItIs) {
  MovePoint* pMover = Make({});
  pMover->Init(3.0f);
  Frames(10);
  // Without nodes Init() and the frames leave the cached position at the object's own place.
  EXPECT_TRUE(Near(pMover->m_vLocalPosCache, {100, 0, 100}));
  EXPECT_EQ(pMover->m_iNodeIndex, 0);
  EXPECT_EQ(pMover->m_fSleepEndTime, 0.0f);
}

// ---- Physics points over real trigger volumes --------------------------------------

struct OccupyStep {
  int iBody;     // 0 or 1
  bool bInside;  // moved into the volume, or out of it
};

// A sequence of moves for the two bodies; the expected occupancy is worked out in the test, not
// stored here.
struct OccupyCase {
  const char* sName;
  std::vector<OccupyStep> pSteps;
};

class PhysicsPointTest : public LevelPointsTest, public testing::WithParamInterface<OccupyCase> {};

TEST_P(PhysicsPointTest, ThePointIsListedOnceWhileEmptyAndNotAtAllWhileOccupied) {
  Start();
  PhysicsPoint* pPoint = Get<PhysicsPoint>("Physics0");
  const Vector3 vInside = pPoint->transform()->position();
  // The two bodies wait on opposite sides, 8 m from the centre.
  const Vector3 vOutside[] = {vInside + Vector3(0, 0, -8), vInside + Vector3(0, 0, 8)};
  Rigidbody* pBodies[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* pObject = GameObject::Create("Body" + std::to_string(i));
    pObject->transform()->SetPosition(vOutside[i]);
    pObject->AddComponent<SphereCollider>()->SetRadius(0.3f);
    pBodies[i] = pObject->AddComponent<Rigidbody>();
    // Kinematic bodies are not moved by gravity or by each other, so the steps alone decide where
    // they are.
    pBodies[i]->SetIsKinematic(true);
  }
  Frames(3);
  // Counts the entries instead of searching for one, so a point listed twice is caught.
  const auto Listed = [&] {
    return std::count(m_pMatch->m_pAllPhysicsPointList.begin(), m_pMatch->m_pAllPhysicsPointList.end(), pPoint);
  };
  ASSERT_EQ(Listed(), 1);
  bool pInside[2] = {false, false};
  for (const OccupyStep& step : GetParam().pSteps) {
    pInside[step.iBody] = step.bInside;
    // Body 1 stands 0.2 m beside the centre, so the two do not share one spot when both are
    // inside.
    pBodies[step.iBody]->transform()->SetPosition(step.bInside ? vInside + Vector3(0.2f * step.iBody, 0, 0)
                                                               : vOutside[step.iBody]);
    Frames(5);  // several steps of staying change nothing
    const int iInside = static_cast<int>(pInside[0]) + static_cast<int>(pInside[1]);
    EXPECT_EQ(pPoint->OccupantCount(), iInside) << "body " << step.iBody << (step.bInside ? " in" : " out");
    // The point leaves the list with the first body in and returns with the last one out, not with
    // the first one out.
    EXPECT_EQ(Listed(), iInside == 0 ? 1 : 0) << "body " << step.iBody << (step.bInside ? " in" : " out");
  }
  // The other point never moved in the list.
  EXPECT_EQ(std::count(m_pMatch->m_pAllPhysicsPointList.begin(), m_pMatch->m_pAllPhysicsPointList.end(),
                       Get<PhysicsPoint>("Physics1")),
            1);
}

// The orders make a simple on/off flag fail. In OverlappingStays the occupancy runs 1, 2, 1, 2, 1,
// so the point must not be listed after any of the steps.
INSTANTIATE_TEST_SUITE_P(
    Orders, PhysicsPointTest,
    testing::Values(OccupyCase{"OneInOut", {{0, true}, {0, false}}},
                    OccupyCase{"OneInOutTwice", {{0, true}, {0, false}, {0, true}, {0, false}}},
                    OccupyCase{"TwoInFirstOutFirst", {{0, true}, {1, true}, {0, false}, {1, false}}},
                    OccupyCase{"TwoInFirstOutLast", {{0, true}, {1, true}, {1, false}, {0, false}}},
                    OccupyCase{"OneAfterTheOther", {{1, true}, {1, false}, {0, true}, {0, false}}},
                    OccupyCase{"OverlappingStays", {{0, true}, {1, true}, {0, false}, {0, true}, {1, false}}}),
    [](const testing::TestParamInfo<OccupyCase>& info) { return info.param.sName; });

}  // namespace
}  // namespace torvane
