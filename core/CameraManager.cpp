/*
 * Turns look input into the pose of one follow target that the view cameras track. Awake builds
 * the view cameras from their templates and notes which follow part the normal one has; Start
 * takes yaw and pitch over from the game manager. LateUpdate then branches on that follow part:
 * the third-person kind uses yaw, pitch and shake, the other two only place the target at the
 * player's head and tilt or orbit the camera. The position and forward caches are keyed on the
 * game manager's frame count, so they depend on its clock being refreshed each frame.
 */
#include "core/CameraManager.h"

#include "actors/AnimalDrivable.h"
#include "actors/Role.h"
#include "content/Item.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "ui/TouchPad.h"

namespace torvane {

const RegisterComponent<CameraManager> CameraManager::s_Registration{{
    {"m_pFollowTrans", &CameraManager::m_pFollowTrans},
    {"m_fYMinLimit", &CameraManager::m_fYMinLimit},
    {"m_fYMaxLimit", &CameraManager::m_fYMaxLimit},
    {"m_pNormalCameraTemplate", &CameraManager::m_pNormalCameraTemplate},
    {"m_pAimCameraTemplate", &CameraManager::m_pAimCameraTemplate},
    {"m_pVehicleCameraTemplate", &CameraManager::m_pVehicleCameraTemplate},
}};

namespace {
// A held item's field of view at which the aim turns at the normal rate.
constexpr float kAimFieldOfViewUnit = 50.0f;
// Downward tilt in degrees, fixed because the framing view takes no look input.
constexpr float kFramingPitch = 60.0f;
// Range of the orbit camera's height offset, the y of its follow offset.
constexpr float kOrbitMinHeight = 2.0f;
constexpr float kOrbitMaxHeight = 8.0f;

bool IsWindows(RuntimePlatform ePlatform) {
  return ePlatform == RuntimePlatform::WindowsPlayer || ePlatform == RuntimePlatform::WindowsEditor;
}
}  // namespace

// A rig that is not the registered instance stops before the copies are made, so it adds no second
// set of view cameras. The follow parts stay null when there is no normal camera, and LateUpdate
// then moves nothing.
void CameraManager::Awake() {
  SingletonComponent<CameraManager>::Awake();
  if (!IsInstance()) return;
  m_pUniversalAdditionalCameraData = GetComponent<UniversalAdditionalCameraData>();
  m_pVolume = GetComponent<Volume>();
  m_pNormalCamera = CopyViewCamera(m_pNormalCameraTemplate);
  m_pAimCamera = CopyViewCamera(m_pAimCameraTemplate);
  m_pVehicleCamera = CopyViewCamera(m_pVehicleCameraTemplate);
  if (VirtualCamera* pNormal = m_pNormalCamera.Get()) {
    m_pThirdPersonFollow = pNormal->GetComponent<ThirdPersonFollow>();
    m_pFramingTransposer = pNormal->GetComponent<FramingTransposer>();
    m_pOrbitalTransposer = pNormal->GetComponent<OrbitalTransposer>();
  }
}

// Gives null for an unset template, a failed copy or a copy without a virtual camera; callers must
// test the result.
VirtualCamera* CameraManager::CopyViewCamera(const TemplateHandle& pTemplate) {
  if (!pTemplate) return nullptr;
  GameObject* pCopy = Instantiate(*pTemplate, transform()->position(), transform()->rotation());
  if (!pCopy) return nullptr;
  VirtualCamera* pCamera = pCopy->GetComponentInChildren<VirtualCamera>(true);
  // The copies track the rig's follow target unless their template names one.
  if (pCamera && !pCamera->Follow() && m_pFollowTrans) pCamera->SetFollow(m_pFollowTrans.Get());
  return pCamera;
}

void CameraManager::Start() {
  if (!IsInstance()) return;
  m_pMainCamera = Camera::main();
  // The HUD's canvas is an overlay over the whole screen.
  m_vCanvasSizeDelta = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  m_pTransform = transform();
  m_pCameraBrain = GetComponent<CameraBrain>();
  // Carries the view over from the previous scene. Without a game manager both angles keep their
  // initial 0. The pitch is taken as it is and first clamped in LateUpdate.
  if (GameManager* pGameManager = GameManager::Instance) {
    m_fX = pGameManager->m_fCameraX;
    m_fY = pGameManager->m_fCameraY;
  }
}

// A set seam has the last word: its null means no animal and does not fall through to the
// drivable.
Transform* CameraManager::RiddenAnimalModel(const Character& character) {
  if (s_pRiddenAnimalSeam) return s_pRiddenAnimalSeam->RiddenAnimalModel(character);
  return AnimalDrivable::RiddenModelOf(character);
}

// A camera moved after the first read of a frame shows its new position only in the next frame.
// Position and forward have separate frame counts, so reading one does not mark the other as
// fresh.
Vector3 CameraManager::PosCache() {
  if (m_iPosFrameCount != GameManager::m_iTimeframeCount) {
    m_iPosFrameCount = GameManager::m_iTimeframeCount;
    m_vPosCache = transform()->position();
  }
  return m_vPosCache;
}

Vector3 CameraManager::ForwardCache() {
  if (m_iForwardFrameCount != GameManager::m_iTimeframeCount) {
    m_iForwardFrameCount = GameManager::m_iTimeframeCount;
    m_vForwardCache = transform()->forward();
  }
  return m_vForwardCache;
}

Vector3 CameraManager::GetCachedPosition() {
  CameraManager* pRig = Instance();
  return pRig ? pRig->PosCache() : Vector3();
}

Vector3 CameraManager::GetCachedForward() {
  CameraManager* pRig = Instance();
  return pRig ? pRig->ForwardCache() : Vector3::forward();
}

// Writes the game manager's copy as well, which is the one Start reads in the next rig.
void CameraManager::SetCameraX(float fX) {
  m_fX = fX;
  if (GameManager* pGameManager = GameManager::Instance) pGameManager->m_fCameraX = fX;
}

// The roll climbs to its full force at half time and falls back to 0 at the end, while the push is
// off in the first half and fully on in the second. With a roll force of 4, progress 0.25 gives
// roll 2 and no push, 0.5 gives roll 4 with the push, and 0.75 gives roll 2 with the push.
void CameraManager::ShakeAt(float fProgress, float fRotForce, float fZForce, float& fRoll, float& fZPush) {
  if (fProgress < 0.5f) {
    fRoll = fRotForce * Mathf::Min(1.0f, 2.0f * fProgress);
    fZPush = 0.0f;
  } else {
    fRoll = fRotForce * (1.0f - (fProgress - 0.5f) * 2.0f);
    fZPush = fZForce;
  }
}

// Only one turn is taken off. With limits 0 and 90, 370 becomes 10, while 800 becomes 440 and is
// clamped to 90.
float CameraManager::ClampAngle(float fAngle, float fMin, float fMax) {
  if (fAngle < -360.0f) fAngle += 360.0f;
  if (fAngle > 360.0f) fAngle -= 360.0f;
  return Mathf::Clamp(fAngle, fMin, fMax);
}

void CameraManager::LateUpdate() {
  if (!IsInstance()) return;
  float fDx = 0.0f;
  float fDy = 0.0f;
  if (IsWindows(GameManager::m_eRuntimePlatform)) {
    fDx = Input::GetAxis("Mouse X");
    fDy = Input::GetAxis("Mouse Y");
  } else if (TouchPad* pTouchPad = TouchPad::Instance()) {
    fDx = pTouchPad->HorizontalValue();
    fDy = pTouchPad->VerticalValue();
  }
  const float fSensitivity = GameSettings::m_fSensitivityX;

  // Without a player the frame's drag is dropped, not saved up.
  Role* pPlayer = Match::Instance ? Match::Instance->m_pPlayer.Get() : nullptr;
  if (!pPlayer) return;
  Transform* pFollow = m_pFollowTrans.Get();

  // These two views return early, so yaw, pitch and shake stay untouched while one of them is in
  // use.
  if (!m_pThirdPersonFollow) {
    if (m_pFramingTransposer) {
      if (pFollow) pFollow->SetPosition(pPlayer->OffsetHeadPos());
      if (m_pNormalCamera) m_pNormalCamera->transform()->SetRotation(Quaternion::Euler(kFramingPitch, 0.0f, 0.0f));
    } else if (OrbitalTransposer* pOrbit = m_pOrbitalTransposer.Get()) {
      if (pFollow) pFollow->SetPosition(pPlayer->OffsetHeadPos());
      pOrbit->SetXAxisValue(pOrbit->xAxisValue() + fDx * fSensitivity);
      Vector3 vOffset = pOrbit->followOffset();
      // Dragging up lowers the camera. From height 3, a drag of 0.5 at sensitivity 4 gives 1,
      // which is held at 2.
      vOffset.y = Mathf::Clamp(vOffset.y - fDy * fSensitivity, kOrbitMinHeight, kOrbitMaxHeight);
      pOrbit->SetFollowOffset(vOffset);
    }
    return;
  }

  float fPitchChange;
  // Aiming halves the turn rate and scales it by the held item's field of view: at 25 the scale is
  // 0.5, so the view turns at a quarter of the normal rate. With no item or item data only the
  // halving applies.
  if (pPlayer->m_bAim) {
    float fAimScale = 1.0f;
    const Item* pItem = pPlayer->m_pAcitveItem.Get();
    if (pItem && pItem->m_pInitialData) fAimScale = pItem->m_pInitialData->FieldOfView() / kAimFieldOfViewUnit;
    m_fX += fAimScale * fDx * fSensitivity * 0.5f;
    fPitchChange = fAimScale * fDy * fSensitivity * 0.5f;
  } else {
    m_fX += fDx * fSensitivity;
    fPitchChange = fDy * fSensitivity;
  }
  // The clamped value is stored, so dragging on past a limit builds up nothing that must be
  // dragged back. Yaw has no limits.
  m_fY = ClampAngle(m_fY - fPitchChange, m_fYMinLimit, m_fYMaxLimit);

  float fRoll = 0.0f;
  float fZPush = 0.0f;
  if (m_pShakeClock.IsRunning()) ShakeAt(m_pShakeClock.GetProgress(), m_fShakeRotForce, m_fShakeZForce, fRoll, fZPush);
  const Quaternion qRotation = Quaternion::Euler(m_fY, m_fX, fRoll);

  // A zero scale would make the height infinite; such a player counts as unscaled.
  float fScaleY = pPlayer->transform()->localScale().y;
  if (fScaleY == 0.0f) fScaleY = 1.0f;
  // The height is written as a local position, so the player's scale is divided out first: a focus
  // offset of 1.5 at scale 2 becomes 0.75.
  float fHeight = pPlayer->m_fFocusOffset / fScaleY;
  // Riding is tested before crouching, so the crouch scale never applies to a rider. The rider's
  // height within the animal's model is added instead.
  Transform* pAnimalModel = RiddenAnimalModel(*pPlayer);
  if (pAnimalModel)
    fHeight += pAnimalModel->InverseTransformPoint(pPlayer->LocalPosCache()).y;
  else if (pPlayer->m_bIsCrouch)
    fHeight *= StaticInfo::CrouchFocusOffsetScale;

  m_vFollowLocalPos = Vector3(0.0f, fHeight, fZPush);
  if (pFollow) {
    // Position is local to the parent but rotation is set in world space, so a turning parent does
    // not turn the view.
    pFollow->SetLocalPosition(m_vFollowLocalPos);
    pFollow->SetRotation(qRotation);
  }
}

}  // namespace torvane
