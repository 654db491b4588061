/*
 * Switches a pooled prop label's state icon and health bar, recording each value before touching
 * its object, so the getters answer even when that object is missing.
 */
#include "ui/InfoUIProp.h"

#include "platform/GameObject.h"

namespace torvane {

const RegisterComponent<InfoUIProp, PoolMonoBase> InfoUIProp::s_Registration{{
    {"m_pStatetInfoImage", &InfoUIProp::m_pStatetInfoImage},
    {"m_pHealthBar", &InfoUIProp::m_pHealthBar},
}};

void InfoUIProp::StatetInfo(EStatetInfo eStatetInfo) {
  m_eStatetInfo = eStatetInfo;
  if (GameObject* pImage = m_pStatetInfoImage.Get()) pImage->SetActive(eStatetInfo != EStatetInfo::None);
}

void InfoUIProp::ActiveHealthBar(bool bActive) {
  m_bActiveHealthBar = bActive;
  if (GameObject* pBar = m_pHealthBar.Get()) pBar->SetActive(bActive);
}

// The pointer is raw and owns nothing, so a pooled label must not keep it.
void InfoUIProp::OnPush() { m_pProp = nullptr; }

}  // namespace torvane
