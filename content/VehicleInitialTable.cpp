/*
 * Turns a constant table of vehicle kinds into heap records handed over to the dictionary in
 * StaticInfo, which is checked for every kind before anything is added.
 */
#include "content/VehicleInitialTable.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "content/VehicleInitial.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"

namespace torvane {
namespace {

struct VehicleRow {
  EVehicleType eType;
  // A getter rather than text: it is called while the table is being filled, and its result is
  // copied into the record.
  const std::string& (*pName)();
  float fHealth;
  // Top speed, also given to the vehicle's navigation agent.
  float fSpeed;
};

// clang-format off
constexpr VehicleRow kRows[] = {
  // Kind                    Name                      Health   Speed
  {EVehicleType::Tank,       &Translation::Tank,       900.0f,  30.0f},
  {EVehicleType::Helicopter, &Translation::Helicopter, 700.0f,  30.0f},
};
// clang-format on
static_assert(std::size(kRows) == VehicleInitialTable::RecordCount);

}  // namespace

bool VehicleInitialTable::FillTable() {
  auto& dictionary = StaticInfo::Instance().m_pVehicleInitialData;
  // A separate pass, so that a clash on the second kind cannot leave the first one already added.
  for (const VehicleRow& row : kRows)
    if (dictionary.ContainsKey(row.eType)) return false;
  for (const VehicleRow& row : kRows) {
    auto pRecord = std::make_unique<VehicleData>();
    pRecord->m_eVehicleType = row.eType;
    pRecord->m_sName = row.pName();
    pRecord->SetHealth(row.fHealth);
    pRecord->m_fSpeed = row.fSpeed;
    dictionary.Add(row.eType, std::move(pRecord));
  }
  return true;
}

}  // namespace torvane
