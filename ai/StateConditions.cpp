/*
 * Turns a role's health into a tick result: at rate 0.5 and maximum 200, 99 succeeds and 100
 * fails.
 */
#include "ai/StateConditions.h"

#include "actors/Role.h"

namespace torvane {

TaskStatus IsHealthRateLess::OnRoleTick() {
  // Checked first, because the comparison reads health through this pointer.
  if (!m_pRole->m_pCurrentData) return TaskStatus::Failure;
  return m_pRole->m_pCurrentData->m_fHealth < m_fHealthRate * m_pRole->MaxHealth() ? TaskStatus::Success
                                                                                   : TaskStatus::Failure;
}

const RegisterTask<IsHealthRateLess> IsHealthRateLess::s_Registration{{
    {"m_fHealthRate", &IsHealthRateLess::m_fHealthRate},
}};

}  // namespace torvane
