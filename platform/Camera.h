#pragma once
// Cameras: the view the game projects through. Nothing is drawn headless;
// a camera keeps its lens and answers the conversions between world,
// viewport and screen points that the game makes (labels, markers, the
// centre-of-screen aim ray).
//
// Conventions: the camera looks along its +Z, +X right, +Y up. Viewport
// coordinates run 0..1 from the bottom left; screen coordinates are pixels of
// the screen (or of the target texture); the z of both is the distance in
// front of the camera along its view axis (negative behind it). The field of
// view is vertical, in degrees. The aspect is the screen's (or the target
// texture's) width over height. The camera's scale plays no part.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A picture a camera renders into instead of the screen.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth)
      : m_iWidth(width < 1 ? 1 : width), m_iHeight(height < 1 ? 1 : height), m_iDepth(depth) {}
  int width() const { return m_iWidth; }
  int height() const { return m_iHeight; }
  int depth() const { return m_iDepth; }
  // How many times a camera rendered into it.
  int renderCount() const { return m_iRenderCount; }

 private:
  friend class Camera;
  int m_iWidth, m_iHeight, m_iDepth;
  int m_iRenderCount = 0;
};

class Camera final : public Component {
  TORVANE_COMPONENT(Camera)

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were enabled.
  static void GetAllCameras(std::vector<Camera*>& out);

  float fieldOfView() const { return m_fFieldOfView; }
  void SetFieldOfView(float degrees) { m_fFieldOfView = Mathf::Clamp(degrees, 0.00001f, 179.0f); }
  float nearClipPlane() const { return m_fNear; }
  void SetNearClipPlane(float d) { m_fNear = d; }
  float farClipPlane() const { return m_fFar; }
  void SetFarClipPlane(float d) { m_fFar = d; }
  bool orthographic() const { return m_bOrthographic; }
  void SetOrthographic(bool ortho) { m_bOrthographic = ortho; }
  // Half the view's height in world units, for an orthographic camera.
  float orthographicSize() const { return m_fOrthographicSize; }
  void SetOrthographicSize(float size) { m_fOrthographicSize = size; }
  int32_t cullingMask() const { return m_iCullingMask; }
  void SetCullingMask(int32_t mask) { m_iCullingMask = mask; }
  float depth() const { return m_fDepth; }
  void SetDepth(float depth) { m_fDepth = depth; }

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  const std::shared_ptr<RenderTexture>& targetTexture() const { return m_pTargetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_pTargetTexture = std::move(texture); }
  // Renders once (headless: counts the render on the camera and its texture).
  void Render();
  int renderCount() const { return m_iRenderCount; }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, along the view.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  // Camera space (position and rotation only) of a world point, and back.
  Vector3 ToCamera(Vector3 world) const;
  Vector3 FromCamera(Vector3 local) const;
  float HalfHeightAt(float distance) const;

  float m_fFieldOfView = 60.0f;
  float m_fNear = 0.3f;
  float m_fFar = 1000.0f;
  bool m_bOrthographic = false;
  float m_fOrthographicSize = 5.0f;
  int32_t m_iCullingMask = -1;
  float m_fDepth = 0.0f;
  std::shared_ptr<RenderTexture> m_pTargetTexture;
  int m_iRenderCount = 0;

  static const RegisterComponent<Camera> s_Registration;
};

}  // namespace torvane
