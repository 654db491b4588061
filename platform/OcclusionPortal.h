#pragma once
// Occlusion portals: the openings (doorways, hatches) through which the
// renderer culls. A portal is a box of `size` around `center` in its object's
// local space, usually a thin slab across the opening. While it is open sight
// passes; while it is closed nothing behind it is drawn from the far side:
//
//   portal->SetOpen(false);                      // the door shut
//   OcclusionPortal::IsOccluded(camera, target)  // true when the line crosses it
//
// A portal takes part while its object is active and it is enabled; a
// disabled or hidden one stops nothing, whatever its open flag says.

#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

class OcclusionPortal final : public Component {
  TORVANE_COMPONENT(OcclusionPortal)
  OcclusionPortal() = default;
  ~OcclusionPortal() override;

  bool open() const { return m_bOpen; }
  void SetOpen(bool open) { m_bOpen = open; }
  Vector3 center() const { return m_vCenter; }
  void SetCenter(Vector3 local) { m_vCenter = local; }
  // Full extent of the box on each local axis. [Limit: >= 0]
  Vector3 size() const { return m_vSize; }
  void SetSize(Vector3 local);

  // Whether the segment from a to b passes through this portal's box.
  bool Crosses(Vector3 a, Vector3 b) const;
  // Whether a closed portal that takes part stands across the segment from a
  // to b: what lies at b is culled for a viewer at a.
  static bool IsOccluded(Vector3 a, Vector3 b);
  // Portals that take part now, in the order they joined.
  static const std::vector<OcclusionPortal*>& Live() { return s_pLive; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  void Leave();

  // Authored ("open", "center", "size").
  bool m_bOpen = true;
  Vector3 m_vCenter;
  Vector3 m_vSize{1.0f, 2.0f, 0.1f};

  static inline std::vector<OcclusionPortal*> s_pLive;
  static const RegisterComponent<OcclusionPortal> s_Registration;
};

}  // namespace torvane
