#include "core/OptimizeGroup.h"

namespace torvane {

TORVANE_RECORD_FIELDS(OptimizeArray, {"m_fSqrDistance", &OptimizeArray::m_fSqrDistance},
                      {"m_pParticleSystem", &OptimizeArray::m_pParticleSystem})

TORVANE_RECORD_FIELDS(OptimizeGroup, {"m_pOptimizeArray", &OptimizeGroup::m_pOptimizeArray})

void OptimizeGroup::PlayByDistance(float fSqrDistance) const {
  for (const OptimizeArray& entry : m_pOptimizeArray) {
    if (entry.m_fSqrDistance > fSqrDistance) {
      // An entry without a system (gone, or never set) plays nothing.
      if (ParticleSystem* pSystem = entry.m_pParticleSystem.Get()) pSystem->Play();
      return;
    }
  }
}

}  // namespace torvane
