/*
 * Turns JSON tree documents into task graphs and caches the loaded assets by path. Loading parses
 * the text and builds the whole graph once just to check it, then keeps only the document;
 * Instantiate runs the same builder over that document again for each owner. The builder reads
 * variables first, then tasks depth first, and binds references between tasks last. Field readers
 * hold untyped pointers to a JSON value and to the builder, through which they look up variables,
 * queue references and record errors. The first error ends a build, and each layer it passes
 * through adds its own label in front.
 */
#include "platform/bt/ExternalBehavior.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AssetFile.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/JsonParse.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/bt/BehaviorGraph.h"
#include "platform/bt/TaskRegistry.h"

namespace torvane {

using json = nlohmann::json;

namespace detail {
// The standard composites live in their own file; naming it here keeps them
// registered whenever trees can be built.
void LinkStandardTasks();
}  // namespace detail

// Must live as long as the asset, since Instantiate reads the document again on every call.
struct ExternalBehavior::Data {
  json document;
};

// Builds a graph from a tree document. Stops at the first error.
struct GraphBuilder {
  // A reference from one task to another, held back until all tasks exist. fnAssign stores the
  // pointer in the field and returns false when the task is of the wrong class.
  struct PendingRef {
    std::string sId;
    std::function<bool(Task*)> fnAssign;
    std::string sPlace;  // task and field, for the message
  };

  std::shared_ptr<BehaviorGraph> pGraph;
  // Null during the checking build in Parse, so creating a task and reading its fields must not
  // depend on an owner.
  GameObject* pOwner = nullptr;
  std::string sError;
  std::string sTask;  // the task being read, for messages
  std::vector<PendingRef> pRefs;
  // Non-owning pointers; the tasks belong to pGraph.
  std::unordered_map<std::string, Task*> pIds;

  // Keeps the first message and ignores later ones. It returns false so that callers can write
  // "return Fail(...)"; code that wants to add a label must first take the old message out and
  // clear sError.
  bool Fail(std::string message) {
    if (sError.empty()) sError = std::move(message);
    return false;
  }
  bool FailTask(const std::string& what) { return Fail("task " + sTask + ": " + what); }

  // Names a task for messages: its quoted id, or else its place in the document, such as
  // root.children[1]. The contains test comes first because operator[] on a const object requires
  // the key to exist.
  static std::string Describe(const json& node, const std::string& path) {
    const json* id = node.is_object() && node.contains("id") ? &node["id"] : nullptr;
    if (id && id->is_string()) return "\"" + id->get<std::string>() + "\"";
    return path;
  }

  // The order matters: fields look their variables up while tasks are read, and references need
  // every id registered. A builder serves one Build, as sError, pRefs and pIds are not reset.
  // After a false result pGraph may hold a partial tree and must not be used.
  bool Build(const json& doc, const std::string& name) {
    pGraph = std::shared_ptr<BehaviorGraph>(new BehaviorGraph());
    pGraph->m_sName = name;
    if (!doc.is_object()) return Fail("expected an object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "variables" && it.key() != "root") return Fail("unknown key \"" + it.key() + "\"");
    if (doc.contains("variables") && !Variables(doc["variables"])) return false;
    if (!doc.contains("root")) return Fail("no \"root\" task");
    if (!Node(doc["root"], "root", nullptr)) return false;
    if (!ResolveRefs()) return false;
    Finish();
    return true;
  }

  // Reads the optional variable list. Names must be unique and not empty, and a type is required;
  // without a "value" the variable keeps the default of its kind.
  bool Variables(const json& list) {
    if (!list.is_array()) return Fail("variables: expected an array");
    std::vector<BehaviorVariable>& vars = pGraph->m_pVariables;
    vars.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const json& v = list[i];
      const std::string place = "variables[" + std::to_string(i) + "]";
      if (!v.is_object()) return Fail(place + ": expected an object");
      for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "name" && it.key() != "type" && it.key() != "value")
          return Fail(place + ": unknown key \"" + it.key() + "\"");
      if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
        return Fail(place + ": expected a \"name\"");
      BehaviorVariable var;
      var.sName = v["name"].get<std::string>();
      const std::string label = place + " \"" + var.sName + "\"";
      for (const BehaviorVariable& other : vars)
        if (other.sName == var.sName) return Fail(label + ": declared twice");
      if (!v.contains("type") || !v["type"].is_string()) return Fail(label + ": expected a \"type\"");
      const std::optional<VariableKind> kind = EnumNames<VariableKind>::Parse(v["type"].get<std::string>());
      if (!kind) return Fail(label + ": unknown variable type \"" + v["type"].get<std::string>() + "\"");
      var.eKind = *kind;
      if (v.contains("value")) {
        TaskFieldReader reader(&v["value"], this, "value");
        bool ok = false;
        switch (var.eKind) {
          case VariableKind::Float: ok = reader.Read(var.fValue); break;
          case VariableKind::Int: ok = reader.Read(var.iValue); break;
          case VariableKind::Bool: ok = reader.Read(var.bValue); break;
          case VariableKind::String: ok = reader.Read(var.sValue); break;
          case VariableKind::Vector3: ok = reader.Read(var.vValue); break;
        }
        if (!ok) {
          // Fail would keep the reader's bare message, so it is taken out and stored again behind
          // the label. A text given for the first variable ends up as: variables[0] "Distance":
          // value: expected a number.
          std::string why = std::move(sError);
          sError.clear();
          return Fail(label + ": " + why);
        }
      }
      vars.push_back(std::move(var));
    }
    return true;
  }

  // Creates the task for one JSON object, attaches it to its parent, reads its keys and then
  // recurses into its children. Tasks are appended to m_pTasks before their children, so the list
  // is in preorder and a task's index in it equals m_uPreorder.
  bool Node(const json& node, const std::string& path, Composite* parent) {
    sTask = Describe(node, path);
    if (!node.is_object()) return FailTask("expected an object");
    if (!node.contains("type") || !node["type"].is_string()) return FailTask("expected a \"type\"");
    const std::string typeName = node["type"].get<std::string>();
    const TaskType* type = TaskRegistry::Find(typeName);
    if (!type) return FailTask("unknown task type \"" + typeName + "\"");
    if (!type->canCreate()) return FailTask("task type \"" + typeName + "\" is abstract");
    sTask += " (" + typeName + ")";
    std::unique_ptr<Task> made = type->Create();
    // The raw pointer stays good after the unique_ptr moves into m_pTasks and when that vector
    // grows, because the task itself does not move.
    Task* task = made.get();
    task->m_pGraph = pGraph.get();
    task->m_pOwner = pOwner;
    task->m_pParent = parent;
    task->m_uPreorder = static_cast<uint32_t>(pGraph->m_pTasks.size());
    auto* composite = dynamic_cast<Composite*>(task);
    task->m_bComposite = composite != nullptr;
    pGraph->m_pTasks.push_back(std::move(made));
    if (parent) {
      // The position counts disabled siblings as well, since they are attached like the others.
      task->m_iIndexInParent = static_cast<int32_t>(parent->m_pAllChildren.size());
      parent->m_pAllChildren.push_back(task);
    }

    // Children wait until the other keys are read. A json object iterates in key order, not file
    // order, so "children" would otherwise come before "id" and a duplicate id would be blamed on
    // the parent instead of the child.
    const json* children = nullptr;
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      const json& value = it.value();
      if (key == "type") continue;
      if (key == "id") {
        if (!value.is_string() || value.get<std::string>().empty()) return FailTask("id: expected a text");
        task->m_sId = value.get<std::string>();
        // emplace leaves an existing entry alone and returns false in second, which is how a
        // repeated id is noticed.
        if (!pIds.emplace(task->m_sId, task).second) return FailTask("id used by another task");
      } else if (key == "disabled") {
        if (!value.is_boolean()) return FailTask("disabled: expected true or false");
        task->m_bDisabled = value.get<bool>();
      } else if (key == "abort") {
        if (!composite) return FailTask("abort: only composites have an abort type");
        const std::optional<AbortType> abort =
            value.is_string() ? EnumNames<AbortType>::Parse(value.get<std::string>()) : std::nullopt;
        if (!abort) return FailTask("abort: expected None, Self or LowerPriority");
        composite->m_eAbortType = *abort;
      } else if (key == "children") {
        if (!composite) return FailTask("children: only composites have children");
        if (!value.is_array()) return FailTask("children: expected an array");
        children = &value;
      } else {
        // Keys handled above never reach this lookup, so a task class cannot have an authored
        // field called id, type, disabled, abort or children.
        const TaskFieldSpec* field = type->FindField(key);
        if (!field) return FailTask("unknown field \"" + key + "\"");
        TaskFieldReader reader(&value, this, key);
        // A reader may fail without recording a reason, hence the fallback text. With a reason,
        // the result reads like: task root.children[0].children[1] (MoveTo): Speed: expected a
        // number.
        if (!field->fnRead(task, reader)) return FailTask(sError.empty() ? key + ": not read" : TakeError());
      }
    }
    const size_t childCount = children ? children->size() : 0;
    // Disabled children count here too. A composite that is not a Decorator may have none at all.
    if (dynamic_cast<Decorator*>(task) && childCount != 1) return FailTask("a decorator takes exactly one child");
    if (composite) {
      // Only capacity is set here. The child calls below fill m_pAllChildren; the other two lists
      // stay empty in this function.
      composite->m_pAllChildren.reserve(childCount);
      composite->m_pChildren.reserve(childCount);
      composite->m_pParallelStatus.reserve(childCount);
    }
    // Each child's call overwrites sTask, so it is saved and put back to keep naming the task
    // whose call is active.
    const std::string own = sTask;
    for (size_t i = 0; i < childCount; ++i)
      if (!Node((*children)[i], path + ".children[" + std::to_string(i) + "]", composite)) return false;
    sTask = own;
    // Index of the last task in this subtree, inclusive, so a subtree is the range from
    // m_uPreorder to m_uSubtreeEnd. In the header's example the tasks are numbered 0 to 4: the
    // Sequence is 1 and ends at 3, its MoveTo child is 3 and ends at 3, and the root ends at 4.
    task->m_uSubtreeEnd = static_cast<uint32_t>(pGraph->m_pTasks.size() - 1);
    return true;
  }

  // A field's reader recorded the reason; the task's label is added around it.
  std::string TakeError() {
    std::string why = std::move(sError);
    sError.clear();
    return why;
  }

  // Runs once the whole tree is read, so a reference may point forwards, backwards or to its own
  // task.
  bool ResolveRefs() {
    for (PendingRef& ref : pRefs) {
      auto it = pIds.find(ref.sId);
      if (it == pIds.end()) return Fail(ref.sPlace + ": no task with id \"" + ref.sId + "\" in the tree");
      if (!ref.fnAssign(it->second))
        return Fail(ref.sPlace + ": task \"" + ref.sId + "\" (" + it->second->TypeName() + ") is of the wrong class");
    }
    return true;
  }

  // Reserves one watch for each conditional child directly under a composite with an abort type.
  // In the header's example only the Sequence has one, so if IsNear is conditional and MoveTo is
  // not, the count is 1.
  void Finish() {
    size_t watchable = 0;
    for (const auto& task : pGraph->m_pTasks)
      if (task->m_bComposite) {
        // The cast holds because m_bComposite was set from a dynamic_cast to Composite.
        const auto* c = static_cast<const Composite*>(task.get());
        if (c->m_eAbortType == AbortType::None) continue;
        for (const Task* child : c->m_pAllChildren) watchable += child->IsConditional() ? 1 : 0;
      }
    pGraph->m_pWatches.reserve(watchable);
  }
};

// ---- TaskFieldReader

namespace {
// These two undo the void pointers that TaskFieldReader carries. The context must be the
// GraphBuilder and the value a json node inside the document being built, which has to stay
// unchanged until the build ends.
GraphBuilder& Builder(void* context) { return *static_cast<GraphBuilder*>(context); }
const json& Value(const void* value) { return *static_cast<const json*>(value); }

// The length is checked before anything is written, so out needs room for "most" floats. A
// non-number in the middle leaves out partly filled, which is why callers pass a local array and
// copy it only on success.
bool ReadFloats(const json& v, float* out, size_t least, size_t most) {
  if (!v.is_array() || v.size() < least || v.size() > most) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

bool TaskFieldReader::Fail(std::string_view what) {
  return Builder(m_pContext).Fail(m_sPath + ": " + std::string(what));
}

// Asks about the whole build, not just this field. It lets a caller of BindsVariable tell a plain
// value from a faulty binding, as both return false.
bool TaskFieldReader::failed() const { return !Builder(m_pContext).sError.empty(); }

bool TaskFieldReader::Read(bool& out) {
  const json& v = Value(m_pValue);
  if (!v.is_boolean()) return Fail("expected true or false");
  out = v.get<bool>();
  return true;
}

// The parser stores whole numbers without a minus sign as unsigned and negative ones as signed,
// hence two branches, each checking the range before the cast. 2147483647 passes; 2147483648 fails
// the first test and is kept out of the second, so it is an error. 4.0 is stored as a float and is
// refused.
bool TaskFieldReader::Read(int32_t& out) {
  const json& v = Value(m_pValue);
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    out = static_cast<int32_t>(v.get<uint64_t>());
    return true;
  }
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const int64_t i = v.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(i);
      return true;
    }
  }
  return Fail("expected a whole number");
}

bool TaskFieldReader::Read(float& out) {
  const json& v = Value(m_pValue);
  // Whole numbers are accepted too: 4 is read as 4.0f.
  if (!v.is_number()) return Fail("expected a number");
  out = v.get<float>();
  return true;
}

bool TaskFieldReader::Read(std::string& out) {
  const json& v = Value(m_pValue);
  if (!v.is_string()) return Fail("expected a text");
  out = v.get<std::string>();
  return true;
}

bool TaskFieldReader::Read(Vector3& out) {
  float f[3] = {};
  if (!ReadFloats(Value(m_pValue), f, 3, 3)) return Fail("expected [x, y, z]");
  out = Vector3(f[0], f[1], f[2]);
  return true;
}

bool TaskFieldReader::Read(Color& out) {
  // Alpha starts at 1, so [r, g, b] gives an opaque colour.
  float f[4] = {0, 0, 0, 1};
  if (!ReadFloats(Value(m_pValue), f, 3, 4)) return Fail("expected [r, g, b] or [r, g, b, a]");
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}

// Accepts a whole number as the raw bits, or a list of layer names. Layers 3 and 5 give 8 | 32 =
// 40; a repeated name changes nothing and an empty list gives 0.
bool TaskFieldReader::Read(LayerMaskValue& out) {
  const json& v = Value(m_pValue);
  if (v.is_number_integer()) {
    int32_t bits = 0;
    if (!Read(bits)) return false;
    out.value = bits;
    return true;
  }
  if (!v.is_array()) return Fail("expected a layer mask (a number or a list of layer names)");
  int32_t bits = 0;
  for (const json& name : v) {
    const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0) return Fail("unknown layer " + name.dump());
    // The shift is unsigned so that layer 31 can reach the top bit without overflowing a signed
    // int.
    bits |= static_cast<int32_t>(1u << layer);
  }
  out.value = bits;
  return true;
}

// Checks that the path is valid and that its file exists, but does not open the file.
bool TaskFieldReader::Read(AssetPath& out) {
  const json& v = Value(m_pValue);
  if (!v.is_object() || v.size() != 1 || !v.contains("asset") || !v["asset"].is_string())
    return Fail("expected { \"asset\": \"Path\" }");
  const std::string path = v["asset"].get<std::string>();
  if (!Resources::IsValidPath(path)) return Fail("invalid resource path \"" + path + "\"");
  // With an error_code, is_regular_file returns false on a file system error instead of throwing,
  // so that case is reported as a missing resource.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(detail::AssetFileOf(path), ec))
    return Fail("no resource \"" + path + "\" (" + detail::AssetFileOf(path) + ")");
  out.path = path;
  return true;
}

// The parse callback both translates the name and stores the result, as this function sees only
// whether it succeeded.
bool TaskFieldReader::ReadEnum(const std::function<bool(std::string_view)>& parse) {
  const json& v = Value(m_pValue);
  if (!v.is_string()) return Fail("expected a value name");
  if (!parse(v.get<std::string>())) return Fail("unknown value name \"" + v.get<std::string>() + "\"");
  return true;
}

bool TaskFieldReader::ListSize(size_t& count) {
  const json& v = Value(m_pValue);
  if (!v.is_array()) return Fail("expected a list");
  count = v.size();
  return true;
}

// The index must be below the count given by ListSize, because operator[] on a const array does no
// bounds check. The element's path gets the index added, such as Points[2], so errors point at the
// exact entry.
TaskFieldReader TaskFieldReader::Element(size_t index) const {
  return TaskFieldReader(&Value(m_pValue)[index], m_pContext, m_sPath + "[" + std::to_string(index) + "]");
}

// Has three outcomes. True means bound is set. False without a recorded error means the value is
// not a binding and should be read as a plain value; false with one means the binding is faulty,
// which failed() reveals.
bool TaskFieldReader::BindsVariable(VariableKind kind, BehaviorVariable*& bound) {
  bound = nullptr;
  const json& v = Value(m_pValue);
  if (!v.is_object() || !v.contains("variable")) return false;
  if (v.size() != 1 || !v["variable"].is_string()) return Fail("expected { \"variable\": \"Name\" }");
  const std::string name = v["variable"].get<std::string>();
  BehaviorVariable* variable = Builder(m_pContext).pGraph->FindVariable(name);
  if (!variable) return Fail("no variable \"" + name + "\" in the tree");
  if (variable->eKind != kind)
    return Fail("variable \"" + name + "\" is " + std::string(EnumNames<VariableKind>::Name(variable->eKind)) +
                ", the field takes " + std::string(EnumNames<VariableKind>::Name(kind)));
  bound = variable;
  return true;
}

// True means only that the reference is well formed and queued. The field is not assigned until
// ResolveRefs calls assign, so whatever assign captures must live until then.
bool TaskFieldReader::ReadTaskRef(std::function<bool(Task*)> assign) {
  const json& v = Value(m_pValue);
  if (!v.is_object() || v.size() != 1 || !v.contains("task") || !v["task"].is_string())
    return Fail("expected { \"task\": \"id\" }");
  GraphBuilder& b = Builder(m_pContext);
  // The task's label is stored now because sTask will name another task, or none of interest, by
  // the time the reference is resolved.
  b.pRefs.push_back({v["task"].get<std::string>(), std::move(assign), "task " + b.sTask + ": " + m_sPath});
  return true;
}

// ---- ExternalBehavior

namespace {

// Weak pointers let an asset go when its last holder does; the expired entry stays until the next
// successful load replaces it. Failures are kept for the life of the process, so a path that
// failed once is not read again.
struct Cache {
  std::unordered_map<std::string, std::weak_ptr<const ExternalBehavior>> pLoaded;
  std::unordered_map<std::string, std::string> pFailures;
  std::string sLastError;
};

Cache& GetCache() {
  // Built on first use, so Load does not depend on the order in which static objects are
  // initialised.
  static Cache s_cache;
  return s_cache;
}

// Parses and checks the document by building it once; error empty on success.
std::unique_ptr<ExternalBehavior::Data> Parse(std::string_view text, const std::string& name, std::string& error) {
  detail::LinkStandardTasks();
  auto data = std::make_unique<ExternalBehavior::Data>();
  std::string why;
  if (!ParseJsonText(text, data->document, why)) {
    error = name + ": " + why;
    return nullptr;
  }
  // This graph is dropped on return; only the checked document is kept.
  GraphBuilder builder;
  if (!builder.Build(data->document, name)) {
    error = name + ": " + builder.sError;
    return nullptr;
  }
  return data;
}

}  // namespace

ExternalBehavior::ExternalBehavior(std::string name, std::unique_ptr<Data> data)
    : m_sName(std::move(name)), m_pData(std::move(data)) {}

// Defined here because unique_ptr needs the complete Data type to delete it, and the header only
// declares Data.
ExternalBehavior::~ExternalBehavior() = default;

// Bypasses the cache and LastError: each call parses again, gives a separate asset and reports its
// own error.
ExternalBehaviorHandle ExternalBehavior::FromJson(std::string_view text, std::string name) {
  std::string error;
  std::unique_ptr<Data> data = Parse(text, name, error);
  if (!data) {
    Report(Severity::Error, "BehaviorTree", error);
    return nullptr;
  }
  return std::make_shared<const ExternalBehavior>(std::move(name), std::move(data));
}

ExternalBehaviorHandle ExternalBehavior::Load(std::string_view path) {
  Cache& c = GetCache();
  const std::string key = detail::AssetCacheKey(path);
  // An expired entry gives null from lock and falls through to a fresh load.
  if (auto it = c.pLoaded.find(key); it != c.pLoaded.end())
    if (ExternalBehaviorHandle live = it->second.lock()) {
      c.sLastError.clear();
      return live;
    }
  // Gives the stored message back through LastError without a second report.
  if (auto it = c.pFailures.find(key); it != c.pFailures.end()) {
    c.sLastError = it->second;
    return nullptr;
  }
  std::string text, error;
  std::unique_ptr<Data> data;
  if (detail::ReadAssetText(path, text, error)) data = Parse(text, detail::AssetFileOf(path), error);
  if (!data) {
    Report(Severity::Error, "BehaviorTree", error);
    c.pFailures[key] = error;
    c.sLastError = error;
    return nullptr;
  }
  // Named after the path as the caller wrote it, while parse errors above name the file.
  auto handle = std::make_shared<const ExternalBehavior>(std::string(path), std::move(data));
  c.pLoaded[key] = handle;
  c.sLastError.clear();
  return handle;
}

// The reference is to the cache's own string, which the next Load overwrites; copy it to keep it.
const std::string& ExternalBehavior::LastError() { return GetCache().sLastError; }

std::shared_ptr<BehaviorGraph> ExternalBehavior::Instantiate(GameObject* owner) const {
  GraphBuilder builder;
  builder.pOwner = owner;
  // The document was checked when the asset loaded; a failure here would mean
  // the registry changed since, which it does not after start-up.
  if (!builder.Build(m_pData->document, m_sName)) {
    ReportOnce(Severity::Error, "BehaviorTree", m_sName + ": " + builder.sError);
    return nullptr;
  }
  // Only the graph outlives the builder; the id map and the queued references go with it.
  return builder.pGraph;
}

}  // namespace torvane
