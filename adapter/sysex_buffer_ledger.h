#pragma once
// The live system-exclusive buffers and the queue that owns each. A buffer
// is a block holding the magic "MfxB", its data size and the data; its
// handle names the block, and the allocator may hand the same handle out
// again the moment a block is freed. So a buffer is freed by its owner
// only, the first queue that held it while it was live: a second queue
// holding the same handle, gone earlier or later, frees nothing, even when
// another thread has meanwhile been given a new buffer under that handle.
// Pure; one lock guards it, as every module and host thread shares it.
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace pontavo {

// Where the buffers' blocks come from.
class SysexBlockAllocator {
 public:
  // A block of at least `bytes`, by its handle; 0 when none can be had.
  virtual uint32_t Allocate(uint32_t bytes) = 0;
  virtual uint8_t* Address(uint32_t block) = 0;
  virtual void Free(uint32_t block) = 0;

 protected:
  ~SysexBlockAllocator() = default;
};

class SysexBufferLedger {
 public:
  using Handle = uint32_t;
  using Owner = const void*;
  enum class Result { Done, NoMemory, NotLive };

  static constexpr uint32_t kMagic = 0x4278664D;  // "MfxB"
  static constexpr uint32_t kFreed = 0xDDDDDDDD;
  static constexpr uint32_t kHeaderSize = 8;

  explicit SysexBufferLedger(SysexBlockAllocator& blocks) : blocks_(blocks) {}
  SysexBufferLedger(const SysexBufferLedger&) = delete;
  SysexBufferLedger& operator=(const SysexBufferLedger&) = delete;

  // A new buffer of `size` data bytes, owned by no queue yet; `out` 0 on failure.
  Result Create(int32_t size, Handle* out);
  // A new buffer with the front of the old one's data; the old one stays.
  Result Resize(Handle old, int32_t size, Handle* out);
  Result Data(Handle buffer, uint8_t** data, int32_t* size);
  // A queue holds the buffer: it becomes the owner of a live buffer that has none.
  void Claim(Handle buffer, Owner queue);
  // Frees a live buffer, whoever owns it.
  Result Free(Handle buffer);
  // Frees the buffer only when `queue` owns it.
  Result FreeOwned(Handle buffer, Owner queue);
  size_t liveCount();

 private:
  // Each with the lock held.
  Result CreateLocked(int32_t size, Handle* out);
  uint8_t* LiveBlock(Handle buffer);
  void Release(std::unordered_map<Handle, Owner>::iterator buffer);

  SysexBlockAllocator& blocks_;
  std::mutex lock_;
  std::unordered_map<Handle, Owner> live_;  // each live buffer and its owner, none at first
};

}  // namespace pontavo
