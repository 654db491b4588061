/*
 * Holds a scene's typed settings and turns template data into live objects. The two Instantiate
 * overloads and BuildScene all end in Build, which works in passes over the node list: create
 * objects with their components, patch references between them, then set active flags. The passes
 * share node indices, so objects, components and the authored nodes must stay in step. Anything
 * that runs game callbacks comes last, and from there on top objects are held through Ref because
 * a callback may destroy them.
 */
#include "platform/Template.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/ExecutionOrder.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TemplateData.h"
#include "platform/Transform.h"

namespace torvane {

// ---- SceneSettings ----
void SceneSettings::Set(std::string key, Value value) {
  // A linear search; a key that is set again keeps its old place, so Keys() lists keys in the
  // order they were first set.
  for (auto& [k, v] : m_pValues)
    if (k == key) {
      v = std::move(value);
      return;
    }
  m_pValues.emplace_back(std::move(key), std::move(value));
}

const SceneSettings::Value* SceneSettings::Find(std::string_view key) const {
  for (const auto& [k, v] : m_pValues)
    if (k == key) return &v;
  return nullptr;
}

std::optional<bool> SceneSettings::GetBool(std::string_view key) const {
  const Value* v = Find(key);
  // Kinds are never converted: a stored number 1 gives no bool, just as a missing key does.
  if (!v || v->eKind != Value::Kind::Bool) return std::nullopt;
  return v->bValue;
}

std::optional<int32_t> SceneSettings::GetInt(std::string_view key) const {
  const Value* v = Find(key);
  if (!v || v->eKind != Value::Kind::Number) return std::nullopt;
  const double d = v->dValue;
  // 3.0 gives 3, while 3.5 gives nothing. NaN fails the floor comparison, and infinities or
  // 2147483648 fail the range test, which must come before the cast because casting an
  // out-of-range double is undefined.
  if (d != std::floor(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(d);
}

std::optional<float> SceneSettings::GetFloat(std::string_view key) const {
  const Value* v = Find(key);
  if (!v || v->eKind != Value::Kind::Number) return std::nullopt;
  return static_cast<float>(v->dValue);
}

std::optional<std::string> SceneSettings::GetString(std::string_view key) const {
  const Value* v = Find(key);
  if (!v || v->eKind != Value::Kind::String) return std::nullopt;
  return v->sValue;
}

std::optional<Vector3> SceneSettings::GetVector3(std::string_view key) const {
  const Value* v = Find(key);
  if (!v || v->eKind != Value::Kind::Numbers || v->pNumbers.size() != 3) return std::nullopt;
  return Vector3(static_cast<float>(v->pNumbers[0]), static_cast<float>(v->pNumbers[1]),
                 static_cast<float>(v->pNumbers[2]));
}

// The span views the stored numbers without copying them. A missing key, another kind and an empty
// list all give an empty span.
std::span<const double> SceneSettings::GetNumbers(std::string_view key) const {
  const Value* v = Find(key);
  if (!v || v->eKind != Value::Kind::Numbers) return {};
  return v->pNumbers;
}

std::vector<std::string> SceneSettings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : m_pValues) keys.push_back(k);
  return keys;
}

// ---- Template ----
Template::Template(std::string path, std::string name, std::unique_ptr<detail::TemplateData> data)
    : m_sPath(std::move(path)), m_sName(std::move(name)), m_pData(std::move(data)) {}

// Defined here because deleting the data needs the complete type from TemplateData.h.
Template::~Template() = default;

bool Template::isScene() const { return m_pData->bScene; }
const SceneSettings& Template::sceneSettings() const { return m_pData->settings; }
size_t Template::objectCount() const { return m_pData->pNodes.size(); }

TemplateHandle detail::MakeTemplate(std::string path, std::string name, std::unique_ptr<TemplateData> data) {
  return TemplateHandle(new Template(std::move(path), std::move(name), std::move(data)));
}

// ---- building ----
namespace {

// Caller's pose for a top node; it replaces the authored position and rotation, but the authored
// scale stays.
struct Placement {
  Vector3 position;
  Quaternion rotation;
};

// Builds every object inactive, sets the authored values, resolves the
// references, and only then lets the top objects take their active flags, so
// that each Awake sees a complete copy. Returns the top objects (null where
// an Awake destroyed one at once).
std::vector<GameObject*> Build(const detail::TemplateData& data, Scene& scene, Transform* parent,
                               const Placement* placement, bool orderTops = false) {
  const size_t count = data.pNodes.size();
  std::vector<GameObject*> objects(count, nullptr);
  std::vector<std::vector<Component*>> components(count);
  for (size_t i = 0; i < count; ++i) {
    const detail::TemplateData::Node& node = data.pNodes[i];
    GameObject* go = GameObject::Create(node.sName, &scene);
    go->SetActive(false);
    Transform* t = go->transform();
    const bool top = node.iParent < 0;
    // The parent's entry in objects must already be filled, so the data has to list each parent
    // before its children.
    if (Transform* p = top ? parent : objects[static_cast<size_t>(node.iParent)]->transform()) t->SetParent(p, false);
    go->SetTag(node.sTag);
    go->SetLayer(node.iLayer);
    t->SetLocalPosition(node.vPosition);
    t->SetLocalRotation(node.qRotation);
    t->SetLocalScale(node.vScale);
    if (top && placement) t->SetPositionAndRotation(placement->position, placement->rotation);
    for (const detail::TemplateData::ComponentData& c : node.pComponents) {
      // Authored values go in before AddComponent, so the object never receives a half-filled
      // component. fnAddress is handed the Component pointer as void*, here and in the reference
      // pass.
      std::unique_ptr<Component> component = c.pType->Create();
      for (const detail::TemplateData::Value& v : c.pValues)
        v.pSpec->fnCopy(v.pSpec->fnAddress(static_cast<void*>(component.get())), v.pValue.get());
      // Kept in authored order, since references find their component by its index in the node.
      components[i].push_back(go->AddComponent(std::move(component)));
    }
    objects[i] = go;
  }

  // A separate pass, because a reference may point to a node created later than its owner.
  for (const detail::TemplateData::Reference& r : data.pReferences) {
    void* slot = static_cast<void*>(components[r.iNode][r.iComponent]);
    for (const detail::TemplateData::Step& step : r.pPath) {
      slot = step.pSpec->fnAddress(slot);
      // A negative iElement means the field itself. For example, a path of a list field with
      // element 2, then a field with -1, goes to the list, to its third element, then to the field
      // inside that element.
      if (step.iElement >= 0) slot = step.pSpec->fnElement(slot, static_cast<size_t>(step.iElement));
    }
    GameObject* target = objects[r.iTarget];
    Component* wanted = nullptr;
    // Without a target type, wanted stays null and the object alone is passed on. With one, the
    // first matching component wins.
    if (r.pTargetType)
      for (const auto& c : target->components())
        if (r.pTargetType->IsInstance(c.get())) {
          wanted = c.get();
          break;
        }
    r.pPath.back().pSpec->fnAssign(slot, target, wanted);
  }

  // Inner objects take their flags while the tops are still off (no
  // callbacks yet); the tops then wake their trees in order.
  std::vector<Ref<GameObject>> tops;
  for (size_t i = 0; i < count; ++i) {
    if (data.pNodes[i].iParent >= 0)
      objects[i]->SetActive(data.pNodes[i].bActive);
    else
      tops.emplace_back(objects[i]);
  }
  // Filled in the same ascending order as tops, so k indexes both: parents -1, 0, -1 give topNodes
  // 0, 2.
  std::vector<size_t> topNodes;
  for (size_t i = 0; i < count; ++i)
    if (data.pNodes[i].iParent < 0) topNodes.push_back(i);
  // A scene wakes its tops by the earliest component type each holds.
  std::vector<size_t> wakeOrder(topNodes.size());
  for (size_t k = 0; k < wakeOrder.size(); ++k) wakeOrder[k] = k;
  if (orderTops && HasExecutionOrders()) {
    // With parents -1, 0, -1 and component orders 0, -50, 10, topOf becomes 0, 0, 1 and earliest
    // becomes -50, 0. The minimum starts at 0, so a positive order alone does not move a top back.
    std::vector<int> topOf(count, 0);
    std::vector<int> earliest(topNodes.size(), 0);
    for (size_t i = 0, k = 0; i < count; ++i) {
      const int iParent = data.pNodes[i].iParent;
      topOf[i] = iParent < 0 ? static_cast<int>(k++) : topOf[static_cast<size_t>(iParent)];
      int& iEarliest = earliest[static_cast<size_t>(topOf[i])];
      for (const Component* c : components[i])
        if (c) iEarliest = std::min(iEarliest, ExecutionOrderOf(*c));
    }
    // Only the wake order is sorted; tops and the returned list stay in node order, and ties wake
    // in that order too.
    std::stable_sort(wakeOrder.begin(), wakeOrder.end(), [&](size_t a, size_t b) { return earliest[a] < earliest[b]; });
  }
  std::vector<GameObject*> result;
  if (tops.size() > 1 && !parent) {
    // Several roots (a scene): each takes its flag under a holder that is
    // off, so that what an earlier root's Awake switches on a later root
    // (a scene's settings hiding its delayed objects) stays switched; they
    // wake as they leave the holder, in wake order.
    GameObject* holder = GameObject::Create("(scene being built)", &scene);
    // Must be off before the first root moves in, or an active root would wake there.
    holder->SetActive(false);
    for (size_t k = 0; k < tops.size(); ++k) {
      GameObject* go = tops[k].Get();
      go->transform()->SetParent(holder->transform(), false);
      go->SetActive(data.pNodes[topNodes[k]].bActive);
    }
    for (size_t k : wakeOrder) {
      GameObject* go = tops[k].Get();
      // An earlier root's Awake may have destroyed this one or moved it elsewhere; such a root is
      // left alone.
      if (go && !go->IsDestroying() && go->transform()->parent() == holder->transform())
        go->transform()->SetParent(nullptr, false);
    }
    for (const Ref<GameObject>& top : tops) result.push_back(top.Get());
    // Destroyed only after the roots have left, since a destroyed object takes its subtree with
    // it.
    DestroyImmediate(holder);
    return result;
  }
  for (size_t k : wakeOrder) {
    GameObject* go = tops[k].Get();
    if (go && !go->IsDestroying()) go->SetActive(data.pNodes[topNodes[k]].bActive);
  }
  for (const Ref<GameObject>& top : tops) result.push_back(top.Get());
  return result;
}

Scene* ActiveScene() {
  Engine* engine = Engine::Current();
  return engine ? engine->activeScene() : nullptr;
}

}  // namespace

// Needs a running engine even when a parent is given, though the copy then joins the parent's
// scene. front() relies on the template having at least one top node.
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
  Scene* scene = ActiveScene();
  if (!scene || original.isScene()) return nullptr;
  const Placement placement{position, rotation};
  return Build(original.data(), parent ? *parent->gameObject()->scene() : *scene, parent, &placement).front();
}

// With no placement, the top keeps its authored local position and rotation under the parent.
GameObject* Instantiate(const Template& original, Transform* parent) {
  Scene* scene = ActiveScene();
  if (!scene || original.isScene()) return nullptr;
  return Build(original.data(), parent ? *parent->gameObject()->scene() : *scene, parent, nullptr).front();
}

bool BuildScene(const Template& sceneTemplate, Scene& scene) {
  if (!sceneTemplate.isScene()) return false;
  Build(sceneTemplate.data(), scene, nullptr, nullptr, true);
  return true;
}

}  // namespace torvane
