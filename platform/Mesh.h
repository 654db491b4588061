#pragma once
// Meshes, kept as data: vertices, texture coordinates and index lists, one
// per sub-mesh (each sub-mesh is drawn with the renderer's material of the
// same slot). Nothing is uploaded or drawn; combining and batching change
// only this state, so tests can read what came out.
//
// A MeshFilter gives a mesh renderer its mesh. Meshes are made by code and
// shared: several renderers or filters may hold the same one.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

class Mesh;

// One piece of a combination: a sub-mesh of a mesh, placed by a matrix.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  int32_t subMeshIndex = 0;
  Matrix4x4 transform;
};

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : m_sName(std::move(name)) {}

  const std::string& name() const { return m_sName; }
  void SetName(std::string name) { m_sName = std::move(name); }

  int vertexCount() const { return static_cast<int>(m_pVertices.size()); }
  const std::vector<Vector3>& vertices() const { return m_pVertices; }
  void SetVertices(std::vector<Vector3> vertices) { m_pVertices = std::move(vertices); }
  // Texture coordinates, one per vertex (or none).
  const std::vector<Vector2>& uv() const { return m_pUV; }
  void SetUV(std::vector<Vector2> uv) { m_pUV = std::move(uv); }

  // At least one sub-mesh; lowering the count drops the last index lists.
  int subMeshCount() const { return static_cast<int>(m_pSubMeshes.size()); }
  void SetSubMeshCount(int count);
  // Three indices per triangle; empty for a sub-mesh that does not exist.
  const std::vector<int32_t>& GetTriangles(int subMesh) const;
  // False (and nothing changes) for a sub-mesh that does not exist.
  bool SetTriangles(std::vector<int32_t> triangles, int subMesh);
  // Every sub-mesh's indices in sub-mesh order.
  std::vector<int32_t> triangles() const;

  // Empties the mesh: no vertices, one empty sub-mesh.
  void Clear();

  // Replaces this mesh by the pieces put together: each piece brings all
  // vertices (and texture coordinates, zero where its mesh has none) of its
  // mesh, placed by its matrix when useMatrices is set, and the indices of
  // its sub-mesh. Merged, every piece's indices go into one sub-mesh; else
  // each piece is a sub-mesh of its own, in piece order. Pieces without a
  // mesh or with a sub-mesh the mesh does not have are left out.
  void CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes = true, bool useMatrices = true);

 private:
  std::string m_sName;
  std::vector<Vector3> m_pVertices;
  std::vector<Vector2> m_pUV;
  std::vector<std::vector<int32_t>> m_pSubMeshes{1};
};

using MeshHandle = std::shared_ptr<Mesh>;

class MeshFilter final : public Component {
  TORVANE_COMPONENT(MeshFilter)
  const MeshHandle& sharedMesh() const { return m_pMesh; }
  void SetSharedMesh(MeshHandle mesh) { m_pMesh = std::move(mesh); }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  MeshHandle m_pMesh;
  static const RegisterComponent<MeshFilter> s_Registration;
};

// Static batching: the meshes under a root that never move are drawn
// together. Headless, each mesh renderer taken in reads as part of a batch.
class StaticBatchingUtility {
 public:
  StaticBatchingUtility() = delete;
  // Every mesh renderer on an active object under the root (root included)
  // whose object has a mesh filter with a mesh; returns how many.
  static int Combine(GameObject* root);
};

}  // namespace torvane
