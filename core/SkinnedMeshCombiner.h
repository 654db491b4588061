#pragma once
// Merges the separate skinned meshes of a character (body parts, clothes,
// hair) into one skinned mesh on its skeleton object, so the character draws
// with fewer calls. Combining all packs the parts' main textures into one
// atlas drawn with a single simple diffuse material. Meant to run once when a
// character is assembled; it keeps nothing between calls.

#include <span>

#include "core/Singleton.h"

namespace torvane {

class GameObject;
class SkinnedMeshRenderer;

class SkinnedMeshCombiner : public Singleton<SkinnedMeshCombiner> {
 public:
  // Puts a new skinned mesh renderer on the skeleton (replacing one it has)
  // whose mesh holds every sub-mesh of the renderers in order, skinned to the
  // skeleton's transforms named as the parts' bones (a bone with no namesake
  // is left out). Combined all: one sub-mesh, one atlas material; else one
  // sub-mesh and material per source sub-mesh and material. The source
  // meshes are left as they were; removing the sources is the caller's.
  // Null renderers and renderers without a mesh add nothing.
  void Combine(GameObject* pSkeleton, std::span<SkinnedMeshRenderer* const> pRenderers, bool bCombineAll);

 private:
  friend class Singleton<SkinnedMeshCombiner>;
  SkinnedMeshCombiner() = default;
};

}  // namespace torvane
