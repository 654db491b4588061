/*
 * Shows a role's status beside its item list, marks the listed entries by owner and runs the
 * warning over the slots of a bag. InitArgs picks the role, RefreshUI writes its status text and
 * then has VMRefreshUI set the marks. The static ShowWarnningCell finds the panel through the
 * entry, collects the cells and restarts the clock; Update then fades and hides those same cells.
 * The partner panel reuses all of this and changes only the title, the marks and what closes with
 * it.
 */
#include "menus/BackPackPanel.h"

#include <algorithm>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/StackItemCell.h"
#include "platform/Format.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<BackPackPanel, StackItemContainer> BackPackPanel::s_Registration{{
    {"m_pTitleNameText", &BackPackPanel::m_pTitleNameText},
    {"m_pStatusTitleText", &BackPackPanel::m_pStatusTitleText},
    {"m_pTalentPoint", &BackPackPanel::m_pTalentPoint},
    {"m_pStatusText", &BackPackPanel::m_pStatusText},
    {"m_pShowTalentPanelButtonGo", &BackPackPanel::m_pShowTalentPanelButtonGo},
}};
const RegisterComponent<PartnerBackPackPanel, BackPackPanel> PartnerBackPackPanel::s_Registration{{}};

namespace {

void ResetChooser(bool bKeepChooser) {
  if (bKeepChooser) return;
  if (UIManager* pManager = UIManager::Instance())
    if (ChoosePartnerPanel* pChooser = pManager->GetUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel))
      pChooser->ResetData();
}

// Cuts toward zero and does not round: 7.9 becomes 7.
int32_t Truncate(float fValue) { return static_cast<int32_t>(fValue); }

}  // namespace

// ---- Backpack panel ---------------------------------------------------------------

void BackPackPanel::Start() { FirstShow(); }

void BackPackPanel::FirstShow() {
  if (m_pTalentPoint) m_pTalentPoint->SetText(Translation::TalentPointText());
  if (m_pStatusTitleText) m_pStatusTitleText->SetText(Translation::CharacterAttributes());
}

void BackPackPanel::InitArgs(const UIArgs& pArgs) {
  Role* pRole = nullptr;
  if (pArgs.size() > 1) {
    // The cast gives null unless the argument holds exactly a Role*. The role then stays null, as
    // a second argument of another type does not fall back to the chosen partner.
    if (Role* const* ppRole = std::any_cast<Role*>(&pArgs[1])) pRole = *ppRole;
  } else if (Match::Instance) {
    if (PersistManager* pPersist = PersistManager::Instance())
      pRole = pPersist->FindRole(ChoosePartnerPanel::m_iSelectedId);
  }
  // RefreshUI reads m_pRole, so it is set before the base class gets the arguments.
  m_pRole = pRole;
  StackItemContainer::InitArgs(pArgs);
  // Clears warnings still lit from an earlier showing of the panel.
  for (const Ref<StackItemCell>& pCell : m_pWarningCellList)
    if (pCell) pCell->SetActiveWarnningImageGo(false);
  if (m_pShowTalentPanelButtonGo) m_pShowTalentPanelButtonGo->SetActive(false);
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::Backpack());
}

void BackPackPanel::OnClose() {
  StackItemContainer::OnClose();
  if (UIManager* pManager = UIManager::Instance()) {
    pManager->CloseActiveUIBase(EUIType::ShopPanel);
    pManager->CloseActiveUIBase(EUIType::DepositoryPanel);
    pManager->CloseActiveUIBase(EUIType::WorkTablePanel);
  }
  // The partner panel overrides this hook with an empty body, so its own closing does not ask for
  // itself to be closed again.
  VMOnClose();
  // Reset last, so that the closing steps above still see the partner who was chosen.
  ChoosePartnerPanel::m_iSelectedId = 0;
}

void BackPackPanel::VMOnClose() {
  if (UIManager* pManager = UIManager::Instance()) pManager->CloseActiveUIBase(EUIType::PartnerBackPackPanel);
}

void BackPackPanel::VMRefreshUI() {
  if (!m_pStackItemList) return;
  for (const std::shared_ptr<StackItem>& pEntry : *m_pStackItemList) {
    if (!pEntry) continue;
    // Both marks are written, because an entry handed over from the partner's list may still carry
    // the other one.
    pEntry->m_bOwnerIsBackPack = true;
    pEntry->m_bOwnerIsPartnerBackPack = false;
  }
}

void BackPackPanel::RefreshUI() {
  StackItemContainer::RefreshUI();
  Role* pRole = m_pRole.Get();
  if (pRole && pRole->m_pCurrentData) {
    Item* pActive = pRole->m_pAcitveItem.Get();
    // Scales the armour to a percentage: a clock value of 0.5 gives 50, and a head armour of 0.5
    // then shows as 25.
    const float fArmor = pRole->m_pTemporaryArmorClock.GetValue() * 100.0f;
    const CharacterPersist* pPersist = pRole->m_pCharacterPersist.get();
    // The translated text takes nine values in this order: maximum health, current health, attack
    // (0 without an active item), speed, the armour of head, body and limbs, and two persisted
    // numbers that show as 0 without persisted data.
    std::string sStatus =
        Format(Translation::HealthAttackPowerHeadDamageChestDamageLimbDamage(), Format("{0:F1}", pRole->MaxHealth()),
               Format("{0:F1}", pRole->m_pCurrentData->m_fHealth), Format("{0:F1}", pActive ? pActive->Attack() : 0.0f),
               Format("{0:F1}", pRole->m_pCurrentData->m_fSpeed), Truncate(pRole->m_fHeadArmor * fArmor),
               Truncate(pRole->m_fBodyArmor * fArmor), Truncate(pRole->m_fLimbArmor * fArmor),
               pPersist ? pPersist->Lv : 0, pPersist ? pPersist->Ex : 0);
    if (pPersist && pRole->m_pInitialData) {
      const CharacterInitial& base = *pRole->m_pInitialData;
      // Base values are turned into points before the persisted points are added: health 103 gives
      // 103 / 5 = 20.6, so 20, and agility 1.05 gives 0.05 / 0.035 = 1.43, so 1. Each base is cut
      // on its own, so its fraction never adds up to a further point.
      sStatus +=
          Format(Translation::TalentPoint(), Translation::Health(), Truncate(base.m_fHealth / 5.0f) + pPersist->HlSP,
                 Translation::Strength(), Truncate(base.m_fAttack) + pPersist->SgSP, Translation::Agility(),
                 Truncate((base.m_fAgility - 1.0f) / 0.035f) + pPersist->AgSP, Translation::Stamina(),
                 Truncate(base.m_fStamina) + pPersist->SmSP, Translation::Mana(),
                 Truncate(base.m_fMana / 5.0f) + pPersist->MaSP, Translation::Intellect(),
                 base.m_iIntellect + pPersist->ItSP, Translation::Glamour(), base.m_iGlamour + pPersist->GgSP,
                 Translation::Fortune(), base.m_iFortune + pPersist->FtSP);
    }
    if (m_pStatusText) m_pStatusText->SetText(sStatus);
  }
  if (Text* pStatus = m_pStatusText.Get()) {
    if (Transform* pGroup = pStatus->transform()->parent()) pGroup->gameObject()->SetActive(pRole != nullptr);
  }
  // Marks are set again on each refresh, which covers entries that joined the list since the last
  // one.
  VMRefreshUI();
}

void BackPackPanel::ShowBackPackPanel(bool bKeepChooser) {
  ResetChooser(bKeepChooser);
  if (UIManager* pManager = UIManager::Instance())
    pManager->ShowSurface(EUIType::BackPackPanel, {std::any(StackItem::GetSelectedPartnerBackPack())});
}

void BackPackPanel::ShowWarnningCell(StackItem::List& list, const std::shared_ptr<StackItem>& pEntry) {
  if (!pEntry) return;
  BackPackPanel* pPanel = pEntry->GetOwnerBackPackPanel();
  if (!pPanel) return;
  // The old cells must go dark before the list is cleared; afterwards nothing would refer to them
  // and they would stay lit.
  for (const Ref<StackItemCell>& pCell : pPanel->m_pWarningCellList)
    if (pCell) pCell->SetActiveWarnningImageGo(false);
  pPanel->m_pWarningCellList.clear();
  pPanel->m_pWarningClock.Restart();
  const int32_t iCount = static_cast<int32_t>(list.size());
  const int32_t iSpace = pEntry->m_pItemInitial ? pEntry->m_pItemInitial->m_iSpace : 0;
  // The bag's slots are taken to be the last ones of the list: with 30 entries and a bag of 6, the
  // indices 24 to 29 are marked. An entry without item data counts as 0 slots, so nothing is
  // marked.
  pPanel->m_iWarningStartIndex = iCount - iSpace;
  // Only the rows on screen have cells to mark.
  int32_t iIndex = 0;
  const int32_t iRows = pPanel->GetNumberOfCells(pPanel->m_pScroller.Get());
  for (int32_t iRow = 0; iRow < iRows; ++iRow) {
    StackItemRow* pRow = pPanel->GetVisibleRowView(iRow);
    if (!pRow) {
      // A row without a view still takes up its slots. With 5 cells per row and two such rows
      // first, the next row has to start at index 10.
      iIndex += pPanel->m_iCellsPerRow;
      continue;
    }
    for (const Ref<StackItemCell>& pCell : pRow->m_pStackItemCellArray) {
      // The upper bound leaves out cells of the last row that lie beyond the end of the list.
      if (pCell && iIndex >= pPanel->m_iWarningStartIndex && iIndex < iCount)
        pPanel->m_pWarningCellList.push_back(pCell);
      // Null cells are counted too, which keeps the index in line with the list.
      ++iIndex;
    }
  }
  // An earlier fade has lowered the alpha of the shared colour, so it is restored before the cells
  // are painted.
  pPanel->m_cWarningColor.a = pPanel->m_fWarningAlpha;
  for (const Ref<StackItemCell>& pCell : pPanel->m_pWarningCellList) {
    if (!pCell || !pCell->m_pWarnningImage) continue;
    pCell->m_pWarnningImage->SetColor(pPanel->m_cWarningColor);
    pCell->SetActiveWarnningImageGo(true);
  }
}

void BackPackPanel::Update() {
  if (!m_pWarningClock.IsElapsed()) {
    // With a clock of 1 second and a fade of 0.2, the cells keep their full alpha for the first
    // 0.8 seconds.
    if (m_pWarningClock.GetRemaining() < WarningFadeSeconds) {
      for (const Ref<StackItemCell>& pCell : m_pWarningCellList) {
        m_cWarningColor.a -= 0.1f * GameManager::m_fDeltaTime;
        if (pCell && pCell->m_pWarnningImage) pCell->m_pWarnningImage->SetColor(m_cWarningColor);
      }
    }
  } else if (m_pWarningClock.FireOnce()) {
    for (const Ref<StackItemCell>& pCell : m_pWarningCellList)
      if (pCell) pCell->SetActiveWarnningImageGo(false);
  }
}

// ---- Partner backpack panel -------------------------------------------------------

void PartnerBackPackPanel::FirstShow() { BackPackPanel::FirstShow(); }

void PartnerBackPackPanel::InitArgs(const UIArgs& pArgs) {
  BackPackPanel::InitArgs(pArgs);
  // The base class has just written the plain backpack title, so this has to come after it.
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::PartnerBackpack());
}

void PartnerBackPackPanel::VMRefreshUI() {
  if (!m_pStackItemList) return;
  for (const std::shared_ptr<StackItem>& pEntry : *m_pStackItemList) {
    if (!pEntry) continue;
    pEntry->m_bOwnerIsBackPack = false;
    pEntry->m_bOwnerIsPartnerBackPack = true;
  }
}

void PartnerBackPackPanel::ShowPartnerBackPackPanel(Role* pRole, StackItem::List* pList, bool bKeepChooser) {
  ResetChooser(bKeepChooser);
  // List and role go in as plain pointers; the role must be held as a Role* for the cast in
  // InitArgs to find it.
  if (UIManager* pManager = UIManager::Instance())
    pManager->ShowSurface(EUIType::PartnerBackPackPanel, {std::any(pList), std::any(pRole)});
}

}  // namespace torvane
