/*
 * Sets a prop's yield count and replaces both item lists with empty ones.
 */
#include "content/PropInitial.h"

namespace torvane {

void PropInitial::InitItems(uint16_t ustItemCount) {
  m_ustItemCount = ustItemCount;
  m_pItemWeightList.emplace();
  m_pItemTypeList.emplace();
}

}  // namespace torvane
