#pragma once
// The backpack panel (the player's, or the partner's chosen in the partner
// chooser) with the character's status, and the partner backpack opened
// beside it for handing items over. Both are item-list panels; they mark the
// entries they show as lying in a backpack (or in the partner backpack), and
// all other inventory code decides by those marks in which list an entry is.
//
// The backpack panel also owns the warning cells: when an action would take
// off a worn bag whose added slots still hold items, the visible cells of
// those slots show the warning for one second, fading over the last 0.2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "menus/StackItemCell.h"
#include "platform/Math.h"
#include "ui/StackItemContainer.h"

namespace torvane {

class Role;
class StackItemCell;

class BackPackPanel : public StackItemContainer {
  TORVANE_COMPONENT(BackPackPanel)

  static constexpr float WarningSeconds = 1.0f;
  static constexpr float WarningFadeSeconds = 0.2f;

  // args[0] the list, args[1] (optional) the role whose status shows; without
  // one, in a match the role of the partner chosen in the partner chooser.
  void InitArgs(const UIArgs& pArgs) override;
  // Closing also closes the trade panels opened with it, and the partner
  // choice goes back to the player.
  void OnClose() override;
  void RefreshUI() override;

  // Opens the backpack of the chosen partner; unless bKeepChooser, pending
  // returns of the partner chooser are forgotten first.
  static void ShowBackPackPanel(bool bKeepChooser);
  // Warns on the backpack panel that shows the entry: the visible cells of
  // the last slots that the entry's bag added. Nothing without that panel.
  static void ShowWarnningCell(StackItem::List& list, const std::shared_ptr<StackItem>& pEntry);

  Ref<Role> m_pRole;
  Ref<Text> m_pTitleNameText;
  Ref<Text> m_pStatusTitleText;
  Ref<Text> m_pTalentPoint;
  // Its parent is the status group, shown while a role's status shows.
  Ref<Text> m_pStatusText;
  // The talent button, where the panel has one.
  Ref<GameObject> m_pShowTalentPanelButtonGo;

  UnscaledClock m_pWarningClock{WarningSeconds};
  int32_t m_iWarningStartIndex = 0;
  std::vector<Ref<StackItemCell>> m_pWarningCellList;
  float m_fWarningAlpha = StackItemCell::WarningAlpha;
  Color m_cWarningColor{1.0f, 0.0f, 0.0f, StackItemCell::WarningAlpha};

 protected:
  void Start() override;
  // The warning's fade and its end.
  void Update() override;

  // Labels written once.
  virtual void FirstShow();
  // Marks the shown entries as lying in this kind of backpack.
  virtual void VMRefreshUI();
  // What else closes with the panel.
  virtual void VMOnClose();

 private:
  static const RegisterComponent<BackPackPanel, StackItemContainer> s_Registration;
};

class PartnerBackPackPanel : public BackPackPanel {
  TORVANE_COMPONENT(PartnerBackPackPanel)

  void InitArgs(const UIArgs& pArgs) override;

  // Opens the partner's backpack [list, role]; unless bKeepChooser, pending
  // returns of the partner chooser are forgotten first.
  static void ShowPartnerBackPackPanel(Role* pRole, StackItem::List* pList, bool bKeepChooser);

 protected:
  void FirstShow() override;
  void VMRefreshUI() override;
  void VMOnClose() override {}

 private:
  static const RegisterComponent<PartnerBackPackPanel, BackPackPanel> s_Registration;
};

}  // namespace torvane
