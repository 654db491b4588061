#pragma once
// Panel bases. UIBase is the base of every panel that the UI manager opens
// by type; ScrollViewUIBase is the base of the panels that show a long list
// in rows of one or more cells.
//
// Until the UI toolkit is in, panels keep what they show as plain state and
// have no animations: the closing animation's end (DisablePanel) follows
// OnClose at once.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "ui/UIEnums.h"

namespace torvane {

// The arguments a panel is opened with; each panel documents what it reads.
using UIArgs = std::vector<std::any>;

class UIBase : public Component {
 public:
  const char* TypeName() const override { return "UIBase"; }

  // Opening with the caller's arguments; the base reads none.
  virtual void InitArgs(const UIArgs& pArgs);
  // Closing: the panel hides once its closing animation ends.
  virtual void OnClose();
  // Hides the panel through the UI manager.
  virtual void DisablePanel();
  // Redraws from the current data.
  virtual void RefreshUI() {}
  virtual void EnablePanel() {}

  // Activates or deactivates the panel object when the value changes.
  void SetActiveGO(bool bActive);

  // Written by the UI manager when it makes the panel.
  EUIType m_eUIType = EUIType::None;
  // The manager's view of whether the panel object is active.
  bool m_bActiveGO = false;

 protected:
  // Takes the active state of the panel object.
  void Awake() override;

 private:
  static const RegisterComponent<UIBase> s_Registration;
};

class ScrollViewUIBase : public UIBase {
 public:
  const char* TypeName() const override { return "ScrollViewUIBase"; }

  // Binds a collection shown in rows of iCellsPerRow cells. The collection
  // is read, not copied: it must outlive the binding (panels bind again each
  // time they open).
  template <class Collection>
  void SetScrollData(const Collection& pData, int32_t iCellsPerRow) {
    m_iCellsPerRow = iCellsPerRow;
    m_pData = [&pData] { return static_cast<std::size_t>(pData.size()); };
  }
  // Rows of the bound collection: 0 without data, the count with one cell
  // per row (or fewer), else the count over the cells per row, rounded up.
  virtual int32_t GetNumberOfCells();
  // Every row is m_fRowHeight high.
  virtual float GetCellViewSize(int32_t iDataIndex);

  // Count of the bound collection; empty until SetScrollData.
  std::function<std::size_t()> m_pData;
  int32_t m_iCellsPerRow = 1;
  float m_fRowHeight = 0.0f;

 private:
  static const RegisterComponent<ScrollViewUIBase, UIBase> s_Registration;
};

}  // namespace torvane
