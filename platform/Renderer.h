#pragma once
// Renderers, kept as state: shown or hidden (enabled), their materials,
// shadow casting, property blocks and bounds. Line and trail renderers keep
// their points; a trail records where its object went while emitting and
// forgets points older than its time. Level-of-detail groups keep what the
// game sets; occlusion portals are in platform/OcclusionPortal.h.
//
// Materials are authored as assets ("materials": [ { "asset": "Material/X" } ])
// and loaded when the renderer wakes. sharedMaterial is the material as
// loaded, shared with every renderer that uses it; material gives this
// renderer its own copy on first use, as the engine does.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Collider.h"  // Bounds
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/OcclusionPortal.h"
#include "platform/Template.h"

namespace torvane {

#define TORVANE_SHADOW_CASTING_MODE_LIST(X) X(Off, 0) X(On, 1) X(TwoSided, 2) X(ShadowsOnly, 3)
TORVANE_ENUM(ShadowCastingMode, int32_t, TORVANE_SHADOW_CASTING_MODE_LIST)

class Renderer : public Component {
  TORVANE_COMPONENT(Renderer)

  Material* sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_pMaterials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of its first material (made on first use).
  Material* material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // Own copies of every material.
  const std::vector<std::shared_ptr<Material>>& materials();

  ShadowCastingMode shadowCastingMode() const { return m_eShadowCastingMode; }
  void SetShadowCastingMode(ShadowCastingMode mode) { m_eShadowCastingMode = mode; }
  bool receiveShadows() const { return m_bReceiveShadows; }
  void SetReceiveShadows(bool receive) { m_bReceiveShadows = receive; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { m_Block = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_Block; }
  bool HasPropertyBlock() const { return !m_Block.isEmpty(); }

  // World box around the authored local bounds, through the transform.
  Bounds bounds() const;
  Bounds localBounds() const { return {m_vBoundsCenter, m_vBoundsSize * 0.5f}; }
  void SetLocalBounds(Bounds b) {
    m_vBoundsCenter = b.center;
    m_vBoundsSize = b.size();
  }

  // Taken into a static batch (StaticBatchingUtility::Combine); it stays so.
  bool isPartOfStaticBatch() const { return m_bStaticBatched; }
  void MarkStaticBatched() { m_bStaticBatched = true; }

 protected:
  Renderer() = default;
  void Awake() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  std::vector<AssetPath> m_pMaterialPaths;
  std::vector<std::shared_ptr<Material>> m_pMaterials;
  std::vector<bool> m_pOwnCopy;  // per slot: the material is this renderer's copy
  ShadowCastingMode m_eShadowCastingMode = ShadowCastingMode::On;
  bool m_bReceiveShadows = true;
  MaterialPropertyBlock m_Block;
  Vector3 m_vBoundsCenter;
  Vector3 m_vBoundsSize{1.0f, 1.0f, 1.0f};
  bool m_bStaticBatched = false;
  static const RegisterComponent<Renderer> s_Registration;
};

class MeshRenderer final : public Renderer {
  TORVANE_COMPONENT(MeshRenderer)

 private:
  static const RegisterComponent<MeshRenderer, Renderer> s_Registration;
};

class SkinnedMeshRenderer final : public Renderer {
  TORVANE_COMPONENT(SkinnedMeshRenderer)
  Transform* rootBone() const { return m_pRootBone.Get(); }
  void SetRootBone(Transform* bone) { m_pRootBone = bone; }
  // The skinned mesh, shared with whoever made it.
  const MeshHandle& sharedMesh() const { return m_pSharedMesh; }
  void SetSharedMesh(MeshHandle mesh) { m_pSharedMesh = std::move(mesh); }
  // The transforms the mesh is skinned to.
  const std::vector<Ref<Transform>>& bones() const { return m_pBones; }
  void SetBones(std::vector<Ref<Transform>> bones) { m_pBones = std::move(bones); }

 private:
  Ref<Transform> m_pRootBone;
  MeshHandle m_pSharedMesh;
  std::vector<Ref<Transform>> m_pBones;
  static const RegisterComponent<SkinnedMeshRenderer, Renderer> s_Registration;
};

class LineRenderer final : public Renderer {
  TORVANE_COMPONENT(LineRenderer)
  int positionCount() const { return static_cast<int>(m_pPositions.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  // Indexes outside the points change nothing and read zero.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { m_pPositions = std::move(positions); }
  float startWidth() const { return m_fStartWidth; }
  void SetStartWidth(float w) { m_fStartWidth = w; }
  float endWidth() const { return m_fEndWidth; }
  void SetEndWidth(float w) { m_fEndWidth = w; }
  float widthMultiplier() const { return m_fWidthMultiplier; }
  void SetWidthMultiplier(float w) { m_fWidthMultiplier = w; }
  bool useWorldSpace() const { return m_bUseWorldSpace; }
  void SetUseWorldSpace(bool world) { m_bUseWorldSpace = world; }

 private:
  std::vector<Vector3> m_pPositions;
  float m_fStartWidth = 1.0f;
  float m_fEndWidth = 1.0f;
  float m_fWidthMultiplier = 1.0f;
  bool m_bUseWorldSpace = true;
  static const RegisterComponent<LineRenderer, Renderer> s_Registration;
};

class TrailRenderer final : public Renderer {
  TORVANE_COMPONENT(TrailRenderer)
  // Seconds a point lives.
  float time() const { return m_fTime; }
  void SetTime(float seconds) { m_fTime = seconds; }
  bool emitting() const { return m_bEmitting; }
  void SetEmitting(bool emitting) { m_bEmitting = emitting; }
  float startWidth() const { return m_fStartWidth; }
  void SetStartWidth(float w) { m_fStartWidth = w; }
  float endWidth() const { return m_fEndWidth; }
  void SetEndWidth(float w) { m_fEndWidth = w; }
  float minVertexDistance() const { return m_fMinVertexDistance; }
  void SetMinVertexDistance(float d) { m_fMinVertexDistance = d; }
  // Points younger than time.
  int positionCount() const;
  Vector3 GetPosition(int index) const;
  // Forgets every point; the trail starts again where the object is.
  void Clear() {
    m_pPoints.clear();
    m_bHasLast = false;
  }
  void AddPosition(Vector3 position);

 protected:
  void LateUpdate() override;
  bool WantsFrameCallbacks() const override { return true; }

 private:
  struct Point {
    Vector3 position;
    float time;
  };
  std::vector<Point> m_pPoints;
  Vector3 m_vLast;  // where the last point was laid
  bool m_bHasLast = false;
  float m_fTime = 5.0f;
  bool m_bEmitting = true;
  float m_fStartWidth = 1.0f;
  float m_fEndWidth = 0.0f;
  float m_fMinVertexDistance = 0.1f;
  static const RegisterComponent<TrailRenderer, Renderer> s_Registration;
};

class LODGroup final : public Component {
  TORVANE_COMPONENT(LODGroup)
  int lodCount() const { return m_iLodCount; }
  void SetLODCount(int count) { m_iLodCount = count < 0 ? 0 : count; }
  float size() const { return m_fSize; }
  void SetSize(float size) { m_fSize = size; }
  // A level forced by code, -1 when the group chooses by distance.
  int forcedLOD() const { return m_iForced; }
  void ForceLOD(int index) { m_iForced = index < 0 || index >= m_iLodCount ? -1 : index; }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  int m_iLodCount = 1;
  float m_fSize = 1.0f;
  int m_iForced = -1;
  static const RegisterComponent<LODGroup> s_Registration;
};

}  // namespace torvane
