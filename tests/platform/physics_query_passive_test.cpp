#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Static solids and kinematic bodies (a crowd's animated hit boxes) are only
// met by dynamic bodies and triggers, so the step looks for their pairs from
// that side alone. Queries must find them exactly as before, and everything
// that can touch them must still touch them, whichever side moves.
class PassiveBodyTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().SetFrameDelta(0.02f);
    Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Reset();
  }
  static void Reset() {
    Physics::SetGravity({0, -9.81f, 0});
    Physics::SetQueriesHitTriggers(true);
    Physics::SetAutoSyncTransforms(false);
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
  }

  static GameObject* Object(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<Recorder>();
    return go;
  }
  static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0,
                          bool trigger = false) {
    auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  // A hit box: a kinematic body with one box on its bone.
  static Rigidbody* HitBox(const std::string& name, Vector3 position, int layer = 9) {
    BoxCollider* box = Box(name, position, {0.5f, 0.5f, 0.5f}, layer);
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return body;
  }
  static Rigidbody* Ball(const std::string& name, Vector3 position, Vector3 velocity) {
    GameObject* go = Object(name, position);
    go->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return body;
  }
  static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->name() : "-"; }

  // Writes down every trigger and contact callback.
  class Recorder : public Component {
   public:
    std::vector<std::string> log;
    bool Heard(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    std::string First() const { return log.empty() ? "-" : log.front(); }

   protected:
    void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o); }
    void OnTriggerExit(Collider* o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider.Get()); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider.Get()); }

   private:
    void Add(const char* what, Collider* other) {
      log.push_back(std::string(what) + ":" + other->gameObject()->name());
    }
  };
  static const Recorder& LogOf(const Component* c) { return *c->GetComponent<Recorder>(); }
};

TEST_F(PassiveBodyTest, AMovingCrowdOfHitBoxesIsFoundByEveryQueryAndTouchesNothing) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 20; ++i)
    boxes.push_back(HitBox("Box" + std::to_string(i), {0.2f * static_cast<float>(i), 0.1f, 0}));
  Frames(3);

  // The animation moves them each frame; the queries find them where they are.
  const int32_t hitBoxes = 1 << 9;
  for (int frame = 0; frame < 5; ++frame) {
    const float y = 1.0f + static_cast<float>(frame);
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->transform()->SetPosition({0.2f * static_cast<float>(i), y, 0});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, y, -5}, {0, 0, 1}, hit, 20.0f, hitBoxes));
    EXPECT_EQ(NameOf(hit), "Box0");
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll({1.0f, y + 5, 0}, {0, -1, 0}, 20.0f, hitBoxes).size(), 3u);  // boxes 4, 5, 6
    ASSERT_TRUE(Physics::SphereCast({-5, y, 0}, 0.1f, {1, 0, 0}, hit, 20.0f, hitBoxes));
    EXPECT_EQ(NameOf(hit), "Box0");
    EXPECT_NEAR(hit.distance, 4.65f, 0.01f);
    ASSERT_TRUE(Physics::BoxCast({5.0f, y, 0}, {0.1f, 0.1f, 0.1f}, {-1, 0, 0}, hit, Quaternion::identity(), 20.0f,
                                 hitBoxes));
    EXPECT_EQ(NameOf(hit), "Box19");
    EXPECT_EQ(Physics::OverlapSphere({2.0f, y, 0}, 0.3f, hitBoxes).size(), 5u);  // boxes 8 to 12
    EXPECT_TRUE(Physics::CheckSphere({3.8f, y, 0}, 0.1f, hitBoxes));
    // Below them: nothing on their layer.
    EXPECT_FALSE(Physics::Raycast({0, y - 0.5f, -5}, {0, 0, 1}, hit, 20.0f, hitBoxes));
    // The floor is found below them by everything that looks for all layers.
    ASSERT_TRUE(Physics::Raycast({15, 5, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(NameOf(hit), "Floor");
  }
  for (Rigidbody* b : boxes) EXPECT_TRUE(LogOf(b).log.empty()) << b->gameObject()->name();
}

TEST_F(PassiveBodyTest, WhatCanTouchAKinematicBodyMeetsItWhicheverSideMoves) {
  Physics::SetGravity(Vector3::zero());
  // A ball flies into a still hit box.
  Rigidbody* struck = HitBox("Struck", {0, 0, 0});
  Rigidbody* ball = Ball("Ball", {-3, 0, 0}, {5, 0, 0});
  // A trigger is carried over a still hit box.
  Rigidbody* covered = HitBox("Covered", {20, 0, 0});
  BoxCollider* zone = Box("Zone", {20, 5, 0}, {2, 2, 2}, 0, true);
  // A hit box is carried into a still trigger, and into a resting ball.
  Rigidbody* walker = HitBox("Walker", {-20, 5, 0});
  BoxCollider* gate = Box("Gate", {-20, 0, 0}, {2, 2, 2}, 0, true);
  Rigidbody* pusher = HitBox("Pusher", {40, 5, 0});
  Rigidbody* resting = Ball("Resting", {40, 0, 0}, Vector3::zero());
  Frames(10);
  zone->transform()->SetPosition({20, 0, 0});
  walker->transform()->SetPosition({-20, 0, 0});
  pusher->transform()->SetPosition({40, 0.3f, 0});
  Frames(30);

  EXPECT_EQ(LogOf(struck).First(), "CollisionEnter:Ball");
  EXPECT_TRUE(LogOf(ball).Heard("CollisionEnter:Struck"));
  EXPECT_LT(ball->velocity().x, 0.0f);  // bounced back off the unmoving box
  EXPECT_EQ(LogOf(covered).First(), "TriggerEnter:Zone");
  EXPECT_EQ(LogOf(zone).First(), "TriggerEnter:Covered");
  EXPECT_EQ(LogOf(walker).First(), "TriggerEnter:Gate");
  EXPECT_EQ(LogOf(gate).First(), "TriggerEnter:Walker");
  EXPECT_EQ(LogOf(pusher).First(), "CollisionEnter:Resting");
  EXPECT_GT(resting->velocity().magnitude(), 0.0f);  // pushed away

  // Leaving ends what was started from either side.
  walker->transform()->SetPosition({-20, 10, 0});
  zone->transform()->SetPosition({20, 10, 0});
  Frames(3);
  EXPECT_TRUE(LogOf(walker).Heard("TriggerExit:Gate"));
  EXPECT_TRUE(LogOf(covered).Heard("TriggerExit:Zone"));
}

TEST_F(PassiveBodyTest, OverlapsListCollidersInTheOrderTheyWereMadeWhereverTheyMoved) {
  // Static boxes, hit boxes and triggers made in one order, then shuffled
  // about so the trees hold them in another.
  std::vector<Collider*> made;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "C" + std::to_string(i);
    const Vector3 at{static_cast<float>(i), 0, 0};
    if (i % 3 == 0)
      made.push_back(Box(name, at, {0.5f, 0.5f, 0.5f}));
    else if (i % 3 == 1)
      made.push_back(HitBox(name, at)->GetComponent<Collider>());
    else
      made.push_back(Box(name, at, {0.5f, 0.5f, 0.5f}, 2, true));
  }
  Frames(2);
  for (int i = 0; i < 12; ++i)
    made[size_t(i)]->transform()->SetPosition({static_cast<float>((i * 7) % 12) * 0.1f, 0, 0});
  Frames(2);
  EXPECT_EQ(Physics::OverlapSphere({0.6f, 0, 0}, 2.0f), made);
  EXPECT_EQ(Physics::OverlapBox({0.6f, 0, 0}, {2, 2, 2}), made);

  // A visit may ask again; each list is its own.
  std::vector<std::string> visited;
  PhysicsWorld::Get()->OverlapSphere({0.6f, 0, 0}, 2.0f, {}, [&](Collider* c) {
    visited.push_back(c->gameObject()->name());
    if (visited.size() == 1) {
      std::vector<std::string> inner;
      PhysicsWorld::Get()->OverlapSphere({0.6f, 0, 0}, 2.0f, {1u << 9, true}, [&](Collider* d) {
        inner.push_back(d->gameObject()->name());
        return true;
      });
      EXPECT_EQ(inner, (std::vector<std::string>{"C1", "C4", "C7", "C10"}));
    }
    return visited.size() < 5;
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));
}

TEST_F(PassiveBodyTest, ABodyChangingKindKeepsBeingFoundAndMet) {
  // A still kinematic box made dynamic falls onto the floor and lands on it;
  // made kinematic again, a flying ball still strikes it.
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* box = HitBox("Box", {0, 2, 0}, 0);
  Frames(5);
  EXPECT_NEAR(box->transform()->position().y, 2.0f, 1e-5f);
  box->SetIsKinematic(false);
  box->SetUseGravity(true);
  Frames(100);
  EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.05f);
  EXPECT_EQ(LogOf(box).First(), "CollisionEnter:Floor");
  box->SetIsKinematic(true);
  box->transform()->SetPosition({0, 3, 0});
  Rigidbody* ball = Ball("Ball", {-3, 3, 0}, {6, 0, 0});
  Frames(30);
  EXPECT_TRUE(LogOf(ball).Heard("CollisionEnter:Box"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(NameOf(hit), "Box");
  EXPECT_NEAR(hit.distance, 6.75f, 1e-3f);
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

// Triggers of spheres and capsules (the characters' volumes) meet by the
// distance of their core segments: just inside the radii they touch, just
// outside they do not, whatever way the capsules lie.
struct RoundedCase {
  const char* name;
  int directionB;  // -1: a sphere; else the capsule's axis (0 X, 1 Y, 2 Z)
  Vector3 touch;   // where B just touches A, a standing capsule of radius 0.4 and height 1.8
  Vector3 away;    // the way B leaves A from there
};

class RoundedTriggerTest : public PassiveBodyTest, public ::testing::WithParamInterface<RoundedCase> {};

TEST_P(RoundedTriggerTest, TouchJustInsideTheRadiiAndNotJustOutside) {
  const RoundedCase& c = GetParam();
  Physics::SetGravity(Vector3::zero());
  for (const float gap : {-0.01f, 0.01f}) {
    const bool touching = gap < 0.0f;
    // A: a character's capsule, a trigger on a kinematic body.
    GameObject* a = Object("A", {0, 0, 0});
    auto* capsule = a->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetIsTrigger(true);
    a->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // B: a sphere of radius 0.5 or a capsule of radius 0.4 and height 1.8,
    // placed gap beyond touching along the offset.
    const Vector3 where = c.touch + c.away.normalized() * gap;
    GameObject* b = Object("B", where);
    if (c.directionB < 0) {
      b->AddComponent<SphereCollider>()->SetRadius(0.5f);
    } else {
      auto* other = b->AddComponent<CapsuleCollider>();
      other->SetRadius(0.4f);
      other->SetHeight(1.8f);
      other->SetDirection(c.directionB);
      other->SetIsTrigger(true);
    }
    Frames(2);
    EXPECT_EQ(LogOf(a->transform()).Heard("TriggerEnter:B"), touching) << c.name << " gap " << gap;
    EXPECT_EQ(LogOf(b->transform()).Heard("TriggerEnter:A"), touching) << c.name << " gap " << gap;
    Destroy(a);
    Destroy(b);
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundedTriggerTest,
                         ::testing::Values(RoundedCase{"side by side", 1, {0.8f, 0, 0}, {1, 0, 0}},
                                           RoundedCase{"lying across the top", 0, {0, 1.3f, 0}, {0, 1, 0}},
                                           RoundedCase{"crossed at the side", 2, {0.8f, 0, 0}, {1, 0, 0}},
                                           RoundedCase{"end to end", 1, {0, 1.8f, 0}, {0, 1, 0}},
                                           RoundedCase{"sphere at the end", -1, {0, 1.4f, 0}, {0, 1, 0}},
                                           RoundedCase{"sphere at the waist", -1, {0, 0, 0.9f}, {0, 0, 1}},
                                           RoundedCase{"sphere off the shoulder", -1,
                                                       {0.9f * 0.70710678f, 0.5f + 0.9f * 0.70710678f, 0},
                                                       {1, 1, 0}}),
                         [](const ::testing::TestParamInfo<RoundedCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace torvane
