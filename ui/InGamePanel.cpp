#include "ui/InGamePanel.h"

#include "actors/Role.h"
#include "match/Match.h"

namespace torvane {

const RegisterComponent<InGamePanel> InGamePanel::s_Registration{"InGamePanel", {
    {"m_pRootContainer", &InGamePanel::m_pRootContainer},
    {"m_pNormalCrosshair", &InGamePanel::m_pNormalCrosshair},
    {"m_pAimCrosshair", &InGamePanel::m_pAimCrosshair},
}};

void InGamePanel::RefreshInfoHealth() {
  const Match* pMatch = Match::Instance;
  Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (!pPlayer || !pPlayer->m_pCurrentData) return;
  const float fMax = pPlayer->MaxHealth();
  m_fHealthBarFillAmount = fMax > 0.0f ? pPlayer->m_pCurrentData->m_fHealth / fMax : 0.0f;
}

void InGamePanel::SetActiveAimCrosshair(bool bActive) {
  if (m_bActiveAimCrosshair == bActive) return;
  m_bActiveAimCrosshair = bActive;
  if (m_pAimCrosshair) m_pAimCrosshair->SetActive(bActive);
}

void InGamePanel::SetActiveNormalCrosshair(bool bActive) {
  if (m_bActiveNormalCrosshair == bActive) return;
  m_bActiveNormalCrosshair = bActive;
  if (m_pNormalCrosshair) m_pNormalCrosshair->SetActive(bActive);
}

void InGamePanel::SetActiveButtonC(bool bActive) { m_bActiveButtonC = bActive; }

void InGamePanel::SetActiveButtonH(bool bActive) { m_bActiveButtonH = bActive; }

}  // namespace torvane
