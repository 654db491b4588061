/*
 * Holds the material slots, bounds and point lists of renderers. Each material slot has a matching
 * flag telling whether it holds this renderer's own copy, and the two vectors must keep the same
 * length. Asking for a material through the non-shared accessors swaps a private copy into the
 * slot, while assigning a shared one clears the flag. Trails stamp their points with game time and
 * drop expired ones in LateUpdate; readers filter by age themselves.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

// ---- renderer ----

void Renderer::Awake() {
  // Materials assigned before waking win over the authored paths.
  if (!m_pMaterials.empty() || m_pMaterialPaths.empty()) return;
  // A material that cannot be loaded leaves its slot empty (the reason is printed).
  for (const AssetPath& path : m_pMaterialPaths) m_pMaterials.push_back(Material::Load(path.path));
  m_pOwnCopy.assign(m_pMaterials.size(), false);
}

Material* Renderer::sharedMaterial() const { return m_pMaterials.empty() ? nullptr : m_pMaterials.front().get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // With no slots yet, the first one is created along with its flag; otherwise slot 0 is replaced
  // and the others stay as they are.
  if (m_pMaterials.empty()) {
    m_pMaterials.push_back(std::move(material));
    m_pOwnCopy.push_back(false);
  } else {
    m_pMaterials.front() = std::move(material);
    // The new material is shared again, so the next material() call must make a fresh copy.
    m_pOwnCopy.front() = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_pMaterials = std::move(materials);
  m_pOwnCopy.assign(m_pMaterials.size(), false);
}

Material* Renderer::material() {
  if (m_pMaterials.empty() || !m_pMaterials.front()) return nullptr;
  if (!m_pOwnCopy.front()) {
    // Copying before handing out a mutable pointer keeps edits away from other renderers using the
    // same material. The copy takes over the slot, so sharedMaterial() returns it too from here
    // on.
    auto copy = std::make_shared<Material>(*m_pMaterials.front());
    copy->SetName(copy->name() + " (Instance)");
    m_pMaterials.front() = std::move(copy);
    m_pOwnCopy.front() = true;
  }
  return m_pMaterials.front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < m_pMaterials.size(); ++i) {
    // Slots already copied are kept, so pointers handed out earlier stay current; empty slots stay
    // empty.
    if (m_pOwnCopy[i] || !m_pMaterials[i]) continue;
    auto copy = std::make_shared<Material>(*m_pMaterials[i]);
    copy->SetName(copy->name() + " (Instance)");
    m_pMaterials[i] = std::move(copy);
    m_pOwnCopy[i] = true;
  }
  return m_pMaterials;
}

Bounds Renderer::bounds() const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 e = m_vBoundsSize * 0.5f;
  // Starting inside out lets the first corner set both ends.
  Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = -lo;
  // The bits of i choose the signs: 5 is binary 101, giving +x, -y, +z. All eight corners are
  // needed because rotation can make any of them the extreme one. A unit cube turned 45 degrees
  // about y gets a box about 1.41 wide in x and z.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner = m_vBoundsCenter + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
    const Vector3 w = m.MultiplyPoint(corner);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  // Bounds takes a centre and half extents, hence the second 0.5.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// ---- line ----

void LineRenderer::SetPositionCount(int count) { m_pPositions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) m_pPositions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? m_pPositions[static_cast<size_t>(index)] : Vector3::zero();
}

// ---- trail ----

int TrailRenderer::positionCount() const {
  // Expired points may still be stored until the next LateUpdate, so age is tested here: at time
  // 12 with a lifetime of 5, points laid before 7 do not count.
  const float oldest = Time::time() - m_fTime;
  int n = 0;
  for (const Point& p : m_pPoints)
    if (p.time >= oldest) ++n;
  return n;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  const float oldest = Time::time() - m_fTime;
  int n = 0;
  // The index counts live points alone, since n advances only after the age test passes. An index
  // outside them falls through to zero.
  for (const Point& p : m_pPoints)
    if (p.time >= oldest && n++ == index) return p.position;
  return Vector3::zero();
}

void TrailRenderer::AddPosition(Vector3 position) {
  m_pPoints.push_back({position, Time::time()});
  // Points added by hand also move the reference from which LateUpdate measures spacing.
  m_vLast = position;
  m_bHasLast = true;
}

void TrailRenderer::LateUpdate() {
  const float oldest = Time::time() - m_fTime;
  // Pruning comes before the emitting test, so a trail that has stopped emitting still fades away.
  std::erase_if(m_pPoints, [oldest](const Point& p) { return p.time < oldest; });
  if (!m_bEmitting) return;
  const Vector3 here = transform()->position();
  // Distance is measured from the last laid point, not the last frame, so slow movement adds up:
  // at 0.04 per frame and a minimum of 0.1, a point is laid on the third frame. After Clear the
  // first test lays one straight away.
  if (!m_bHasLast || Vector3::Distance(m_vLast, here) >= m_fMinVertexDistance) AddPosition(here);
}

// ---- registration ----

const RegisterComponent<Renderer> Renderer::s_Registration{{
    {"materials", &Renderer::m_pMaterialPaths},
    {"shadowCastingMode", &Renderer::m_eShadowCastingMode, ParseEnumName<ShadowCastingMode>},
    {"receiveShadows", &Renderer::m_bReceiveShadows},
    {"boundsCenter", &Renderer::m_vBoundsCenter},
    {"boundsSize", &Renderer::m_vBoundsSize},
}};
const RegisterComponent<MeshRenderer, Renderer> MeshRenderer::s_Registration{{}};
const RegisterComponent<SkinnedMeshRenderer, Renderer> SkinnedMeshRenderer::s_Registration{{
    {"rootBone", &SkinnedMeshRenderer::m_pRootBone},
}};
const RegisterComponent<LineRenderer, Renderer> LineRenderer::s_Registration{{
    {"positions", &LineRenderer::m_pPositions},
    {"startWidth", &LineRenderer::m_fStartWidth},
    {"endWidth", &LineRenderer::m_fEndWidth},
    {"widthMultiplier", &LineRenderer::m_fWidthMultiplier},
    {"useWorldSpace", &LineRenderer::m_bUseWorldSpace},
}};
const RegisterComponent<TrailRenderer, Renderer> TrailRenderer::s_Registration{{
    {"time", &TrailRenderer::m_fTime},
    {"emitting", &TrailRenderer::m_bEmitting},
    {"startWidth", &TrailRenderer::m_fStartWidth},
    {"endWidth", &TrailRenderer::m_fEndWidth},
    {"minVertexDistance", &TrailRenderer::m_fMinVertexDistance},
}};
const RegisterComponent<LODGroup> LODGroup::s_Registration{{
    {"lodCount", &LODGroup::m_iLodCount},
    {"size", &LODGroup::m_fSize},
}};

}  // namespace torvane
