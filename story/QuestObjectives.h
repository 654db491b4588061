#pragma once
// Ready-made pieces that quest scripts bind into their quests: start
// conditions, objective checks and actions.

#include <cstdint>

namespace torvane {

class QuestObjectives {
 public:
  QuestObjectives() = delete;

  // Start condition of a tutorial step. Before the first finished match, a
  // step equal to the tutorial index passes and advances the index to the
  // next step (stored at once); any other step, or any step once a match has
  // been played, fails and changes nothing. Checking it therefore advances
  // the tutorial.
  static bool IsGuideStep(int32_t iStep);
};

}  // namespace torvane
