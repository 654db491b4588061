// The animator: transitions by trigger, bool, numbers and exit time; events
// at the right frame under any speed; state behaviours; resets; controller
// assets and their errors; the IK and ragdoll state the game drives.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animator.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/PuppetMaster.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Drives animators through controllers written as JSON and checks the state, parameters, events
// and callbacks they show after a set number of frames. AnimatorTest::Make puts an animator and an
// event log on a new object; the log notes each clip event with the clip time and game time at
// which it came. State behaviours write to a global log that SetUp empties, so their order across
// states can be compared as one list. A second fixture points Resources at the test data and
// checks loaded controllers and the parts of a soldier template. The last tests step recoil and
// ragdoll components, which need no controller.
constexpr float kFrame = 1.0f / 30.0f;

// Checked while compiling, so the hash must be usable in constant expressions. The cast is needed
// because hashes are signed 32-bit values and this one has its top bit set, which makes it
// negative.
static_assert(Animator::StringToHash("123456789") == static_cast<int32_t>(0xCBF43926u),
              "state hashes are the CRC-32 of the name");

// Records what the clips and the IK pass send to the animator's object.
class EventLog : public Component {
 public:
  // One received event: the id from the clip, the layer 0 clip time when the handler ran, and the
  // game time of that frame. Timing tests compare the two times with each other.
  struct Entry {
    int id;
    float normalizedTime;
    float gameTime;
  };
  std::vector<Entry> events;
  std::vector<int> ikLayers;
  std::vector<std::string> marks;
  // An arbitrary point that the IK handler passes on, so finding it in the animator later shows
  // that the handler ran.
  Vector3 lookAt{1, 2, 3};
  // Run inside an event, to try the animator's guards.
  std::function<void()> onEvent;

  // Records the event before running onEvent, so the entry is kept even when the hook switches off
  // or changes the object. The object must have an Animator, since its state is read without a
  // check.
  void OnE(int id) {
    const Animator* a = GetComponent<Animator>();
    events.push_back({id, a->GetCurrentAnimatorStateInfo(0).normalizedTime, Time::time()});
    if (onEvent) onEvent();
  }
  // Notes which layer the IK pass ran for and writes the look-at values back to the animator from
  // inside its own step.
  void OnAnimatorIK(int layer) {
    ikLayers.push_back(layer);
    GetComponent<Animator>()->SetLookAtPosition(lookAt);
    GetComponent<Animator>()->SetLookAtWeight(1.0f);
  }
  void Mark(const std::string& s) { marks.push_back(s); }
  static const RegisterAnimationEvents<EventLog> s_Events;
};
// Maps the function names used in clips to methods. The handlers take different arguments: OnE
// gets the event's int, Mark its string, and OnAnimatorIK the layer index.
const RegisterAnimationEvents<EventLog> EventLog::s_Events{{
    {"OnE", &EventLog::OnE},
    {"OnAnimatorIK", &EventLog::OnAnimatorIK},
    {"Mark", &EventLog::Mark},
}};

// A derived receiver that replaces one handler of its registered base.
class LoudEventLog : public EventLog {
 public:
  int loud = 0;
  void OnLoud(int) { ++loud; }
  // Naming EventLog as the second argument links its table to this one, so names not listed here
  // are still found there.
  static const RegisterAnimationEvents<LoudEventLog, EventLog> s_LoudEvents;
};
// Lists only the replaced name. "OnE" now reaches OnLoud and no longer EventLog::OnE, while "Mark"
// and "OnAnimatorIK" come from the base table.
const RegisterAnimationEvents<LoudEventLog, EventLog> LoudEventLog::s_LoudEvents{{{"OnE", &LoudEventLog::OnLoud}}};

// State behaviour that writes "Enter X" / "Exit X" for the states named in kNames.
std::vector<std::string> g_Log;
const char* const kNames[] = {"Idle", "A", "B", "C", "Attack", "Run"};
// A state info can be asked whether it has a given name, so the name is found by trying the known
// ones in turn. A state missing from kNames is logged as "?"; add new state names there.
std::string NameOf(const AnimatorStateInfo& info) {
  for (const char* n : kNames)
    if (info.IsName(n)) return n;
  return "?";
}
// The enter and exit lines of all instances go to the one global log, while the update count
// belongs to the single instance, which a test fetches with GetBehaviour.
class LogBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
    g_Log.push_back("Enter " + NameOf(info));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { g_Log.push_back("Exit " + NameOf(info)); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  int updates = 0;
};
// Registers the class under the name that the JSON lists in "behaviours". Controllers that use the
// name are refused as having an unknown behaviour without it.
const RegisterStateMachineBehaviour<LogBehaviour> s_LogBehaviour{"TestLog"};

// Behaviours that pull the rug out from under the animator.
AnimatorControllerHandle g_SwapTo;
// Replaces the controller while the animator is still in the middle of leaving a state. The test
// fills g_SwapTo before the exit happens.
class SwapOnExit : public StateMachineBehaviour {
 public:
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { a.SetRuntimeAnimatorController(g_SwapTo); }
};
const RegisterStateMachineBehaviour<SwapOnExit> s_SwapOnExit{"TestSwapOnExit"};
// Destroys the object that owns the animator from inside the animator's callback. The reference a
// must not be used after that call.
class DestroyOnEnter : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { DestroyImmediate(a.gameObject()); }
};
const RegisterStateMachineBehaviour<DestroyOnEnter> s_DestroyOnEnter{"TestDestroyOnEnter"};

// States whose behaviours have no OnStateUpdate are not called each update:
// an inherited or private override must still count as one.
class InheritsUpdate : public LogBehaviour {};
// The override is private because a class's members are private by default; it has to be detected
// all the same, since it is still called through the base class.
class PrivateUpdate : public StateMachineBehaviour {
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {}
};
static_assert(detail::OverridesStateUpdate<LogBehaviour>());
static_assert(detail::OverridesStateUpdate<InheritsUpdate>());
static_assert(detail::OverridesStateUpdate<PrivateUpdate>());
// The negative cases matter as much: a check that was true for everything would pass the three
// lines above and fail here.
static_assert(!detail::OverridesStateUpdate<SwapOnExit>());
static_assert(!detail::OverridesStateUpdate<StateMachineBehaviour>());

// Uses a non-fatal check because a fatal gtest assertion returns without a value and cannot be
// used here. On a parse error the error text is reported and an empty handle goes back to the
// caller.
AnimatorControllerHandle MakeController(const std::string& json) {
  std::string error;
  AnimatorControllerHandle c = RuntimeAnimatorController::FromJson(json, "Test", error);
  EXPECT_TRUE(c) << error;
  return c;
}

class AnimatorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is global and outlives a test, so entries from an earlier test would otherwise show
    // up in this one's comparisons.
    g_Log.clear();
  }
  // Log must be EventLog or derive from it, since it is kept in m_pLog. Each call makes a new
  // object and points m_pObject and m_pLog at it; an object from an earlier call is not destroyed
  // and keeps playing, so tests that call this twice keep their own pointers.
  template <class Log = EventLog>
  Animator* Make(const std::string& json) {
    m_pObject = GameObject::Create("Model");
    Animator* a = m_pObject->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(MakeController(json));
    m_pLog = m_pObject->AddComponent<Log>();
    return a;
  }
  GameObject* m_pObject = nullptr;
  EventLog* m_pLog = nullptr;
};

// Idle leaves by trigger or by bool, Attack only by its exit time, and Run only when Moving turns
// false. Run has no transition on the trigger, which the test of an unused trigger relies on. The
// order of the parameters matters too: Mode is expected at index 3.
const char* const kLocomotion = R"({
  "parameters": [ { "name": "IdleToAttack", "type": "Trigger" }, { "name": "Moving", "type": "Bool" },
                  { "name": "Speed", "type": "Float" }, { "name": "Mode", "type": "Int" } ],
  "states": [
    { "name": "Idle", "length": 1, "loop": true,
      "transitions": [ { "to": "Attack", "duration": 0, "conditions": [ { "parameter": "IdleToAttack", "mode": "If" } ] },
                       { "to": "Run", "duration": 0, "conditions": [ { "parameter": "Moving", "mode": "If" } ] } ] },
    { "name": "Attack", "length": 0.5,
      "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1 } ] },
    { "name": "Run", "length": 0.8, "loop": true,
      "transitions": [ { "to": "Idle", "duration": 0, "conditions": [ { "parameter": "Moving", "mode": "IfNot" } ] } ] } ] })";

TEST_F(AnimatorTest, TriggerStartsTheAttackAndExitTimeReturnsToIdle) {
  Animator* a = Make(kLocomotion);
  Frames(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));

  a->SetTrigger("IdleToAttack");
  Frames(1);
  // The transition has duration 0, so the new state is already current in the frame that takes the
  // trigger.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_FALSE(a->IsTriggerSet(Animator::StringToHash("IdleToAttack"))) << "the transition uses the trigger up";

  // A 0.5 s clip: the exit time 1 is reached after 15 frames, then 0.1 s of blending.
  int framesInAttack = 0;
  // The bound of 100 frames keeps a broken exit time from hanging the test; the count then fails
  // the check below.
  while (!a->IsInTransition(0) && framesInAttack < 100) {
    Frames(1);
    ++framesInAttack;
  }
  EXPECT_NEAR(framesInAttack, 15, 1);
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));
  // While blending, the state being left stays the current one and the target is reported as the
  // next. They swap over only when the blend ends.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  // The 0.1 s blend takes three frames; the fourth gives room for rounding.
  Frames(4);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).IsName("Idle")) << "no next state outside a transition";
}

TEST_F(AnimatorTest, BoolTransitionsBothWays) {
  Animator* a = Make(kLocomotion);
  Frames(1);
  a->SetBool("Moving", true);
  Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  EXPECT_TRUE(a->GetBool("Moving"));
  Frames(10);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run")) << "a bool keeps holding, unlike a trigger";
  a->SetBool("Moving", false);
  Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilATransitionTakesIt) {
  Animator* a = Make(kLocomotion);
  a->SetBool("Moving", true);
  Frames(2);
  a->SetTrigger("IdleToAttack");  // Run has no transition on it
  Frames(5);
  EXPECT_TRUE(a->IsTriggerSet(Animator::StringToHash("IdleToAttack")));
  a->SetBool("Moving", false);
  // Run first goes to Idle and Idle then goes to Attack, so two frames are allowed for the two
  // transitions. The trigger has stayed set since Run, and Idle's transition takes it.
  Frames(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  a->ResetTrigger("IdleToAttack");
}

TEST_F(AnimatorTest, WrongKindsAndUnknownNamesChangeNothing) {
  Animator* a = Make(kLocomotion);
  // Each write has the wrong kind for its parameter or names one that does not exist. The
  // parameters must keep their defaults, and reading the unknown one gives 0 instead of failing.
  a->SetFloat("Moving", 1.0f);
  a->SetBool("Speed", true);
  a->SetInteger("Nothing", 3);
  a->SetTrigger("Moving");
  EXPECT_FALSE(a->GetBool("Moving"));
  EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(a->GetInteger("Nothing"), 0);
  a->SetFloat(Animator::StringToHash("Speed"), 2.5f);
  EXPECT_EQ(a->GetFloat("Speed"), 2.5f);
  // Fatal, because the next line indexes the fourth parameter. The list keeps the order of the
  // asset.
  ASSERT_EQ(a->parameterCount(), 4);
  EXPECT_EQ(a->parameters()[3].type, AnimatorControllerParameterType::Int);
}

// One comparison of a parameter with a threshold. The field moves tells whether Idle is expected
// to go to Run.
struct ConditionCase {
  const char* name;
  const char* type;
  const char* mode;
  float threshold;
  float value;
  bool moves;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds a controller whose single transition has the condition under test. std::to_string writes
// the threshold as a decimal, such as 0.100000 or 3.000000, so an Int condition must accept a
// threshold with a decimal point.
TEST_P(AnimatorConditionTest, NumberConditions) {
  const ConditionCase& c = GetParam();
  const std::string json = std::string(R"({ "parameters": [ { "name": "P", "type": ")") + c.type + R"(" } ],
    "states": [ { "name": "Idle", "length": 1, "loop": true,
                  "transitions": [ { "to": "Run", "duration": 0,
                                     "conditions": [ { "parameter": "P", "mode": ")" +
                           c.mode + R"(", "threshold": )" + std::to_string(c.threshold) + R"( } ] } ] },
                { "name": "Run", "length": 1, "loop": true } ] })";
  Animator* a = Make(json);
  if (std::string(c.type) == "Float")
    a->SetFloat("P", c.value);
  else
    a->SetInteger("P", static_cast<int32_t>(c.value));
  Frames(2);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("Run"), c.moves);
}

// The case with 0.5 against 0.5 pins down that Greater is strict: an equal value does not move.
// The Int rows pair each equality mode with a value that decides it, 3 against 3 and 4 against 3.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"FloatGreater", "Float", "Greater", 0.1f, 0.5f, true},
                                           ConditionCase{"FloatNotGreater", "Float", "Greater", 0.5f, 0.5f, false},
                                           ConditionCase{"FloatLess", "Float", "Less", 0.1f, -1.0f, true},
                                           ConditionCase{"IntGreater", "Int", "Greater", 2.0f, 3.0f, true},
                                           ConditionCase{"IntEquals", "Int", "Equals", 3.0f, 3.0f, true},
                                           ConditionCase{"IntNotEquals", "Int", "Equals", 3.0f, 4.0f, false},
                                           ConditionCase{"IntNotEqual", "Int", "NotEqual", 3.0f, 4.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- events ----

struct SpeedCase {
  const char* name;
  // The two speeds multiply: the clip runs at animatorSpeed times stateSpeed.
  float animatorSpeed;
  float stateSpeed;
};

class AnimatorEventTimingTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorEventTimingTest, EventAtHalfOfAOneSecondClipFiresOnceOnTheFrameThatPassesIt) {
  const SpeedCase& c = GetParam();
  Animator* a = Make(R"({ "states": [ { "name": "Attack", "length": 1, "speed": )" + std::to_string(c.stateSpeed) +
                     R"(, "events": [ { "time": 0.5, "function": "OnE", "int": 7 } ] } ] })");
  a->SetSpeed(c.animatorSpeed);
  // Two seconds are enough for the slowest case: at speed 0.3 the clip reaches 0.6, past the event
  // at 0.5. The clip does not loop, so the faster cases run beyond its end without firing the
  // event again.
  Frames(60);
  ASSERT_EQ(m_pLog->events.size(), 1u);
  const float rate = c.animatorSpeed * c.stateSpeed;
  const EventLog::Entry& e = m_pLog->events[0];
  EXPECT_EQ(e.id, 7);
  // The state started on the first frame: the frame at game time t covers
  // the clip from t x rate to (t + frame) x rate.
  EXPECT_GE(e.normalizedTime, 0.5f);
  // Takes the frame's own step back off, so the clip was still before 0.5 when the frame began.
  // With the check above, this pins the event to the single frame that passes it. At speed 1 the
  // step is 0.033 of the clip, at speed 2 it is 0.067.
  EXPECT_LT(e.normalizedTime - kFrame * rate, 0.5f);
  // The frame that fires it covers 0.5 s of game time at speed 1, 0.25 s at speed 2.
  const float seconds = 0.5f / rate;
  // The event's moment must lie inside the frame that fired it. At speed 0.3 that moment is 0.5 /
  // 0.3 = 1.67 s. The small tolerance covers rounding in the summed frame times.
  EXPECT_LE(e.gameTime, seconds + 1e-4f);
  EXPECT_GE(e.gameTime + kFrame, seconds - 1e-4f);
}

// The two doubled cases give the same rate by different routes, once through the animator and once
// through the state.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorEventTimingTest,
                         ::testing::Values(SpeedCase{"Normal", 1.0f, 1.0f}, SpeedCase{"AnimatorTwice", 2.0f, 1.0f},
                                           SpeedCase{"StateTwice", 1.0f, 2.0f}, SpeedCase{"Slow", 0.3f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryPassInOrder) {
  // The events are listed with 0.6 before 0.25 on purpose: they must fire by time, not in the
  // order of the asset.
  Animator* a = Make(R"({ "states": [ { "name": "Walk", "length": 1, "loop": true,
      "events": [ { "time": 0.6, "function": "OnE", "int": 2 }, { "time": 0.25, "function": "OnE", "int": 1 } ] } ] })");
  Frames(93);  // 3.1 s
  std::vector<int> ids;
  for (const auto& e : m_pLog->events) ids.push_back(e.id);
  // Three full passes give three pairs. The fourth pass has reached only 0.1, before its first
  // event at 0.25.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 2, 1, 2}));

  // Fast enough that a frame covers a good share of a pass: still once per pass.
  m_pLog->events.clear();
  // At speed 9 one frame covers 0.3 of the clip. Going from about 3.1 to 12.1, the clip passes
  // each of the two events nine times, 18 in all, even where one frame runs over the end of a
  // pass.
  a->SetSpeed(9.0f);
  Frames(30);  // 9 passes
  EXPECT_EQ(m_pLog->events.size(), 18u);
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryAndEveryLoop) {
  Make(R"({ "states": [ { "name": "Walk", "length": 0.45, "loop": true,
      "events": [ { "time": 0, "function": "Mark", "string": "step" } ] } ] })");
  Frames(1);
  EXPECT_EQ(m_pLog->marks, std::vector<std::string>{"step"});
  // A pass lasts 13.5 frames, so the loop point can fall inside a frame. The event at time 0 must
  // be found there as well, not only when a frame starts exactly at the beginning.
  Frames(19);  // passes start at 0, 0.45 s (frame 14) and 0.9 s (frame 27)
  EXPECT_EQ(m_pLog->marks.size(), 2u);
  Frames(10);
  EXPECT_EQ(m_pLog->marks.size(), 3u);
}

TEST_F(AnimatorTest, PlayPastAnEventSkipsItAndPlayAtItFiresIt) {
  Animator* a = Make(R"({ "states": [ { "name": "Idle", "length": 1, "loop": true },
      { "name": "Attack", "length": 1, "events": [ { "time": 0.5, "function": "OnE", "int": 4 } ] } ] })");
  Frames(1);
  // Starts at 0.6, beyond the event at 0.5, so the stretch that was jumped over must not fire.
  a->Play("Attack", 0, 0.6f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "Play takes effect at the next update";
  Frames(30);
  EXPECT_TRUE(m_pLog->events.empty());
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));

  a->Play("Attack");  // already playing: goes on, no restart
  Frames(1);
  // The clip was started at 0.6 and has run for about a second, so it stands near 1.6. A restart
  // would have put it close to 0. The time of a clip that does not loop goes on growing past 1.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

  // A time given explicitly moves the state even though it is already playing, unlike the call
  // without one above.
  a->Play("Attack", 0, 0.5f);
  Frames(1);
  EXPECT_EQ(m_pLog->events.size(), 1u) << "the time played at belongs to the window";
  Frames(30);
  EXPECT_EQ(m_pLog->events.size(), 1u);

  // Addresses the state by the hash of its full path and passes -1 for the layer. Starting from 0,
  // the thirty frames pass 0.5 and add the second event.
  a->Play(Animator::StringToHash("Base Layer.Attack"), -1, 0.0f);
  Frames(30);
  EXPECT_EQ(m_pLog->events.size(), 2u);
}

TEST_F(AnimatorTest, NegativeSpeedPlaysBackwardsThroughItsEvents) {
  Animator* a = Make(R"({ "states": [ { "name": "Idle", "length": 1, "loop": true },
      { "name": "BeBlock", "length": 1, "speed": -1,
        "events": [ { "time": 0.2, "function": "OnE", "int": 1 }, { "time": 0.7, "function": "OnE", "int": 2 } ] } ] })");
  Frames(1);
  a->Play("BeBlock", 0, 0.9f);
  // About a second backwards from 0.9 passes 0.7 first and then 0.2, and ends just below 0.
  Frames(30);
  ASSERT_EQ(m_pLog->events.size(), 2u);
  EXPECT_EQ(m_pLog->events[0].id, 2);
  EXPECT_EQ(m_pLog->events[1].id, 1);
  // The time is not held at 0 when a clip runs backwards past its start.
  EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, SpeedParameterZeroHoldsTheState) {
  Animator* a = Make(R"({ "parameters": [ { "name": "PressA", "type": "Float", "default": 1 } ],
      "states": [ { "name": "Attack", "length": 0.5, "speedParameter": "PressA" } ] })");
  Frames(3);
  a->SetFloat("PressA", 0.0f);
  // Read after the parameter is set to 0 and before any frame runs. The later comparison is exact,
  // because a held clip must not move at all.
  const float held = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  Frames(20);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
  // The reported length is the clip's length divided by its speed, so 0.5 s at speed 0 is
  // infinite. Setting the parameter back to 1 gives 0.5 again without a frame in between.
  EXPECT_TRUE(std::isinf(a->GetCurrentAnimatorStateInfo(0).length));
  a->SetFloat("PressA", 1.0f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
}

TEST_F(AnimatorTest, EventsGoToEnabledReceiversAndADerivedTableReplacesItsBase) {
  Animator* a = Make<LoudEventLog>(R"({ "states": [ { "name": "Walk", "length": 1, "loop": true,
      "events": [ { "time": 0.1, "function": "OnE", "int": 1 }, { "time": 0.2, "function": "Mark", "string": "x" } ] } ] })");
  // The cast holds because Make was told to create a LoudEventLog.
  auto* loud = static_cast<LoudEventLog*>(m_pLog);
  Frames(10);
  EXPECT_EQ(loud->loud, 1);
  EXPECT_TRUE(loud->events.empty()) << "OnE is the derived class's";
  EXPECT_EQ(loud->marks.size(), 1u) << "Mark is inherited";
  loud->SetEnabled(false);
  // A full second passes the events again, so an unchanged count shows that the disabled receiver
  // was skipped. The animator itself must stay enabled.
  Frames(30);
  EXPECT_EQ(loud->loud, 1);
  EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(AnimatorTest, EventsFollowReceiversAddedAndRemovedOnTheWay) {
  // The clip has no events, so the sends made by hand below are the only ones and the counts stay
  // exact. Send returns how many receivers handled the event.
  Make(R"({ "states": [ { "name": "Idle", "length": 1, "loop": true } ] })");
  AnimationEvent e;
  e.functionName = "OnE";
  EventLog* first = m_pLog;
  EXPECT_EQ(AnimationEvents::Send(*m_pObject, e), 1);

  // Added between sends: heard by the next one.
  EventLog* second = m_pObject->AddComponent<EventLog>();
  EXPECT_EQ(AnimationEvents::Send(*m_pObject, e), 2);

  // Added by a handler during a send: heard by that same send.
  EventLog* third = nullptr;
  // The handler runs in each send, so the test on third makes sure that only one receiver is
  // added. The send under way then counts first, second and third: 3.
  first->onEvent = [&] {
    if (!third) third = m_pObject->AddComponent<EventLog>();
  };
  EXPECT_EQ(AnimationEvents::Send(*m_pObject, e), 3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->events.size(), 1u);

  // Destroyed at once by an earlier handler: not called, and the rest still are.
  first->onEvent = [&] {
    // std::exchange clears the pointer before the component is destroyed, so a later send does not
    // destroy it again. The hook belongs to the first receiver, so the second is gone before its
    // turn.
    if (second) DestroyImmediate(std::exchange(second, nullptr));
  };
  EXPECT_EQ(AnimationEvents::Send(*m_pObject, e), 2);
  EXPECT_EQ(third->events.size(), 2u);
  // The first receiver has heard the four sends so far. The third has heard two, the one that
  // added it and this one.
  EXPECT_EQ(first->events.size(), 4u);

  // Many receivers on one object: all of them, however many.
  first->onEvent = nullptr;
  for (int i = 0; i < 6; ++i) m_pObject->AddComponent<EventLog>();
  EXPECT_EQ(AnimationEvents::Send(*m_pObject, e), 8);
  // The first, the third and the six new ones make eight. The same send is repeated to show that
  // the count holds when nothing has changed since the one before.
  EXPECT_EQ(AnimationEvents::Send(*m_pObject, e), 8);
}

// ---- behaviours ----

TEST_F(AnimatorTest, BehavioursEnterTheNextStateBeforeTheSourceExits) {
  Animator* a = Make(R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "states": [ { "name": "A", "length": 1, "loop": true, "behaviours": [ "TestLog" ],
                    "transitions": [ { "to": "B", "duration": 0.2, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
                  { "name": "B", "length": 1, "loop": true, "behaviours": [ "TestLog" ],
                    "transitions": [ { "to": "C", "duration": 0, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
                  { "name": "C", "length": 1, "loop": true, "behaviours": [ "TestLog" ] } ] })");
  Frames(3);
  EXPECT_EQ(g_Log, std::vector<std::string>{"Enter A"});
  a->SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(g_Log, (std::vector<std::string>{"Enter A", "Enter B"}));
  EXPECT_TRUE(a->IsInTransition(0));
  // Seven frames are 0.23 s, just past the 0.2 s blend, and A's exit comes only when the blend
  // ends. B also waits on Go but does not leave, because the first transition has used the trigger
  // up.
  Frames(7);  // 0.2 s
  EXPECT_EQ(g_Log, (std::vector<std::string>{"Enter A", "Enter B", "Exit A"}));

  g_Log.clear();
  a->SetTrigger("Go");  // instant transition
  Frames(1);
  // Even without a blend the new state enters before the old one exits.
  EXPECT_EQ(g_Log, (std::vector<std::string>{"Enter C", "Exit B"}));

  g_Log.clear();
  a->Play("A");
  Frames(1);
  // A jump by Play has the opposite order from a transition: the old state exits first, then the
  // new one enters.
  EXPECT_EQ(g_Log, (std::vector<std::string>{"Exit C", "Enter A"}));
  EXPECT_GT(a->GetBehaviour<LogBehaviour>(0, Animator::StringToHash("A"))->updates, 0);
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
  const std::string json = R"({ "states": [ { "name": "A", "length": 1, "behaviours": [ "TestLog" ] } ] })";
  Animator* first = Make(json);
  Animator* second = Make(json);
  const int32_t a = Animator::StringToHash("A");
  // Two null results would compare equal, so this also shows that a behaviour was found on each
  // animator.
  EXPECT_NE(first->GetBehaviour<LogBehaviour>(0, a), second->GetBehaviour<LogBehaviour>(0, a));
}

TEST_F(AnimatorTest, CallbacksThatResetOrDestroyTheAnimatorStopItsStep) {
  // Must be filled before either animator leaves state A, since the behaviour reads it at that
  // moment.
  g_SwapTo = MakeController(R"({ "states": [ { "name": "Idle", "length": 1 } ] })");
  Animator* a = Make(R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "states": [ { "name": "A", "length": 1, "loop": true, "behaviours": [ "TestSwapOnExit", "TestLog" ],
                    "transitions": [ { "to": "B", "duration": 0, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
                  { "name": "B", "length": 1, "behaviours": [ "TestDestroyOnEnter" ] } ] })");
  Frames(1);
  a->SetTrigger("Go");
  Frames(1);  // B enters (and destroys the object), and the step stops there
  // The single entry is "Enter A". B's enter callback runs before A's exit and destroys the
  // object, so neither "Exit A" nor the controller swap may follow. The three frames after it show
  // that the engine goes on without the object.
  EXPECT_TRUE(g_Log.size() == 1u);
  Frames(3);

  // An exit that swaps the controller mid-step.
  Animator* b = Make(R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "states": [ { "name": "A", "length": 1, "loop": true, "behaviours": [ "TestSwapOnExit", "TestLog" ],
                    "transitions": [ { "to": "C", "duration": 0, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
                  { "name": "C", "length": 1 } ] })");
  Frames(1);
  b->SetTrigger("Go");
  // Here C has no behaviours, so the step reaches A's exit, where the controller is replaced. The
  // animator must drop the transition it was making and start the new controller in its first
  // state, Idle.
  Frames(2);
  EXPECT_EQ(b->runtimeAnimatorController(), g_SwapTo);
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The handle is global; letting go of it here keeps the controller from living on until the
  // program ends.
  g_SwapTo.reset();
}

TEST_F(AnimatorTest, EventHandlerThatDeactivatesItsObjectIsSafe) {
  Animator* a = Make(R"({ "states": [ { "name": "Walk", "length": 1, "loop": true,
      "events": [ { "time": 0.1, "function": "OnE", "int": 1 }, { "time": 0.1, "function": "OnE", "int": 2 } ] } ] })");
  // Both events have the same time, so they fall in the same frame and the first handler switches
  // the object off before the second is sent.
  m_pLog->onEvent = [this] { m_pObject->SetActive(false); };
  Frames(10);
  ASSERT_EQ(m_pLog->events.size(), 1u) << "the second event waits for the object to come back";
  m_pLog->onEvent = nullptr;
  m_pObject->SetActive(true);
  // The clip starts from 0 again and passes 0.1, so both events fire: one from before plus two
  // makes three.
  Frames(10);
  EXPECT_EQ(m_pLog->events.size(), 3u) << "reset to its start when it came back";
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

// ---- resets, enabling, layers, controllers ----

TEST_F(AnimatorTest, DeactivatingTheObjectResetsUnlessToldToKeepState) {
  // Each round makes its own object, so the second does not inherit state from the first.
  for (bool keep : {false, true}) {
    Animator* a = Make(kLocomotion);
    a->SetKeepAnimatorStateOnDisable(keep);
    a->SetBool("Moving", true);
    Frames(3);
    m_pObject->SetActive(false);
    // Switched off and on with no frame between, so the reset or the kept state must show at once.
    // Without keeping, the animator is back in Idle and Moving has its default, false.
    m_pObject->SetActive(true);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("Run"), keep);
    EXPECT_EQ(a->GetBool("Moving"), keep);
  }
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndUpdateStepsItByHand) {
  Animator* a = Make(kLocomotion);
  Frames(3);
  const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  a->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "switching the component off keeps its state";
  // Stepping by hand works although the component is disabled. Idle is 1 s long, so 0.25 s adds
  // exactly 0.25 to the normalized time.
  a->Update(0.25f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 0.25f, 1e-5f);
  a->SetEnabled(true);
  a->Rebind();
  // Rebind takes effect at once, without waiting for a frame.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, LayersKeepWeightsAndFireEventsAtWeightZero) {
  Animator* a = Make(R"({ "layers": [
      { "name": "Base Layer", "states": [ { "name": "Idle", "length": 1, "loop": true } ] },
      { "name": "FullBody", "weight": 0, "ikPass": true,
        "states": [ { "name": "Idle", "length": 1, "loop": true },
                    { "name": "SkillV", "length": 1, "events": [ { "time": 0.3, "function": "OnE", "int": 17 } ] } ] } ] })");
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerIndex("FullBody"), 1);
  EXPECT_EQ(a->GetLayerWeight(1), 0.0f);
  a->SetLayerWeight(1, 0.5f);
  EXPECT_EQ(a->GetLayerWeight(1), 0.5f);
  // The weight goes back to 0 before the state plays, so the event below comes from a layer that
  // adds nothing to the pose.
  a->SetLayerWeight(1, 0.0f);
  a->Play("SkillV");  // the first layer that has it
  Frames(15);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("SkillV"));
  ASSERT_EQ(m_pLog->events.size(), 1u);
  EXPECT_EQ(m_pLog->events[0].id, 17);
  EXPECT_FALSE(m_pLog->ikLayers.empty());
  // Only FullBody asks for the IK pass, so layer 0 must not appear although it plays too.
  for (int layer : m_pLog->ikLayers) EXPECT_EQ(layer, 1) << "only layers with the IK pass";
  EXPECT_EQ(a->lookAtPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(a->lookAtWeight(), 1.0f);
}

TEST_F(AnimatorTest, AnimatorWithoutControllerIsInert) {
  GameObject* go = GameObject::Create("Empty");
  Animator* a = go->AddComponent<Animator>();
  // The calls on an animator without a controller must do nothing, and the getters below give
  // neutral values: no layers, no transition and a name hash of 0.
  a->SetTrigger("X");
  a->Play("Idle");
  Frames(3);
  EXPECT_EQ(a->layerCount(), 0);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

// ---- controller assets ----

struct BadController {
  const char* name;
  const char* json;
  // A part of the expected message. Where the fault has a place in the document, it is given as a
  // path with indices counted from 0.
  const char* error;
};

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerErrorTest, IsRefusedWithThePlace) {
  std::string error;
  EXPECT_FALSE(RuntimeAnimatorController::FromJson(GetParam().json, "Bad", error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The table covers syntax, unknown names, unsuitable types, bad values and duplicates. A
// transition needs a condition or an exit time, because with neither it could not fire. An event
// at 2 s in a 1 s clip is refused when loading, not skipped while playing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrorTest,
    ::testing::Values(
        BadController{"Malformed", R"({ "states": [ )", "malformed JSON"},
        BadController{"UnknownKey", R"({ "states": [ { "name": "A" } ], "bogus": 1 })", "bogus: unknown key"},
        BadController{"UnknownState",
                      R"({ "states": [ { "name": "A", "transitions": [ { "to": "B", "hasExitTime": true } ] } ] })",
                      "states[0].transitions[0].to: unknown state \"B\""},
        BadController{
            "UnknownParameter",
            R"({ "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "X", "mode": "If" } ] } ] } ] })",
            "conditions[0].parameter: unknown parameter \"X\""},
        BadController{
            "ModeDoesNotSuit",
            R"({ "parameters": [ { "name": "B", "type": "Bool" } ], "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "B", "mode": "Greater" } ] } ] } ] })",
            "does not suit parameter \"B\""},
        BadController{"NeverFires", R"({ "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] })",
                      "needs an exit time"},
        BadController{"EventOutsideClip",
                      R"({ "states": [ { "name": "A", "length": 1, "events": [ { "time": 2, "function": "F" } ] } ] })",
                      "events[0].time: outside the clip"},
        BadController{"ZeroLength",
                      R"({ "clips": [ { "name": "C", "length": 0 } ], "states": [ { "name": "A", "clip": "C" } ] })",
                      "clips[0].length: must be above 0"},
        BadController{"UnknownClip", R"({ "states": [ { "name": "A", "clip": "C" } ] })", "unknown clip \"C\""},
        BadController{"UnknownBehaviour", R"({ "states": [ { "name": "A", "behaviours": [ "Nope" ] } ] })",
                      "unknown state behaviour \"Nope\""},
        BadController{"StateTwice", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "state \"A\" twice"},
        BadController{
            "SpeedParameterNotFloat",
            R"({ "parameters": [ { "name": "I", "type": "Int" } ], "states": [ { "name": "A", "speedParameter": "I" } ] })",
            "must be a Float"},
        BadController{
            "TriggerDefault",
            R"({ "parameters": [ { "name": "T", "type": "Trigger", "default": true } ], "states": [ { "name": "A" } ] })",
            "a trigger has no default"},
        BadController{"NoLayers", R"({ "layers": [] })", "needs at least one layer"},
        BadController{"NotAnObject", R"([1, 2])", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

class AnimatorAssetTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Comes after the base set-up and points the shared resource root at the test data. The macro
    // has to be a string literal, as it is joined to the text after it.
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/animation");
  }
  void TearDown() override {
    // The root is shared by the whole process, so it is put back for the tests that follow.
    Resources::SetRoot("resources");
    EngineTest::TearDown();
  }
};

TEST_F(AnimatorAssetTest, BrokenAndCyclicAssetsGiveClearErrors) {
  EXPECT_FALSE(RuntimeAnimatorController::Load("Animator/Broken"));
  // For a loaded asset the message also names the file, in front of the place inside it.
  EXPECT_NE(RuntimeAnimatorController::LastError().find("Broken.json: states[0].transitions[0].to: unknown state"),
            std::string::npos)
      << RuntimeAnimatorController::LastError();
  EXPECT_FALSE(RuntimeAnimatorController::Load("Animator/Loop"));
  // Assets that build on each other must end in an error and not in endless loading.
  EXPECT_NE(RuntimeAnimatorController::LastError().find("refer to each other"), std::string::npos)
      << RuntimeAnimatorController::LastError();
  EXPECT_FALSE(RuntimeAnimatorController::Load("Animator/Missing"));
  // A name that climbs out of the resource root is refused.
  EXPECT_FALSE(RuntimeAnimatorController::Load("../Animator/Soldier"));
}

TEST_F(AnimatorAssetTest, TemplateAnimatorPlaysItsControllerAndFindsItsBones) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* soldier = Instantiate(*t);
  ASSERT_TRUE(soldier);
  Transform* model = soldier->transform()->Find("Model");
  Animator* a = model->gameObject()->GetComponent<Animator>();
  ASSERT_TRUE(a && a->hasController());
  // The log goes on the model, next to the animator, because events are sent to the animator's own
  // object and not to the soldier above it.
  EventLog* log = model->gameObject()->AddComponent<EventLog>();

  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), model->Find("Hips/Spine/Head"));
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftFoot), model->Find("Hips/LeftFoot"));
  // The template maps no chest, and an unmapped bone gives null instead of a nearby one.
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Chest), nullptr);
  EXPECT_TRUE(a->isHuman());
  // Bones are children of the model and go where it goes.
  soldier->transform()->SetPosition({10, 0, 0});
  // Only the soldier's root was moved, and no frame has run: the head's world position follows
  // from its parents at once, 10 along x and its own height of 1.7.
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head)->position(), Vector3(10, 1.7f, 0));

  Frames(1);
  a->SetTrigger("IdleToSkillA");
  // Twelve frames are 0.4 s, past the event and short of the clip's end, so the state is still the
  // attack when its tag is checked.
  Frames(12);  // 0.5 s clip, event at 0.25 s
  ASSERT_EQ(log->events.size(), 1u);
  EXPECT_EQ(log->events[0].id, 4);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Attack"));

  // The AK override: same states, a shorter clip with its own event.
  AnimatorControllerHandle ak = RuntimeAnimatorController::Load("Animator/SoldierAK");
  ASSERT_TRUE(ak) << RuntimeAnimatorController::LastError();
  ASSERT_TRUE(ak->AsOverride());
  // Compares the controllers themselves, so the override must share the base that the template
  // loaded and not hold a second copy.
  EXPECT_EQ(ak->AsOverride()->runtimeAnimatorController(), a->runtimeAnimatorController());
  EXPECT_EQ(ak->AsOverride()->GetClip("Fire")->name(), "FireAK");
  // A value other than the default of 1, so that the next lines can tell a kept parameter from a
  // reset one.
  a->SetFloat("PressA", 0.5f);
  a->SetRuntimeAnimatorController(a->runtimeAnimatorController());
  EXPECT_EQ(a->GetFloat("PressA"), 0.5f) << "the controller it has already changes nothing";
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("SkillA"));
  a->SetRuntimeAnimatorController(ak);
  EXPECT_EQ(a->GetFloat("PressA"), 1.0f) << "a new controller starts from its defaults";
  log->events.clear();
  // The new controller has just started over, so it gets a frame in its first state before the
  // trigger is set.
  Frames(1);
  a->SetTrigger("IdleToSkillA");
  Frames(3);
  ASSERT_EQ(log->events.size(), 1u);
  EXPECT_EQ(log->events[0].id, 16);
  // The state keeps its name and transitions but reports the length of the clip that replaces its
  // own.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.25f);

  // Any-state transition to death, not again from death itself.
  a->SetBool("Die", true);
  Frames(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Die"));
  Frames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Die"));
  // Die stays true throughout, so a transition that could lead from death to itself would restart
  // the state again and again. A time above 0 shows that it plays on.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorAssetTest, IKAndRagdollComeFromTheTemplate) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* soldier = Instantiate(*t);
  Transform* model = soldier->transform()->Find("Model");
  auto* fbbik = model->gameObject()->GetComponent<FullBodyBipedIK>();
  ASSERT_TRUE(fbbik);
  // References in the template are paths, and after instantiating they must point at the
  // transforms of this very copy of the model.
  EXPECT_EQ(fbbik->references.head.Get(), model->Find("Hips/Spine/Head"));
  EXPECT_EQ(fbbik->references.rightHand.Get(), model->Find("Hips/Spine/RightHand"));
  EXPECT_TRUE(fbbik->references.isFilled());
  auto* aim = model->gameObject()->GetComponent<AimIK>();
  EXPECT_EQ(aim->solver.transform.Get(), model->Find("Hips/Spine/Head"));
  auto* grounder = model->gameObject()->GetComponent<GrounderFBBIK>();
  EXPECT_EQ(grounder->weight(), 0.5f);
  EXPECT_EQ(grounder->ik(), fbbik);

  auto* puppet = model->Find("Ragdoll")->gameObject()->GetComponent<PuppetMaster>();
  ASSERT_TRUE(puppet);
  EXPECT_EQ(puppet->mode(), PuppetMode::Disabled);
  // Fatal, because the two muscles are indexed next.
  ASSERT_EQ(puppet->muscles().size(), 2u);
  EXPECT_EQ(puppet->muscles()[0].target.Get(), model->Find("Hips")) << "the root muscle comes first";
  EXPECT_EQ(puppet->muscles()[1].target.Get(), model->Find("Hips/Spine/Head"));

  auto* recoil = soldier->transform()->Find("Gun")->gameObject()->GetComponent<Recoil>();
  EXPECT_FLOAT_EQ(recoil->curveLength(), 0.25f);
}

// ---- IK and ragdoll state ----

TEST_F(AnimatorTest, RecoilPulseSetsTheRateOfFire) {
  GameObject* gun = GameObject::Create("Gun");
  Recoil* recoil = gun->AddComponent<Recoil>();
  // Three keys make a pulse that peaks at 0.05 s and ends at 0.25 s. The time of the last key is
  // how long the recoil stays busy after a shot.
  recoil->SetRecoilWeight({{0.0f, 0.0f}, {0.05f, 1.0f}, {0.25f, 0.0f}});
  EXPECT_TRUE(recoil->isFinished()) << "ready before the first shot";
  Frames(1);  // the first frame does not advance the clock

  // The second argument of Fire scales the pulse's duration: at 0.5 it lasts 0.125 s, which is
  // 3.75 frames and rounds up to 4.
  for (float factor : {1.0f, 0.5f}) {
    // Fire whenever the last pulse is over, as a held trigger does.
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 60; ++frame) {
      if (recoil->isFinished()) {
        recoil->Fire(1.0f, factor);
        shotFrames.push_back(frame);
      }
      Frames(1);
    }
    ASSERT_GE(shotFrames.size(), 3u);
    // 0.25 s pulses: 7.5 frames, so a shot every 8 frames; halved: every 4.
    const int expected = factor == 1.0f ? 8 : 4;
    // Compares the gaps between shots, not their frame numbers. Each gap is a whole number of
    // frames because a finished pulse is noticed only at the next check.
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], expected);
    while (!recoil->isFinished()) Frames(1);
  }
  // The last round fired with factor 0.5, yet the magnitude is still 1: the factor changes the
  // duration and leaves the strength alone.
  EXPECT_EQ(recoil->lastMagnitude(), 1.0f);

  FullBodyBipedIK* ik = gun->AddComponent<FullBodyBipedIK>();
  recoil->BePickUp();
  EXPECT_FALSE(recoil->isBound()) << "nothing to bind to yet";
  // Binding takes both an IK component and a pick-up. The earlier pick-up had nothing to bind to,
  // so it is repeated once the component is known.
  recoil->SetIK(ik);
  recoil->BePickUp();
  EXPECT_TRUE(recoil->isBound());
  recoil->BeThrow();
  EXPECT_FALSE(recoil->isBound());
}

TEST_F(AnimatorTest, PuppetRecordsHitsSwitchesAndRaisesBalanceEvents) {
  GameObject* root = GameObject::Create("Ragdoll");
  PuppetMaster* puppet = root->AddComponent<PuppetMaster>();
  BehaviourPuppet* behaviour = root->AddComponent<BehaviourPuppet>();
  GameObject* hips = GameObject::Create("Hips");
  hips->transform()->SetParent(root->transform());
  // Sits on a child of the puppet's object, as a body part would. A hit reported here must reach
  // the puppet above it.
  auto* receiver = hips->AddComponent<MuscleCollisionBroadcaster>();

  receiver->Hit(10.0f, {0, 0, 500}, {0, 1, 0});
  ASSERT_EQ(puppet->hits().size(), 1u);
  // The hit is recorded twice, in the puppet with the index of the muscle and in the receiver
  // itself. Neither needs a frame to run.
  EXPECT_EQ(puppet->hits()[0].muscleIndex, 0);
  EXPECT_EQ(puppet->hits()[0].unpin, 10.0f);
  EXPECT_EQ(receiver->hits()[0].force, Vector3(0, 0, 500));

  puppet->SetState(PuppetState::Dead);
  EXPECT_TRUE(puppet->isSwitchingState());
  // Thirty-five frames are 1.17 s.
  Frames(35);  // past the default 1 s kill
  EXPECT_FALSE(puppet->isSwitchingState());
  puppet->SetMode(PuppetMode::Disabled);
  EXPECT_TRUE(puppet->isSwitchingMode());
  puppet->SetPinWeight(3.0f);
  // Weights are limited to 1, so 3 is stored as 1.
  EXPECT_EQ(puppet->pinWeight(), 1.0f);

  int lost = 0, regained = 0;
  // Subscribing twice under one owner keeps one subscription.
  behaviour->onLoseBalance.AddListener(this, [&] { ++lost; });
  behaviour->onLoseBalance.AddListener(this, [&] { ++lost; });
  behaviour->onRegainBalance.AddListener(this, [&] {
    ++regained;
    // The owner removes itself during the first raise, so the second raise finds no listener and
    // regained stays at 1.
    behaviour->onRegainBalance.RemoveListener(this);  // a listener may leave while it runs
  });
  behaviour->RaiseLoseBalance();
  EXPECT_EQ(behaviour->state(), BehaviourPuppetState::Unpinned);
  behaviour->RaiseRegainBalance();
  behaviour->RaiseRegainBalance();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(regained, 1);
  // The behaviour was never given its puppet; it finds the one on its own object.
  EXPECT_EQ(behaviour->puppetMaster(), puppet);
}

}  // namespace
}  // namespace torvane
