#include "menus/ChoosePartnerPanel.h"

namespace torvane {

const RegisterComponent<ChoosePartnerPanel, UIBase> ChoosePartnerPanel::s_Registration{"ChoosePartnerPanel", {}};

void ChoosePartnerPanel::ResetData() {
  m_pBackToDepositoryPanelActionParam.Clear();
  m_pBackToShopPanelActionParam.Clear();
  m_pBackToWorkTablePanelActionParam.Clear();
}

}  // namespace torvane
