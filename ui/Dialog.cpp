#include "ui/Dialog.h"

#include "core/Translation.h"

namespace torvane {

const RegisterComponent<Dialog> Dialog::s_Registration{"Dialog", {
    {"m_pYesButton", &Dialog::m_pYesButton},
    {"m_pNoButton", &Dialog::m_pNoButton},
    {"m_pConfirmButton", &Dialog::m_pConfirmButton},
}};

void Dialog::Start() {
  m_sYesLabel = m_sYesText.empty() ? Translation::Yes() : m_sYesText;
  m_sNoLabel = m_sNoText.empty() ? Translation::No() : m_sNoText;
  m_sConfirmLabel = Translation::Confirm();
}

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

void Dialog::OnClose() { DisablePanel(); }

void Dialog::DisablePanel() { gameObject()->SetActive(false); }

}  // namespace torvane
