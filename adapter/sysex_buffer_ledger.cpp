/*
 * Keeps a map from each live handle to its owner and takes one lock in every public call. Creation
 * writes an eight-byte header, magic then size, and enters the handle; later calls consult the map
 * before they touch a block. An owner is set once by a claim, and both ways of freeing end in the
 * same private release.
 */
#include "sysex_buffer_ledger.h"

#include <cstring>
#include <new>

namespace pontavo {
namespace {

void PutWord(uint8_t* at, uint32_t value) { std::memcpy(at, &value, 4); }

uint32_t Word(const uint8_t* at) {
  uint32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

}  // namespace

SysexBufferLedger::Result SysexBufferLedger::Create(int32_t size, Handle* out) {
  std::lock_guard<std::mutex> hold(lock_);
  return CreateLocked(size, out);
}

SysexBufferLedger::Result SysexBufferLedger::CreateLocked(int32_t size, Handle* out) {
  *out = 0;
  // A negative size would make a block smaller than its header.
  if (size < 0) return Result::NoMemory;
  // The sum cannot wrap: the largest size, 2^31 - 1, plus 8 still fits 32 unsigned bits.
  const Handle block = blocks_.Allocate(kHeaderSize + uint32_t(size));
  if (!block) return Result::NoMemory;
  // Entering the handle may itself run out of memory; the block then goes back, since no map entry
  // would lead to it.
  try {
    live_.emplace(block, nullptr);
  } catch (const std::bad_alloc&) {
    blocks_.Free(block);
    return Result::NoMemory;
  }
  uint8_t* header = blocks_.Address(block);
  PutWord(header, kMagic);
  PutWord(header + 4, uint32_t(size));
  *out = block;
  return Result::Done;
}

uint8_t* SysexBufferLedger::LiveBlock(Handle buffer) {
  // The map is asked first, so an unknown handle is never turned into an address and read.
  if (!live_.count(buffer)) return nullptr;
  uint8_t* header = blocks_.Address(buffer);
  return Word(header) == kMagic ? header : nullptr;
}

SysexBufferLedger::Result SysexBufferLedger::Resize(Handle old, int32_t size, Handle* out) {
  std::lock_guard<std::mutex> hold(lock_);  // the old buffer stays live while it is copied
  *out = 0;
  if (!LiveBlock(old)) return Result::NotLive;
  // The lock is already held and std::mutex is not recursive, so calling Create here would lock
  // twice.
  const Result made = CreateLocked(size, out);
  if (made != Result::Done) return made;
  const uint8_t* from = blocks_.Address(old);
  const int32_t oldSize = int32_t(Word(from + 4));
  // Copies the smaller of both sizes: 6 bytes resized to 3 copy 3, resized to 8 copy 6, and the
  // last 2 are not written here.
  std::memcpy(blocks_.Address(*out) + kHeaderSize, from + kHeaderSize, size_t(oldSize < size ? oldSize : size));
  return Result::Done;
}

SysexBufferLedger::Result SysexBufferLedger::Data(Handle buffer, uint8_t** data, int32_t* size) {
  std::lock_guard<std::mutex> hold(lock_);
  uint8_t* header = LiveBlock(buffer);
  if (!header) return Result::NotLive;
  *data = header + kHeaderSize;
  *size = int32_t(Word(header + 4));
  return Result::Done;
}

void SysexBufferLedger::Claim(Handle buffer, Owner queue) {
  std::lock_guard<std::mutex> hold(lock_);
  auto held = live_.find(buffer);
  if (held != live_.end() && !held->second) held->second = queue;
}

SysexBufferLedger::Result SysexBufferLedger::Free(Handle buffer) {
  std::lock_guard<std::mutex> hold(lock_);
  auto held = live_.find(buffer);
  if (held == live_.end()) return Result::NotLive;
  Release(held);
  return Result::Done;
}

SysexBufferLedger::Result SysexBufferLedger::FreeOwned(Handle buffer, Owner queue) {
  std::lock_guard<std::mutex> hold(lock_);
  auto held = live_.find(buffer);
  // A null queue is refused first, because it would otherwise equal the null owner of an unclaimed
  // buffer.
  if (!queue || held == live_.end() || held->second != queue) return Result::NotLive;
  Release(held);
  return Result::Done;
}

void SysexBufferLedger::Release(std::unordered_map<Handle, Owner>::iterator buffer) {
  // The handle is copied out because erasing invalidates the iterator. The freed mark must be
  // written while the block is still held; after Free it may belong to someone else.
  const Handle block = buffer->first;
  live_.erase(buffer);
  PutWord(blocks_.Address(block), kFreed);
  blocks_.Free(block);
}

size_t SysexBufferLedger::liveCount() {
  std::lock_guard<std::mutex> hold(lock_);
  return live_.size();
}

}  // namespace pontavo
