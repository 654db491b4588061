/*
 * Decides whether a closed portal blocks the line between two points. Enabled portals enter
 * themselves in the shared list s_pLive and leave it when disabled or destroyed; IsOccluded walks
 * that list and stops at the first closed portal that the segment crosses.
 */
#include "platform/OcclusionPortal.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<OcclusionPortal> OcclusionPortal::s_Registration{{
    {"open", &OcclusionPortal::m_bOpen},
    {"center", &OcclusionPortal::m_vCenter},
    {"size", &OcclusionPortal::m_vSize},
}};

// The list holds plain pointers, so one left behind here would dangle. Leaving twice does no harm.
OcclusionPortal::~OcclusionPortal() { Leave(); }

void OcclusionPortal::OnEnable() {
  if (std::find(s_pLive.begin(), s_pLive.end(), this) == s_pLive.end()) s_pLive.push_back(this);
}

void OcclusionPortal::OnDisable() { Leave(); }

void OcclusionPortal::Leave() { std::erase(s_pLive, this); }

void OcclusionPortal::SetSize(Vector3 local) {
  m_vSize = {std::max(local.x, 0.0f), std::max(local.y, 0.0f), std::max(local.z, 0.0f)};
}

bool OcclusionPortal::Crosses(Vector3 a, Vector3 b) const {
  // The segment in the portal's own space against its box, one slab per axis.
  const Transform* t = transform();
  const Vector3 from = t->InverseTransformPoint(a);
  const Vector3 delta = t->InverseTransformPoint(b) - from;
  const Vector3 lo = m_vCenter - m_vSize * 0.5f;
  const Vector3 hi = m_vCenter + m_vSize * 0.5f;
  float tEnter = 0.0f;
  float tLeave = 1.0f;
  const float starts[3] = {from.x, from.y, from.z};
  const float steps[3] = {delta.x, delta.y, delta.z};
  const float mins[3] = {lo.x, lo.y, lo.z};
  const float maxs[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(steps[i]) < 1e-12f) {
      // A segment parallel to this slab has no crossing times and would divide by zero; it only
      // has to lie between the faces.
      if (starts[i] < mins[i] || starts[i] > maxs[i]) return false;
      continue;
    }
    float t0 = (mins[i] - starts[i]) / steps[i];
    float t1 = (maxs[i] - starts[i]) / steps[i];
    if (t0 > t1) std::swap(t0, t1);
    // The overlap of all three slabs is kept as a range of t. Going from z = -1 to 1 through faces
    // at -0.05 and 0.05 gives 0.475 to 0.525.
    tEnter = std::max(tEnter, t0);
    tLeave = std::min(tLeave, t1);
    if (tEnter > tLeave) return false;
  }
  return true;
}

bool OcclusionPortal::IsOccluded(Vector3 a, Vector3 b) {
  for (const OcclusionPortal* pPortal : s_pLive)
    if (!pPortal->m_bOpen && pPortal->Crosses(a, b)) return true;
  return false;
}

}  // namespace torvane
