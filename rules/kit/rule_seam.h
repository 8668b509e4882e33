#pragma once
// What rule code needs of the platform: the list block's lock, its release
// when the list is full or its growth, the C runtime's random generator and
// private work buffers. The algorithms reach the platform only through this, so that they
// run natively in tests over a fake block and a scripted generator.
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr int kRandomMax = 32767;

class RuleSeam {
 public:
  // Locks the list block: its base address, or null when it cannot be locked.
  virtual uint8_t* LockList() = 0;
  virtual void UnlockList() = 0;
  // Frees the block of a full list (still locked) and clears the caller's
  // handle: the list is gone for the filter too.
  virtual void FreeList() = 0;
  // Grows the locked block of a full list to `bytes`, its records and its
  // lock kept: the new base (the block may have moved, so nothing may hold
  // an address into it across this) and, in capacity, the block's real
  // size. Null when it cannot grow: the block is then freed and the
  // caller's handle cleared, as by FreeList.
  virtual uint8_t* GrowList(size_t bytes, int32_t& capacity) = 0;
  // Seeds the generator from the calendar time in seconds.
  virtual void SeedRandom() = 0;
  // One draw, 0 to kRandomMax.
  virtual int Random() = 0;
  // A private buffer that lives at most for this call; null without memory.
  virtual void* AllocateWork(size_t bytes) = 0;
  virtual void FreeWork(void* buffer) = 0;

 protected:
  ~RuleSeam() = default;
};

}  // namespace qv
