#include "content/ShopItemData.h"

#include "core/StaticInfo.h"

namespace torvane {

ShopItemData::ShopItemData(EItemType eItemType, float fRate, int32_t iMaxCount, bool bDrawCurrentCount)
    : m_eItemType(eItemType), m_iMaxCount(iMaxCount), m_fRate(fRate) {
  // A maximum below 1 leaves no count to draw, so it is kept as it is rather
  // than drawn from an empty range.
  if (bDrawCurrentCount && iMaxCount != StaticInfo::InvalidId && iMaxCount >= 1)
    m_iCurrentCount = SharedRandom().Next(1, iMaxCount);  // 1..max-1; a max of 1 gives 1
  else
    m_iCurrentCount = iMaxCount;
}

ShopItemData& ShopItemData::AddTo(std::vector<ShopItemData>& list, EItemType eItemType, float fRate, int32_t iMaxCount,
                                  bool bDrawCurrentCount) {
  return list.emplace_back(eItemType, fRate, iMaxCount, bDrawCurrentCount);
}

SystemRandom& ShopItemData::SharedRandom() {
  static SystemRandom s_random;
  return s_random;
}

}  // namespace torvane
