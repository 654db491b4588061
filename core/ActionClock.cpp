#include "core/ActionClock.h"

#include <limits>

#include "match/Match.h"

namespace torvane {

ActionClockBase::~ActionClockBase() {
  // The match's sets only refer to the clock: take it out of them so that no
  // tick meets it after its holder is gone.
  if (Match* pMatch = Match::Instance) {
    pMatch->m_pActionClockBaseHashSet.Remove(this);
    pMatch->m_pActionClockCleanHashSet.Remove(this);
  }
}

bool ActionClockBase::Arm(float fInterval, int32_t iRepeatCount) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return false;
  m_iRepeatCount = iRepeatCount;
  m_fInterval = fInterval;
  Clock::Begin(fInterval);
  pMatch->m_pActionClockBaseHashSet.Add(this);
  return true;
}

void ActionClockBase::Stop() {
  if (Match* pMatch = Match::Instance) pMatch->m_pActionClockCleanHashSet.Add(this);
}

void ActionClockBase::Invoke() {
  if (m_iRepeatCount > std::numeric_limits<int32_t>::min()) --m_iRepeatCount;
  if (m_iRepeatCount > 0) {
    // From this frame's time: a late frame delays the next firings instead of
    // making them catch up.
    Clock::Begin(m_fInterval);
  } else if (Match* pMatch = Match::Instance) {
    // Retired: its countdown stays ended and fired until it is armed again.
    pMatch->m_pActionClockCleanHashSet.Add(this);
  }
}

}  // namespace torvane
