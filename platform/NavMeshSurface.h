#pragma once
// What a scene marks for its navigation mesh. A NavMeshSurface takes the
// solid colliders of the scene on its layers as the geometry to build from,
// with its default area; switching a surface on or off rebuilds the mesh at
// its next use. A NavMeshModifierVolume gives the walkable ground inside its
// box another area (area 1 cuts it out); like links, volumes are read when
// the mesh is built, and removing one afterwards changes nothing.
//
// Only surfaces of agent type 0 (the one the build settings know) count.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

class NavMeshSurface final : public Component {
  TORVANE_COMPONENT(NavMeshSurface)
  NavMeshSurface() = default;

  int32_t agentTypeID() const { return m_iAgentTypeID; }
  void SetAgentTypeID(int32_t id);
  int32_t layerMask() const { return m_iLayerMask; }
  void SetLayerMask(int32_t mask);
  int32_t defaultArea() const { return m_iDefaultArea; }
  void SetDefaultArea(int32_t area);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  void Changed();
  int32_t m_iAgentTypeID = 0;
  int32_t m_iLayerMask = -1;
  int32_t m_iDefaultArea = 0;
  static const RegisterComponent<NavMeshSurface> s_Registration;
};

class NavMeshModifierVolume final : public Component {
  TORVANE_COMPONENT(NavMeshModifierVolume)
  NavMeshModifierVolume() = default;

  // Box in the object's local space.
  Vector3 center() const { return m_vCenter; }
  void SetCenter(Vector3 c) { m_vCenter = c; }
  Vector3 size() const { return m_vSize; }
  void SetSize(Vector3 s) { m_vSize = s; }
  int32_t area() const { return m_iArea; }
  void SetArea(int32_t area) { m_iArea = area; }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  Vector3 m_vCenter;
  Vector3 m_vSize = Vector3::one();
  int32_t m_iArea = 0;
  static const RegisterComponent<NavMeshModifierVolume> s_Registration;
};

}  // namespace torvane
