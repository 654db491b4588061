#pragma once
// An authored shortcut of the navigation mesh between two points it does not
// join by itself (a ladder, a drop, a gap to jump). The link is read when the
// scene's mesh is built; its ends are taken from the two transforms then and
// attach to the mesh within about the agent's diameter of them.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class OffMeshLink;
class Transform;

#define TORVANE_OFF_MESH_LINK_TYPE_LIST(X) X(LinkTypeManual, 0) X(LinkTypeDropDown, 1) X(LinkTypeJumpAcross, 2)
TORVANE_ENUM(OffMeshLinkType, int32_t, TORVANE_OFF_MESH_LINK_TYPE_LIST)

// The link an agent stands on, ends in the order it crosses them.
struct OffMeshLinkData {
  bool valid = false;
  OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
  Vector3 startPos;
  Vector3 endPos;
  int32_t area = 0;
  Ref<OffMeshLink> offMeshLink;  // null for a link handed over by code
};

class OffMeshLink final : public Component {
  TORVANE_COMPONENT(OffMeshLink)
  OffMeshLink() = default;

  Transform* startTransform() const { return m_pStartTransform.Get(); }
  void SetStartTransform(Transform* t) { m_pStartTransform = t; }
  Transform* endTransform() const { return m_pEndTransform.Get(); }
  void SetEndTransform(Transform* t) { m_pEndTransform = t; }
  bool biDirectional() const { return m_bBiDirectional; }
  void SetBiDirectional(bool both) { m_bBiDirectional = both; }
  int32_t area() const { return m_iArea; }
  void SetArea(int32_t area) { m_iArea = area; }
  // Below 0: the link costs its length times its area's cost.
  float costOverride() const { return m_fCostOverride; }
  void SetCostOverride(float cost) { m_fCostOverride = cost; }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  Ref<Transform> m_pStartTransform;
  Ref<Transform> m_pEndTransform;
  bool m_bBiDirectional = true;
  int32_t m_iArea = 0;
  float m_fCostOverride = -1.0f;
  static const RegisterComponent<OffMeshLink> s_Registration;
};

}  // namespace torvane
