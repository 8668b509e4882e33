#pragma once
// The event queue handed to a filter for one call. The first queue to hold
// a system-exclusive event's buffer owns it and frees it when destroyed; a
// handle it holds that another queue owns, or that is no longer live, it
// leaves alone.
#include "item_queue.h"
#include "mfx_interfaces.h"

namespace pontavo {

class PackedEventQueue : public mfx::IMfxEventQueue {
 public:
  PackedEventQueue() = default;
  virtual ~PackedEventQueue();
  PackedEventQueue(const PackedEventQueue&) = delete;
  PackedEventQueue& operator=(const PackedEventQueue&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Add(const mfx::MfxEvent* event) override;
  HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) override { return queue_.GetCount(count); }
  HRESULT STDMETHODCALLTYPE GetAt(int32_t index, mfx::MfxEvent* out) override { return queue_.GetAt(index, out); }
  HRESULT STDMETHODCALLTYPE GetBufferFactory(mfx::IMfxBufferFactory** out) override;

  // Adds an event the adapter made for this queue; when it cannot be
  // stored, the buffer it carries, which nothing else owns, is freed.
  HRESULT AddOrFree(const mfx::MfxEvent& event);

  const std::vector<mfx::MfxEvent>& events() const { return queue_.items(); }

 private:
  int32_t refCount_ = 1;
  ItemQueue<mfx::MfxEvent> queue_;
};

}  // namespace pontavo
