/*
 * Checks the navigation mesh from the builder up to whole scenes. A mesh is built either straight
 * from boxes through NavMeshBuilder or by loading a scene that holds a NavMeshSurface, and it
 * becomes the shared state that the static NavMesh queries and the agents work on. Query tests
 * need no frames, while agent tests set a destination and then step frames, because paths are
 * found and followed during frames. Positions are compared with tolerances, since the mesh only
 * approximates the boxes and ends one agent radius (0.5 m) inside their edges.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/NavMeshSurface.h"
#include "platform/OffMeshLink.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

using test::EngineTest;

constexpr int32_t kAll = NavMesh::AllAreas;
// The two points lie on opposite sides of the wall, and the straight line between them hits its
// middle, so a complete path has to go round one of its ends.
const Vector3 kA{-5.0f, 0.0f, 0.0f};
const Vector3 kB{5.0f, 0.0f, 0.0f};

// Leaves y out, so the small height difference between mesh and floor does not eat into the tight
// horizontal tolerances.
float Dist2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Holds the two standard meshes and the agent factory. The builders are locals, yet the tests
// query the mesh after the helper has returned, so the mesh does not depend on its builder staying
// alive.
class NavigationTest : public EngineTest {
 protected:
  // A 20 x 20 floor (top at y = 0) with a wall along z from -5 to 5 at x = 0.
  void BuildWallScene() {
    NavMeshBuilder b;
    // Boxes are given as centre and full size: a centre at y = -0.5 with height 1 puts the top at
    // 0, and 20 across reaches x and z = -10..10.
    b.AddBox({0, -0.5f, 0}, {20, 1, 20});
    // Spans x -0.2..0.2 and z -5..5, which leaves 5 m of floor beyond each end to walk round.
    b.AddBox({0, 1, 0}, {0.4f, 2, 10});
    std::string error;
    // ASSERT_TRUE can only stand in a function returning void, and a failure leaves this helper
    // rather than the calling test.
    ASSERT_TRUE(b.Build(NavMeshBuildSettings{}, &error)) << error;
  }

  // Two floors with a 3 m gap between x = -1.5 and x = 1.5, and a link over it.
  void BuildGapScene(bool withLink, int32_t linkArea = 0) {
    NavMeshBuilder b;
    // Reaches from x = -10.5 to -1.5, and its twin from 1.5 to 10.5.
    b.AddBox({-6, -0.5f, 0}, {9, 1, 8});
    b.AddBox({6, -0.5f, 0}, {9, 1, 8});
    // The link ends sit at x = -2 and 2 because the mesh stops a radius (0.5) short of the floor
    // edges at -1.5 and 1.5; nearer to the gap they would be off the mesh.
    if (withLink) b.AddLink({-2.0f, 0, 0}, {2.0f, 0, 0}, true, linkArea);
    std::string error;
    ASSERT_TRUE(b.Build(NavMeshBuildSettings{}, &error)) << error;
  }

  // The object is placed before the agent is added, so the agent starts from that place. Tests
  // that check isOnNavMesh step a frame first.
  NavMeshAgent* MakeAgent(Vector3 at, const char* name = "Walker") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
};

// ---- building and queries ----

TEST_F(NavigationTest, NoMeshMeansEveryQueryFails) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f, kAll));
  EXPECT_FALSE(hit.hit);
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, kAll, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  // Raycast answers true for blocked, the opposite sense of the other queries, so without a mesh
  // it has to return true.
  EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, kAll));

  // Three builds fail for three reasons: no input, nothing left to walk on, and bad settings.
  NavMeshBuilder empty;
  std::string error;
  EXPECT_FALSE(empty.Build(NavMeshBuildSettings{}, &error));
  EXPECT_FALSE(error.empty());
  NavMeshBuilder tooSmall;  // a pillar top narrower than the agent: nothing walkable
  // A top 0.5 m wide loses 0.5 m on each side to the agent's radius, so no area remains.
  tooSmall.AddBox({0, 0, 0}, {0.5f, 1, 0.5f});
  EXPECT_FALSE(tooSmall.Build(NavMeshBuildSettings{}, &error));
  NavMeshBuildSettings bad;
  bad.agentRadius = -1.0f;
  NavMeshBuilder floor;
  // This floor is big enough to build, which leaves the negative radius as the only cause of the
  // failure.
  floor.AddBox({0, -0.5f, 0}, {10, 1, 10});
  EXPECT_FALSE(floor.Build(bad, &error));
  EXPECT_NE(error.find("agent"), std::string::npos);
}

TEST_F(NavigationTest, SamplePositionFindsTheMeshOnlyWithinItsDistance) {
  BuildWallScene();
  struct Case {
    Vector3 source;
    float maxDistance;
    bool found;
    Vector3 expected;  // when found
  };
  // The mesh edge is at 10 - 0.5 = 9.5, so from x = 14 it is 4.5 m away: a reach of 4 misses it
  // and 5 finds it. Inside the wall the nearest mesh is at 0.2 + 0.5 = 0.7 from the middle, out of
  // reach for 0.5.
  const Case cases[] = {
      {{3, 0, 3}, 0.5f, true, {3, 0, 3}},      // on the floor
      {{3, 3, 3}, 1.0f, false, {}},            // 3 m above it
      {{3, 3, 3}, 4.0f, true, {3, 0, 3}},      // within reach
      {{14, 0, 0}, 4.0f, false, {}},           // beyond the edge (the mesh ends 0.5 m in)
      {{14, 0, 0}, 5.0f, true, {9.5f, 0, 0}},  // the nearest edge point
      {{0, 0, 0}, 0.5f, false, {}},            // inside the wall
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition(c.source, hit, c.maxDistance, kAll);
    // Adds the source and reach to a failure message, as the checks below are shared by the whole
    // table.
    SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << "," << c.source.z << " within "
                                    << c.maxDistance);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
      EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
      EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
      // The distance is the full 3D one: from {3, 3, 3} down to the floor it is about 3, not 0.
      EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-3f);
      // The mask holds the bit of the area found, 1 << 0 = 1, not the area number.
      EXPECT_EQ(hit.mask, 1);  // area 0
      EXPECT_GT(hit.normal.y, 0.99f);
    } else {
      // A miss writes an infinite position, so it cannot be taken for a real point by a caller who
      // skips the return value.
      EXPECT_TRUE(std::isinf(hit.position.x));
    }
  }
  // Only the areas of the mask count.
  NavMeshHit hit;
  // The floor under this point is area 0 (bit 1), while the mask asks for area 3 (bit 8), so the
  // mesh is there but does not count.
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, 1 << 3));
}

TEST_F(NavigationTest, CalculatePathTurnsAtTheWallsEnd) {
  BuildWallScene();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(kA, kB, kAll, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  const auto& c = path.corners();
  // Start, the bends round the wall's end (the mesh rounds that corner off
  // with one or two cuts), end.
  ASSERT_GE(c.size(), 4u);
  // Start and end plus two or three bends gives four or five corners.
  ASSERT_LE(c.size(), 5u);
  EXPECT_LT(Dist2D(c.front(), kA), 0.1f);
  EXPECT_LT(Dist2D(c.back(), kB), 0.1f);
  // The bends hug the wall's end (half thickness 0.2, end at |z| = 5) about
  // a radius (0.5) away, all on one side, left to right.
  for (size_t i = 1; i + 1 < c.size(); ++i) {
    // The mesh corner lies near x = 0.2 + 0.5 = 0.7 and |z| = 5 + 0.5 = 5.5; the limits of 1.0 and
    // 5.7 add a little slack.
    EXPECT_LE(std::fabs(c[i].x), 1.0f) << i;
    EXPECT_GE(std::fabs(c[i].z), 5.0f) << i;
    EXPECT_LE(std::fabs(c[i].z), 5.7f) << i;
    // The wall is symmetric about z = 0, so either end is a right answer. Each bend is compared
    // with the first one instead of a fixed sign.
    EXPECT_EQ(c[i].z > 0, c[1].z > 0) << i;
    EXPECT_GT(c[i].x, c[i - 1].x) << i;
  }
  // The first bend comes before the wall and the last one after it, each clear of its faces at x =
  // -0.2 and 0.2.
  EXPECT_LT(c[1].x, -0.5f);
  EXPECT_GT(c[c.size() - 2].x, 0.5f);

  // The vector's size is the limit: two of the four or more corners are written, and the count
  // written is returned.
  std::vector<Vector3> small(2);
  EXPECT_EQ(path.GetCornersNonAlloc(small), 2);
  EXPECT_LT(Dist2D(small[1], c[1]), 1e-5f);
  // Clearing also resets the status, so an emptied path does not go on claiming to be complete.
  path.ClearCorners();
  EXPECT_TRUE(path.corners().empty());
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);

  // Off the mesh at either end: no path.
  EXPECT_FALSE(NavMesh::CalculatePath({30, 0, 0}, kB, kAll, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  // Here the start is good and the target is off the mesh; the call above had it the other way
  // round.
  EXPECT_FALSE(NavMesh::CalculatePath(kA, {0, 10, 30}, kAll, path));
}

TEST_F(NavigationTest, RaycastStopsAtTheWall) {
  BuildWallScene();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast(kA, kB, hit, kAll));
  EXPECT_TRUE(hit.hit);
  // The ray stops where the mesh ends, not at the wall's face: -0.2 - 0.5 = -0.7. From x = -5 that
  // is 4.3 m.
  EXPECT_NEAR(hit.position.x, -0.7f, 0.3f);
  EXPECT_NEAR(hit.distance, 4.3f, 0.3f);
  EXPECT_LT(hit.normal.x, -0.9f);  // facing back at the ray
  // Along the wall nothing is in the way.
  EXPECT_FALSE(NavMesh::Raycast(kA, {-5, 0, 8}, hit, kAll));
  EXPECT_FALSE(hit.hit);
  // An unblocked ray reports its whole length, here from z = 0 to z = 8.
  EXPECT_NEAR(hit.distance, 8.0f, 0.1f);
}

TEST_F(NavigationTest, PathOverAGapNeedsTheLink) {
  BuildGapScene(false);
  NavMeshPath path;
  // CalculatePath returns true for a partial path as well. Callers who need to arrive must look at
  // the status.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, kAll, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  // The path ends on the near floor, whose mesh stops at about x = -2.
  EXPECT_LT(path.corners().back().x, -1.0f);

  // A second build in the same test takes the place of the first mesh; the same query now
  // completes.
  BuildGapScene(true, 28);
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, kAll, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // The link shows as its two ends.
  ASSERT_EQ(path.corners().size(), 4u);
  EXPECT_NEAR(path.corners()[1].x, -2.0f, 0.3f);
  EXPECT_NEAR(path.corners()[2].x, 2.0f, 0.3f);
  // A mask without the link's area cannot cross.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, 1, path));
  // Mask 1 allows area 0 alone, so the link in area 28 is closed and the path is partial as it was
  // without a link.
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
}

// The same wall can be passed by a short link at z = 0 or by walking round its end, so the cost
// given to the link decides which way wins.
TEST_F(NavigationTest, LinkCostDecidesBetweenTheLinkAndTheWayRound) {
  struct Case {
    float cost;
    bool overTheLink;
  };
  // Over the link there are 8 m to walk besides the link itself, and round the wall it is roughly
  // 15 m. Costs of 0 and -1 both leave the link cheaper, while 100 makes the detour win.
  for (const Case c : {Case{0.0f, true}, Case{-1.0f, true}, Case{100.0f, false}}) {
    NavMeshBuilder b;
    b.AddBox({0, -0.5f, 0}, {20, 1, 20});
    b.AddBox({0, 1, 0}, {0.4f, 2, 10});
    b.AddLink({-1.0f, 0, 0}, {1.0f, 0, 0}, true, 0, c.cost);
    ASSERT_TRUE(b.Build());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kA, kB, kAll, path));
    bool nearWallEnd = false;
    // The way over the link stays at z = 0, so a corner beyond |z| = 4.5 can only come from going
    // round.
    for (const Vector3& p : path.corners()) nearWallEnd |= std::fabs(p.z) > 4.5f;
    EXPECT_EQ(!nearWallEnd, c.overTheLink) << "cost " << c.cost;
  }
}

TEST_F(NavigationTest, AreaBoxesCutOrMarkTheFloor) {
  NavMeshBuilder b;
  b.AddBox({0, -0.5f, 0}, {20, 1, 20});
  // The box spans y -1..1 and so encloses the floor's top at y = 0. It covers x -1..1, which puts
  // its middle 1 m from the nearest mesh, beyond the 0.5 m reach used below.
  b.AddModifierBox({0, 0, 0}, {2, 2, 10}, Quaternion::identity(), 1);  // not walkable
  b.AddModifierBox({6, 0, 0}, {2, 2, 2}, Quaternion::identity(), 3);   // an area of its own
  ASSERT_TRUE(b.Build());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, kAll));
  ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 0}, hit, 0.5f, kAll));
  // The marked box stays walkable, and its area comes back as bit 3, which is 8.
  EXPECT_EQ(hit.mask, 1 << 3);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(kA, kB, kAll, path));
  EXPECT_GT(path.corners().size(), 2u);  // around the cut-out
  // Walking only on area 0, the marked box (x 5..7, z -1..1) is gone round.
  ASSERT_TRUE(NavMesh::CalculatePath({6, 0, -4}, {6, 0, 4}, 1, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_GT(path.corners().size(), 2u);
  // The bends pass the box at x = 5 or x = 7, 1 m from its middle, less 0.05 of slack. A marked
  // area gets no extra margin for the agent's radius.
  for (size_t i = 1; i + 1 < path.corners().size(); ++i) EXPECT_GE(std::fabs(path.corners()[i].x - 6.0f), 0.95f) << i;
  // Into the box itself only with its area in the mask; without, the path
  // ends at the box's edge.
  ASSERT_TRUE(NavMesh::CalculatePath({6, 0, -4}, {6, 0, 0}, kAll, path));
  EXPECT_LT(Dist2D(path.corners().back(), {6, 0, 0}), 0.05f);
  ASSERT_TRUE(NavMesh::CalculatePath({6, 0, -4}, {6, 0, 0}, 1, path));
  // The nearest allowed point is on the box's edge at z = -1, 1 m short of its middle.
  EXPECT_NEAR(Dist2D(path.corners().back(), {6, 0, 0}), 1.0f, 0.2f);
}

// ---- agents ----

TEST_F(NavigationTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  agent->SetStoppingDistance(0.5f);
  // The agent takes its place on the mesh in a frame, so one is run before asking.
  Frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);  // no path yet
  ASSERT_TRUE(agent->SetDestination(kB));
  // SetDestination only files the request; the search itself runs in later frames.
  EXPECT_TRUE(agent->pathPending());

  Transform* t = agent->transform();
  Vector3 last = t->position();
  // Starts at infinity so that the first sample can never count as growth.
  float lastRemaining = Mathf::Infinity;
  bool remainingShrank = true;
  bool crossedThroughWall = false;
  int frames = 0;
  // The condition also serves as a per-frame probe: it counts frames and records wall crossings
  // and distances along the way.
  const bool arrived = FramesUntil(
      [&] {
        ++frames;
        const Vector3 p = t->position();
        // Never inside the wall, and never from one side to the other beside it.
        if (std::fabs(p.x) < 0.2f && std::fabs(p.z) < 5.0f) crossedThroughWall = true;
        // A change of the sign of x catches a jump over the 0.4 m thick wall between two frames,
        // which the inside test above would miss.
        if ((p.x > 0) != (last.x > 0) && std::fabs(p.z) < 5.0f) crossedThroughWall = true;
        last = p;
        // Sampled every tenth frame with 0.05 of slack, so small corrections on the way do not
        // count as the distance growing.
        if (!agent->pathPending() && frames % 10 == 0) {
          const float r = agent->remainingDistance();
          if (r > lastRemaining + 0.05f) remainingShrank = false;
          lastRemaining = r;
        }
        // The distance alone would pass while the agent is still braking, and it reads 0 when
        // there is no path at all, so the speed and the pending flag are checked too.
        return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() &&
               agent->velocity().magnitude() < 0.01f;
      },
      300);
  ASSERT_TRUE(arrived);
  EXPECT_FALSE(crossedThroughWall);
  EXPECT_TRUE(remainingShrank);
  EXPECT_LE(Dist2D(t->position(), kB), 0.5f + 0.05f);
  EXPECT_GT(Dist2D(t->position(), kB), 0.2f);  // it stopped short, not on the point
  // Arriving does not drop the path; it stays readable with its status.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Walking about 13 m at 3.5 m/s takes about 4 s.
  EXPECT_GT(frames, 100);
  // It stays put.
  const Vector3 stopped = t->position();
  Frames(30);
  EXPECT_LT(Dist2D(t->position(), stopped), 0.01f);
}

TEST_F(NavigationTest, AgentFollowsItsPathCornersAndReportsThem) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  ASSERT_TRUE(agent->SetDestination(kB));
  Frames(2);
  ASSERT_TRUE(agent->hasPath());
  const NavMeshPath& path = agent->path();
  ASSERT_GE(path.corners().size(), 4u);
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // The first bend is where it heads.
  EXPECT_LT(Dist2D(agent->steeringTarget(), path.corners()[1]), 0.3f);
  const Vector3 towards = (path.corners()[1] - agent->transform()->position()).normalized();
  const Vector3 desired = agent->desiredVelocity();
  // The desired velocity has full speed at once, while the real one is still being built up by the
  // acceleration.
  EXPECT_NEAR(desired.magnitude(), agent->speed(), 0.2f);
  EXPECT_GT(Vector3::Dot(desired.normalized(), towards), 0.9f);
  float length = 0.0f;
  for (size_t i = 1; i < path.corners().size(); ++i)
    length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
  // The remaining distance is measured along the corners, not as the straight 10 m through the
  // wall.
  EXPECT_NEAR(agent->remainingDistance(), length, 1e-3f);
  EXPECT_LT(Dist2D(agent->destination(), kB), 0.1f);
}

TEST_F(NavigationTest, PathsWaitForTheSearchBudget) {
  BuildWallScene();
  // One iteration a frame is too little for this search, so the request stays pending over several
  // frames and that state can be observed.
  NavMesh::SetPathfindingIterationsPerFrame(1);
  NavMeshAgent* agent = MakeAgent(kA);
  ASSERT_TRUE(agent->SetDestination(kB));
  Frames(1);
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  // While the first path is being searched the distance is infinite, not 0, so a check for having
  // arrived cannot pass too early.
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  EXPECT_LT(Dist2D(agent->transform()->position(), kA), 0.01f);  // nothing to walk yet
  EXPECT_TRUE(FramesUntil([&] { return !agent->pathPending(); }, 200));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(std::isfinite(agent->remainingDistance()));
  // The budget belongs to NavMesh as a whole and not to this agent, so it is raised again before
  // leaving.
  NavMesh::SetPathfindingIterationsPerFrame(100);
}

TEST_F(NavigationTest, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
  BuildGapScene(false);
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  // The target lies on the mesh, so it is accepted; that it cannot be reached shows only in the
  // path's status.
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  // An agent that has just got its path is also still at rest, so the frame count keeps the
  // condition from passing before it has set off.
  ASSERT_TRUE(FramesUntil(
      [&] { return agent->hasPath() && agent->velocity().magnitude() < 0.01f && Time::frameCount() > 30; }, 300));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_NEAR(agent->transform()->position().x, -2.0f, 0.35f);  // the edge facing the target
  // A destination with no mesh anywhere near is refused.
  EXPECT_FALSE(agent->SetDestination({0, 0, 40}));
}

TEST_F(NavigationTest, WarpMovesTheAgentAndItWalksOnToItsDestination) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  Frames(1);
  ASSERT_TRUE(agent->SetDestination(kB));
  Frames(10);
  // The target is on the other side of the wall. Warp takes effect at once, on the object too,
  // with no frame between the call and the checks.
  ASSERT_TRUE(agent->Warp({6, 0, 6}));
  EXPECT_LT(Dist2D(agent->transform()->position(), {6, 0, 6}), 0.01f);
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.2f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->pathPending());  // asks again from the new place
  // Nowhere near the mesh: refused, the agent stays.
  EXPECT_FALSE(agent->Warp({60, 0, 60}));
  EXPECT_LT(Dist2D(agent->transform()->position(), {6, 0, 6}), 0.01f);
  EXPECT_TRUE(FramesUntil([&] { return !agent->pathPending() && agent->remainingDistance() <= 0.15f; }, 200));
  EXPECT_LT(Dist2D(agent->transform()->position(), kB), 0.2f);
}

TEST_F(NavigationTest, DisabledOrOffMeshAgentsDoNotMove) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  ASSERT_TRUE(agent->SetDestination(kB));
  Frames(3);
  // Disabling takes the agent off the mesh and drops its path and velocity at once, and a new
  // destination is refused until it is enabled again.
  agent->SetEnabled(false);
  const Vector3 at = agent->transform()->position();
  Frames(30);
  EXPECT_LT(Dist2D(agent->transform()->position(), at), 1e-5f);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(kB));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // Switched on again it stands where it is, with no path.
  agent->SetEnabled(true);
  // As with a new agent, a frame is needed to put it back on the mesh.
  Frames(1);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(Dist2D(agent->transform()->position(), at), 0.05f);

  // Far outside the 20 x 20 floor the agent finds no mesh to stand on. Destinations are refused, a
  // set velocity has no effect, and the destination reads as infinite.
  NavMeshAgent* lost = MakeAgent({40, 0, 40}, "Lost");
  Frames(1);
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination(kB));
  lost->SetVelocity({1, 0, 0});
  Frames(10);
  EXPECT_LT(Dist2D(lost->transform()->position(), {40, 0, 40}), 1e-5f);
  EXPECT_TRUE(std::isinf(lost->destination().x));
}

TEST_F(NavigationTest, StoppedAgentBrakesKeepsItsPathAndGoesOn) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  ASSERT_TRUE(agent->SetDestination(kB));
  // A second of frames is ample: at 8 m/s² the agent needs about 0.44 s to reach 3.5 m/s.
  Frames(30);
  ASSERT_GT(agent->velocity().magnitude(), 3.0f);
  agent->SetIsStopped(true);
  Frames(20);  // 8 m/s² brings 3.5 m/s down in under half a second
  EXPECT_LT(agent->velocity().magnitude(), 0.01f);
  // The path survives the stop, so clearing the flag is enough to go on and no new destination is
  // set.
  EXPECT_TRUE(agent->hasPath());
  const Vector3 at = agent->transform()->position();
  Frames(20);
  EXPECT_LT(Dist2D(agent->transform()->position(), at), 0.01f);
  agent->SetIsStopped(false);
  EXPECT_TRUE(
      FramesUntil([&] { return agent->remainingDistance() <= 0.15f && agent->velocity().magnitude() < 0.01f; }, 300));
}

TEST_F(NavigationTest, VelocitySetByTheOwnerMovesTheAgentOnTheMesh) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent({-3, 0, 0});
  Frames(1);
  // 1 m/s towards the wall for 3 s: it stops at the wall, a radius away.
  for (int i = 0; i < 30; ++i) {
    agent->SetVelocity({1, 0, 0});
    Frames(1);
  }
  // A frame is 1/30 s, so 30 frames at 1 m/s lead from x = -3 to -2.
  EXPECT_NEAR(agent->transform()->position().x, -2.0f, 0.05f);
  for (int i = 0; i < 90; ++i) {
    agent->SetVelocity({1, 0, 0});
    Frames(1);
  }
  // Ninety more frames would reach x = 1, but the mesh ends at -0.2 - 0.5 = -0.7. The z check
  // shows it does not slide sideways along the edge.
  EXPECT_NEAR(agent->transform()->position().x, -0.7f, 0.25f);
  EXPECT_NEAR(agent->transform()->position().z, 0.0f, 0.05f);
}

TEST_F(NavigationTest, OwnerMovedAgentFollowsThroughNextPosition) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  // With both updates off the agent still walks in the simulation but leaves the transform alone;
  // nextPosition tells the owner where it has got to.
  agent->SetUpdatePosition(false);
  agent->SetUpdateRotation(false);
  agent->SetBaseOffset(-0.07f);
  ASSERT_TRUE(agent->SetDestination(kB));
  Frames(30);
  Transform* t = agent->transform();
  EXPECT_LT(Dist2D(t->position(), kA), 1e-5f);         // the object stays
  EXPECT_GT(Dist2D(agent->nextPosition(), kA), 1.0f);  // the agent went on
  // nextPosition includes the base offset, so it reads about 0.07 below the mesh.
  EXPECT_NEAR(agent->nextPosition().y, -0.07f, 0.2f);
  // The owner moves the object and keeps the agent with it.
  t->SetPosition({-4, -0.07f, 1});
  // Takes effect at once, without a frame.
  agent->SetNextPosition(t->position());
  EXPECT_LT(Dist2D(agent->nextPosition(), {-4, 0, 1}), 0.01f);
  // Dragged into the wall, the agent stops at its edge.
  agent->SetNextPosition({-0.5f, 0, 1});
  EXPECT_NEAR(agent->nextPosition().x, -0.7f, 0.25f);
}

TEST_F(NavigationTest, ObjectMovedByOtherMeansTakesItsAgentAlong) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  Frames(1);
  Transform* t = agent->transform();
  // A small move: the agent follows along the mesh (and stops at the wall).
  t->SetPosition({-1, 0, 1});
  Frames(1);
  EXPECT_LT(Dist2D(agent->nextPosition(), {-1, 0, 1}), 0.05f);
  // This asks for a place beyond the wall. The agent goes only as far as the mesh allows, and the
  // object is pulled back to it.
  t->SetPosition({0.5f, 0, 1});
  Frames(1);
  EXPECT_NEAR(agent->nextPosition().x, -0.7f, 0.25f);
  EXPECT_NEAR(t->position().x, -0.7f, 0.25f);  // and puts its object back there
  // A far move puts it there, and it walks on to its destination from there.
  ASSERT_TRUE(agent->SetDestination(kB));
  Frames(5);
  // The new place is across the wall. The agent does not end up held at the wall's edge as before
  // but is set down there, and its destination is kept.
  t->SetPosition({6, 0, -7});
  Frames(1);
  EXPECT_LT(Dist2D(agent->nextPosition(), {6, 0, -7}), 0.3f);
  EXPECT_TRUE(FramesUntil([&] { return !agent->pathPending() && agent->remainingDistance() <= 0.15f; }, 200));
}

TEST_F(NavigationTest, ObjectCarriedByItsParentTakesItsAgentAlong) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent(kA);
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->transform()->SetPosition(kA);
  // The agent stays at kA after being parented, so the later shift can only come from the carrier.
  agent->transform()->SetParent(carrier->transform(), true);
  Frames(2);
  EXPECT_LT(Dist2D(agent->nextPosition(), kA), 0.05f);
  // Only the parent moves: the agent's own transform keeps its local place.
  carrier->transform()->SetPosition(kA + Vector3{0.5f, 0, 0});
  Frames(1);
  EXPECT_LT(Dist2D(agent->nextPosition(), kA + Vector3{0.5f, 0, 0}), 0.05f);
  // If the carrier's shift were applied again in later frames, the agent would drift on by 0.5 m
  // each time.
  Frames(3);
  EXPECT_LT(Dist2D(agent->nextPosition(), kA + Vector3{0.5f, 0, 0}), 0.05f) << "and stays once it is there";
}

TEST_F(NavigationTest, AgentTurnsItsObjectTowardsWhereItWalks) {
  BuildWallScene();
  NavMeshAgent* agent = MakeAgent({-5, 0, -8});
  // At 720 degrees a second a quarter turn takes 0.125 s, so the 30 frames below leave plenty of
  // time.
  agent->SetAngularSpeed(720.0f);
  ASSERT_TRUE(agent->SetDestination({5, 0, -8}));  // straight along +x, below the wall
  Frames(30);
  // Forward is +z at yaw 0, so walking along +x is a yaw of 90.
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 2.0f);
  agent->SetUpdateRotation(false);
  agent->transform()->SetRotation(Quaternion::identity());
  // The agent is still under way, as 10 m take about 3 s, yet the rotation set by hand is left
  // alone.
  Frames(5);
  EXPECT_NEAR(agent->transform()->forward().z, 1.0f, 1e-4f);
}

TEST_F(NavigationTest, AgentWaitsAtAManualLinkUntilTold) {
  BuildGapScene(true, 28);
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  // With automatic crossing off the agent stops at the link and leaves the crossing to its owner.
  agent->SetAutoTraverseOffMeshLink(false);
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  ASSERT_TRUE(FramesUntil([&] { return agent->isOnOffMeshLink(); }, 200));
  const OffMeshLinkData link = agent->currentOffMeshLinkData();
  EXPECT_TRUE(link.valid);
  EXPECT_EQ(link.linkType, OffMeshLinkType::LinkTypeManual);
  EXPECT_EQ(link.area, 28);
  // The link came from NavMeshBuilder, so there is no OffMeshLink component to refer to.
  EXPECT_FALSE(link.offMeshLink);  // handed over by code
  EXPECT_NEAR(link.startPos.x, -2.0f, 0.3f);
  EXPECT_NEAR(link.endPos.x, 2.0f, 0.3f);
  EXPECT_LT(Dist2D(agent->transform()->position(), link.startPos), 0.6f);
  // Even while it waits, the desired velocity points across the gap, which tells an owner which
  // way to move the object.
  EXPECT_GT(agent->desiredVelocity().x, 0.0f);  // along the link
  // It waits there.
  const Vector3 waiting = agent->transform()->position();
  Frames(30);
  EXPECT_TRUE(agent->isOnOffMeshLink());
  EXPECT_LT(Dist2D(agent->transform()->position(), waiting), 0.01f);
  // Told, it is at the far end at once and walks on.
  agent->CompleteOffMeshLink();
  EXPECT_FALSE(agent->isOnOffMeshLink());
  EXPECT_LT(Dist2D(agent->nextPosition(), link.endPos), 0.01f);
  EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
  EXPECT_TRUE(
      FramesUntil([&] { return agent->remainingDistance() <= 0.15f && agent->velocity().magnitude() < 0.01f; }, 200));
  EXPECT_LT(Dist2D(agent->transform()->position(), {6, 0, 0}), 0.2f);
}

TEST_F(NavigationTest, AgentCrossesALinkByItself) {
  BuildGapScene(true);
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  int linkFrames = 0;
  // Between the floor edges at x = -1.5 and 1.5 there is no mesh, so being there is right only
  // while on the link.
  bool inGapOffLink = false;
  const bool arrived = FramesUntil(
      [&] {
        const float x = agent->transform()->position().x;
        if (agent->isOnOffMeshLink())
          ++linkFrames;
        else if (x > -1.5f && x < 1.5f)
          inGapOffLink = true;
        return agent->remainingDistance() <= 0.15f && agent->velocity().magnitude() < 0.01f;
      },
      300);
  ASSERT_TRUE(arrived);
  EXPECT_FALSE(inGapOffLink);
  // 4 m at 3.5 m/s: a little over a second on the link.
  EXPECT_GE(linkFrames, 25);
  EXPECT_LE(linkFrames, 45);
  EXPECT_LT(Dist2D(agent->transform()->position(), {6, 0, 0}), 0.2f);
}

// ---- the scene's own marks ----

TEST_F(NavigationTest, SceneBuildsItsMeshFromItsSurfacesCollidersAndLinks) {
  constexpr int kGround = 8, kDecor = 9;
  // The function is registered here and builds the objects when the scene is loaded. The floors
  // match those of BuildGapScene.
  engine().sceneManager().AddScene("Field", [](Scene& scene) {
    GameObject* floorA = GameObject::Create("FloorA", &scene);
    floorA->SetLayer(kGround);
    floorA->transform()->SetPosition({-6, -0.5f, 0});
    floorA->AddComponent<BoxCollider>()->SetSize({9, 1, 8});
    GameObject* floorB = GameObject::Create("FloorB", &scene);
    floorB->SetLayer(kGround);
    floorB->transform()->SetPosition({6, -0.5f, 0});
    floorB->AddComponent<BoxCollider>()->SetSize({9, 1, 8});
    // Not on the surface's layers: no obstacle.
    GameObject* decor = GameObject::Create("Decor", &scene);
    decor->SetLayer(kDecor);
    // The box stands across the full 8 m width of FloorA between the walker and the link. If it
    // counted as an obstacle, the way would be cut.
    decor->transform()->SetPosition({-6, 1, 0});
    decor->AddComponent<BoxCollider>()->SetSize({1, 2, 8});
    GameObject* surface = GameObject::Create("Surface", &scene);
    surface->AddComponent<NavMeshSurface>()->SetLayerMask(1 << kGround);
    GameObject* from = GameObject::Create("LinkStart", &scene);
    from->transform()->SetPosition({-2, 0, 0});
    GameObject* to = GameObject::Create("LinkEnd", &scene);
    to->transform()->SetPosition({2, 0, 0});
    auto* link = from->AddComponent<OffMeshLink>();
    link->SetStartTransform(from->transform());
    link->SetEndTransform(to->transform());
    // Area 31 uses the top bit of the 32-bit mask, so this also checks that kAll covers it.
    link->SetArea(31);
    GameObject* walker = GameObject::Create("Walker", &scene);
    walker->transform()->SetPosition({-8, 0, 0});
    walker->AddComponent<NavMeshAgent>()->SetAutoTraverseOffMeshLink(false);
  });
  ASSERT_TRUE(engine().sceneManager().LoadScene("Field"));
  Frames(1);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {6, 0, 0}, kAll, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(path.corners().size(), 4u);  // straight through the decor, over the link

  NavMeshAgent* agent = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  ASSERT_TRUE(FramesUntil([&] { return agent->isOnOffMeshLink(); }, 200));
  const OffMeshLinkData data = agent->currentOffMeshLinkData();
  EXPECT_EQ(data.area, 31);
  // A link made by a component leads back to that component, unlike one added by the builder.
  EXPECT_EQ(data.offMeshLink.Get(), GameObject::Find("LinkStart")->GetComponent<OffMeshLink>());

  // Switching the surface off takes the mesh away; on again brings it back.
  auto* surface = GameObject::Find("Surface")->GetComponent<NavMeshSurface>();
  // Both switches act at once, with no frame in between. Unlike disabling the agent itself, losing
  // the mesh keeps the destination, so a path is pending as soon as the mesh is back.
  surface->SetEnabled(false);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({6, 0, 0}, hit, 1.0f, kAll));
  EXPECT_FALSE(agent->isOnNavMesh());
  surface->SetEnabled(true);
  EXPECT_TRUE(NavMesh::SamplePosition({6, 0, 0}, hit, 1.0f, kAll));
  EXPECT_TRUE(agent->isOnNavMesh());
  // It asks again for its way and takes the link again.
  EXPECT_TRUE(agent->pathPending());
  EXPECT_TRUE(FramesUntil([&] { return agent->isOnOffMeshLink(); }, 200));
}

TEST_F(NavigationTest, ModifierVolumeOfTheSceneCutsTheMeshEvenAfterItIsRemoved) {
  engine().sceneManager().AddScene("Yard", [](Scene& scene) {
    GameObject* floor = GameObject::Create("Floor", &scene);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    floor->AddComponent<NavMeshSurface>();
    GameObject* hole = GameObject::Create("Hole", &scene);
    // The hole's object is left at its default place and the volume spans 2 m, so a 0.5 m reach
    // from the origin cannot get to its edge.
    auto* volume = hole->AddComponent<NavMeshModifierVolume>();
    volume->SetSize({2, 2, 2});
    volume->SetArea(1);
  });
  ASSERT_TRUE(engine().sceneManager().LoadScene("Yard"));
  Frames(1);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, kAll));
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, kAll));
  // The cut was made when the mesh was built, and removing the volume does not build it anew. The
  // frame lets Destroy take effect before the last check.
  Destroy(GameObject::Find("Hole")->GetComponent<NavMeshModifierVolume>());
  Frames(1);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, kAll));
}

TEST_F(NavigationTest, ScenesAuthorAgentsSurfacesVolumesAndLinks) {
  // The process id keeps test processes that run at the same time out of each other's directories.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("torvane_navigation_template_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Nav");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the scene is read. References such as Ladder/Bottom name a child by its path.
  std::ofstream(root / "Nav" / "Yard.json") << R"({
    "scene": {},
    "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "components": [
        { "type": "BoxCollider", "size": [20, 1, 20] },
        { "type": "NavMeshSurface", "layerMask": -1, "defaultArea": 0, "agentTypeID": 0 } ] },
      { "name": "Ladder", "components": [
        { "type": "OffMeshLink", "startTransform": { "ref": "Ladder/Bottom" }, "endTransform": { "ref": "Ladder/Top" },
          "biDirectional": false, "area": 28, "costOverride": 3 } ],
        "children": [ { "name": "Bottom", "position": [-2, 0, 5] }, { "name": "Top", "position": [2, 0, 5] } ] },
      { "name": "Hole", "position": [5, 0, 0], "components": [
        { "type": "NavMeshModifierVolume", "center": [0, 0, 0], "size": [2, 2, 2], "area": 1 } ] },
      { "name": "Walker", "position": [-5, 0, 0], "components": [
        { "type": "NavMeshAgent", "speed": 2, "angularSpeed": 360, "acceleration": 7, "stoppingDistance": 0.4,
          "autoBraking": true, "autoRepath": false, "autoTraverseOffMeshLink": false, "radius": 0.4, "height": 1.6,
          "baseOffset": -0.07, "areaMask": -1 } ] }
    ] })";
  // The root is shared by all resource lookups, so the old one is kept and put back once the scene
  // has loaded.
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(root.string());
  engine().sceneManager().AddScene("Yard", Resources::SceneBuilder("Nav/Yard"));
  ASSERT_TRUE(engine().sceneManager().LoadScene("Yard"));
  Frames(1);
  Resources::SetRoot(oldRoot);

  GameObject* walker = GameObject::Find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* agent = walker->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed(), 2.0f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.4f);
  EXPECT_FALSE(agent->autoTraverseOffMeshLink());
  EXPECT_FALSE(agent->autoRepath());
  EXPECT_FLOAT_EQ(agent->radius(), 0.4f);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->nextPosition().y, -0.07f, 0.15f);  // the mesh, less the base offset
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, kAll));  // the hole
  // The one-way link is cheaper (3) than the 4 m walk beside it.
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 5}, {3, 0, 5}, kAll, path));
  ASSERT_EQ(path.corners().size(), 4u);
  // Over the link the way costs 1 + 3 + 1 = 5, against 6 for walking straight on, so the link's
  // start shows up as a corner.
  EXPECT_NEAR(path.corners()[1].x, -2.0f, 0.2f);
  // In the other direction the one-way link is no use, which leaves the straight walk with its
  // start and end.
  ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 5}, {-3, 0, 5}, kAll, path));
  EXPECT_EQ(path.corners().size(), 2u);
  // Without area 28 the walk it is.
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 5}, {3, 0, 5}, ~(1 << 28), path));
  EXPECT_EQ(path.corners().size(), 2u);
}

TEST_F(NavigationTest, ManyAgentsShareTheCrowdAndAllArrive) {
  BuildWallScene();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 300; ++i) {  // more than the crowd first holds
    // Fifteen rows from z = -9 to 7.8 and twenty columns from x = -9 to -1.4 put the whole crowd
    // on the left of the wall.
    const float z = -9.0f + static_cast<float>(i % 15) * 1.2f;
    const float x = -9.0f + static_cast<float>(i / 15) * 0.4f;
    NavMeshAgent* a = MakeAgent({x, 0, z});
    // A diameter of 0.3 fits the 0.4 m column spacing, so no two agents overlap at the start.
    a->SetRadius(0.15f);
    agents.push_back(a);
  }
  Frames(1);
  for (size_t i = 0; i < agents.size(); ++i) {
    ASSERT_TRUE(agents[i]->isOnNavMesh()) << i;
    // There are 3 x 17 = 51 different targets for 300 agents, so about six share each one and
    // cannot all stand on it.
    ASSERT_TRUE(agents[i]->SetDestination({6.0f + static_cast<float>(i % 3), 0, -8.0f + static_cast<float>(i % 17)}));
  }
  Frames(400);
  int arrived = 0;
  // Because targets are shared, being past x = 4 counts as arrived; that already needs the way
  // round the wall. Up to 19 stragglers are allowed.
  for (NavMeshAgent* a : agents) arrived += a->transform()->position().x > 4.0f ? 1 : 0;
  EXPECT_GT(arrived, 280);
}

}  // namespace
}  // namespace torvane
