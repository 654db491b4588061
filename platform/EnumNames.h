#pragma once
// Names of enumeration values: value to name, name to value, and the value
// order used to step through an enumeration.
//
// Every operation is generic over an enumeration registered with
// TORVANE_ENUM / TORVANE_ENUM_NAMES (platform/EnumTable.h); using an
// unregistered type does not compile. The sorted indexes are built once per
// enumeration on first use (thread-safe static initialisation) and every look-up
// afterwards is a binary search or an array read: no allocation, except
// ToString of a value that has no name.
//
// Value order: the distinct values sorted by their underlying integer read as
// an unsigned number of the same width, so a negative value (a None of -1)
// comes after all others.
//
// Aliases: when several names share one value, parsing accepts each of them,
// the value appears once in Values(), and Name() gives the name written first
// in the enumeration's declaration. Tables list the preferred name first.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/EnumTable.h"

namespace torvane {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumTable(e) } -> std::same_as<EnumTableView<E>>;
};

namespace enum_detail {

constexpr char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Three-way comparison that ignores the case of ASCII letters (names are
// identifiers, so nothing else needs folding).
constexpr int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = static_cast<unsigned char>(FoldAscii(a[i]));
    const unsigned char cb = static_cast<unsigned char>(FoldAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace enum_detail

template <NamedEnum E>
class EnumNames {
 public:
  using Underlying = std::underlying_type_t<E>;
  using Unsigned = std::make_unsigned_t<Underlying>;

  EnumNames() = delete;

  // Every row of the table in declaration order, aliases included.
  static constexpr std::span<const EnumEntry<E>> Entries() {
    const EnumTableView<E> t = EnumTable(E{});
    return {t.pEntries, t.iCount};
  }

  // The distinct values in value order.
  static std::span<const E> Values() { return Get().m_pValues; }
  static std::size_t Count() { return Get().m_pValues.size(); }
  static bool IsDefined(E eValue) { return Index(eValue) >= 0; }

  // Position of the value in value order, -1 when it is not a member.
  static int Index(E eValue) {
    const Tables& t = Get();
    const Unsigned u = ToUnsigned(eValue);
    if (t.m_bDense) return u < t.m_pValues.size() ? static_cast<int>(u) : -1;
    const auto it =
        std::lower_bound(t.m_pValues.begin(), t.m_pValues.end(), u, [](E a, Unsigned b) { return ToUnsigned(a) < b; });
    if (it == t.m_pValues.end() || ToUnsigned(*it) != u) return -1;
    return static_cast<int>(it - t.m_pValues.begin());
  }

  // The value after the given one in value order; the last value gives
  // itself, a value that is not a member gives the first value.
  static E Next(E eValue) {
    const Tables& t = Get();
    const int i = Index(eValue);
    if (i < 0) return t.m_pValues.front();
    if (static_cast<std::size_t>(i) + 1 >= t.m_pValues.size()) return eValue;
    return t.m_pValues[static_cast<std::size_t>(i) + 1];
  }

  // Name of the value, empty when it has none.
  static std::string_view Name(E eValue) {
    const int i = Index(eValue);
    if (i < 0) return {};
    const Tables& t = Get();
    return Entries()[t.m_pValueName[static_cast<std::size_t>(i)]].sName;
  }

  // Name of the value, or its decimal number when it has none.
  static std::string ToString(E eValue) {
    const std::string_view sName = Name(eValue);
    if (!sName.empty()) return std::string(sName);
    return std::to_string(static_cast<std::conditional_t<std::is_signed_v<Underlying>, long long, unsigned long long>>(
        static_cast<Underlying>(eValue)));
  }

  // The value of exactly that name (case-sensitive); nothing for an unknown
  // name. Numbers are not accepted.
  static std::optional<E> Parse(std::string_view sName) {
    const Tables& t = Get();
    const auto it = std::lower_bound(t.m_pByName.begin(), t.m_pByName.end(), sName,
                                     [](const EnumEntry<E>& e, std::string_view s) { return e.sName < s; });
    if (it == t.m_pByName.end() || it->sName != sName) return std::nullopt;
    return it->eValue;
  }

  // The value of that name with ASCII letter case ignored. Should two names
  // differ only in case, the one declared first wins.
  static std::optional<E> ParseIgnoreCase(std::string_view sName) {
    const Tables& t = Get();
    const auto it = std::lower_bound(
        t.m_pByFoldedName.begin(), t.m_pByFoldedName.end(), sName,
        [](const EnumEntry<E>& e, std::string_view s) { return enum_detail::CompareIgnoreCase(e.sName, s) < 0; });
    if (it == t.m_pByFoldedName.end() || enum_detail::CompareIgnoreCase(it->sName, sName) != 0) return std::nullopt;
    return it->eValue;
  }

  // True and the value, or false and the default (zero) value.
  static bool TryParse(std::string_view sName, E& eOut, bool bIgnoreCase = false) {
    const std::optional<E> e = bIgnoreCase ? ParseIgnoreCase(sName) : Parse(sName);
    eOut = e.value_or(E{});
    return e.has_value();
  }

  static constexpr Unsigned ToUnsigned(E eValue) { return static_cast<Unsigned>(static_cast<Underlying>(eValue)); }

 private:
  struct Tables {
    std::vector<E> m_pValues;                   // distinct values, value order
    std::vector<std::uint32_t> m_pValueName;    // row naming m_pValues[i]
    std::vector<EnumEntry<E>> m_pByName;        // rows by exact name
    std::vector<EnumEntry<E>> m_pByFoldedName;  // rows by case-folded name, declaration order among equals
    bool m_bDense = false;                      // values are exactly 0 .. n-1
  };

  static_assert(EnumTable(E{}).iCount > 0, "an enumeration table needs at least one row");

  static Tables Build() {
    const auto entries = Entries();
    Tables t;
    std::vector<std::uint32_t> rows(entries.size());
    for (std::uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;

    std::vector<std::uint32_t> byValue = rows;
    std::stable_sort(byValue.begin(), byValue.end(), [&](std::uint32_t a, std::uint32_t b) {
      return ToUnsigned(entries[a].eValue) < ToUnsigned(entries[b].eValue);
    });
    for (std::uint32_t row : byValue) {
      if (!t.m_pValues.empty() && t.m_pValues.back() == entries[row].eValue) continue;  // alias: first row names it
      t.m_pValues.push_back(entries[row].eValue);
      t.m_pValueName.push_back(row);
    }
    t.m_bDense = ToUnsigned(t.m_pValues.back()) == t.m_pValues.size() - 1;

    t.m_pByName.assign(entries.begin(), entries.end());
    std::sort(t.m_pByName.begin(), t.m_pByName.end(),
              [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return a.sName < b.sName; });
    t.m_pByFoldedName.assign(entries.begin(), entries.end());
    std::stable_sort(t.m_pByFoldedName.begin(), t.m_pByFoldedName.end(),
                     [](const EnumEntry<E>& a, const EnumEntry<E>& b) {
                       return enum_detail::CompareIgnoreCase(a.sName, b.sName) < 0;
                     });
    return t;
  }

  static const Tables& Get() {
    static const Tables s_tables = Build();
    return s_tables;
  }
};

// Shorthands that deduce the enumeration.
template <NamedEnum E>
std::string_view EnumName(E eValue) {
  return EnumNames<E>::Name(eValue);
}
template <NamedEnum E>
std::string EnumToString(E eValue) {
  return EnumNames<E>::ToString(eValue);
}

}  // namespace torvane
