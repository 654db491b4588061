/*
 * Checks how the camera rig turns look input into yaw, pitch and the place of its follow target,
 * one frame at a time. The fixture builds a game manager, a match, a player and a follow
 * transform; a test then makes a rig with MakeRig, puts the player into the match and feeds input
 * through Look. Results are read back from the rig, the follow transform or the orbit component.
 * Platform, mount seam and resource root are static state shared between tests, so TearDown puts
 * them back.
 */
#include <gtest/gtest.h>

#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "support/EngineFixture.h"
#include "ui/TouchPad.h"

namespace torvane {
namespace {

class CameraManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
    m_ePlatform = GameManager::m_eRuntimePlatform;
    // The expected angles build on this value: a drag of 1 turns the view by 40 degrees.
    GameSettings::m_fSensitivityX = 40.0f;
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pGameManager->m_fCameraX = 0.0f;
    m_pGameManager->m_fCameraY = 0.0f;
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    m_pPlayer = GameObject::Create("Player")->AddComponent<Role>();
    m_pPlayer->m_fFocusOffset = 1.6f;
    m_pFollow = GameObject::Create("Follow")->transform();
    // The platform is set only after this frame, so nothing that runs when the new objects start
    // can overwrite it.
    Frames(1);
    // The mouse axes are the look input on Windows, and easy to script.
    GameManager::m_eRuntimePlatform = RuntimePlatform::WindowsPlayer;
  }
  void TearDown() override {
    GameManager::m_eRuntimePlatform = m_ePlatform;
    // The seam is a plain pointer, and one test points it at a local object. It has to be reset
    // before another test runs a frame.
    CameraManager::SetRiddenAnimalSeam(nullptr);
    Resources::SetRoot("resources");
    test::EngineTest::TearDown();
  }

  // A rig whose normal view camera is a copy of the given template.
  CameraManager* MakeRig(const char* sViewCamera = "scene/NormalViewCamera") {
    GameObject* pObject = GameObject::Create("MainCamera");
    // The fields are filled while the object is inactive, so the follow target and the template
    // are in place when SetActive(true) wakes the rig.
    pObject->SetActive(false);
    CameraManager* pRig = pObject->AddComponent<CameraManager>();
    pRig->m_pFollowTrans = m_pFollow;
    pRig->m_pNormalCameraTemplate = Resources::Load(sViewCamera);
    // EXPECT is used because ASSERT can only return from a function without a result. LastError
    // adds the reason a template failed to load.
    EXPECT_TRUE(pRig->m_pNormalCameraTemplate) << Resources::LastError();
    pObject->SetActive(true);
    Frames(1);
    return pRig;
  }
  // Holds the axes for exactly one frame and then zeroes them, so frames run later do not keep
  // turning the view. Look(0, 0) simply runs a frame without input.
  void Look(float fDx, float fDy) {
    Input::SetAxis("Mouse X", fDx);
    Input::SetAxis("Mouse Y", fDy);
    Frames(1);
    Input::SetAxis("Mouse X", 0.0f);
    Input::SetAxis("Mouse Y", 0.0f);
  }
  // Until this is called the match has no player and the rig ignores look input, so tests that
  // expect movement call it first.
  void MakePlayerPresent() { m_pMatch->m_pPlayer = m_pPlayer; }

  RuntimePlatform m_ePlatform = RuntimePlatform::Android;
  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
  Role* m_pPlayer = nullptr;
  Transform* m_pFollow = nullptr;
};

TEST_F(CameraManagerTest, TakesTheKeptAnglesAndTheViewCameraOnCreation) {
  // The kept angles must be set before MakeRig, because the rig takes them over when it is
  // created.
  m_pGameManager->m_fCameraX = 135.0f;
  m_pGameManager->m_fCameraY = 20.0f;
  CameraManager* pRig = MakeRig();
  EXPECT_EQ(CameraManager::Instance(), pRig);
  EXPECT_FLOAT_EQ(pRig->m_fX, 135.0f);
  EXPECT_FLOAT_EQ(pRig->m_fY, 20.0f);
  ASSERT_TRUE(pRig->m_pNormalCamera);
  EXPECT_TRUE(pRig->m_pThirdPersonFollow);
  EXPECT_FALSE(pRig->m_pOrbitalTransposer);
  EXPECT_EQ(pRig->m_pNormalCamera->Follow(), m_pFollow);

  pRig->SetCameraX(-30.0f);
  EXPECT_FLOAT_EQ(pRig->m_fX, -30.0f);
  // SetCameraX writes through to the game manager, so the angle is there for the next rig to start
  // from.
  EXPECT_FLOAT_EQ(m_pGameManager->m_fCameraX, -30.0f);
}

TEST_F(CameraManagerTest, WithoutAPlayerNothingMoves) {
  CameraManager* pRig = MakeRig();
  m_pFollow->SetPosition(Vector3(4, 5, 6));
  Look(2.0f, 1.0f);
  EXPECT_FLOAT_EQ(pRig->m_fX, 0.0f);
  EXPECT_FLOAT_EQ(pRig->m_fY, 0.0f);
  EXPECT_EQ(m_pFollow->position(), Vector3(4, 5, 6));
}

TEST_F(CameraManagerTest, PitchStaysWithinItsLimits) {
  CameraManager* pRig = MakeRig();
  MakePlayerPresent();
  struct Step {
    float fDy;
    float fPitch;
  };
  // Sensitivity 40: one unit of drag is 40 degrees; dragging down looks up.
  const Step kSteps[] = {{-1.0f, 40.0f}, {-1.0f, 80.0f}, {-1.0f, 90.0f}, {0.5f, 70.0f}, {5.0f, 0.0f}};
  // Each step continues from the last: 0 + 40 = 40, then 80, then 120 held at 90, then 90 - 20 =
  // 70, and finally 70 - 200 = -130 held at 0.
  for (const Step& step : kSteps) {
    Look(0.0f, step.fDy);
    EXPECT_FLOAT_EQ(pRig->m_fY, step.fPitch) << "after a drag of " << step.fDy;
  }
  Look(0.25f, 0.0f);
  EXPECT_FLOAT_EQ(pRig->m_fX, 10.0f);
  EXPECT_FLOAT_EQ(pRig->m_fY, 0.0f);
  EXPECT_LT(Quaternion::Angle(m_pFollow->rotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f)), 0.01f);
}

TEST_F(CameraManagerTest, AnglesAreBroughtIntoRangeOnceBeforeTheLimits) {
  struct Case {
    float fAngle, fMin, fMax, fExpected;
  };
  // At most one full turn is added or removed before clamping. -400 becomes -40 and stays inside
  // the limits, but -800 only gets to -440 and ends at the minimum of -90, where full wrapping
  // would give -80. 360 itself is left alone.
  const Case kCases[] = {
      {-400.0f, -90.0f, 90.0f, -40.0f}, {400.0f, -90.0f, 90.0f, 40.0f}, {-800.0f, -90.0f, 90.0f, -90.0f},
      {45.0f, 0.0f, 30.0f, 30.0f},      {-5.0f, 0.0f, 30.0f, 0.0f},     {360.0f, -360.0f, 360.0f, 360.0f},
  };
  for (const Case& c : kCases)
    EXPECT_FLOAT_EQ(CameraManager::ClampAngle(c.fAngle, c.fMin, c.fMax), c.fExpected) << c.fAngle;
}

TEST_F(CameraManagerTest, AimingTurnsByTheHeldItemsFieldOfView) {
  CameraManager* pRig = MakeRig();
  MakePlayerPresent();
  ItemInitial scope;
  scope.SetFieldOfView(25.0f);
  Item* pRifle = GameObject::Create("Rifle")->AddComponent<Item>();
  pRifle->m_pInitialData = &scope;

  struct Case {
    const char* sName;
    bool bAim;
    bool bItem;
    float fYaw;  // after a drag of 1 at sensitivity 40
  };
  // Without aiming a drag of 1 gives the full 40 degrees. A field of view of 25 cuts that to a
  // quarter, and aiming with no item to half.
  const Case kCases[] = {
      {"not aiming", false, true, 40.0f},
      {"aiming with a field of view of 25", true, true, 10.0f},
      {"aiming with an empty hand", true, false, 20.0f},
  };
  for (const Case& c : kCases) {
    // Angles add up from frame to frame, so each case starts again from zero.
    pRig->m_fX = 0.0f;
    pRig->m_fY = 0.0f;
    m_pPlayer->m_bAim = c.bAim;
    m_pPlayer->m_pAcitveItem = c.bItem ? pRifle : nullptr;
    // The vertical drag is negative because dragging down raises the pitch, so both angles should
    // reach the same positive value.
    Look(1.0f, -1.0f);
    EXPECT_FLOAT_EQ(pRig->m_fX, c.fYaw) << c.sName;
    EXPECT_FLOAT_EQ(pRig->m_fY, c.fYaw) << c.sName;
  }
}

TEST_F(CameraManagerTest, ShakeRisesInTheFirstHalfAndPushesInTheSecond) {
  struct Case {
    float fProgress, fRoll, fPush;
  };
  // The roll climbs evenly to its full 6 at the midpoint and falls back to 0. The push is all or
  // nothing: absent below 0.5, at full strength from 0.5 itself up to the end.
  const Case kCases[] = {
      {0.0f, 0.0f, 0.0f}, {0.25f, 3.0f, 0.0f}, {0.5f, 6.0f, -0.2f}, {0.75f, 3.0f, -0.2f}, {1.0f, 0.0f, -0.2f},
  };
  for (const Case& c : kCases) {
    // Starts at a value no case expects, so an output that ShakeAt left unwritten would be caught
    // even where 0 is the right answer.
    float fRoll = -1.0f;
    float fPush = -1.0f;
    CameraManager::ShakeAt(c.fProgress, 6.0f, -0.2f, fRoll, fPush);
    EXPECT_NEAR(fRoll, c.fRoll, 1e-5f) << c.fProgress;
    EXPECT_NEAR(fPush, c.fPush, 1e-6f) << c.fProgress;
  }
}

TEST_F(CameraManagerTest, AShotsShakeTakesNinetyMilliseconds) {
  engine().SetFrameDelta(0.01f);
  CameraManager* pRig = MakeRig();
  MakePlayerPresent();
  pRig->m_fShakeRotForce = 6.0f;
  pRig->m_fShakeZForce = -0.2f;
  pRig->m_pShakeClock.Begin(0.09f);

  // 10 ms a frame: rising to the full roll at 45 ms, falling back after it
  // with the push, and nothing once the 90 ms are over.
  for (int iFrame = 1; iFrame <= 10; ++iFrame) {
    Frames(1);
    // Nine added steps of 0.01 can land just short of 0.09 or just past it in floating point. The
    // push is still -0.2 on one side and gone on the other, so this frame has no single right
    // answer.
    if (iFrame == 9) continue;  // the clock's last instant
    const float fProgress = static_cast<float>(iFrame) / 9.0f;
    float fRoll = 0.0f;
    float fPush = 0.0f;
    if (fProgress < 0.5f) {
      // 12 is twice the roll force of 6, because the whole rise happens in half the time. Frame 3
      // has progress 1/3 and a roll of 4; frame 6 has 2/3, again a roll of 4, now with the push.
      fRoll = 12.0f * fProgress;
    } else if (fProgress < 1.0f) {
      fRoll = 12.0f * (1.0f - fProgress);
      fPush = -0.2f;
    }
    // DeltaAngle measures the shortest turn, so a roll read as 359.99 counts as -0.01 and not as
    // far from zero.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, m_pFollow->eulerAngles().z), fRoll, 0.05f) << "frame " << iFrame;
    EXPECT_NEAR(m_pFollow->localPosition().z, fPush, 1e-5f) << "frame " << iFrame;
  }
}

TEST_F(CameraManagerTest, FollowTargetSitsAtTheFocusHeight) {
  CameraManager* pRig = MakeRig();
  MakePlayerPresent();
  Look(0.0f, 0.0f);
  EXPECT_EQ(pRig->m_vFollowLocalPos, Vector3(0.0f, 1.6f, 0.0f));
  EXPECT_EQ(m_pFollow->localPosition(), Vector3(0.0f, 1.6f, 0.0f));

  m_pPlayer->m_bIsCrouch = true;
  Look(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(pRig->m_vFollowLocalPos.y, 1.6f * 0.65f);

  m_pPlayer->m_bIsCrouch = false;
  m_pPlayer->transform()->SetLocalScale(Vector3(2, 2, 2));
  Look(0.0f, 0.0f);
  // The height is local to the scaled player, so it is divided by the scale: 1.6 / 2 = 0.8.
  EXPECT_FLOAT_EQ(pRig->m_vFollowLocalPos.y, 0.8f);

  // Riding: the rider's height over the animal's model is added, crouching or not.
  m_pPlayer->transform()->SetLocalScale(Vector3::one());
  m_pPlayer->m_bIsCrouch = true;
  Transform* pHorseModel = GameObject::Create("HorseModel")->transform();
  pHorseModel->SetPosition(Vector3(0.0f, -1.0f, 0.0f));
  m_pPlayer->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
  struct Mount final : RiddenAnimalSeam {
    Transform* RiddenAnimalModel(const Character&) const override { return pModel; }
    Transform* pModel = nullptr;
  } mount;
  mount.pModel = pHorseModel;
  CameraManager::SetRiddenAnimalSeam(&mount);
  Frames(1);  // the player's position cache is read once per frame
  Look(0.0f, 0.0f);
  // The rider at 0.5 is 1.5 above the model at -1, which is added to the full 1.6. The crouch
  // factor of 0.65 is not applied.
  EXPECT_FLOAT_EQ(pRig->m_vFollowLocalPos.y, 1.6f + 1.5f);
}

TEST_F(CameraManagerTest, AnOrbitViewTurnsTheOrbitInstead) {
  CameraManager* pRig = MakeRig("scene/OrbitViewCamera");
  MakePlayerPresent();
  ASSERT_TRUE(pRig->m_pOrbitalTransposer);
  OrbitalTransposer* pOrbit = pRig->m_pOrbitalTransposer.Get();
  pOrbit->SetFollowOffset(Vector3(0.0f, 5.0f, -10.0f));
  m_pPlayer->transform()->SetPosition(Vector3(3.0f, 0.0f, 4.0f));
  Frames(1);
  Look(0.5f, 0.05f);
  // The yaw is 0.5 * 40 = 20. The vertical drag lowers the orbit by 0.05 * 40 = 2, from 5 to 3.
  EXPECT_FLOAT_EQ(pOrbit->xAxisValue(), 20.0f);
  EXPECT_FLOAT_EQ(pOrbit->followOffset().y, 3.0f);
  EXPECT_EQ(m_pFollow->position(), Vector3(3.0f, 1.6f, 4.0f));
  Look(0.0f, -1.0f);
  // 3 + 40 would be 43, so the height is stopped at its upper limit of 8.
  EXPECT_FLOAT_EQ(pOrbit->followOffset().y, 8.0f);
  // The rig's own angles belong to the third-person view.
  EXPECT_FLOAT_EQ(pRig->m_fX, 0.0f);
  EXPECT_FLOAT_EQ(pRig->m_fY, 0.0f);
}

TEST_F(CameraManagerTest, PositionAndForwardAreReadOncePerFrame) {
  // With no rig in the scene the static getters fall back to the origin and the forward direction.
  EXPECT_EQ(CameraManager::GetCachedPosition(), Vector3());
  EXPECT_EQ(CameraManager::GetCachedForward(), Vector3::forward());
  CameraManager* pRig = MakeRig();
  Transform* pCamera = pRig->transform();
  pCamera->SetPosition(Vector3(1, 2, 3));
  Frames(1);
  EXPECT_EQ(CameraManager::GetCachedPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(CameraManager::GetCachedForward(), Vector3::forward());

  // Moved later in the same frame: everyone still sees the first reading.
  pCamera->SetPosition(Vector3(7, 8, 9));
  pCamera->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // The static getter and the rig's own accessor give the same first reading; the move shows only
  // after another frame has run.
  EXPECT_EQ(CameraManager::GetCachedPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(pRig->ForwardCache(), Vector3::forward());

  Frames(1);
  EXPECT_EQ(pRig->PosCache(), Vector3(7, 8, 9));
  EXPECT_LT((CameraManager::GetCachedForward() - Vector3::right()).magnitude(), 1e-5f);
}

TEST_F(CameraManagerTest, AFreshRigReadsItsRealPlaceWhateverTheFrameCount) {
  const int32_t iOldFrame = GameManager::m_iTimeframeCount;
  // A frame count of 0 is where a cache whose frame stamp starts at zero would look up to date and
  // hand out a position it never read.
  GameManager::m_iTimeframeCount = 0;
  GameObject* pObject = GameObject::Create("MainCamera");
  pObject->transform()->SetPosition(Vector3(0, 3, -4));
  // No frame runs between adding the rig and the check, so the getter has to read the transform
  // itself.
  pObject->AddComponent<CameraManager>();
  EXPECT_EQ(CameraManager::GetCachedPosition(), Vector3(0, 3, -4));
  GameManager::m_iTimeframeCount = iOldFrame;
}

TEST_F(CameraManagerTest, TheTouchPadDrivesTheLookOffWindows) {
  GameManager::m_eRuntimePlatform = RuntimePlatform::Android;
  TouchPad* pPad = GameObject::Create("TouchPad")->AddComponent<TouchPad>();
  CameraManager* pRig = MakeRig();
  MakePlayerPresent();
  // Mouse axes are ignored on a phone.
  Look(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(pRig->m_fX, 0.0f);

  pPad->OnPointerDown();
  pPad->OnDrag({100.0f, 0.0f});
  Frames(1);
  // A drag in pixels is scaled by DragScale first and then by the same sensitivity of 40 as the
  // mouse axes.
  const float fYaw = 100.0f * TouchPad::DragScale * 40.0f;
  EXPECT_FLOAT_EQ(pRig->m_fX, fYaw);
  // A finger that holds still turns no further.
  Frames(2);
  EXPECT_FLOAT_EQ(pRig->m_fX, fYaw);
}

}  // namespace
}  // namespace torvane
