/*
 * Runs an actor's tree as a small state machine (Stopped, Running, Paused) over a graph built from
 * a shared tree asset. The graph comes from Awake or from SetExternalBehavior, and a tick reaches
 * it only while the state is Running. Enable and disable events are turned into starting, pausing
 * or stopping, and StopGraph is the one place here that ends the graph's tasks. The typed setters
 * and getters share one lookup that checks name and kind before a value is touched.
 */
#include "platform/bt/BehaviorTree.h"

#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"

namespace torvane {

// ---- The tree

void BehaviorTree::SetExternalBehavior(ExternalBehaviorHandle behavior) {
  // Worked out before StopGraph, which sets m_eState to Stopped and would hide what the tree was
  // doing. A Running tree hands over to the new one even with m_bStartWhenEnabled off; a Stopped
  // one needs that flag and an active component.
  const bool shouldRun = m_eState == State::Stopped && m_bStartWhenEnabled && isActiveAndEnabled();
  const bool run = m_eState == State::Running || shouldRun;
  const State before = m_eState;
  StopGraph();
  m_pExternalBehavior = std::move(behavior);
  // The new graph has its own variables, so values set on the old one do not carry over and must
  // be set again after a swap.
  m_pGraph = m_pExternalBehavior ? m_pExternalBehavior->Instantiate(gameObject()) : nullptr;
  m_eState = State::Stopped;
  if (before == State::Paused && m_pGraph)
    m_eState = State::Paused;  // wakes when resumed
  else if (run)
    EnableBehavior();
}

bool BehaviorTree::SetExternalBehavior(std::string_view path) {
  ExternalBehaviorHandle behavior = ExternalBehavior::Load(path);
  if (!behavior) return false;
  SetExternalBehavior(std::move(behavior));
  return true;
}

// A Paused graph is stopped too, since its tasks were woken. One already Stopped is left alone, so
// OnDestroy after a stopping OnDisable does not end the tasks twice.
void BehaviorTree::StopGraph() {
  if (m_pGraph && m_eState != State::Stopped) m_pGraph->Stop();
  m_eState = State::Stopped;
}

// ---- Running

void BehaviorTree::EnableBehavior() {
  // The state stays as it was, so a component whose asset failed to load does not claim to be
  // running.
  if (!m_pGraph) return;
  m_pGraph->Awake();
  m_eState = State::Running;
}

void BehaviorTree::DisableBehavior(bool pause) {
  // Keeps a tree that never started, or has ended, from turning Paused.
  if (m_eState == State::Stopped) return;
  if (pause)
    m_eState = State::Paused;
  else
    StopGraph();
}

TaskStatus BehaviorTree::Tick() {
  if (m_eState != State::Running || !m_pGraph) return TaskStatus::Inactive;
  return m_pGraph->Tick();
}

void BehaviorTree::Awake() {
  // A tree set from code before Awake wins over the authored path.
  if (!m_pExternalBehavior && !m_ExternalBehaviorPath.empty()) {
    m_pExternalBehavior = ExternalBehavior::Load(m_ExternalBehaviorPath.path);
    m_pGraph = m_pExternalBehavior ? m_pExternalBehavior->Instantiate(gameObject()) : nullptr;
  }
}

void BehaviorTree::OnEnable() {
  if (m_bStartWhenEnabled) EnableBehavior();
}

void BehaviorTree::OnDisable() { DisableBehavior(m_bPauseWhenDisabled); }

void BehaviorTree::OnDestroy() { StopGraph(); }

// ---- Variables

BehaviorVariable* BehaviorTree::VariableOf(std::string_view name, VariableKind kind, const char* action) const {
  // Kinds must match exactly, with no conversion: SetVariableValue("Distance", 4) picks the
  // int32_t overload, so on a Float variable it is reported and returns false, while 4.0f
  // succeeds.
  const std::string tree = m_pExternalBehavior ? m_pExternalBehavior->name() : std::string("(no tree)");
  BehaviorVariable* v = m_pGraph ? m_pGraph->FindVariable(name) : nullptr;
  if (!v) {
    ReportOnce(Severity::Error, "BehaviorTree",
               tree + ": cannot " + action + " variable \"" + std::string(name) + "\": the tree has none of that name");
    return nullptr;
  }
  if (v->eKind != kind) {
    ReportOnce(Severity::Error, "BehaviorTree",
               tree + ": cannot " + action + " variable \"" + std::string(name) + "\" as " +
                   std::string(EnumNames<VariableKind>::Name(kind)) + ": it is " +
                   std::string(EnumNames<VariableKind>::Name(v->eKind)));
    return nullptr;
  }
  return v;
}

bool BehaviorTree::SetVariableValue(std::string_view name, int32_t value) {
  BehaviorVariable* v = VariableOf(name, VariableKind::Int, "set");
  if (v) v->iValue = value;
  return v != nullptr;
}

// String literals get here through the header's const char* overload. Without it they would pick
// the bool overload, because pointer to bool is a built-in conversion and beats one to
// string_view.
bool BehaviorTree::SetVariableValue(std::string_view name, std::string_view value) {
  BehaviorVariable* v = VariableOf(name, VariableKind::String, "set");
  if (v) v->sValue.assign(value);
  return v != nullptr;
}

bool BehaviorTree::SetVariableValue(std::string_view name, float value) {
  BehaviorVariable* v = VariableOf(name, VariableKind::Float, "set");
  if (v) v->fValue = value;
  return v != nullptr;
}

bool BehaviorTree::SetVariableValue(std::string_view name, bool value) {
  BehaviorVariable* v = VariableOf(name, VariableKind::Bool, "set");
  if (v) v->bValue = value;
  return v != nullptr;
}

bool BehaviorTree::SetVariableValue(std::string_view name, const Vector3& value) {
  BehaviorVariable* v = VariableOf(name, VariableKind::Vector3, "set");
  if (v) v->vValue = value;
  return v != nullptr;
}

const BehaviorVariable* BehaviorTree::GetVariable(std::string_view name) const {
  return m_pGraph ? m_pGraph->FindVariable(name) : nullptr;
}

std::optional<int32_t> BehaviorTree::GetIntVariable(std::string_view name) const {
  const BehaviorVariable* v = VariableOf(name, VariableKind::Int, "read");
  return v ? std::optional<int32_t>(v->iValue) : std::nullopt;
}

// Returns a copy, which stays valid after the tree is replaced.
std::optional<std::string> BehaviorTree::GetStringVariable(std::string_view name) const {
  const BehaviorVariable* v = VariableOf(name, VariableKind::String, "read");
  return v ? std::optional<std::string>(v->sValue) : std::nullopt;
}

std::optional<float> BehaviorTree::GetFloatVariable(std::string_view name) const {
  const BehaviorVariable* v = VariableOf(name, VariableKind::Float, "read");
  return v ? std::optional<float>(v->fValue) : std::nullopt;
}

const RegisterComponent<BehaviorTree> BehaviorTree::s_Registration{{
    {"externalBehavior", &BehaviorTree::m_ExternalBehaviorPath},
    {"startWhenEnabled", &BehaviorTree::m_bStartWhenEnabled},
    {"pauseWhenDisabled", &BehaviorTree::m_bPauseWhenDisabled},
}};

// ---- BehaviorManager

TaskStatus BehaviorManager::Tick(BehaviorTree* tree) { return tree ? tree->Tick() : TaskStatus::Inactive; }

const RegisterComponent<BehaviorManager> BehaviorManager::s_Registration{
    std::initializer_list<Field<BehaviorManager>>{}};

}  // namespace torvane
