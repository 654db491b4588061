#pragma once
// Name parser for enumeration fields of registration tables, through the
// enumerations' name tables:
//   {"m_eArmy", &Role::m_eArmy, ParseEnumName<EArmy>}
// Names are matched exactly (case included), as the templates write them.

#include <optional>
#include <string_view>

#include "platform/EnumNames.h"

namespace torvane {

template <NamedEnum E>
std::optional<E> ParseEnumName(std::string_view name) {
  return EnumNames<E>::Parse(name);
}

}  // namespace torvane
