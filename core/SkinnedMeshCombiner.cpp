/*
 * Gathers materials, sub-meshes and bones from the source renderers, then rebuilds them as one
 * renderer on the skeleton. Materials and pieces are matched purely by position, so each part is
 * expected to bring one material per sub-mesh. When combining all, the textures are packed first,
 * and the rectangles that come back steer the texture coordinates of copied meshes. The skeleton's
 * old renderer is replaced only after the gathering is done.
 */
#include "core/SkinnedMeshCombiner.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/Texture2D.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr int kAtlasSize = 512;
constexpr const char* kMainTexture = "_MainTex";
constexpr const char* kAtlasShader = "Mobile/Diffuse";

// Every transform under the root, inactive ones included, root first, in
// hierarchy order.
void CollectTransforms(Transform* pRoot, std::vector<Transform*>& out) {
  // The parent goes in before its children, so a search from the front meets the namesake that
  // comes first in the hierarchy.
  out.push_back(pRoot);
  for (Transform* pChild : pRoot->children()) CollectTransforms(pChild, out);
}

}  // namespace

void SkinnedMeshCombiner::Combine(GameObject* pSkeleton, std::span<SkinnedMeshRenderer* const> pRenderers,
                                  bool bCombineAll) {
  if (!pSkeleton) return;
  std::vector<Transform*> pTransforms;
  CollectTransforms(pSkeleton->transform(), pTransforms);

  std::vector<std::shared_ptr<Material>> pMaterials;
  std::vector<CombineInstance> pPieces;
  std::vector<Ref<Transform>> pBones;
  for (SkinnedMeshRenderer* pRenderer : pRenderers) {
    if (!pRenderer) continue;
    const std::vector<std::shared_ptr<Material>>& pOwn = pRenderer->sharedMaterials();
    // Null materials are kept as well, so the numbering holds: a part with two sub-meshes and two
    // materials, then a part with one of each, gives pieces 0, 1, 2 and materials 0, 1, 2.
    pMaterials.insert(pMaterials.end(), pOwn.begin(), pOwn.end());
    if (const MeshHandle& pMesh = pRenderer->sharedMesh())
      for (int k = 0; k < pMesh->subMeshCount(); ++k) pPieces.push_back({pMesh, k, Matrix4x4()});
    // Repeats between parts are kept: two parts that use the same bone add it twice, each in its
    // own run.
    for (const Ref<Transform>& pBone : pRenderer->bones()) {
      if (!pBone) continue;
      const std::string& sName = pBone->gameObject()->name();
      for (Transform* t : pTransforms)
        if (t->gameObject()->name() == sName) {
          pBones.push_back(t);
          break;
        }
    }
  }

  std::shared_ptr<Material> pAtlasMaterial;
  if (bCombineAll) {
    pAtlasMaterial = std::make_shared<Material>(Shader::Find(kAtlasShader));
    std::vector<std::shared_ptr<Texture>> pTextures;
    pTextures.reserve(pMaterials.size());
    // A null material still takes a slot, so rectangle i belongs to material i.
    for (const std::shared_ptr<Material>& pMaterial : pMaterials)
      pTextures.push_back(pMaterial ? pMaterial->GetTexture(kMainTexture) : nullptr);
    Texture2D::PackSettings settings;
    settings.width = kAtlasSize;
    settings.height = kAtlasSize;
    settings.format = TextureFormat::RGBA32;
    settings.mipChain = true;
    settings.padding = 0;
    std::vector<Texture2D::Rect> rects;
    pAtlasMaterial->SetTexture(kMainTexture, Texture2D::PackTextures(pTextures, settings, rects));
    // Piece i is drawn with material i, so its coordinates move into rectangle
    // i. Each piece gets its own remapped copy: a part with several sub-meshes
    // would otherwise see one rectangle laid over another, and the shared
    // source meshes stay untouched. A piece without a rectangle keeps its
    // coordinates.
    for (size_t i = 0; i < pPieces.size() && i < rects.size(); ++i) {
      auto pCopy = std::make_shared<Mesh>(*pPieces[i].mesh);
      std::vector<Vector2> uv = pCopy->uv();
      const Texture2D::Rect& r = rects[i];
      // With a rectangle at (0.5, 0) of size 0.5 by 0.5, the coordinate (0.5, 1) becomes (0.75,
      // 0.5).
      for (Vector2& c : uv) c = Vector2(c.x * r.width + r.x, c.y * r.height + r.y);
      pCopy->SetUV(std::move(uv));
      pPieces[i].mesh = std::move(pCopy);
    }
  }

  // Removed at once, since a renderer of the same type is added next. The lists above already hold
  // its mesh and materials, so it may itself be one of the sources.
  if (SkinnedMeshRenderer* pOld = pSkeleton->GetComponent<SkinnedMeshRenderer>()) DestroyImmediate(pOld);
  SkinnedMeshRenderer* pRenderer = pSkeleton->AddComponent<SkinnedMeshRenderer>();
  if (!pRenderer) return;
  auto pMesh = std::make_shared<Mesh>();
  pMesh->CombineMeshes(pPieces, bCombineAll, false);
  pRenderer->SetSharedMesh(std::move(pMesh));
  pRenderer->SetBones(std::move(pBones));
  Debug::Log(bCombineAll ? "combine True" : "combine False");
  if (bCombineAll)
    pRenderer->SetSharedMaterial(std::move(pAtlasMaterial));
  else
    pRenderer->SetSharedMaterials(std::move(pMaterials));
}

}  // namespace torvane
