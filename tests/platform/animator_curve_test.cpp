// Clip curves: the transforms they key move in the animator's step, before
// the late callbacks, return to rest when nothing keys them, and are found
// again when they appear later; clips that choose a motion by a parameter;
// and the errors of both in controller assets.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Builds small controllers from JSON text, steps the engine a frame at a time, and compares the
// transforms and events that result with values worked out by hand. The fixture makes the model,
// its arm and hand, the animator and an event log, so a test starts in Idle with the hand at rest.
// Tests then set a trigger or the Direction parameter, run frames, and read the clip time back
// from the animator to compute the expected pose. One test writes its assets to a temporary folder
// and loads them through Resources, and the table at the end feeds broken JSON straight to the
// parser.
constexpr float kFrame = 1.0f / 30.0f;

// Records the world position of a transform in its object's late callback.
class LateProbe : public Component {
  // The test sets m_pWatched and reads m_pSeen directly, so both have to stay publicly accessible
  // after this macro.
  TORVANE_COMPONENT(LateProbe)
  Ref<Transform> m_pWatched;
  std::vector<Vector3> m_pSeen;

 protected:
  void LateUpdate() override {
    // With nothing to watch no entry is added, so m_pSeen stays empty until the test has set the
    // transform. One position is added per late callback, which makes the last entry the one for
    // the frame just run.
    if (m_pWatched) m_pSeen.push_back(m_pWatched->position());
  }
  static const RegisterComponent<LateProbe> s_Registration;
};
const RegisterComponent<LateProbe> LateProbe::s_Registration{{}};

// Counts the clip events by id.
class BlowLog : public Component {
 public:
  std::vector<int> ids;
  // Receives the "int" value of a clip event whose "function" is "OnE". The ids keep their firing
  // order, and repeats are kept, so a count of one also shows that an event did not fire twice.
  void OnE(int id) { ids.push_back(id); }
  static const RegisterAnimationEvents<BlowLog> s_Events;
};
// The string here is what the JSON names under "function"; renaming the method alone does not
// change which events reach it.
const RegisterAnimationEvents<BlowLog> BlowLog::s_Events{{{"OnE", &BlowLog::OnE}}};

// Compares axis by axis within 1e-4 and goes on after a mismatch, so one call can report up to
// three axes. A failure is reported at a line inside this helper, which is why callers pass a text
// or set a trace to tell their checks apart.
void ExpectNear(Vector3 a, Vector3 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Where Swing keys the hand t seconds in: sideways first, then up.
Vector3 SwingHandAt(float t) {
  // Both legs agree at the corner: t = 0.3 gives (-1, 0, 0) either way. Midway through the first
  // leg, t = 0.15, x is 0; in the second, t = 0.6 gives y = 2 x 0.3 / 0.6 = 1. Nothing clamps t,
  // so the result matches the clip only from 0 to 0.9 s. The numbers repeat the keys in kSwing and
  // must change with them.
  return t <= 0.3f ? Vector3{1.0f - 2.0f * t / 0.3f, 0.0f, 0.0f} : Vector3{-1.0f, 2.0f * (t - 0.3f) / 0.6f, 0.0f};
}

// Idle has no curves; Swing (0.9 s, by trigger) moves the hand sideways,
// then up, turning it a quarter round.
const char* const kSwing = R"({
  "parameters": [ { "name": "Go", "type": "Trigger" }, { "name": "Direction", "type": "Float", "default": -1 } ],
  "clips": [ { "name": "Blows", "parameter": "Direction", "motions": [
      { "threshold": 0, "length": 0.5, "events": [ { "time": 0.1, "function": "OnE", "int": 10 } ],
        "curves": [ { "path": "Arm/Hand", "position": [ [0, 0, 0, 0], [0.5, 0, 0, 5] ] } ] },
      { "threshold": 2, "length": 1.5, "events": [ { "time": 0.1, "function": "OnE", "int": 12 } ],
        "curves": [ { "path": "Arm/Hand", "position": [ [0, 0, 0, 0], [1.5, 0, 3, 0] ] } ] } ] } ],
  "states": [
    { "name": "Idle", "length": 1, "loop": true,
      "transitions": [ { "to": "Swing", "duration": 0, "conditions": [ { "parameter": "Go", "mode": "If" } ] },
                       { "to": "Blow", "duration": 0, "conditions": [ { "parameter": "Direction", "mode": "Greater",
                                                                         "threshold": -0.5 } ] } ] },
    { "name": "Swing", "length": 0.9,
      "curves": [ { "path": "Arm/Hand", "position": [ [0, 1, 0, 0], [0.3, -1, 0, 0], [0.9, -1, 2, 0] ],
                    "rotation": [ [0, 0, 0, 0], [0.9, 0, 90, 0] ] },
                  { "path": "Arm/Hand/Sword/Tip", "position": [ [0, 0, 0, 1], [0.9, 0, 0, 2] ] } ],
      "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] },
    { "name": "Blow", "clip": "Blows",
      "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ] } ] })";

class AnimatorCurveTest : public test::EngineTest {
 protected:
  // Builds the hierarchy that the curve path "Arm/Hand" names, seen from the animator's object.
  // The hand's rest position (0.3, 0.2, 0.1) lies on no keyed path, so a hand at rest cannot be
  // mistaken for a keyed one. The path "Arm/Hand/Sword/Tip" has no match yet, and the controller
  // must still load and play.
  void SetUp() override {
    EngineTest::SetUp();
    m_pModel = GameObject::Create("Model");
    m_pModel->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    m_pArm = Child(m_pModel->transform(), "Arm", {0.0f, 1.0f, 0.0f});
    m_pHand = Child(m_pArm, "Hand", {0.3f, 0.2f, 0.1f});
    m_pAnimator = m_pModel->AddComponent<Animator>();
    std::string error;
    m_pAnimator->SetRuntimeAnimatorController(RuntimeAnimatorController::FromJson(kSwing, "Swing", error));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the animator
    // without checking the controller again.
    ASSERT_TRUE(m_pAnimator->hasController()) << error;
    m_pLog = m_pModel->AddComponent<BlowLog>();
    // One frame lets the animator settle in Idle before a test sets anything. It stays there
    // because Direction defaults to -1, below the -0.5 that the way to Blow asks for.
    Frames(1);
  }

  // Makes an object under pParent with vAt as its local offset. The default offset of zero puts
  // the child on its parent's origin, as for the sword.
  static Transform* Child(Transform* pParent, const char* sName, Vector3 vAt = {}) {
    GameObject* pChild = GameObject::Create(sName);
    pChild->transform()->SetParent(pParent, false);
    pChild->transform()->SetLocalPosition(vAt);
    return pChild->transform();
  }

  GameObject* m_pModel = nullptr;
  Transform* m_pArm = nullptr;
  Transform* m_pHand = nullptr;
  Animator* m_pAnimator = nullptr;
  BlowLog* m_pLog = nullptr;
};

TEST_F(AnimatorCurveTest, TheKeyedHandMovesInTheAnimatorStepAndLateCallbacksSeeItThatFrame) {
  // The probe sits on the model and not on the hand, so it reads a transform that the animator's
  // step has already moved further down the hierarchy.
  LateProbe* pProbe = m_pModel->AddComponent<LateProbe>();
  pProbe->m_pWatched = m_pHand;
  m_pAnimator->SetTrigger("Go");
  Frames(1);  // enters Swing; its first update samples 1/30 s in
  ASSERT_TRUE(m_pAnimator->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  // Fifteen checks one frame apart span 14/30 s, about 0.47 s, enough to cross the corner at 0.3 s
  // and test both legs of the curve.
  for (int i = 0; i < 15; ++i) {
    // The time comes from the animator instead of a frame count, so the check ties the pose to the
    // clock the animator reports. normalizedTime is a share of the clip, and 0.9 s is Swing's
    // length.
    const float t = m_pAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime * 0.9f;
    const Vector3 expected = SwingHandAt(t);
    ExpectNear(m_pHand->localPosition(), expected, "local position at the animator's time");
    // The rotation keys go from 0 to 90 degrees over the whole clip, independent of the corner in
    // the position keys: at t = 0.45 the angle is 45 degrees.
    EXPECT_NEAR(Quaternion::Angle(m_pHand->localRotation(), Quaternion::identity()), 90.0f * t / 0.9f, 1e-2f);
    // The late callback of the same frame saw the pose under the moved parent.
    ASSERT_FALSE(pProbe->m_pSeen.empty());
    // The model at (10, 0, 0) and the arm at (0, 1, 0) are neither turned nor scaled, so the world
    // position is their sum plus the hand's local position. A late callback running before the
    // curves were applied would show the pose of the frame before.
    ExpectNear(pProbe->m_pSeen.back(), Vector3{10.0f, 1.0f, 0.0f} + expected, "world position in LateUpdate");
    Frames(1);
  }
}

TEST_F(AnimatorCurveTest, AHandNoClipKeysAnyMoreGoesBackToItsRestPose) {
  // The turn is made after the controller has been set and has run a frame. The rest pose expected
  // below is therefore what the hand held before Swing began, not what it held when the controller
  // was set.
  const Quaternion qRest = Quaternion::Euler(10.0f, 0.0f, 0.0f);
  m_pHand->SetLocalRotation(qRest);
  m_pAnimator->SetTrigger("Go");
  Frames(10);
  // Ten frames in, the hand is near x = -1, about 1.3 from its rest place. This guards the checks
  // below, which would also pass for a hand that never moved.
  EXPECT_GT((m_pHand->localPosition() - Vector3{0.3f, 0.2f, 0.1f}).magnitude(), 0.1f);
  Frames(30);  // past the 0.9 s swing, back in Idle
  ASSERT_TRUE(m_pAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  ExpectNear(m_pHand->localPosition(), {0.3f, 0.2f, 0.1f});
  EXPECT_TRUE(m_pHand->localRotation() == qRest);

  // A new controller mid-swing puts the hand back at once.
  m_pAnimator->SetTrigger("Go");
  Frames(5);
  std::string error;
  m_pAnimator->SetRuntimeAnimatorController(
      RuntimeAnimatorController::FromJson(R"({ "states": [ { "name": "Idle" } ] })", "Plain", error));
  // No frame runs between setting the controller and this check, so the rest pose has to be
  // restored inside the call itself. The new controller has no curves that could move the hand.
  ExpectNear(m_pHand->localPosition(), {0.3f, 0.2f, 0.1f});
}

TEST_F(AnimatorCurveTest, ABladeDrawnInMidSwingIsFoundAndKeyedFromThen) {
  m_pAnimator->SetTrigger("Go");
  // These frames play Swing while its Sword/Tip path matches nothing; the hand's curve goes on
  // meanwhile.
  Frames(5);
  Transform* pSword = Child(m_pHand, "Sword");
  // The offset of 7 lies outside the keyed range of 1 to 2, so a tip left untouched fails the
  // check below.
  Transform* pTip = Child(pSword, "Tip", {0.0f, 0.0f, 7.0f});
  Frames(1);
  const float t = m_pAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime * 0.9f;
  // The tip's key goes from z = 1 to z = 2 over 0.9 s, so at t = 0.18 it is at 1.2. The tip joins
  // at the clip's current time and does not start the curve over when it appears.
  ExpectNear(pTip->localPosition(), {0.0f, 0.0f, 1.0f + t / 0.9f});
  // Put away again: the curve finds nothing and leaves the rest alone.
  DestroyImmediate(pSword->gameObject());
  // Two frames with the path gone again must neither fail nor stop the hand's own curve, which is
  // checked next.
  Frames(2);
  ExpectNear(m_pHand->localPosition(), SwingHandAt(m_pAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime * 0.9f));
}

// The motion whose threshold lies nearest to the parameter plays. With thresholds 0 and 2, a value
// of 0.9 is 0.9 from the first and 1.1 from the second and picks the first; 1.6 picks the second.
// A value beyond the ends, such as 7, takes the nearest end.
TEST_F(AnimatorCurveTest, TheParameterChoosesTheMotionThatPlaysItsLengthEventsAndCurve) {
  struct Case {
    float fDirection;
    int iEvent;
    float fLength;
    Vector3 vHandAtEnd;  // where the chosen motion's curve ends; it rises linearly from zero
  };
  const Case cases[] = {
      {0.0f, 10, 0.5f, {0.0f, 0.0f, 5.0f}},
      {0.9f, 10, 0.5f, {0.0f, 0.0f, 5.0f}},
      {1.6f, 12, 1.5f, {0.0f, 3.0f, 0.0f}},
      // Halfway: the first of equals.
      {1.0f, 10, 0.5f, {0.0f, 0.0f, 5.0f}},
      {7.0f, 12, 1.5f, {0.0f, 3.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fDirection);
    // The log outlives a round of the loop, so it is emptied for the count of one event below to
    // hold for this case alone.
    m_pLog->ids.clear();
    m_pAnimator->SetFloat("Direction", c.fDirection);
    Frames(1);  // Idle sees the value and enters Blow at once
    ASSERT_TRUE(m_pAnimator->GetCurrentAnimatorStateInfo(0).IsName("Blow"));
    EXPECT_NEAR(m_pAnimator->GetCurrentAnimatorStateInfo(0).length, c.fLength, 1e-5f);
    Frames(9);
    const float fNormalized = m_pAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The frame that enters Blow leaves it at time 0, so only the nine later frames count: 0.3 s.
    // That is 0.6 of the 0.5 s motion and 0.2 of the 1.5 s one, which puts the hand at z = 3 or y
    // = 0.6.
    EXPECT_NEAR(fNormalized, 9.0f * kFrame / c.fLength, 1e-4f);
    ExpectNear(m_pHand->localPosition(), c.vHandAtEnd * fNormalized, "the chosen motion's curve");
    ASSERT_EQ(m_pLog->ids.size(), 1u);
    EXPECT_EQ(m_pLog->ids[0], c.iEvent);
    // Back to Idle and rest before the next case.
    m_pAnimator->SetFloat("Direction", -1.0f);
    // Direction has to be back at -1 first, or Idle would enter Blow again. Two seconds outlast
    // what is left of either motion, at most 1.2 s of the longer one.
    Frames(60);
    ASSERT_TRUE(m_pAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    ExpectNear(m_pHand->localPosition(), {0.3f, 0.2f, 0.1f});
  }
}

// An override set replaces a plain clip by one that chooses among blows.
TEST_F(AnimatorCurveTest, AnOverrideSetMayReplaceAClipByAChoiceOfBlows) {
  // The counter keeps repeated runs in one process apart and the process id keeps parallel
  // processes apart, so no run reads or deletes another's folder.
  static std::atomic<int> s_iRun{0};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("torvane_curves_" + std::to_string(::getpid()) + "_" + std::to_string(s_iRun++));
  // The folder must exist before the streams below open, because an output file stream does not
  // create directories.
  std::filesystem::create_directories(dir / "Animator");
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the assets are loaded. The Attack state names no clip, and the override refers to its
  // clip as "Base Layer.Attack".
  std::ofstream(dir / "Animator" / "Base.json") << R"({
    "parameters": [ { "name": "Direction", "type": "Int" } ],
    "states": [ { "name": "Attack", "length": 1, "loop": true } ] })";
  std::ofstream(dir / "Animator" / "Blades.json") << R"({ "base": "Animator/Base", "clips": [
    { "original": "Base Layer.Attack", "name": "BladeBlows", "parameter": "Direction", "motions": [
      { "threshold": 4, "length": 0.6, "curves": [ { "path": "Arm/Hand", "position": [ [0, 4, 0, 0] ] } ] },
      { "threshold": 5, "length": 0.6, "curves": [ { "path": "Arm/Hand", "position": [ [0, 5, 0, 0] ] } ] } ] } ] })";
  // The resource root is shared by the whole process. It is put back before the assertion on the
  // result, since a failed assertion leaves the test at once and later tests would look in this
  // folder.
  const std::string sOldRoot = Resources::Root();
  Resources::SetRoot(dir.string());
  AnimatorControllerHandle pBlades = RuntimeAnimatorController::Load("Animator/Blades");
  Resources::SetRoot(sOldRoot);
  ASSERT_TRUE(pBlades) << RuntimeAnimatorController::LastError();
  m_pAnimator->SetRuntimeAnimatorController(pBlades);
  // Attack has no transitions, so the state never changes between the two rounds. The hand must
  // still go from 5 to 4 after one frame, which shows that the choice follows the parameter while
  // the state plays and not just on entry.
  for (int iDirection : {5, 4}) {
    m_pAnimator->SetInteger("Direction", iDirection);
    Frames(1);
    // A curve with a single key holds its value at any time, so the check does not depend on how
    // far the clip has run.
    ExpectNear(m_pHand->localPosition(), {static_cast<float>(iDirection), 0.0f, 0.0f});
    EXPECT_TRUE(m_pAnimator->GetCurrentAnimatorStateInfo(0).loop) << "a replacement loops as its original";
  }
  // The overload that takes an error code does not throw on a file error, so a failed clean-up
  // does not fail the test.
  std::error_code error;
  std::filesystem::remove_all(dir, error);
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits. The error field is a fragment that the message must contain, usually with the path
// of the offending JSON element.
struct BadCurve {
  const char* name;
  const char* json;
  const char* error;
};

class AnimatorCurveErrorTest : public ::testing::TestWithParam<BadCurve> {};

TEST_P(AnimatorCurveErrorTest, IsRefusedWithThePlace) {
  std::string error;
  EXPECT_FALSE(RuntimeAnimatorController::FromJson(GetParam().json, "Bad", error));
  // Searches for a fragment, so the message may have more text around it, and prints the whole
  // message when the fragment is absent.
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each document is meant to break one rule, so that the expected message is the one given. Equal
// key times are refused as well as falling ones, as with 0.5 twice. A path may appear once per
// clip, so position and rotation keys for one transform belong in the same curve entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorCurveErrorTest,
    ::testing::Values(
        BadCurve{"KeyOutsideClip",
                 R"({ "states": [ { "name": "A", "length": 1, "curves": [ { "path": "H", "position": [ [2, 0, 0, 0] ] } ] } ] })",
                 "states[0].curves[0].position[0]: time outside the clip"},
        BadCurve{"TimesFall",
                 R"({ "states": [ { "name": "A", "curves": [ { "path": "H", "rotation": [ [0.5, 0, 0, 0], [0.5, 1, 0, 0] ] } ] } ] })",
                 "rotation[1]: times must rise"},
        BadCurve{"ShortKey", R"({ "states": [ { "name": "A", "curves": [ { "path": "H", "position": [ [0, 1, 2] ] } ] } ] })",
                 "expected [time, x, y, z]"},
        BadCurve{"NoKeys", R"({ "states": [ { "name": "A", "curves": [ { "path": "H" } ] } ] })",
                 "needs position or rotation keys"},
        BadCurve{"NoPath", R"({ "states": [ { "name": "A", "curves": [ { "position": [ [0, 0, 0, 0] ] } ] } ] })",
                 "curves[0].path: missing"},
        BadCurve{"PathTwice",
                 R"({ "clips": [ { "name": "C", "curves": [ { "path": "H", "position": [ [0, 0, 0, 0] ] },
                                                           { "path": "H", "rotation": [ [0, 0, 0, 0] ] } ] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "clips[0].curves[1].path: path \"H\" twice"},
        BadCurve{"UnknownCurveKey",
                 R"({ "states": [ { "name": "A", "curves": [ { "path": "H", "scale": [ [0, 1, 1, 1] ] } ] } ] })",
                 "curves[0].scale: unknown key"},
        BadCurve{"ChoiceByUnknownParameter",
                 R"({ "clips": [ { "name": "C", "parameter": "D", "motions": [ { "threshold": 0 } ] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "clips[0].parameter: unknown parameter \"D\""},
        BadCurve{"ChoiceByBool",
                 R"({ "parameters": [ { "name": "D", "type": "Bool" } ],
                      "clips": [ { "name": "C", "parameter": "D", "motions": [ { "threshold": 0 } ] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "chosen by a Float or Int parameter"},
        BadCurve{"ChoiceWithItsOwnLength",
                 R"({ "parameters": [ { "name": "D", "type": "Int" } ],
                      "clips": [ { "name": "C", "length": 2, "parameter": "D", "motions": [ { "threshold": 0 } ] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "clips[0].length: a clip that chooses among motions has none of its own"},
        BadCurve{"ThresholdTwice",
                 R"({ "parameters": [ { "name": "D", "type": "Int" } ],
                      "clips": [ { "name": "C", "parameter": "D", "motions": [ { "threshold": 1 }, { "threshold": 1 } ] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "motions[1].threshold: threshold given twice"},
        BadCurve{"NoMotions",
                 R"({ "parameters": [ { "name": "D", "type": "Int" } ],
                      "clips": [ { "name": "C", "parameter": "D", "motions": [] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "needs at least one motion"},
        BadCurve{"MotionWithoutThreshold",
                 R"({ "parameters": [ { "name": "D", "type": "Int" } ],
                      "clips": [ { "name": "C", "parameter": "D", "motions": [ { "length": 1 } ] } ],
                      "states": [ { "name": "A", "clip": "C" } ] })",
                 "motions[0].threshold: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane
