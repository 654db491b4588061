#pragma once
// The label over a prop, taken from the match's prop-label pool: a state icon
// and a health bar. Returned to its pool it lets go of its prop.

#include "core/ObjectPool.h"
#include "platform/Object.h"
#include "ui/StatetInfo.h"

namespace torvane {

class Prop;

class InfoUIProp : public PoolMonoBase {
  TORVANE_COMPONENT(InfoUIProp)

  // None hides the state icon; any other state shows it.
  void StatetInfo(EStatetInfo eStatetInfo);
  EStatetInfo GetStatetInfo() const { return m_eStatetInfo; }
  void ActiveHealthBar(bool bActive);
  bool IsHealthBarActive() const { return m_bActiveHealthBar; }

  void OnPush() override;

  // The prop the label follows.
  Prop* m_pProp = nullptr;
  Ref<GameObject> m_pStatetInfoImage;
  Ref<GameObject> m_pHealthBar;

 private:
  EStatetInfo m_eStatetInfo = EStatetInfo::None;
  bool m_bActiveHealthBar = false;

  static const RegisterComponent<InfoUIProp, PoolMonoBase> s_Registration;
};

}  // namespace torvane
