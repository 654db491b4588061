/*
 * Keeps the process-wide table of component types, filled by RegisterComponent objects as they are
 * constructed and then queried by name or by C++ type. Register checks a type completely before
 * storing it, and a failed check aborts, so the two indexes always agree. Links to base types are
 * not stored as pointers but resolved through Find on each request.
 */
#include "platform/ComponentRegistry.h"

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/Diagnostics.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

struct Registry {
  // Owns the types. Each sits in its own allocation, so the raw pointers in both maps and in
  // RegisterComponent stay valid as the vector grows.
  std::vector<std::unique_ptr<ComponentType>> pTypes;
  // std::less<> lets Find search with a string_view without building a std::string.
  std::map<std::string, ComponentType*, std::less<>> pByName;
  std::unordered_map<std::type_index, ComponentType*> pByType;
};

Registry& GetRegistry() {
  // Built on the first call, so a registration in any file finds it ready whatever order static
  // initialisation takes.
  static Registry s_registry;
  return s_registry;
}

[[noreturn]] void Fail(const std::string& message) {
  Report(Severity::Error, "ComponentRegistry", message);
  std::abort();
}

}  // namespace

void FailRecord(const std::string& record, const std::string& field) {
  Fail("record \"" + record + "\" lists field \"" + field + "\" twice");
}

ComponentType::ComponentType(std::string name, std::type_index type, std::type_index baseType,
                             std::vector<FieldSpec> fields, std::unique_ptr<Component> (*create)(),
                             bool (*isInstance)(const Component*))
    : m_sName(std::move(name)),
      m_Type(type),
      m_BaseType(baseType),
      m_pFields(std::move(fields)),
      m_fnCreate(create),
      m_fnIsInstance(isInstance) {}

const ComponentType* ComponentType::base() const {
  // Looked up when asked: the base may register after the derived class.
  return m_BaseType == typeid(void) ? nullptr : ComponentRegistry::Find(m_BaseType);
}

const FieldSpec* ComponentType::FindField(std::string_view name) const {
  // An unregistered base ends the walk like no base at all. Register doesn't compare rows with the
  // base's, so a derived field of the same name hides the base's.
  for (const ComponentType* t = this; t; t = t->base())
    for (const FieldSpec& f : t->m_pFields)
      if (f.sName == name) return &f;
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Registry& r = GetRegistry();
  auto it = r.pByName.find(name);
  return it == r.pByName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  Registry& r = GetRegistry();
  auto it = r.pByType.find(type);
  return it == r.pByType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> types;
  for (const auto& [name, type] : GetRegistry().pByName) types.push_back(type);
  return types;
}

const ComponentType* ComponentRegistry::Register(ComponentType type) {
  Registry& r = GetRegistry();
  if (type.m_sName.empty()) Fail("a component type needs a name");
  if (r.pByName.count(type.m_sName)) Fail("component type \"" + type.m_sName + "\" registered twice");
  if (r.pByType.count(type.m_Type)) Fail("class of \"" + type.m_sName + "\" registered under two names");
  for (size_t i = 0; i < type.m_pFields.size(); ++i) {
    const std::string& field = type.m_pFields[i].sName;
    if (field.empty() || field == "type") Fail("\"" + type.m_sName + "\" has a field named \"" + field + "\"");
    // Compares with earlier rows only: for three rows, the pairs are (1,0), (2,0) and (2,1).
    for (size_t j = 0; j < i; ++j)
      if (type.m_pFields[j].sName == field) Fail("\"" + type.m_sName + "\" lists field \"" + field + "\" twice");
  }
  if (type.m_Type == typeid(Transform)) type.m_bAddable = false;
  auto owned = std::make_unique<ComponentType>(std::move(type));
  // The argument has been moved from by now, so the map keys must come from the stored type.
  ComponentType* raw = owned.get();
  r.pTypes.push_back(std::move(owned));
  r.pByName.emplace(raw->m_sName, raw);
  r.pByType.emplace(raw->m_Type, raw);
  return raw;
}

// Engine components. Transform's placement is authored in the object block
// ("position", "rotation", "scale"); it is registered so that references may
// name it.
namespace {
const RegisterComponent<Transform> s_TransformRegistration{"Transform", {}};
}

}  // namespace torvane
