/*
 * Runs the start-up fill as one straight sequence that stops at the first table to fail. The item
 * table signals failure by throwing and the other three by returning false; both paths end in a
 * result with an error text and the record counts at that moment. An empty error text is what
 * marks success.
 */
#include "core/Startup.h"

#include <exception>
#include <string>
#include <utility>

#include "combat/MagicInitialTable.h"
#include "content/CharacterInitialTable.h"
#include "content/ItemInitialTable.h"
#include "content/VehicleInitialTable.h"
#include "core/StartupTables.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"

namespace torvane {
namespace {

DefinitionTableCounts CountRecords() {
  const StaticInfo& info = StaticInfo::Instance();
  DefinitionTableCounts counts;
  counts.m_iItemCount = info.m_pItemInitialData.Count();
  counts.m_iVehicleCount = info.m_pVehicleInitialData.Count();
  counts.m_iMagicCount = info.m_pMagicInitialData.Count();
  counts.m_iCharacterCount = info.m_pCharacterInitialData.Count();
  return counts;
}

// The counts are taken at the failure, so they show which dictionaries had been filled by then.
DefinitionFillResult Failed(std::string sError) {
  DefinitionFillResult result;
  result.m_sError = std::move(sError);
  result.m_Counts = CountRecords();
  return result;
}

DefinitionFillResult Refused(const char* sTable) {
  return Failed(std::string("the ") + sTable + " table refused to fill: its dictionary already holds its records");
}

}  // namespace

DefinitionFillResult FillDefinitionTables() {
  Translation::Instance().Init();
  // Must come before the tables: it empties their dictionaries, and a table refuses to fill over
  // records it already holds.
  StaticInfo::Instance().Init();

  // The item table reports a fault in its rows, or a fill on top of its
  // records, by throwing before it adds anything.
  try {
    ItemInitialTable::Instance().FillTable();
  } catch (const std::exception& error) {
    return Failed(std::string("the item table refused to fill: ") + error.what());
  }
  if (!VehicleInitialTable::Instance().FillTable()) return Refused("vehicle");
  StartupTableC::Instance().Init();
  if (!MagicInitialTable::Instance().FillTable()) return Refused("skill");
  StartupTableA::Instance().Init();
  if (!CharacterInitialTable::Instance().FillTable()) return Refused("character");
  StartupTableB::Instance().Init();

  DefinitionFillResult result;
  result.m_Counts = CountRecords();
  return result;
}

}  // namespace torvane
