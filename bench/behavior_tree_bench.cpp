// Behaviour trees: one tick of 1,000 actors' trees of 40 tasks each (target:
// under 3 us per tree tick), and the same with a conditional abort switching
// branches on every tick. A replaced global operator new counts heap
// allocations made while ticking: once warm, a tick makes none.

#include <benchmark/benchmark.h>

#include "bench/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/StandardTasks.h"

namespace {

using namespace torvane;

class BenchCondition : public Conditional {
  TORVANE_TASK(BenchCondition)
  TaskStatus OnTick() override { return Pass.Get() ? TaskStatus::Success : TaskStatus::Failure; }
  SharedBool Pass{false};
  static const RegisterTask<BenchCondition> s_Registration;
};
const RegisterTask<BenchCondition> BenchCondition::s_Registration{{{"Pass", &BenchCondition::Pass}}};

class BenchAction : public Action {
  TORVANE_TASK(BenchAction)
  void OnStart() override { m_iTicks = 0; }
  TaskStatus OnTick() override {
    Out = Out.Get() + 1.0f;
    return m_iRunTicks < 0 || ++m_iTicks <= m_iRunTicks ? TaskStatus::Running : TaskStatus::Success;
  }
  int32_t m_iRunTicks = 0;
  int32_t m_iTicks = 0;
  SharedFloat Out;
  static const RegisterTask<BenchAction> s_Registration;
};
const RegisterTask<BenchAction> BenchAction::s_Registration{{
    {"m_iRunTicks", &BenchAction::m_iRunTicks},
    {"Out", &BenchAction::Out},
}};

// 40 tasks: eight guarded branches watched by lower-priority aborts, then a
// default branch that runs for ever. "Alert" opens the first branch.
std::string TreeText() {
  std::string branches;
  for (int i = 0; i < 8; ++i) {
    const std::string pass = i == 0 ? R"({ "variable": "Alert" })" : "false";
    branches += R"({ "type": "Sequence", "abort": "LowerPriority", "children": [
        { "type": "BenchCondition", "Pass": )" +
                pass + R"( },
        { "type": "BenchAction", "Out": { "variable": "Work" } },
        { "type": "BenchAction", "m_iRunTicks": -1, "Out": { "variable": "Work" } } ] },)";
  }
  return R"({ "variables": [ { "name": "Alert", "type": "Bool" }, { "name": "Work", "type": "Float" } ],
    "root": { "type": "Selector", "children": [ )" +
         branches + R"(
      { "type": "Sequence", "children": [
        { "type": "BenchCondition", "Pass": true },
        { "type": "Inverter", "children": [ { "type": "BenchCondition" } ] },
        { "type": "ReturnSuccess", "children": [ { "type": "BenchAction" } ] },
        { "type": "BenchAction", "m_iRunTicks": -1, "Out": { "variable": "Work" } } ] } ] } })";
}

struct World {
  Engine engine;
  BehaviorManager* pManager = nullptr;
  std::vector<BehaviorTree*> pTrees;

  explicit World(int count) {
    ExternalBehaviorHandle asset = ExternalBehavior::FromJson(TreeText(), "Bench");
    pManager = GameObject::Create("Match")->AddComponent<BehaviorManager>();
    for (int i = 0; i < count && asset; ++i) {
      auto* tree = GameObject::Create("Actor")->AddComponent<BehaviorTree>();
      tree->SetExternalBehavior(asset);
      pTrees.push_back(tree);
    }
  }
  void TickAll() {
    for (BehaviorTree* tree : pTrees) pManager->Tick(tree);
  }
};

constexpr int kTrees = 1000;

void Run(benchmark::State& state, bool switchBranches) {
  World world(kTrees);
  if (world.pTrees.empty() || world.pTrees[0]->graph()->tasks().size() != 40) {
    state.SkipWithError("the bench tree did not build with 40 tasks");
    return;
  }
  bool alert = false;
  auto step = [&] {
    if (switchBranches) {
      alert = !alert;
      for (BehaviorTree* tree : world.pTrees) tree->SetVariableValue("Alert", alert);
    }
    world.TickAll();
  };
  for (int i = 0; i < 4; ++i) step();  // warm: every branch has run once
  const uint64_t before = bench::g_iAllocations.load();
  uint64_t ticks = 0;
  for (auto _ : state) {
    step();
    ++ticks;
  }
  const uint64_t allocations = bench::g_iAllocations.load() - before;
  const double treeTicks = static_cast<double>(ticks * kTrees);
  state.counters["per_tree_tick"] =
      benchmark::Counter(treeTicks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_tree_tick"] = static_cast<double>(allocations) / treeTicks;
}

void BM_ThousandTreesTickedOnce(benchmark::State& state) { Run(state, false); }
void BM_ThousandTreesSwitchingBranchesEachTick(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_ThousandTreesTickedOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandTreesSwitchingBranchesEachTick)->Unit(benchmark::kMicrosecond);

}  // namespace
