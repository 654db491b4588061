/*
 * Checks calls that hold a target together with its arguments and run it later on Invoke.
 * Arguments handed over with the target are fixed at that moment; without them the call reads its
 * own slots, which SetArgs writes, at each Invoke. A table of bind, set, clear and invoke
 * sequences runs against ActionCall1 and compares what a recording target received. Further tests
 * cover argument order, shared ownership, an action that rebinds its own call, and bound functions
 * that return a result. Calls that cannot run are measured through ReportedLines, which counts the
 * diagnostics collected while a lambda runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionCall.h"
#include "core/FuncCall.h"
#include "match/MatchEnums.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "story/StoryEnums.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Reports made while f runs.
int ReportedLines(const std::function<void()>& f) {
  // The collector has to exist before f runs, and its size is read before it goes out of scope.
  DiagnosticCollector reports;
  f();
  return static_cast<int>(reports.size());
}

// ---- The three binding kinds, one table ------------------------------------

struct BindingCase {
  const char* sName;
  // Prepares a call whose target appends what it receives to `received`,
  // then invokes it as the case says.
  std::function<void(ActionCall1<int>&, std::vector<int>& received)> fnRun;
  std::vector<int> pExpectedReceived;
  // The value left in slot m_t after the run, checked apart from what the target received. The two
  // differ for a captured binding: with 5 given to Bind and 7 to SetArgs, the target gets 5 while
  // the slot holds 7.
  int iExpectedSlot;
  bool bExpectedHasAction;
};

class ActionCallBindingTest : public testing::TestWithParam<BindingCase> {};

TEST_P(ActionCallBindingTest, PassesTheArgumentsOfItsKind) {
  const BindingCase& c = GetParam();
  ActionCall1<int> call;
  std::vector<int> received;
  c.fnRun(call, received);
  EXPECT_EQ(received, c.pExpectedReceived);
  EXPECT_EQ(call.m_t, c.iExpectedSlot);
  EXPECT_EQ(call.HasAction(), c.bExpectedHasAction);
}

// The returned lambda keeps a reference to the vector, so the vector must still exist whenever a
// call bound to it is invoked.
auto Recorder(std::vector<int>& received) {
  return [&received](int v) { received.push_back(v); };
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActionCallBindingTest,
                         testing::Values(BindingCase{"CapturedIgnoresLaterSetArgs",
                                                     [](ActionCall1<int>& call, std::vector<int>& r) {
                                                       call.Bind(Recorder(r), 5);
                                                       // Changes the slot only. The 5 was captured by Bind,
                                                       // so both invocations still pass 5.
                                                       call.SetArgs(7);
                                                       call.Invoke();
                                                       call.Invoke();
                                                     },
                                                     {5, 5},
                                                     7,
                                                     true},
                                         BindingCase{"LateBoundReadsTheSlotsAtInvokeTime",
                                                     [](ActionCall1<int>& call, std::vector<int>& r) {
                                                       call.Bind(Recorder(r));
                                                       call.SetArgs(7);
                                                       call.Invoke();
                                                       call.SetArgs(9);
                                                       call.Invoke();
                                                     },
                                                     {7, 9},
                                                     9,
                                                     true},
                                         BindingCase{"LateBoundWithoutSetArgsPassesTheDefault",
                                                     [](ActionCall1<int>& call, std::vector<int>& r) {
                                                       call.Bind(Recorder(r));
                                                       call.Invoke();
                                                     },
                                                     {0},
                                                     0,
                                                     true},
                                         BindingCase{"ClearKeepsTheSlotsForTheNextLateBinding",
                                                     [](ActionCall1<int>& call, std::vector<int>& r) {
                                                       // The slot is filled before there is any binding.
                                                       // Neither Bind nor Clear resets it, so the late
                                                       // binding made after Clear still passes 4.
                                                       call.SetArgs(4);
                                                       call.Bind(Recorder(r));
                                                       call.Clear();
                                                       // Has to be checked in the middle of the sequence,
                                                       // because the call is bound again by the time the
                                                       // table's own check of HasAction runs.
                                                       EXPECT_FALSE(call.HasAction());
                                                       call.Bind(Recorder(r));
                                                       call.Invoke();
                                                     },
                                                     {4},
                                                     4,
                                                     true},
                                         BindingCase{"BindingAgainReplaces",
                                                     [](ActionCall1<int>& call, std::vector<int>& r) {
                                                       // The added 1000 tells the two targets apart: if
                                                       // this binding survived the next one, 1001 would
                                                       // show up in the list.
                                                       call.Bind([&r](int v) { r.push_back(1000 + v); }, 1);
                                                       // Captured arguments are kept apart from the slots,
                                                       // so m_t is still 0 afterwards although the target
                                                       // received 2.
                                                       call.Bind(Recorder(r), 2);
                                                       call.Invoke();
                                                     },
                                                     {2},
                                                     0,
                                                     true},
                                         BindingCase{"ClearedCallRunsNothing",
                                                     [](ActionCall1<int>& call, std::vector<int>& r) {
                                                       call.Bind(Recorder(r), 3);
                                                       call.Clear();
                                                       // The collector takes in the report that invoking an
                                                       // unbound call makes. The count is ignored here;
                                                       // this case only cares that the target receives
                                                       // nothing.
                                                       ReportedLines([&] { call.Invoke(); });
                                                     },
                                                     {},
                                                     0,
                                                     false}),
                         [](const testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.sName); });

TEST(ActionCallTest, NewCallsHoldNothingAndDefaultSlots) {
  ActionCall0 call0;
  ActionCall3<int, bool, std::shared_ptr<std::vector<int>>> call3;
  ActionCall7<int, float, bool, ETeam, Vector3, std::string, int> call7;
  EXPECT_FALSE(call0.HasAction());
  EXPECT_FALSE(call3.HasAction());
  EXPECT_FALSE(call7.HasAction());
  // The slots checked here start at the default of their type: 0, false, a null pointer,
  // ETeam::None, a zero vector and an empty string. These are the values a late-bound target
  // receives if SetArgs was never called.
  EXPECT_EQ(call3.m_t, 0);
  EXPECT_FALSE(call3.m_k);
  EXPECT_EQ(call3.m_u, nullptr);
  EXPECT_EQ(call7.m_w, ETeam::None);
  EXPECT_EQ(call7.m_x, Vector3());
  EXPECT_EQ(call7.m_y, "");
}

TEST(ActionCallTest, WrappedActionRunsOncePerInvoke) {
  ActionCall0 call;
  int iRuns = 0;
  call.Bind([&] { ++iRuns; });
  call.Invoke();
  call.Invoke();
  EXPECT_EQ(iRuns, 2);
}

TEST(ActionCallTest, SixArgumentsArriveInSlotOrderUnchanged) {
  ActionCall6<int, EQuestType, bool, Vector3, Quaternion, std::shared_ptr<std::vector<int>>> call;
  const Quaternion qTurn = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  auto pList = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  // The expectations inside the lambda count only if the lambda runs, so this flag guards against
  // a test that passes because nothing was called.
  bool bRan = false;
  call.Bind([&](int i, EQuestType e, bool b, Vector3 v, Quaternion q, std::shared_ptr<std::vector<int>> p) {
    bRan = true;
    EXPECT_EQ(i, -3);
    EXPECT_EQ(e, EQuestType::GuideA);
    EXPECT_TRUE(b);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.25f);
    EXPECT_EQ(q.x, qTurn.x);
    EXPECT_EQ(q.w, qTurn.w);
    // Compares the pointers, not the contents: an equal copy of the list would fail here.
    EXPECT_EQ(p, pList);
  });
  // The action was bound without arguments, so these values reach it through the slots, and
  // setting them after Bind is early enough.
  call.SetArgs(-3, EQuestType::GuideA, true, Vector3(1.5f, -2.0f, 0.25f), qTurn, pList);
  call.Invoke();
  EXPECT_TRUE(bRan);
}

// An argument of an object type is the same object: a change made to it
// before the call runs is seen, even after its first holder let go.
TEST(ActionCallTest, CapturedListIsSharedNotCopied) {
  ActionCall2<std::shared_ptr<std::vector<int>>, bool> call;
  std::size_t iSeen = 0;
  {
    auto pList = std::make_shared<std::vector<int>>(std::vector<int>{1});
    // The pointer is captured while the list holds one element. The second is added afterwards, so
    // a size of 2 can only come from sharing the list.
    call.Bind([&](std::shared_ptr<std::vector<int>> p, bool) { iSeen = p->size(); }, pList, true);
    pList->push_back(2);
  }
  // The local pointer is gone by now; the list is alive only because the call holds on to it.
  call.Invoke();
  EXPECT_EQ(iSeen, 2u);
}

// An action may bind, clear and re-arm its own call while it runs; it
// finishes with what it was given and its own state stays intact.
TEST(ActionCallTest, ActionThatRebindsItsOwnCallFinishesUnharmed) {
  ActionCall1<std::string> call;
  std::vector<std::string> seen;
  const std::string sLong(64, 'x');  // too long for any small-object buffer
  call.Bind(
      [&call, &seen, sLong](std::string s) {
        // Writes the slot, not the argument already passed: s stays "first" for the rest of this
        // run, and the new text is seen by the next late-bound invocation.
        call.SetArgs("changed");
        // Replaces the action that is running at this moment. This target is cleared on the next
        // line before it can run, so no "second:" entry may appear.
        call.Bind([&seen](std::string t) { seen.push_back("second:" + t); });
        call.Clear();
        call.Bind([&seen](std::string t) { seen.push_back("third:" + t); });
        // Reads the argument and the captured string after the binding they came with has been
        // replaced, cleared and replaced again. Getting "first:64" shows that the running closure
        // outlived its own binding.
        seen.push_back(s + ":" + std::to_string(sLong.size()));
      },
      "first");
  call.Invoke();
  // Runs the target bound last. It was bound without arguments, so it takes "changed" from the
  // slot and records "third:changed".
  call.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first:64", "third:changed"}));
}

// ---- Mend: invoking a call that cannot run ---------------------------------

TEST(ActionCallTest, InvokeWithNothingToCallRunsNothingAndReportsOnce) {
  ActionCall0 empty;
  // Two invocations but one report: after the first failure the same binding stays quiet.
  EXPECT_EQ(ReportedLines([&] {
              empty.Invoke();
              empty.Invoke();
            }),
            1);

  // An empty target still counts as bound, as the one-shot pattern expects.
  ActionCall1<int> boundToNothing;
  boundToNothing.Bind(nullptr);
  EXPECT_TRUE(boundToNothing.HasAction());
  EXPECT_EQ(ReportedLines([&] {
              boundToNothing.Invoke();
              boundToNothing.Invoke();
            }),
            1);

  // A new binding that fails again is reported again.
  boundToNothing.Bind(std::function<void(int)>());
  // One more report although this call has already made one: binding again resets the once-only
  // state, even when the new target is empty too.
  EXPECT_EQ(ReportedLines([&] { boundToNothing.Invoke(); }), 1);
}

class Greeter : public Component {
 public:
  // Adds up instead of setting a flag, so a second unwanted run would show as 4 where 2 is
  // expected.
  void Greet(int iTimes) { m_iGreetings += iTimes; }
  int m_iGreetings = 0;
};

class BoundCallEngineTest : public test::EngineTest {};

TEST_F(BoundCallEngineTest, MethodOfADestroyedObjectIsNotCalled) {
  GameObject* pObject = GameObject::Create("Greeter");
  Greeter* pGreeter = pObject->AddComponent<Greeter>();
  ActionCall1<int> call;
  // Binds a component together with a method pointer, which lets the call notice later that the
  // component has been destroyed. The 2 is captured.
  call.Bind({pGreeter, &Greeter::Greet}, 2);
  // The lambda holds a plain pointer that the call cannot look into, so it is invoked only while
  // the object still exists.
  FuncCall0<int> check([pGreeter] { return pGreeter->m_iGreetings; });
  call.Invoke();
  EXPECT_EQ(pGreeter->m_iGreetings, 2);
  EXPECT_EQ(check.Invoke(), 2);

  DestroyImmediate(pObject);
  // Destroying the object does not unbind the call. The loss is noticed at Invoke, which then
  // skips the method and reports once.
  EXPECT_TRUE(call.HasAction());
  EXPECT_EQ(ReportedLines([&] {
              call.Invoke();
              call.Invoke();
            }),
            1);
}

// ---- Bound functions -------------------------------------------------------

TEST(FuncCallTest, DirectFunctionIsEvaluatedAtEveryInvoke) {
  int iCalls = 0;
  bool bState = true;
  FuncCall0<bool> call([&] {
    ++iCalls;
    return bState;
  });
  EXPECT_TRUE(call.Invoke());
  bState = false;
  EXPECT_FALSE(call.Invoke());
  EXPECT_EQ(iCalls, 2);
}

TEST(FuncCallTest, ResultIsPassedBackUnchanged) {
  for (EQuestState e : {EQuestState::None, EQuestState::Running, EQuestState::WaitingReport, EQuestState::Complete,
                        EQuestState::Failure}) {
    // The state goes in as a captured argument and comes back as the result, so each value passes
    // through the call in both directions.
    FuncCall2<EQuestState, EQuestState, int> call([](EQuestState s, int) { return s; }, e, 1);
    EXPECT_EQ(call.Invoke(), e);
  }
}

TEST(FuncCallTest, CapturedAndLateBoundArguments) {
  std::vector<int> seen;
  auto record = [&seen](int v) {
    seen.push_back(v);
    return v > 3;
  };

  // The 0 is captured, so SetArgs(5) moves the slot to 5 but the function still sees 0, and 0 > 3
  // is false.
  FuncCall1<bool, int> captured(record, 0);
  captured.SetArgs(5);
  EXPECT_FALSE(captured.Invoke());
  EXPECT_EQ(captured.m_t, 5);

  FuncCall1<bool, int> late(record);
  // No argument was captured or set, so the function receives the default 0.
  EXPECT_FALSE(late.Invoke());
  late.SetArgs(5);
  EXPECT_TRUE(late.Invoke());
  late.SetArgs(6);
  EXPECT_TRUE(late.Invoke());

  // The first 0 comes from the captured call, the second from the untouched slot of the late-bound
  // one, followed by its two set values.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 5, 6}));
}

TEST(FuncCallTest, SevenArgumentsInParameterOrder) {
  // The first template argument is the result type and the other seven are the parameters. The
  // digits all differ, so swapped arguments would change the joined text.
  FuncCall7<std::string, int, int, int, int, int, int, std::string> call(
      [](int a, int b, int c, int d, int e, int f, std::string g) {
        return std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d) + std::to_string(e) +
               std::to_string(f) + g;
      });
  call.SetArgs(1, 2, 3, 4, 5, 6, "7");
  EXPECT_EQ(call.Invoke(), "1234567");
}

TEST(FuncCallTest, EmptyFunctionGivesTheDefaultResultAndReportsOnce) {
  FuncCall0<bool> empty0(nullptr);
  FuncCall1<EQuestState, int> empty1(std::function<EQuestState(int)>(), 3);
  FuncCall<bool> bare;
  // Both variables start at values other than the default results, so the checks at the end fail
  // unless Invoke really returned false and None.
  bool b0 = true;
  EQuestState e1 = EQuestState::Complete;
  // Five invocations on three calls give three reports: each call reports its first failure, and
  // the repeats on empty0 and empty1 add nothing.
  EXPECT_EQ(ReportedLines([&] {
              b0 = empty0.Invoke();
              e1 = empty1.Invoke();
              empty0.Invoke();
              empty1.Invoke();
              bare.Invoke();
            }),
            3);
  EXPECT_FALSE(b0);
  EXPECT_EQ(e1, EQuestState::None);
}

}  // namespace
}  // namespace torvane
