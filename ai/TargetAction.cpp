#include "ai/TargetAction.h"

#include "core/GameManager.h"
#include "platform/Random.h"

namespace torvane::ai {

namespace {

using CallList = std::vector<std::function<void()>>;

bool SameTree(const std::weak_ptr<Task>& a, const std::weak_ptr<Task>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void TargetCall::operator()() const {
  // Held for the call: the routine may end up replacing the role's tree.
  if (std::shared_ptr<Task> pHeld = pTree.lock()) pAction->SetDestination();
}

void TargetAction::OnAwake() {
  BaseAction::OnAwake();
  if (m_pRole == nullptr) return;
  // The list speaks for one tree: what an earlier tree of this role left
  // there goes first, so no call reaches it and the list does not grow.
  CallList& pList = m_pRole->m_pCalculateActionList;
  const std::weak_ptr<Task> pMine = SharedThis();
  if (!pList.empty()) {
    const TargetCall* pFirst = pList.front().target<TargetCall>();
    if (pFirst == nullptr || !SameTree(pFirst->pTree, pMine)) {
      pList.clear();
      m_pRole->m_pCalculateMovePos = nullptr;
      m_pRole->m_pCalculateFocusPos = nullptr;
    }
  }
  TakeSlot();
}

void TargetAction::TakeSlot() {
  CallList& pList = m_pRole->m_pCalculateActionList;
  m_iNodeId = static_cast<int32_t>(pList.size());
  pList.emplace_back(TargetCall{SharedThis(), this});
}

void TargetAction::StartRun(float fMin, float fMax, std::function<void()>& pSlot) {
  m_fRandomDurationTime = Random::Range(fMin, fMax);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  if (Unit* pUnit = SelectUnit()) m_pDestinationUnit = pUnit;
  CallList& pList = m_pRole->m_pCalculateActionList;
  // The role emptied its list since the wake (back to its pool and taken
  // again): take a slot anew.
  const bool bMine = m_iNodeId >= 0 && m_iNodeId < static_cast<int32_t>(pList.size()) &&
                     pList[m_iNodeId].target<TargetCall>() != nullptr &&
                     pList[m_iNodeId].target<TargetCall>()->pAction == this;
  if (!bMine) TakeSlot();
  pSlot = pList[m_iNodeId];
}

TaskStatus TargetAction::OnRoleTick() {
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

}  // namespace torvane::ai
