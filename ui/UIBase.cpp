#include "ui/UIBase.h"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<UIBase> UIBase::s_Registration{"UIBase", {}};
const RegisterComponent<ScrollViewUIBase, UIBase> ScrollViewUIBase::s_Registration{"ScrollViewUIBase", {}};

void UIBase::Awake() { m_bActiveGO = gameObject()->activeSelf(); }

void UIBase::InitArgs(const UIArgs& /*pArgs*/) {}

void UIBase::OnClose() { DisablePanel(); }

void UIBase::DisablePanel() {
  UIManager* pManager = UIManager::Instance();
  if (!pManager) {
    std::fprintf(stderr, "UISceneManager.Instance = null\n");
    return;
  }
  pManager->HideSurface(m_eUIType);
}

void UIBase::SetActiveGO(bool bActive) {
  if (m_bActiveGO == bActive) return;
  m_bActiveGO = bActive;
  gameObject()->SetActive(bActive);
}

int32_t ScrollViewUIBase::GetNumberOfCells() {
  if (!m_pData) return 0;
  const std::size_t iCount = m_pData();
  // A panel bound with no cells per row shows one cell per row rather than
  // dividing by zero.
  if (m_iCellsPerRow <= 1) return static_cast<int32_t>(iCount);
  return static_cast<int32_t>(std::ceil(static_cast<double>(iCount) / static_cast<double>(m_iCellsPerRow)));
}

float ScrollViewUIBase::GetCellViewSize(int32_t /*iDataIndex*/) { return m_fRowHeight; }

}  // namespace torvane
