#pragma once
// Panel bases. UIBase is the base of every panel that the UI manager opens
// by type; ScrollViewUIBase is the base of the panels that show a long list
// through the recycling list view (platform/ui/ListView.h), in rows of one or
// more cells.
//
// Opening plays the panel animator's "Enable"; closing plays "Disable",
// whose clip ends by calling DisablePanel (an event of the animation), which
// hides the panel. A panel without an animator, or whose animator has no
// "Disable" state, hides at once when closed.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/ListView.h"
#include "platform/ui/UIEvent.h"
#include "ui/UIEnums.h"

namespace torvane {

// The arguments a panel is opened with; each panel documents what it reads.
using UIArgs = std::vector<std::any>;

// Plays the state on the owner's animator (found once, then cached in
// pAnim); false when the owner has no animator with that state.
bool PlayPanelState(const Component& owner, Ref<Animator>& pAnim, int32_t iStateHash);

class UIBase : public Component {
  TORVANE_COMPONENT(UIBase)

  // Opening with the caller's arguments; the base plays "Enable" and reads none.
  virtual void InitArgs(const UIArgs& pArgs);
  // Closing: plays "Disable"; the panel hides once that animation ends.
  virtual void OnClose();
  // Hides the panel through the UI manager.
  virtual void DisablePanel();
  // Redraws from the current data.
  virtual void RefreshUI() {}
  virtual void EnablePanel() {}

  // Activates or deactivates the panel object when the value changes.
  void SetActiveGO(bool bActive);
  // The panel's animator, cached on first use; null when it has none.
  Animator* GetAnim();

  // Written by the UI manager when it makes the panel.
  EUIType m_eUIType = EUIType::None;
  // The manager's view of whether the panel object is active.
  bool m_bActiveGO = false;

 protected:
  // The creation step: takes the active state of the panel object.
  void Awake() override;
  // Plays the state; false when the panel cannot (no animator or no state).
  bool PlayState(int32_t iStateHash);

 private:
  Ref<Animator> m_pAnim;
  static const RegisterComponent<UIBase> s_Registration;
  static const RegisterAnimationEvents<UIBase> s_AnimationEvents;
  static const RegisterUIEvents<UIBase> s_UIEvents;
};

class ScrollViewUIBase : public UIBase, public IScrollerDelegate {
  TORVANE_COMPONENT(ScrollViewUIBase)

  // Binds a collection shown in rows of iCellsPerRow cells, takes the row
  // height from the cell template's layout element and makes the panel the
  // scroller's delegate; the panel reloads the scroller itself. The
  // collection is read, not copied: it must outlive the binding (panels
  // bind again each time they open).
  template <class Collection>
  void SetScrollData(const Collection& pData, int32_t iCellsPerRow) {
    m_pData = [&pData] { return static_cast<std::size_t>(pData.size()); };
    BindScroller(iCellsPerRow);
  }

  // The list view's delegate, in slot order. The base gives no view.
  CellView* GetCellView(Scroller* pScroller, int32_t iDataIndex, int32_t iCellIndex) override;
  // Rows of the bound collection: 0 without data, the count with one cell
  // per row (or fewer), else the count over the cells per row, rounded up.
  int32_t GetNumberOfCells(Scroller* pScroller) override;
  // Every row is m_fRowHeight high.
  float GetCellViewSize(Scroller* pScroller, int32_t iDataIndex) override;

  // Reloads the list keeping its place: at the top when it has not moved,
  // else at the same share of its length.
  void ReloadKeepingPosition();

  Ref<Scroller> m_pScroller;
  Ref<CellView> m_pCellTemplate;
  // Count of the bound collection; empty until SetScrollData.
  std::function<std::size_t()> m_pData;
  int32_t m_iCellsPerRow = 1;
  float m_fRowHeight = 0.0f;

 protected:
  // The creation step, then: the layout group holding the cell template
  // gives its padding and spacing to the scroller, and the template moves
  // under the scroller, deactivated (only copies of it are ever shown).
  void Awake() override;

 private:
  void BindScroller(int32_t iCellsPerRow);
  static const RegisterComponent<ScrollViewUIBase, UIBase> s_Registration;
};

}  // namespace torvane
