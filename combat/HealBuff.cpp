/*
 * Starts the aura and writes interval, tick count and amount into the owner's own fields, so the
 * heal's state lives there. Without an owner it stops after Begin.
 */
#include "combat/HealBuff.h"

#include "actors/Character.h"

namespace torvane {

const RegisterComponent<HealBuff, BuffUnitBase> HealBuff::s_Registration{{
    {"m_pOptimizeGroup", &HealBuff::m_pOptimizeGroup},
}};

void HealBuff::CastDamage(Character* pOwner, float fInterval, int32_t iTicks, float fAmount, bool bForcedDetail) {
  Begin(pOwner);
  if (!pOwner) return;
  pOwner->m_pHealOrInjuryClock.Begin(fInterval);
  pOwner->m_iHealOrInjuryCout = iTicks;
  pOwner->m_fHealOrInjury = fAmount;
  m_pOptimizeGroup.PlayByDistance(EffectSqrDistance(bForcedDetail));
}

}  // namespace torvane
