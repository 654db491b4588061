/*
 * Steps an engine frame by frame and checks when components get their callbacks, when destroyed
 * objects go, how transforms combine, and when routines and scene loads resume. Tests build
 * objects, run the fixture's Frames, then compare logs, counters or Refs. Exact frame numbers
 * carry many of the checks: the first frame is 0, and between steps Time::frameCount() keeps the
 * number of the last frame run, so work done just after Frames(3) is stamped 2. A frame lasts 1/30
 * s, which puts frame n at n/30 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ExecutionOrder.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

using test::EngineTest;

// The log outlives the engine: objects still log while the engine shuts down.
class LifecycleTest : public EngineTest {
 protected:
  std::vector<std::string> log;
};

// Records every callback it gets, with the frame it came in.
class Probe : public Component {
 public:
  // The log is borrowed and must outlive the component, since OnDisable and OnDestroy still write
  // to it. The id tells several probes on one log apart.
  explicit Probe(std::vector<std::string>* log, std::string id = "p") : m_pLog(log), m_sId(std::move(id)) {}
  int m_iUpdates = 0;
  int m_iFixed = 0;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  // Only counted, not logged: the number of fixed steps in a frame varies, and entries for them
  // would upset the exact log comparisons.
  void FixedUpdate() override { ++m_iFixed; }
  void Update() override {
    ++m_iUpdates;
    Log("Update");
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  // Entries read id:callback@frame, such as "p:Start@0". Tests compare these strings whole, so a
  // change of format breaks them all over the file.
  void Log(const char* what) { m_pLog->push_back(m_sId + ":" + what + "@" + std::to_string(Time::frameCount())); }
  std::vector<std::string>* m_pLog;
  std::string m_sId;
};

TEST_F(LifecycleTest, LifecycleRunsInEngineOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>(&log);
  // Creation callbacks come at once; Start waits for the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake@0", "p:OnEnable@0"}));
  // Runs frames 0 and 1. Start comes on frame 0 ahead of the first Update and is missing from
  // frame 1.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake@0", "p:OnEnable@0", "p:Start@0", "p:Update@0", "p:LateUpdate@0",
                                           "p:Update@1", "p:LateUpdate@1"}));
  log.clear();
  // Asked for between frames 1 and 2, so the object still gets a full frame 2, and its two closing
  // callbacks carry that frame's number.
  Destroy(go);
  EXPECT_TRUE(log.empty());  // deferred to the end of the frame
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Update@2", "p:LateUpdate@2", "p:OnDisable@2", "p:OnDestroy@2"}));
}

// Frame callbacks a class does not have are skipped; these must still get theirs.
class CallLog : public Component {
  TORVANE_COMPONENT(CallLog)
  std::vector<std::string>* pLog = nullptr;
  // Uses pLog unchecked, so a test has to set it after AddComponent and before the first frame
  // runs.
  void Note(const char* what) { pLog->push_back(what); }
};
class OnlyUpdate : public CallLog {
  TORVANE_COMPONENT(OnlyUpdate)
 protected:
  // TypeName() gives the name of the object's own declared class, so this one inherited body
  // writes "OnlyUpdate", "LateFromBase" or "InheritsLate" according to who runs it.
  void Update() override { Note(TypeName()); }
  void Update(float) {}  // an overload beside the callback
};
class LateFromBase : public OnlyUpdate {
  TORVANE_COMPONENT(LateFromBase)
 private:
  // Private on purpose of the test's coverage: InheritsLate cannot name this override, yet its
  // mask must still include the late call. Wrapping the literal in std::string makes the
  // comparison one of characters, not of pointers.
  void LateUpdate() override {
    Note(TypeName() == std::string("InheritsLate") ? "InheritsLate:Late" : "LateFromBase:Late");
  }
};
class InheritsLate : public LateFromBase {
  TORVANE_COMPONENT(InheritsLate)
};
// With nothing declared for this class, the engine cannot tell which callbacks it has, so the
// expected mask is all of them. A narrower mask taken over from CallLog, which is 0, would lose
// the FixedUpdate below.
class UndeclaredFixed : public CallLog {  // no TORVANE_COMPONENT of its own
 protected:
  void FixedUpdate() override { Note("UndeclaredFixed:Fixed"); }
};

// Checks the callback mask of each class first, then that the calls really arrive. A wrong mask
// would otherwise show only as a callback that silently never runs.
TEST_F(LifecycleTest, EachClassGetsTheFrameCallbacksItHasAndNoOthersAreNeeded) {
  struct Case {
    const char* name;
    uint8_t calls;
  };
  GameObject* go = GameObject::Create("A");
  // Same order as the cases table below, as the loop pairs the two by index. The pointers are to
  // the base class, so the mask has to come from the object and not from the pointer's type.
  std::vector<CallLog*> made{go->AddComponent<CallLog>(), go->AddComponent<OnlyUpdate>(),
                             go->AddComponent<LateFromBase>(), go->AddComponent<InheritsLate>(),
                             go->AddComponent<UndeclaredFixed>()};
  const Case cases[] = {{"CallLog", 0},
                        {"OnlyUpdate", detail::kUpdateCall},
                        {"LateFromBase", detail::kUpdateCall | detail::kLateUpdateCall},
                        {"InheritsLate", detail::kUpdateCall | detail::kLateUpdateCall},
                        {"UndeclaredFixed", detail::kAllFrameCalls}};
  for (size_t i = 0; i < made.size(); ++i) {
    made[i]->pLog = &log;
    EXPECT_EQ(made[i]->FrameCallbacks(), cases[i].calls) << cases[i].name;
  }
  // Three frames reach 2/30 s, about 0.067 s, which is past several 0.02 s fixed steps, so
  // FixedUpdate has had its turn too.
  Frames(3);
  // Looks only for presence. How often and in what order the entries come is left open.
  for (const char* want : {"OnlyUpdate", "LateFromBase", "InheritsLate", "LateFromBase:Late", "InheritsLate:Late",
                           "UndeclaredFixed:Fixed"})
    EXPECT_NE(std::find(log.begin(), log.end(), want), log.end()) << want;
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndGetNoFrames) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // Added under a switched-off parent, so not even Awake runs now, although the child's own switch
  // is on.
  auto* probe = child->AddComponent<Probe>(&log);
  Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  // Waking happens inside SetActive, not in a frame, so the stamp is 2, the last frame run. Start
  // still waits for frame 3.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake@2", "p:OnEnable@2"}));
  Frames(1);
  EXPECT_EQ(probe->m_iUpdates, 1);
  EXPECT_EQ(log[2], "p:Start@3");

  // A disabled component keeps its object but gets no frames.
  probe->SetEnabled(false);
  // Frames 4 and 5 pass without an Update. OnDisable was called within SetEnabled, hence its stamp
  // of 3.
  Frames(2);
  EXPECT_EQ(probe->m_iUpdates, 1);
  EXPECT_EQ(log.back(), "p:OnDisable@3");
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestorThroughMovesAndSwitches) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  GameObject* other = GameObject::Create("Other");
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  // One letter per object, upper case while it is active in the hierarchy: "Abc" means A is on and
  // the two below it are not.
  auto seen = [&] {
    return std::string(a->activeInHierarchy() ? "A" : "a") + (b->activeInHierarchy() ? "B" : "b") +
           (c->activeInHierarchy() ? "C" : "c");
  };
  EXPECT_EQ(seen(), "ABC");
  a->SetActive(false);
  EXPECT_EQ(seen(), "abc");
  // Changes only B's own switch, as A already holds it inactive. That switch must be remembered
  // when A comes back on.
  b->SetActive(false);
  a->SetActive(true);
  EXPECT_EQ(seen(), "Abc");  // B still off itself
  b->SetActive(true);
  EXPECT_EQ(seen(), "ABC");
  other->SetActive(false);
  b->transform()->SetParent(other->transform());  // under a switched-off parent
  EXPECT_EQ(seen(), "Abc");
  // C's own switch was on throughout, so leaving the inactive branch is enough to make it active
  // again.
  c->transform()->SetParent(nullptr);  // out to the root
  EXPECT_EQ(seen(), "AbC");
  c->transform()->SetParent(b->transform());
  other->SetActive(true);
  EXPECT_EQ(seen(), "ABC");
}

// Leaves its parent for the scene root as it wakes.
class RootSeeker : public Component {
 protected:
  // Takes the object out of its parent's child list at the very moment the parent is activating
  // its children.
  void Awake() override { transform()->SetParent(nullptr, true); }
};

// The leaver is attached first, so its departure moves the sibling up into its place in the list.
// A walk by index over the live list would step past the sibling and leave it without Awake and
// OnEnable.
TEST_F(LifecycleTest, AChildLeavingItsParentAsItWakesDoesNotCostItsSiblingItsWakeUp) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* leaver = GameObject::Create("Leaver");
  leaver->transform()->SetParent(parent->transform());
  leaver->AddComponent<RootSeeker>();
  GameObject* sibling = GameObject::Create("Sibling");
  sibling->transform()->SetParent(parent->transform());
  sibling->AddComponent<Probe>(&log);
  parent->SetActive(true);
  EXPECT_EQ(leaver->transform()->parent(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake@0", "p:OnEnable@0"}));
}

TEST_F(LifecycleTest, StartRunsOnceEvenAfterReenabling) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>(&log);
  Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  // The first count pins the frame, the second shows that no other frame has a Start. Either alone
  // would let a repeated or a late Start through.
  EXPECT_EQ(std::count(log.begin(), log.end(), "p:Start@0"), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.find("Start") != s.npos; }), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.find("Awake") != s.npos; }), 1);
}

// Switched off before its first frame (as pooled objects wait), a component
// starts on the first frame after it is switched on again, once, whatever
// passes ran while it waited.
TEST_F(LifecycleTest, AComponentSwitchedOffBeforeItsStartStartsWhenSwitchedOnAgain) {
  GameObject* go = GameObject::Create("Pooled");
  auto* probe = go->AddComponent<Probe>(&log);
  go->SetActive(false);
  // Frames 0 to 2 pass with the component waiting. Start must be neither run nor dropped from what
  // is pending.
  Frames(3);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.find("Start") != s.npos; }), 0);
  go->SetActive(true);
  // Off and on once more before any frame: if each switching on queued a Start of its own, frame 3
  // would run it twice.
  go->SetActive(false);
  go->SetActive(true);
  // Frames 3 and 4, which gives the Start on 3 and the two updates.
  Frames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p:Start@3"), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.find("Start") != s.npos; }), 1);
  EXPECT_EQ(probe->m_iUpdates, 2);
  // A disabled component waits the same way.
  auto* second = go->AddComponent<Probe>(&log, "q");
  // Added after frame 4. Frame 5 passes while it is disabled, so the first frame it can start on
  // is 6.
  second->SetEnabled(false);
  Frames(1);
  second->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "q:Start@6"), 1);
}

// Destroying the parent must empty the Refs to the parent, its child and the child's component
// alike, whatever type the Ref was declared with.
TEST_F(LifecycleTest, RefsTurnNullWhenTheTargetIsDestroyed) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  Ref<GameObject> refParent = parent;
  Ref<GameObject> refChild = child;
  Ref<Probe> refProbe = child->AddComponent<Probe>(&log);
  // A Ref to the base class made from one to the derived class. It must follow the same target and
  // not merely copy its address.
  Ref<Component> base = refProbe;

  Destroy(parent);
  EXPECT_TRUE(refParent);  // still there until the end of the frame
  // Using the raw pointer is still valid here, because deletion waits for the end of the frame.
  // After the next Frames call only the Refs may be asked.
  EXPECT_TRUE(parent->IsDestroying());
  Frames(1);
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);  // children go with their parent
  EXPECT_FALSE(refProbe);
  EXPECT_FALSE(base);
  EXPECT_EQ(refProbe.Get(), nullptr);
  // The scene has to let go of both objects as well, not just the Refs.
  EXPECT_EQ(engine().activeScene()->objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateAndDestroyingAComponent) {
  GameObject* go = GameObject::Create("A");
  Ref<Probe> a = go->AddComponent<Probe>(&log, "a");
  Ref<Probe> b = go->AddComponent<Probe>(&log, "b");
  // Removes one component only. The object and its other probe stay, and GetComponent, which would
  // have found the first one, now gives the second.
  Destroy(a.Get());
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(go->GetComponent<Probe>(), b.Get());
  Ref<GameObject> ref = go;
  // No frame is run before the checks: this form takes the object and its remaining component away
  // within the call.
  DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(b);
}

// Starts before everything else and removes its target on the way.
class EarlyRemover : public Component {
 public:
  Ref<Component> m_pTarget;

 protected:
  void Start() override {
    // The Ref turns false once its target is gone, so a target removed by other means is left
    // alone.
    if (m_pTarget) DestroyImmediate(m_pTarget.Get());
  }

 private:
  static const ExecutionOrder<EarlyRemover> s_Order;
};
// A lower number starts earlier, so -50 puts this ahead of Probe, which asks for no order. The
// static object registers the order before any test runs.
const ExecutionOrder<EarlyRemover> EarlyRemover::s_Order{-50};

TEST_F(LifecycleTest, AComponentRemovedByAnEarlierStartLeavesTheStartQueue) {
  // Queued first, started after the remover once the starts are ordered.
  GameObject* go = GameObject::Create("A");
  Ref<Probe> pVictim = go->AddComponent<Probe>(&log, "v");
  // The target is set after AddComponent returns. That is early enough, as Start does not run
  // until the first frame.
  GameObject::Create("B")->AddComponent<EarlyRemover>()->m_pTarget = pVictim.Get();
  Frames(3);
  EXPECT_FALSE(pVictim);
  // The log may hold the victim's Awake, OnEnable and closing callbacks. Only a Start would mean
  // that the queue still held the removed component.
  for (const std::string& sEntry : log) EXPECT_EQ(sEntry.find("v:Start"), std::string::npos) << sEntry;
}

class SelfDestroyer : public Component {
 protected:
  void Update() override { Destroy(gameObject()); }
  void OnDestroy() override {
    // More destroys asked for while going are done in the same frame.
    if (m_pOther) Destroy(m_pOther.Get());
  }

 public:
  Ref<GameObject> m_pOther;
};

// On frame 0 A asks for its own end, and while it is being destroyed asks for B's. One frame must
// finish both, so the pending destroys have to be worked through until none is left, including
// those added on the way.
TEST_F(LifecycleTest, DestroyCallbacksCanDestroyMore) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->AddComponent<SelfDestroyer>()->m_pOther = b;
  Ref<GameObject> rb = b;
  Frames(1);
  EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterItsTime) {
  Ref<GameObject> go = GameObject::Create("A");
  // The delay counts from time 0, so it is due at frame 15 (15/30 = 0.5 s). The first 15 frames
  // end with frame 14. Two more leave one frame of slack for rounding at exactly 0.5.
  Destroy(go.Get(), 0.5f);
  Frames(15);  // 0.467 s
  EXPECT_TRUE(go);
  Frames(2);
  EXPECT_FALSE(go);
}

// Each child point is scaled, then turned, then moved by its parent. For C: (0,0,1) doubles to
// (0,0,2), B's total turn of 180 degrees makes it (0,0,-2), and adding B's place (12,0,0) gives
// (12,0,-2).
TEST_F(LifecycleTest, TransformWorldFromLocalThroughTwoParents) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  a->transform()->SetLocalPosition({10, 0, 0});
  a->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  a->transform()->SetLocalScale({2, 2, 2});
  // With false the local values are kept as they are, instead of being worked out again to hold
  // the object in place.
  b->transform()->SetParent(a->transform(), false);
  b->transform()->SetLocalPosition({0, 0, 1});
  b->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  c->transform()->SetParent(b->transform(), false);
  c->transform()->SetLocalPosition({0, 0, 1});

  // A turns +Z into +X and doubles; B sits 2 along +X, turned another 90.
  const Vector3 pb = b->transform()->position();
  EXPECT_NEAR(pb.x, 12, 1e-4);
  EXPECT_NEAR(pb.y, 0, 1e-4);
  EXPECT_NEAR(pb.z, 0, 1e-4);
  const Vector3 pc = c->transform()->position();
  EXPECT_NEAR(pc.x, 12, 1e-4);
  EXPECT_NEAR(pc.z, -2, 1e-4);
  const Vector3 f = c->transform()->forward();
  EXPECT_NEAR(f.z, -1, 1e-5);
  EXPECT_NEAR(c->transform()->eulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(c->transform()->lossyScale().x, 2, 1e-5);

  // The way back through both parents: an object's own world position is the origin of its local
  // space.
  const Vector3 back = c->transform()->InverseTransformPoint(pc);
  EXPECT_NEAR(back.magnitude(), 0, 1e-4);

  // Find follows a path of names down from the transform, and gives null if a step is missing.
  // FindDeep takes a bare name and looks through all levels below.
  EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
  EXPECT_EQ(a->transform()->Find("B/X"), nullptr);
  EXPECT_EQ(a->transform()->FindDeep("C"), c->transform());
  EXPECT_EQ(c->transform()->root(), a->transform());
}

TEST_F(LifecycleTest, SetParentKeepsOrResetsWorldPlacement) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({5, 1, -3});
  parent->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  // Uneven scale together with the 45 degree turn makes the kept placement a real test: an inverse
  // taken in the wrong order would shift the child.
  parent->transform()->SetLocalScale({2, 1, 1});
  GameObject* child = GameObject::Create("C");
  child->transform()->SetPosition({1, 2, 3});
  child->transform()->SetRotation(Quaternion::Euler(10, 20, 30));

  // Keeps world placement by default. The offset (-4,1,6) from the parent, turned back by 45
  // degrees and halved along x, becomes a local position of about (-3.54, 1, 1.41).
  child->transform()->SetParent(parent->transform());
  const Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_TRUE(child->transform()->rotation() == Quaternion::Euler(10, 20, 30));
  EXPECT_EQ(parent->transform()->childCount(), 1);
  // A child leaves the scene's list of roots when it gets a parent, and is put back on it when it
  // loses the parent.
  EXPECT_EQ(engine().activeScene()->rootGameObjects().size(), 1u);

  child->transform()->SetParent(nullptr, false);
  EXPECT_EQ(engine().activeScene()->rootGameObjects().size(), 2u);
  // Without keeping, the local values become the world ones.
  EXPECT_FALSE(child->transform()->position() == Vector3(1, 2, 3));

  // A parent cannot become its own descendant.
  child->transform()->SetParent(parent->transform());
  // Asks for a loop. The request is refused and the parent stays a root; a loop would leave walks
  // up to the root without an end.
  parent->transform()->SetParent(child->transform());
  EXPECT_EQ(parent->transform()->parent(), nullptr);
}

// The table of change stamps by slot follows the hierarchy through moves,
// changes of parent and slots given back by destroyed transforms.
TEST_F(LifecycleTest, ChangeStampsByStampSlotFollowTheChainToTheRoot) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  const uint32_t slot = b->transform()->stampSlot();
  // Changes are numbered by one running stamp. Holding the latest lets a caller ask later whether
  // a transform or anything above it has changed since.
  uint64_t stamp = Transform::LastChangeStamp();
  EXPECT_TRUE(Transform::UnchangedSince(slot, stamp));
  a->transform()->SetPosition({1, 0, 0});
  EXPECT_FALSE(Transform::UnchangedSince(slot, stamp));

  // Under a new parent, the old one's moves no longer count.
  GameObject* c = GameObject::Create("C");
  b->transform()->SetParent(c->transform());
  // Taken after the change of parent, so that the move to C does not itself count as a change.
  stamp = Transform::LastChangeStamp();
  a->transform()->SetPosition({2, 0, 0});
  EXPECT_TRUE(Transform::UnchangedSince(slot, stamp));
  c->transform()->SetLocalScale({2, 2, 2});
  EXPECT_FALSE(Transform::UnchangedSince(slot, stamp));

  // A slot given back (once the object is gone) is taken again with no
  // parent and no change.
  const uint32_t oldSlot = b->transform()->stampSlot();
  DestroyImmediate(b);
  // The slot comes free only when the destroyed object is really let go, and that takes a step of
  // the engine even after DestroyImmediate.
  engine().Step();
  GameObject* d = GameObject::Create("D");
  EXPECT_EQ(d->transform()->stampSlot(), oldSlot);
  // Stamp 0 is the strictest question: any change left over from the slot's former owner would
  // show.
  EXPECT_TRUE(Transform::UnchangedSince(oldSlot, 0));
  EXPECT_EQ(Transform::Stamps().parents[oldSlot], Transform::kNoSlot);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  auto* probe = GameObject::Create("A")->AddComponent<Probe>(&log);
  // The last of the 30 frames is number 29, at 0.967 s. That holds 48 whole steps of 0.02 s, or 49
  // if one runs at time zero, hence the tolerance of 1.
  Frames(30);  // one second of 1/30 frames; 0.02 s fixed steps
  EXPECT_NEAR(Time::time(), 29.0f / 30.0f, 1e-4);
  EXPECT_NEAR(probe->m_iFixed, 49, 1);
  Time::SetTimeScale(0);
  const int fixed = probe->m_iFixed;
  // With the scale at 0 game time stands still, so no fixed step comes due, while Update goes from
  // 30 to 40 calls.
  Frames(10);
  EXPECT_EQ(probe->m_iFixed, fixed);
  EXPECT_EQ(probe->m_iUpdates, 40);  // frames still run
}

struct RoutineLog {
  std::vector<int> frames;
};

// Leaves two entries, the frame it began on and the frame it resumed on, so a size of 1 means it
// is still waiting. The log is held by pointer and must live as long as the routine may resume.
Routine WaitSeconds(RoutineLog* log, float seconds) {
  log->frames.push_back(Time::frameCount());
  co_await WaitForSeconds(seconds);
  log->frames.push_back(Time::frameCount());
}

// Writes nothing before the wait, so an empty log means it has not resumed.
Routine WaitRealtime(RoutineLog* log, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  log->frames.push_back(Time::frameCount());
}

Routine EveryFrame(RoutineLog* log, int n) {
  for (int i = 0; i < n; ++i) {
    log->frames.push_back(Time::frameCount());
    // Also waits after the last entry, so the routine ends one frame later: with n = 2 it writes
    // on frames 0 and 1 and ends on frame 2.
    co_await NextFrame();
  }
}

Routine Outer(RoutineLog* log) {
  co_await EveryFrame(log, 2);
  // The minus sign tells the outer routine's entry from the inner one's. It goes on in the same
  // frame in which the inner routine ends.
  log->frames.push_back(-Time::frameCount());
}

TEST_F(LifecycleTest, RoutinesResumeAtTheRightFrame) {
  auto* host = GameObject::Create("Host")->AddComponent<Component>();
  RoutineLog seconds, frames, nested;
  host->StartCoroutine(WaitSeconds(&seconds, 1.0f));
  host->StartCoroutine(EveryFrame(&frames, 3));
  host->StartCoroutine(Outer(&nested));
  // Both ran at once up to their first wait.
  EXPECT_EQ(seconds.frames, (std::vector<int>{0}));
  EXPECT_EQ(frames.frames, (std::vector<int>{0}));
  // The routines began before frame 0, when the count was already 0, and NextFrame does not resume
  // them within that same number. That is why 0 appears once and the next entry is 1.
  Frames(40);
  // 1 s at 1/30 s per frame: first frame whose time is >= 1.0 is frame 30.
  EXPECT_EQ(seconds.frames, (std::vector<int>{0, 30}));
  EXPECT_EQ(frames.frames, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(nested.frames, (std::vector<int>{0, 1, -2}));
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(LifecycleTest, RoutinesUnderTimeScaleZero) {
  auto* host = GameObject::Create("Host")->AddComponent<Component>();
  Time::SetTimeScale(0);
  RoutineLog scaled, real;
  host->StartCoroutine(WaitSeconds(&scaled, 0.5f));
  // Real time goes on by 1/30 s a frame whatever the scale, so 0.5 s is reached on frame 15.
  host->StartCoroutine(WaitRealtime(&real, 0.5f));
  Frames(30);
  EXPECT_EQ(scaled.frames.size(), 1u);  // game time stands still
  ASSERT_EQ(real.frames.size(), 1u);
  EXPECT_EQ(real.frames[0], 15);
  Time::SetTimeScale(1);
  // Game time starts moving only now, and 16 frames cover the 0.5 s (15 frames) with one to spare.
  Frames(16);
  EXPECT_EQ(scaled.frames.size(), 2u);
}

TEST_F(LifecycleTest, RoutinesEndWithTheirOwner) {
  GameObject* go = GameObject::Create("Host");
  auto* host = go->AddComponent<Component>();
  RoutineLog log;
  auto handle = host->StartCoroutine(EveryFrame(&log, 100));
  Frames(3);
  // Switching the object off ends its routines for good; they are not paused, as the handle no
  // longer counts as running.
  go->SetActive(false);
  Frames(3);
  EXPECT_EQ(log.frames.size(), 3u);
  EXPECT_FALSE(engine().routines().IsRunning(handle));

  go->SetActive(true);
  RoutineLog other;
  auto h2 = host->StartCoroutine(EveryFrame(&other, 100));
  // One entry came at the start and one from this frame. Stopping by handle then keeps the count
  // at 2.
  Frames(1);
  host->StopCoroutine(h2);
  Frames(3);
  EXPECT_EQ(other.frames.size(), 2u);

  RoutineLog third;
  host->StartCoroutine(EveryFrame(&third, 100));
  Destroy(go);  // still runs this frame, gone from the next
  Frames(3);
  EXPECT_EQ(third.frames.size(), 2u);
}

Routine WaitUntilFlag(bool* flag, int* resumedAt) {
  // The condition holds a copy of the pointer, so the flag itself has to live until the routine
  // has resumed or ended.
  co_await WaitUntil([flag] { return *flag; });
  *resumedAt = Time::frameCount();
}

TEST_F(LifecycleTest, RoutineWaitsForACondition) {
  auto* host = GameObject::Create("Host")->AddComponent<Component>();
  bool flag = false;
  int at = -1;
  host->StartCoroutine(WaitUntilFlag(&flag, &at));
  Frames(5);
  EXPECT_EQ(at, -1);
  flag = true;
  // Frames 0 to 4 found the flag unset. Frame 5 is the first to see it and resumes the routine at
  // once.
  Frames(1);
  EXPECT_EQ(at, 5);
}

class Marker : public Component {
 public:
  // Shared by all instances and not reset by a new engine, so a test sets it to 0 before it
  // counts.
  static inline int s_iAwakes = 0;

 protected:
  void Awake() override { ++s_iAwakes; }
};

Routine LoadHeld(SceneManager* scenes, std::shared_ptr<AsyncOperation>* out, int* doneAt) {
  auto op = scenes->LoadSceneAsync("Battle");
  *out = op;
  // Must come before the wait; otherwise the scene could be switched as soon as it is ready. The
  // operation is shared with the test, which lifts the hold later.
  op->SetAllowSceneActivation(false);
  co_await op;
  *doneAt = Time::frameCount();
}

TEST_F(LifecycleTest, AsyncSceneLoadWaitsUntilActivationIsAllowed) {
  SceneManager& scenes = engine().sceneManager();
  scenes.AddScene("Lobby", [](Scene&) { GameObject::Create("LobbyThing"); });
  scenes.AddScene("Battle", [](Scene&) { GameObject::Create("BattleThing")->AddComponent<Marker>(); });
  ASSERT_TRUE(scenes.LoadScene("Lobby"));
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  Frames(1);
  EXPECT_EQ(engine().activeScene()->name(), "Lobby");

  // The loader lives across loads.
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  auto* host = keeper->AddComponent<Component>();
  std::shared_ptr<AsyncOperation> op;
  int doneAt = -1;
  Marker::s_iAwakes = 0;
  host->StartCoroutine(LoadHeld(&scenes, &op, &doneAt));
  // Frames 1 to 10. However long it is held, progress stops at 0.9, the old scene stays active and
  // nothing of the new one has woken.
  Frames(10);
  ASSERT_TRUE(op);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine().activeScene()->name(), "Lobby");
  EXPECT_EQ(Marker::s_iAwakes, 0);

  op->SetAllowSceneActivation(true);
  // Frame 11 makes the whole switch: the old scene's object is gone, the new one has woken, and
  // the operation is done.
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine().activeScene()->name(), "Battle");
  // Indexes follow the order of the AddScene calls: Lobby is 0 and Battle 1.
  EXPECT_EQ(engine().activeScene()->buildIndex(), 1);
  EXPECT_EQ(Marker::s_iAwakes, 1);
  EXPECT_EQ(GameObject::Find("LobbyThing"), nullptr);
  EXPECT_NE(GameObject::Find("BattleThing"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(doneAt, -1);  // the routine resumes on the frame after the switch
  Frames(1);
  EXPECT_EQ(doneAt, 12);
}

// An object of a scene held under a kept object goes with its scene, with
// its callbacks, and the kept parent no longer lists it.
TEST_F(LifecycleTest, ASceneObjectUnderAKeptParentGoesWithItsScene) {
  SceneManager& scenes = engine().sceneManager();
  scenes.AddScene("Battle", [](Scene&) {});
  scenes.AddScene("Lobby", [](Scene&) {});
  ASSERT_TRUE(scenes.LoadScene("Battle"));
  Frames(1);
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  GameObject* note = GameObject::Create("Note");
  GameObject* line = GameObject::Create("Line");
  line->AddComponent<Probe>(&log, "line");
  line->transform()->SetParent(note->transform(), false);
  // Being held under a kept object does not make Note a kept one: it still belongs to Battle, and
  // Line goes with it.
  note->transform()->SetParent(keeper->transform(), false);
  const Ref<GameObject> held = note;
  // The switch happens in the next frame rather than in this call, which is why OnDestroy is
  // stamped 1.
  ASSERT_TRUE(scenes.LoadScene("Lobby"));
  Frames(1);
  EXPECT_FALSE(held);
  // An entry left in the kept parent's list would point at a destroyed transform.
  EXPECT_EQ(keeper->transform()->childCount(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "line:OnDestroy@1"), 1);
  EXPECT_EQ(GameObject::Find("Line"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(LifecycleTest, FindsByNameAndTag) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  b->SetTag("Player");
  EXPECT_EQ(GameObject::Find("B"), b);
  EXPECT_EQ(GameObject::Find("A/B"), b);
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  // B's own switch stays on, but lookups by name and by tag both pass over objects that are
  // inactive through a parent.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace torvane
