/*
 * Keeps the list of enabled cameras and converts points between world, camera, viewport and screen
 * space. A world point goes through ToCamera, is divided by the view's half extents at its depth
 * and becomes a viewport point; the way back multiplies by those extents and ends in FromCamera.
 * Screen conversions only scale viewport values by the pixel size of the target texture or screen.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace torvane {
namespace {
// Non-owning pointers, in the order of enabling; OnEnable and OnDisable keep the list.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> s_cameras;
  return s_cameras;
}
// Keeps a projection finite for a point in the camera's own plane.
float NonZero(float z) { return std::fabs(z) < 1e-6f ? (z < 0.0f ? -1e-6f : 1e-6f) : z; }
}  // namespace

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // At least 1 pixel each way, so aspect() never divides by zero.
  s_iWidth = width < 1 ? 1 : width;
  s_iHeight = height < 1 ? 1 : height;
  s_bFullScreen = fullScreen;
}

void Camera::OnEnable() {
  auto& list = Enabled();
  // A camera already listed keeps its place, so it is not reported twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

// Tag and active state are tested on each call; among several matches the earliest enabled wins.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// Appends to out without clearing it first.
void Camera::GetAllCameras(std::vector<Camera*>& out) {
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) out.push_back(c);
}

int Camera::pixelWidth() const { return m_pTargetTexture ? m_pTargetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return m_pTargetTexture ? m_pTargetTexture->height() : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

void Camera::Render() {
  ++m_iRenderCount;
  if (m_pTargetTexture) ++m_pTargetTexture->m_iRenderCount;
}

Vector3 Camera::ToCamera(Vector3 world) const {
  const Transform* t = transform();
  // Undoes FromCamera in reverse order: the position comes off before the rotation is inverted.
  return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::FromCamera(Vector3 local) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

float Camera::HalfHeightAt(float distance) const {
  if (m_bOrthographic) return m_fOrthographicSize;
  // A 60 degree view at distance 10 gives 10 * tan(30°), about 5.77.
  return distance * std::tan(m_fFieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 c = ToCamera(world);
  // A negative z gives negative extents, so perspective points behind the camera come out
  // mirrored.
  const float halfHeight = m_bOrthographic ? HalfHeightAt(0.0f) : HalfHeightAt(NonZero(c.z));
  const float halfWidth = halfHeight * aspect();
  return {c.x / halfWidth * 0.5f + 0.5f, c.y / halfHeight * 0.5f + 0.5f, c.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Multiplies only, so z = 0 needs no NonZero; in perspective it gives the camera's position.
  const float halfHeight = HalfHeightAt(v.z);
  const float halfWidth = halfHeight * aspect();
  return FromCamera({(v.x * 2.0f - 1.0f) * halfWidth, (v.y * 2.0f - 1.0f) * halfHeight, v.z});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  const Transform* t = transform();
  if (m_bOrthographic) {
    // Orthographic rays are parallel: the point shifts the origin, not the direction.
    const Vector3 origin = FromCamera({nx * m_fOrthographicSize * aspect(), ny * m_fOrthographicSize, m_fNear});
    return Ray(origin, t->forward());
  }
  const float tanHalf = std::tan(m_fFieldOfView * 0.5f * Mathf::Deg2Rad);
  // With z = 1, scaling by m_fNear lands exactly on the near plane. The centre (0.5, 0.5) gives
  // (0, 0, 1), straight ahead.
  const Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
  return Ray(FromCamera(local * m_fNear), t->rotation() * local);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

const RegisterComponent<Camera> Camera::s_Registration{{
    {"fieldOfView", &Camera::m_fFieldOfView},
    {"nearClipPlane", &Camera::m_fNear},
    {"farClipPlane", &Camera::m_fFar},
    {"orthographic", &Camera::m_bOrthographic},
    {"orthographicSize", &Camera::m_fOrthographicSize},
    {"cullingMask", &Camera::m_iCullingMask},
    {"depth", &Camera::m_fDepth},
}};

}  // namespace torvane
