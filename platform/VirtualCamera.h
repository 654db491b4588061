#pragma once
// Virtual cameras and the brain that follows them. A virtual camera is a
// placed view that tracks targets (its Follow and LookAt transforms) through
// an optional body component on its object; the brain on the real camera
// picks the live virtual camera (highest priority among the active and
// enabled ones; of equal priorities the one enabled last) and copies its
// pose and lens, blending from the previous view over its blend time when
// the live camera changes.
//
// Bodies (one per virtual camera object, found as its first CameraBody):
//   ThirdPersonFollow: behind the follow target's shoulder, turned with it;
//   FramingTransposer: the camera's own rotation, backed away from the
//     follow target by a distance;
//   OrbitalTransposer: at an offset from the follow target turned by a
//     horizontal axis value, looking at the LookAt target (or the follow one).
// Without a body the camera keeps its own position; with a LookAt target it
// turns to it. Each virtual camera writes the pose it computes to its own
// transform as well.
//
// The brain steps after every LateUpdate, with the frame's scaled time; while
// the game's time stands still (time scale 0) it leaves the camera alone, so
// code may place the camera itself during a pause.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Camera;
class Transform;
class VirtualCamera;

struct LensSettings {
  float fieldOfView = 40.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 5000.0f;
  float dutch = 0.0f;  // roll in degrees
};

// A camera pose with its lens.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;
};

class CameraBody : public Component {
  TORVANE_COMPONENT(CameraBody)
  // Places the state for the camera; the state comes in with the camera's own pose.
  virtual void Apply(const VirtualCamera& camera, CameraState& state) const = 0;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<CameraBody> s_Registration;
};

class ThirdPersonFollow final : public CameraBody {
  TORVANE_COMPONENT(ThirdPersonFollow)
  void Apply(const VirtualCamera& camera, CameraState& state) const override;

  Vector3 shoulderOffset() const { return m_vShoulderOffset; }
  void SetShoulderOffset(Vector3 offset) { m_vShoulderOffset = offset; }
  float verticalArmLength() const { return m_fVerticalArmLength; }
  void SetVerticalArmLength(float length) { m_fVerticalArmLength = length; }
  // 0 puts the camera on the left shoulder, 1 on the right.
  float cameraSide() const { return m_fCameraSide; }
  void SetCameraSide(float side) { m_fCameraSide = Mathf::Clamp01(side); }
  float cameraDistance() const { return m_fCameraDistance; }
  void SetCameraDistance(float distance) { m_fCameraDistance = distance; }

 private:
  Vector3 m_vShoulderOffset{0.5f, -0.4f, 0.0f};
  float m_fVerticalArmLength = 0.4f;
  float m_fCameraSide = 1.0f;
  float m_fCameraDistance = 2.0f;
  static const RegisterComponent<ThirdPersonFollow, CameraBody> s_Registration;
};

class FramingTransposer final : public CameraBody {
  TORVANE_COMPONENT(FramingTransposer)
  void Apply(const VirtualCamera& camera, CameraState& state) const override;

  float cameraDistance() const { return m_fCameraDistance; }
  void SetCameraDistance(float distance) { m_fCameraDistance = distance; }
  // Offset from the follow target, in its local space, of the point framed.
  Vector3 trackedObjectOffset() const { return m_vTrackedObjectOffset; }
  void SetTrackedObjectOffset(Vector3 offset) { m_vTrackedObjectOffset = offset; }

 private:
  float m_fCameraDistance = 10.0f;
  Vector3 m_vTrackedObjectOffset;
  static const RegisterComponent<FramingTransposer, CameraBody> s_Registration;
};

class OrbitalTransposer final : public CameraBody {
  TORVANE_COMPONENT(OrbitalTransposer)
  void Apply(const VirtualCamera& camera, CameraState& state) const override;

  // Offset from the follow target before the orbit's turn (world axes).
  Vector3 followOffset() const { return m_vFollowOffset; }
  void SetFollowOffset(Vector3 offset) { m_vFollowOffset = offset; }
  // The orbit's turn about the vertical axis, in degrees.
  float xAxisValue() const { return m_fXAxisValue; }
  void SetXAxisValue(float degrees) { m_fXAxisValue = degrees; }

 private:
  Vector3 m_vFollowOffset{0.0f, 5.0f, -10.0f};
  float m_fXAxisValue = 0.0f;
  static const RegisterComponent<OrbitalTransposer, CameraBody> s_Registration;
};

class VirtualCamera final : public Component {
  TORVANE_COMPONENT(VirtualCamera)

  int priority() const { return m_iPriority; }
  void SetPriority(int priority) { m_iPriority = priority; }
  Transform* Follow() const { return m_pFollow.Get(); }
  void SetFollow(Transform* target) { m_pFollow = target; }
  Transform* LookAt() const { return m_pLookAt.Get(); }
  void SetLookAt(Transform* target) { m_pLookAt = target; }
  LensSettings lens() const { return {m_fFieldOfView, m_fNear, m_fFar, m_fDutch}; }
  void SetLens(const LensSettings& lens);
  float fieldOfView() const { return m_fFieldOfView; }
  void SetFieldOfView(float degrees) { m_fFieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f); }

  // The body of that kind on this camera, or null.
  template <class T>
  T* GetBody() const {
    return dynamic_cast<T*>(GetComponent<CameraBody>());
  }

  // The pose and lens this camera asks for now (and moves its transform there).
  CameraState UpdateState();
  // True while enabled on an active object.
  bool isLive() const { return isActiveAndEnabled(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class CameraBrain;
  int m_iPriority = 10;
  Ref<Transform> m_pFollow;
  Ref<Transform> m_pLookAt;
  float m_fFieldOfView = 40.0f;
  float m_fNear = 0.1f;
  float m_fFar = 5000.0f;
  float m_fDutch = 0.0f;
  uint64_t m_iActivation = 0;  // order of enabling, for ties of priority
  static const RegisterComponent<VirtualCamera> s_Registration;
};

#define TORVANE_CAMERA_BLEND_STYLE_LIST(X) X(Cut, 0) X(EaseInOut, 1) X(Linear, 2)
TORVANE_ENUM(CameraBlendStyle, int32_t, TORVANE_CAMERA_BLEND_STYLE_LIST)

// On the real camera: moves it to the live virtual camera.
class CameraBrain final : public Component {
  TORVANE_COMPONENT(CameraBrain)

  float defaultBlendTime() const { return m_fBlendTime; }
  void SetDefaultBlendTime(float seconds) { m_fBlendTime = seconds < 0.0f ? 0.0f : seconds; }
  CameraBlendStyle blendStyle() const { return m_eBlendStyle; }
  void SetBlendStyle(CameraBlendStyle style) { m_eBlendStyle = style; }

  // The live virtual camera chosen at the last step (null for none).
  VirtualCamera* ActiveVirtualCamera() const { return m_pLive.Get(); }
  bool IsBlending() const { return m_bBlending; }
  // 0..1 through the current blend (1 when not blending).
  float BlendProgress() const;
  // The highest-priority live virtual camera now (null for none).
  static VirtualCamera* FindLiveCamera();

  // Steps the brain by hand (the engine does it after LateUpdate).
  void ManualUpdate(float deltaTime) { Step(deltaTime); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class PresentationSystem;
  void Step(float dt);
  void Apply(const CameraState& state);

  float m_fBlendTime = 2.0f;
  CameraBlendStyle m_eBlendStyle = CameraBlendStyle::EaseInOut;
  Ref<VirtualCamera> m_pLive;
  bool m_bBlending = false;
  float m_fBlendElapsed = 0.0f;
  CameraState m_BlendFrom;
  CameraState m_Output;
  bool m_bHasOutput = false;
  bool m_bRegistered = false;
  static const RegisterComponent<CameraBrain> s_Registration;
};

}  // namespace torvane
