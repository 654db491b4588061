// Raycast wheels: the tyre's friction curve, drive, brake and grip on a body,
// a tracked body turning on the spot, and the triggers a body carries.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Collects trigger enters, one entry for each, so a repeated enter would show up as an extra name.
class Hits : public Component {
 public:
  std::vector<std::string> log;

 protected:
  void OnTriggerEnter(Collider* o) override { log.push_back(o->gameObject()->name()); }
};

class WheelBodyTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 0.02 s a frame, frame counts convert directly to time: Frames(50) is one second.
    engine().SetFrameDelta(0.02f);
    Physics::SetGravity({0, -9.81f, 0});
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Gravity is shared by everything that uses Physics and one test switches it off, so the usual
    // value is put back for whatever runs next.
    Physics::SetGravity({0, -9.81f, 0});
  }
  // The position is local to the parent if there is one, otherwise it is the world position.
  static GameObject* Object(const char* name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    return go;
  }
  static BoxCollider* Box(const char* name, Vector3 position, Vector3 size, bool trigger, Transform* parent = nullptr) {
    auto* box = Object(name, position, parent)->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
};

struct CurveCase {
  const char* sName;
  float fSlip;
  float fGrip;  // extremum 1 at 0.4, asymptote 0.5 from 0.8, stiffness 2
};

TEST(WheelFrictionCurveTest, GripRisesToTheExtremumFallsToTheAsymptoteAndScalesWithStiffness) {
  // Slip 0.6 lies midway between 0.4 and 0.8, so the grip is midway too: (1 + 0.5) / 2 = 0.75, and
  // stiffness 2 makes that 1.5.
  const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  const CurveCase cases[] = {
      {"NoSlip", 0.0f, 0.0f},
      {"AtTheExtremum", 0.4f, 2.0f},
      {"BackwardSlipAlike", -0.4f, 2.0f},
      {"Halfway", 0.6f, 1.5f},
      {"AtTheAsymptote", 0.8f, 1.0f},
      {"FarBeyond", 5.0f, 1.0f},
      {"FarBeyondBackward", -5.0f, 1.0f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(curve.Evaluate(c.fSlip), c.fGrip, 1e-5f) << c.sName;
  // Below the extremum the grip only rises.
  float fLast = 0.0f;
  for (float fSlip = 0.02f; fSlip <= 0.4f; fSlip += 0.02f) {
    EXPECT_GT(curve.Evaluate(fSlip), fLast) << fSlip;
    fLast = curve.Evaluate(fSlip);
  }
  WheelFrictionCurve loose = curve;
  loose.stiffness = 1.0f;
  EXPECT_NEAR(loose.Evaluate(0.6f), 0.75f, 1e-5f);
}

// A body on four wheels (1000 kg) on a floor.
class CartTest : public WheelBodyTest {
 protected:
  void SetUp() override {
    WheelBodyTest::SetUp();
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, false);
    pCart = Object("Cart", {0, 0.05f, 0});
    Box("Hull", {0, 0.9f, 0}, {1.8f, 0.5f, 3.0f}, false, pCart->transform());
    pBody = pCart->AddComponent<Rigidbody>();
    pBody->SetMass(1000.0f);
    // Each wheel centre starts 0.05 + 0.6 = 0.65 above the floor, while radius and suspension
    // together reach 0.4 + 0.3 = 0.7, so the wheels find the ground from the start. A negative x
    // marks the left side.
    for (Vector3 at : {Vector3(-0.9f, 0.6f, 1.2f), Vector3(-0.9f, 0.6f, -1.2f), Vector3(0.9f, 0.6f, 1.2f),
                       Vector3(0.9f, 0.6f, -1.2f)}) {
      auto* pWheel = Object("Wheel", at, pCart->transform())->AddComponent<WheelCollider>();
      pWheel->SetRadius(0.4f);
      pWheel->SetSuspensionDistance(0.3f);
      (at.x < 0 ? pLeft : pRight).push_back(pWheel);
    }
    // One second for the suspension to settle before a test reads the pose or applies torque.
    Frames(50);
  }
  GameObject* pCart = nullptr;
  Rigidbody* pBody = nullptr;
  std::vector<WheelCollider*> pLeft, pRight;
};

TEST_F(CartTest, OppositeTorquesPerSideTurnItOnTheSpot) {
  const Vector3 vStart = pCart->transform()->position();
  const float fYaw = pCart->transform()->eulerAngles().y;
  for (WheelCollider* pWheel : pLeft) pWheel->SetMotorTorque(600.0f);
  for (WheelCollider* pWheel : pRight) pWheel->SetMotorTorque(-600.0f);
  Frames(50);  // 1 s
  // Wraps the yaw difference into -180 to 180, because the angle jumps at 360. From 350 to 20 the
  // raw difference is -330; adding 540 gives 210, and taking 180 off leaves a turn of 30. The 540
  // also keeps the argument of fmod positive.
  const float fTurned = std::fmod(pCart->transform()->eulerAngles().y - fYaw + 540.0f, 360.0f) - 180.0f;
  EXPECT_GT(fTurned, 10.0f) << "to the right";
  EXPECT_LT((pCart->transform()->position() - vStart).magnitude(), 0.5f);
  for (WheelCollider* pWheel : pLeft) EXPECT_GT(pWheel->rpm(), 0.0f);
  for (WheelCollider* pWheel : pRight) EXPECT_LT(pWheel->rpm(), 0.0f);
}

TEST_F(CartTest, MoreForwardStiffnessPullsHarderOnceTheWheelsSpin) {
  // Runs twice on the same cart, so it has to leave the wheels without torque and the cart near
  // rest for the next call.
  const auto speedAfter = [&](float fStiffness) {
    pBody->SetVelocity(Vector3::zero());
    for (WheelCollider* pWheel : pLeft) {
      WheelFrictionCurve curve = pWheel->forwardFriction();
      curve.stiffness = fStiffness;
      pWheel->SetForwardFriction(curve);
    }
    for (WheelCollider* pWheel : pRight) pWheel->SetForwardFriction(pLeft.front()->forwardFriction());
    // At radius 0.4 this asks for 50000 N per wheel, against a load of roughly 2450 N each. The
    // tyres spin, and the friction curve rather than the torque limits the pull.
    for (WheelCollider* pWheel : pLeft) pWheel->SetMotorTorque(20000.0f);
    for (WheelCollider* pWheel : pRight) pWheel->SetMotorTorque(20000.0f);
    Frames(25);
    const float fSpeed = pBody->velocity().magnitude();
    for (WheelCollider* pWheel : pLeft) pWheel->SetMotorTorque(0.0f);
    for (WheelCollider* pWheel : pRight) pWheel->SetMotorTorque(0.0f);
    // Two seconds of heavy braking take away the speed just gained; the brakes are then released
    // so that they do not hold back the next run.
    for (WheelCollider* pWheel : pLeft) pWheel->SetBrakeTorque(1e6f);
    for (WheelCollider* pWheel : pRight) pWheel->SetBrakeTorque(1e6f);
    Frames(100);
    for (WheelCollider* pWheel : pLeft) pWheel->SetBrakeTorque(0.0f);
    for (WheelCollider* pWheel : pRight) pWheel->SetBrakeTorque(0.0f);
    return fSpeed;
  };
  const float fPlain = speedAfter(1.0f);
  const float fGrippy = speedAfter(3.0f);
  EXPECT_GT(fPlain, 0.5f);
  EXPECT_GT(fGrippy, fPlain * 2.0f);
}

TEST_F(WheelBodyTest, ATriggerABodyCarriesMeetsStandingColliders) {
  Physics::SetGravity(Vector3::zero());
  for (bool bTrigger : {false, true}) {
    SCOPED_TRACE(bTrigger ? "trigger" : "solid");
    // The second cart and its post stand 20 further along z, clear of the pair left over from the
    // first round.
    GameObject* pCart = Object(bTrigger ? "CartT" : "CartS", {0, 0, bTrigger ? 20.0f : 0.0f});
    Box("Hull", {0, 0, 0}, {1, 1, 1}, false, pCart->transform());
    BoxCollider* pNose = Box("Nose", {0, 0, 1.5f}, {1, 1, 1}, true, pCart->transform());
    auto* pHits = pNose->gameObject()->AddComponent<Hits>();
    auto* pBody = pCart->AddComponent<Rigidbody>();
    Box("Post", {0, 0, (bTrigger ? 20.0f : 0.0f) + 4.0f}, {0.4f, 2, 0.4f}, bTrigger);
    // The body goes through one frame without its nose, so the trigger joins a body that is
    // already being simulated.
    pNose->gameObject()->SetActive(false);
    Frames(1);
    pNose->gameObject()->SetActive(true);
    pBody->SetVelocity({0, 0, 5});
    // The nose's front face is at 2 and the post's at 3.8. At 5 units a second the cart covers 0.1
    // a frame, so they meet after about 18 frames, while the hull is still well short of the post.
    Frames(20);
    EXPECT_EQ(pHits->log, std::vector<std::string>{"Post"});
  }
}

}  // namespace
}  // namespace torvane
