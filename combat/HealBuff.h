#pragma once
// The healing aura: while it plays, the owner's heal-or-injury ticks that it
// armed heal the owner. The ticks run on the owner's clock, so a heal may
// outlast its aura or end before it.

#include <cstdint>

#include "combat/BuffUnitBase.h"
#include "core/OptimizeGroup.h"

namespace torvane {

class HealBuff : public BuffUnitBase {
  TORVANE_COMPONENT(HealBuff)

  // Arms the owner's single heal-or-injury slot: iTicks ticks of fAmount,
  // the first one fInterval seconds from now (replacing a poison's or an
  // earlier heal's remaining ticks), and plays the aura.
  void CastDamage(Character* pOwner, float fInterval, int32_t iTicks, float fAmount, bool bForcedDetail);

  // The aura with its levels of detail (template).
  OptimizeGroup m_pOptimizeGroup;

 protected:
  EBuffType BuffType() const override { return EBuffType::Heal; }

 private:
  static const RegisterComponent<HealBuff, BuffUnitBase> s_Registration;
};

}  // namespace torvane
