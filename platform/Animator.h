#pragma once
// The animator: a state machine per layer, driven by parameters, that plays
// clips of authored lengths, fires their animation events to the components of
// its object and calls the state behaviours placed on its states. Nothing is
// posed headless; what the game sees is the state, the times and the callbacks.
//
// Controllers are JSON assets loaded by resource path ("Animator/Soldier" is
// <root>/Animator/Soldier.json):
//
//   { "parameters": [ { "name": "PressA", "type": "Float", "default": 1 },
//                     { "name": "IdleToSkillA", "type": "Trigger" } ],
//     "clips": [ { "name": "Fire", "length": 0.5, "loop": false,
//                  "events": [ { "time": 0.2, "function": "OnE", "int": 4 } ] } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "ikPass": false, "defaultState": "Idle",
//         "states": [
//           { "name": "Idle", "length": 1, "loop": true, "behaviours": [ "IdleSMReceiver" ],
//             "transitions": [ { "to": "SkillA", "duration": 0.1,
//                                "conditions": [ { "parameter": "IdleToSkillA", "mode": "If" } ] } ] },
//           { "name": "SkillA", "clip": "Fire", "speedParameter": "PressA", "tag": "Attack",
//             "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1 } ] } ],
//         "anyState": [ { "to": "Idle", "conditions": [ { "parameter": "Die", "mode": "IfNot" } ] } ] } ] }
//
// A state plays the clip it names, or a clip of its own given inline by
// "length", "loop" and "events" (named "<layer>.<state>", the name an override
// set replaces it by); a state with neither lasts 1 s. A state's "speed" may
// be negative (it plays backwards). A controller with a single layer may list
// its "states" (and "anyState", "defaultState") at the top instead of
// "layers"; that layer is "Base Layer". The first state is the default one.
// Transition keys: "to", "conditions" (parameter, mode If/IfNot/Greater/
// Less/Equals/NotEqual, "threshold"), "hasExitTime", "exitTime" (normalised),
// "duration", "fixedDuration" (seconds when true, the default; else a share
// of the source state), "offset" (normalised start of the destination) and,
// for any-state transitions, "canTransitionToSelf". Loading is strict: an
// unknown key, state, clip, parameter or behaviour is an error naming the file
// and the place.
//
// An override set names its base and replaces clips by the name of the clip
// they replace:
//   { "base": "Animator/Soldier",
//     "clips": [ { "original": "Fire", "name": "FireAK", "length": 0.3, "events": [] } ] }
//
// Curves: any clip may key the local position and rotation (Euler degrees)
// of transforms under the animator, by path from the animator's object:
//   "curves": [ { "path": "Hips/Spine/RightArm/RightHand",
//                 "position": [ [0, 0.5, 1.2, 0.2], [0.5, -0.5, 1.2, 0.6] ],
//                 "rotation": [ [0, 0, 0, 0], [0.5, 0, 90, 0] ] } ]
// Each key is [time in seconds, x, y, z], times rising within the clip;
// values are linear between keys (rotations spherical) and held before the
// first key and after the last.
//
// A listed or overriding clip may instead pick one of its "motions" by a
// Float or Int parameter, as a one-dimensional blend tree with no blending:
//   { "name": "Blows", "parameter": "AttackDirection",
//     "motions": [ { "threshold": 0, "length": 0.8, "events": [...], "curves": [...] }, ... ] }
// The motion whose threshold is nearest the parameter's value plays (the
// first of equals); it is chosen anew at each update, so a value written as
// a state is entered counts from that state's first update.
//
// Hashes: Animator::StringToHash is the CRC-32 of the UTF-8 name (as the
// engine's), read as a signed 32-bit number; a state's full path is
// "<layer name>.<state name>".
//
// Timing, per layer and animator update:
//   1. a pending Play takes effect (the playing states exit, the new one enters);
//   2. a state entered since the last update calls OnStateEnter first;
//   3. the state (and, during a transition, the next state) advances by
//      dt x animator speed x state speed x its speed parameter, and the
//      events its clip passes fire: an event at t fires on the first update
//      whose window reaches t, where the window starts inclusively at the time
//      the state was entered or played at and exclusively afterwards (so a
//      Play past an event skips it, and a looping clip fires it every loop);
//   4. a running transition that has lasted its duration ends: the source
//      state exits and the destination becomes current;
//   5. otherwise the first transition that holds (any-state transitions
//      first) starts: its triggers are consumed and the destination enters at
//      once (OnStateEnter); a zero-length one ends at once (OnStateExit of
//      the source, after the destination's enter, as the engine does);
//   6. OnStateUpdate for the playing states.
// An exit time below 1 on a looping state is met each loop as the time passes
// it; on a non-looping state (or from 1 on) it holds once the time reaches it.
// Transitions are not interrupted by others. Normalised time is not clamped:
// it counts loops (2.25 is a quarter into the third pass) and keeps growing
// after a non-looping clip ends. Events and behaviours run on every layer
// whatever its weight.
//
// The animator steps after Update and the routines, before LateUpdate, with
// the frame's scaled time (UnscaledTime mode: unscaled). A disabled animator
// does not step; Update(dt) steps it by hand. Deactivating its object resets
// it to its defaults when it comes back (unless keepAnimatorStateOnDisable),
// as do Rebind and giving it another controller (no exit callbacks run then).
//
// After the layers (before the IK pass) the curves of the clips that play
// pose their transforms: layer by layer, the current state and then the
// destination of a running transition, whatever the layer's weight, as
// events do. A transform that no playing clip keys any more goes back to
// the local pose it had when a curve first moved it (and so it does on a
// reset or a new controller). A path that names nothing yet (a weapon not
// drawn) is looked up again at each update that keys it.
//
// Callbacks may do anything to the animator: Play and triggers wait for the
// next update; a reset, a new controller, deactivation or destruction ends
// the current update at once.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/AnimationEvent.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class Animator;
class AnimatorController;
class AnimatorOverrideController;
class Transform;

namespace detail {
struct ControllerGraph;
struct ControllerTransition;

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
inline constexpr std::array<uint32_t, 256> kCrc32Table = MakeCrc32Table();
}  // namespace detail

#define TORVANE_ANIMATOR_PARAMETER_TYPE_LIST(X) X(Float, 1) X(Int, 3) X(Bool, 4) X(Trigger, 9)
TORVANE_ENUM(AnimatorControllerParameterType, int32_t, TORVANE_ANIMATOR_PARAMETER_TYPE_LIST)

// Normal steps with the scaled frame time, UnscaledTime with the unscaled one
// (panels that animate while the game is paused).
#define TORVANE_ANIMATOR_UPDATE_MODE_LIST(X) X(Normal, 0) X(UnscaledTime, 2)
TORVANE_ENUM(AnimatorUpdateMode, int32_t, TORVANE_ANIMATOR_UPDATE_MODE_LIST)

// The humanoid bones the game asks for, numbered as the engine numbers them.
#define TORVANE_HUMAN_BODY_BONES_LIST(X) \
  X(Hips, 0) X(LeftFoot, 5) X(RightFoot, 6) X(Spine, 7) X(Chest, 8) X(Head, 10) X(LeftHand, 17) X(RightHand, 18)
TORVANE_ENUM(HumanBodyBones, int32_t, TORVANE_HUMAN_BODY_BONES_LIST)

struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

// Keyframes of one transform under the animator: its local position and
// local rotation, each optional.
struct TransformCurve {
  struct Key {
    float time = 0.0f;  // seconds into the clip
    Vector3 value;      // a position, or Euler degrees
  };
  std::string path;  // from the animator's object, names separated by '/'
  std::vector<Key> position;
  std::vector<Key> rotation;

  // Linear between keys, held outside them. [Limit: the list is not empty]
  static Vector3 SamplePosition(const std::vector<Key>& keys, float time);
  static Quaternion SampleRotation(const std::vector<Key>& keys, float time);
};

// A clip: its length and looping, the events it carries (by time) and the
// curves of the transforms it moves; or a choice among motions by a
// parameter (then it has none of these itself).
class AnimationClip {
 public:
  struct Motion {
    float threshold = 0.0f;
    std::shared_ptr<const AnimationClip> clip;
  };

  const std::string& name() const { return m_sName; }
  float length() const { return m_fLength; }
  bool isLooping() const { return m_bLoop; }
  const std::vector<AnimationEvent>& events() const { return m_pEvents; }
  const std::vector<TransformCurve>& curves() const { return m_pCurves; }
  // The choice: the parameter's name and hash, and the motions by threshold.
  const std::string& parameter() const { return m_sParameter; }
  int32_t parameterHash() const { return m_iParameterHash; }
  const std::vector<Motion>& motions() const { return m_pMotions; }
  // The motion nearest the value (the first of equals); this clip without motions.
  const AnimationClip* Select(float value) const;

  AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events,
                std::vector<TransformCurve> curves = {});
  // A choice among motions (at least one); its length and looping are the first one's.
  AnimationClip(std::string name, std::string parameter, std::vector<Motion> motions);

 private:
  std::string m_sName;
  float m_fLength;
  bool m_bLoop;
  std::vector<AnimationEvent> m_pEvents;
  std::vector<TransformCurve> m_pCurves;
  std::string m_sParameter;
  int32_t m_iParameterHash = 0;
  std::vector<Motion> m_pMotions;
};

// What a layer plays: the engine's state record, by value.
struct AnimatorStateInfo {
  int32_t fullPathHash = 0;
  int32_t shortNameHash = 0;
  int32_t tagHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;           // seconds of one pass at the state's own speed (infinite at speed 0)
  float speed = 0.0f;            // the state's speed
  float speedMultiplier = 1.0f;  // its speed parameter's value (1 without one)
  bool loop = false;

  // The state's name or its full path "<layer>.<state>".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

// Behaviour placed on a state in the controller; the animator makes one of
// each per state it is placed on, so each animator has its own.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

using StateMachineBehaviourFactory = std::unique_ptr<StateMachineBehaviour> (*)();

class StateMachineBehaviours {
 public:
  // Stops the program on a name registered twice. updates: whether the class
  // has an OnStateUpdate of its own (states whose behaviours have none are
  // not called each update).
  static void Register(std::string name, StateMachineBehaviourFactory factory, bool updates = true);
  static StateMachineBehaviourFactory Find(std::string_view name);
  static bool Updates(std::string_view name);
};

namespace detail {
template <class B>
constexpr bool OverridesStateUpdate() {
  if constexpr (requires { &B::OnStateUpdate; })
    return !std::is_same_v<decltype(&B::OnStateUpdate), decltype(&StateMachineBehaviour::OnStateUpdate)>;
  else
    return true;  // a private override: it is called
}
}  // namespace detail

// Makes a behaviour class known to controllers by name (controllers list
// behaviours by these names). The file holding it must be linked in.
template <class B>
class RegisterStateMachineBehaviour {
 public:
  explicit RegisterStateMachineBehaviour(const char* name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, B>, "only state behaviours are registered");
    StateMachineBehaviours::Register(
        name, [] { return std::unique_ptr<StateMachineBehaviour>(new B()); }, detail::OverridesStateUpdate<B>());
  }
};

class RuntimeAnimatorController;
using AnimatorControllerHandle = std::shared_ptr<const RuntimeAnimatorController>;

// A controller as the animator uses it: an AnimatorController or an override
// set over one. Shared and immutable once loaded.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController();
  const std::string& name() const { return m_sName; }
  // The clips its states play (overrides applied), in the base's clip order.
  const std::vector<std::shared_ptr<const AnimationClip>>& animationClips() const { return m_pClips; }
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int layerCount() const;

  virtual const AnimatorOverrideController* AsOverride() const { return nullptr; }

  // Loads (and caches while in use) a controller or override set asset. Null
  // on failure, with the reason in LastError, printed once to stderr.
  static AnimatorControllerHandle Load(std::string_view path);
  static const std::string& LastError();
  // Reads the text of an asset; an override set's base is loaded by path.
  static AnimatorControllerHandle FromJson(std::string_view text, std::string name, std::string& error);

  // For the animator.
  const detail::ControllerGraph& graph() const { return *m_pGraph; }
  const AnimationClip* clipAt(int32_t index) const;

 protected:
  RuntimeAnimatorController(std::string name, std::shared_ptr<const detail::ControllerGraph> graph,
                            std::vector<std::shared_ptr<const AnimationClip>> clips);

 private:
  std::string m_sName;
  std::shared_ptr<const detail::ControllerGraph> m_pGraph;
  std::vector<std::shared_ptr<const AnimationClip>> m_pClips;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  AnimatorController(std::string name, std::shared_ptr<const detail::ControllerGraph> graph,
                     std::vector<std::shared_ptr<const AnimationClip>> clips);
};

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController(std::string name, AnimatorControllerHandle base,
                             std::vector<std::shared_ptr<const AnimationClip>> clips);
  const AnimatorOverrideController* AsOverride() const override { return this; }
  // The controller it overrides.
  const AnimatorControllerHandle& runtimeAnimatorController() const { return m_pBase; }
  // The clip that plays in place of the named original, or the original.
  const AnimationClip* GetClip(std::string_view originalName) const;

 private:
  AnimatorControllerHandle m_pBase;
};

class Animator final : public Component {
  TORVANE_COMPONENT(Animator)
  Animator();
  ~Animator() override;

  static constexpr int32_t StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : name) c = detail::kCrc32Table[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
  }

  // ---- controller ----
  const AnimatorControllerHandle& runtimeAnimatorController() const { return m_pController; }
  // Another controller (or none) resets the animator to that one's defaults;
  // the one it already has changes nothing.
  void SetRuntimeAnimatorController(AnimatorControllerHandle controller);
  bool hasController() const { return m_pController != nullptr; }

  // ---- parameters: unknown names and kinds that do not match change nothing and read 0 ----
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int32_t id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t id) const;
  void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int32_t id, int32_t value);
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int32_t GetInteger(int32_t id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int32_t id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t id) const;
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int32_t id);
  bool IsTriggerSet(int32_t id) const;

  // ---- layers and states ----
  int layerCount() const { return static_cast<int>(m_pLayers.size()); }
  std::string GetLayerName(int layerIndex) const;
  int GetLayerIndex(std::string_view layerName) const;  // -1 when absent
  float GetLayerWeight(int layerIndex) const;
  void SetLayerWeight(int layerIndex, float weight);
  bool HasState(int layerIndex, int32_t stateHash) const;

  // Plays the state (short name or full path hash) on the layer (-1: the
  // first layer that has it) from the normalised time, at the next update.
  // Without a time, a state that already plays goes on and another starts at 0.
  static constexpr float kNoTime = -Mathf::Infinity;
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int32_t stateHash, int layer = -1, float normalizedTime = kNoTime);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  // The destination of a running transition; an empty record otherwise.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
  bool IsInTransition(int layerIndex) const;

  float speed() const { return m_fSpeed; }
  void SetSpeed(float speed) { m_fSpeed = speed; }
  bool applyRootMotion() const { return m_bApplyRootMotion; }
  void SetApplyRootMotion(bool apply) { m_bApplyRootMotion = apply; }
  AnimatorUpdateMode updateMode() const { return m_eUpdateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { m_eUpdateMode = mode; }
  bool keepAnimatorStateOnDisable() const { return m_bKeepStateOnDisable; }
  void SetKeepAnimatorStateOnDisable(bool keep) { m_bKeepStateOnDisable = keep; }

  // Back to the controller's defaults: default states (entered at the next
  // update), parameter defaults, authored layer weights.
  void Rebind();
  // Steps the animator by hand, enabled or not.
  void Update(float deltaTime);

  // ---- humanoid ----
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  bool isHuman() const;
  // Look-at set during the IK pass; kept until set again.
  void SetLookAtPosition(Vector3 position) { m_vLookAtPosition = position; }
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  struct LookAtWeights {
    float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
  };
  Vector3 lookAtPosition() const { return m_vLookAtPosition; }
  float lookAtWeight() const { return m_LookAt.weight; }
  const LookAtWeights& lookAtWeights() const { return m_LookAt; }

  // ---- for tests and tools ----
  // Behaviour instances on a state of a layer (in the order authored).
  template <class B>
  B* GetBehaviour(int layerIndex, int32_t stateHash) const {
    for (StateMachineBehaviour* b : BehavioursOf(layerIndex, stateHash))
      if (auto* t = dynamic_cast<B*>(b)) return t;
    return nullptr;
  }
  // The asset path authored on the template (empty when set by code).
  const AssetPath& controllerPath() const { return m_Controller; }

 protected:
  using Component::Update;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class PresentationSystem;
  struct Slot {
    int32_t state = -1;
    float time = 0.0f;     // normalised
    bool entered = false;  // OnStateEnter has run
    bool fresh = true;     // the next advance includes its start time
  };
  struct Pending {
    bool active = false;
    int32_t state = -1;
    float time = 0.0f;
    bool keepIfPlaying = false;
  };
  struct LayerRun {
    float weight = 1.0f;
    Slot current;
    Slot next;
    bool inTransition = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    Pending pending;
    // Behaviour instances per state of the layer (empty when the state has none).
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours;
  };
  struct Value {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
  };
  // A transform that curves move, found by its path under the animator.
  struct CurveBinding {
    std::string path;
    Ref<Transform> target;
    Vector3 restPosition;
    Quaternion restRotation;
    bool posed = false;    // a curve moved it since its rest pose was taken
    bool touched = false;  // a curve moves it in this update
  };

  void Bind();
  void Step(float dt);
  bool StepLayer(int layerIndex, float dt, uint32_t generation);
  bool Advance(int layerIndex, Slot& slot, float dt, uint32_t generation);
  bool EnterState(int layerIndex, Slot& slot, uint32_t generation);
  bool ExitState(int layerIndex, const Slot& slot, uint32_t generation);
  bool UpdateState(int layerIndex, const Slot& slot, uint32_t generation);
  bool StillValid(uint32_t generation) const;
  bool FireEvents(int layerIndex, const Slot& slot, float from, float to, bool inclusive, uint32_t generation);
  int32_t FindTransition(int layerIndex, float from, float to, bool inclusive) const;
  bool StartTransition(int layerIndex, int32_t transition, uint32_t generation);
  bool ConditionsHold(const detail::ControllerTransition& transition) const;
  AnimatorStateInfo InfoOf(int layerIndex, const Slot& slot) const;
  float EffectiveSpeed(int layerIndex, int32_t state) const;
  float StateLength(int layerIndex, int32_t state) const;
  const AnimationClip* ClipOf(int layerIndex, int32_t state) const;
  int32_t ParameterIndex(int32_t hash) const;
  int32_t FindStateIndex(int layerIndex, int32_t hash) const;
  std::vector<StateMachineBehaviour*> BehavioursOf(int layerIndex, int32_t stateHash) const;
  void LoadAuthoredController();
  void RunIKPass();
  // The clip that plays for a clip slot: a choice resolved by its parameter.
  const AnimationClip* Resolve(const AnimationClip* clip) const;
  void BindCurves();
  void AddCurveBindings(const AnimationClip& clip);
  void SampleCurves();
  void ApplyCurves(int layerIndex, const Slot& slot);
  void RestoreCurveTargets();

  // Authored fields.
  AssetPath m_Controller;
  float m_fSpeed = 1.0f;
  bool m_bApplyRootMotion = false;
  bool m_bKeepStateOnDisable = false;
  AnimatorUpdateMode m_eUpdateMode = AnimatorUpdateMode::Normal;
  Ref<Transform> m_pHips, m_pSpine, m_pChest, m_pHead, m_pLeftHand, m_pRightHand, m_pLeftFoot, m_pRightFoot;

  AnimatorControllerHandle m_pController;
  std::vector<LayerRun> m_pLayers;
  std::vector<Value> m_pValues;
  uint32_t m_iGeneration = 0;  // changes with every reset, so callbacks that reset stop the step
  bool m_bResetOnEnable = false;
  bool m_bRegistered = false;
  bool m_bStepping = false;
  Vector3 m_vLookAtPosition;
  LookAtWeights m_LookAt;
  std::vector<CurveBinding> m_pCurveBindings;
  // Binding index of every curve of the controller's clips.
  std::unordered_map<const TransformCurve*, uint32_t> m_pCurveBindingOf;

  static const RegisterComponent<Animator> s_Registration;
};

}  // namespace torvane
