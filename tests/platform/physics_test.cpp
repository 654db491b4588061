/*
 * Runs the engine for fixed frames and checks what its physics does: ray, line, cast and overlap
 * queries, body motion, trigger and contact callbacks, hinges, wheels, and materials and templates
 * read from JSON. The fixtures put the global Physics settings back before and after a test and
 * build objects through small helpers, so a test places its shapes, calls Frames to step, then
 * queries or reads positions. Callbacks are gathered by a Recorder component as "Event:OtherName"
 * strings, and Phases shortens those logs for comparison. Expected numbers follow from the
 * geometry: a 1 m cube centred at z = 2 is met at 1.5. Transform changes reach the physics at the
 * next step or sync, so the order of SetPosition, SyncTransforms, Frames and queries matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/WheelCollider.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// One fixed step per frame, default settings, nothing left over from other tests.
class PhysicsTest : public test::EngineTest {
 protected:
  // The base fixture is set up first because engine() is used right after it. A frame delta of
  // 0.02 s makes a frame one step, so Frames(50) stands for one second in the timings below.
  void SetUp() override {
    EngineTest::SetUp();
    engine().SetFrameDelta(0.02f);
    ResetPhysics();
  }
  // The Physics settings are static and outlive the test's objects. They are reset after the
  // engine is torn down, so a test that sets zero gravity or ignores a layer pair leaves nothing
  // for the next one.
  void TearDown() override {
    EngineTest::TearDown();
    ResetPhysics();
  }
  // A global setting that a test changes needs a line here, or its value leaks into later tests.
  // The loop covers the full 32 x 32 layer matrix, so no ignored pair is left whichever layers a
  // test picked.
  static void ResetPhysics() {
    Physics::SetGravity({0, -9.81f, 0});
    Physics::SetQueriesHitTriggers(true);
    Physics::SetAutoSyncTransforms(false);
    Physics::SetDefaultSolverIterations(6);
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
  }

  // Position and layer are set before the caller adds a collider. Several tests query straight
  // after building, with no step and automatic sync off, so the collider has to start out in its
  // final place.
  static GameObject* Object(const char* name, Vector3 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go;
  }
  // The size is the full edge length, unlike the half extents that BoxCast and OverlapBox take.
  // With no Rigidbody added the box is static; tests that want it to move add one to its
  // gameObject.
  static BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  static SphereCollider* Ball(const char* name, Vector3 position, float radius, int layer = 0) {
    auto* ball = Object(name, position, layer)->AddComponent<SphereCollider>();
    ball->SetRadius(radius);
    return ball;
  }
  // A 40 x 1 x 40 slab whose top is at y = 0.
  static BoxCollider* Floor(int layer = 0) { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer); }

  // A miss is reported as "-", which lets the case tables name "nothing hit" in the same column as
  // an object name. It relies on the hit having a null collider, so tests pass a fresh RaycastHit
  // when a miss is expected.
  static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->name() : "-"; }
};

// Writes down every trigger and contact callback it receives.
class Recorder : public Component {
 public:
  // Entries read "TriggerEnter:Runner": the callback, then the name of the object that owns the
  // other collider. Tests compare these strings exactly, so object names within a test should
  // differ.
  std::vector<std::string> log;
  std::vector<std::string>* sink = nullptr;  // a copy that outlives the recorder
  // Holds copies of the contact data, one for each collision callback and none for triggers. Its
  // indices therefore match those of log only while no trigger has been heard.
  std::vector<Collision> collisions;
  // Lets a test act from inside a callback, for example to destroy an object while events are
  // being delivered. It gets the bare event name without the other object's name.
  std::function<void(Recorder&, const char*)> onEvent;

 protected:
  void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o); }
  void OnTriggerStay(Collider* o) override { Add("TriggerStay", o); }
  void OnTriggerExit(Collider* o) override { Add("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override { AddCollision("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { AddCollision("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { AddCollision("CollisionExit", c); }

 private:
  // The entry reaches log and sink before onEvent runs, because onEvent may destroy this very
  // object. Nothing after that call reads a member; keep it last when adding to this method.
  void Add(const char* what, Collider* other) {
    log.push_back(std::string(what) + ":" + other->gameObject()->name());
    if (sink) sink->push_back(log.back());
    if (onEvent) onEvent(*this, what);
  }
  // The collision is stored before Add is called, since Add may run an onEvent that destroys this
  // recorder.
  void AddCollision(const char* what, const Collision& c) {
    collisions.push_back(c);
    Add(what, c.collider.Get());
  }
};

// Collapses runs of Stay into one entry, so sequences read as phases.
std::vector<std::string> Phases(const std::vector<std::string>& log) {
  // Only neighbours that are equal as whole strings are merged: Enter, Stay, Stay, Exit becomes
  // three entries, while Stay:A, Stay:B, Stay:A keeps its three. An event that comes back after
  // another one therefore still shows up twice.
  std::vector<std::string> out;
  for (const std::string& s : log)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

// Along +Z from the origin: A (layer 8), T (trigger, layer 9), B (layer 10), C (layer 11).
class StackTest : public PhysicsTest {
 protected:
  // The cubes are 1 m wide and 2 m apart, so seen from the origin their front faces lie at 1.5,
  // 3.5, 5.5 and 7.5. The distances in the tests below come from these numbers.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("A", {0, 0, 2}, {1, 1, 1}, 8);
    Box("T", {0, 0, 4}, {1, 1, 1}, 9, true);
    Box("B", {0, 0, 6}, {1, 1, 1}, 10);
    Box("C", {0, 0, 8}, {1, 1, 1}, 11);
  }
};

// Walks a table of layer mask, trigger choice and global trigger setting. Ignore and Collide
// override the global setting in both directions, and only UseGlobal follows it, which is why the
// global value in the Ignore and Collide rows varies without changing the result.
TEST_F(StackTest, RayAndLineHitTheFirstAllowedCollider) {
  struct Case {
    int32_t mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* first;
    float distance;
  };
  const auto Q = QueryTriggerInteraction::Ignore;
  const auto C = QueryTriggerInteraction::Collide;
  const auto G = QueryTriggerInteraction::UseGlobal;
  // The masks are signed 32-bit values with one bit for a layer. ~(1 << 8) allows everything
  // except A's layer, and (1 << 9) | (1 << 11) allows just T and C.
  const int32_t all = Physics::AllLayers;
  const Case cases[] = {
      {all, Q, true, "A", 1.5f},
      {~(1 << 8), Q, true, "B", 5.5f},             // A masked out, trigger skipped
      {~(1 << 8), C, false, "T", 3.5f},            // asked to hit triggers
      {~(1 << 8), G, true, "T", 3.5f},             // the global setting says hit
      {~(1 << 8), G, false, "B", 5.5f},            // the global setting says skip
      {(1 << 9) | (1 << 11), Q, true, "C", 7.5f},  // only the trigger and C allowed
      {1 << 9, Q, true, "-", 0.0f},                // only the trigger, ignored
      {1 << 5, C, true, "-", 0.0f},                // nothing on that layer
  };
  for (const Case& c : cases) {
    // Set anew for each row, because the setting is global and would otherwise carry over from the
    // row before.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, c.mask, c.triggers);
    EXPECT_EQ(any, std::string(c.first) != "-") << c.first;
    EXPECT_EQ(NameOf(hit), c.first);
    if (any) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.first;
      EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
      EXPECT_TRUE(hit.normal == Vector3(0, 0, -1)) << c.first;
      // These boxes have no Rigidbody, so the hit names no body and its transform is the
      // collider's own. With a body, the transform would be the body's, as the Cart test shows.
      EXPECT_EQ(hit.rigidbody(), nullptr);
      EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
    // The line from 0 to 20 passes all four boxes, so it must agree with the unlimited ray in each
    // row. On a miss both hits are still fresh, and their names and distances match as well.
    RaycastHit line;
    EXPECT_EQ(Physics::Linecast({0, 0, 0}, {0, 0, 20}, line, c.mask, c.triggers), any);
    EXPECT_EQ(NameOf(line), NameOf(hit));
    EXPECT_NEAR(line.distance, hit.distance, 1e-3f);
  }
}

// The nearest face is at 1.5, so lengths of 1.4 and 1.6 bracket it by 0.1 on either side. The
// length counts in metres and not in multiples of the direction: {0, 0, 5} with 1.6 still reaches
// just 1.6 m. A zero direction is a miss, not an error.
TEST_F(StackTest, LineAndRayStopAtTheirLength) {
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 1.4f}));
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 1.6f}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, 1.6f));  // direction need not be unit length
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));      // behind
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));       // no direction
  // A ray starting inside a collider does not hit that one.
  RaycastHit hit;
  // The ray starts at the centre of A, and T is a trigger and ignored, so the next candidate is B.
  ASSERT_TRUE(Physics::Raycast({0, 0, 2}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(NameOf(hit), "B");
}

// Starting at z = -5, the hits lie at 6.5, 8.5, 10.5 and 12.5. With triggers ignored three boxes
// remain for an array of two: the return value is the number written, not the number found, and
// the nearest two are the ones kept.
TEST_F(StackTest, AllHitsComeNearestFirstAndNonAllocTruncates) {
  const auto all =
      Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 4u);
  const char* names[] = {"A", "T", "B", "C"};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(NameOf(all[i]), names[i]);
    if (i) {
      EXPECT_LT(all[i - 1].distance, all[i].distance);
    }
  }
  std::array<RaycastHit, 2> two;
  EXPECT_EQ(
      Physics::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, two, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
      2);
  EXPECT_EQ(NameOf(two[0]), "A");
  EXPECT_EQ(NameOf(two[1]), "B");
}

TEST_F(StackTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  // Triggers are ignored here, so T never turns up and the answer moves straight from A to B to C.
  // No step is run between a change and the query, which shows that enabling, disabling and
  // destroying reach queries at once, unlike a moved transform.
  auto first = [] {
    RaycastHit hit;
    Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    return NameOf(hit);
  };
  GameObject* a = GameObject::Find("A");
  // Both pointers are fetched while the objects are live. After Destroy(a) and the following
  // frame, a must not be used again.
  GameObject* b = GameObject::Find("B");
  a->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(first(), "B");
  a->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(first(), "A");
  a->SetActive(false);
  EXPECT_EQ(first(), "B");
  a->SetActive(true);
  EXPECT_EQ(first(), "A");
  Destroy(a);  // gone for queries at once, though the object lives to the end of the frame
  EXPECT_EQ(first(), "B");
  Frames(1);
  EXPECT_EQ(first(), "B");
  DestroyImmediate(b);
  EXPECT_EQ(first(), "C");
}

// The wall's front face is at z = 4.5. A sphere of radius 0.5 touches it after 4.0 m, so a 3.9 m
// cast falls short. Beside the wall, the sphere at x = 3 spans 2.5 to 3.5 while the wall ends at
// 2.
TEST_F(PhysicsTest, SphereAndBoxCasts) {
  Box("Wall", {0, 0, 5}, {4, 4, 1}, 3);
  Box("Near", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}, 4);  // overlaps the starts
  // The first casts are limited to the wall's layer, which keeps the Near box that surrounds their
  // start out of the result.
  const int32_t walls = 1 << 3;
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f, walls));
  EXPECT_EQ(NameOf(hit), "Wall");
  EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
  EXPECT_TRUE(hit.normal == Vector3(0, 0, -1));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.9f, walls));
  // A sphere passing beside the wall misses it.
  EXPECT_FALSE(Physics::SphereCast({3, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f, walls));

  // A box turned 45 degrees reaches its corner forward.
  ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, Quaternion::identity(), 20.0f, walls));
  EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
  ASSERT_TRUE(
      Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, Quaternion::Euler(0, 45, 0), 20.0f, walls));
  // Turned by 45 degrees, the box reaches half its diagonal forward: sqrt(0.5^2 + 0.5^2) = 0.707
  // instead of 0.5, so it travels 4.5 - 0.707 = 3.79 m before it touches.
  EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.5f), 0.02f);

  // Overlapping at the start: the single casts look past it, the All variant reports it first.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Wall");
  const auto all = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f);
  // A shape already touching at the start has no real contact point or travel. The All variant
  // reports it with distance 0, a zero point and a normal against the cast direction, so callers
  // can tell it from a true hit.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(NameOf(all[0]), "Near");
  EXPECT_EQ(all[0].distance, 0.0f);
  EXPECT_TRUE(all[0].point == Vector3::zero());
  EXPECT_TRUE(all[0].normal == Vector3(0, 0, -1));
  EXPECT_EQ(NameOf(all[1]), "Wall");
}

TEST_F(PhysicsTest, OverlapSphereFillsAFixedArray) {
  // Fifteen small balls on a ring of radius 2 on layer 6, three on layer 7.
  for (int i = 0; i < 18; ++i) {
    // Steps of 0.35 radians put the last ball at 5.95, short of a full turn of 6.28, so the ring
    // does not close on itself. Neighbours are about 0.7 m apart with a radius of 0.2, so no two
    // balls touch.
    const float a = static_cast<float>(i) * 0.35f;
    Ball(("Ball" + std::to_string(i)).c_str(), {2 * std::cos(a), 0, 2 * std::sin(a)}, 0.2f, i < 15 ? 6 : 7);
  }
  Ball("Far", {10, 0, 0}, 0.5f, 6);
  std::array<Collider*, 10> results{};
  struct Case {
    float radius;
    int32_t mask;
    int count;
  };
  // The ring's balls span 1.8 to 2.2 from the centre. A radius of 1.7 finds none, 1.85 reaches all
  // fifteen on layer 6, and 9.6 also takes in the far ball, whose near side is at 9.5. The array's
  // ten places cap the count in the last two.
  const Case cases[] = {
      {2.5f, 1 << 6, 10},  // fifteen in range, the array takes ten
      {2.5f, 1 << 7, 3},   {2.5f, (1 << 6) | (1 << 7), 10},
      {1.7f, 1 << 6, 0},  // the balls reach in to 1.8
      {1.85f, 1 << 6, 10}, {9.6f, 1 << 6, 10},
  };
  for (const Case& c : cases) {
    // Cleared for each row so that leftovers from the row before cannot pass for results. The last
    // loop then checks that the query leaves the places past its count alone.
    results.fill(nullptr);
    const int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, c.radius, results, c.mask);
    EXPECT_EQ(n, c.count) << c.radius;
    for (int i = 0; i < n; ++i) {
      ASSERT_NE(results[static_cast<size_t>(i)], nullptr);
      EXPECT_TRUE((c.mask >> results[static_cast<size_t>(i)]->gameObject()->layer()) & 1);
      // An object must be listed once at most, so each result is compared with the ones before it.
      for (int j = 0; j < i; ++j) EXPECT_NE(results[static_cast<size_t>(i)], results[static_cast<size_t>(j)]);
    }
    for (size_t i = static_cast<size_t>(n); i < results.size(); ++i) EXPECT_EQ(results[i], nullptr);
  }
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.5f, 1 << 6).size(), 15u);
  // Fifteen balls on layer 6, three on layer 7 and the far one make 19.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10.0f).size(), 19u);
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0.4f}, 0.2f));
  EXPECT_FALSE(Physics::CheckSphere({10, 0, 1.0f}, 0.2f));
  EXPECT_EQ(Physics::OverlapBox({10, 0, 0}, {0.6f, 0.6f, 0.6f}).size(), 1u);
  EXPECT_TRUE(Physics::OverlapBox({10, 0, 1.3f}, {0.6f, 0.6f, 0.6f}).empty());
  // The half extent of 0.6 leaves the upright box's face at 1.3 - 0.6 = 0.7, outside the ball's
  // radius of 0.5. Turned about X its edge reaches 0.6 * 1.414 = 0.85, to 0.45, and so it
  // overlaps.
  EXPECT_EQ(Physics::OverlapBox({10, 0, 1.3f}, {0.6f, 0.6f, 0.6f}, Quaternion::Euler(45, 0, 0)).size(), 1u);
}

TEST_F(PhysicsTest, MovedStaticCollidersAreFoundWhereTheyAre) {
  BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Position and scale change together. Tripling the depth moves the front face to 8 - 1.5 = 6.5,
  // so the later distance proves that both were taken over.
  box->transform()->SetPosition({0, 0, 8});
  box->transform()->SetLocalScale({1, 1, 3});
  // Until the next step (or a sync) the physics sees the old place.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // An explicit sync moves the collider without running a step. The other two ways are shown
  // below: a frame, giving 20 - 1.5 = 18.5, and automatic sync at the query itself, giving 10 -
  // 1.5 = 8.5.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  EXPECT_NEAR(box->bounds().size().z, 3.0f, 1e-3f);
  box->transform()->SetPosition({0, 0, 20});
  Frames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
  Physics::SetAutoSyncTransforms(true);
  box->transform()->SetPosition({0, 0, 10});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  // A layer change takes effect the same way.
  box->gameObject()->SetLayer(12);
  // Automatic sync is still on, so the new layer counts without a step. The mask leaves out layer
  // 12 alone, so a stale layer 0 would be hit here.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1 << 12)));
}

TEST_F(PhysicsTest, MeshCollidersAreHitOnTheirFrontFaces) {
  // A 10 x 10 square at y = 0 facing up (clockwise seen from above).
  auto* mesh = Object("Ground", {0, 0, 0})->AddComponent<MeshCollider>();
  // Vertices come first, then three indices for a triangle. The two triangles share the diagonal x
  // = z, and the first ray at (1, 1) lands right on it. The winding decides which side is hit:
  // from above there is a hit, from below none.
  mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_TRUE(hit.normal == Vector3::up());
  EXPECT_FALSE(Physics::Raycast({1, -3, 1}, {0, 1, 0}));
  // A broken index drops its triangle; what is left still works.
  mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 9});
  // The point (-1, 1) lies in the first triangle, which survived. The point (1, -1) lies in the
  // second, dropped because index 9 is past the four vertices.
  EXPECT_TRUE(Physics::Raycast({-1, 3, 1}, {0, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({1, 3, -1}, {0, -1, 0}));
  // An empty mesh is accepted and simply leaves nothing to hit; the old shape must not linger.
  mesh->SetMesh({}, {});
  EXPECT_FALSE(Physics::Raycast({-1, 3, 1}, {0, -1, 0}));
}

// ---------------------------------------------------------------------------
// Bodies
// ---------------------------------------------------------------------------
TEST_F(PhysicsTest, DroppedBodiesComeToRestOnTheFloor) {
  // Three shapes fall side by side, 3 m apart so that they do not meet. The test then goes through
  // free fall, rest, sleep and waking on the ball alone.
  Floor();
  struct Case {
    const char* name;
    float restHeight;
  };
  auto* ball = Ball("Ball", {0, 3, 0}, 0.5f);
  ball->gameObject()->AddComponent<Rigidbody>();
  auto* crate = Box("Crate", {3, 2, 0}, {1, 0.6f, 1});
  crate->gameObject()->AddComponent<Rigidbody>()->SetMass(5);
  auto* capsuleObject = Object("Capsule", {-3, 4, 0});
  auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.4f);
  // The capsule is raised by half its height of 1.8, which puts its lowest point at the object's
  // origin. That is why its rest height is 0. Frozen rotation keeps it from tipping over.
  capsule->SetCenter({0, 0.9f, 0});
  capsuleObject->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  // Falling: about g t^2 / 2 after 0.3 s.
  Frames(15);
  // Fifteen steps of 0.02 s are 0.3 s, a fall of about 0.44 m. The tolerance of 0.05 leaves room
  // for the difference between stepping and the exact formula.
  EXPECT_NEAR(ball->transform()->position().y, 3.0f - 0.5f * 9.81f * 0.3f * 0.3f, 0.05f);
  Frames(150);
  // Rest heights are measured at the object's origin: the ball's radius, half the crate's 0.6, and
  // 0 for the raised capsule.
  const Case cases[] = {{"Ball", 0.5f}, {"Crate", 0.3f}, {"Capsule", 0.0f}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::Find(c.name);
    EXPECT_NEAR(go->transform()->position().y, c.restHeight, 0.02f) << c.name;
    EXPECT_LT(go->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f) << c.name;
  }
  EXPECT_TRUE(capsuleObject->transform()->rotation() == Quaternion::identity());
  // At rest they fall asleep; a push wakes them.
  auto* rb = ball->gameObject()->GetComponent<Rigidbody>();
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  Frames(1);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(rb->velocity().z, 1.5f);
  // Sleep also drops the velocity the push had given, so the ball neither moves during the next
  // five frames nor carries on once woken.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_TRUE(rb->velocity() == Vector3::zero());
  const Vector3 at = ball->transform()->position();
  Frames(5);
  EXPECT_TRUE(ball->transform()->position() == at);
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsTest, GravityGivenBackWakesAHoveringBody) {
  auto* ball = Ball("Ball", {0, 5, 0}, 0.5f);
  auto* rb = ball->gameObject()->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Frames(1);
  rb->Sleep();
  ASSERT_TRUE(rb->IsSleeping());
  rb->SetUseGravity(true);
  EXPECT_FALSE(rb->IsSleeping());
  Frames(15);
  EXPECT_LT(ball->transform()->position().y, 4.7f);
}

TEST_F(PhysicsTest, ImpulsesAndVelocityChangesFollowTheMass) {
  Physics::SetGravity(Vector3::zero());
  auto* ball = Ball("Ball", {0, 0, 0}, 0.5f);
  auto* body = ball->gameObject()->AddComponent<Rigidbody>();
  body->SetMass(4);
  // Force and Acceleration act over one step, so their results scale with its length. With 0.02 s,
  // a force of 100 on mass 4 gives 100 * 0.02 / 4 = 0.5 m/s and an acceleration of 100 gives 2 m/s
  // whatever the mass.
  const float dt = Time::fixedDeltaTime();
  struct Case {
    ForceMode mode;
    Vector3 push;
    Vector3 velocity;
  };
  const Case cases[] = {
      {ForceMode::Impulse, {8, 0, 0}, {2, 0, 0}},
      {ForceMode::VelocityChange, {0, 3, 0}, {0, 3, 0}},
      {ForceMode::Force, {0, 0, 100}, {0, 0, 100 * dt / 4}},
      {ForceMode::Acceleration, {0, 0, 100}, {0, 0, 100 * dt}},
  };
  for (const Case& c : cases) {
    // Velocity and position are both cleared, since the same body serves all four rows and the
    // distance is measured from the origin.
    body->SetVelocity(Vector3::zero());
    body->SetPosition(Vector3::zero());
    body->AddForce(c.push, c.mode);
    EXPECT_TRUE(body->velocity() == Vector3::zero());  // applied by the next step
    // The push takes effect in this step, and the body already moves at the new speed in it.
    // Together with the ten steps after it that makes 11 * 0.02 = 0.22 s, or 0.44 m at 2 m/s.
    Frames(1);
    EXPECT_NEAR((body->velocity() - c.velocity).magnitude(), 0.0f, 1e-4f) << static_cast<int>(c.mode);
    Frames(10);
    // Moves on at that speed: 11 steps in all.
    EXPECT_NEAR((body->position() - c.velocity * (11 * dt)).magnitude(), 0.0f, 1e-3f) << static_cast<int>(c.mode);
  }
  // Frozen axes do not move, and stop when frozen.
  body->SetVelocity({1, 0, 1});
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  EXPECT_TRUE(body->velocity() == Vector3::zero());
  // The push is equal along the three axes, but X and Z are frozen, so just the Y part arrives.
  body->AddForce({5, 5, 5}, ForceMode::VelocityChange);
  Frames(1);
  EXPECT_TRUE(body->velocity() == Vector3(0, 5, 0));
  // A kinematic body takes no force.
  body->SetConstraints(RigidbodyConstraints::None);
  body->SetIsKinematic(true);
  // The body was moving at 5 m/s when it became kinematic. Holding still shows both that the new
  // force is refused and that the old speed is not carried on.
  const Vector3 at = body->position();
  body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Frames(5);
  EXPECT_TRUE(body->position() == at);
}

TEST_F(PhysicsTest, ExplosionForceFallsOffWithDistance) {
  Physics::SetGravity(Vector3::zero());
  struct Case {
    Vector3 at;
    float radius, upwards;
    Vector3 velocity;
  };
  // Impulse 100 on mass 2: 50 m/s at the centre.
  const Case cases[] = {
      {{4, 0, 0}, 10, 0, {30, 0, 0}},                             // 4 of 10 out: 60 %
      {{4, 0, 0}, 0, 0, {50, 0, 0}},                              // no radius: full everywhere
      {{12, 0, 0}, 10, 0, {0, 0, 0}},                             // outside
      {{4, 0, 0}, 10, 3, Vector3(4, 3, 0).normalized() * 30.0f},  // pushed from 3 below
  };
  for (const Case& c : cases) {
    auto* ball = Ball("Ball", c.at, 0.5f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->SetMass(2);
    body->AddExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    Frames(1);
    EXPECT_NEAR((body->velocity() - c.velocity).magnitude(), 0.0f, 1e-3f) << c.at.x << " " << c.upwards;
    // Removed on the spot, because the next row puts its ball in much the same place and the two
    // would push each other apart.
    DestroyImmediate(ball->gameObject());
  }
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformsAndPush) {
  Floor();
  auto* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  auto* kinematic = pusher->gameObject()->AddComponent<Rigidbody>();
  // Kinematic, so the pusher goes where its transform or MovePosition puts it and is not pushed
  // back by the crate.
  kinematic->SetIsKinematic(true);
  auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* crateBody = crate->gameObject()->AddComponent<Rigidbody>();
  Frames(10);
  // Driven by its transform for 1 s at 2 m/s through where the crate stands:
  // the crate is shoved out of its way.
  for (int i = 0; i < 50; ++i) {
    // 0.04 m a step is 2 m/s, and fifty steps carry the pusher from x = -2 to 0. Its right face
    // then stands at 0.5, inside the 1 m space where the crate stood.
    pusher->transform()->Translate({0.04f, 0, 0}, Space::World);
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_GT(crate->transform()->position().x, 0.7f);
  // Placed by its transform, even far and into the crate, it launches nothing.
  pusher->transform()->SetPosition({-30, 0.5f, 0});
  Frames(2);
  // With both boxes 1 m wide, a gap of 0.7 between centres leaves them 0.3 m into each other. The
  // solver must part them gently, so the speed stays bounded.
  pusher->transform()->SetPosition(crate->transform()->position() - Vector3(0.7f, 0, 0));
  Frames(5);
  EXPECT_LT(crateBody->velocity().magnitude(), 10.0f);
  // MovePosition sweeps: the crate in its way takes up its speed.
  Frames(100);
  // Targets are counted from this fixed start rather than from the last position, so rounding does
  // not build up. Steps of 0.08 m make 4 m/s, and 25 of them end exactly 2 m on.
  const Vector3 start = pusher->transform()->position();
  for (int i = 1; i <= 25; ++i) {
    kinematic->MovePosition(start + Vector3(0.08f * static_cast<float>(i), 0, 0));
    Frames(1);
  }
  EXPECT_TRUE(pusher->transform()->position() == start + Vector3(2.0f, 0, 0));
  EXPECT_GT(crateBody->velocity().x, 2.0f);
  // Two boxes 1 m wide cannot have centres closer than 1 m without overlapping, so 0.9 allows 0.1
  // m of overlap between them.
  EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

// A character's hit box or body volume: a kinematic body with its collider
// on its own object, which standing still costs no look at its component.
// What is changed on it by hand still takes effect.
TEST_F(PhysicsTest, AStillKinematicBodyFollowsItsLayerAndItsVolumeTurningTrigger) {
  Floor();
  auto* guard = Box("Guard", {0, 1, 5}, {1, 2, 1}, 8);
  Rigidbody* body = guard->gameObject()->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  Frames(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, 1 << 8));
  EXPECT_EQ(NameOf(hit), "Guard");
  // Placed, not swept: it stands at rest.
  EXPECT_TRUE(body->velocity() == Vector3::zero());

  // The body does not move here; just its layer changes. One step must be enough for queries to
  // see it, and it must be gone from layer 8 as well as present on layer 12.
  guard->gameObject()->SetLayer(12);
  Frames(1);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, 1 << 8));
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, 1 << 12));

  // Turned trigger, the body is left with no solid part: what falls on it
  // passes through to the floor; turned back, it stops what falls.
  guard->SetIsTrigger(true);
  Frames(1);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, 1 << 12, QueryTriggerInteraction::Ignore));
  // Dropped right above the guard, whose top is at y = 2. It ends at 0.25, its radius above the
  // floor, if the guard lets it through, and would end at 2.25 if the guard were still solid.
  auto* first = Ball("First", {0, 4, 5}, 0.25f);
  first->gameObject()->AddComponent<Rigidbody>();
  Frames(100);
  EXPECT_NEAR(first->transform()->position().y, 0.25f, 0.05f);
  // The first ball now lies inside the guard's volume. It is put away before the guard turns solid
  // again, so it cannot disturb the second drop.
  first->gameObject()->SetActive(false);
  guard->SetIsTrigger(false);
  auto* second = Ball("Second", {0, 4, 5}, 0.25f);
  second->gameObject()->AddComponent<Rigidbody>();
  Frames(100);
  EXPECT_NEAR(second->transform()->position().y, 2.25f, 0.05f);

  // Swept by MovePosition, it has the velocity of the move, and is at rest
  // again once it stops.
  body->MovePosition({0, 1, 6});
  Frames(1);
  // Moving 1 m within one step of 0.02 s is 50 m/s. Setting the transform instead leaves the
  // velocity at zero, as checked earlier in this test.
  EXPECT_NEAR(body->velocity().z, 1.0f / 0.02f, 0.5f);
  Frames(2);
  EXPECT_TRUE(body->velocity() == Vector3::zero());
}

// Rays pass over a hit box whose own bounds they miss; a kinematic body moved
// by a sync between steps is still found where the sync put it.
TEST_F(PhysicsTest, RaysFindAKinematicBodyWhereTheLastSyncPlacedIt) {
  // The post is 0.2 m wide, so it covers x from -0.1 to 0.1. Rays at 0.05 and 0.15 fall on either
  // side of its edge.
  auto* post = Box("Post", {0, 1, 5}, {0.2f, 2, 0.2f}, 8);
  post->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Frames(3);
  // Just beside its bounds, inside its loose leaf: no hit.
  EXPECT_FALSE(Physics::Raycast({0.15f, 1, 0}, {0, 0, 1}, 100.0f, 1 << 8));
  EXPECT_TRUE(Physics::Raycast({0.05f, 1, 0}, {0, 0, 1}, 100.0f, 1 << 8));
  post->transform()->SetPosition({0.15f, 1, 5});
  // After this sync the post covers 0.05 to 0.25, with no step run. The ray at 0.15 that missed
  // before now hits, and the sphere at 0.3 with radius 0.1 reaches in to 0.2.
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({0.15f, 1, 0}, {0, 0, 1}, 100.0f, 1 << 8));
  RaycastHit hit;
  EXPECT_TRUE(Physics::SphereCast({0.3f, 1, 0}, 0.1f, {0, 0, 1}, hit, 100.0f, 1 << 8));
  Frames(1);
  EXPECT_TRUE(Physics::Raycast({0.15f, 1, 0}, {0, 0, 1}, 100.0f, 1 << 8));
  // This ray runs along the edge of the old place and 0.15 m outside the new one, so a hit would
  // mean that the old bounds were still in use.
  EXPECT_FALSE(Physics::Raycast({-0.1f, 1, 0}, {0, 0, 1}, 100.0f, 1 << 8));
}

TEST_F(PhysicsTest, CollidersOfChildrenBelongToTheBody) {
  Floor();
  GameObject* root = Object("Cart", {0, 2, 0});
  GameObject* child = Object("Bumper", {0, 0, 0});
  // With false the child keeps its local values instead of its world place, and the local position
  // set next fixes it 0.5 below the cart. The collider is added before the body exists and must
  // still be claimed by it.
  child->transform()->SetParent(root->transform(), false);
  child->transform()->SetLocalPosition({0, -0.5f, 0});
  auto* part = child->AddComponent<BoxCollider>();
  part->SetSize({2, 0.2f, 2});
  auto* body = root->AddComponent<Rigidbody>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), part);
  EXPECT_EQ(hit.rigidbody(), body);
  // The transform of a hit is that of the body, not of the child that was struck; hit.collider
  // tells which part it was.
  EXPECT_EQ(hit.transform(), root->transform());
  EXPECT_EQ(part->attachedRigidbody(), body);
  // The cart has one part, centred 0.5 below the origin, so the centre of mass computed from the
  // parts lies there too.
  EXPECT_TRUE(body->centerOfMass() == Vector3(0, -0.5f, 0));  // from the parts
  Frames(100);
  // Rests on the part: its bottom 0.6 below the body's origin.
  EXPECT_NEAR(root->transform()->position().y, 0.6f, 0.02f);
  // A centre of mass set by code moves the mass, not the body.
  const Vector3 at = root->transform()->position();
  body->SetCenterOfMass({0, -1, 0});
  // The body has not turned while resting, so the local offset can simply be added to its world
  // position.
  EXPECT_TRUE(body->worldCenterOfMass() == at + Vector3(0, -1, 0));
  EXPECT_TRUE(root->transform()->position() == at);
  body->ResetCenterOfMass();
  EXPECT_TRUE(body->centerOfMass() == Vector3(0, -0.5f, 0));
  // Without the body the part is static where it is.
  DestroyImmediate(body);
  // Destroying the body hands the part back as a static collider without a step in between. Its
  // top is 0.5 - 0.1 = 0.4 below the cart's origin, where the ray must still find it.
  EXPECT_EQ(part->attachedRigidbody(), nullptr);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, root->transform()->position().y - 0.4f, 0.01f);
}

// One body carries two plates, 0.5 below and 0.5 above its origin and 0.2 thick. With the lower
// one's layer ignoring the floor, the upper one's underside at +0.4 comes to rest on it, so the
// body settles at y = -0.4 instead of 0.6.
TEST_F(PhysicsTest, PartsOfABodyMeetByTheirOwnLayers) {
  Floor(9);
  GameObject* root = Object("Crate", {0, 2, 0});
  // The recorder sits on the root, not on the plates, so contacts of child colliders must be
  // delivered to the body's object for the log to fill.
  auto* rootLog = root->AddComponent<Recorder>();
  auto part = [&](const char* name, float y, int layer) {
    GameObject* go = Object(name, {0, 0, 0}, layer);
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetLocalPosition({0, y, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({1, 0.2f, 1});
    return box;
  };
  BoxCollider* low = part("Low", -0.5f, 12);
  BoxCollider* high = part("High", 0.5f, 13);
  root->AddComponent<Rigidbody>();
  Physics::IgnoreLayerCollision(12, 9);
  Frames(150);
  // The low part sinks into the floor; the high one carries the crate.
  EXPECT_NEAR(root->transform()->position().y, -0.4f, 0.02f);
  ASSERT_FALSE(rootLog->collisions.empty());
  for (const Collision& c : rootLog->collisions) {
    EXPECT_EQ(c.collider->gameObject()->name(), "Floor");
    ASSERT_GT(c.contactCount(), 0);
    // thisCollider names the listener's own part that touched. The ignored lower plate must not
    // appear in a contact, although it lies inside the floor.
    EXPECT_EQ(c.GetContact(0).thisCollider.Get(), high);
  }
  // Queries still see both parts, each on its own layer.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 12));
  EXPECT_EQ(hit.collider.Get(), low);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 13));
  EXPECT_EQ(hit.collider.Get(), high);
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhatMeets) {
  Floor(9);
  auto* ball = Ball("Ball", {0, 1, 0}, 0.5f, 8);
  ball->gameObject()->AddComponent<Rigidbody>();
  // The pair is set as (8, 9) and read back as (9, 8), so the matrix is symmetric. It is a global
  // setting, which the fixture clears afterwards.
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  Frames(50);
  // One second of free fall is about 4.9 m, well past -2, while a ball held by the floor would
  // stay at 0.5.
  EXPECT_LT(ball->transform()->position().y, -2.0f);
  // Queries are not bound by the matrix.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1 << 9));
  Physics::IgnoreLayerCollision(8, 9, false);
  ball->transform()->SetPosition({0, 1, 0});
  // The ball has been falling for a second; without clearing its speed it would be thrown at the
  // floor at nearly 10 m/s instead of dropping 0.5 m.
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  Frames(100);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ABodyWithoutCollisionDetectionPassesThroughButIsSeen) {
  Floor();
  auto* ball = Ball("Ball", {0, 1, 0}, 0.5f);
  auto* body = ball->gameObject()->AddComponent<Rigidbody>();
  body->SetDetectCollisions(false);
  Frames(50);
  EXPECT_LT(ball->transform()->position().y, -2.0f);
  RaycastHit hit;
  // The ball is near y = -3.9 by now, below the slab's underside at -1, so the sideways ray meets
  // nothing but the ball.
  ASSERT_TRUE(Physics::Raycast(ball->transform()->position() + Vector3(0, 0, -5), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), ball);
  // As a frozen item: kinematic, no collisions, asleep; it stays put.
  body->SetIsKinematic(true);
  body->Sleep();
  const Vector3 at = ball->transform()->position();
  Frames(10);
  EXPECT_TRUE(ball->transform()->position() == at);
}

TEST_F(PhysicsTest, SharedMaterialsMakeBodiesBounceAndSlide) {
  Floor();
  auto bouncy = std::make_shared<PhysicMaterial>();
  bouncy->bounciness = 1.0f;
  // The floor has no material of its own here. Maximum takes the larger bounciness of the two
  // sides, so the ball's 1.0 decides.
  bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
  auto* ball = Ball("Ball", {0, 2, 0}, 0.5f);
  ball->SetSharedMaterial(bouncy);
  ball->gameObject()->AddComponent<Rigidbody>();
  float top = 0.0f;
  bool fell = false;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    const float y = ball->transform()->position().y;
    // The highest point counts only once the ball has come near the floor, where its centre rests
    // at 0.5. Otherwise the drop height of 2 would be taken for the bounce.
    if (y < 0.6f) fell = true;
    if (fell) top = std::max(top, y);
  }
  EXPECT_GT(top, 1.5f);  // back up most of the way

  // Friction: a slab sliding on ice goes further than on rubber.
  auto slide = [&](float friction, float x) {
    auto material = std::make_shared<PhysicMaterial>();
    material->dynamicFriction = material->staticFriction = friction;
    // Minimum takes the lower friction of slab and floor, so the icy value is not raised by the
    // floor's.
    material->frictionCombine = PhysicMaterialCombine::Minimum;
    auto* slab = Box("Slab", {x, 0.25f, 5}, {1, 0.5f, 1});
    slab->SetSharedMaterial(material);
    auto* body = slab->gameObject()->AddComponent<Rigidbody>();
    body->SetVelocity({0, 0, 4});
    return slab;
  };
  BoxCollider* ice = slide(0.02f, -3);
  BoxCollider* rubber = slide(0.9f, 3);
  Frames(100);
  // On ice the slab loses about 0.02 * 9.81 = 0.2 m/s each second and slides some 7.6 m in 2 s.
  // Starting at z = 5 it stays on the floor, which ends at 20. The slabs run in lanes 6 m apart
  // and do not meet.
  EXPECT_GT(ice->transform()->position().z, rubber->transform()->position().z + 3.0f);
}

// ---------------------------------------------------------------------------
// Triggers and contacts
// ---------------------------------------------------------------------------
class EventsTest : public PhysicsTest {
 protected:
  // A trigger volume at the origin and a body flying through it along +X at 5 m/s.
  void SetUp() override {
    PhysicsTest::SetUp();
    // This has to follow the base SetUp, which puts normal gravity back. Without gravity the
    // runner keeps its height and speed, so its position after n steps is -3 + 0.1 * n.
    Physics::SetGravity(Vector3::zero());
    volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, 0, true);
    volumeLog = volume->gameObject()->AddComponent<Recorder>();
    runner = Ball("Runner", {-3, 0, 0}, 0.5f);
    runnerBody = runner->gameObject()->AddComponent<Rigidbody>();
    runnerLog = runner->gameObject()->AddComponent<Recorder>();
    runnerBody->SetVelocity({5, 0, 0});
  }
  BoxCollider* volume = nullptr;
  Recorder* volumeLog = nullptr;
  SphereCollider* runner = nullptr;
  Rigidbody* runnerBody = nullptr;
  Recorder* runnerLog = nullptr;
};

TEST_F(EventsTest, ABodyPassingThroughAVolumeEntersStaysAndExits) {
  // Contact begins with the runner's centre at -1.5: half the volume's width plus the radius. Ten
  // steps bring it to -2; after seventy it is at 4, past the far limit of 1.5.
  Frames(10);  // 1 m: still 0.5 m short
  EXPECT_TRUE(volumeLog->log.empty());
  Frames(60);  // through and out
  const std::vector<std::string> seen = {"TriggerEnter:Runner", "TriggerStay:Runner", "TriggerExit:Runner"};
  EXPECT_EQ(Phases(volumeLog->log), seen);
  EXPECT_EQ(Phases(runnerLog->log),
            (std::vector<std::string>{"TriggerEnter:Volume", "TriggerStay:Volume", "TriggerExit:Volume"}));
  // Overlapping while the centre is within 1.5 of the volume's: 3 m at 0.1 m a step.
  const auto stays = std::count(volumeLog->log.begin(), volumeLog->log.end(), "TriggerStay:Runner");
  // 3 m at 0.1 m a step are 30 overlapping steps, and the first of them is Enter rather than Stay.
  // The margin of 2 covers rounding at both ends.
  EXPECT_NEAR(static_cast<double>(stays), 29.0, 2.0);
  // A trigger pushes nothing.
  EXPECT_TRUE(runnerBody->velocity() == Vector3(5, 0, 0));
}

TEST_F(EventsTest, StaticCollidersAloneMakeNoEvents) {
  auto* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  auto* log = wall->gameObject()->AddComponent<Recorder>();
  // The runner is the one object with a body, so it is stopped and taken 10 m away. What remains
  // is a wall inside the trigger, neither with a Rigidbody, and that pair must stay silent.
  runnerBody->SetVelocity(Vector3::zero());
  runner->transform()->SetPosition({0, 10, 0});
  Frames(5);
  EXPECT_TRUE(log->log.empty());  // a static trigger over a static collider
  EXPECT_TRUE(volumeLog->log.empty());
}

TEST_F(EventsTest, ACallbackThatDestroysItsOwnObjectEndsItsEvents) {
  std::vector<std::string> runnerSeen;
  // The runner's recorder is destroyed with its object, so its log cannot be read after Frames.
  // The vector in the test outlives it and is read instead.
  runnerLog->sink = &runnerSeen;
  // Destroy waits for the end of the frame, so the volume still hears the matching Enter. Later
  // steps must bring neither side a Stay or an Exit.
  runnerLog->onEvent = [](Recorder& self, const char* what) {
    if (std::string(what) == "TriggerEnter") Destroy(self.gameObject());
  };
  Frames(70);
  EXPECT_EQ(runnerSeen, std::vector<std::string>{"TriggerEnter:Volume"});
  EXPECT_EQ(volumeLog->log, std::vector<std::string>{"TriggerEnter:Runner"});
  EXPECT_EQ(GameObject::Find("Runner"), nullptr);
}

TEST_F(EventsTest, DestroyingAtOnceInsideACallbackIsSafe) {
  // A Ref turns false once its object is gone, while the raw runnerLog pointer would dangle. It is
  // the check that the runner was really destroyed.
  Ref<Recorder> runnerRef = runnerLog;
  std::vector<std::string> volumeSeen;
  // Both objects vanish while the step is still handing out their events. The event name is noted
  // before anything is destroyed, in a vector that belongs to the test.
  volumeLog->onEvent = [&](Recorder& self, const char* what) {
    volumeSeen.push_back(what);
    // The volume removes both sides on the spot.
    DestroyImmediate(GameObject::Find("Runner"));
    DestroyImmediate(self.gameObject());
  };
  Frames(70);
  EXPECT_EQ(volumeSeen, std::vector<std::string>{"TriggerEnter"});
  EXPECT_FALSE(runnerRef);
}

TEST_F(EventsTest, DisablingATouchingColliderSendsExitToBothSides) {
  // After 25 steps the runner is at -0.5, well inside. The logs are cleared so that what follows
  // is just the effect of disabling.
  Frames(25);  // inside
  ASSERT_FALSE(volumeLog->log.empty());
  volumeLog->log.clear();
  runnerLog->log.clear();
  runner->SetEnabled(false);
  Frames(1);
  // Disabling a collider ends the touch for both sides, as leaving would. The object itself is
  // still active and can therefore hear its own Exit.
  EXPECT_EQ(volumeLog->log, std::vector<std::string>{"TriggerExit:Runner"});
  EXPECT_EQ(runnerLog->log, std::vector<std::string>{"TriggerExit:Volume"});
  Frames(5);
  EXPECT_EQ(volumeLog->log.size(), 1u);
  // Back on inside the volume: entered again.
  runnerBody->SetVelocity(Vector3::zero());
  runner->transform()->SetPosition(Vector3::zero());
  runner->SetEnabled(true);
  Frames(2);
  // The log still holds the Exit from before, since it was not cleared: Exit, then a new Enter and
  // Stay. The runner was stopped and placed at the centre first, as it had kept flying while
  // disabled.
  EXPECT_EQ(Phases(volumeLog->log),
            (std::vector<std::string>{"TriggerExit:Runner", "TriggerEnter:Runner", "TriggerStay:Runner"}));
  // Deactivated: only the side still active hears of it.
  volumeLog->log.clear();
  runnerLog->log.clear();
  runner->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(volumeLog->log, std::vector<std::string>{"TriggerExit:Runner"});
  EXPECT_TRUE(runnerLog->log.empty());
}

// Unlike disabling or deactivating, destroying a collider ends the touch without a word to the
// other side. Code that counts who is inside a volume cannot rely on Exit for destroyed objects.
TEST_F(EventsTest, ADestroyedColliderSendsNoExit) {
  Frames(25);
  volumeLog->log.clear();
  Destroy(runner->gameObject());
  Frames(5);
  EXPECT_TRUE(volumeLog->log.empty());
}

TEST_F(PhysicsTest, ContactsReportTheOtherSideWithNormalsAndSpeed) {
  BoxCollider* floor = Floor();
  auto* floorLog = floor->gameObject()->AddComponent<Recorder>();
  auto* ball = Ball("Ball", {0, 1.5f, 0}, 0.5f);
  auto* body = ball->gameObject()->AddComponent<Rigidbody>();
  auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
  Frames(60);
  ASSERT_FALSE(ballLog->collisions.empty());
  EXPECT_EQ(ballLog->log.front(), "CollisionEnter:Floor");
  EXPECT_EQ(floorLog->log.front(), "CollisionEnter:Ball");
  EXPECT_EQ(std::count(ballLog->log.begin(), ballLog->log.end(), "CollisionEnter:Floor"), 1);
  EXPECT_EQ(ballLog->log.back(), "CollisionStay:Floor");
  // This reference points into a vector that grows with each callback. It and hitFloor are read
  // before the Frames call below, which may move the elements; afterwards the vector is asked
  // again.
  const Collision& hitBall = ballLog->collisions.front();
  EXPECT_EQ(hitBall.collider.Get(), floor);
  // The floor has no body, so rigidbody is null and gameObject() gives the collider's object. Seen
  // from the floor, both lead to the ball.
  EXPECT_EQ(hitBall.rigidbody.Get(), nullptr);
  EXPECT_EQ(hitBall.gameObject(), floor->gameObject());
  ASSERT_GT(hitBall.contactCount(), 0);
  EXPECT_TRUE(hitBall.GetContact(0).normal == Vector3::up());
  EXPECT_NEAR(hitBall.GetContact(0).point.y, 0.0f, 0.06f);  // it came in fast: a step's overlap
  EXPECT_EQ(hitBall.GetContact(0).thisCollider.Get(), ball);
  // Fell 1 m: about 4.4 m/s, seen from the ball the floor comes up.
  EXPECT_NEAR(hitBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.0f), 0.3f);
  EXPECT_GT(hitBall.impulse.y, 0.0f);
  const Collision& hitFloor = floorLog->collisions.front();
  EXPECT_EQ(hitFloor.rigidbody.Get(), body);
  EXPECT_EQ(hitFloor.gameObject(), ball->gameObject());
  // Each side gets the normal that points towards itself, so the floor sees the opposite of the
  // ball's.
  EXPECT_TRUE(hitFloor.GetContact(0).normal == Vector3::down());
  // Lifted off: exit.
  body->SetPosition({0, 5, 0});
  Frames(2);
  EXPECT_EQ(ballLog->log.back(), "CollisionExit:Floor");
  EXPECT_EQ(ballLog->collisions.back().collider.Get(), floor);
}

TEST_F(PhysicsTest, TwoBodiesMeetingBothHearIt) {
  Physics::SetGravity(Vector3::zero());
  auto* a = Ball("A", {-2, 0, 0}, 0.5f);
  auto* b = Box("B", {1, 0, 0}, {1, 1, 1});
  auto* bodyA = a->gameObject()->AddComponent<Rigidbody>();
  auto* bodyB = b->gameObject()->AddComponent<Rigidbody>();
  auto* logA = a->gameObject()->AddComponent<Recorder>();
  auto* logB = b->gameObject()->AddComponent<Recorder>();
  bodyA->SetVelocity({4, 0, 0});
  // The ball's right side starts at -1.5 and the box's left face at 0.5. At 4 m/s the 2 m take 25
  // steps, so forty show the meeting and the parting.
  Frames(40);
  ASSERT_FALSE(logA->log.empty());
  EXPECT_EQ(logA->log.front(), "CollisionEnter:B");
  EXPECT_EQ(logB->log.front(), "CollisionEnter:A");
  EXPECT_EQ(logA->collisions.front().rigidbody.Get(), bodyB);
  // Each listener sees the other's velocity minus its own: 0 - 4 for A and 4 - 0 for B. The normal
  // for A points from B back to A, along -X.
  EXPECT_NEAR(logA->collisions.front().relativeVelocity.x, -4.0f, 0.1f);
  EXPECT_NEAR(logB->collisions.front().relativeVelocity.x, 4.0f, 0.1f);
  EXPECT_TRUE(logA->collisions.front().GetContact(0).normal == Vector3(-1, 0, 0));
  EXPECT_EQ(logA->log.back(), "CollisionExit:B");
  // Equal masses, no bounce: they share the momentum.
  EXPECT_NEAR((bodyA->velocity() + bodyB->velocity()).x, 4.0f, 0.05f);
  // Sharing the momentum evenly gives 2 m/s each, so B must have taken up well over 1.5.
  EXPECT_GT(bodyB->velocity().x, 1.5f);
}

TEST_F(PhysicsTest, BodyObjectsHearTheirChildrensTriggers) {
  Physics::SetGravity(Vector3::zero());
  Box("Volume", {0, 0, 0}, {2, 2, 2}, 0, true);
  GameObject* root = Object("Player", {0, 0, 0});
  auto* rootLog = root->AddComponent<Recorder>();
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* hand = Object("Hand", {0, 0, 0});
  hand->transform()->SetParent(root->transform(), false);
  hand->AddComponent<SphereCollider>()->SetRadius(0.2f);
  auto* handLog = hand->AddComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(handLog->log, std::vector<std::string>{"TriggerEnter:Volume"});
  // One overlap is told to two objects: the one with the collider and the one with its body. Each
  // hears it once, and neither repeats the other's entry.
  EXPECT_EQ(rootLog->log, std::vector<std::string>{"TriggerEnter:Volume"});
}

// Components say whether contacts concern them: a callback declared anywhere
// below Component counts, and an object with none is not told.
class QuietPart : public Component {
  TORVANE_COMPONENT(QuietPart)
};
// Declares a single callback, the Stay one, to show that any one of them is enough to count as a
// listener. The child class below adds none and must still count through inheritance.
class StayListener : public Component {
  TORVANE_COMPONENT(StayListener)

 protected:
  void OnTriggerStay(Collider* /*other*/) override { ++stays; }

 public:
  int stays = 0;
};
class StayListenerChild : public StayListener {
  TORVANE_COMPONENT(StayListenerChild)
};

TEST_F(PhysicsTest, OnlyComponentsWithContactCallbacksAreTold) {
  GameObject* object = Object("Holder", {0, 0, 0});
  EXPECT_FALSE(object->AddComponent<QuietPart>()->ReceivesContacts());
  EXPECT_FALSE(object->transform()->ReceivesContacts());
  // ReceivesContacts speaks for one component, HearsContacts for the whole object. The object's
  // answer turns true as soon as one listening component joins, even with a quiet one beside it.
  EXPECT_FALSE(object->HearsContacts());
  EXPECT_TRUE(object->AddComponent<StayListenerChild>()->ReceivesContacts());
  EXPECT_TRUE(object->HearsContacts());
  // Declared without the macro: assumed to listen.
  EXPECT_TRUE(Object("Other", {5, 0, 0})->AddComponent<Recorder>()->ReceivesContacts());
}

TEST_F(PhysicsTest, AListenerJoiningAnUnheardOverlapHearsItEnter) {
  Physics::SetGravity(Vector3::zero());
  // Two trigger spheres on kinematic bodies, 0.5 apart with radii that add up to 1, overlap from
  // the first step on. Neither object has a component that listens.
  SphereCollider* a = Ball("A", {0, 0, 0}, 0.5f);
  a->SetIsTrigger(true);
  a->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  a->gameObject()->AddComponent<QuietPart>();
  SphereCollider* b = Ball("B", {0.5f, 0, 0}, 0.5f);
  b->SetIsTrigger(true);
  b->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Frames(3);  // overlapping, nobody listening
  // The overlap is already three steps old when the recorder arrives. It must still begin with
  // Enter, not Stay, so a late listener can pair its Enter with the Exit that follows.
  auto* log = b->gameObject()->AddComponent<Recorder>();
  Frames(3);
  EXPECT_EQ(Phases(log->log), (std::vector<std::string>{"TriggerEnter:A", "TriggerStay:A"}));
  b->transform()->SetPosition({5, 0, 0});
  Frames(2);
  EXPECT_EQ(log->log.back(), "TriggerExit:A");
}

// ---------------------------------------------------------------------------
// Joints and wheels
// ---------------------------------------------------------------------------
TEST_F(PhysicsTest, AHingedDoorTurnsWithinItsLimits) {
  Physics::SetGravity(Vector3::zero());
  // A 1 m wide leaf hinged at its left edge about the vertical axis.
  auto* leaf = Box("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
  auto* body = leaf->gameObject()->AddComponent<Rigidbody>();
  body->SetMass(20);
  body->SetAngularDrag(2);
  auto* hinge = leaf->gameObject()->AddComponent<HingeJoint>();
  // The anchor is in the leaf's own space: its left edge, which lies at world (0, 1, 0). That
  // fixed point is what the swing check measures against.
  hinge->SetAnchor({-0.5f, 0, 0});
  hinge->SetAxis({0, 1, 0});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-10, 60});
  Frames(1);
  EXPECT_NEAR(hinge->angle(), 0.0f, 0.5f);
  auto swing = [&](float push, float& lo, float& hi) {
    // Pushes at the free edge, 1 m from the hinge, and records the smallest and largest angle over
    // the next two seconds. The push point is worked out from the present pose, so a second swing
    // can start from wherever the door stands.
    body->AddForceAtPosition({0, 0, push}, leaf->transform()->TransformPoint({0.5f, 0, 0}), ForceMode::Impulse);
    lo = 1e9f;
    hi = -1e9f;
    for (int i = 0; i < 100; ++i) {
      Frames(1);
      lo = std::min(lo, hinge->angle());
      hi = std::max(hi, hinge->angle());
      // The hinged edge stays where it was (give or take the solver's slack at speed).
      const Vector3 edge = leaf->transform()->TransformPoint({-0.5f, 0, 0});
      // A failed ASSERT leaves just this lambda, not the test, so lo and hi then hold the range
      // seen up to that step.
      ASSERT_NEAR((edge - Vector3(0, 1, 0)).magnitude(), 0.0f, 0.05f) << i;
    }
  };
  // Pushed on its free edge towards +Z, it turns by a negative angle about +Y, to -10.
  float lo, hi;
  // A stop may be overrun by about a step's turn before it pushes back.
  swing(40, lo, hi);
  EXPECT_NEAR(lo, -10.0f, 4.0f);
  EXPECT_LT(hi, 1.0f);
  EXPECT_LT(hinge->angle(), 0.0f);
  // Pushed the other way it turns positive and stops at 60.
  swing(-60, lo, hi);
  // This push starts from the negative side, so the door crosses zero on its way to the other
  // stop.
  EXPECT_NEAR(hi, 60.0f, 4.0f);
  // Without limits it swings on past.
  hinge->SetUseLimits(false);
  swing(-60, lo, hi);
  // With the limits off the same push must carry the door past 90 degrees, which shows that the
  // stop at 60 came from the limits and not from drag.
  EXPECT_GT(hi, 90.0f);
}

class CarTest : public PhysicsTest {
 protected:
  // A 1000 kg car of 2 x 0.5 x 4 m, its wheels 0.4 m in radius at the corners.
  void SetUp() override {
    PhysicsTest::SetUp();
    // The usual 40 m floor would be short: 400 Nm on a 0.4 m wheel is 1000 N, so four wheels give
    // up to 4 m/s^2 and as much as 18 m in 3 s, with the braking distance still to come.
    Box("Floor", {0, -0.5f, 0}, {400, 1, 400});
    car = Object("Car", {0, 1.2f, 0});
    auto* shell = car->AddComponent<BoxCollider>();
    shell->SetSize({2, 0.5f, 4});
    body = car->AddComponent<Rigidbody>();
    body->SetMass(1000);
    const Vector3 corners[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
    for (const Vector3& at : corners) {
      GameObject* w = Object("Wheel", at);
      w->transform()->SetParent(car->transform(), false);
      // The local position is set again after the parenting, so the wheel sits at its corner
      // relative to the car and not to the world. wheels keeps the order of corners, with
      // wheels[0] at x = -1, z = 1.5.
      w->transform()->SetLocalPosition(at);
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->SetRadius(0.4f);
      wheel->SetSuspensionDistance(0.3f);
      wheels.push_back(wheel);
    }
  }
  // Signed speed along the car's own forward axis: negative when rolling back, and blind to
  // sideways sliding, which is why the roll test reads velocity().x itself.
  float Speed() const { return Vector3::Dot(body->velocity(), car->transform()->forward()); }
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(CarTest, DrivesWithMotorTorqueAndStopsWithTheBrake) {
  // The car starts at 1.2 m, half a metre above where its wheels first touch, so it gets 2 s to
  // drop and for the springs to settle.
  Frames(100);
  for (WheelCollider* w : wheels) {
    ASSERT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
    // A quarter of the weight is 1000 * 9.81 / 4 = 2452 N. The car is even front to back and side
    // to side, so the wheels share it alike.
    EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 300.0f);  // carries its quarter
    EXPECT_TRUE(hit.normal == Vector3::up());
  }
  // Rests on its springs: the wheel centres between full compression and full extension.
  const float height = car->transform()->position().y;
  // The wheel touches with its centre 0.4 above the ground, and the spring lets it hang up to 0.3
  // below the car's origin. That puts the origin between 0.4 and 0.7.
  EXPECT_GT(height, 0.4f);
  EXPECT_LT(height, 0.4f + 0.3f + 0.01f);
  EXPECT_NEAR(Speed(), 0.0f, 0.05f);

  for (WheelCollider* w : wheels) w->SetMotorTorque(400);
  Frames(150);  // 3 s
  const float fast = Speed();
  EXPECT_GT(fast, 3.0f);
  EXPECT_GT(car->transform()->position().z, 3.0f);
  EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.2f);  // straight ahead
  EXPECT_GT(wheels[0]->rpm(), 0.0f);
  // Turns a minute become metres a second by way of the rim: 286 rpm * 2 pi / 60 * 0.4 is about 12
  // m/s. Near equality with the car's speed means that the tyres grip.
  EXPECT_NEAR(wheels[0]->rpm() * 2 * Mathf::PI / 60 * 0.4f, fast, 0.5f);  // rolling, not spinning
  Vector3 pose;
  Quaternion spin;
  wheels[0]->GetWorldPose(pose, spin);
  EXPECT_NEAR(pose.y, 0.4f, 0.05f);  // the tyre touches the ground

  for (WheelCollider* w : wheels) {
    // The motor is taken off along with braking, so that the brake works against the car's motion
    // alone.
    w->SetMotorTorque(0);
    w->SetBrakeTorque(3000);
  }
  Frames(150);
  EXPECT_NEAR(Speed(), 0.0f, 0.05f);
  const float stopped = car->transform()->position().z;
  Frames(50);
  // A braked car must hold its place, not creep on its springs: over another second it may move 2
  // cm at most.
  EXPECT_NEAR(car->transform()->position().z, stopped, 0.02f);
}

TEST_F(CarTest, RollsFreelyWithoutTorque) {
  Frames(50);
  // The body's velocity is set directly, so the wheels are not turning yet and have to pick up the
  // speed without slowing the car much.
  body->SetVelocity({0, 0, 5});
  Frames(50);
  EXPECT_GT(Speed(), 4.0f);  // no brake, no motor: hardly slows
  // Sideways it does not slide.
  body->SetVelocity({3, 0, 0});
  Frames(25);
  // Half a second is enough for the tyres' sideways grip to stop 3 m/s, while 5 m/s forward barely
  // drops in a full second.
  EXPECT_LT(std::fabs(body->velocity().x), 0.3f);
}

// ---------------------------------------------------------------------------
// Materials from resources
// ---------------------------------------------------------------------------
TEST_F(PhysicsTest, TemplatesAuthorColliderBodyWheelAndHingeFields) {
  // The process id in the name keeps test runs at the same time from sharing, or deleting, each
  // other's files.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("torvane_physics_template_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Physics");
  std::filesystem::create_directories(root / "PhysicsMaterial");
  std::ofstream(root / "PhysicsMaterial" / "Rubber.json") << R"({"dynamicFriction": 0.9, "bounceCombine": "Maximum"})";
  // The stream is a temporary, so the file is closed by the end of this statement and complete
  // before Resources reads it. The crate names its material by path without the .json ending.
  std::ofstream(root / "Physics" / "Crate.json") << R"({
    "name": "Crate", "position": [0, 3, 0],
    "components": [
      { "type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0], "material": { "asset": "PhysicsMaterial/Rubber" } },
      { "type": "Rigidbody", "mass": 30, "drag": 0.5, "angularDrag": 1, "useGravity": true,
        "constraints": "FreezeRotation", "interpolation": "Interpolate" },
      { "type": "HingeJoint", "anchor": [1, 0, 0], "axis": [0, 0, 1], "useLimits": true, "limits.min": -5, "limits.max": 30 } ],
    "children": [
      { "name": "Sensor", "components": [ { "type": "SphereCollider", "radius": 3, "isTrigger": true } ] },
      { "name": "Wheel", "position": [0, 0, 1], "components": [
        { "type": "WheelCollider", "radius": 0.35, "suspensionDistance": 0.2, "suspensionSpring.spring": 20000,
          "forwardFriction.stiffness": 3, "sidewaysFriction.extremumSlip": 0.3, "mass": 15 } ] },
      { "name": "Rock", "components": [ { "type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2 },
                                        { "type": "MeshCollider", "convex": true,
                                          "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
                                          "triangles": [0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3] } ] } ] })";
  const std::string oldRoot = Resources::Root();
  // The root is global, so the old one is kept and put back at the end. The material cache is
  // emptied at both changes, as the same path may mean another file under another root.
  Resources::SetRoot(root.string());
  PhysicMaterial::ClearCache();
  TemplateHandle crate = Resources::Load("Physics/Crate");
  ASSERT_NE(crate, nullptr) << Resources::LastError();
  GameObject* go = Instantiate(*crate, {0, 3, 0}, Quaternion::identity());
  ASSERT_NE(go, nullptr);

  auto* box = go->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->size() == Vector3(2, 1, 2));
  ASSERT_NE(box->sharedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(box->sharedMaterial()->dynamicFriction, 0.9f);
  auto* body = go->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass(), 30.0f);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
  auto* hinge = go->GetComponent<HingeJoint>();
  EXPECT_TRUE(hinge->axis() == Vector3(0, 0, 1));
  EXPECT_FLOAT_EQ(hinge->limits().max, 30.0f);
  // Children are looked up by the name given in the template, then asked for their component.
  auto* sensor = go->transform()->Find("Sensor")->gameObject()->GetComponent<SphereCollider>();
  EXPECT_TRUE(sensor->isTrigger());
  EXPECT_FLOAT_EQ(sensor->radius(), 3.0f);
  auto* wheel = go->transform()->Find("Wheel")->gameObject()->GetComponent<WheelCollider>();
  EXPECT_FLOAT_EQ(wheel->radius(), 0.35f);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring().spring, 20000.0f);
  // The template sets just the spring's strength through a dotted key. The damper beside it in the
  // same struct must keep its default.
  EXPECT_FLOAT_EQ(wheel->suspensionSpring().damper, 4500.0f);  // default kept
  EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 3.0f);
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction().extremumSlip, 0.3f);
  Transform* rock = go->transform()->Find("Rock");
  EXPECT_EQ(rock->gameObject()->GetComponent<CapsuleCollider>()->direction(), 2);
  // Four triangles of three indices each. Rock carries a capsule and a mesh, so one object may
  // have colliders of two kinds.
  EXPECT_EQ(rock->gameObject()->GetComponent<MeshCollider>()->triangles().size(), 12u);
  // Built from the authored values: the box's bottom, 0 below the origin, is what the ray sees.
  EXPECT_EQ(box->attachedRigidbody(), body);
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast({0.5f, 10, 0.5f}, {0, -1, 0}, hit, 20.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.Get(), box);
  // The object stands at y = 3, the box is centred 0.5 above that and is 1 m tall, so its top is
  // at 4. Triggers are ignored because the 3 m Sensor sphere would be met first, at about 5.9.
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);

  PhysicMaterial::ClearCache();
  Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
}

TEST_F(PhysicsTest, MaterialsLoadFromResources) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("torvane_physics_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "PhysicsMaterial");
  // Each call opens, writes and closes one file, so the files are complete before the first Load.
  auto write = [&](const char* name, const char* text) { std::ofstream(root / "PhysicsMaterial" / name) << text; };
  write("Ice.json", R"({"dynamicFriction": 0.05, "staticFriction": 0.1, "frictionCombine": "Minimum"})");
  write("Typo.json", R"({"dynamicFriction": 0.05, "frictoin": 1})");
  write("Broken.json", R"({"dynamicFriction": )");
  write("Combine.json", R"({"bounceCombine": "Sometimes"})");
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(root.string());
  // Makes sure that the first Load below reads the new files rather than an entry kept from an
  // earlier test.
  PhysicMaterial::ClearCache();

  auto ice = PhysicMaterial::Load("PhysicsMaterial/Ice");
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->name, "Ice");
  EXPECT_FLOAT_EQ(ice->dynamicFriction, 0.05f);
  EXPECT_FLOAT_EQ(ice->staticFriction, 0.1f);
  // Bounciness is not in the file, so it keeps its default of 0.
  EXPECT_FLOAT_EQ(ice->bounciness, 0.0f);
  EXPECT_EQ(ice->frictionCombine, PhysicMaterialCombine::Minimum);
  // A second Load returns the very same object, not an equal copy. A change made through one
  // pointer is therefore seen by everyone using that path, until the cache is cleared.
  EXPECT_EQ(PhysicMaterial::Load("PhysicsMaterial/Ice"), ice);  // shared
  ice->staticFriction = 0.6f;                                   // the game tunes the shared asset
  EXPECT_FLOAT_EQ(PhysicMaterial::Load("PhysicsMaterial/Ice")->staticFriction, 0.6f);

  struct Case {
    const char* path;
    const char* says;
  };
  // Each bad file fails for its own reason: a misspelt key, cut-off text, an unknown combine mode,
  // no file at all, and a path that climbs out of the root. Unknown keys are errors, so typing
  // mistakes do not pass silently.
  const Case bad[] = {{"PhysicsMaterial/Typo", "unknown key \"frictoin\""},
                      {"PhysicsMaterial/Broken", "not valid JSON"},
                      {"PhysicsMaterial/Combine", "bounceCombine"},
                      {"PhysicsMaterial/Missing", "cannot be read"},
                      {"../outside", "invalid resource path"}};
  for (const Case& c : bad) {
    std::string error;
    // A failed load gives null and fills the error text. Only a telling part of the text is
    // compared, so its wording may change around it.
    EXPECT_EQ(PhysicMaterial::Load(c.path, &error), nullptr) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  PhysicMaterial::ClearCache();
  Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torvane
