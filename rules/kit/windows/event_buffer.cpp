#include "event_buffer.h"

#include <cstring>

#include "event_record.h"

namespace qv {

int32_t AllocEventBuffer(HGLOBAL& handle, uint8_t*& base) {
  if (handle) FreeEventBuffer(handle);
  base = nullptr;
  handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, kEventBufferStep);
  if (!handle) return 0;
  base = static_cast<uint8_t*>(GlobalLock(handle));
  if (!base) {
    FreeEventBuffer(handle);
    return 0;
  }
  return kEventBufferStep;
}

void FreeEventBuffer(HGLOBAL& handle) {
  if (handle) GlobalFree(handle);
  handle = nullptr;
}

bool GrowEventBuffer(HGLOBAL& handle, SIZE_T newSize) {
  HGLOBAL grown = GlobalReAlloc(handle, newSize, GMEM_MOVEABLE);
  if (!grown) {
    FreeEventBuffer(handle);
    return false;
  }
  handle = grown;
  return true;
}

int AddEventRecord(EventListBuilder& b) {
  if (b.used >= b.capacity) {
    GlobalUnlock(*b.events);
    // Eight bytes of slack beyond the new capacity, as the block has always had.
    if (!GrowEventBuffer(*b.events, SIZE_T(b.capacity) + kEventBufferStep + 8)) {
      b.base = b.cursor = nullptr;
      return 1;
    }
    b.base = static_cast<uint8_t*>(GlobalLock(*b.events));
    if (!b.base) {
      FreeEventBuffer(*b.events);
      b.cursor = nullptr;
      return 1;
    }
    b.capacity += kEventBufferStep;
    b.cursor = b.base + b.used;
  }
  const EventRecord record = MakeFromPayload(uint32_t(b.pendingTime), b.payload, b.payloadCount);
  std::memcpy(b.cursor, &record, sizeof record);
  b.cursor += sizeof record;
  b.used += sizeof record;
  return 0;
}

}  // namespace qv
