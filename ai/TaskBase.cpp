/*
 * Finds the Role that a task's tree runs on and stores it when the task wakes, so that later ticks
 * need no lookup.
 */
#include "ai/TaskBase.h"

#include "platform/GameObject.h"

namespace torvane {
namespace ai {

std::string TaskLabel(const Task& task) {
  if (task.id().empty()) return task.TypeName();
  return "\"" + task.id() + "\" (" + task.TypeName() + ")";
}

Role* FindRole(const Task& task) {
  GameObject* owner = task.gameObject();
  // A destroyed owner and an owner without a Role both give null, and the report below tells them
  // apart.
  Role* role = owner ? owner->GetComponent<Role>() : nullptr;
  if (!role) {
    // One line per tree and object, however many role tasks the tree holds.
    const std::string where = owner ? "\"" + owner->name() + "\"" : std::string("a destroyed object");
    ReportOnce(Severity::Error, "AI",
               task.treeName() + ": runs on " + where + ", which has no Role; its role tasks report failure");
  }
  return role;
}

}  // namespace ai

void BaseAction::OnAwake() { m_pRole = ai::FindRole(*this); }

void BaseConditional::OnAwake() { m_pRole = ai::FindRole(*this); }

void MateBaseConditional::OnAwake() {
  BaseConditional::OnAwake();
  // Copied once at wake; later changes to Mate do not reach m_bMate.
  m_bMate = Mate;
}

const RegisterTask<MateBaseConditional> MateBaseConditional::s_Registration{{
    {"Mate", &MateBaseConditional::Mate},
}};

}  // namespace torvane
