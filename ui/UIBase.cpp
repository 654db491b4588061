/*
 * Panels open and close through animator states, and hiding goes to the UI manager by panel type.
 * The scroll base adds a scroller: Awake prepares it and the row template, SetScrollData binds a
 * collection, and the scroller then asks the panel for row count, height and views. Derived panels
 * supply the views, as the base returns null.
 */
#include "ui/UIBase.h"

#include <cmath>

#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<UIBase> UIBase::s_Registration{{}};
const RegisterAnimationEvents<UIBase> UIBase::s_AnimationEvents{{
    {"DisablePanel", &UIBase::DisablePanel},
}};
// The close buttons of the panel templates.
const RegisterUIEvents<UIBase> UIBase::s_UIEvents{{
    {"OnClose", &UIBase::OnClose},
}};
const RegisterComponent<ScrollViewUIBase, UIBase> ScrollViewUIBase::s_Registration{{
    {"m_pScroller", &ScrollViewUIBase::m_pScroller},
    {"m_pCellTemplate", &ScrollViewUIBase::m_pCellTemplate},
}};

// ---- UIBase -----------------------------------------------------------------

void UIBase::Awake() { m_bActiveGO = gameObject()->activeSelf(); }

Animator* UIBase::GetAnim() {
  if (!m_pAnim) m_pAnim = GetComponent<Animator>();
  return m_pAnim.Get();
}

bool PlayPanelState(const Component& owner, Ref<Animator>& pAnim, int32_t iStateHash) {
  // Only a found animator is cached; an owner without one is searched again on each call.
  if (!pAnim) pAnim = owner.GetComponent<Animator>();
  Animator* pAnimator = pAnim.Get();
  if (!pAnimator || !pAnimator->hasController() || !pAnimator->HasState(0, iStateHash)) return false;
  pAnimator->Play(iStateHash);
  return true;
}

bool UIBase::PlayState(int32_t iStateHash) { return PlayPanelState(*this, m_pAnim, iStateHash); }

void UIBase::InitArgs(const UIArgs& /*pArgs*/) { PlayState(StaticInfo::EnableHash); }

void UIBase::OnClose() {
  // DisablePanel is virtual, so a derived panel's closing steps run on this direct route as well
  // as from the animation event.
  if (!PlayState(StaticInfo::DisableHash)) DisablePanel();
}

void UIBase::DisablePanel() {
  UIManager* pManager = UIManager::Instance();
  if (!pManager) {
    Report(Severity::Error, "UIBase", "UISceneManager.Instance = null");
    return;
  }
  pManager->HideSurface(m_eUIType);
}

void UIBase::SetActiveGO(bool bActive) {
  // Compares with the stored flag, not the object itself. Code that activates the object directly
  // leaves the flag stale, and a later call here may then do nothing.
  if (m_bActiveGO == bActive) return;
  m_bActiveGO = bActive;
  gameObject()->SetActive(bActive);
}

// ---- ScrollViewUIBase -------------------------------------------------------

void ScrollViewUIBase::Awake() {
  UIBase::Awake();
  CellView* pTemplate = m_pCellTemplate.Get();
  Scroller* pScroller = m_pScroller.Get();
  if (!pTemplate || !pScroller) return;
  // The spacing has to be read before the template moves below: afterwards its parent is the
  // scroller, no longer the layout group's object.
  if (Transform* pHolder = pTemplate->transform()->parent()) {
    if (const LayoutGroup* pGroup = pHolder->gameObject()->GetComponent<LayoutGroup>()) {
      pScroller->m_fPaddingTop = pGroup->m_fPaddingTop;
      pScroller->m_fPaddingBottom = pGroup->m_fPaddingBottom;
      pScroller->m_fSpacing = pGroup->m_fSpacing;
    }
  }
  pTemplate->transform()->SetParent(pScroller->transform(), false);
  pTemplate->gameObject()->SetActive(false);
}

void ScrollViewUIBase::BindScroller(int32_t iCellsPerRow) {
  m_iCellsPerRow = iCellsPerRow;
  // A template without a layout element leaves the row height at its previous value, 0 at first.
  if (m_pCellTemplate) {
    if (const LayoutElement* pElement = m_pCellTemplate->GetComponent<LayoutElement>())
      m_fRowHeight = pElement->m_fMinHeight;
  }
  if (m_pScroller) m_pScroller->SetDelegate(this);
}

CellView* ScrollViewUIBase::GetCellView(Scroller*, int32_t, int32_t) { return nullptr; }

int32_t ScrollViewUIBase::GetNumberOfCells(Scroller*) {
  if (!m_pData) return 0;
  // The size is read at each call, so entries added since binding count at the next reload.
  const std::size_t iCount = m_pData();
  // A panel bound with no cells per row shows one cell per row rather than
  // dividing by zero.
  if (m_iCellsPerRow <= 1) return static_cast<int32_t>(iCount);
  // Rounding up keeps a partly filled last row: 9 entries at four a row give 2.25, so 3 rows, and
  // 0 entries give 0.
  return static_cast<int32_t>(std::ceil(static_cast<double>(iCount) / static_cast<double>(m_iCellsPerRow)));
}

float ScrollViewUIBase::GetCellViewSize(Scroller*, int32_t) { return m_fRowHeight; }

void ScrollViewUIBase::ReloadKeepingPosition() {
  Scroller* pScroller = m_pScroller.Get();
  if (!pScroller) return;
  // The share is taken before the reload starts, so a list scrolled half way is drawn again at
  // half way even if its length has changed.
  if (pScroller->scrollPosition() <= 0.0f)
    pScroller->ReloadData(0.0f);
  else
    pScroller->ReloadData(pScroller->NormalizedScrollPosition());
}

}  // namespace torvane
