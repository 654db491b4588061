/*
 * Answers the runtime's question which child runs next with a weighted draw, then turns that
 * child's result into the composite's status. OnAwake copies and sums the authored weights,
 * OnStart restores the working copy, and a selector strikes a failed child from that copy and from
 * its sum. The selectors' CanExecute reads the working sum, so list and sum must change together.
 * The timed composites put a hold in front of the draw. Weights and picks are indexed by authored
 * child, while the runtime indexes the children it runs, so indices are converted between the two.
 */
#include "ai/RandomPriorityComposites.h"

#include <algorithm>
#include <limits>

#include "core/GameManager.h"
#include "platform/Random.h"

namespace torvane {

// ---- The draw

int RandomPriorityComposite::CurrentChildIndex() const {
  // The runtime asks once for each child it is about to start; the task
  // itself is never const (it lives on the heap with its tree).
  const int authored = const_cast<RandomPriorityComposite*>(this)->RecursionChild();
  return authored == kNoChild ? kNoChild : RunIndex(authored);
}

void RandomPriorityComposite::OnAwake() {
  m_pProbabilityListGCAvoid.insert(m_pProbabilityListGCAvoid.end(), m_pProbabilityList.begin(),
                                   m_pProbabilityList.end());
  for (const int32_t weight : m_pProbabilityList) m_iProbabilitySum += weight;
}

void RandomPriorityComposite::OnStart() {
  // A run after one in which nothing failed keeps the working weights.
  if (m_iProbabilitySum == m_iProbabilitySumTemp) return;
  // Within a run only DropChild lowers the working sum, so equal sums mean untouched weights. The
  // working sum starts at 0, so the first run with a positive total makes the copy.
  m_pProbabilityTempList = m_pProbabilityListGCAvoid;
  m_iProbabilitySumTemp = m_iProbabilitySum;
}

std::string RandomPriorityComposite::CheckAuthored() const {
  if (m_pProbabilityList.size() == allChildren().size()) return {};
  return "m_pProbabilityList: " + std::to_string(m_pProbabilityList.size()) + " weights for " +
         std::to_string(allChildren().size()) + " children";
}

int RandomPriorityComposite::RecursionChild() { return DrawChild(); }

int RandomPriorityComposite::DrawChild() {
  // Disabled children are not run: their weights are left out of the range.
  int32_t range = 0;
  // The shorter length bounds both loops, so neither list is read past its end. Before the first
  // copy the working list is empty and the answer is kNoChild.
  const size_t count = std::min(m_pProbabilityTempList.size(), allChildren().size());
  for (size_t i = 0; i < count; ++i)
    if (!allChildren()[i]->disabled()) range += m_pProbabilityTempList[i];
  if (range <= 0) return kNoChild;  // nothing left to draw from
  const int32_t a = Random::Range(0, range);
  int32_t sum = 0;
  // Weights {2, 0, 3} give a range of 5: a draw of 2 fails 2 < 2, skips the zero weight, then
  // passes 2 < 5 and picks index 2.
  for (size_t i = 0; i < count; ++i) {
    const int32_t weight = m_pProbabilityTempList[i];
    if (weight == 0 || allChildren()[i]->disabled()) continue;
    sum += weight;
    if (a < sum) {
      m_iCurrentChildIndex = static_cast<int32_t>(i);
      return m_iCurrentChildIndex;
    }
  }
  return kNoChild;
}

void RandomPriorityComposite::DropChild(int childIndex) {
  const int authored = AuthoredIndex(childIndex);
  if (authored < 0 || authored >= static_cast<int>(m_pProbabilityTempList.size())) return;
  // The sum has to be lowered before the weight is cleared; the other way round it would lose 0,
  // and CanExecute would not see the weights run out.
  m_iProbabilitySumTemp -= m_pProbabilityTempList[static_cast<size_t>(authored)];
  m_pProbabilityTempList[static_cast<size_t>(authored)] = 0;
}

int RandomPriorityComposite::AuthoredIndex(int childIndex) const {
  if (childIndex < 0 || childIndex >= static_cast<int>(children().size())) return -1;
  const Task* child = children()[static_cast<size_t>(childIndex)];
  const auto all = allChildren();
  // A child that is not found gives the length of the list, which the upper bound in DropChild
  // turns away.
  return static_cast<int>(std::find(all.begin(), all.end(), child) - all.begin());
}

int RandomPriorityComposite::RunIndex(int authoredIndex) const {
  if (authoredIndex < 0 || authoredIndex >= static_cast<int>(allChildren().size())) return kNoChild;
  const Task* child = allChildren()[static_cast<size_t>(authoredIndex)];
  const auto run = children();
  const auto it = std::find(run.begin(), run.end(), child);
  return it == run.end() ? kNoChild : static_cast<int>(it - run.begin());
}

// ---- RandomPrioritySelector

bool RandomPrioritySelector::CanExecute() const {
  return m_iProbabilitySumTemp != 0 && executionStatus != TaskStatus::Success;
}

void RandomPrioritySelector::OnChildExecuted(int childIndex, TaskStatus status) {
  // A failure is not stored in executionStatus, so CanExecute stays true while the working sum is
  // not 0.
  if (status == TaskStatus::Success || status == TaskStatus::Running) {
    executionStatus = status;
    return;
  }
  DropChild(childIndex);  // the runtime's next question draws again
}

const RegisterTask<RandomPrioritySelector> RandomPrioritySelector::s_Registration{{
    {"m_pProbabilityList", &RandomPrioritySelector::m_pProbabilityList},
}};

// ---- The timed composites

void TimeRandomPriorityComposite::OnAwake() {
  RandomPriorityComposite::OnAwake();
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

int TimeRandomPriorityComposite::RecursionChild() {
  // During the hold the weights are not consulted, and a later run gets the same child. A pick
  // made at time 12 with a drawn 6 seconds holds until 18.
  if (m_fDurationTime > GameManager::m_fTime) return m_iCurrentChildIndex;
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  return DrawChild();
}

bool TimeRandomPrioritySelector::CanExecute() const {
  return m_iProbabilitySumTemp != 0 && executionStatus != TaskStatus::Success;
}

void TimeRandomPrioritySelector::OnChildExecuted(int childIndex, TaskStatus status) {
  if (status == TaskStatus::Success || status == TaskStatus::Running) {
    executionStatus = status;
    return;
  }
  DropChild(childIndex);
  // A failed pick is replaced at once, not when the hold ends.
  m_fDurationTime = std::numeric_limits<float>::lowest();
}

bool TimeRandomPriorityComplete::CanExecute() const {
  // The weights play no part here: the first success or failure turns this false until OnEnd or an
  // abort resets the status.
  return executionStatus != TaskStatus::Failure && executionStatus != TaskStatus::Success;
}

void TimeRandomPriorityComplete::OnChildExecuted(int /*childIndex*/, TaskStatus status) {
  if (status == TaskStatus::Failure || status == TaskStatus::Success) executionStatus = status;
}

const RegisterTask<TimeRandomPrioritySelector> TimeRandomPrioritySelector::s_Registration{{
    {"m_pProbabilityList", &TimeRandomPrioritySelector::m_pProbabilityList},
    {"m_fMinRandomDurationTime", &TimeRandomPrioritySelector::m_fMinRandomDurationTime},
    {"m_fMaxRandomDurationTime", &TimeRandomPrioritySelector::m_fMaxRandomDurationTime},
}};
const RegisterTask<TimeRandomPriorityComplete> TimeRandomPriorityComplete::s_Registration{{
    {"m_pProbabilityList", &TimeRandomPriorityComplete::m_pProbabilityList},
    {"m_fMinRandomDurationTime", &TimeRandomPriorityComplete::m_fMinRandomDurationTime},
    {"m_fMaxRandomDurationTime", &TimeRandomPriorityComplete::m_fMaxRandomDurationTime},
}};

}  // namespace torvane
