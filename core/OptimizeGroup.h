#pragma once
// Distance level of detail of pooled effects and skill units: the effect
// plays the particle system of the first entry whose squared distance is
// greater than its squared distance from the camera, and nothing when it is
// farther than every entry. Entries go from near (richest) to far.

#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"

namespace torvane {

struct OptimizeArray {
  TORVANE_RECORD(OptimizeArray)
  // Square metres: the entry plays up to this squared distance.
  float m_fSqrDistance = 0.0f;
  Ref<ParticleSystem> m_pParticleSystem;
};

struct OptimizeGroup {
  TORVANE_RECORD(OptimizeGroup)
  std::vector<OptimizeArray> m_pOptimizeArray;

  // Plays the entry for the squared distance; nothing when the distance
  // reaches or passes every threshold. A linear scan: groups are short.
  void PlayByDistance(float fSqrDistance) const;
};

}  // namespace torvane
