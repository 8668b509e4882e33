#pragma once
// The copies a queue holds, in the order they were added. Filters read by
// index, so an item is found without walking anything; a copy that cannot
// be stored is a result, never an exception.
#include <windows.h>

#include <cstdint>

#include <new>
#include <vector>

namespace pontavo {

template <typename Item>
class ItemQueue {
 public:
  HRESULT Add(const Item* item) {
    if (!item) return E_POINTER;
    try {
      items_.push_back(*item);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  HRESULT GetCount(int32_t* count) const {
    if (!count) return E_POINTER;
    *count = int32_t(items_.size());
    return S_OK;
  }
  HRESULT GetAt(int32_t index, Item* out) const {
    if (!out || index < 0 || size_t(index) >= items_.size()) return E_UNEXPECTED;
    *out = items_[size_t(index)];
    return S_OK;
  }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace pontavo
