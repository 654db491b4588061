#pragma once
// Task types that exist only for the behaviour-tree tests: they log their
// callbacks so a test can read the order in which the runtime called them.

#include <string>
#include <vector>

#include "platform/EnumField.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/StandardTasks.h"
#include "platform/bt/TaskRegistry.h"

namespace torvane::test {

// What the logging tasks did, in order ("A.start", "A.tick", ...).
inline std::vector<std::string>& BtLog() {
  static std::vector<std::string> s_log;
  return s_log;
}

// Runs m_iRunTicks ticks, then ends with m_eResult.
class LogAction : public Action {
  TORVANE_TASK(LogAction)
  void OnAwake() override { BtLog().push_back(m_sName + ".awake"); }
  void OnStart() override {
    m_iTicks = 0;
    BtLog().push_back(m_sName + ".start");
  }
  TaskStatus OnTick() override {
    BtLog().push_back(m_sName + ".tick");
    return m_iRunTicks < 0 || ++m_iTicks <= m_iRunTicks ? TaskStatus::Running : m_eResult;
  }
  void OnEnd() override { BtLog().push_back(m_sName + ".end"); }

  std::string m_sName;
  TaskStatus m_eResult = TaskStatus::Success;
  int32_t m_iRunTicks = 0;  // -1: runs for ever
  int32_t m_iTicks = 0;
  static const RegisterTask<LogAction> s_Registration;
};
inline const RegisterTask<LogAction> LogAction::s_Registration{{
    {"m_sName", &LogAction::m_sName},
    {"m_eResult", &LogAction::m_eResult, ParseEnumName<TaskStatus>},
    {"m_iRunTicks", &LogAction::m_iRunTicks},
}};

// Passes while Pass is true.
class LogCondition : public Conditional {
  TORVANE_TASK(LogCondition)
  void OnStart() override { BtLog().push_back(m_sName + ".start"); }
  TaskStatus OnTick() override {
    BtLog().push_back(m_sName + ".tick");
    return Pass.Get() ? TaskStatus::Success : TaskStatus::Failure;
  }
  void OnEnd() override { BtLog().push_back(m_sName + ".end"); }

  std::string m_sName;
  SharedBool Pass{true};
  static const RegisterTask<LogCondition> s_Registration;
};
inline const RegisterTask<LogCondition> LogCondition::s_Registration{{
    {"m_sName", &LogCondition::m_sName},
    {"Pass", &LogCondition::Pass},
}};

// A conditional with no tick of its own.
class PlainCondition : public Conditional {
  TORVANE_TASK(PlainCondition)
  static const RegisterTask<PlainCondition> s_Registration;
};
inline const RegisterTask<PlainCondition> PlainCondition::s_Registration{};

// An action with no tick of its own.
class PlainAction : public Action {
  TORVANE_TASK(PlainAction)
  static const RegisterTask<PlainAction> s_Registration;
};
inline const RegisterTask<PlainAction> PlainAction::s_Registration{};

// Switches another task of the tree off when the tree wakes it.
class DisableAtAwake : public Conditional {
  TORVANE_TASK(DisableAtAwake)
  void OnAwake() override {
    if (m_pTarget) m_pTarget->SetDisabled(true);
  }
  Task* m_pTarget = nullptr;
  static const RegisterTask<DisableAtAwake> s_Registration;
};
inline const RegisterTask<DisableAtAwake> DisableAtAwake::s_Registration{{{"m_pTarget", &DisableAtAwake::m_pTarget}}};

// Writes m_fValue into Out at start; reports what In holds at each tick.
class CopyValue : public Action {
  TORVANE_TASK(CopyValue)
  void OnStart() override {
    if (m_bWrite) Out = m_fValue;
  }
  TaskStatus OnTick() override {
    m_fSeen = In.Get();
    return TaskStatus::Success;
  }
  bool m_bWrite = false;
  float m_fValue = 0.0f;
  SharedFloat Out;
  SharedFloat In;
  float m_fSeen = -1.0f;
  static const RegisterTask<CopyValue> s_Registration;
};
inline const RegisterTask<CopyValue> CopyValue::s_Registration{{
    {"m_bWrite", &CopyValue::m_bWrite},
    {"m_fValue", &CopyValue::m_fValue},
    {"Out", &CopyValue::Out},
    {"In", &CopyValue::In},
}};

// One field of every kind a tree may author.
class EveryField : public Action {
  TORVANE_TASK(EveryField)
  bool m_bFlag = false;
  int32_t m_iCount = 0;
  float m_fRate = 0.0f;
  std::string m_sText;
  TaskStatus m_eMode = TaskStatus::Inactive;
  Vector3 m_vOffset;
  Color m_cTint;
  LayerMaskValue m_iMask;
  std::vector<int32_t> m_pWeights;
  std::vector<std::string> m_pNames;
  std::vector<bool> m_pSwitches;
  std::vector<TaskStatus> m_pModes;
  LogCondition* m_pCondition = nullptr;
  std::vector<LogCondition*> m_pConditions;
  AssetPath m_Graph;
  SharedInt Seed{4};
  SharedString Label;
  SharedVector3 Destination;
  static const RegisterTask<EveryField> s_Registration;
};
// A task that only adds to its base's fields.
class EveryFieldChild : public EveryField {
  TORVANE_TASK(EveryFieldChild)
  float m_fExtra = 0.0f;
  static const RegisterTask<EveryFieldChild, EveryField> s_Registration;
};
inline const RegisterTask<EveryField> EveryField::s_Registration{{
    {"m_bFlag", &EveryField::m_bFlag},
    {"m_iCount", &EveryField::m_iCount},
    {"m_fRate", &EveryField::m_fRate},
    {"m_sText", &EveryField::m_sText},
    {"m_eMode", &EveryField::m_eMode, ParseEnumName<TaskStatus>},
    {"m_vOffset", &EveryField::m_vOffset},
    {"m_cTint", &EveryField::m_cTint},
    {"m_iMask", &EveryField::m_iMask},
    {"m_pWeights", &EveryField::m_pWeights},
    {"m_pNames", &EveryField::m_pNames},
    {"m_pSwitches", &EveryField::m_pSwitches},
    {"m_pModes", &EveryField::m_pModes, ParseEnumName<TaskStatus>},
    {"m_pCondition", &EveryField::m_pCondition},
    {"m_pConditions", &EveryField::m_pConditions},
    {"m_Graph", &EveryField::m_Graph},
    {"Seed", &EveryField::Seed},
    {"Label", &EveryField::Label},
    {"Destination", &EveryField::Destination},
}};
inline const RegisterTask<EveryFieldChild, EveryField> EveryFieldChild::s_Registration{{
    {"m_fExtra", &EveryFieldChild::m_fExtra},
}};

}  // namespace torvane::test

namespace torvane::test {

// Replaces (or, without a next tree, stops) its own tree from inside its tick,
// as a dialogue's end action may do to the role that is talking.
class SwitchOwnTree : public Action {
  TORVANE_TASK(SwitchOwnTree)
  TaskStatus OnTick() override {
    BtLog().push_back("switch.tick");
    if (auto* tree = GetComponent<BehaviorTree>()) {
      if (NextTree())
        tree->SetExternalBehavior(NextTree());
      else
        tree->DisableBehavior();
    }
    return TaskStatus::Success;
  }
  void OnEnd() override { BtLog().push_back("switch.end"); }
  static ExternalBehaviorHandle& NextTree() {
    static ExternalBehaviorHandle s_next;
    return s_next;
  }
  static const RegisterTask<SwitchOwnTree> s_Registration;
};
inline const RegisterTask<SwitchOwnTree> SwitchOwnTree::s_Registration{};

}  // namespace torvane::test

namespace torvane::test {

// Runs the children whose indices m_pOrder lists, one after another; an index
// past the children (Composite::kNoChild) ends the run. Logs its hooks.
class PickChild : public Composite {
  TORVANE_TASK(PickChild)
  int CurrentChildIndex() const override { return m_pOrder[m_uNext]; }
  bool CanExecute() const override { return m_uNext < m_pOrder.size(); }
  void OnChildExecuted(int childIndex, TaskStatus status) override {
    BtLog().push_back("pick." + std::to_string(childIndex) + ":" + std::string(EnumNames<TaskStatus>::Name(status)));
    ++m_uNext;
  }
  void OnStart() override { m_uNext = 0; }
  void OnEnd() override { BtLog().push_back("pick.end"); }

  std::vector<int32_t> m_pOrder;
  size_t m_uNext = 0;
  static const RegisterTask<PickChild> s_Registration;
};
inline const RegisterTask<PickChild> PickChild::s_Registration{{{"m_pOrder", &PickChild::m_pOrder}}};

}  // namespace torvane::test
