#pragma once
// The live-input queue handed to a filter's OnInput for one call.
#include "item_queue.h"
#include "mfx_interfaces.h"

namespace pontavo {

class ShortMessageQueue : public mfx::IMfxDataQueue {
 public:
  ShortMessageQueue() = default;
  virtual ~ShortMessageQueue() = default;
  ShortMessageQueue(const ShortMessageQueue&) = delete;
  ShortMessageQueue& operator=(const ShortMessageQueue&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Add(const mfx::MfxDataItem* item) override { return queue_.Add(item); }
  HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) override { return queue_.GetCount(count); }
  HRESULT STDMETHODCALLTYPE GetAt(int32_t index, mfx::MfxDataItem* out) override {
    return queue_.GetAt(index, out);
  }

  const std::vector<mfx::MfxDataItem>& items() const { return queue_.items(); }

 private:
  int32_t refCount_ = 1;
  ItemQueue<mfx::MfxDataItem> queue_;
};

}  // namespace pontavo
