#include "actors/Prop.h"

#include "actors/Role.h"
#include "content/PropInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"

namespace torvane {

const RegisterComponent<Prop, Unit> Prop::s_Registration{{
    {"m_fHealth", &Prop::m_fHealth},
}};

void Prop::Start() {
  if (const RecordPtr<PropInitial>* pFound = StaticInfo::Instance().m_pPropInitialData.Find(m_ePropType))
    m_pPropInitial = pFound->get();
  if (m_pPropInitial) m_fHealth = m_pPropInitial->m_fHealth;
}

void Prop::BeHit(Role* pRole, float fDamage) {
  if (m_pPropInitial && m_pPropInitial->m_eYieldMode == EPropYield::SpendTimeGather) return;
  if (pRole && pRole->IsLocalPlayer()) m_fBeAttackedTime = GameManager::m_fTime;
  m_fHealth -= fDamage;
}

}  // namespace torvane
