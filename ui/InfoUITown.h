#pragma once
// The label over a town of the large map, taken from the match's town-label
// pool; it follows its town until returned.

#include "core/ObjectPool.h"
#include "platform/Object.h"

namespace torvane {

class Town;

class InfoUITown : public PoolMonoBase {
  TORVANE_COMPONENT(InfoUITown)

  void OnPush() override;

  // The town the label follows.
  Ref<Town> m_pTown;

 private:
  static const RegisterComponent<InfoUITown, PoolMonoBase> s_Registration;
};

}  // namespace torvane
