// The game's AI tasks: one tick of 1,000 roles' trees of 40 tasks each —
// weighted composites, latches and their signal, chances, AI-level and band
// conditions (target: under 2 us per tree tick). Every tick runs the tree from
// its root to its end, so each tick evaluates the whole tree's chosen paths.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actors/Role.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/bt/BehaviorTree.h"

namespace {

using namespace torvane;

// 40 tasks.
constexpr const char* kTree = R"({ "variables": [ { "name": "Level", "type": "Float" } ],
  "root": { "type": "Sequence", "children": [
    { "type": "ReturnSuccess", "children": [
      { "type": "RandomPrioritySelector", "m_pProbabilityList": [1, 2, 3, 0], "children": [
        { "type": "Sequence", "children": [
          { "type": "IsAILevel", "DistanceGreater": 0, "DistanceLess": 0.3 }, { "type": "Failure" } ] },
        { "type": "Sequence", "children": [
          { "type": "IsAILevel", "DistanceGreater": 0.3, "DistanceLess": 0.7 },
          { "type": "IsRandomProbability", "SuccessProbability": 0.5 } ] },
        { "type": "Sequence", "children": [
          { "type": "IsAILevel", "DistanceGreater": 0, "DistanceLess": 1 },
          { "type": "IsBeBlockClock", "m_bTrueDone": true } ] },
        { "type": "Success" } ] } ] },
    { "type": "ReturnSuccess", "children": [
      { "type": "TimeRandomPrioritySelector", "m_pProbabilityList": [1, 1, 1],
        "m_fMinRandomDurationTime": 0.5, "m_fMaxRandomDurationTime": 1, "children": [
        { "type": "IsTimeRandomProbability", "SuccessProbability": 0.7 },
        { "type": "IsTimeAILevelRandomProbability" },
        { "type": "IsInterruptFailureToSuccess", "id": "frame" } ] } ] },
    { "type": "Selector", "children": [
      { "type": "Sequence", "children": [
        { "type": "IsTimeInterruptFailureToSuccess", "id": "up",
          "MinRandomDurationTime": 0.2, "MaxRandomDurationTime": 0.4 },
        { "type": "Success" } ] },
      { "type": "Sequence", "children": [
        { "type": "IsTimeInterruptSuccessToFailure", "id": "down",
          "MinRandomDurationTime": 0.2, "MaxRandomDurationTime": 0.4 },
        { "type": "Failure" } ] },
      { "type": "Sequence", "children": [
        { "type": "IsRandomProbability", "SuccessProbability": 0.2 },
        { "type": "TimeInterrupt",
          "m_pIsTimeInterrupt": [ { "task": "up" }, { "task": "down" }, { "task": "frame" } ] } ] },
      { "type": "Success" } ] },
    { "type": "ReturnSuccess", "children": [
      { "type": "TimeRandomPriorityComplete", "m_pProbabilityList": [2, 1],
        "m_fMinRandomDurationTime": 0.3, "m_fMaxRandomDurationTime": 0.6, "children": [
        { "type": "IsAILevel", "DistanceGreater": 0.2, "DistanceLess": 0.9 },
        { "type": "GreaterLessMateIntConditional", "m_iGreater": 0, "m_iLess": 3 } ] } ] },
    { "type": "Sequence", "children": [
      { "type": "GreaterLessSqrFloatConditional", "DistanceGreater": 1, "DistanceLess": 10 },
      { "type": "GreaterLessRadiusSqrFloatConditional", "DistanceGreater": 1, "DistanceLess": 10 },
      { "type": "GreaterLessSqrAllConditional", "DistanceGreater": 1, "DistanceLess": 10, "Mate": true },
      { "type": "IsGameName", "m_sGameName": "Torvane" },
      { "type": "AILevelConvertToValue", "ConvertRate": 10, "ConvertBase": 2, "AILevel": { "variable": "Level" } },
      { "type": "IsMatchConditionFinish", "m_sMatchConditionFinish": "None" } ] } ] } })";

constexpr int kTrees = 1000;

struct World {
  Engine engine;
  BehaviorManager* pManager = nullptr;
  std::vector<BehaviorTree*> pTrees;

  World() {
    Random::InitState(5);
    ExternalBehaviorHandle asset = ExternalBehavior::FromJson(kTree, "BehaviorTree/Bench");
    pManager = GameObject::Create("Match")->AddComponent<BehaviorManager>();
    for (int i = 0; i < kTrees && asset; ++i) {
      GameObject* actor = GameObject::Create("Actor");
      actor->AddComponent<Role>()->m_fAILevel = static_cast<float>(i) / kTrees;
      auto* tree = actor->AddComponent<BehaviorTree>();
      tree->SetExternalBehavior(asset);
      pTrees.push_back(tree);
    }
  }
  void TickAll() {
    // One game frame: the clock moves on, then every tree ticks once.
    GameManager::m_fTime += 0.02f;
    ++GameManager::m_iTimeframeCount;
    for (BehaviorTree* tree : pTrees) pManager->Tick(tree);
  }
};

void BM_ThousandAITreesTickedOnce(benchmark::State& state) {
  World world;
  if (world.pTrees.empty() || !world.pTrees[0]->graph() || world.pTrees[0]->graph()->tasks().size() != 40) {
    state.SkipWithError("the bench tree did not build with 40 tasks");
    return;
  }
  for (int i = 0; i < 10; ++i) world.TickAll();  // warm
  uint64_t ticks = 0;
  for (auto _ : state) {
    world.TickAll();
    ++ticks;
  }
  state.counters["per_tree_tick"] = benchmark::Counter(static_cast<double>(ticks * kTrees),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ThousandAITreesTickedOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
