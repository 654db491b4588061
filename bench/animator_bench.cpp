// Animators ticking with events: the cost of one frame of 200 characters'
// animators, each with a locomotion layer whose clip fires footstep events,
// an upper-body layer with an attack cycle, and a state behaviour.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using namespace torvane;

class Footsteps : public Component {
 public:
  int m_iSteps = 0;
  int m_iHits = 0;
  void OnE(int id) { (id == 4 ? m_iHits : m_iSteps) += 1; }
  static const RegisterAnimationEvents<Footsteps> s_Events;

 protected:
  bool WantsFrameCallbacks() const override { return false; }
};
const RegisterAnimationEvents<Footsteps> Footsteps::s_Events{{{"OnE", &Footsteps::OnE}}};

class Counter : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++m_iUpdates; }
  int m_iUpdates = 0;
};
const RegisterStateMachineBehaviour<Counter> s_Counter{"BenchCounter"};

const char* const kController = R"({
  "parameters": [ { "name": "PressA", "type": "Float", "default": 1 }, { "name": "Attack", "type": "Trigger" },
                  { "name": "MovementZ", "type": "Float" } ],
  "clips": [ { "name": "Run", "length": 0.7, "loop": true,
               "events": [ { "time": 0.1, "function": "OnE", "int": 20 }, { "time": 0.45, "function": "OnE", "int": 20 } ] },
             { "name": "Fire", "length": 0.4, "events": [ { "time": 0.1, "function": "OnE", "int": 4 } ] } ],
  "layers": [
    { "name": "Base Layer", "ikPass": true,
      "states": [ { "name": "Idle", "length": 1, "loop": true, "behaviours": [ "BenchCounter" ],
                    "transitions": [ { "to": "Run", "duration": 0.15, "conditions": [ { "parameter": "MovementZ", "mode": "Greater", "threshold": 0.1 } ] } ] },
                  { "name": "Run", "clip": "Run", "behaviours": [ "BenchCounter" ],
                    "transitions": [ { "to": "Idle", "duration": 0.15, "conditions": [ { "parameter": "MovementZ", "mode": "Less", "threshold": 0.1 } ] } ] } ] },
    { "name": "UpperBody",
      "states": [ { "name": "Idle", "length": 1, "loop": true,
                    "transitions": [ { "to": "SkillA", "duration": 0.05, "conditions": [ { "parameter": "Attack", "mode": "If" } ] } ] },
                  { "name": "SkillA", "clip": "Fire", "speedParameter": "PressA",
                    "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1 } ] } ] } ] })";

void BM_AnimatorsWithEvents(benchmark::State& state) {
  Engine engine;
  std::string error;
  AnimatorControllerHandle controller = RuntimeAnimatorController::FromJson(kController, "Bench", error);
  if (!controller) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int count = static_cast<int>(state.range(0));
  std::vector<Animator*> animators;
  for (int i = 0; i < count; ++i) {
    GameObject* model = GameObject::Create("Model");
    Animator* a = model->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    model->AddComponent<Footsteps>();
    a->SetFloat("MovementZ", (i % 3) ? 1.0f : 0.0f);
    animators.push_back(a);
  }
  engine.Step();
  int frame = 0;
  for (auto _ : state) {
    // Spread the game's writes over the frames as characters do.
    Animator* a = animators[static_cast<size_t>(frame) % animators.size()];
    a->SetTrigger("Attack");
    a->SetFloat("MovementZ", (frame / 90) % 2 ? 1.0f : 0.0f);
    engine.Step();
    ++frame;
  }
  state.counters["animators"] = count;
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimatorsWithEvents)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
