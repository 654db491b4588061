#pragma once
// A dictionary that remembers the order in which keys were added. The save
// writes it as two parallel arrays (m_Keys, m_Values) in that order and reads
// the pairs back in the same order, so iteration order survives a round trip.

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace torvane {

template <class K, class V>
class SerializableDictionary {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  SerializableDictionary() = default;
  SerializableDictionary(const SerializableDictionary& other) : m_Entries(other.m_Entries) { Reindex(); }
  SerializableDictionary(SerializableDictionary&&) noexcept = default;
  SerializableDictionary& operator=(const SerializableDictionary& other) {
    // Keys are const, so the list is rebuilt rather than assigned element-wise.
    if (this != &other) *this = SerializableDictionary(other);
    return *this;
  }
  SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;

  // Adds the pair at the end; false (and nothing changed) when the key is there.
  bool Add(const K& key, V value) {
    if (m_Index.count(key) != 0) return false;
    m_Entries.emplace_back(key, std::move(value));
    m_Index.emplace(key, std::prev(m_Entries.end()));
    return true;
  }

  // The value under the key; a missing key is added at the end with V{}.
  V& operator[](const K& key) {
    auto found = m_Index.find(key);
    if (found != m_Index.end()) return found->second->second;
    m_Entries.emplace_back(key, V{});
    auto last = std::prev(m_Entries.end());
    m_Index.emplace(key, last);
    return last->second;
  }

  // The value under the key, or nullptr.
  V* Find(const K& key) {
    auto found = m_Index.find(key);
    return found == m_Index.end() ? nullptr : &found->second->second;
  }
  const V* Find(const K& key) const {
    auto found = m_Index.find(key);
    return found == m_Index.end() ? nullptr : &found->second->second;
  }

  bool ContainsKey(const K& key) const { return m_Index.count(key) != 0; }

  // Removes the pair; the others keep their order.
  bool Remove(const K& key) {
    auto found = m_Index.find(key);
    if (found == m_Index.end()) return false;
    m_Entries.erase(found->second);
    m_Index.erase(found);
    return true;
  }

  void Clear() {
    m_Entries.clear();
    m_Index.clear();
  }

  std::size_t Count() const { return m_Entries.size(); }
  bool Empty() const { return m_Entries.empty(); }

  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }

  // Equal when the same pairs come in the same order.
  friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
    return a.m_Entries == b.m_Entries;
  }

 private:
  void Reindex() {
    m_Index.clear();
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) m_Index.emplace(it->first, it);
  }

  std::list<value_type> m_Entries;
  std::unordered_map<K, iterator> m_Index;
};

}  // namespace torvane
