#pragma once
// Variables of a tree and the task fields that share them.
//
// A tree declares typed variables (float, int, bool, string, 3-vector); an
// undeclared value starts at 0, false or empty. A shared field of a task
// holds either its own literal or, when the tree's author binds it by name,
// the tree's variable: reads and writes then go to the variable, so one task
// can write what another reads.
//
//   class AimAt : public Action {
//     SharedFloat Angle{30.0f};      // default literal
//     TaskStatus OnTick() override { Angle = Angle + 1.0f; ... }
//   };
//   // tree: { "type": "AimAt", "Angle": { "variable": "TargetAngle" } }

#include <cstdint>
#include <string>
#include <utility>

#include "platform/EnumTable.h"
#include "platform/Math.h"

namespace torvane {

#define TORVANE_VARIABLE_KIND_LIST(X) X(Float, 0) X(Int, 1) X(Bool, 2) X(String, 3) X(Vector3, 4)
TORVANE_ENUM(VariableKind, int32_t, TORVANE_VARIABLE_KIND_LIST)

// One variable of a tree; its kind is fixed when the tree is built.
struct BehaviorVariable {
  std::string sName;
  VariableKind eKind = VariableKind::Float;
  float fValue = 0.0f;
  int32_t iValue = 0;
  bool bValue = false;
  std::string sValue;
  Vector3 vValue{};
};

template <class T>
struct VariableKindOf;
template <>
struct VariableKindOf<float> {
  static constexpr VariableKind value = VariableKind::Float;
};
template <>
struct VariableKindOf<int32_t> {
  static constexpr VariableKind value = VariableKind::Int;
};
template <>
struct VariableKindOf<bool> {
  static constexpr VariableKind value = VariableKind::Bool;
};
template <>
struct VariableKindOf<std::string> {
  static constexpr VariableKind value = VariableKind::String;
};
template <>
struct VariableKindOf<Vector3> {
  static constexpr VariableKind value = VariableKind::Vector3;
};

// The member of a variable that holds a value of type T.
template <class T>
T& VariableSlot(BehaviorVariable& v) {
  if constexpr (std::is_same_v<T, float>)
    return v.fValue;
  else if constexpr (std::is_same_v<T, int32_t>)
    return v.iValue;
  else if constexpr (std::is_same_v<T, bool>)
    return v.bValue;
  else if constexpr (std::is_same_v<T, std::string>)
    return v.sValue;
  else
    return v.vValue;
}

template <class T>
class Shared {
 public:
  using ValueType = T;
  static constexpr VariableKind kKind = VariableKindOf<T>::value;

  Shared() = default;
  Shared(T value) : m_Value(std::move(value)) {}  // NOLINT: a literal reads as the field's default

  const T& Get() const { return m_pBound ? *m_pBound : m_Value; }
  void Set(T value) { (m_pBound ? *m_pBound : m_Value) = std::move(value); }
  Shared& operator=(T value) {
    Set(std::move(value));
    return *this;
  }
  operator const T&() const { return Get(); }  // NOLINT

  // Bound fields write through to the tree's variable of that name.
  bool isBound() const { return m_pBound != nullptr; }
  const std::string& variableName() const { return m_sVariable; }

  // Used by the tree builder. The variable lives as long as the tree.
  void Bind(BehaviorVariable& variable) {
    m_pBound = &VariableSlot<T>(variable);
    m_sVariable = variable.sName;
  }

 private:
  T m_Value{};
  T* m_pBound = nullptr;
  std::string m_sVariable;
};

using SharedFloat = Shared<float>;
using SharedInt = Shared<int32_t>;
using SharedBool = Shared<bool>;
using SharedString = Shared<std::string>;
using SharedVector3 = Shared<Vector3>;

}  // namespace torvane
