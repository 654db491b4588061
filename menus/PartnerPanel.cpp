/*
 * Fills two scroll lists from different sources: party rows come from the saved character records,
 * garrison rows from a vector handed in by the opener. Both InitArgs run the base class first,
 * rebuild their own data and only then pass it to SetScrollData. They also switch other panels
 * off, which PartnerPanel::OnClose and DeployArmyPanel::DisablePanel answer by switching panels on
 * again.
 */
#include "menus/PartnerPanel.h"

#include <algorithm>

#include "actors/CharacterPersist.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<PartnerPanel, ScrollViewUIBase> PartnerPanel::s_Registration{{
    {"m_pTitleNameText", &PartnerPanel::m_pTitleNameText},
    {"m_pCoinText", &PartnerPanel::m_pCoinText},
}};
const RegisterComponent<DeployArmyPanel, ScrollViewUIBase> DeployArmyPanel::s_Registration{{
    {"m_pTitleNameText", &DeployArmyPanel::m_pTitleNameText},
}};

namespace {
// Ids of the player (0) and the mates.
constexpr int32_t kLowestMateId = -19999;
}  // namespace

// ---- Party ------------------------------------------------------------------------

void PartnerPanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::TeamText());
}

void PartnerPanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  // Rows left from an earlier opening would otherwise show twice.
  m_pPartnerDataList.clear();
  // Both ends of the range count: ids 0 and -19999 pass, 1 and -20000 do not. Without a manager
  // the list stays empty.
  if (const PersistManager* pPersist = PersistManager::Instance())
    for (const std::shared_ptr<CharacterPersist>& pRecord : pPersist->m_pCharacterPersistList)
      if (pRecord && pRecord->m_iId >= kLowestMateId && pRecord->m_iId <= 0)
        m_pPartnerDataList.emplace_back(pRecord->m_iId, pRecord->m_eCharacterType);
  SetScrollData(m_pPartnerDataList, 1);
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveAllBGPanel(false);
  RefreshUI();
}

void PartnerPanel::RefreshUI() {
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
}

// The tavern and garrison panels are closed along with this one.
void PartnerPanel::OnClose() {
  ScrollViewUIBase::OnClose();
  if (UIManager* pManager = UIManager::Instance()) {
    pManager->ActiveAllBGPanel(true);
    pManager->CloseActiveUIBase(EUIType::TavernPanel);
    pManager->CloseActiveUIBase(EUIType::DeployArmyPanel);
  }
}

int32_t PartnerPanel::IndexOffset() const {
  // With ids 0, -5 and -9999 in the list the result is 2.
  return static_cast<int32_t>(std::count_if(m_pPartnerDataList.begin(), m_pPartnerDataList.end(),
                                            [](const PartnerData& d) { return d.m_iId != StaticInfo::InvalidId; }));
}

// ---- Garrison ---------------------------------------------------------------------

void DeployArmyPanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText("城士守军");
}

void DeployArmyPanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  UIManager* pManager = UIManager::Instance();
  if (pManager) pManager->ActiveInGamePanel(false);
  m_pDeployArmyDataList.clear();
  // The cast yields null unless the argument holds exactly this pointer type, so a missing,
  // differently typed or null garrison gives an empty list. The vector is only read during this
  // call; its types are copied into rows.
  if (!pArgs.empty())
    if (const auto* ppTypes = std::any_cast<const std::vector<ECharacterType>*>(&pArgs[0]); ppTypes && *ppTypes)
      for (ECharacterType eType : **ppTypes) m_pDeployArmyDataList.emplace_back(eType);
  SetScrollData(m_pDeployArmyDataList, 1);
  if (pManager) pManager->ActiveLobbyPanel(false);
}

void DeployArmyPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveInGamePanel(true);
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
}

}  // namespace torvane
