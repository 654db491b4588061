#pragma once
// The battle scene's camera rig. Each late frame it turns the look drag into
// yaw and pitch within limits, puts the follow target at the player's focus
// height with a short shake on top, and the view cameras track that target.
// It also hands out the camera's position and forward once per frame to the
// many objects that measure themselves against the camera.

#include <cstdint>

#include "core/Clock.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class Camera;
class CameraBrain;
class Character;
class FramingTransposer;
class OrbitalTransposer;
class ThirdPersonFollow;
class Transform;
class UniversalAdditionalCameraData;
class VirtualCamera;
class Volume;

// What the camera rig (and a character) asks of the mount code. Unset, the
// rig asks the character's drivable: the model of the animal it rides. A
// seam set with CameraManager::SetRiddenAnimalSeam answers in its place.
class RiddenAnimalSeam {
 public:
  // The model transform of the animal the character rides; null on foot or
  // in a vehicle.
  virtual Transform* RiddenAnimalModel(const Character& character) const = 0;

 protected:
  ~RiddenAnimalSeam() = default;
};

class CameraManager : public SingletonComponent<CameraManager> {
  TORVANE_COMPONENT(CameraManager)

  // The seam is not owned; null unsets it.
  static void SetRiddenAnimalSeam(const RiddenAnimalSeam* pSeam) { s_pRiddenAnimalSeam = pSeam; }
  // The model of the animal the character rides (the seam's answer while
  // one is set); null on foot, in a vehicle or at a mounted weapon.
  static Transform* RiddenAnimalModel(const Character& character);

  // Position and forward of the camera, read from the engine at most once per
  // game frame.
  Vector3 PosCache();
  Vector3 ForwardCache();
  // The same through the scene's rig; zero and +Z without one.
  static Vector3 GetCachedPosition();
  static Vector3 GetCachedForward();

  // Yaw in degrees; kept by the game manager for the next scene too.
  void SetCameraX(float fX);

  // The late-frame step (public so tests can drive it without the loop).
  void LateUpdate() override;

  Transform* m_pTransform = nullptr;
  Ref<Camera> m_pMainCamera;
  Ref<UniversalAdditionalCameraData> m_pUniversalAdditionalCameraData;
  Ref<Volume> m_pVolume;
  // The follow target; the match and the mounts set its parent.
  Ref<Transform> m_pFollowTrans;
  float m_fYMinLimit = 0.0f;
  float m_fYMaxLimit = 90.0f;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  // Runs while the camera shakes; weapons and hits start it.
  Clock m_pShakeClock{0.0f};
  float m_fShakeRotForce = 0.0f;
  float m_fShakeZForce = 0.0f;
  Vector3 m_vFollowLocalPos;
  // Stale until the first read (a frame count never reaches it), so a read
  // before the first frame still asks the engine.
  Vector3 m_vPosCache;
  int32_t m_iPosFrameCount = -9999;
  Vector3 m_vForwardCache;
  int32_t m_iForwardFrameCount = -9999;
  // Size of the HUD's canvas; blips and labels map viewport points with it.
  static inline Vector2 m_vCanvasSizeDelta;

  // View-camera templates (authored) and the copies made from them.
  TemplateHandle m_pNormalCameraTemplate;
  TemplateHandle m_pAimCameraTemplate;
  TemplateHandle m_pVehicleCameraTemplate;
  Ref<VirtualCamera> m_pNormalCamera;
  Ref<VirtualCamera> m_pAimCamera;
  Ref<VirtualCamera> m_pVehicleCamera;
  Ref<CameraBrain> m_pCameraBrain;
  // The normal view camera's follow part, of whichever kind it has.
  Ref<ThirdPersonFollow> m_pThirdPersonFollow;
  Ref<FramingTransposer> m_pFramingTransposer;
  Ref<OrbitalTransposer> m_pOrbitalTransposer;

  // Shake at progress p of a running shake: roll in degrees and push along z.
  static void ShakeAt(float fProgress, float fRotForce, float fZForce, float& fRoll, float& fZPush);
  // Pitch after a change: brought once into -360..360, then clamped.
  static float ClampAngle(float fAngle, float fMin, float fMax);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline const RiddenAnimalSeam* s_pRiddenAnimalSeam = nullptr;

  VirtualCamera* CopyViewCamera(const TemplateHandle& pTemplate);

  static const RegisterComponent<CameraManager> s_Registration;
};

}  // namespace torvane
