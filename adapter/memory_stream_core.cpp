/*
 * Keeps a growable byte block with an end and a position, reading and writing at the position and
 * zero-filling what it adds. Write and SetSize go through Grow, which may move the block, and a
 * failed growth goes through Empty back to the starting state.
 */
#include "memory_stream_core.h"

#include <cstring>

namespace pontavo {
namespace {

constexpr int64_t kLimit = 0x7FFFFFFF;

}  // namespace

int32_t MemoryStreamCore::Read(void* destination, uint32_t length) {
  if (!data_ || position_ < 0) return 0;
  int64_t n = length;
  // Clips at the end: size 100, position 90 and length 20 give 10 bytes. The 64-bit sum cannot
  // wrap for large lengths. A position past the end is pulled back to it.
  if (int64_t(position_) + length > size_) {
    n = int64_t(size_) - position_;
    if (n <= 0) {
      position_ = size_;
      return 0;
    }
  }
  std::memcpy(destination, data_ + position_, size_t(n));
  position_ += int32_t(n);
  return int32_t(n);
}

bool MemoryStreamCore::Write(const void* source, uint32_t length, uint32_t* written) {
  if (written) *written = 0;
  if (!source) return true;
  const int64_t end = int64_t(position_) + length;
  if (end > kLimit) return false;
  // A position beyond the end leaves a gap that reads as zeros, because Grow clears new bytes.
  const int32_t newSize = end > size_ ? int32_t(end) : size_;
  if (newSize > capacity_ && !Grow(newSize)) return false;
  size_ = newSize;
  if (data_ && position_ >= 0 && length != 0) {
    std::memcpy(data_ + position_, source, length);
    position_ += int32_t(length);
    if (position_ > size_) size_ = position_;
    if (written) *written = length;
  }
  return true;
}

int64_t MemoryStreamCore::Seek(int64_t offset, int origin) {
  const int32_t low = int32_t(uint32_t(uint64_t(offset)));
  switch (origin) {
    case int(StreamSeekOrigin::Set):
      position_ = low;
      break;
    case int(StreamSeekOrigin::Current):
      position_ = int32_t(uint32_t(position_) + uint32_t(low));
      break;
    case int(StreamSeekOrigin::End): {
      const int64_t at = int64_t(size_) + low;
      // With size 100, an offset of -20 lands on 80 and +5 stays at 100.
      position_ = at > size_ ? size_ : int32_t(at < INT32_MIN ? INT32_MIN : at);
      break;
    }
    default:
      break;
  }
  return position_;
}

bool MemoryStreamCore::SetSize(uint64_t newSize) {
  if (newSize > uint64_t(kLimit)) return false;
  if (newSize == 0) {
    Empty();
    return true;
  }
  // Reserves capacity; size_ remains the end of the written data.
  Grow(int32_t(newSize));  // a block that cannot grow leaves the stream empty
  return true;
}

bool MemoryStreamCore::Grow(int32_t atLeast) {
  int64_t capacity = capacity_ > kCapacityStep ? capacity_ : kCapacityStep;
  while (capacity < atLeast) capacity += kCapacityStep;
  // A request for 5000 bytes steps from 4096 to 8192. Counting in 64 bits lets the last step pass
  // the limit before it is cut back here.
  if (capacity > kLimit) capacity = kLimit;
  const int32_t grown = int32_t(capacity);
  if (!data_) {
    data_ = allocator_.Allocate(grown);
    if (!data_) {
      Empty();
      return false;
    }
    std::memset(data_, 0, size_t(grown));
  } else if (grown != capacity_) {
    if (!allocator_.ResizeInPlace(data_, grown)) {
      uint8_t* moved = allocator_.Allocate(grown);
      if (!moved) {
        Empty();
        return false;
      }
      // Copies the old capacity before the old block is freed; capacity_ must keep its old value
      // until the fill below has used it.
      std::memcpy(moved, data_, size_t(capacity_));
      allocator_.Free(data_);
      data_ = moved;
    }
    std::memset(data_ + capacity_, 0, size_t(grown - capacity_));
  }
  capacity_ = grown;
  return true;
}

void MemoryStreamCore::Empty() {
  if (data_) allocator_.Free(data_);
  data_ = nullptr;
  capacity_ = size_ = position_ = 0;
}

}  // namespace pontavo
