/*
 * Keeps one process-wide table of order numbers by type, built on first use so static initialisers
 * in other files can fill it.
 */
#include "platform/ExecutionOrder.h"

#include <unordered_map>

#include "platform/Component.h"

namespace torvane {

namespace {
std::unordered_map<std::type_index, int>& Orders() {
  static std::unordered_map<std::type_index, int> s_pOrders;
  return s_pOrders;
}
}  // namespace

void SetExecutionOrder(std::type_index type, int iOrder) { Orders()[type] = iOrder; }

int ExecutionOrderOf(const Component& component) {
  const auto& orders = Orders();
  if (orders.empty()) return 0;
  // typeid gives the dynamic type, so a derived class does not inherit its base's order.
  const auto found = orders.find(typeid(component));
  return found == orders.end() ? 0 : found->second;
}

bool HasExecutionOrders() { return !Orders().empty(); }

}  // namespace torvane
