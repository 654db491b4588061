/*
 * Appends forces to an attack slot's hit parameters and slots to an item, creating each container
 * on first use and returning a reference for the caller to fill in.
 */
#include "content/ItemInitial.h"

#include <stdexcept>
#include <string>

#include "platform/EnumNames.h"

namespace torvane {

ForceParam& ForceParam::AddTo(ComplexParam& owner) {
  if (!owner.m_pForceParamList) owner.m_pForceParamList.emplace();
  return owner.m_pForceParamList->emplace_back();
}

ComplexParam& ComplexParam::AddTo(ItemInitial& item, EMagic eSlot) {
  if (!item.m_pComplexParamDict) item.m_pComplexParamDict.emplace();
  // Add reports a slot already present, and the throw then comes before the direction count
  // changes.
  if (!item.m_pComplexParamDict->Add(eSlot, ComplexParam{})) {
    throw std::invalid_argument("item " + EnumToString(item.m_eItemType) + " already has hit parameters for slot " +
                                std::to_string(static_cast<int32_t>(eSlot)));
  }
  // Only the eight attack slots pick melee directions.
  const int32_t iSlot = static_cast<int32_t>(eSlot);
  if (iSlot >= static_cast<int32_t>(EMagic::SkillA0) && iSlot <= static_cast<int32_t>(EMagic::SkillA7))
    ++item.m_stDirectionCount;
  return *item.m_pComplexParamDict->Find(eSlot);
}

}  // namespace torvane
