#pragma once
// A set that walks its elements in the order they were added. The match's
// registries are sets of objects; a set hashed by address would walk them in
// an order that changes from run to run, and with it which clock fires first
// or which of two equally near items is picked. This one keeps runs
// repeatable. Add, Remove and Contains are constant time.

#include <cstddef>
#include <list>
#include <unordered_map>

namespace torvane {

template <class T>
class OrderedSet {
 public:
  using const_iterator = typename std::list<T>::const_iterator;

  OrderedSet() = default;
  OrderedSet(const OrderedSet& other) : m_pItems(other.m_pItems) { Reindex(); }
  OrderedSet& operator=(const OrderedSet& other) {
    if (this != &other) {
      m_pItems = other.m_pItems;
      Reindex();
    }
    return *this;
  }
  OrderedSet(OrderedSet&&) noexcept = default;
  OrderedSet& operator=(OrderedSet&&) noexcept = default;

  // Adds at the end; false (and nothing changed) when the element is there.
  bool Add(const T& value) {
    if (m_pIndex.count(value) != 0) return false;
    m_pItems.push_back(value);
    m_pIndex.emplace(value, std::prev(m_pItems.end()));
    return true;
  }
  // False when the element was not there.
  bool Remove(const T& value) {
    auto found = m_pIndex.find(value);
    if (found == m_pIndex.end()) return false;
    m_pItems.erase(found->second);
    m_pIndex.erase(found);
    return true;
  }
  bool Contains(const T& value) const { return m_pIndex.count(value) != 0; }
  void Clear() {
    m_pItems.clear();
    m_pIndex.clear();
  }

  std::size_t Count() const { return m_pItems.size(); }
  bool Empty() const { return m_pItems.empty(); }
  const_iterator begin() const { return m_pItems.begin(); }
  const_iterator end() const { return m_pItems.end(); }

 private:
  void Reindex() {
    m_pIndex.clear();
    for (auto it = m_pItems.begin(); it != m_pItems.end(); ++it) m_pIndex.emplace(*it, it);
  }

  std::list<T> m_pItems;
  std::unordered_map<T, typename std::list<T>::iterator> m_pIndex;
};

}  // namespace torvane
