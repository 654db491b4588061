#pragma once
// Price records of the shops, each under its own preference key: per town a
// price factor drawn once, per town and item the price rate after the last
// trade and the moment that rate stops holding. Towns and items are passed as
// their integer values. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/Singleton.h"

namespace torvane {

class ShopRecord : public Singleton<ShopRecord> {
 public:
  static constexpr float MinShopFactor = 0.4f;
  static constexpr float MaxShopFactor = 1.6f;
  static constexpr float MinItemRate = 0.6f;
  static constexpr float MaxItemRate = 1.4f;
  // Change of the factor and of the rate per item traded.
  static constexpr float RatePerItem = 0.005f;
  // How long a trade's rate holds.
  static constexpr double RateHoldSeconds = 300.0;

  // "P{town}", "R{town}_{item}", "T{town}_{item}".
  static std::string FactorKey(int32_t iTown);
  static std::string RateKey(int32_t iTown, int32_t iItem);
  static std::string HoldKey(int32_t iTown, int32_t iItem);

  // Draws the town's factor uniformly from 0.4..1.6 and stores it, unless it
  // is stored already or was drawn earlier in this run.
  static void EnsureShopFactor(int32_t iTown);
  // The stored factor; 0 when there is none.
  static float GetShopFactor(int32_t iTown);
  // The price multiplier of the item in the town: the held rate of the last
  // trade while it holds, else the town's sale rate of the item, else 1;
  // times the town factor.
  static float GetItemRate(int32_t iTown, int32_t iItem);
  // Factor + count x 0.005, held to 0.4..1.6, stored.
  static void AdjustShopFactor(int32_t iTown, int32_t iCount);
  // After a trade of count items: the rate moves by count x 0.005 (held to
  // 0.6..1.4) and holds for 300 s, and the town factor moves the same way.
  static void RecordTrade(int32_t iTown, int32_t iItem, int32_t iCount);
  // Cargo may only be traded for what the match's food dealer sells; any
  // item may be traded where there is no food dealer.
  static bool IsItemTradable(int32_t iItem);

  // Towns whose factor was drawn in this run.
  static inline std::unordered_set<int32_t> m_pCreatedFactorSet;

 private:
  friend class Singleton<ShopRecord>;
  ShopRecord() = default;
};

}  // namespace torvane
