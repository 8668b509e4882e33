#pragma once
// The arithmetic of the in-memory state stream: a block of `capacity`
// bytes grown in steps of 4096, the end of the data written (`size`) and a
// position, all within 2^31 - 1 bytes. Sizes are computed in 64 bits, so a
// request beyond that limit is refused and changes nothing; a block that
// cannot grow leaves the stream empty; new block bytes read as zeros.
// The block itself comes from an allocator seam.
#include <cstdint>

namespace pontavo {

class StreamBlockAllocator {
 public:
  virtual uint8_t* Allocate(int32_t bytes) = 0;
  // Grows or shrinks the block where it lies; false when it cannot.
  virtual bool ResizeInPlace(uint8_t* block, int32_t bytes) = 0;
  virtual void Free(uint8_t* block) = 0;

 protected:
  ~StreamBlockAllocator() = default;
};

enum class StreamSeekOrigin { Set = 0, Current = 1, End = 2 };

class MemoryStreamCore {
 public:
  static constexpr int32_t kCapacityStep = 4096;

  explicit MemoryStreamCore(StreamBlockAllocator& allocator) : allocator_(allocator) {}
  ~MemoryStreamCore() { Empty(); }
  MemoryStreamCore(const MemoryStreamCore&) = delete;
  MemoryStreamCore& operator=(const MemoryStreamCore&) = delete;

  // Bytes copied from the position on; the position moves past them.
  int32_t Read(void* destination, uint32_t length);
  // False (the medium is full) when the data would pass the limit, nothing
  // changed, or when the block could not grow, the stream then empty.
  bool Write(const void* source, uint32_t length, uint32_t* written);
  // Only the low 32 bits of the offset count; the end is as far as it goes.
  int64_t Seek(int64_t offset, int origin);
  // False, nothing changed, for a size beyond the limit.
  bool SetSize(uint64_t newSize);
  void Rewind() { position_ = 0; }

  const uint8_t* data() const { return data_; }
  int32_t size() const { return size_; }
  int32_t capacity() const { return capacity_; }
  int32_t position() const { return position_; }

 private:
  bool Grow(int32_t atLeast);
  void Empty();

  StreamBlockAllocator& allocator_;
  uint8_t* data_ = nullptr;
  int32_t capacity_ = 0;
  int32_t size_ = 0;
  int32_t position_ = 0;
};

}  // namespace pontavo
