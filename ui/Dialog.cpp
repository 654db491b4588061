/*
 * Fills the dialog's labels, forwards its buttons to stored actions and hides it. Buttons and
 * animation events reach the methods by the names registered here, so those names must match the
 * ones the template and clips use.
 */
#include "ui/Dialog.h"

#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "ui/UIBase.h"

namespace torvane {

const RegisterComponent<Dialog> Dialog::s_Registration{{
    {"m_pContentText", &Dialog::m_pContentText},
    {"m_pYesButton", &Dialog::m_pYesButton},
    {"m_pNoButton", &Dialog::m_pNoButton},
    {"m_pConfirmButton", &Dialog::m_pConfirmButton},
    {"m_pYesText", &Dialog::m_pYesText},
    {"m_pNoText", &Dialog::m_pNoText},
    {"m_pConfirmText", &Dialog::m_pConfirmText},
}};
const RegisterAnimationEvents<Dialog> Dialog::s_AnimationEvents{{
    {"DisablePanel", &Dialog::DisablePanel},
}};
const RegisterUIEvents<Dialog> Dialog::s_UIEvents{{
    {"Yes", &Dialog::Yes},
    {"No", &Dialog::No},
}};

void Dialog::Start() {
  // Start reads the caller's texts, so they must be set before it runs; a later change does not
  // reach the label.
  if (m_pYesText) m_pYesText->SetText(m_sYesText.empty() ? Translation::Yes() : m_sYesText);
  if (m_pNoText) m_pNoText->SetText(m_sNoText.empty() ? Translation::No() : m_sNoText);
  if (m_pConfirmText) m_pConfirmText->SetText(Translation::Confirm());
}

bool Dialog::PlayState(int32_t iStateHash) { return PlayPanelState(*this, m_pAnim, iStateHash); }

// The actions run from copies: an action that shows the dialog again (a
// second confirmation) replaces the stored ones while it is still running.
void Dialog::Yes() {
  const std::function<void()> pYes = m_pYes;
  if (pYes) pYes();
}

void Dialog::No() {
  const std::function<void()> pNo = m_pNo;
  if (pNo) pNo();
}

void Dialog::OnClose() {
  // When the closing state plays, the clip's DisablePanel event hides the dialog; otherwise no
  // event would come, so it is hidden here.
  if (!PlayState(StaticInfo::DisableHash)) DisablePanel();
}

void Dialog::DisablePanel() { gameObject()->SetActive(false); }

}  // namespace torvane
