/*
 * Registers a block's side and health as settings, and stores new health before the die callback
 * runs and may read it.
 */
#include "combat/BulletBlock.h"

#include "platform/EnumField.h"

namespace torvane {

const RegisterComponent<BulletBlock> BulletBlock::s_Registration{{
    {"m_eTeam", &BulletBlock::m_eTeam, ParseEnumName<ETeam>},
    {"m_fHealth", &BulletBlock::m_fHealth},
}};

void BulletBlock::SetHealth(float fHealth) {
  m_fHealth = fHealth;
  if (fHealth <= 0.0f && m_pDieCallBackAction) m_pDieCallBackAction();
}

}  // namespace torvane
