/*
 * Edits mesh data held in plain vectors and marks renderers for static batching. Every function
 * here that changes the sub-mesh lists leaves at least one, so sub-mesh 0 can be read on an empty
 * mesh. Indices are stored as given, with no check against the vertex count.
 */
#include "platform/Mesh.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<MeshFilter> MeshFilter::s_Registration{{}};

void Mesh::SetSubMeshCount(int count) { m_pSubMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count)); }

const std::vector<int32_t>& Mesh::GetTriangles(int subMesh) const {
  // The shared empty list gives the out-of-range case something to refer to after the call
  // returns.
  static const std::vector<int32_t> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return m_pSubMeshes[static_cast<size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<int32_t> triangles, int subMesh) {
  if (subMesh < 0 || subMesh >= subMeshCount()) return false;
  m_pSubMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
  return true;
}

std::vector<int32_t> Mesh::triangles() const {
  std::vector<int32_t> all;
  for (const auto& sub : m_pSubMeshes) all.insert(all.end(), sub.begin(), sub.end());
  return all;
}

void Mesh::Clear() {
  m_pVertices.clear();
  m_pUV.clear();
  m_pSubMeshes.assign(1, {});
}

void Mesh::CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes, bool useMatrices) {
  // Built aside first: a piece may be this mesh itself.
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<std::vector<int32_t>> subMeshes;
  bool anyUV = false;
  for (const CombineInstance& piece : pieces) {
    if (!piece.mesh || piece.subMeshIndex < 0 || piece.subMeshIndex >= piece.mesh->subMeshCount()) continue;
    const Mesh& mesh = *piece.mesh;
    // Taken before this piece's vertices go in: after a first piece of 4 vertices, index 2 of the
    // second becomes 6.
    const int32_t base = static_cast<int32_t>(vertices.size());
    for (const Vector3& v : mesh.m_pVertices) vertices.push_back(useMatrices ? piece.transform.MultiplyPoint(v) : v);
    // A coordinate list of any other length than the vertices counts as none, which keeps uv in
    // step with vertices.
    const bool hasUV = mesh.m_pUV.size() == mesh.m_pVertices.size();
    anyUV = anyUV || (hasUV && !mesh.m_pUV.empty());
    for (size_t i = 0; i < mesh.m_pVertices.size(); ++i) uv.push_back(hasUV ? mesh.m_pUV[i] : Vector2());
    // Skipped pieces open no list, so unmerged pieces 0 and 2 become sub-meshes 0 and 1 when piece
    // 1 is skipped.
    if (!mergeSubMeshes || subMeshes.empty()) subMeshes.emplace_back();
    std::vector<int32_t>& out = subMeshes.back();
    for (int32_t index : mesh.m_pSubMeshes[static_cast<size_t>(piece.subMeshIndex)]) out.push_back(base + index);
  }
  if (subMeshes.empty()) subMeshes.emplace_back();
  m_pVertices = std::move(vertices);
  m_pUV = anyUV ? std::move(uv) : std::vector<Vector2>();
  m_pSubMeshes = std::move(subMeshes);
}

// Mesh data is left alone; only the renderers are marked.
int StaticBatchingUtility::Combine(GameObject* root) {
  if (!root) return 0;
  std::vector<MeshRenderer*> renderers;
  root->GetComponentsInChildren<MeshRenderer>(renderers);
  int count = 0;
  for (MeshRenderer* renderer : renderers) {
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) continue;
    renderer->MarkStaticBatched();
    ++count;
  }
  return count;
}

}  // namespace torvane
