#pragma once
// Owning pointer to a definition record. The deleter is captured where the
// record is made (std::make_unique<GunInitial>() converts to
// RecordPtr<ItemInitial>), so a dictionary of records can be declared,
// emptied and destroyed where the record type is only forward-declared.

#include <cassert>
#include <memory>
#include <type_traits>

namespace torvane {

template <class Base>
class RecordDeleter {
 public:
  RecordDeleter() = default;
  // Deletes as the type the record was made with, derived records included.
  template <class T, class = std::enable_if_t<std::is_convertible_v<T*, Base*>>>
  RecordDeleter(std::default_delete<T>) noexcept  // NOLINT: implicit, so make_unique results convert
      : m_pDelete(+[](Base* p) noexcept { delete static_cast<T*>(p); }) {}

  void operator()(Base* p) const noexcept {
    // A record put in by raw pointer has no deleter; make it with make_unique.
    assert(!p || m_pDelete);
    if (p && m_pDelete) m_pDelete(p);
  }

 private:
  void (*m_pDelete)(Base*) noexcept = nullptr;
};

template <class T>
using RecordPtr = std::unique_ptr<T, RecordDeleter<T>>;

}  // namespace torvane
