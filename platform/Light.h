#pragma once
// Lights, kept as state: kind, colour, intensity, range, shadows and the
// layers they light. The quality settings change the shadows of every light
// in the scene; guns switch their muzzle lights.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"

namespace torvane {

#define TORVANE_LIGHT_TYPE_LIST(X) X(Spot, 0) X(Directional, 1) X(Point, 2) X(Area, 3)
TORVANE_ENUM(LightType, int32_t, TORVANE_LIGHT_TYPE_LIST)

#define TORVANE_LIGHT_SHADOWS_LIST(X) X(None, 0) X(Hard, 1) X(Soft, 2)
TORVANE_ENUM(LightShadows, int32_t, TORVANE_LIGHT_SHADOWS_LIST)

class Light final : public Component {
  TORVANE_COMPONENT(Light)

  LightType type() const { return m_eType; }
  void SetType(LightType type) { m_eType = type; }
  Color color() const { return m_cColor; }
  void SetColor(Color c) { m_cColor = c; }
  float intensity() const { return m_fIntensity; }
  void SetIntensity(float i) { m_fIntensity = i < 0.0f ? 0.0f : i; }
  float range() const { return m_fRange; }
  void SetRange(float r) { m_fRange = r; }
  float spotAngle() const { return m_fSpotAngle; }
  void SetSpotAngle(float degrees) { m_fSpotAngle = degrees; }
  LightShadows shadows() const { return m_eShadows; }
  void SetShadows(LightShadows s) { m_eShadows = s; }
  int32_t cullingMask() const { return m_iCullingMask; }
  void SetCullingMask(int32_t mask) { m_iCullingMask = mask; }

  // Lights of the loaded scenes (kept-alive objects first), in scene order;
  // with includeInactive also those on inactive objects or switched off.
  static void GetLights(std::vector<Light*>& out, bool includeInactive = false);

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  LightType m_eType = LightType::Point;
  Color m_cColor = Color::white();
  float m_fIntensity = 1.0f;
  float m_fRange = 10.0f;
  float m_fSpotAngle = 30.0f;
  LightShadows m_eShadows = LightShadows::None;
  int32_t m_iCullingMask = -1;
  static const RegisterComponent<Light> s_Registration;
};

}  // namespace torvane
