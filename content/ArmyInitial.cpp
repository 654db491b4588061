/*
 * Resets the item side of an army record, leaving its character lists alone.
 */
#include "content/ArmyInitial.h"

namespace torvane {

void ArmyInitial::InitItems(uint16_t ustItemCount) {
  m_ustItemCount = ustItemCount;
  // emplace discards a list already held, so calling again drops earlier rows.
  m_pItemWeightList.emplace();
  m_pItemTypeList.emplace();
}

}  // namespace torvane
