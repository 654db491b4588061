#pragma once
// The behaviour-tree component of an actor, and the scene's manager through
// which trees are ticked. Nothing ticks a tree on its own schedule: the
// owner's AI calls BehaviorManager::Tick(tree) on the frames it chooses.
//
//   tree->SetStartWhenEnabled(true);
//   tree->SetPauseWhenDisabled(true);
//   tree->SetExternalBehavior(ExternalBehavior::Load("BehaviorTree/Soldier"));
//   tree->SetEnabled(true);                    // wakes the tasks
//   manager->Tick(tree);                       // from the role's AI branch
//
// Enabled with startWhenEnabled, the tree starts (its tasks wake once, then
// ticks run it); disabled, it pauses (state kept, resumed on enable) when
// pauseWhenDisabled is set, else it stops (running tasks end; enabled again it
// starts over from the root). Replacing the tree ends the old tree's running
// tasks and wakes the new tree's at once when the tree was running or should
// run. After the root finishes, the next tick starts it again.
//
// Variables are set and read by name; a name the tree lacks, or a variable of
// another kind, is reported once and changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/bt/BehaviorGraph.h"
#include "platform/bt/ExternalBehavior.h"

namespace torvane {

class BehaviorTree final : public Component {
  TORVANE_COMPONENT(BehaviorTree)

  // ---- The tree
  const ExternalBehaviorHandle& externalBehavior() const { return m_pExternalBehavior; }
  // Replaces the tree (null: none).
  void SetExternalBehavior(ExternalBehaviorHandle behavior);
  // Loads "BehaviorTree/Name"-style paths; false (reported) when it fails to load.
  bool SetExternalBehavior(std::string_view path);
  // The built tree of this owner, null without one.
  BehaviorGraph* graph() const { return m_pGraph.get(); }
  Task* FindTask(std::string_view id) const { return m_pGraph ? m_pGraph->FindTask(id) : nullptr; }

  // ---- Running
  bool startWhenEnabled() const { return m_bStartWhenEnabled; }
  void SetStartWhenEnabled(bool start) { m_bStartWhenEnabled = start; }
  bool pauseWhenDisabled() const { return m_bPauseWhenDisabled; }
  void SetPauseWhenDisabled(bool pause) { m_bPauseWhenDisabled = pause; }
  // Starts the tree, or resumes it when paused.
  void EnableBehavior();
  // Pauses (state kept) or stops (running tasks end) the tree.
  void DisableBehavior(bool pause = false);
  bool isRunning() const { return m_eState == State::Running; }
  bool isPaused() const { return m_eState == State::Paused; }
  // One tick when running; the manager calls it.
  TaskStatus Tick();

  // ---- Variables
  bool SetVariableValue(std::string_view name, int32_t value);
  bool SetVariableValue(std::string_view name, std::string_view value);
  bool SetVariableValue(std::string_view name, const char* value) {
    return SetVariableValue(name, std::string_view(value));
  }
  bool SetVariableValue(std::string_view name, float value);
  bool SetVariableValue(std::string_view name, bool value);
  bool SetVariableValue(std::string_view name, const Vector3& value);
  // The variable itself, null (silently) when the tree lacks it.
  const BehaviorVariable* GetVariable(std::string_view name) const;
  // The value, nothing (reported once) for a missing variable or another kind.
  std::optional<int32_t> GetIntVariable(std::string_view name) const;
  std::optional<std::string> GetStringVariable(std::string_view name) const;
  std::optional<float> GetFloatVariable(std::string_view name) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  enum class State : uint8_t { Stopped, Running, Paused };
  BehaviorVariable* VariableOf(std::string_view name, VariableKind kind, const char* action) const;
  void StopGraph();

  AssetPath m_ExternalBehaviorPath;  // as authored: { "asset": "BehaviorTree/..." }
  bool m_bStartWhenEnabled = true;
  bool m_bPauseWhenDisabled = false;

  ExternalBehaviorHandle m_pExternalBehavior;
  std::shared_ptr<BehaviorGraph> m_pGraph;
  State m_eState = State::Stopped;
  static const RegisterComponent<BehaviorTree> s_Registration;
};

// Placed in battle scenes (the match's behaviour manager).
class BehaviorManager final : public Component {
  TORVANE_COMPONENT(BehaviorManager)

  // Ticks the tree once (nothing when it is null, stopped or paused).
  TaskStatus Tick(BehaviorTree* tree);

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<BehaviorManager> s_Registration;
};

}  // namespace torvane
