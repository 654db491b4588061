#pragma once
// What every game task of the AI shares: the result codes, the bases that
// reach the actor (BaseAction, BaseConditional, MateBaseConditional) and how a
// conditional hands what it found to another task.
//
// The role is looked up once, when the tree wakes the task. A tree of role
// tasks on an object without a Role is reported once at wake; its role tasks
// then report failure on every tick and run no start or end of their own, so
// subclasses override OnRoleStart, OnRoleTick and OnRoleEnd and use m_pRole
// there without a check:
//
//   class IsDead : public BaseConditional {
//     TaskStatus OnRoleTick() override { return m_pRole->IsDie() ? TaskStatus::Success : TaskStatus::Failure; }
//   };

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Role.h"
#include "core/GameUtility.h"
#include "platform/Diagnostics.h"
#include "platform/bt/TaskRegistry.h"

namespace torvane {

// The result codes the trees are authored with are the runtime's own.
static_assert(static_cast<int32_t>(TaskStatus::Inactive) == 0 && static_cast<int32_t>(TaskStatus::Failure) == 1 &&
              static_cast<int32_t>(TaskStatus::Success) == 2 && static_cast<int32_t>(TaskStatus::Running) == 3);

namespace ai {

// "\"id\" (Type)", or the type alone for a task without an id.
std::string TaskLabel(const Task& task);
// The role of the task's object; null (reported once per tree and object) without one.
Role* FindRole(const Task& task);
// The value of an enumeration name authored as text; an unknown name gives
// None and one report naming the tree, the task and the field.
template <NamedEnum E>
E ParseAuthoredEnum(const Task& task, std::string_view sField, std::string_view sName) {
  E eValue{};
  if (GameUtility::TryParseEnum(sName, eValue)) return eValue;
  ReportOnce(Severity::Error, "AI",
             task.treeName() + ": task " + TaskLabel(task) + ": " + std::string(sField) + ": unknown value name \"" +
                 std::string(sName) + "\"");
  return E::None;
}

}  // namespace ai

class BaseAction : public Action {
 public:
  void OnAwake() override;
  void OnStart() final {
    if (m_pRole) OnRoleStart();
  }
  TaskStatus OnTick() final { return m_pRole ? OnRoleTick() : TaskStatus::Failure; }
  void OnEnd() final {
    if (m_pRole) OnRoleEnd();
  }

  // The actor; the tree lives on its object, so it outlives the tasks' runs.
  Role* m_pRole = nullptr;
  // What each tick reports unless a subclass ticks otherwise.
  TaskStatus m_eResult = TaskStatus::Inactive;

 protected:
  // A subclass that replaces the start without calling this one keeps the
  // last run's result.
  virtual void OnRoleStart() { m_eResult = TaskStatus::Failure; }
  virtual TaskStatus OnRoleTick() { return m_eResult; }
  virtual void OnRoleEnd() {}
};

class BaseConditional : public Conditional {
 public:
  void OnAwake() override;
  TaskStatus OnTick() final { return m_pRole ? OnRoleTick() : TaskStatus::Failure; }

  // What the last evaluation found (a character, point, prop or town), read
  // as it was left: asking never evaluates. The base found nothing.
  virtual Unit* GetResult() const { return nullptr; }
  // The same, only when it is a T.
  template <class T>
  T* GetResultAs() const {
    return dynamic_cast<T*>(GetResult());
  }

  Role* m_pRole = nullptr;

 protected:
  // No tick of its own: success, as for any task of the runtime.
  virtual TaskStatus OnRoleTick() { return TaskStatus::Success; }
};

// Set, Mate makes the subclass's queries search the role's own side; clear, its rivals.
class MateBaseConditional : public BaseConditional {
  TORVANE_TASK(MateBaseConditional)
  void OnAwake() override;

  SharedBool Mate{false};
  bool m_bMate = false;

 private:
  static const RegisterTask<MateBaseConditional> s_Registration;
};

}  // namespace torvane
