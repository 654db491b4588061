/*
 * Runs an animator controller on one object: it steps each layer's state machine, fires clip
 * events, calls state behaviours and poses transforms from curves. Bind sizes the parameter values
 * and layer runs to match the controller's graph, so one index serves both sides, and the step
 * code relies on that match. Update goes through Step, which advances the layers in order, then
 * samples the curves, then sends the IK pass. Behaviours and event handlers may rebind, deactivate
 * or destroy the animator in the middle of a step. Step therefore hands down the generation it
 * started with, and a false result from StillValid unwinds the step before any cleared list is
 * read again.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimatorControllerData.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/PresentationSystem.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

namespace {
// A window of normalised time walked by one advance; the start is part of it
// only on the first advance after the state was entered.
struct Window {
  float from = 0.0f;
  float to = 0.0f;
  bool inclusive = false;
  // The start is left out and the end kept, so windows that meet do not fire one time twice: 0.2
  // to 0.5 holds 0.5, and 0.5 to 0.7 does not. When to is below from, playback runs backwards and
  // the same rule is mirrored. An empty window (from equal to to) holds its own point only if it
  // is inclusive.
  bool Contains(float t) const {
    if (to >= from) return (inclusive ? t >= from : t > from) && t <= to;
    return (inclusive ? t <= from : t < from) && t >= to;
  }
};

// Passes of a looping clip one window may cover; beyond this, a clip far
// shorter than a frame stops firing its events rather than stalling.
constexpr int kMaxLoopsPerWindow = 256;
}  // namespace

Animator::Animator() = default;

// Withdraws from the presentation system if OnDisable has not already done so; m_bRegistered tells
// the two cases apart.
Animator::~Animator() {
  if (m_bRegistered)
    if (PresentationSystem* s = PresentationSystem::Find()) s->Remove(*this);
}

// ---------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------

void Animator::LoadAuthoredController() {
  // A controller that was set from code before this point wins over the authored one.
  if (m_pController || m_Controller.empty()) return;
  m_pController = RuntimeAnimatorController::Load(m_Controller.path);
}

void Animator::Awake() {
  LoadAuthoredController();
  // Generation 0 means not bound yet. If a controller was set before Awake, binding again here
  // would wipe parameters and Play requests made since.
  if (m_iGeneration == 0) Bind();
}

void Animator::OnEnable() {
  // Carries out the reset that OnDisable asked for. Bind builds new layers and default parameter
  // values, so anything set while the object was inactive is lost as well.
  if (m_bResetOnEnable) {
    m_bResetOnEnable = false;
    Bind();
  }
  if (PresentationSystem* s = PresentationSystem::Get()) {
    s->Add(*this);
    m_bRegistered = true;
  }
}

void Animator::OnDisable() {
  if (m_bRegistered)
    if (PresentationSystem* s = PresentationSystem::Find()) s->Remove(*this);
  m_bRegistered = false;
  // Leaving with the object (not by switching the component off) forgets the state.
  if (!m_bKeepStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) m_bResetOnEnable = true;
}

void Animator::OnDestroy() {
  // Makes StillValid fail for a step that is still on the call stack, so its loops return before
  // they touch the lists cleared below.
  ++m_iGeneration;
  m_pLayers.clear();
  m_pCurveBindings.clear();
  m_pCurveBindingOf.clear();
}

void Animator::SetRuntimeAnimatorController(AnimatorControllerHandle controller) {
  // Before the first bind even an equal handle, null included, goes on to Bind, so that the
  // generation leaves 0.
  if (controller == m_pController && m_iGeneration != 0) return;  // the same one again changes nothing
  m_pController = std::move(controller);
  Bind();
}

void Animator::Rebind() { Bind(); }

// Starts the controller from scratch: curve targets go back to rest, parameters take their
// defaults, and each layer gets its default state and new behaviour objects. No behaviour is
// called here; StepLayer enters the default state on a later step.
void Animator::Bind() {
  ++m_iGeneration;
  // On wrap-around 0 is skipped, because Awake and SetRuntimeAnimatorController read it as not yet
  // bound.
  if (m_iGeneration == 0) ++m_iGeneration;
  m_pLayers.clear();
  m_pValues.clear();
  // Must come before the null check, so that removing the controller also puts the transforms it
  // moved back to rest.
  BindCurves();
  if (!m_pController) return;
  const detail::ControllerGraph& g = m_pController->graph();
  m_pValues.resize(g.pParameters.size());
  for (size_t i = 0; i < g.pParameters.size(); ++i) {
    const AnimatorControllerParameter& p = g.pParameters[i];
    m_pValues[i].f = p.defaultFloat;
    m_pValues[i].i = p.defaultInt;
    // Triggers share the b field with bools but start unset, whatever default was authored.
    m_pValues[i].b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
  }
  m_pLayers.resize(g.pLayers.size());
  for (size_t l = 0; l < g.pLayers.size(); ++l) {
    const detail::ControllerLayer& src = g.pLayers[l];
    LayerRun& run = m_pLayers[l];
    // The first layer starts at full weight and ignores its authored weight.
    run.weight = l == 0 ? 1.0f : src.fWeight;
    run.current.state = src.iDefaultState;
    // One list per state, in the order of the graph's states. The instances belong to this
    // animator, so behaviours can keep data of their own although the graph is shared.
    run.behaviours.resize(src.pStates.size());
    for (size_t s = 0; s < src.pStates.size(); ++s)
      for (StateMachineBehaviourFactory make : src.pStates[s].pBehaviours)
        run.behaviours[s].push_back(std::shared_ptr<StateMachineBehaviour>(make()));
  }
}

bool Animator::StillValid(uint32_t generation) const {
  // The generation catches a rebind to the same or another controller, and the other tests catch
  // destruction and deactivation. The component's own enabled flag is not looked at, so switching
  // only the component off lets the running step finish.
  return IsAlive() && !IsDestroying() && m_iGeneration == generation && gameObject() &&
         gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  // Static, because the function returns a reference and needs an object that outlives the call
  // when there is no controller.
  static const std::vector<AnimatorControllerParameter> s_none;
  return m_pController ? m_pController->parameters() : s_none;
}

// Binary search in the graph's (hash, index) pairs, which must be sorted by hash. With INT32_MIN
// as the second member the search lands on the first pair of that hash: among (5,0), (7,2), (9,1),
// hash 7 finds (7,2) and returns 2. The result indexes both m_pValues and the graph's parameters;
// -1 means unknown or not bound.
int32_t Animator::ParameterIndex(int32_t hash) const {
  if (!m_pController || m_pValues.empty()) return -1;
  const auto& byHash = m_pController->graph().pParameterByHash;
  auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair<int32_t, int32_t>(hash, INT32_MIN));
  return (it != byHash.end() && it->first == hash) ? it->second : -1;
}

namespace {
bool Is(const std::vector<AnimatorControllerParameter>& params, int32_t index, AnimatorControllerParameterType type) {
  // The index test comes first because ParameterIndex returns -1 for an unknown hash, and an empty
  // parameter list must not be indexed.
  return index >= 0 && params[static_cast<size_t>(index)].type == type;
}
}  // namespace

// As in the other setters, an unknown id or a parameter of another type is ignored without
// conversion: SetFloat on an Int parameter changes nothing. The getters answer 0 or false in that
// case.
void Animator::SetFloat(int32_t id, float value) {
  const int32_t i = ParameterIndex(id);
  if (Is(parameters(), i, AnimatorControllerParameterType::Float)) m_pValues[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(int32_t id) const {
  const int32_t i = ParameterIndex(id);
  return Is(parameters(), i, AnimatorControllerParameterType::Float) ? m_pValues[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int32_t id, int32_t value) {
  const int32_t i = ParameterIndex(id);
  if (Is(parameters(), i, AnimatorControllerParameterType::Int)) m_pValues[static_cast<size_t>(i)].i = value;
}
int32_t Animator::GetInteger(int32_t id) const {
  const int32_t i = ParameterIndex(id);
  return Is(parameters(), i, AnimatorControllerParameterType::Int) ? m_pValues[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(int32_t id, bool value) {
  const int32_t i = ParameterIndex(id);
  if (Is(parameters(), i, AnimatorControllerParameterType::Bool)) m_pValues[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(int32_t id) const {
  const int32_t i = ParameterIndex(id);
  return Is(parameters(), i, AnimatorControllerParameterType::Bool) && m_pValues[static_cast<size_t>(i)].b;
}
// The trigger stays set across steps until a transition that names it starts, ResetTrigger is
// called or the animator is rebound.
void Animator::SetTrigger(int32_t id) {
  const int32_t i = ParameterIndex(id);
  if (Is(parameters(), i, AnimatorControllerParameterType::Trigger)) m_pValues[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(int32_t id) {
  const int32_t i = ParameterIndex(id);
  if (Is(parameters(), i, AnimatorControllerParameterType::Trigger)) m_pValues[static_cast<size_t>(i)].b = false;
}
bool Animator::IsTriggerSet(int32_t id) const {
  const int32_t i = ParameterIndex(id);
  return Is(parameters(), i, AnimatorControllerParameterType::Trigger) && m_pValues[static_cast<size_t>(i)].b;
}

// ---------------------------------------------------------------------------
// Layers and states
// ---------------------------------------------------------------------------

std::string Animator::GetLayerName(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return m_pController->graph().pLayers[static_cast<size_t>(layerIndex)].sName;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  for (int i = 0; i < layerCount(); ++i)
    if (m_pController->graph().pLayers[static_cast<size_t>(i)].sName == layerName) return i;
  return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
  return m_pLayers[static_cast<size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
  if (layerIndex < 0 || layerIndex >= layerCount()) return;
  // Stored as given, without clamping; the first layer can be changed too.
  m_pLayers[static_cast<size_t>(layerIndex)].weight = weight;
}

// Accepts the short or the full hash. If several states of a layer share a short hash, the first
// in graph order is found.
int32_t Animator::FindStateIndex(int layerIndex, int32_t hash) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return -1;
  const auto& states = m_pController->graph().pLayers[static_cast<size_t>(layerIndex)].pStates;
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].iShortHash == hash || states[s].iFullHash == hash) return static_cast<int32_t>(s);
  return -1;
}

bool Animator::HasState(int layerIndex, int32_t stateHash) const { return FindStateIndex(layerIndex, stateHash) >= 0; }

// Only records a request; StepLayer carries it out on the layer's next step, so state queries
// still show the old state until then. A second Play on the same layer before that replaces the
// first.
void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  int target = layer;
  int32_t state = -1;
  if (layer < 0) {
    // A negative layer means the first layer that has the state.
    for (int l = 0; l < layerCount() && state < 0; ++l)
      if ((state = FindStateIndex(l, stateHash)) >= 0) target = l;
  } else {
    state = FindStateIndex(layer, stateHash);
  }
  // Also covers a layer index out of range, since FindStateIndex gives -1 for it, so target is a
  // valid index below.
  if (state < 0) return;
  Pending& p = m_pLayers[static_cast<size_t>(target)].pending;
  p.active = true;
  p.state = state;
  // Negative infinity stands for no start time given: a state that already plays is left alone,
  // and any other starts at 0.
  p.keepIfPlaying = std::isinf(normalizedTime) && normalizedTime < 0.0f;
  p.time = p.keepIfPlaying || std::isnan(normalizedTime) ? 0.0f : normalizedTime;
}

// Turns a clip made of motions into the one to play for the current value of its parameter; a
// plain clip or null comes back unchanged. The answer can differ from step to step as the
// parameter moves, so it is looked up each time and not stored.
const AnimationClip* Animator::Resolve(const AnimationClip* clip) const {
  if (!clip || clip->motions().empty()) return clip;
  const int32_t i = ParameterIndex(clip->parameterHash());
  // With the parameter missing from the controller, the choice is made as if its value were 0.
  if (i < 0) return clip->Select(0.0f);
  const bool isInt = parameters()[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Int;
  const Value& v = m_pValues[static_cast<size_t>(i)];
  return clip->Select(isInt ? static_cast<float>(v.i) : v.f);
}

// Both indices must be valid, as they are used unchecked. Callers handle a null result, which they
// treat as a one-second clip without events or curves.
const AnimationClip* Animator::ClipOf(int layerIndex, int32_t state) const {
  const auto& st = m_pController->graph().pLayers[static_cast<size_t>(layerIndex)].pStates[static_cast<size_t>(state)];
  return Resolve(m_pController->clipAt(st.iClip));
}

// A negative result plays the state backwards. The animator's own m_fSpeed is not part of it;
// Advance multiplies that in.
float Animator::EffectiveSpeed(int layerIndex, int32_t state) const {
  const auto& st = m_pController->graph().pLayers[static_cast<size_t>(layerIndex)].pStates[static_cast<size_t>(state)];
  const float multiplier = st.iSpeedParameter >= 0 ? m_pValues[static_cast<size_t>(st.iSpeedParameter)].f : 1.0f;
  return st.fSpeed * multiplier;
}

// Seconds one pass takes at the state's speed: a 2 s clip at speed 0.5 or -0.5 lasts 4 s. A
// stopped state has infinite length, which StartTransition must be ready for.
float Animator::StateLength(int layerIndex, int32_t state) const {
  const AnimationClip* clip = ClipOf(layerIndex, state);
  const float clipLength = clip ? clip->length() : 1.0f;
  const float speed = std::fabs(EffectiveSpeed(layerIndex, state));
  return speed > 0.0f ? clipLength / speed : Mathf::Infinity;
}

AnimatorStateInfo Animator::InfoOf(int layerIndex, const Slot& slot) const {
  AnimatorStateInfo info;
  if (!m_pController || slot.state < 0) return info;
  const auto& st =
      m_pController->graph().pLayers[static_cast<size_t>(layerIndex)].pStates[static_cast<size_t>(slot.state)];
  const AnimationClip* clip = ClipOf(layerIndex, slot.state);
  info.fullPathHash = st.iFullHash;
  info.shortNameHash = st.iShortHash;
  info.tagHash = st.iTagHash;
  // Not wrapped: 2.25 on a looping clip means a quarter into the third pass.
  info.normalizedTime = slot.time;
  info.speed = st.fSpeed;
  info.speedMultiplier = st.iSpeedParameter >= 0 ? m_pValues[static_cast<size_t>(st.iSpeedParameter)].f : 1.0f;
  info.length = StateLength(layerIndex, slot.state);
  info.loop = clip && clip->isLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return InfoOf(layerIndex, m_pLayers[static_cast<size_t>(layerIndex)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  const LayerRun& run = m_pLayers[static_cast<size_t>(layerIndex)];
  // Outside a transition the answer is a default info, not the current state.
  return run.inTransition ? InfoOf(layerIndex, run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return false;
  return m_pLayers[static_cast<size_t>(layerIndex)].inTransition;
}

// The pointers are borrowed. Bind and OnDestroy release the layer's hold on these objects, so
// callers should not keep them across a change of controller.
std::vector<StateMachineBehaviour*> Animator::BehavioursOf(int layerIndex, int32_t stateHash) const {
  std::vector<StateMachineBehaviour*> out;
  const int32_t s = FindStateIndex(layerIndex, stateHash);
  if (s < 0) return out;
  for (const auto& b : m_pLayers[static_cast<size_t>(layerIndex)].behaviours[static_cast<size_t>(s)])
    out.push_back(b.get());
  return out;
}

// ---------------------------------------------------------------------------
// Humanoid
// ---------------------------------------------------------------------------

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  switch (bone) {
    case HumanBodyBones::Hips: return m_pHips.Get();
    case HumanBodyBones::Spine: return m_pSpine.Get();
    case HumanBodyBones::Chest: return m_pChest.Get();
    case HumanBodyBones::Head: return m_pHead.Get();
    case HumanBodyBones::LeftHand: return m_pLeftHand.Get();
    case HumanBodyBones::RightHand: return m_pRightHand.Get();
    case HumanBodyBones::LeftFoot: return m_pLeftFoot.Get();
    case HumanBodyBones::RightFoot: return m_pRightFoot.Get();
  }
  return nullptr;
}

bool Animator::isHuman() const {
  // One assigned bone is enough.
  return m_pHips || m_pSpine || m_pChest || m_pHead || m_pLeftHand || m_pRightHand || m_pLeftFoot || m_pRightFoot;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  m_LookAt = {Mathf::Clamp01(weight), Mathf::Clamp01(bodyWeight), Mathf::Clamp01(headWeight),
              Mathf::Clamp01(eyesWeight), Mathf::Clamp01(clampWeight)};
}

// ---------------------------------------------------------------------------
// Stepping
// ---------------------------------------------------------------------------

void Animator::Update(float deltaTime) { Step(deltaTime); }

void Animator::Step(float dt) {
  // m_bStepping turns away an Update called from a behaviour or event handler, which would
  // otherwise advance the layers inside their own step. A NaN or infinite dt is refused before it
  // can reach the state times.
  if (!m_pController || m_bStepping || !gameObject() || !std::isfinite(dt)) return;
  m_bStepping = true;
  const uint32_t generation = m_iGeneration;
  bool valid = true;
  // Layers share the parameter values and run in order, so a trigger used up by one layer is
  // already unset when a later one checks its conditions.
  for (int l = 0; valid && l < layerCount(); ++l) valid = StepLayer(l, dt, generation);
  // Sampling waits until all layers have moved, and the IK pass comes after it, so that IK
  // handlers find the transforms already posed for this step.
  if (valid) SampleCurves();
  if (valid && m_pController->graph().bAnyIKPass) RunIKPass();
  m_bStepping = false;
}

void Animator::RunIKPass() {
  const uint32_t generation = m_iGeneration;
  AnimationEvent pass;
  pass.functionName = "OnAnimatorIK";
  for (int l = 0; l < layerCount(); ++l) {
    if (!m_pController->graph().pLayers[static_cast<size_t>(l)].bIKPass) continue;
    pass.intParameter = l;
    AnimationEvents::Send(*gameObject(), pass);
    // After a rebind the layers and the graph may be others, so the loop must not go on.
    if (!StillValid(generation)) return;
  }
}

bool Animator::EnterState(int layerIndex, Slot& slot, uint32_t generation) {
  // Set before the callbacks, so the state already counts as entered, and will get its exit call,
  // even if a callback asks for another state.
  slot.entered = true;
  // The slot lives inside m_pLayers, which a callback can clear through a rebind; the copy and the
  // info are taken while it is still there.
  const Slot copy = slot;
  const AnimatorStateInfo info = InfoOf(layerIndex, copy);
  auto& list = m_pLayers[static_cast<size_t>(layerIndex)].behaviours[static_cast<size_t>(copy.state)];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<StateMachineBehaviour> b = list[i];  // alive through its own call
    b->OnStateEnter(*this, info, layerIndex);
    // Must be tested before the loop reads list again, because list is a reference into the same
    // storage.
    if (!StillValid(generation)) return false;
  }
  return true;
}

// Takes a slot its callers have copied out, because they move the layer on before the exit calls.
// A behaviour that queries the animator here sees the new state, while info still describes the
// one being left.
bool Animator::ExitState(int layerIndex, const Slot& slot, uint32_t generation) {
  const AnimatorStateInfo info = InfoOf(layerIndex, slot);
  auto& list = m_pLayers[static_cast<size_t>(layerIndex)].behaviours[static_cast<size_t>(slot.state)];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<StateMachineBehaviour> b = list[i];
    b->OnStateExit(*this, info, layerIndex);
    if (!StillValid(generation)) return false;
  }
  return true;
}

bool Animator::UpdateState(int layerIndex, const Slot& slot, uint32_t generation) {
  // The shared graph says what the per-animator list holds, without touching it.
  const detail::ControllerState& st =
      m_pController->graph().pLayers[static_cast<size_t>(layerIndex)].pStates[static_cast<size_t>(slot.state)];
  if (st.pBehaviours.empty()) return true;
  if (!st.bUpdates) return StillValid(generation);  // what calling the empty updates would answer
  auto& list = m_pLayers[static_cast<size_t>(layerIndex)].behaviours[static_cast<size_t>(slot.state)];
  // Built once before the loop; slot may refer into the layer, and so it is not read after a
  // callback.
  const AnimatorStateInfo info = InfoOf(layerIndex, slot);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<StateMachineBehaviour> b = list[i];
    b->OnStateUpdate(*this, info, layerIndex);
    if (!StillValid(generation)) return false;
  }
  return true;
}

// Sends the clip events that lie between two normalised times. They go out in list order, or in
// reverse when time runs backwards, so the order in time depends on the clip's list being sorted
// by time. Returns false once a handler has made the animator invalid.
bool Animator::FireEvents(int layerIndex, const Slot& slot, float from, float to, bool inclusive, uint32_t generation) {
  const AnimationClip* clip = ClipOf(layerIndex, slot.state);
  if (!clip || clip->events().empty()) return true;
  const Window w{from, to, inclusive};
  const auto& events = clip->events();
  const float length = clip->length();
  // The clip may be gone after a handler changed the controller, so a false result has to end the
  // loop before the next event is read.
  auto send = [&](const AnimationEvent& e) {
    AnimationEvents::Send(*gameObject(), e);
    return StillValid(generation);
  };
  // One pass only: an event at 0.5 s of a 2 s clip sits at 0.25, and once the time is past that
  // point no later forward window holds it.
  if (!clip->isLooping()) {
    if (to >= from) {
      for (const AnimationEvent& e : events)
        if (w.Contains(e.time / length) && !send(e)) return false;
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (w.Contains(it->time / length) && !send(*it)) return false;
    }
    return true;
  }
  // Looping: the event sits at k + t/length for every pass k.
  if (to >= from) {
    // Starts with the pass that contains the start and lets Contains sort out the ends. For an
    // event at 0.25 and a window from 0.9 to 2.1, passes 0, 1 and 2 give 0.25, 1.25 and 2.25, and
    // only 1.25 fires.
    const int first = static_cast<int>(std::floor(from));
    const int last = std::min(static_cast<int>(std::floor(to)), first + kMaxLoopsPerWindow);
    for (int k = first; k <= last; ++k)
      for (const AnimationEvent& e : events)
        if (w.Contains(static_cast<float>(k) + e.time / length) && !send(e)) return false;
  } else {
    // Backwards the passes count down and the events are walked from the last, mirroring the
    // forward order.
    const int first = static_cast<int>(std::floor(from));
    const int last = std::max(static_cast<int>(std::floor(to)), first - kMaxLoopsPerWindow);
    for (int k = first; k >= last; --k)
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (w.Contains(static_cast<float>(k) + it->time / length) && !send(*it)) return false;
  }
  return true;
}

// Moves the slot on and fires the events it passed. Time is kept in clip lengths: 0.1 s at
// animator speed 1 and state speed 2 on a 4 s clip adds 0.1 * 2 / 4 = 0.05.
bool Animator::Advance(int layerIndex, Slot& slot, float dt, uint32_t generation) {
  const AnimationClip* clip = ClipOf(layerIndex, slot.state);
  const float clipLength = clip ? clip->length() : 1.0f;
  const float from = slot.time;
  const float to = from + dt * m_fSpeed * EffectiveSpeed(layerIndex, slot.state) / clipLength;
  // Only the first advance includes its start, so that an event at the entry time fires once and
  // not again on the next step.
  const bool inclusive = slot.fresh;
  slot.fresh = false;
  // A clip of length 0 makes the division infinite or NaN; the state then stays where it was. The
  // new time is stored before the events go out, so handlers that query the state see it.
  slot.time = std::isfinite(to) ? to : from;
  // Handlers may clear the layer that slot refers to, so FireEvents works on a copy.
  const Slot copy = slot;
  return FireEvents(layerIndex, copy, from, copy.time, inclusive, generation);
}

// All conditions must hold; a transition without conditions passes at once and is then held back
// by its exit time alone, if it has one.
bool Animator::ConditionsHold(const detail::ControllerTransition& t) const {
  const auto& params = m_pController->graph().pParameters;
  for (const detail::ControllerCondition& c : t.pConditions) {
    const Value& v = m_pValues[static_cast<size_t>(c.iParameter)];
    const bool isInt = params[static_cast<size_t>(c.iParameter)].type == AnimatorControllerParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.eMode) {
      case detail::ConditionMode::If: ok = v.b; break;
      case detail::ConditionMode::IfNot: ok = !v.b; break;
      case detail::ConditionMode::Greater: ok = number > c.fThreshold; break;
      case detail::ConditionMode::Less: ok = number < c.fThreshold; break;
      // Compares whole numbers, and the threshold loses its fraction: 2.9 is tested as 2.
      case detail::ConditionMode::Equals: ok = v.i == static_cast<int32_t>(c.fThreshold); break;
      case detail::ConditionMode::NotEqual: ok = v.i != static_cast<int32_t>(c.fThreshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

namespace {
bool ExitTimeMet(const detail::ControllerTransition& t, bool loop, const Window& w) {
  const float e = t.fExitTime;
  // On a looping clip an exit time below 1 comes round in every pass and counts only in the step
  // that crosses it. With exit time 0.75 and a window from 1.6 to 1.8, k starts at 0 (0.75,
  // outside) and succeeds at 1 (1.75). If the conditions turn true just after that, the transition
  // waits for the next pass.
  if (loop && e < 1.0f) {
    const float lo = std::min(w.from, w.to), hi = std::max(w.from, w.to);
    for (int k = std::max(0, static_cast<int>(std::floor(lo - e))); static_cast<float>(k) + e <= hi; ++k) {
      if (w.Contains(static_cast<float>(k) + e)) return true;
      if (k > static_cast<int>(lo - e) + kMaxLoopsPerWindow) break;
    }
    return false;
  }
  // Otherwise, playing forwards, the exit time stays met once reached: with 1.5, a step ending at
  // 3.0 still passes. Playing backwards, it has to be crossed in this very step.
  return w.to >= w.from ? w.to >= e : w.Contains(e);
}
}  // namespace

// -1 for none; any-state transitions are numbered from the state's count up.
int32_t Animator::FindTransition(int layerIndex, float from, float to, bool inclusive) const {
  const detail::ControllerLayer& layer = m_pController->graph().pLayers[static_cast<size_t>(layerIndex)];
  const LayerRun& run = m_pLayers[static_cast<size_t>(layerIndex)];
  const detail::ControllerState& state = layer.pStates[static_cast<size_t>(run.current.state)];
  // Any-state transitions are tried before the state's own, and their exit time is not looked at.
  // With three transitions of its own, the state's index 4 means the second any-state one.
  for (size_t i = 0; i < layer.pAnyState.size(); ++i) {
    const detail::ControllerTransition& t = layer.pAnyState[i];
    // Without this, a condition that stays true would restart the state again and again.
    if (!t.bCanTransitionToSelf && t.iDestination == run.current.state) continue;
    if (ConditionsHold(t)) return static_cast<int32_t>(state.pTransitions.size() + i);
  }
  const AnimationClip* clip = ClipOf(layerIndex, run.current.state);
  const Window w{from, to, inclusive};
  for (size_t i = 0; i < state.pTransitions.size(); ++i) {
    const detail::ControllerTransition& t = state.pTransitions[i];
    if (t.bHasExitTime && !ExitTimeMet(t, clip && clip->isLooping(), w)) continue;
    // The first match in list order wins, so the order of the transitions is their priority.
    if (ConditionsHold(t)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool Animator::StartTransition(int layerIndex, int32_t index, uint32_t generation) {
  const detail::ControllerLayer& layer = m_pController->graph().pLayers[static_cast<size_t>(layerIndex)];
  LayerRun& run = m_pLayers[static_cast<size_t>(layerIndex)];
  const detail::ControllerState& state = layer.pStates[static_cast<size_t>(run.current.state)];
  // Reverses the numbering of FindTransition: indices from the state's own count up belong to the
  // any-state list.
  const detail::ControllerTransition& t = static_cast<size_t>(index) < state.pTransitions.size()
                                              ? state.pTransitions[static_cast<size_t>(index)]
                                              : layer.pAnyState[static_cast<size_t>(index) - state.pTransitions.size()];
  // Triggers are used up before any callback runs, so one SetTrigger starts one transition in this
  // layer, and a trigger set again from OnStateEnter survives.
  for (const detail::ControllerCondition& c : t.pConditions)
    if (m_pController->graph().pParameters[static_cast<size_t>(c.iParameter)].type ==
        AnimatorControllerParameterType::Trigger)
      m_pValues[static_cast<size_t>(c.iParameter)].b = false;

  // A fixed duration is in seconds; otherwise it is a share of the source state's length: 0.25 of
  // a 4 s state is 1 s.
  const float duration = t.bFixedDuration ? t.fDuration : t.fDuration * StateLength(layerIndex, run.current.state);
  Slot dest;
  dest.state = t.iDestination;
  dest.time = t.fOffset;
  // Zero, negative, NaN or infinite durations switch at once; infinity arises when the source
  // state's speed is 0. Written as a negated comparison so that NaN lands here too. The new state
  // is entered before the old one gets its exit call.
  if (!(duration > 0.0f) || !std::isfinite(duration)) {
    const Slot source = run.current;
    run.current = dest;
    if (!EnterState(layerIndex, run.current, generation)) return false;
    return ExitState(layerIndex, source, generation);
  }
  // From here both states play. The source gets its exit call when StepLayer ends the transition,
  // or when a Play cuts it short.
  run.inTransition = true;
  run.next = dest;
  run.elapsed = 0.0f;
  run.duration = duration;
  return EnterState(layerIndex, run.next, generation);
}

bool Animator::StepLayer(int l, float dt, uint32_t generation) {
  // Fetches the layer anew at each use instead of holding a reference across the callbacks below.
  auto run = [this, l]() -> LayerRun& { return m_pLayers[static_cast<size_t>(l)]; };

  // 1. A Play asked for since the last update.
  if (run().pending.active) {
    const Pending p = run().pending;
    // Cleared before the exit calls, so a Play made from one of them is kept for the next step.
    run().pending.active = false;
    if (!(p.keepIfPlaying && !run().inTransition && run().current.state == p.state)) {
      const Slot current = run().current;
      const Slot next = run().next;
      const bool wasInTransition = run().inTransition;
      run().inTransition = false;
      run().next = Slot{};
      // Marked not entered and fresh: part 2 then makes the enter calls, and the first advance
      // includes its start time. Here the old states exit before the new one enters, the other way
      // round from a transition.
      run().current = Slot{p.state, p.time, false, true};
      if (current.entered && !ExitState(l, current, generation)) return false;
      if (wasInTransition && next.entered && !ExitState(l, next, generation)) return false;
    }
  }

  // 2. A state entered since the last update.
  if (!run().current.entered && !EnterState(l, run().current, generation)) return false;

  // 3. Advance the playing states and fire their events.
  const float fromCurrent = run().current.time;
  // Start time and flag are read first, because Advance overwrites both.
  const bool inclusiveCurrent = run().current.fresh;
  if (!Advance(l, run().current, dt, generation)) return false;
  Window window{fromCurrent, run().current.time, inclusiveCurrent};
  const bool wasInTransition = run().inTransition;
  if (wasInTransition) {
    const float fromNext = run().next.time;
    const bool inclusiveNext = run().next.fresh;
    if (!Advance(l, run().next, dt, generation)) return false;
    window = Window{fromNext, run().next.time, inclusiveNext};
  }

  // 4. A running transition that has lasted its duration ends.
  if (wasInTransition) {
    // Blend time follows the animator's speed but not the speeds of the states; the absolute value
    // lets a transition finish during reversed playback. At speed 0 it stands still.
    run().elapsed += dt * std::fabs(m_fSpeed);
    if (run().elapsed >= run().duration) {
      const Slot source = run().current;
      // The layer is moved on before the exit calls, so they already see the destination as the
      // current state.
      run().current = run().next;
      run().next = Slot{};
      run().inTransition = false;
      if (!ExitState(l, source, generation)) return false;
    }
  } else {
    // 5. Otherwise the first transition that holds starts.
    const int32_t t = FindTransition(l, window.from, window.to, window.inclusive);
    // Reached only when no transition was running, so a running one is not interrupted by another,
    // and the step that ends one does not start the next.
    if (t >= 0 && !StartTransition(l, t, generation)) return false;
  }

  // 6. Per-update callbacks of the playing states.
  if (run().current.entered && !UpdateState(l, run().current, generation)) return false;
  // A destination entered earlier in this step gets its first update here, before it has advanced.
  if (run().inTransition && run().next.entered && !UpdateState(l, run().next, generation)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Curves
// ---------------------------------------------------------------------------

void Animator::RestoreCurveTargets() {
  // posed says that the binding has moved its target and holds the pose from before. Clearing it
  // means that pose is recorded anew on the next use.
  for (CurveBinding& b : m_pCurveBindings)
    if (b.posed) {
      if (Transform* t = b.target.Get()) t->SetLocalPositionAndRotation(b.restPosition, b.restRotation);
      b.posed = false;
    }
}

// Goes down into the motions of a clip as well, since Resolve may pick any of them later. Curves
// with the same path share one binding, and so one rest pose, even across clips.
void Animator::AddCurveBindings(const AnimationClip& clip) {
  for (const AnimationClip::Motion& m : clip.motions())
    if (m.clip) AddCurveBindings(*m.clip);
  for (const TransformCurve& curve : clip.curves()) {
    uint32_t index = 0;
    while (index < m_pCurveBindings.size() && m_pCurveBindings[index].path != curve.path) ++index;
    if (index == m_pCurveBindings.size()) {
      CurveBinding binding;
      binding.path = curve.path;
      m_pCurveBindings.push_back(std::move(binding));
    }
    // Keyed by the curve's address, which holds only while the controller's clips live; BindCurves
    // therefore empties the map on each bind.
    m_pCurveBindingOf[&curve] = index;
  }
}

void Animator::BindCurves() {
  // What the last controller moved goes back to rest before it is forgotten.
  RestoreCurveTargets();
  m_pCurveBindings.clear();
  m_pCurveBindingOf.clear();
  if (!m_pController) return;
  for (const auto& clip : m_pController->animationClips())
    if (clip) AddCurveBindings(*clip);
}

void Animator::ApplyCurves(int layerIndex, const Slot& slot) {
  if (slot.state < 0) return;
  const AnimationClip* clip = ClipOf(layerIndex, slot.state);
  if (!clip || clip->curves().empty()) return;
  // Seconds into the pass that plays; a clip that does not loop holds its ends.
  const float pass = clip->isLooping() ? slot.time - std::floor(slot.time) : Mathf::Clamp01(slot.time);
  // Looping, 2.25 on a 4 s clip gives pass 0.25 and second 1; without looping it is held at 1 and
  // second 4. A time of -0.25 wraps to 0.75.
  const float seconds = std::isfinite(pass) ? pass * clip->length() : 0.0f;
  for (const TransformCurve& curve : clip->curves()) {
    const auto found = m_pCurveBindingOf.find(&curve);
    if (found == m_pCurveBindingOf.end()) continue;
    CurveBinding& b = m_pCurveBindings[found->second];
    Transform* target = b.target.Get();
    // The path is looked up below the animator's transform on first use and again after the target
    // is gone, so a child added later is picked up. posed is reset because the stored rest pose
    // belonged to the earlier object.
    if (!target) {
      target = transform()->Find(b.path);
      if (!target) continue;
      b.target = target;
      b.posed = false;
    }
    // Has to happen before the first write, or the pose restored later would be an animated one.
    if (!b.posed) {
      b.restPosition = target->localPosition();
      b.restRotation = target->localRotation();
      b.posed = true;
    }
    b.touched = true;
    // The two curves are independent: an empty one leaves that part of the transform as it is.
    // Values are written without blending, so on a shared path the one applied last stands.
    if (!curve.position.empty()) target->SetLocalPosition(TransformCurve::SamplePosition(curve.position, seconds));
    if (!curve.rotation.empty()) target->SetLocalRotation(TransformCurve::SampleRotation(curve.rotation, seconds));
  }
}

void Animator::SampleCurves() {
  if (m_pCurveBindings.empty()) return;
  for (CurveBinding& b : m_pCurveBindings) b.touched = false;
  // Later layers, and within a layer the destination of a transition, are applied last and so win
  // on a shared path.
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = m_pLayers[static_cast<size_t>(l)];
    ApplyCurves(l, run.current);
    if (run.inTransition) ApplyCurves(l, run.next);
  }
  // A path that no playing state animated in this step goes back to rest once; after that the
  // transform is left to other code.
  for (CurveBinding& b : m_pCurveBindings)
    if (b.posed && !b.touched) {
      if (Transform* t = b.target.Get()) t->SetLocalPositionAndRotation(b.restPosition, b.restRotation);
      b.posed = false;
    }
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

const RegisterComponent<Animator> Animator::s_Registration{{
    {"controller", &Animator::m_Controller},
    {"speed", &Animator::m_fSpeed},
    {"applyRootMotion", &Animator::m_bApplyRootMotion},
    {"keepAnimatorStateOnDisable", &Animator::m_bKeepStateOnDisable},
    {"updateMode", &Animator::m_eUpdateMode, ParseEnumName<AnimatorUpdateMode>},
    {"hips", &Animator::m_pHips},
    {"spine", &Animator::m_pSpine},
    {"chest", &Animator::m_pChest},
    {"head", &Animator::m_pHead},
    {"leftHand", &Animator::m_pLeftHand},
    {"rightHand", &Animator::m_pRightHand},
    {"leftFoot", &Animator::m_pLeftFoot},
    {"rightFoot", &Animator::m_pRightFoot},
}};

}  // namespace torvane
