// Animator controller assets: parsing, the cache, the controller classes and
// the state behaviour registry.

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include "platform/Diagnostics.h"

#include "platform/AnimatorControllerData.h"
#include "platform/AssetFile.h"
#include "platform/EnumNames.h"
#include "platform/JsonParse.h"

namespace torvane {

using json = nlohmann::json;

// ---------------------------------------------------------------------------
// Small records
// ---------------------------------------------------------------------------

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events,
                             std::vector<TransformCurve> curves)
    : m_sName(std::move(name)),
      m_fLength(length),
      m_bLoop(loop),
      m_pEvents(std::move(events)),
      m_pCurves(std::move(curves)) {
  // Events end up in time order whatever order they were given in. The sort is stable, so two
  // events at the same time keep their given order.
  std::stable_sort(m_pEvents.begin(), m_pEvents.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// A choosing clip has no length or loop flag of its own, so it reports those of its first motion,
// or 1.0 and no looping when there is none. Initialisers run in the order the class declares its
// members: the length and loop flag must be declared ahead of m_pMotions, which empties the
// argument, and m_sParameter ahead of the hash that is computed from it.
AnimationClip::AnimationClip(std::string name, std::string parameter, std::vector<Motion> motions)
    : m_sName(std::move(name)),
      m_fLength(motions.empty() || !motions.front().clip ? 1.0f : motions.front().clip->length()),
      m_bLoop(!motions.empty() && motions.front().clip && motions.front().clip->isLooping()),
      m_sParameter(std::move(parameter)),
      m_iParameterHash(Animator::StringToHash(m_sParameter)),
      m_pMotions(std::move(motions)) {}

// Picks the motion whose threshold lies nearest the value. With thresholds 0, 2 and 6, a value of
// 3 has distances 3, 1 and 3 and picks the second. The returned pointer is owned by this clip, so
// it must not outlive it.
const AnimationClip* AnimationClip::Select(float value) const {
  // A plain clip has no motions and answers with itself, so callers need not ask which sort they
  // hold.
  if (m_pMotions.empty()) return this;
  const Motion* best = &m_pMotions.front();
  // The strict comparison lets the earlier motion win a tie: with thresholds 0 and 2, a value of 1
  // stays with 0.
  for (const Motion& m : m_pMotions)
    if (std::fabs(m.threshold - value) < std::fabs(best->threshold - value)) best = &m;
  return best->clip ? best->clip.get() : this;
}

namespace {
// The pair of keys around the time and how far between them it is.
template <class F>
auto SampleKeys(const std::vector<TransformCurve::Key>& keys, float time, F&& between) {
  // Before the first key and after the last the end value is held, with a fraction of 0. Both
  // lines read front() or back(), so the key list must not be empty; a curve may have only
  // position or only rotation keys, and the caller has to check which.
  if (time <= keys.front().time) return between(keys.front().value, keys.front().value, 0.0f);
  if (time >= keys.back().time) return between(keys.back().value, keys.back().value, 0.0f);
  // The two returns above leave a time strictly between the first and last key, so upper_bound
  // finds a key that is neither begin() nor end(), and stepping back one is valid.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const TransformCurve::Key& k) { return t < k.time; });
  const auto before = after - 1;
  const float span = after->time - before->time;
  // With keys at 0, 1 and 3 and a time of 2, before is 1, after is 3 and the fraction is (2 - 1) /
  // 2 = 0.5. Parsed keys have rising times, so their span is above zero; the 1.0 covers keys built
  // another way and avoids dividing by zero.
  return between(before->value, after->value, span > 0.0f ? (time - before->time) / span : 1.0f);
}
}  // namespace

// The unclamped lerp is enough because SampleKeys already hands over a fraction between 0 and 1.
Vector3 TransformCurve::SamplePosition(const std::vector<Key>& keys, float time) {
  return SampleKeys(keys, time, [](Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); });
}

// Rotation keys are stored as Euler angles and turned into quaternions before blending, so it is
// the rotations that are interpolated and not the three angles. A fraction of 0, which the held
// ends pass, skips the second conversion and the slerp.
Quaternion TransformCurve::SampleRotation(const std::vector<Key>& keys, float time) {
  return SampleKeys(keys, time, [](Vector3 a, Vector3 b, float t) {
    return t <= 0.0f ? Quaternion::Euler(a) : Quaternion::Slerp(Quaternion::Euler(a), Quaternion::Euler(b), t);
  });
}

// Accepts the bare state name as well as the full one, which the parser builds as layer name, dot,
// state name. States of the same name in two layers both match the short form; the full form tells
// them apart.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int32_t h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

// Compares hashes only; the tag text is not kept in the parsed state.
bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

namespace {
// What is known of one registered behaviour: how to make it, and whether it wants updates. The
// parser copies both into the states that use it.
struct BehaviourEntry {
  StateMachineBehaviourFactory factory = nullptr;
  bool updates = true;
};
// The map is a function-local static, so it is built on first use and a Register call made during
// static initialisation finds it ready. The transparent std::less<> lets the lookups below search
// by string_view without building a string.
std::map<std::string, BehaviourEntry, std::less<>>& Behaviours() {
  static std::map<std::string, BehaviourEntry, std::less<>> s_behaviours;
  return s_behaviours;
}
}  // namespace

// Behaviours must be registered before a controller that names them is loaded: the parser resolves
// names while it reads, an unknown one fails the whole controller, and Load remembers that
// failure.
void StateMachineBehaviours::Register(std::string name, StateMachineBehaviourFactory factory, bool updates) {
  // emplace leaves an existing entry alone and returns false in second, which is how a duplicate
  // name shows. It ends the program, since one name could then mean two factories.
  if (!Behaviours().emplace(name, BehaviourEntry{factory, updates}).second) {
    Report(Severity::Error, "AnimatorController", "state behaviour " + std::string(name) + " registered twice");
    std::abort();
  }
}

// Returns null for an unknown name; the parser turns that into an error.
StateMachineBehaviourFactory StateMachineBehaviours::Find(std::string_view name) {
  auto it = Behaviours().find(name);
  return it == Behaviours().end() ? nullptr : it->second.factory;
}

// An unknown name counts as wanting updates. The parser asks only after Find has succeeded, so
// there the registered flag decides.
bool StateMachineBehaviours::Updates(std::string_view name) {
  auto it = Behaviours().find(name);
  return it == Behaviours().end() || it->second.updates;
}

// ---------------------------------------------------------------------------
// Controllers
// ---------------------------------------------------------------------------

RuntimeAnimatorController::RuntimeAnimatorController(std::string name,
                                                     std::shared_ptr<const detail::ControllerGraph> graph,
                                                     std::vector<std::shared_ptr<const AnimationClip>> clips)
    : m_sName(std::move(name)), m_pGraph(std::move(graph)), m_pClips(std::move(clips)) {}

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

const std::vector<AnimatorControllerParameter>& RuntimeAnimatorController::parameters() const {
  return m_pGraph->pParameters;
}

int RuntimeAnimatorController::layerCount() const { return static_cast<int>(m_pGraph->pLayers.size()); }

// The index is a slot in the clip list, the same number a state holds in iClip. The negative test
// must come before the cast, because -1 as size_t would be a huge number; an index out of range
// gives null.
const AnimationClip* RuntimeAnimatorController::clipAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_pClips.size()) return nullptr;
  return m_pClips[static_cast<size_t>(index)].get();
}

AnimatorController::AnimatorController(std::string name, std::shared_ptr<const detail::ControllerGraph> graph,
                                       std::vector<std::shared_ptr<const AnimationClip>> clips)
    : RuntimeAnimatorController(std::move(name), std::move(graph), std::move(clips)) {}

// The graph pointer shares ownership of the whole base controller while pointing at the graph
// inside it, so the override set copies no states and the graph lives as long as the set does. The
// base class is initialised first and copies base; only then may base be moved into m_pBase.
AnimatorOverrideController::AnimatorOverrideController(std::string name, AnimatorControllerHandle base,
                                                       std::vector<std::shared_ptr<const AnimationClip>> clips)
    : RuntimeAnimatorController(std::move(name), std::shared_ptr<const detail::ControllerGraph>(base, &base->graph()),
                                std::move(clips)),
      m_pBase(std::move(base)) {}

// Looks up by the name in the base's graph, not by the replacement's own name. Graph names and
// clips share their indices, so the position of the name is the slot of the clip that now stands
// there.
const AnimationClip* AnimatorOverrideController::GetClip(std::string_view originalName) const {
  const auto& names = graph().pClipNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == originalName) return clipAt(static_cast<int32_t>(i));
  return nullptr;
}

// ---------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------
namespace {

// Reads one JSON document into a controller. Each step returns false, or null for a controller, at
// the first problem and leaves the message in error; callers pass the failure straight up, so the
// first message is the one reported. Use a fresh Parser for each document.
struct Parser {
  std::string error;

  // Returns false so that a check can record its message and leave in one statement. Where a
  // handle is returned, the callers write Fail(...), nullptr, and the comma operator drops the
  // false.
  bool Fail(const std::string& place, const std::string& what) {
    error = (place.empty() ? std::string() : place + ": ") + what;
    return false;
  }
  // Join and At build the place shown in messages: Join("layers[0]", "states") gives
  // "layers[0].states", and At with 2 makes it "layers[0].states[2]". An empty place stands for
  // the root and adds no leading dot.
  static std::string Join(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
  }
  static std::string At(const std::string& place, size_t i) { return place + "[" + std::to_string(i) + "]"; }

  // Refuses any key outside the list, so a misspelt optional key is reported and does not silently
  // leave a default in place. It also proves the value is an object, which the readers below do
  // not check for themselves.
  bool Keys(const json& j, const std::string& place, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return Fail(place, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* k : allowed) known = known || it.key() == k;
      if (!known) return Fail(Join(place, it.key()), "unknown key");
    }
    return true;
  }
  // The readers from here to String leave out untouched when the key is missing. Whatever the
  // caller put there beforehand is therefore the default.
  bool Number(const json& j, const char* key, const std::string& place, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return Fail(Join(place, key), "expected a number");
    const double d = it->get<double>();
    // The limit lies a little under the largest float, about 3.4e38, so the cast below cannot
    // overflow to infinity.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return Fail(Join(place, key), "number out of range");
    out = static_cast<float>(d);
    return true;
  }
  bool Integer(const json& j, const char* key, const std::string& place, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // Goes by how the number is written: 2 is accepted, while 2.0 is held by the JSON library as a
    // floating-point value and refused.
    if (!it->is_number_integer()) return Fail(Join(place, key), "expected a whole number");
    const int64_t v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return Fail(Join(place, key), "number out of range");
    out = static_cast<int32_t>(v);
    return true;
  }
  bool Bool(const json& j, const char* key, const std::string& place, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return Fail(Join(place, key), "expected true or false");
    out = it->get<bool>();
    return true;
  }
  // A required string must be present and not empty. An optional one may be missing or empty, and
  // the callers treat both alike.
  bool String(const json& j, const char* key, const std::string& place, std::string& out, bool required) {
    auto it = j.find(key);
    if (it == j.end()) return required ? Fail(Join(place, key), "missing") : true;
    if (!it->is_string()) return Fail(Join(place, key), "expected a string");
    out = it->get<std::string>();
    if (required && out.empty()) return Fail(Join(place, key), "must not be empty");
    return true;
  }
  // A missing key succeeds with out set to null, while an empty array gives a non-null pointer, so
  // callers can tell the two apart. The pointer looks into the parsed document and is valid only
  // as long as that is.
  bool Array(const json& j, const char* key, const std::string& place, const json*& out) {
    out = nullptr;
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(Join(place, key), "expected an array");
    out = &*it;
    return true;
  }

  // Curves of a clip of the given length: paths once each, keys rising.
  bool Curves(const json& j, const std::string& place, float length, std::vector<TransformCurve>& out) {
    const json* list = nullptr;
    if (!Array(j, "curves", place, list)) return false;
    if (!list) return true;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& c = (*list)[i];
      const std::string p = At(Join(place, "curves"), i);
      if (!Keys(c, p, {"path", "position", "rotation"})) return false;
      TransformCurve curve;
      if (!String(c, "path", p, curve.path, true)) return false;
      // Compares with every earlier curve of this clip, so each path owns at most one curve and
      // its position and rotation keys sit together.
      for (const TransformCurve& other : out)
        if (other.path == curve.path) return Fail(Join(p, "path"), "path \"" + curve.path + "\" twice in the clip");
      if (!CurveKeys(c, "position", p, length, curve.position) || !CurveKeys(c, "rotation", p, length, curve.rotation))
        return false;
      if (curve.position.empty() && curve.rotation.empty()) return Fail(p, "a curve needs position or rotation keys");
      out.push_back(std::move(curve));
    }
    return true;
  }
  // Reads keys written as [time, x, y, z]. The order and range checks here are what SampleKeys
  // builds on for its search and its division.
  bool CurveKeys(const json& c, const char* key, const std::string& place, float length,
                 std::vector<TransformCurve::Key>& out) {
    const json* list = nullptr;
    if (!Array(c, key, place, list)) return false;
    if (!list) return true;
    for (size_t k = 0; k < list->size(); ++k) {
      const json& v = (*list)[k];
      const std::string p = At(Join(place, key), k);
      if (!v.is_array() || v.size() != 4) return Fail(p, "expected [time, x, y, z]");
      float n[4];
      for (size_t e = 0; e < 4; ++e) {
        if (!v[e].is_number()) return Fail(p, "expected [time, x, y, z]");
        const double d = v[e].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return Fail(p, "number out of range");
        n[e] = static_cast<float>(d);
      }
      if (n[0] < 0.0f || n[0] > length) return Fail(p, "time outside the clip (0 to its length)");
      // Compares the times after their conversion to float, so two that differ in the file but
      // round to the same float are refused as well. For 0, 0.5, 0.5 the third key fails.
      if (!out.empty() && !(n[0] > out.back().time)) return Fail(p, "times must rise from key to key");
      out.push_back({n[0], Vector3{n[1], n[2], n[3]}});
    }
    return true;
  }

  // A clip from its keys: inline in a state (whose keys are checked there),
  // in the controller's list, or replacing one in an override set. A listed
  // or replacing clip may choose among motions by a parameter of g.
  enum class ClipKind { Inline, Listed, Override, Motion };
  // Builds a clip of any kind. defaultLoop applies when the JSON does not give "loop", and g
  // supplies the parameters for a clip that chooses among motions. out is set only on success.
  bool Clip(const json& j, const std::string& place, std::string name, ClipKind kind,
            std::shared_ptr<const AnimationClip>& out, bool defaultLoop = false,
            const detail::ControllerGraph* g = nullptr) {
    if (kind == ClipKind::Listed &&
        !Keys(j, place, {"name", "length", "loop", "events", "curves", "parameter", "motions"}))
      return false;
    if (kind == ClipKind::Override &&
        !Keys(j, place, {"original", "name", "length", "loop", "events", "curves", "parameter", "motions"}))
      return false;
    // A motion may not hold "motions" or "parameter", so choices do not nest. A state's key list
    // leaves them out too, which is why the branch to Choice below is reached only for listed and
    // replacing clips, whose callers pass a graph.
    if (kind == ClipKind::Motion && !Keys(j, place, {"threshold", "length", "loop", "events", "curves"})) return false;
    if (j.contains("motions") || j.contains("parameter")) return Choice(j, place, std::move(name), out, defaultLoop, g);
    float length = 1.0f;
    bool loop = defaultLoop;
    if (!Number(j, "length", place, length) || !Bool(j, "loop", place, loop)) return false;
    // The length has to be settled before events and curves are read, because both check their
    // times against it. A clip of length 2 accepts an event at 2.0 but not at 2.1.
    if (!(length > 0.0f)) return Fail(Join(place, "length"), "must be above 0");
    std::vector<AnimationEvent> events;
    const json* list = nullptr;
    if (!Array(j, "events", place, list)) return false;
    if (list) {
      for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string p = At(Join(place, "events"), i);
        if (!Keys(e, p, {"time", "function", "int", "float", "string"})) return false;
        AnimationEvent ev;
        if (!String(e, "function", p, ev.functionName, true) || !Number(e, "time", p, ev.time) ||
            !Integer(e, "int", p, ev.intParameter) || !Number(e, "float", p, ev.floatParameter) ||
            !String(e, "string", p, ev.stringParameter, false))
          return false;
        if (ev.time < 0.0f || ev.time > length) return Fail(Join(p, "time"), "outside the clip (0 to its length)");
        events.push_back(std::move(ev));
      }
    }
    std::vector<TransformCurve> curves;
    if (!Curves(j, place, length, curves)) return false;
    out = std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(events), std::move(curves));
    return true;
  }

  // A clip that plays one of its motions, chosen by a Float or Int parameter.
  bool Choice(const json& j, const std::string& place, std::string name, std::shared_ptr<const AnimationClip>& out,
              bool defaultLoop, const detail::ControllerGraph* g) {
    // Timing, events and curves belong to the motions. Given here they would have no effect, so
    // they are refused.
    for (const char* own : {"length", "loop", "events", "curves"})
      if (j.contains(own)) return Fail(Join(place, own), "a clip that chooses among motions has none of its own");
    std::string parameter;
    if (!String(j, "parameter", place, parameter, true)) return false;
    // Without a graph there are no parameters to look in, and every name counts as unknown.
    const int32_t index = g ? ParameterIndex(*g, parameter) : -1;
    if (index < 0) return Fail(Join(place, "parameter"), "unknown parameter \"" + parameter + "\"");
    const AnimatorControllerParameterType type = g->pParameters[static_cast<size_t>(index)].type;
    if (type != AnimatorControllerParameterType::Float && type != AnimatorControllerParameterType::Int)
      return Fail(Join(place, "parameter"), "motions are chosen by a Float or Int parameter");
    const json* list = nullptr;
    if (!Array(j, "motions", place, list)) return false;
    if (!list || list->empty()) return Fail(Join(place, "motions"), "a choice needs at least one motion");
    std::vector<AnimationClip::Motion> motions;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& m = (*list)[i];
      const std::string p = At(Join(place, "motions"), i);
      AnimationClip::Motion motion;
      if (!m.is_object()) return Fail(p, "expected an object");
      // Number would accept a missing threshold and keep the default, so presence is tested first.
      // The object test above it gives a clearer message for an entry of the wrong type.
      if (!m.contains("threshold")) return Fail(Join(p, "threshold"), "missing");
      if (!Number(m, "threshold", p, motion.threshold)) return false;
      // Thresholds must differ, since Select could never reach the second of two equal ones. They
      // need not be in order.
      for (const AnimationClip::Motion& other : motions)
        if (other.threshold == motion.threshold) return Fail(Join(p, "threshold"), "threshold given twice");
      // A motion has no name in the file and is called after its clip and position: the first
      // motion of "Run" becomes "Run.0". It inherits defaultLoop, so the motions of a replacement
      // loop as the original does unless they say otherwise.
      if (!Clip(m, p, name + "." + std::to_string(i), ClipKind::Motion, motion.clip, defaultLoop)) return false;
      motions.push_back(std::move(motion));
    }
    out = std::make_shared<AnimationClip>(std::move(name), std::move(parameter), std::move(motions));
    return true;
  }

  // Fills the parameter list and the hash index. It must run before clips and layers are read, as
  // both look up parameters in the list.
  bool Parameters(const json& root, detail::ControllerGraph& g) {
    const json* list = nullptr;
    if (!Array(root, "parameters", "", list)) return false;
    if (!list) return true;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& p = (*list)[i];
      const std::string place = At("parameters", i);
      if (!Keys(p, place, {"name", "type", "default"})) return false;
      AnimatorControllerParameter param;
      std::string type;
      if (!String(p, "name", place, param.name, true) || !String(p, "type", place, type, true)) return false;
      const auto t = EnumNames<AnimatorControllerParameterType>::Parse(type);
      if (!t) return Fail(Join(place, "type"), "unknown parameter type \"" + type + "\" (Float, Int, Bool, Trigger)");
      param.type = *t;
      param.nameHash = Animator::StringToHash(param.name);
      // The type decides which field "default" is read into and what JSON type it must have: true
      // suits a Bool but fails for an Int.
      switch (param.type) {
        case AnimatorControllerParameterType::Float:
          if (!Number(p, "default", place, param.defaultFloat)) return false;
          break;
        case AnimatorControllerParameterType::Int:
          if (!Integer(p, "default", place, param.defaultInt)) return false;
          break;
        case AnimatorControllerParameterType::Bool:
          if (!Bool(p, "default", place, param.defaultBool)) return false;
          break;
        case AnimatorControllerParameterType::Trigger:
          if (p.contains("default")) return Fail(Join(place, "default"), "a trigger has no default");
          break;
      }
      for (const auto& other : g.pParameters) {
        if (other.name == param.name) return Fail(Join(place, "name"), "parameter \"" + param.name + "\" twice");
        // Two different names with one hash could not be told apart by a lookup through the hash,
        // so they are refused at load.
        if (other.nameHash == param.nameHash)
          return Fail(Join(place, "name"), "parameter \"" + param.name + "\" has the hash of \"" + other.name + "\"");
      }
      g.pParameters.push_back(std::move(param));
    }
    // Pairs each hash with its position and sorts the pairs by hash, which allows a binary search.
    // pParameters itself stays in file order, because conditions, states and choices refer to
    // parameters by their position in it.
    for (size_t i = 0; i < g.pParameters.size(); ++i)
      g.pParameterByHash.emplace_back(g.pParameters[i].nameHash, static_cast<int32_t>(i));
    std::sort(g.pParameterByHash.begin(), g.pParameterByHash.end());
    return true;
  }

  // Finds a parameter by name and gives its position, or -1. The callers check for a negative
  // result before using it as an index.
  int32_t ParameterIndex(const detail::ControllerGraph& g, const std::string& name) {
    for (size_t i = 0; i < g.pParameters.size(); ++i)
      if (g.pParameters[i].name == name) return static_cast<int32_t>(i);
    return -1;
  }

  // Reads one transition of a state, or of the any-state list when anyState is set. stateNames
  // must already hold every state of the layer, in order, because the destination is stored as a
  // position in it.
  bool Transition(const json& t, const std::string& place, const detail::ControllerGraph& g,
                  const std::vector<std::string>& stateNames, bool anyState, detail::ControllerTransition& out) {
    // Only an any-state transition may say canTransitionToSelf. For the others the key is refused
    // here, so the read further down finds nothing and keeps the default.
    if (anyState) {
      if (!Keys(t, place,
                {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset",
                 "canTransitionToSelf"}))
        return false;
    } else if (!Keys(t, place,
                     {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset"})) {
      return false;
    }
    std::string to;
    if (!String(t, "to", place, to, true)) return false;
    auto it = std::find(stateNames.begin(), stateNames.end(), to);
    if (it == stateNames.end()) return Fail(Join(place, "to"), "unknown state \"" + to + "\"");
    // With states Idle, Run and Jump, "to": "Jump" is stored as 2.
    out.iDestination = static_cast<int32_t>(it - stateNames.begin());
    if (!Bool(t, "hasExitTime", place, out.bHasExitTime) || !Number(t, "exitTime", place, out.fExitTime) ||
        !Number(t, "duration", place, out.fDuration) || !Bool(t, "fixedDuration", place, out.bFixedDuration) ||
        !Number(t, "offset", place, out.fOffset) || !Bool(t, "canTransitionToSelf", place, out.bCanTransitionToSelf))
      return false;
    if (out.fDuration < 0.0f) return Fail(Join(place, "duration"), "must not be negative");
    if (out.fExitTime < 0.0f) return Fail(Join(place, "exitTime"), "must not be negative");
    if (anyState && out.bHasExitTime)
      return Fail(Join(place, "hasExitTime"), "an any-state transition has no exit time");
    const json* list = nullptr;
    if (!Array(t, "conditions", place, list)) return false;
    if (list) {
      for (size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        const std::string p = At(Join(place, "conditions"), i);
        if (!Keys(c, p, {"parameter", "mode", "threshold"})) return false;
        std::string name, mode;
        detail::ControllerCondition cond;
        if (!String(c, "parameter", p, name, true) || !String(c, "mode", p, mode, true) ||
            !Number(c, "threshold", p, cond.fThreshold))
          return false;
        // Conditions hold the parameter's position, not its name, so pParameters must keep its
        // order once this has run.
        cond.iParameter = ParameterIndex(g, name);
        if (cond.iParameter < 0) return Fail(Join(p, "parameter"), "unknown parameter \"" + name + "\"");
        const AnimatorControllerParameterType type = g.pParameters[static_cast<size_t>(cond.iParameter)].type;
        const bool flag =
            type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        using M = detail::ConditionMode;
        if (mode == "If")
          cond.eMode = M::If;
        else if (mode == "IfNot")
          cond.eMode = M::IfNot;
        else if (mode == "Greater")
          cond.eMode = M::Greater;
        else if (mode == "Less")
          cond.eMode = M::Less;
        else if (mode == "Equals")
          cond.eMode = M::Equals;
        else if (mode == "NotEqual")
          cond.eMode = M::NotEqual;
        else
          return Fail(Join(p, "mode"), "unknown mode \"" + mode + "\" (If, IfNot, Greater, Less, Equals, NotEqual)");
        // If and IfNot belong to Bool and Trigger, the other modes to numbers, and Equals and
        // NotEqual to Int alone. A Float with Greater passes; a Float with Equals fails on the
        // second half of the test, a Bool with Greater on the first.
        const bool flagMode = cond.eMode == M::If || cond.eMode == M::IfNot;
        const bool intMode = cond.eMode == M::Equals || cond.eMode == M::NotEqual;
        if (flag != flagMode || (intMode && type != AnimatorControllerParameterType::Int))
          return Fail(Join(p, "mode"), "mode \"" + mode + "\" does not suit parameter \"" + name + "\"");
        if (type == AnimatorControllerParameterType::Trigger && cond.eMode == M::IfNot)
          return Fail(Join(p, "mode"), "a trigger is tested with If");
        out.pConditions.push_back(cond);
      }
    }
    // A transition needs something to wait for. Since any-state transitions were refused an exit
    // time above, they must have at least one condition.
    if (!out.bHasExitTime && out.pConditions.empty())
      return Fail(place, "a transition without conditions needs an exit time");
    return true;
  }

  // Reads one layer into layer and appends the clips its states define to g and clips. In
  // shorthand form the root object is itself the layer: its keys have been checked and its name
  // set by Controller.
  bool Layer(const json& l, const std::string& place, bool shorthand, detail::ControllerGraph& g,
             std::vector<std::shared_ptr<const AnimationClip>>& clips, detail::ControllerLayer& layer) {
    if (!shorthand && !Keys(l, place, {"name", "weight", "ikPass", "defaultState", "states", "anyState"})) return false;
    if (!shorthand && !String(l, "name", place, layer.sName, true)) return false;
    if (!Number(l, "weight", place, layer.fWeight) || !Bool(l, "ikPass", place, layer.bIKPass)) return false;
    const json* states = nullptr;
    if (!Array(l, "states", place, states)) return false;
    if (!states || states->empty()) return Fail(Join(place, "states"), "a layer needs at least one state");

    // Collects all state names before reading any state in full, so a transition can name a state
    // that comes later in the list.
    std::vector<std::string> names;
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      const std::string p = At(Join(place, "states"), i);
      if (!Keys(s, p,
                {"name", "tag", "clip", "length", "loop", "events", "curves", "speed", "speedParameter", "behaviours",
                 "transitions"}))
        return false;
      std::string name;
      if (!String(s, "name", p, name, true)) return false;
      // The dot separates layer and state in the full name, so a state name may not contain one.
      if (name.find('.') != std::string::npos) return Fail(Join(p, "name"), "a state name has no '.'");
      if (std::find(names.begin(), names.end(), name) != names.end())
        return Fail(Join(p, "name"), "state \"" + name + "\" twice in the layer");
      names.push_back(name);
    }

    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      const std::string p = At(Join(place, "states"), i);
      detail::ControllerState st;
      st.sName = names[i];
      st.iShortHash = Animator::StringToHash(st.sName);
      // A state "Idle" in "Base Layer" is hashed as "Base Layer.Idle". layer.sName must be set by
      // this point.
      st.iFullHash = Animator::StringToHash(layer.sName + "." + st.sName);
      std::string tag, clip, speedParameter;
      if (!String(s, "tag", p, tag, false) || !String(s, "clip", p, clip, false) || !Number(s, "speed", p, st.fSpeed) ||
          !String(s, "speedParameter", p, speedParameter, false))
        return false;
      st.iTagHash = Animator::StringToHash(tag);
      // Any one of these keys means the state brings its own clip. "speed" is not among them, as
      // it belongs to the state and goes with a named clip too. A state with neither kind of clip
      // is accepted and keeps the default iClip.
      const bool inlineClip =
          s.contains("length") || s.contains("loop") || s.contains("events") || s.contains("curves");
      if (!clip.empty() && inlineClip)
        return Fail(Join(p, "clip"), "a state names a clip or gives its own length, not both");
      if (!clip.empty()) {
        auto it = std::find(g.pClipNames.begin(), g.pClipNames.end(), clip);
        if (it == g.pClipNames.end()) return Fail(Join(p, "clip"), "unknown clip \"" + clip + "\"");
        st.iClip = static_cast<int32_t>(it - g.pClipNames.begin());
      } else if (inlineClip) {
        // The state's own clip, named after the state.
        std::string clipName = layer.sName + "." + st.sName;
        if (std::find(g.pClipNames.begin(), g.pClipNames.end(), clipName) != g.pClipNames.end())
          return Fail(p, "clip \"" + clipName + "\" twice");
        std::shared_ptr<const AnimationClip> c;
        if (!Clip(s, p, clipName, ClipKind::Inline, c)) return false;
        // Names and clips are two lists with shared indices, so both must grow together. The index
        // is taken before the push: after two listed clips the first inline one gets slot 2.
        st.iClip = static_cast<int32_t>(clips.size());
        g.pClipNames.push_back(clipName);
        clips.push_back(std::move(c));
      }
      if (!speedParameter.empty()) {
        st.iSpeedParameter = ParameterIndex(g, speedParameter);
        if (st.iSpeedParameter < 0)
          return Fail(Join(p, "speedParameter"), "unknown parameter \"" + speedParameter + "\"");
        // ParameterIndex finds a parameter of any type, so the type needs its own check.
        if (g.pParameters[static_cast<size_t>(st.iSpeedParameter)].type != AnimatorControllerParameterType::Float)
          return Fail(Join(p, "speedParameter"), "the speed parameter must be a Float");
      }
      const json* behaviours = nullptr;
      if (!Array(s, "behaviours", p, behaviours)) return false;
      if (behaviours) {
        for (size_t b = 0; b < behaviours->size(); ++b) {
          const json& v = (*behaviours)[b];
          const std::string bp = At(Join(p, "behaviours"), b);
          if (!v.is_string()) return Fail(bp, "expected a behaviour name");
          // The factory itself is stored in the state, so no name lookup is needed once the
          // controller is parsed.
          const StateMachineBehaviourFactory f = StateMachineBehaviours::Find(v.get<std::string>());
          if (!f) return Fail(bp, "unknown state behaviour \"" + v.get<std::string>() + "\"");
          st.pBehaviours.push_back(f);
          // One behaviour that wants updates is enough to mark the state.
          st.bUpdates = st.bUpdates || StateMachineBehaviours::Updates(v.get<std::string>());
        }
      }
      const json* transitions = nullptr;
      if (!Array(s, "transitions", p, transitions)) return false;
      if (transitions) {
        for (size_t t = 0; t < transitions->size(); ++t) {
          detail::ControllerTransition tr;
          if (!Transition((*transitions)[t], At(Join(p, "transitions"), t), g, names, false, tr)) return false;
          st.pTransitions.push_back(std::move(tr));
        }
      }
      layer.pStates.push_back(std::move(st));
    }

    // A missing or empty default state leaves iDefaultState as the layer was created with.
    std::string def;
    if (!String(l, "defaultState", place, def, false)) return false;
    if (!def.empty()) {
      auto it = std::find(names.begin(), names.end(), def);
      if (it == names.end()) return Fail(Join(place, "defaultState"), "unknown state \"" + def + "\"");
      layer.iDefaultState = static_cast<int32_t>(it - names.begin());
    }
    const json* any = nullptr;
    if (!Array(l, "anyState", place, any)) return false;
    if (any) {
      for (size_t t = 0; t < any->size(); ++t) {
        detail::ControllerTransition tr;
        if (!Transition((*any)[t], At(Join(place, "anyState"), t), g, names, true, tr)) return false;
        layer.pAnyState.push_back(std::move(tr));
      }
    }
    // Collected over the layers: it turns true with the first that has the IK pass on, and later
    // ones cannot clear it.
    g.bAnyIKPass = g.bAnyIKPass || layer.bIKPass;
    return true;
  }

  // Reads a full controller, either with "layers" or in the short form where the root holds the
  // states of a single layer. The order matters: parameters first, then listed clips, which may
  // refer to parameters, then layers, which refer to both.
  AnimatorControllerHandle Controller(const json& root, std::string name) {
    // "states" at the root selects the short form. Its key list has no "layers", so a file with
    // both is refused.
    const bool shorthand = root.contains("states");
    if (shorthand) {
      if (!Keys(root, "", {"parameters", "clips", "states", "anyState", "defaultState"})) return nullptr;
    } else if (!Keys(root, "", {"parameters", "clips", "layers"})) {
      return nullptr;
    }
    auto g = std::make_shared<detail::ControllerGraph>();
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    if (!Parameters(root, *g)) return nullptr;
    const json* list = nullptr;
    if (!Array(root, "clips", "", list)) return nullptr;
    if (list) {
      for (size_t i = 0; i < list->size(); ++i) {
        const std::string place = At("clips", i);
        std::string clipName;
        if (!(*list)[i].is_object()) return Fail(place, "expected an object"), nullptr;
        if (!String((*list)[i], "name", place, clipName, true)) return nullptr;
        if (std::find(g->pClipNames.begin(), g->pClipNames.end(), clipName) != g->pClipNames.end())
          return Fail(Join(place, "name"), "clip \"" + clipName + "\" twice"), nullptr;
        std::shared_ptr<const AnimationClip> clip;
        if (!Clip((*list)[i], place, clipName, ClipKind::Listed, clip, false, g.get())) return nullptr;
        // Pushed together with the clip below, so that a name and its clip share an index. Inline
        // clips of the states continue both lists later.
        g->pClipNames.push_back(clipName);
        clips.push_back(std::move(clip));
      }
    }
    if (shorthand) {
      detail::ControllerLayer layer;
      // The short form cannot name its layer, so full state names there start with "Base Layer.".
      layer.sName = "Base Layer";
      if (!Layer(root, "", true, *g, clips, layer)) return nullptr;
      g->pLayers.push_back(std::move(layer));
    } else {
      if (!Array(root, "layers", "", list)) return nullptr;
      if (!list || list->empty()) return Fail("layers", "a controller needs at least one layer"), nullptr;
      for (size_t i = 0; i < list->size(); ++i) {
        detail::ControllerLayer layer;
        if (!Layer((*list)[i], At("layers", i), false, *g, clips, layer)) return nullptr;
        // Runs after the layer is read, because only then is its name known. Full state names
        // start with the layer name and would clash if two layers shared one.
        for (const auto& other : g->pLayers)
          if (other.sName == layer.sName)
            return Fail(Join(At("layers", i), "name"), "layer \"" + layer.sName + "\" twice"), nullptr;
        g->pLayers.push_back(std::move(layer));
      }
    }
    return std::make_shared<AnimatorController>(std::move(name), std::move(g), std::move(clips));
  }

  // Reads an override set: a base controller plus clips that take the place of some of its own.
  // States, parameters and transitions are all the base's.
  AnimatorControllerHandle Override(const json& root, std::string name) {
    if (!Keys(root, "", {"base", "clips"})) return nullptr;
    std::string basePath;
    if (!String(root, "base", "", basePath, true)) return nullptr;
    // Loading the base calls back into Load and from there into a new Parser, so a base may be an
    // override set too. The list of paths being loaded in the cache stops a circle.
    AnimatorControllerHandle base = RuntimeAnimatorController::Load(basePath);
    if (!base) return Fail("base", RuntimeAnimatorController::LastError()), nullptr;
    const auto& names = base->graph().pClipNames;
    // Starts from a copy of the base's list, so clips that are not replaced stay shared with the
    // base. With an override set as base, its replacements are carried over, while "original"
    // still refers to the names in the shared graph.
    std::vector<std::shared_ptr<const AnimationClip>> clips = base->animationClips();
    const json* list = nullptr;
    if (!Array(root, "clips", "", list)) return nullptr;
    std::vector<bool> done(names.size(), false);
    if (list) {
      for (size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        const std::string place = At("clips", i);
        std::string original, clipName;
        if (!c.is_object()) return Fail(place, "expected an object"), nullptr;
        if (!String(c, "original", place, original, true)) return nullptr;
        auto it = std::find(names.begin(), names.end(), original);
        if (it == names.end())
          return Fail(Join(place, "original"), "the base has no clip \"" + original + "\""), nullptr;
        const size_t slot = static_cast<size_t>(it - names.begin());
        // Each slot may be replaced once; otherwise the later entry would silently win.
        if (done[slot]) return Fail(Join(place, "original"), "clip \"" + original + "\" overridden twice"), nullptr;
        done[slot] = true;
        if (!String(c, "name", place, clipName, false)) return nullptr;
        if (clipName.empty()) clipName = original;
        std::shared_ptr<const AnimationClip> clip;
        // A replacement loops as the original does unless it says otherwise.
        const AnimationClip* originalClip = base->clipAt(static_cast<int32_t>(slot));
        // The base's graph is passed so that a replacement can choose among motions by one of the
        // base's parameters, even where the original was a plain clip.
        if (!Clip(c, place, clipName, ClipKind::Override, clip, originalClip && originalClip->isLooping(),
                  &base->graph()))
          return nullptr;
        clips[slot] = std::move(clip);
      }
    }
    return std::make_shared<AnimatorOverrideController>(std::move(name), std::move(base), std::move(clips));
  }
};

// State shared by all loads. Controllers are held weakly, so the cache does not keep them alive,
// while a recorded failure keeps its message and the path is not read again.
struct Cache {
  std::unordered_map<std::string, std::weak_ptr<const RuntimeAnimatorController>> loaded;
  std::unordered_map<std::string, std::string> failures;
  std::vector<std::string> loading;  // paths being loaded, outermost first
  std::string lastError;
};

Cache& GetCache() {
  static Cache s_cache;
  return s_cache;
}

// "Characters/Hero" gives "Hero"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Parses text directly, without storing the result in the cache; an override set still loads its
// base through it. error is written only on failure.
AnimatorControllerHandle RuntimeAnimatorController::FromJson(std::string_view text, std::string name,
                                                             std::string& error) {
  json root;
  std::string why;
  if (!ParseJsonText(text, root, why)) {
    error = "malformed JSON: " + why;
    return nullptr;
  }
  Parser parser;
  // A root object with "base" is an override set. Anything else goes to Controller, which refuses
  // a root that is not an object.
  AnimatorControllerHandle result = root.is_object() && root.contains("base")
                                        ? parser.Override(root, std::move(name))
                                        : parser.Controller(root, std::move(name));
  if (!result) error = parser.error.empty() ? "expected an object" : parser.error;
  return result;
}

// Returns the shared controller for a path, reading it when no live one is cached. On failure it
// returns null and LastError holds the message; success clears that message.
AnimatorControllerHandle RuntimeAnimatorController::Load(std::string_view path) {
  Cache& c = GetCache();
  const std::string key = detail::AssetCacheKey(path);
  // An entry whose controller has been released no longer locks. The code then falls through,
  // reads the file again and overwrites the entry at the end.
  if (auto it = c.loaded.find(key); it != c.loaded.end())
    if (AnimatorControllerHandle live = it->second.lock()) {
      c.lastError.clear();
      return live;
    }
  if (auto it = c.failures.find(key); it != c.failures.end()) {
    c.lastError = it->second;
    return nullptr;
  }
  const std::string p(path);
  // The path is still being loaded further up the call stack, so override sets refer to each
  // other. If A is based on B and B on A, loading A arrives here with the list A, B and reports "A
  // -> B -> A".
  if (std::find(c.loading.begin(), c.loading.end(), p) != c.loading.end()) {
    std::string chain;
    for (const std::string& l : c.loading) chain += l + " -> ";
    c.lastError = detail::AssetFileOf(path) + ": override sets refer to each other: " + chain + p;
    return nullptr;
  }
  std::string text, error;
  AnimatorControllerHandle result;
  if (detail::ReadAssetText(path, text, error)) {
    // The path must be on the list before FromJson runs, because that is where an override set
    // loads its base. It is removed before the nested test below, so an outermost load sees an
    // empty list there.
    c.loading.push_back(p);
    result = FromJson(text, LastPart(path), error);
    c.loading.pop_back();
    // Only parse errors get the file put in front here; when reading fails, the message from
    // ReadAssetText is used as it is.
    if (!result) error = detail::AssetFileOf(path) + ": " + error;
  }
  if (!result) {
    // A cycle is reported by the innermost load; the outer ones only pass it on.
    const bool nested = !c.loading.empty();
    // Only the outermost load logs and remembers a failure, so one broken base gives one report
    // with the whole chain of places in it. A nested path is not recorded: its failure may come
    // from where the chain began, and a later direct load works out its own message.
    if (!nested) Report(Severity::Error, "AnimatorController", error);
    if (!nested) c.failures[key] = error;
    c.lastError = error;
    return nullptr;
  }
  c.loaded[key] = result;
  c.lastError.clear();
  return result;
}

// Refers to the cache's own string, which the next Load changes; copy it to keep it.
const std::string& RuntimeAnimatorController::LastError() { return GetCache().lastError; }

}  // namespace torvane
