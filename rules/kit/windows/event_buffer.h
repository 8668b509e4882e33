#pragma once
// The event list's global-memory block: movable and shareable, so that it
// can be handed by handle to rule modules built separately.
#include <windows.h>

#include <cstdint>

namespace qv {

inline constexpr int32_t kEventBufferStep = 0xFA000;

// Frees a previous block, allocates kEventBufferStep bytes and locks them.
// Returns kEventBufferStep with base set, or 0 with no block kept.
int32_t AllocEventBuffer(HGLOBAL& handle, uint8_t*& base);
void FreeEventBuffer(HGLOBAL& handle);
// Reallocates the (unlocked) block to newSize; on failure frees it and
// clears the handle.
bool GrowEventBuffer(HGLOBAL& handle, SIZE_T newSize);

// The filter builder's working values between its appends.
struct EventListBuilder {
  HGLOBAL* events = nullptr;  // the filter's handle
  int32_t capacity = 0;
  int32_t used = 0;
  int32_t pendingTime = 0;
  uint8_t* base = nullptr;    // the locked block
  uint8_t* cursor = nullptr;  // base + used
  uint8_t payload[5] = {};
  int32_t payloadCount = 0;   // 2, 3 or 5
};

// Appends one record from the pending time and payload, growing the block
// when it is full: 0 = done, 1 = no memory (the block is then gone).
int AddEventRecord(EventListBuilder& builder);

}  // namespace qv
