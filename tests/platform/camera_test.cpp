// Cameras: projections through the lens, the centre ray, the main camera;
// virtual cameras and the brain that follows and blends them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// The tolerance applies to each axis separately, not to the distance between the points. A failed
// check is reported at the line in this helper, not at the caller's, and the test carries on.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public test::EngineTest {
 protected:
  // The size is set after the base set-up. The tests depend on it: 1920 by 1080 gives the 16:9
  // aspect and puts the screen centre at (960, 540).
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1920, 1080, true);
  }
  // The default tag is the one Camera::main() looks for, so a test that wants a camera passed over
  // must give another tag.
  Camera* MakeCamera(Vector3 position, Vector3 euler, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PointStraightAheadIsTheViewportCentreAtItsDistance) {
  Camera* cam = MakeCamera({3, 2, 1}, {10, 30, 0});
  // The camera is both pitched and turned, so a projection that mixed up the axes or ignored the
  // rotation would miss the centre.
  const Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 12.0f;
  ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 12.0f});
  // Screen points are in pixels. Near 960 neighbouring floats lie about 6e-5 apart, so the default
  // tolerance of 1e-4 would allow barely one step of rounding.
  ExpectNear(cam->WorldToScreenPoint(ahead), {960.0f, 540.0f, 12.0f}, 1e-2f);

  const Ray ray = cam->ScreenPointToRay({960.0f, 540.0f, 0.0f});
  ExpectNear(ray.direction, cam->transform()->forward());
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(ray.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane());
}

TEST_F(CameraTest, LensEdgesAndRoundTrips) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->SetFieldOfView(90.0f);  // the top edge is as high as it is far
  EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-6f);
  // At 90 degrees the half height equals the depth, so 5 up at depth 5 is the top edge, y = 1. The
  // half width is 5 * 16/9, about 8.89, which makes the next point the bottom left corner.
  ExpectNear(cam->WorldToViewportPoint({0, 5, 5}), {0.5f, 1.0f, 5.0f});
  ExpectNear(cam->WorldToViewportPoint({-5 * 16.0f / 9.0f, -5, 5}), {0.0f, 0.0f, 5.0f});
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -3}).z, 0.0f) << "behind the camera";

  struct Case {
    Vector3 viewport;
  };
  for (const Case& c : {Case{{0.1f, 0.9f, 2.0f}}, Case{{0.5f, 0.5f, 40.0f}}, Case{{1.0f, 0.0f, 7.5f}}}) {
    const Vector3 world = cam->ViewportToWorldPoint(c.viewport);
    ExpectNear(cam->WorldToViewportPoint(world), c.viewport);
    // The ray through the point passes through its world position.
    const Ray ray = cam->ViewportPointToRay(c.viewport);
    // The ray starts on the near plane, so the depths in the table have to lie beyond it; a nearer
    // point would give the opposite direction.
    const Vector3 toWorld = world - ray.origin;
    ExpectNear(toWorld.normalized(), ray.direction);
  }
}

TEST_F(CameraTest, OrthographicCameraMapsItsSizeToTheEdges) {
  Camera* cam = MakeCamera({0, 100, 0}, {90, 0, 0}, "Untagged");  // looking straight down
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(50.0f);
  // The square target replaces the screen's 16:9 with an aspect of 1. Size 50 is the half height,
  // so the view then reaches 50 each way: x = 50 lands on 1.0 and x = -25 on 0.5 - 25/100 = 0.25.
  // The depth of 100 is the camera's height above the ground.
  cam->SetTargetTexture(std::make_shared<RenderTexture>(1024, 1024, 16));
  EXPECT_EQ(cam->pixelWidth(), 1024);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  // Down the view, world +Z is the picture's top.
  ExpectNear(cam->WorldToViewportPoint({50, 0, 50}), {1.0f, 1.0f, 100.0f});
  ExpectNear(cam->WorldToViewportPoint({-25, 0, 0}), {0.25f, 0.5f, 100.0f});
  // Even the corner ray points straight down, since orthographic rays run parallel; a perspective
  // camera's corner ray would lean outwards.
  const Ray ray = cam->ViewportPointToRay({0.0f, 0.0f, 0.0f});
  ExpectNear(ray.direction, {0, -1, 0});
  cam->Render();
  EXPECT_EQ(cam->targetTexture()->renderCount(), 1);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  // The untagged camera is made first, so being created earlier must not be enough to become the
  // main one.
  Camera* other = MakeCamera({}, {}, "Untagged");
  Camera* main = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->SetEnabled(true);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  std::vector<Camera*> all;
  Camera::GetAllCameras(all);
  // The inactive main camera is missing from the list as well, not just from main().
  EXPECT_EQ(all, std::vector<Camera*>{other});
}

// ---- virtual cameras ----

class BrainTest : public CameraTest {
 protected:
  // No virtual camera exists yet, so the brain has nothing to follow until a test makes one.
  void SetUp() override {
    CameraTest::SetUp();
    m_pCamera = MakeCamera({0, 0, 0}, {0, 0, 0});
    m_pBrain = m_pCamera->gameObject()->AddComponent<CameraBrain>();
    m_pTarget = GameObject::Create("Follow")->transform();
  }
  // The new camera is enabled at once, so among equal priorities the one made last wins.
  VirtualCamera* MakeVirtual(const char* name, Vector3 position, int priority) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    VirtualCamera* v = go->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
  Camera* m_pCamera = nullptr;
  CameraBrain* m_pBrain = nullptr;
  Transform* m_pTarget = nullptr;
};

TEST_F(BrainTest, LiveCameraIsTheHighestPriorityThenTheLastEnabled) {
  VirtualCamera* low = MakeVirtual("Low", {1, 0, 0}, 5);
  VirtualCamera* high = MakeVirtual("High", {2, 0, 0}, 20);
  VirtualCamera* same = MakeVirtual("Same", {3, 0, 0}, 20);
  EXPECT_EQ(CameraBrain::FindLiveCamera(), same);
  // Switching the object off and on makes it the last enabled, which breaks the tie at priority 20
  // in its favour. Below, one rival goes by its object and the other by its component, and both
  // ways must drop it.
  high->gameObject()->SetActive(false);
  high->gameObject()->SetActive(true);
  EXPECT_EQ(CameraBrain::FindLiveCamera(), high);
  high->gameObject()->SetActive(false);
  same->SetEnabled(false);
  EXPECT_EQ(CameraBrain::FindLiveCamera(), low);
}

TEST_F(BrainTest, FirstCameraIsACutThenChangesBlendOverTheBlendTime) {
  m_pBrain->SetDefaultBlendTime(1.0f);
  m_pBrain->SetBlendStyle(CameraBlendStyle::Linear);
  VirtualCamera* normal = MakeVirtual("Normal", {0, 0, 0}, 10);
  normal->SetFieldOfView(40.0f);
  // The first live camera is taken over in one frame, although the blend time is a full second.
  Frames(1);
  ExpectNear(m_pCamera->transform()->position(), {0, 0, 0});
  EXPECT_EQ(m_pBrain->ActiveVirtualCamera(), normal);
  EXPECT_FALSE(m_pBrain->IsBlending());
  EXPECT_FLOAT_EQ(m_pCamera->fieldOfView(), 40.0f);

  VirtualCamera* aim = MakeVirtual("Aim", {10, 0, 0}, 10);
  aim->SetFieldOfView(20.0f);
  Frames(1);  // the switch: blending starts from where the camera was
  EXPECT_TRUE(m_pBrain->IsBlending());
  Frames(15);  // half a second in
  // Halfway between 0 and 10 is 5, and between 40 and 20 degrees is 30. One frame moves the blend
  // by 1/30, about 0.33 units or 0.67 degrees, so the tolerances allow for being one frame out.
  EXPECT_NEAR(m_pCamera->transform()->position().x, 5.0f, 0.4f);
  EXPECT_NEAR(m_pCamera->fieldOfView(), 30.0f, 1.0f);
  // This makes 31 frames since the switch, one more than the second needs.
  Frames(16);
  EXPECT_FALSE(m_pBrain->IsBlending());
  ExpectNear(m_pCamera->transform()->position(), {10, 0, 0});
  EXPECT_FLOAT_EQ(m_pCamera->fieldOfView(), 20.0f);

  m_pBrain->SetBlendStyle(CameraBlendStyle::Cut);
  // With the newer camera gone the older one is live again, and the cut brings it back within a
  // single frame.
  aim->gameObject()->SetActive(false);
  Frames(1);
  ExpectNear(m_pCamera->transform()->position(), {0, 0, 0});
}

TEST_F(BrainTest, ThirdPersonFollowSitsBehindTheShoulder) {
  VirtualCamera* v = MakeVirtual("Normal", {}, 10);
  auto* body = v->gameObject()->AddComponent<ThirdPersonFollow>();
  body->SetShoulderOffset({0.5f, 0.0f, 0.0f});
  body->SetVerticalArmLength(0.0f);
  body->SetCameraDistance(2.0f);
  v->SetFollow(m_pTarget);
  v->SetLookAt(m_pTarget);
  m_pTarget->SetPosition({0, 1.5f, 0});
  m_pTarget->SetEulerAngles({0, 90, 0});  // facing +X
  EXPECT_EQ(v->GetBody<ThirdPersonFollow>(), body);
  EXPECT_EQ(v->GetBody<OrbitalTransposer>(), nullptr);
  Frames(1);
  // Right shoulder of a target facing +X is towards -Z; then 2 m back along -X.
  ExpectNear(m_pCamera->transform()->position(), {-2.0f, 1.5f, -0.5f});
  ExpectNear(m_pCamera->transform()->forward(), {1, 0, 0});
  // Side 0 puts the camera over the other shoulder: z goes from -0.5 to 0.5 while the distance and
  // height stay.
  body->SetCameraSide(0.0f);
  Frames(1);
  ExpectNear(m_pCamera->transform()->position(), {-2.0f, 1.5f, 0.5f});
}

TEST_F(BrainTest, OrbitalAndFramingBodies) {
  VirtualCamera* v = MakeVirtual("Orbit", {}, 10);
  auto* orbit = v->gameObject()->AddComponent<OrbitalTransposer>();
  orbit->SetFollowOffset({0, 4, -6});
  // Turning the offset (0, 4, -6) by 90 degrees about the vertical swings "behind" from -Z to -X,
  // giving (-6, 4, 0). No look-at target is set, yet the camera must still face the followed one.
  orbit->SetXAxisValue(90.0f);
  v->SetFollow(m_pTarget);
  Frames(1);
  ExpectNear(m_pCamera->transform()->position(), {-6, 4, 0});
  const Vector3 toTarget = (m_pTarget->position() - m_pCamera->transform()->position()).normalized();
  ExpectNear(m_pCamera->transform()->forward(), toTarget);

  v->gameObject()->SetActive(false);
  VirtualCamera* top = MakeVirtual("Top", {}, 10);
  auto* framing = top->gameObject()->AddComponent<FramingTransposer>();
  framing->SetCameraDistance(10.0f);
  top->transform()->SetEulerAngles({60, 0, 0});
  top->SetFollow(m_pTarget);
  // The cut lets the new position be checked after one frame instead of partway through a blend.
  m_pBrain->SetBlendStyle(CameraBlendStyle::Cut);
  Frames(1);
  // Framing keeps the virtual camera's own rotation and backs away along its view: pitched down 60
  // degrees, 10 units back is about (0, 8.66, -5).
  const Vector3 expected = -(Quaternion::Euler(60, 0, 0) * Vector3::forward()) * 10.0f;
  ExpectNear(m_pCamera->transform()->position(), expected);
}

TEST_F(BrainTest, NoLiveCameraOrAPausedGameLeavesTheCameraWhereItIs) {
  m_pCamera->transform()->SetPosition({7, 7, 7});
  Frames(3);
  ExpectNear(m_pCamera->transform()->position(), {7, 7, 7});
  EXPECT_EQ(m_pBrain->ActiveVirtualCamera(), nullptr);

  MakeVirtual("Normal", {1, 0, 0}, 10);
  Frames(1);
  ExpectNear(m_pCamera->transform()->position(), {1, 0, 0});
  Time::SetTimeScale(0.0f);  // a conversation places the camera by hand
  m_pCamera->transform()->SetPosition({0, 2, 5});
  Frames(3);
  ExpectNear(m_pCamera->transform()->position(), {0, 2, 5});
  Time::SetTimeScale(1.0f);
  // Once time runs again the brain overwrites the position set by hand.
  Frames(1);
  ExpectNear(m_pCamera->transform()->position(), {1, 0, 0});
}

}  // namespace
}  // namespace torvane
