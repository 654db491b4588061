/*
 * Tests a tutorial step and uses it up: passing step 2 stores 3, so asking again fails.
 */
#include "story/QuestObjectives.h"

#include "core/PlayerProfile.h"

namespace torvane {

bool QuestObjectives::IsGuideStep(int32_t iStep) {
  PlayerProfile& profile = PlayerProfile::Instance();
  if (profile.m_iMatchCount != 0 || profile.m_iGuideIndex != iStep) return false;
  profile.SetGuideIndex(iStep + 1);
  return true;
}

}  // namespace torvane
