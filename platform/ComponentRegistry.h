// Laid out by hand as tables.
// clang-format off
#pragma once
// Component types by name, with the fields a template may author. A class
// writes its name once and registers once, with one table:
//
//   class Role : public Component {
//     TORVANE_COMPONENT(Role)  // first in the body; what follows is public
//     ...
//     float m_fFocusOffset = 1.55f;
//     Ref<Transform> m_pHeadBone;
//     EArmy m_eArmy = EArmy::None;
//     static const RegisterComponent<Role> s_Registration;
//   };
//
//   // Role.cpp (the initializer is in class scope, so private members work)
//   const RegisterComponent<Role> Role::s_Registration{{
//       {"m_fFocusOffset", &Role::m_fFocusOffset},
//       {"m_pHeadBone", &Role::m_pHeadBone},
//       {"m_eArmy", &Role::m_eArmy, ParseEnumName<EArmy>},  // platform/EnumField.h
//   }};
//
// A derived class names its registered base as a second template argument
// (RegisterComponent<Soldier, Role>) and inherits the base's fields.
//
// Field kinds, from the member's type: bool; 8/16/32/64-bit signed and
// unsigned integers; float; std::string; Vector2, Vector3, Vector3Int (arrays);
// Quaternion (Euler degrees [x, y, z]); Color ([r, g, b] or [r, g, b, a]);
// enumerations (need a parser from name to value); Ref<T> or T* to a
// GameObject or a component ({ "ref": "child/path" }, optionally with
// "component": "Type"); TemplateHandle and AssetPath ({ "asset": "Path" });
// assets that their own class loads (std::shared_ptr<T> or T* with a static
// T::Load(path), such as materials and shaders), also { "asset": "Path" };
// records (see RecordType below), written as an object of their fields;
// and std::vector of any of these.
//
// TORVANE_COMPONENT (platform/Component.h) gives TypeName() and C::kTypeName,
// the name the registration takes; a registration may still name itself
// ({"Name", {...}}) where the class cannot carry the macro.
//
// Registration runs during static initialisation, so the file holding it
// must be linked in (anything else in that file being used is enough).
// Registering a name twice, or a field twice, stops the program at start-up.
// The class's TypeName() gives the registered name (TORVANE_COMPONENT makes
// both agree).
//
// To check the type of a component reference, the loader makes a throwaway
// instance of the classes involved (never attached, never woken): a
// component's constructor must not reach into the scene; that is Awake's job.

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

enum class FieldKind : uint8_t {
  Bool,
  Int8,
  Int16,
  Int32,
  Int64,
  UInt8,
  UInt16,
  UInt32,
  UInt64,
  Float,
  String,
  Vector2,
  Vector3,
  Vector3Int,
  Quaternion,
  Color,
  Enum,
  Reference,
  TemplateAsset,
  AssetPath,
  LoadedAsset,
  Record,
  List,
};

struct RecordType;

// One authored field, type-erased. Made by Field<C> in a registration table;
// the loader reads it.
struct FieldSpec {
  std::string sName;
  FieldKind eKind = FieldKind::Bool;         // List for std::vector members
  FieldKind eElementKind = FieldKind::Bool;  // the element's kind for lists, else eKind

  // Address of the member in its owner: a component of the registered class
  // (passed as Component*), or a record of the declared type.
  std::function<void*(void*)> fnAddress;
  // A default value of the member's type, and copying one value over another.
  std::shared_ptr<void> (*fnMakeValue)() = nullptr;
  void (*fnCopy)(void* dst, const void* src) = nullptr;

  // Lists (not for std::vector<bool>, which the loader handles itself).
  void (*fnResize)(void* list, size_t count) = nullptr;
  void* (*fnElement)(void* list, size_t index) = nullptr;

  // Enumerations (of the element, for lists): sets the value of that name,
  // false for an unknown name.
  std::function<bool(void* value, std::string_view name)> fnParseEnum;

  // References (of the element, for lists).
  bool bRefToGameObject = false;
  std::type_index refTarget = typeid(void);
  // True when the component is of the referenced type.
  bool (*fnAccepts)(const Component*) = nullptr;
  // Stores the reference: the GameObject itself, the given component, or
  // (component null) the object's first component of the referenced type.
  bool (*fnAssign)(void* value, GameObject* object, Component* component) = nullptr;
  // What a reference value points at (null when empty), for copying objects.
  Object* (*fnTarget)(const void* value) = nullptr;
  // Elements of a list member.
  size_t (*fnListSize)(const void* list) = nullptr;

  // Assets read by their own class (of the element, for lists): loads the
  // asset at the path into the value, false when it cannot be loaded.
  bool (*fnLoadAsset)(void* value, const std::string& path) = nullptr;

  // Records (of the element, for lists): the record's own fields.
  const RecordType& (*fnRecord)() = nullptr;
};

// The authored fields of a plain record (a struct inside a component, or an
// element of a list of them), declared once with the record:
//
//   struct PhysicsBlock {
//     TORVANE_RECORD(PhysicsBlock)
//     std::vector<Ref<GameObject>> m_pDisableObjectArray;
//     float m_fRetainEnableTime = 0.0f;
//   };
//   // .cpp
//   TORVANE_RECORD_FIELDS(PhysicsBlock,
//       {"m_pDisableObjectArray", &PhysicsBlock::m_pDisableObjectArray},
//       {"m_fRetainEnableTime", &PhysicsBlock::m_fRetainEnableTime})
//
// A derived record names its base (TORVANE_RECORD_FIELDS_OF(DistanceActive,
// PhysicsBlock, ...rows...)) and takes the base's fields. Members not listed
// keep their initial values. The table is built on first use, so records may
// live in any file.
struct RecordType {
  std::string sName;
  std::vector<FieldSpec> pFields;
  const FieldSpec* FindField(std::string_view name) const {
    for (const FieldSpec& f : pFields)
      if (f.sName == name) return &f;
    return nullptr;
  }
};

#define TORVANE_RECORD(Record)                          \
 public:                                                \
  static constexpr const char* kRecordName = #Record;   \
  static const ::torvane::RecordType& Fields();

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

// The element type of a list member, the member's own type otherwise.
template <class M> struct ElementOfT { using type = M; };
template <class T, class A> struct ElementOfT<std::vector<T, A>> { using type = T; };
template <class M> using ElementOf = typename ElementOfT<M>::type;

template <class T>
concept IsRecord = requires {
  { T::kRecordName } -> std::convertible_to<const char*>;
  { T::Fields() } -> std::same_as<const RecordType&>;
};

// An asset kept by its own class: std::shared_ptr<T> or T* for a T (not a
// component) with a static Load(path) giving that.
template <class M> struct LoadedAssetTraits : std::false_type {};
template <class T>
  requires requires(std::string_view path) {
    { T::Load(path) } -> std::same_as<std::shared_ptr<T>>;
  }
struct LoadedAssetTraits<std::shared_ptr<T>> : std::true_type {};
template <class T>
  requires(!std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>) && requires(std::string_view path) {
    { T::Load(path) } -> std::same_as<T*>;
  }
struct LoadedAssetTraits<T*> : std::true_type {};

template <class M>
bool LoadAsset(void* value, const std::string& path) {
  M loaded = std::remove_pointer_t<typename std::pointer_traits<M>::element_type>::Load(path);
  const bool ok = loaded != nullptr;
  *static_cast<M*>(value) = std::move(loaded);
  return ok;
}

template <class T> struct RefTraits : std::false_type {};
template <class T> struct RefTraits<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct RefTraits<T*> : std::true_type { using Target = T; };

template <class M>
std::shared_ptr<void> MakeValue() {
  return std::make_shared<M>();
}
template <class M>
void CopyValue(void* dst, const void* src) {
  *static_cast<M*>(dst) = *static_cast<const M*>(src);
}
template <class E>
void ResizeList(void* list, size_t count) {
  static_cast<std::vector<E>*>(list)->resize(count);
}
template <class E>
void* ListElement(void* list, size_t index) {
  return &(*static_cast<std::vector<E>*>(list))[index];
}
template <class E>
size_t ListSize(const void* list) {
  return static_cast<const std::vector<E>*>(list)->size();
}
template <class R>
Object* RefTarget(const void* value) {
  if constexpr (std::is_pointer_v<R>) return *static_cast<const R*>(value);
  else return static_cast<const R*>(value)->Get();
}

template <class T>
bool AcceptsComponent(const Component* c) {
  if constexpr (std::is_same_v<T, GameObject>) return false;
  else return dynamic_cast<const T*>(c) != nullptr;
}

template <class R>
bool AssignRef(void* value, GameObject* object, Component* component) {
  using T = typename RefTraits<R>::Target;
  T* target = nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    target = object;
  } else {
    if (component) target = dynamic_cast<T*>(component);
    else if (object) target = object->GetComponent<T>();
  }
  *static_cast<R*>(value) = target;
  return target != nullptr;
}

// Kind of a scalar (non-list, non-enum) member type; fills the reference ops.
template <class M>
constexpr FieldKind ScalarKind() {
  if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_integral_v<M>) {
    if constexpr (std::is_signed_v<M>) {
      if constexpr (sizeof(M) == 1) return FieldKind::Int8;
      else if constexpr (sizeof(M) == 2) return FieldKind::Int16;
      else if constexpr (sizeof(M) == 4) return FieldKind::Int32;
      else return FieldKind::Int64;
    } else {
      if constexpr (sizeof(M) == 1) return FieldKind::UInt8;
      else if constexpr (sizeof(M) == 2) return FieldKind::UInt16;
      else if constexpr (sizeof(M) == 4) return FieldKind::UInt32;
      else return FieldKind::UInt64;
    }
  } else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<M, Vector2>) return FieldKind::Vector2;
  else if constexpr (std::is_same_v<M, Vector3>) return FieldKind::Vector3;
  else if constexpr (std::is_same_v<M, Vector3Int>) return FieldKind::Vector3Int;
  else if constexpr (std::is_same_v<M, Quaternion>) return FieldKind::Quaternion;
  else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
  else if constexpr (std::is_same_v<M, TemplateHandle>) return FieldKind::TemplateAsset;
  else if constexpr (std::is_same_v<M, AssetPath>) return FieldKind::AssetPath;
  else if constexpr (LoadedAssetTraits<M>::value) return FieldKind::LoadedAsset;
  else if constexpr (RefTraits<M>::value) return FieldKind::Reference;
  else if constexpr (IsRecord<M>) return FieldKind::Record;
  else return FieldKind::List;  // never used: rejected below
}

template <class M>
constexpr bool IsSupportedScalar() {
  if constexpr (std::is_enum_v<M>) return false;
  else if constexpr (IsRecord<M>) return std::is_copy_assignable_v<M> && std::is_default_constructible_v<M>;
  else if constexpr (LoadedAssetTraits<M>::value) return true;
  else if constexpr (RefTraits<M>::value) {
    using T = typename RefTraits<M>::Target;
    return std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>;
  } else {
    return std::is_arithmetic_v<M> || std::is_same_v<M, std::string> || std::is_same_v<M, Vector2> ||
           std::is_same_v<M, Vector3> || std::is_same_v<M, Vector3Int> || std::is_same_v<M, Quaternion> ||
           std::is_same_v<M, Color> || std::is_same_v<M, TemplateHandle> || std::is_same_v<M, AssetPath>;
  }
}

template <class M>
void DescribeScalar(FieldSpec& spec) {
  spec.eElementKind = ScalarKind<M>();
  if constexpr (LoadedAssetTraits<M>::value) {
    spec.fnLoadAsset = &LoadAsset<M>;
  } else if constexpr (RefTraits<M>::value) {
    using T = typename RefTraits<M>::Target;
    spec.bRefToGameObject = std::is_same_v<T, GameObject>;
    spec.refTarget = typeid(T);
    spec.fnAccepts = &AcceptsComponent<T>;
    spec.fnAssign = &AssignRef<M>;
    spec.fnTarget = &RefTarget<M>;
  }
  if constexpr (IsRecord<M>) spec.fnRecord = &M::Fields;
}

}  // namespace detail

// One row of a registration table for class C (a component or a record).
template <class C>
struct Field : FieldSpec {
  template <class B, class M>
    requires std::is_base_of_v<B, C>
  Field(const char* name, M B::*member) {
    using Element = detail::ElementOf<M>;
    static_assert(!std::is_enum_v<Element>,
                  "an enumeration field needs a name parser: {\"m_eX\", &C::m_eX, ParseEnumName<EX>}");
    static_assert(detail::IsSupportedScalar<Element>(), "unsupported authored field type");
    Init<M>(name, member);
    detail::DescribeScalar<Element>(*this);
  }

  // Enumerations, or lists of them: parse(name) -> std::optional<E>.
  template <class B, class M, class Parse>
    requires std::is_base_of_v<B, C>
  Field(const char* name, M B::*member, Parse parse) {
    using Element = detail::ElementOf<M>;
    static_assert(std::is_enum_v<Element>, "a name parser is only for enumeration fields");
    static_assert(std::is_convertible_v<std::invoke_result_t<Parse, std::string_view>, std::optional<Element>>,
                  "the parser must turn a name into std::optional of the enumeration");
    Init<M>(name, member);
    eElementKind = FieldKind::Enum;
    fnParseEnum = [parse](void* value, std::string_view text) {
      const std::optional<Element> e = parse(text);
      if (!e) return false;
      *static_cast<Element*>(value) = *e;
      return true;
    };
  }

 private:
  template <class M, class B>
  void Init(const char* name, M B::*member) {
    sName = name;
    if constexpr (std::is_base_of_v<Component, C>)
      fnAddress = [member](void* c) -> void* { return &(static_cast<C*>(static_cast<Component*>(c))->*member); };
    else
      fnAddress = [member](void* r) -> void* { return &(static_cast<C*>(r)->*member); };
    fnMakeValue = &detail::MakeValue<M>;
    fnCopy = &detail::CopyValue<M>;
    if constexpr (detail::IsVector<M>::value) {
      using Element = typename detail::IsVector<M>::Element;
      eKind = FieldKind::List;
      if constexpr (!std::is_same_v<Element, bool>) {
        fnResize = &detail::ResizeList<Element>;
        fnElement = &detail::ListElement<Element>;
        fnListSize = &detail::ListSize<Element>;
      }
    } else {
      eKind = std::is_enum_v<M> ? FieldKind::Enum : detail::ScalarKind<M>();
    }
  }
};

class ComponentType {
 public:
  const std::string& name() const { return m_sName; }
  // False for abstract classes and for Transform, which every object has.
  bool canAdd() const { return m_fnCreate != nullptr && m_bAddable; }
  // The registered base, or null.
  const ComponentType* base() const;
  // The field of that name, own fields first, then the base's.
  const FieldSpec* FindField(std::string_view name) const;
  const std::vector<FieldSpec>& fields() const { return m_pFields; }
  bool IsInstance(const Component* component) const { return m_fnIsInstance(component); }
  // A new, unattached component (null when the class cannot be made).
  std::unique_ptr<Component> Create() const { return m_fnCreate ? m_fnCreate() : nullptr; }

  ComponentType(std::string name, std::type_index type, std::type_index baseType, std::vector<FieldSpec> fields,
                std::unique_ptr<Component> (*create)(), bool (*isInstance)(const Component*));

 private:
  friend class ComponentRegistry;
  std::string m_sName;
  std::type_index m_Type;
  std::type_index m_BaseType;
  std::vector<FieldSpec> m_pFields;
  std::unique_ptr<Component> (*m_fnCreate)();
  bool (*m_fnIsInstance)(const Component*);
  bool m_bAddable = true;
};

// Stops the program: a record lists a field twice.
[[noreturn]] void FailRecord(const std::string& record, const std::string& field);

class ComponentRegistry {
 public:
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  // Every registered type, by name.
  static std::vector<const ComponentType*> All();
  // Registers a type; stops the program on a duplicate name or field.
  static const ComponentType* Register(ComponentType type);
};

namespace detail {
template <class C>
std::unique_ptr<Component> CreateComponent() {
  return std::unique_ptr<Component>(new C());
}
template <class C>
bool IsInstanceOf(const Component* c) {
  return dynamic_cast<const C*>(c) != nullptr;
}
}  // namespace detail

// TORVANE_COMPONENT (platform/Component.h) gives C::kTypeName, the name
// RegisterComponent uses when none is given.

template <class R, class Base = void>
class RecordFields {
 public:
  RecordFields(std::initializer_list<Field<R>> fields) {
    static_assert(!std::is_base_of_v<Component, R>, "components register with RegisterComponent");
    static_assert(std::is_void_v<Base> || (std::is_base_of_v<Base, R> && detail::IsRecord<Base>),
                  "the base must be a record that R derives from");
    m_Type.sName = R::kRecordName;
    if constexpr (!std::is_void_v<Base>) {
      for (FieldSpec f : Base::Fields().pFields) {
        f.fnAddress = [inner = f.fnAddress](void* r) { return inner(static_cast<Base*>(static_cast<R*>(r))); };
        m_Type.pFields.push_back(std::move(f));
      }
    }
    for (const Field<R>& f : fields) {
      if (m_Type.FindField(f.sName)) FailRecord(m_Type.sName, f.sName);
      m_Type.pFields.push_back(f);
    }
  }
  const RecordType& type() const { return m_Type; }

 private:
  RecordType m_Type;
};

#define TORVANE_RECORD_FIELDS_OF(Record, Base, ...)                                  \
  const ::torvane::RecordType& Record::Fields() {                                      \
    static const ::torvane::RecordFields<Record, Base> s_Fields{{__VA_ARGS__}};        \
    return s_Fields.type();                                                            \
  }
#define TORVANE_RECORD_FIELDS(Record, ...) TORVANE_RECORD_FIELDS_OF(Record, void, __VA_ARGS__)

template <class C, class Base = void>
class RegisterComponent {
 public:
  // The name from TORVANE_COMPONENT.
  RegisterComponent(std::initializer_list<Field<C>> fields) : RegisterComponent(C::kTypeName, fields) {}
  RegisterComponent(const char* name, std::initializer_list<Field<C>> fields) {
    static_assert(std::is_base_of_v<Component, C>, "only components are registered");
    static_assert(std::is_void_v<Base> || (std::is_base_of_v<Base, C> && std::is_base_of_v<Component, Base>),
                  "the base must be a component class that C derives from");
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) create = &detail::CreateComponent<C>;
    m_pType = ComponentRegistry::Register(ComponentType(name, typeid(C), typeid(Base),
                                                        std::vector<FieldSpec>(fields.begin(), fields.end()), create,
                                                        &detail::IsInstanceOf<C>));
  }
  const ComponentType& type() const { return *m_pType; }

 private:
  const ComponentType* m_pType;
};

}  // namespace torvane
