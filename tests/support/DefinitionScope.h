#pragma once
// Definitions a test puts into one of the game's definition dictionaries
// (StaticInfo::m_pItemInitialData and the like), taken out again when the
// scope ends or Restore is called, with the definitions they replaced put
// back. Header-only: only the game's test binaries include it.
//
//   test::DefinitionScope<EItemType, ItemInitial> items{StaticInfo::Instance().m_pItemInitialData};
//   items.Define(EItemType::AK47).m_fAttack = 10.0f;

#include <memory>
#include <utility>
#include <vector>

#include "core/RecordPtr.h"
#include "platform/SerializableDictionary.h"

namespace torvane::test {

template <class K, class T>
class DefinitionScope {
 public:
  using Dictionary = SerializableDictionary<K, RecordPtr<T>>;

  explicit DefinitionScope(Dictionary& data) : m_pData(&data) {}
  ~DefinitionScope() { Restore(); }
  DefinitionScope(const DefinitionScope&) = delete;
  DefinitionScope& operator=(const DefinitionScope&) = delete;

  // A fresh definition under the key, made from the arguments; a key defined
  // again in the same scope replaces the test's own earlier definition.
  template <class... Args>
  T& Define(const K& key, Args&&... args) {
    if (!Owns(key)) {
      if (RecordPtr<T>* pOld = m_pData->Find(key)) m_pStash.emplace_back(key, std::move(*pOld));
      m_pKeys.push_back(key);
    }
    m_pData->Remove(key);
    auto pRecord = std::make_unique<T>(std::forward<Args>(args)...);
    T& record = *pRecord;
    m_pData->Add(key, std::move(pRecord));
    return record;
  }

  // Takes the test's definitions out and puts the replaced ones back.
  void Restore() {
    for (const K& key : m_pKeys) m_pData->Remove(key);
    for (auto& [key, pRecord] : m_pStash) m_pData->Add(key, std::move(pRecord));
    m_pKeys.clear();
    m_pStash.clear();
  }

 private:
  bool Owns(const K& key) const {
    for (const K& k : m_pKeys)
      if (k == key) return true;
    return false;
  }

  Dictionary* m_pData;
  std::vector<K> m_pKeys;
  std::vector<std::pair<K, RecordPtr<T>>> m_pStash;
};

}  // namespace torvane::test
