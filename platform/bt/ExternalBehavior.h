#pragma once
// A behaviour-tree asset: "BehaviorTree/Soldier" is the file
// <root>/BehaviorTree/Soldier.json. Loads are cached while anything holds
// the asset; each owner gets its own tasks from Instantiate.
//
//   { "variables": [ { "name": "Distance", "type": "Float", "value": 4 },
//                    { "name": "Target", "type": "Vector3" } ],          // unset: 0, false, empty
//     "root": { "type": "Selector", "id": "top", "children": [
//       { "type": "Sequence", "abort": "LowerPriority", "children": [
//         { "type": "IsNear", "id": "near", "Range": { "variable": "Distance" } },
//         { "type": "MoveTo", "m_pTarget": { "task": "near" }, "Speed": 3.5 } ] },
//       { "type": "Idle", "disabled": true } ] } }
//
// A task object holds "type" (a registered task class), optional "id" (unique
// in the tree), "children" and "abort" (None, Self, LowerPriority: composites
// only), "disabled", and its authored fields by name.
//
// Loading is strict and checks the whole tree: malformed JSON, an unknown task
// type, field, enumeration or variable name, a value of the wrong kind, a
// reference to a task that is not there or of the wrong class, a missing asset
// are one error naming the asset and the task, reported through Diagnostics
// ("BehaviorTree"); Load then gives null and asking again for that path gives
// null without reporting again.

#include <memory>
#include <string>
#include <string_view>

namespace torvane {

class BehaviorGraph;
class ExternalBehavior;
class GameObject;

using ExternalBehaviorHandle = std::shared_ptr<const ExternalBehavior>;

class ExternalBehavior {
 public:
  ~ExternalBehavior();
  ExternalBehavior(const ExternalBehavior&) = delete;
  ExternalBehavior& operator=(const ExternalBehavior&) = delete;

  static ExternalBehaviorHandle Load(std::string_view path);
  // The error of the last Load, empty when it succeeded.
  static const std::string& LastError();
  // From text; name stands for the asset in messages. Errors are reported as for Load.
  static ExternalBehaviorHandle FromJson(std::string_view text, std::string name);

  const std::string& name() const { return m_sName; }
  // New tasks and variables for one owner, not yet woken.
  std::shared_ptr<BehaviorGraph> Instantiate(GameObject* owner) const;

  struct Data;
  ExternalBehavior(std::string name, std::unique_ptr<Data> data);

 private:
  std::string m_sName;
  std::unique_ptr<Data> m_pData;
};

}  // namespace torvane
