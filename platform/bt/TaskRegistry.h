#pragma once
// Task types by class name, with the fields a tree may author. A class
// declares its name once and registers one table:
//
//   class TimeInterrupt : public Action {
//     TORVANE_TASK(TimeInterrupt)
//     std::vector<IsTimeInterrupt*> m_pIsTimeInterrupt;   // tasks of the same tree, by id
//     SharedFloat MinRandomDurationTime{5.0f};            // literal or { "variable": "Name" }
//     static const RegisterTask<TimeInterrupt> s_Registration;
//   };
//   const RegisterTask<TimeInterrupt> TimeInterrupt::s_Registration{{
//       {"m_pIsTimeInterrupt", &TimeInterrupt::m_pIsTimeInterrupt},
//       {"MinRandomDurationTime", &TimeInterrupt::MinRandomDurationTime},
//   }};
//
// A derived class names its registered base (RegisterTask<C, Base>) and
// inherits the base's fields.
//
// Field kinds, from the member's type: bool, int32_t, float, std::string,
// enumerations (with a name parser, ParseEnumName<E>), Vector3 ([x, y, z]),
// Color ([r, g, b, a] or [r, g, b]), LayerMaskValue (a number or a list of
// layer names), AssetPath ({ "asset": "Path" }, the file must exist), a
// pointer to a task class (a task of the same tree: { "task": "id" }), the
// shared kinds of platform/bt/SharedVariable.h, and std::vector of any of the
// plain kinds or task pointers.
//
// Registration runs during static initialisation; a name or field registered
// twice stops the program at start-up.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"

namespace torvane {

// A physics layer mask as a task field.
struct LayerMaskValue {
  int32_t value = 0;
  bool operator==(const LayerMaskValue&) const = default;
};

// Reads one authored value for a field; made by the tree builder. Every Read
// is false (the reason recorded) when the value has another kind.
class TaskFieldReader {
 public:
  bool Read(bool& out);
  bool Read(int32_t& out);
  bool Read(float& out);
  bool Read(std::string& out);
  bool Read(Vector3& out);
  bool Read(Color& out);
  bool Read(LayerMaskValue& out);
  bool Read(AssetPath& out);
  // An enumeration's value name; false with an error when parse found nothing.
  bool ReadEnum(const std::function<bool(std::string_view)>& parse);
  bool ListSize(size_t& count);
  TaskFieldReader Element(size_t index) const;
  // True with bound set when the value binds a variable ({ "variable": "Name" });
  // false with bound null for a literal; false with an error for a variable the
  // tree lacks or one of another kind.
  bool BindsVariable(VariableKind kind, BehaviorVariable*& bound);
  // A reference to a task of the same tree, resolved once every task exists;
  // assign is false when the task is of the wrong class.
  bool ReadTaskRef(std::function<bool(Task*)> assign);
  bool failed() const;

  TaskFieldReader(const void* value, void* context, std::string path)
      : m_pValue(value), m_pContext(context), m_sPath(std::move(path)) {}

 private:
  bool Fail(std::string_view what);
  const void* m_pValue;  // the JSON value
  void* m_pContext;      // the builder's state
  std::string m_sPath;   // the field and element ("m_pList[2]")
};

namespace task_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct ElementOf {
  using type = T;
};
template <class T, class A>
struct ElementOf<std::vector<T, A>> {
  using type = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {};
template <class T>
struct IsTaskPointer : std::false_type {};
template <class T>
struct IsTaskPointer<T*> : std::bool_constant<std::is_base_of_v<Task, T>> {};

template <class M>
constexpr bool IsPlain() {
  return std::is_same_v<M, bool> || std::is_same_v<M, int32_t> || std::is_same_v<M, float> ||
         std::is_same_v<M, std::string> || std::is_same_v<M, Vector3> || std::is_same_v<M, Color> ||
         std::is_same_v<M, LayerMaskValue> || std::is_same_v<M, AssetPath>;
}

template <class M>
bool ReadScalar(TaskFieldReader& reader, M& value) {
  if constexpr (IsTaskPointer<M>::value) {
    using T = std::remove_pointer_t<M>;
    M* slot = &value;  // the task is never moved: it lives on the heap with its tree
    return reader.ReadTaskRef([slot](Task* task) {
      T* typed = dynamic_cast<T*>(task);
      *slot = typed;
      return typed != nullptr;
    });
  } else {
    return reader.Read(value);
  }
}

template <class M>
bool ReadMember(TaskFieldReader& reader, M& value) {
  if constexpr (IsShared<M>::value) {
    BehaviorVariable* bound = nullptr;
    if (reader.BindsVariable(M::kKind, bound)) {
      value.Bind(*bound);
      return true;
    }
    if (reader.failed()) return false;
    typename M::ValueType literal{};
    if (!reader.Read(literal)) return false;
    value = std::move(literal);
    return true;
  } else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    size_t count = 0;
    if (!reader.ListSize(count)) return false;
    value.clear();
    value.resize(count);
    for (size_t i = 0; i < count; ++i) {
      TaskFieldReader element = reader.Element(i);
      if constexpr (std::is_same_v<E, bool>) {
        bool b = false;
        if (!element.Read(b)) return false;
        value[i] = b;
      } else {
        if (!ReadScalar(element, value[i])) return false;
      }
    }
    return true;
  } else {
    return ReadScalar(reader, value);
  }
}

template <class M>
constexpr bool IsSupported() {
  if constexpr (IsShared<M>::value)
    return true;
  else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    return IsPlain<E>() || IsTaskPointer<E>::value;
  } else {
    return IsPlain<M>() || IsTaskPointer<M>::value;
  }
}

}  // namespace task_detail

// One authored field, type-erased.
struct TaskFieldSpec {
  std::string sName;
  // Reads the value into the field of a task of the registered class.
  std::function<bool(Task*, TaskFieldReader&)> fnRead;
};

// One row of a registration table for task class C.
template <class C>
struct TaskField : TaskFieldSpec {
  template <class B, class M>
  requires std::is_base_of_v<B, C> TaskField(const char* name, M B::*member) {
    static_assert(!std::is_enum_v<M>,
                  "an enumeration field needs a name parser: {\"m_eX\", &C::m_eX, ParseEnumName<EX>}");
    static_assert(task_detail::IsSupported<M>(), "unsupported task field type");
    sName = name;
    fnRead = [member](Task* task, TaskFieldReader& reader) {
      return task_detail::ReadMember(reader, static_cast<C*>(task)->*member);
    };
  }

  // Enumerations by name, or lists of them: parse(name) -> std::optional<E>.
  template <class B, class M, class Parse>
  requires std::is_base_of_v<B, C> TaskField(const char* name, M B::*member, Parse parse) {
    static_assert(std::is_enum_v<M> || std::is_enum_v<typename task_detail::ElementOf<M>::type>,
                  "a name parser is only for enumeration fields");
    sName = name;
    fnRead = [member, parse](Task* task, TaskFieldReader& reader) {
      M& value = static_cast<C*>(task)->*member;
      if constexpr (std::is_enum_v<M>) {
        return ReadEnum(reader, value, parse);
      } else {
        size_t count = 0;
        if (!reader.ListSize(count)) return false;
        value.assign(count, {});
        for (size_t i = 0; i < count; ++i) {
          TaskFieldReader element = reader.Element(i);
          if (!ReadEnum(element, value[i], parse)) return false;
        }
        return true;
      }
    };
  }

 private:
  template <class E, class Parse>
  static bool ReadEnum(TaskFieldReader& reader, E& slot, const Parse& parse) {
    return reader.ReadEnum([&slot, &parse](std::string_view text) {
      const std::optional<E> e = parse(text);
      if (e) slot = *e;
      return e.has_value();
    });
  }
};

class TaskType {
 public:
  const std::string& name() const { return m_sName; }
  bool canCreate() const { return m_fnCreate != nullptr; }
  std::unique_ptr<Task> Create() const { return m_fnCreate ? m_fnCreate() : nullptr; }
  // The registered base, or null.
  const TaskType* base() const;
  // The field of that name, own fields first, then the base's.
  const TaskFieldSpec* FindField(std::string_view name) const;

  TaskType(std::string name, std::type_index type, std::type_index baseType, std::vector<TaskFieldSpec> fields,
           std::unique_ptr<Task> (*create)());

 private:
  friend class TaskRegistry;
  std::string m_sName;
  std::type_index m_Type;
  std::type_index m_BaseType;
  std::vector<TaskFieldSpec> m_pFields;
  std::unique_ptr<Task> (*m_fnCreate)();
};

class TaskRegistry {
 public:
  static const TaskType* Find(std::string_view name);
  static const TaskType* Find(std::type_index type);
  // Stops the program on a duplicate name or field.
  static const TaskType* Register(TaskType type);
};

// Declares a task class's registered name once; put it first in the class
// body. What follows it is public.
#define TORVANE_TASK(Class)                        \
 public:                                           \
  static constexpr const char* kTypeName = #Class; \
  const char* TypeName() const override { return kTypeName; }

namespace task_detail {
template <class C>
std::unique_ptr<Task> CreateTask() {
  return std::unique_ptr<Task>(new C());
}
}  // namespace task_detail

template <class C, class Base = void>
class RegisterTask {
 public:
  RegisterTask(std::initializer_list<TaskField<C>> fields = {}) {
    static_assert(std::is_base_of_v<Task, C>, "only tasks are registered here");
    static_assert(std::is_void_v<Base> || (std::is_base_of_v<Base, C> && std::is_base_of_v<Task, Base>),
                  "the base must be a task class that C derives from");
    std::unique_ptr<Task> (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) create = &task_detail::CreateTask<C>;
    m_pType = TaskRegistry::Register(TaskType(C::kTypeName, typeid(C), typeid(Base),
                                              std::vector<TaskFieldSpec>(fields.begin(), fields.end()), create));
  }
  const TaskType& type() const { return *m_pType; }

 private:
  const TaskType* m_pType;
};

}  // namespace torvane
