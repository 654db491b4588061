// Reads template files. Every error names the place in the document
// ("children[0].components[1].m_fRange") and what was wrong; nothing authored
// can crash the loader.

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/JsonParse.h"
#include "platform/LayerMask.h"
#include "platform/TemplateData.h"
#include "platform/Transform.h"

namespace torvane::detail {
namespace {

// Keeps the keys in the order written, so the first error reported is the
// first one in the file.
using Json = nlohmann::ordered_json;

// Deeper nesting than this is a broken file, not a real hierarchy.
constexpr int kMaxDepth = 128;

// Places grow from the top down: at the top of the document the place is empty and the key stands
// alone, without a leading dot. Join("children[0]", "name") gives "children[0].name".
std::string Join(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}
std::string Index(const std::string& place, size_t i) { return place + "[" + std::to_string(i) + "]"; }
std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A short rendering of an authored value for messages.
std::string Shown(const Json& j) {
  // Long values are cut to 37 characters plus "...", so a message quotes at most 40 characters of
  // the file however large the authored value is.
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// The wording is picked at compile time from signedness and size, so one ReadInteger serves all
// eight integer kinds and its message still names the exact range, as in "200 is out of range for
// an 8-bit integer".
template <class I>
const char* IntegerName() {
  if constexpr (std::is_signed_v<I>) {
    if constexpr (sizeof(I) == 1)
      return "an 8-bit integer";
    else if constexpr (sizeof(I) == 2)
      return "a 16-bit integer";
    else if constexpr (sizeof(I) == 4)
      return "a 32-bit integer";
    else
      return "a 64-bit integer";
  } else {
    if constexpr (sizeof(I) == 1)
      return "an unsigned 8-bit integer";
    else if constexpr (sizeof(I) == 2)
      return "an unsigned 16-bit integer";
    else if constexpr (sizeof(I) == 4)
      return "an unsigned 32-bit integer";
    else
      return "an unsigned 64-bit integer";
  }
}

// Reads an integer only if it fits I; otherwise out is left untouched and why says what was wrong.
// A number written with a fraction or exponent, such as 1.0, is a float to the JSON library and is
// refused even when its value is whole.
template <class I>
bool ReadInteger(const Json& j, I& out, std::string& why) {
  if (!j.is_number_integer()) {
    why = "expected an integer";
    return false;
  }
  bool ok;
  // The JSON library stores non-negative literals as unsigned and negative ones as signed. Reading
  // each in its own form keeps the full uint64 range: 18446744073709551615 fits a UInt64 field and
  // would not survive a trip through int64.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    ok = u <= static_cast<uint64_t>(std::numeric_limits<I>::max());
    if (ok) out = static_cast<I>(u);
  } else {
    const int64_t v = j.get<int64_t>();
    // The two sides need different tests because comparing a negative value with an unsigned limit
    // would convert it to a huge positive number. For unsigned types the sign is therefore checked
    // before the cast: -1 fails at v >= 0.
    if constexpr (std::is_signed_v<I>)
      ok = v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max();
    else
      ok = v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<I>::max();
    if (ok) out = static_cast<I>(v);
  }
  if (!ok) why = Shown(j) + " is out of range for " + IntegerName<I>();
  return ok;
}

// Integers are accepted here too, so 5 and 5.0 both work for a float field.
bool ReadFloat(const Json& j, float& out, std::string& why) {
  if (!j.is_number()) {
    why = "expected a number";
    return false;
  }
  const double d = j.get<double>();
  // The range is checked while the value is still a double, because casting one beyond the float
  // range is undefined. 1e39 is refused here, the float maximum being about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    why = Shown(j) + " is out of range for a float";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// An array of minCount to maxCount floats. On failure why is the message and
// at the index of the bad element (or empty when the array itself is wrong).
bool ReadFloats(const Json& j, size_t minCount, size_t maxCount, float* out, std::string& at, std::string& why) {
  // The size is checked before anything is written, so out needs room for maxCount floats and no
  // more. Limits of 3 and 3 give "an array of 3 numbers", 3 and 4 give "3 or 4", 2 and 5 would
  // give "2 to 5".
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    why = "expected an array of " + std::to_string(minCount) +
          (minCount == maxCount ? "" : (maxCount == minCount + 1 ? " or " : " to ") + std::to_string(maxCount)) +
          " numbers";
    return false;
  }
  // Stops at the first bad element; the slots before it are already filled. With fewer elements
  // than maxCount the remaining slots keep what the caller put there, which is how a color gets
  // its default alpha.
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadFloat(j[i], out[i], why)) {
      at = "[" + std::to_string(i) + "]";
      return false;
    }
  return true;
}

// Works in two passes. The first walks the document depth first, fills the nodes with typed field
// values and sets references aside in m_pPending; the second resolves these against the finished
// tree, since a reference may point at an object written later. Each step returns false on the
// first error, with the message in m_sError, and every caller passes that straight up. An instance
// is meant for one document: the lists it fills are not reset between calls.
class Parser {
 public:
  Parser(const LoadHooks& hooks, TemplateData& data) : m_Hooks(hooks), m_Data(data) {}

  bool Parse(const Json& doc, const std::string& defaultName, std::string& name) {
    if (!doc.is_object()) return Fail("", "expected a JSON object at the top");
    // The mere presence of the key decides, whatever its value, and it is settled before any
    // object is read because default names and reference paths depend on it.
    m_Data.bScene = doc.contains("scene");
    if (m_Data.bScene) {
      if (!ParseScene(doc, defaultName, name)) return false;
    } else {
      if (!ParseObject(doc, "", -1, 0)) return false;
      // front() is valid here: ParseObject adds its node before it reads any key, so a successful
      // call leaves at least the root at index 0.
      name = m_Data.pNodes.front().sName;
    }
    return ResolveReferences();
  }

  std::string m_sError;

 private:
  // A reference read from the file, checked once the whole tree is known.
  struct PendingRef {
    // Its iTarget and pTargetType are still unset at this stage; ResolveReferences fills them in
    // and copies the result to the template data.
    TemplateData::Reference ref;
    std::string sPath;
    std::string sComponent;
    bool bHasComponent = false;
    std::string sPlace;
  };

  // Always returns false, so a caller can report and leave in one statement. While m_sObject is
  // set the message reads: object "Gun/Barrel", children[0].components[1].m_fRange: expected a
  // number.
  bool Fail(const std::string& place, const std::string& what) {
    m_sError = place.empty() ? what : place + ": " + what;
    if (!m_sObject.empty()) m_sError = "object " + Quote(m_sObject) + ", " + m_sError;
    return false;
  }

  // Reports a bad element at its own place: the third number of "position" fails at "position[2]",
  // while a wrong array length fails at "position" itself.
  bool Floats(const Json& j, size_t minCount, size_t maxCount, float* out, const std::string& place) {
    std::string at;
    std::string why;
    return ReadFloats(j, minCount, maxCount, out, at, why) || Fail(place + at, why);
  }
  // Goes through a local array, so out changes only when all three numbers are good.
  bool Vector(const Json& j, Vector3& out, const std::string& place) {
    float v[3];
    if (!Floats(j, 3, 3, v, place)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }

  bool ParseScene(const Json& doc, const std::string& defaultName, std::string& name) {
    // The file's name stands unless a "name" key replaces it below. "objects" may be left out,
    // which gives a scene without nodes.
    name = defaultName;
    for (const auto& [key, value] : doc.items()) {
      if (key == "scene") {
        if (!ParseSettings(value)) return false;
      } else if (key == "objects") {
        if (!value.is_array()) return Fail(key, "expected an array of objects");
        for (size_t i = 0; i < value.size(); ++i)
          if (!ParseObject(value[i], Index(key, i), -1, 0)) return false;
      } else if (key == "name") {
        if (!value.is_string()) return Fail(key, "expected a string");
        name = value.get<std::string>();
      } else {
        return Fail(key, "unknown key of a scene");
      }
    }
    return true;
  }

  bool ParseSettings(const Json& block) {
    if (!block.is_object()) return Fail("scene", "expected an object of settings");
    // Setting names are not checked here, unlike the keys of objects and components: any key is
    // kept as long as its value is of a supported kind.
    for (const auto& [key, value] : block.items()) {
      SceneSettings::Value v;
      if (value.is_boolean()) {
        v.eKind = SceneSettings::Value::Kind::Bool;
        v.bValue = value.get<bool>();
      } else if (value.is_number()) {
        v.eKind = SceneSettings::Value::Kind::Number;
        v.dValue = value.get<double>();
      } else if (value.is_string()) {
        v.eKind = SceneSettings::Value::Kind::String;
        v.sValue = value.get<std::string>();
      } else if (value.is_array() &&
                 std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_number(); })) {
        v.eKind = SceneSettings::Value::Kind::Numbers;
        for (const Json& e : value) v.pNumbers.push_back(e.get<double>());
      } else {
        return Fail(Join("scene", key), "expected a bool, a number, a string or an array of numbers");
      }
      m_Data.settings.Set(key, std::move(v));
    }
    return true;
  }

  // Adds one object and then, recursively, everything below it. The parent is a node index, or -1
  // for a top object.
  bool ParseObject(const Json& j, const std::string& place, int32_t parent, int depth) {
    if (!j.is_object()) return Fail(place, "expected an object");
    // Top objects have depth 0, so depth 128 is still accepted and 129 is refused. The check also
    // bounds the recursion of this method.
    if (depth > kMaxDepth) return Fail(place, "objects nested too deep");
    // The object is known by index and not by reference, because reading the children grows pNodes
    // and may move every node in memory.
    const uint32_t index = static_cast<uint32_t>(m_Data.pNodes.size());
    m_Data.pNodes.emplace_back();
    // Grows in step with pNodes, so the same index finds a node and its list of children.
    m_pChildren.emplace_back();
    if (parent >= 0)
      m_pChildren[static_cast<size_t>(parent)].push_back(index);
    else
      m_pTops.push_back(index);
    m_Data.pNodes[index].iParent = parent;
    m_Data.pNodes[index].sName = "GameObject";

    // Both arrays are only noted during the key loop and read after it. Keys may come in any
    // order, and a "name" written after "components" must already be known when component errors
    // quote it.
    const Json* components = nullptr;
    const Json* children = nullptr;
    for (const auto& [key, value] : j.items()) {
      TemplateData::Node& node = m_Data.pNodes[index];
      const std::string at = Join(place, key);
      if (key == "name") {
        if (!value.is_string()) return Fail(at, "expected a string");
        node.sName = value.get<std::string>();
      } else if (key == "tag") {
        if (!value.is_string()) return Fail(at, "expected a string");
        node.sTag = value.get<std::string>();
      } else if (key == "layer") {
        if (!value.is_string()) return Fail(at, "expected a layer name");
        node.iLayer = LayerMask::NameToLayer(value.get<std::string>());
        // An unknown layer name comes back negative and is refused, so a stored layer is never
        // below zero.
        if (node.iLayer < 0) return Fail(at, "unknown layer " + Shown(value));
      } else if (key == "active") {
        if (!value.is_boolean()) return Fail(at, "expected true or false");
        node.bActive = value.get<bool>();
      } else if (key == "position") {
        if (!Vector(value, node.vPosition, at)) return false;
      } else if (key == "rotation") {
        // Rotations are authored as three Euler angles and stored as a quaternion; four numbers
        // are refused.
        Vector3 euler;
        if (!Vector(value, euler, at)) return false;
        node.qRotation = Quaternion::Euler(euler);
      } else if (key == "scale") {
        if (!Vector(value, node.vScale, at)) return false;
      } else if (key == "components") {
        if (!value.is_array()) return Fail(at, "expected an array of components");
        components = &value;
      } else if (key == "children") {
        if (!value.is_array()) return Fail(at, "expected an array of objects");
        children = &value;
      } else {
        return Fail(at, "unknown key of an object");
      }
    }
    // A top object without a name is named after its file.
    if (parent < 0 && !j.contains("name") && !m_Data.bScene) m_Data.pNodes[index].sName = m_sDefaultName;

    if (components) {
      // Errors inside the components also name the object by its names.
      const std::string& own = m_Data.pNodes[index].sName;
      // The parents' names are already final, because children are read only after all keys of
      // their parent.
      m_sObject = parent < 0 ? own : ObjectPath(static_cast<uint32_t>(parent)) + "/" + own;
      for (size_t i = 0; i < components->size(); ++i)
        if (!ParseComponent((*components)[i], Index(Join(place, "components"), i), index)) return false;
      // Cleared before the children are read, so an error in a child's plain keys is not blamed on
      // this object. After a failure it may stay set, which is harmless as parsing ends there.
      m_sObject.clear();
    }
    // Adding children last gives the build order: a root with children A and B, where A has a
    // child C, is stored as root 0, A 1, C 2, B 3.
    if (children)
      for (size_t i = 0; i < children->size(); ++i)
        if (!ParseObject((*children)[i], Index(Join(place, "children"), i), static_cast<int32_t>(index), depth + 1))
          return false;
    return true;
  }

  bool ParseComponent(const Json& j, const std::string& place, uint32_t node) {
    if (!j.is_object()) return Fail(place, "expected an object");
    // Looked up first, so "type" may stand anywhere among the keys; the fields cannot be read
    // without it.
    auto typeIt = j.find("type");
    if (typeIt == j.end()) return Fail(place, "missing \"type\"");
    if (!typeIt->is_string()) return Fail(Join(place, "type"), "expected a component type name");
    const std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) return Fail(Join(place, "type"), "unknown component type " + Quote(typeName));
    // Transform gets its own message, since its values are authored through the object's position,
    // rotation and scale keys.
    if (!type->canAdd())
      return Fail(Join(place, "type"), type->name() == "Transform"
                                           ? "every object has a Transform: use position, rotation and scale"
                                           : Quote(typeName) + " cannot be added (no instances of it can be made)");

    TemplateData::ComponentData data;
    data.pType = type;
    // The index this component will have once it is pushed at the end. References found in its
    // fields record it before that push, so nothing may be added to the node's list in between.
    const uint32_t componentIndex = static_cast<uint32_t>(m_Data.pNodes[node].pComponents.size());
    for (const auto& [key, value] : j.items()) {
      if (key == "type") continue;
      const std::string at = Join(place, key);
      const FieldSpec* spec = type->FindField(key);
      if (!spec) return Fail(at, "unknown field of " + typeName);
      // The spec makes an empty value of the field's own type and ParseValue writes into it. Only
      // fields present in the file get an entry.
      TemplateData::Value v{spec, spec->fnMakeValue()};
      // The path starts with the field itself and no element; ParseList and ParseRecord refine it
      // on the way down.
      Site site{node, componentIndex, {{spec, -1}}};
      if (!ParseValue(value, *spec, spec->eKind, v.pValue.get(), at, site)) return false;
      data.pValues.push_back(std::move(v));
    }
    m_Data.pNodes[node].pComponents.push_back(std::move(data));
    return true;
  }

  // Names from the top object down, for messages only. It includes the root's name, whereas a
  // "ref" path in an object template starts below the root.
  std::string ObjectPath(uint32_t node) const {
    std::string path = m_Data.pNodes[node].sName;
    for (int32_t p = m_Data.pNodes[node].iParent; p >= 0; p = m_Data.pNodes[static_cast<size_t>(p)].iParent)
      path = m_Data.pNodes[static_cast<size_t>(p)].sName + "/" + path;
    return path;
  }

  // Where a value sits, for references found in it.
  struct Site {
    // Node and component are kept as indices, which stay valid while the vectors grow.
    uint32_t iNode;
    uint32_t iComponent;
    std::vector<TemplateData::Step> pPath;  // the last step is the value's own field
  };

  // Writes the value into out, which must point to an object of the type that kind names. The kind
  // is passed apart from the spec because a list hands its own spec down with the kind of its
  // elements. Integer and float cases break to the shared check at the end; the others report and
  // return themselves.
  bool ParseValue(const Json& j, const FieldSpec& spec, FieldKind kind, void* out, const std::string& place,
                  Site site) {
    std::string why;
    bool ok = true;
    switch (kind) {
      case FieldKind::Bool:
        if (!j.is_boolean()) return Fail(place, "expected true or false");
        *static_cast<bool*>(out) = j.get<bool>();
        return true;
      case FieldKind::Int8: ok = ReadInteger(j, *static_cast<int8_t*>(out), why); break;
      case FieldKind::Int16: ok = ReadInteger(j, *static_cast<int16_t*>(out), why); break;
      case FieldKind::Int32: ok = ReadInteger(j, *static_cast<int32_t*>(out), why); break;
      case FieldKind::Int64: ok = ReadInteger(j, *static_cast<int64_t*>(out), why); break;
      case FieldKind::UInt8: ok = ReadInteger(j, *static_cast<uint8_t*>(out), why); break;
      case FieldKind::UInt16: ok = ReadInteger(j, *static_cast<uint16_t*>(out), why); break;
      case FieldKind::UInt32: ok = ReadInteger(j, *static_cast<uint32_t*>(out), why); break;
      case FieldKind::UInt64: ok = ReadInteger(j, *static_cast<uint64_t*>(out), why); break;
      case FieldKind::Float: ok = ReadFloat(j, *static_cast<float*>(out), why); break;
      case FieldKind::String:
        if (!j.is_string()) return Fail(place, "expected a string");
        *static_cast<std::string*>(out) = j.get<std::string>();
        return true;
      case FieldKind::Vector2: {
        float v[2];
        if (!Floats(j, 2, 2, v, place)) return false;
        *static_cast<Vector2*>(out) = {v[0], v[1]};
        return true;
      }
      case FieldKind::Vector3: return Vector(j, *static_cast<Vector3*>(out), place);
      case FieldKind::Vector3Int: {
        if (!j.is_array() || j.size() != 3) return Fail(place, "expected an array of 3 integers");
        // Collected first and assigned as a whole, so a bad third number does not leave a
        // half-written vector.
        int32_t v[3];
        for (size_t i = 0; i < 3; ++i)
          if (!ReadInteger(j[i], v[i], why)) return Fail(Index(place, i), why);
        *static_cast<Vector3Int*>(out) = {v[0], v[1], v[2]};
        return true;
      }
      case FieldKind::Quaternion: {
        Vector3 euler;
        if (!Vector(j, euler, place)) return false;  // Euler degrees
        *static_cast<Quaternion*>(out) = Quaternion::Euler(euler);
        return true;
      }
      case FieldKind::Color: {
        // Alpha starts at 1 and is overwritten only by a fourth number: [1, 0, 0] gives {1, 0, 0,
        // 1}.
        float v[4] = {0, 0, 0, 1};
        if (!Floats(j, 3, 4, v, place)) return false;
        *static_cast<Color*>(out) = {v[0], v[1], v[2], v[3]};
        return true;
      }
      case FieldKind::Enum:
        if (!j.is_string()) return Fail(place, "expected the name of an enumeration value");
        if (!spec.fnParseEnum(out, j.get<std::string>())) return Fail(place, "unknown enumeration name " + Shown(j));
        return true;
      // Nothing is written to out: the target exists only in a built copy, so the slot is recorded
      // and resolved later.
      case FieldKind::Reference: return ParseReference(j, spec, place, site);
      case FieldKind::TemplateAsset: {
        std::string path;
        if (!ReadAsset(j, place, path)) return false;
        // An empty path means null was authored; the value stays as the spec made it.
        if (path.empty()) return true;
        TemplateHandle handle = m_Hooks.loadTemplate(path, why);
        // The hook's own message goes in parentheses, so a failure inside a nested template keeps
        // its cause.
        if (!handle) return Fail(place, "cannot load " + Quote(path) + " (" + why + ")");
        *static_cast<TemplateHandle*>(out) = std::move(handle);
        return true;
      }
      case FieldKind::AssetPath: {
        std::string path;
        if (!ReadAsset(j, place, path)) return false;
        if (path.empty()) return true;
        if (!m_Hooks.checkAsset(path, why)) return Fail(place, why);
        static_cast<AssetPath*>(out)->path = std::move(path);
        return true;
      }
      case FieldKind::LoadedAsset: {
        std::string path;
        if (!ReadAsset(j, place, path)) return false;
        if (path.empty()) return true;
        // Checking for the file first separates a wrong path, reported in the hook's words, from a
        // file that exists but cannot be loaded.
        if (!m_Hooks.checkAsset(path, why)) return Fail(place, why);
        if (!spec.fnLoadAsset(out, path)) return Fail(place, "cannot load " + Quote(path));
        return true;
      }
      case FieldKind::Record: return ParseRecord(j, spec.fnRecord(), out, place, site);
      case FieldKind::List: return ParseList(j, spec, out, place, site);
    }
    if (!ok) return Fail(place, why);
    return true;
  }

  bool ParseList(const Json& j, const FieldSpec& spec, void* out, const std::string& place, Site site) {
    if (!j.is_array()) return Fail(place, "expected an array");
    // std::vector<bool> packs its bits and has no addressable elements, so the general path, which
    // needs a pointer to each element, cannot serve it.
    if (spec.eElementKind == FieldKind::Bool) {
      auto& list = *static_cast<std::vector<bool>*>(out);
      list.assign(j.size(), false);
      for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_boolean()) return Fail(Index(place, i), "expected true or false");
        list[i] = j[i].get<bool>();
      }
      return true;
    }
    // Sized once before the loop, so the element addresses handed out below are not moved by later
    // growth.
    spec.fnResize(out, j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // The last step is the list field itself, so only its element changes from round to round.
      // The site is this call's own copy, and the caller's path keeps its -1.
      site.pPath.back().iElement = static_cast<int32_t>(i);
      if (!ParseValue(j[i], spec, spec.eElementKind, spec.fnElement(out, i), Index(place, i), site)) return false;
    }
    return true;
  }

  // A record: an object of its declared fields; members not written keep
  // their initial values.
  bool ParseRecord(const Json& j, const RecordType& record, void* out, const std::string& place, const Site& site) {
    if (!j.is_object()) return Fail(place, "expected an object (a " + record.sName + ")");
    for (const auto& [key, value] : j.items()) {
      const std::string at = Join(place, key);
      const FieldSpec* member = record.FindField(key);
      if (!member) return Fail(at, "unknown member of " + record.sName);
      // Each member extends a fresh copy of the path, so siblings do not see each other's steps. A
      // reference m_pTarget in the third record of a list m_pSlots gets the path {m_pSlots, 2},
      // {m_pTarget, -1}.
      Site inner = site;
      inner.pPath.push_back({member, -1});
      if (!ParseValue(value, *member, member->eKind, member->fnAddress(out), at, inner)) return false;
    }
    return true;
  }

  // { "asset": "Path" }, or null for none (path left empty).
  bool ReadAsset(const Json& j, const std::string& place, std::string& path) {
    // Null is the only input that succeeds with an empty path, and callers rely on this: an empty
    // string and an object without "asset" both fail.
    if (j.is_null()) return true;
    if (!j.is_object()) return Fail(place, "expected { \"asset\": path } or null");
    for (const auto& [key, value] : j.items()) {
      if (key != "asset") return Fail(Join(place, key), "unknown key of an asset reference");
      if (!value.is_string() || value.get<std::string>().empty())
        return Fail(Join(place, key), "expected a resource path");
      path = value.get<std::string>();
    }
    if (path.empty()) return Fail(place, "missing \"asset\"");
    return true;
  }

  // Checks only the form of the reference; whether the target exists waits for ResolveReferences.
  // Null leaves nothing pending, so the slot keeps its initial value.
  bool ParseReference(const Json& j, const FieldSpec& spec, const std::string& place, Site site) {
    if (j.is_null()) return true;
    if (!j.is_object()) return Fail(place, "expected { \"ref\": path } or null");
    PendingRef p;
    p.sPlace = place;
    p.ref.iNode = site.iNode;
    p.ref.iComponent = site.iComponent;
    p.ref.pPath = site.pPath;
    // A separate flag is needed because an empty path is legal: it means the root of an object
    // template.
    bool hasPath = false;
    for (const auto& [key, value] : j.items()) {
      if (key == "ref") {
        if (!value.is_string()) return Fail(Join(place, key), "expected a child path");
        p.sPath = value.get<std::string>();
        hasPath = true;
      } else if (key == "component") {
        if (spec.bRefToGameObject) return Fail(Join(place, key), "the field holds a GameObject, not a component");
        if (!value.is_string()) return Fail(Join(place, key), "expected a component type name");
        p.sComponent = value.get<std::string>();
        p.bHasComponent = true;
      } else {
        return Fail(Join(place, key), "unknown key of a reference");
      }
    }
    if (!hasPath) return Fail(place, "missing \"ref\"");
    m_pPending.push_back(std::move(p));
    return true;
  }

  // Node at a path: from the root of an object template ("" is the root
  // itself), from the roots of a scene (the first name picks the root).
  bool FindNode(const std::string& path, uint32_t& out, std::string& why) const {
    if (path.empty()) {
      if (m_Data.bScene) {
        why = "a scene reference needs the path of an object";
        return false;
      }
      // Pending references exist only after an object was read, so there is a top object to
      // return.
      out = m_pTops.front();
      return true;
    }
    // In an object template the search starts among the root's children, so the root's own name is
    // not part of the path: "Barrel/Muzzle" is Muzzle under Barrel under the root. In a scene the
    // first name is matched against the top objects.
    const std::vector<uint32_t>* candidates = m_Data.bScene ? &m_pTops : &m_pChildren[m_pTops.front()];
    size_t start = 0;
    bool found = false;
    while (true) {
      const size_t slash = path.find('/', start);
      const std::string_view part =
          std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      found = false;
      // An empty part never matches, so a leading, trailing or doubled slash is an error. Among
      // siblings of the same name the first written wins, and the search does not go back to try
      // another if a later part fails.
      if (!part.empty())
        for (uint32_t c : *candidates)
          if (m_Data.pNodes[c].sName == part) {
            out = c;
            found = true;
            break;
          }
      if (!found) {
        why = "no object at " + Quote(path);
        return false;
      }
      if (slash == std::string::npos) return true;
      candidates = &m_pChildren[out];
      start = slash + 1;
    }
  }

  // A component that stands for one of the node's for type checks; made
  // once per type and dropped with the parser. Index 0 is the Transform.
  const Component* Probe(const ComponentType* type) {
    // The type checks need a live object to look at, not just a type. Sharing one per type keeps
    // the cost down when many references are checked.
    auto& slot = m_pProbes[type];
    if (!slot) slot = type->Create();
    return slot.get();
  }
  std::vector<const Component*> Components(uint32_t node) {
    std::vector<const Component*> out;
    // The Transform is added by hand because it is never listed among the authored components, yet
    // references may target it.
    if (const ComponentType* t = ComponentRegistry::Find(typeid(Transform))) out.push_back(Probe(t));
    for (const auto& c : m_Data.pNodes[node].pComponents) out.push_back(Probe(c.pType));
    return out;
  }

  // The field's type may not be registered under a name, in which case a general phrase is used.
  std::string TargetName(const FieldSpec& spec) const {
    if (const ComponentType* t = ComponentRegistry::Find(spec.refTarget)) return t->name();
    return "component of the field's type";
  }

  bool ResolveReferences() {
    for (PendingRef& p : m_pPending) {
      // Errors name the object that holds the reference, not the one it points to.
      m_sObject = ObjectPath(p.ref.iNode);
      const std::string at = Join(p.sPlace, "ref");
      std::string why;
      if (!FindNode(p.sPath, p.ref.iTarget, why)) return Fail(at, why);
      // The last step carries the spec of the slot itself. For a list of references this is the
      // list's spec, which also describes what its elements accept.
      const FieldSpec& spec = *p.ref.pPath.back().pSpec;
      if (!spec.bRefToGameObject) {
        const std::vector<const Component*> on = Components(p.ref.iTarget);
        const Component* match = nullptr;
        if (p.bHasComponent) {
          const ComponentType* wanted = ComponentRegistry::Find(p.sComponent);
          if (!wanted) return Fail(Join(p.sPlace, "component"), "unknown component type " + Quote(p.sComponent));
          // The first component that is an instance of the wanted type is taken, in the order
          // Transform and then as written. It must also suit the field; later ones are not tried
          // if it does not.
          for (const Component* c : on)
            if (c && wanted->IsInstance(c)) {
              match = c;
              break;
            }
          if (!match) return Fail(p.sPlace, "no " + p.sComponent + " on " + Quote(p.sPath));
          if (!spec.fnAccepts(match))
            return Fail(p.sPlace, p.sComponent + " on " + Quote(p.sPath) + " is not a " + TargetName(spec));
          p.ref.pTargetType = wanted;
        } else {
          // Without a "component" key the field's type decides: the first component it accepts
          // proves the reference can be met, and pTargetType stays null.
          for (const Component* c : on)
            if (c && spec.fnAccepts(c)) {
              match = c;
              break;
            }
          if (!match) return Fail(p.sPlace, "no " + TargetName(spec) + " on " + Quote(p.sPath));
        }
      }
      // Added only once every check has passed, so each stored reference has a valid target node.
      m_Data.pReferences.push_back(p.ref);
    }
    m_sObject.clear();
    return true;
  }

 public:
  // Must be set before Parse; it names the root of an object template that has no "name".
  std::string m_sDefaultName;

 private:
  // Both are held by reference, so the hooks and the data must outlive the parser.
  const LoadHooks& m_Hooks;
  TemplateData& m_Data;
  // Top objects in the order written: one for an object template, any number for a scene.
  std::vector<uint32_t> m_pTops;
  std::vector<std::vector<uint32_t>> m_pChildren;
  std::vector<PendingRef> m_pPending;
  std::string m_sObject;  // names of the object whose components are being read
  std::map<const ComponentType*, std::unique_ptr<Component>> m_pProbes;
};

}  // namespace

std::unique_ptr<TemplateData> ParseTemplate(const std::string& text, const std::string& defaultName,
                                            const LoadHooks& hooks, std::string& name, std::string& error) {
  Json doc;
  // Each object level takes two levels of the document (the object and its
  // children); the bound on objects below gives the clearer message.
  if (!ParseJsonText(text, doc, error, 4 * kMaxDepth + 16)) return nullptr;
  // Owned here until parsing succeeds, so a failure drops the partly filled tree and the caller
  // gets null.
  auto data = std::make_unique<TemplateData>();
  Parser parser(hooks, *data);
  parser.m_sDefaultName = defaultName;
  if (!parser.Parse(doc, defaultName, name)) {
    error = parser.m_sError;
    return nullptr;
  }
  return data;
}

}  // namespace torvane::detail
