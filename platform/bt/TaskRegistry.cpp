/*
 * Stores task types for lookup by class name or C++ type. Static RegisterTask objects fill it
 * through Register before the tree builder can search it. A type finds its base through the same
 * registry, which is how FindField reaches inherited fields.
 */
#include "platform/bt/TaskRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include "platform/Diagnostics.h"

namespace torvane {
namespace {

struct Registry {
  std::vector<std::unique_ptr<TaskType>> pTypes;
  std::map<std::string, TaskType*, std::less<>> pByName;
  std::unordered_map<std::type_index, TaskType*> pByType;
};

// Built on first call, because registrations in other source files may run before this file's own
// statics would be initialised.
Registry& GetRegistry() {
  static Registry s_registry;
  return s_registry;
}

[[noreturn]] void Fail(const std::string& message) {
  Report(Severity::Error, "TaskRegistry", message);
  std::abort();
}

}  // namespace

TaskType::TaskType(std::string name, std::type_index type, std::type_index baseType, std::vector<TaskFieldSpec> fields,
                   std::unique_ptr<Task> (*create)())
    : m_sName(std::move(name)), m_Type(type), m_BaseType(baseType), m_pFields(std::move(fields)), m_fnCreate(create) {}

const TaskType* TaskType::base() const {
  // Looked up when asked: the base may register after the derived class.
  return m_BaseType == typeid(void) ? nullptr : TaskRegistry::Find(m_BaseType);
}

// The nearest class wins, so a derived field hides a base field of the same name. An unregistered
// base ends the search.
const TaskFieldSpec* TaskType::FindField(std::string_view name) const {
  for (const TaskType* t = this; t; t = t->base())
    for (const TaskFieldSpec& f : t->m_pFields)
      if (f.sName == name) return &f;
  return nullptr;
}

const TaskType* TaskRegistry::Find(std::string_view name) {
  Registry& r = GetRegistry();
  auto it = r.pByName.find(name);
  return it == r.pByName.end() ? nullptr : it->second;
}

const TaskType* TaskRegistry::Find(std::type_index type) {
  Registry& r = GetRegistry();
  auto it = r.pByType.find(type);
  return it == r.pByType.end() ? nullptr : it->second;
}

const TaskType* TaskRegistry::Register(TaskType type) {
  Registry& r = GetRegistry();
  if (r.pByName.count(type.m_sName)) Fail("task type " + type.m_sName + " registered twice");
  // Compares the type's own fields only; reusing a base's field name passes.
  for (size_t i = 0; i < type.m_pFields.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (type.m_pFields[i].sName == type.m_pFields[j].sName)
        Fail("field " + type.m_pFields[i].sName + " of " + type.m_sName + " registered twice");
  auto owned = std::make_unique<TaskType>(std::move(type));
  // The argument has been moved from, so the name is read through p from here on. The heap object
  // keeps its address when pTypes grows.
  TaskType* p = owned.get();
  r.pTypes.push_back(std::move(owned));
  r.pByName[p->m_sName] = p;
  r.pByType.emplace(p->m_Type, p);
  return p;
}

}  // namespace torvane
