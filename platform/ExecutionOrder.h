#pragma once
// Order of the wake and start passes by component type. When a scene loads,
// its top objects wake in the order of the earliest type they hold, and each
// start pass runs the queued starts by type order; lower runs first, types
// without an order count as 0, and equal ones keep the scene's order.
//
// Set once per type at static initialisation:
//   const ExecutionOrder<Match> Match::s_Order{-100};

#include <typeindex>

namespace torvane {

class Component;

void SetExecutionOrder(std::type_index type, int iOrder);
int ExecutionOrderOf(const Component& component);
// Whether any type has an order; passes skip the sorting when none has.
bool HasExecutionOrders();

template <class T>
struct ExecutionOrder {
  explicit ExecutionOrder(int iOrder) { SetExecutionOrder(typeid(T), iOrder); }
};

}  // namespace torvane
