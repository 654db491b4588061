// Laid out by hand as tables.
// clang-format off
#pragma once
// Registration of enumeration name tables. Kept tiny on purpose: every header
// that declares a game enumeration includes it, and the look-ups themselves
// live in platform/EnumNames.h, which only the code that needs names includes.
//
// An enumeration is declared from one list of rows X(Name, value):
//
//   #define TORVANE_GRADE_LIST(X) X(None, 0) X(Gray, 1) X(White, 2)
//   TORVANE_ENUM(EGrade, std::int32_t, TORVANE_GRADE_LIST)
//
// which gives `enum class EGrade : std::int32_t { None = 0, Gray = 1, ... }` and
// its name table, so the enumerators and their names cannot drift apart. Two
// rows may share a value (aliases); the first row of a value names it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torvane {

// One name of an enumeration value.
template <class E>
struct EnumEntry {
  E eValue;
  std::string_view sName;
};

// The rows of a registered table, in declaration order.
template <class E>
struct EnumTableView {
  const EnumEntry<E>* pEntries;
  std::size_t iCount;

  constexpr const EnumEntry<E>* begin() const { return pEntries; }
  constexpr const EnumEntry<E>* end() const { return pEntries + iCount; }
};

}  // namespace torvane

#define TORVANE_ENUM_VALUE_(name, value) name = (value),
#define TORVANE_ENUM_ENTRY_(name, value) {name, #name},

// Registers the names of an enumeration declared in the current namespace.
// The rows are braced {Enumerator, "Name"} pairs; enumerators may be written
// bare. The table is found through argument-dependent lookup of EnumTable(E).
#define TORVANE_ENUM_NAMES(E, ...)                                            \
  struct E##NameTable {                                                       \
    using enum E;                                                             \
    static constexpr ::torvane::EnumEntry<E> s_aEntries[] = {__VA_ARGS__};    \
  };                                                                          \
  constexpr ::torvane::EnumTableView<E> EnumTable(E) noexcept {               \
    return {E##NameTable::s_aEntries,                                         \
            sizeof(E##NameTable::s_aEntries) / sizeof(E##NameTable::s_aEntries[0])}; \
  }

// Declares `enum class E : U` from the rows of LIST and registers its names.
#define TORVANE_ENUM(E, U, LIST)               \
  enum class E : U { LIST(TORVANE_ENUM_VALUE_) }; \
  TORVANE_ENUM_NAMES(E, LIST(TORVANE_ENUM_ENTRY_))
