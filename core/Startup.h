#pragma once
// The definition-table part of the start-up sequence: the texts, the
// constants, then the tables in the order later tables rely on (items first,
// since gun descriptions read the ammunition names; characters last).

#include <cstddef>
#include <string>

namespace torvane {

// Records held by each definition dictionary after the fill.
struct DefinitionTableCounts {
  std::size_t m_iItemCount = 0;
  std::size_t m_iVehicleCount = 0;
  std::size_t m_iMagicCount = 0;
  std::size_t m_iCharacterCount = 0;
};

struct DefinitionFillResult {
  // Empty when every table filled; otherwise which table refused and why.
  std::string m_sError;
  DefinitionTableCounts m_Counts;

  bool Succeeded() const { return m_sError.empty(); }
};

// Translation.Init, StaticInfo.Init (which empties the dictionaries), the
// item table, the vehicle table, StartupTableC, the skill table,
// StartupTableA, the character table, StartupTableB. Running it again
// rebuilds the same records from scratch; records and skill parameters taken
// from the dictionaries before that are gone, so only start-up calls it.
// Stops at the first table that refuses and reports it.
DefinitionFillResult FillDefinitionTables();

}  // namespace torvane
