#pragma once
// One offer of a shop: an item type with a stock and a chance to appear when a
// shop rolls its offers. StaticInfo::InvalidId as the maximum means
// unlimited stock.

#include <cstdint>
#include <vector>

#include "content/ItemEnums.h"
#include "core/StaticInfo.h"
#include "platform/Random.h"

namespace torvane {

class ShopItemData {
 public:
  // An offer read from serialised scene data: unlimited, nothing else set.
  ShopItemData() = default;
  // An offer of the type with the rate and maximum. With the draw flag a
  // limited maximum above 1 gives a current count drawn uniformly from
  // 1..maximum-1 (1 for a maximum of 1); otherwise, and for a maximum below 1
  // that has nothing to draw from, the current count is the maximum.
  ShopItemData(EItemType eItemType, float fRate, int32_t iMaxCount, bool bDrawCurrentCount);

  // Makes an offer as above and appends it to the list; returns the new last
  // element (valid until the list grows again).
  static ShopItemData& AddTo(std::vector<ShopItemData>& list, EItemType eItemType, float fRate, int32_t iMaxCount,
                             bool bDrawCurrentCount);

  // The generator of every offer's draw, made on first use and seeded from the clock.
  static SystemRandom& SharedRandom();

  EItemType m_eItemType = EItemType::None;
  // Stock limit; StaticInfo::InvalidId for unlimited.
  int32_t m_iMaxCount = StaticInfo::InvalidId;
  // Stock left; StaticInfo::InvalidId when unlimited.
  int32_t m_iCurrentCount = StaticInfo::InvalidId;
  // Chance from 0 to 1 that the offer stays when a shop rolls its offers.
  float m_fRate = 0.0f;
};

}  // namespace torvane
