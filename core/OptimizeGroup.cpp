#include "core/OptimizeGroup.h"

namespace torvane {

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
