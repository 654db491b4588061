#pragma once
// The recycling list view: a Scroller shows a long vertical list of cells
// from its delegate, making views only for the cells on screen and reusing
// the views of cells that left it.
//
//   class Panel : public Component, public IScrollerDelegate {
//     int32_t GetNumberOfCells(Scroller*) override { return 1000; }
//     float GetCellViewSize(Scroller*, int32_t) override { return 100; }
//     CellView* GetCellView(Scroller* s, int32_t iData, int32_t) override {
//       auto* pRow = static_cast<Row*>(s->GetCellView(m_pRowTemplate));  // recycled or new
//       pRow->SetInfo(iData);
//       return pRow;
//     }
//   };
//   pScroller->SetDelegate(pPanel);
//   pScroller->ReloadData(0.0f);  // 0 top, 1 end
//
// The view's height is the scroller's RectTransform height. Cells are laid
// from the top: padding, then each cell's size with the spacing between two.
// A view is a copy of a template object (any object with a CellView); the
// fields of a reused view are what it last showed, which is what lets a view
// skip work when it shows the same thing again. Views of cells off screen
// are deactivated and wait for reuse; the scroller owns them (its children).
//
// The delegate must outlive its binding (a panel binds itself). Reload and
// scrolling ask the delegate again; a delegate may not reload the scroller
// from inside its own callbacks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class Scroller;
class Transform;

// A copy of an object and everything under it: every registered component
// with its authored fields, references inside the copied tree pointing into
// the copy, references outside it kept. The copy starts inactive when
// bActive is false, else with the original's own active flag. Components of
// unregistered classes are left out (and reported once).
GameObject* CloneObject(const GameObject& original, Transform* parent, bool bActive);

// Base of every view the scroller recycles.
class CellView : public Component {
  TORVANE_COMPONENT(CellView)

  // Written by the scroller when it places the view.
  int32_t dataIndex = -1;
  int32_t cellIndex = -1;
  // The template the view was copied from; views are reused per template.
  Ref<CellView> m_pTemplate;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<CellView> s_Registration;
};

class IScrollerDelegate {
 public:
  virtual ~IScrollerDelegate() = default;
  virtual int32_t GetNumberOfCells(Scroller* pScroller) = 0;
  virtual float GetCellViewSize(Scroller* pScroller, int32_t iDataIndex) = 0;
  // Null leaves the place empty.
  virtual CellView* GetCellView(Scroller* pScroller, int32_t iDataIndex, int32_t iCellIndex) = 0;
};

class Scroller final : public Component {
  TORVANE_COMPONENT(Scroller)

  void SetDelegate(IScrollerDelegate* pDelegate) { m_pDelegate = pDelegate; }
  IScrollerDelegate* GetDelegate() const { return m_pDelegate; }

  // A waiting view made from the template (the one that showed the same
  // cell before, when there is one), or a new copy of it; active, under the
  // scroller. For the delegate's GetCellView.
  CellView* GetCellView(CellView* pTemplate);

  // Asks the delegate again for everything and shows the list from the
  // normalised position (0 top, 1 end; clamped).
  void ReloadData(float fNormalizedPosition = 0.0f);
  // Scrolls to a position in canvas units from the top (clamped) and
  // brings the views on screen up to date.
  void SetScrollPosition(float fPosition);
  float scrollPosition() const { return m_fScrollPosition; }
  // How far the list can scroll: content height over the view's, or 0.
  float ScrollSize() const;
  float NormalizedScrollPosition() const;
  void SetNormalizedScrollPosition(float f) { SetScrollPosition(f * ScrollSize()); }
  float contentSize() const { return m_fContentSize; }
  float viewportSize() const;
  int32_t numberOfCells() const { return static_cast<int32_t>(m_pOffsets.size()); }

  // The view of a data index while it is on screen, else null.
  CellView* GetCellViewAtDataIndex(int32_t iDataIndex) const;
  // The views on screen, top to bottom.
  const std::vector<Ref<CellView>>& activeCellViews() const { return m_pActive; }
  // Views made so far (on screen and waiting).
  std::size_t createdCellViewCount() const { return m_iCreated; }

  float m_fPaddingTop = 0.0f;
  float m_fPaddingBottom = 0.0f;
  float m_fSpacing = 0.0f;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  void Refresh();
  void Recycle(const Ref<CellView>& pView);
  // First cell whose bottom is below the position.
  int32_t FirstVisible(float fTop) const;

  IScrollerDelegate* m_pDelegate = nullptr;
  float m_fScrollPosition = 0.0f;
  float m_fContentSize = 0.0f;
  // Top of each cell from the content's top, and its size.
  std::vector<float> m_pOffsets;
  std::vector<float> m_pSizes;
  std::vector<Ref<CellView>> m_pActive;
  std::vector<Ref<CellView>> m_pWaiting;
  std::vector<Ref<CellView>> m_pStillActive;
  std::size_t m_iCreated = 0;
  // The data index the delegate is asked for, -1 outside that call.
  int32_t m_iRequested = -1;

  static const RegisterComponent<Scroller> s_Registration;
};

}  // namespace torvane
