#pragma once
// One row of the work table's list: the item a recipe makes and whether it
// can be made now.

#include "content/ItemEnums.h"

namespace torvane {

class WorkTableEntry {
 public:
  WorkTableEntry() = default;
  WorkTableEntry(EItemType eItemType, bool bCanMake) : m_eItemType(eItemType), m_bCanMake(bCanMake) {}

  EItemType m_eItemType = EItemType::None;
  bool m_bCanMake = false;
};

}  // namespace torvane
