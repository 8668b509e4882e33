/*
 * Hands out heap blocks for system-exclusive data and keeps a set of the handles still in use. A
 * handle is looked up in that set before its memory is read, so stale or foreign handles are
 * refused by value alone. Create adds to the set, FreeBuffer removes from it, and every access to
 * it happens under one lock.
 */
#include "sysex_buffer_factory.h"

#include <cstring>
#include <new>

#include "com_object.h"

namespace pontavo {
namespace {

constexpr uint32_t kMagic = 0x4278664D;  // "MfxB"
constexpr uint32_t kFreed = 0xDDDDDDDD;

// Sits directly before the data, so Block(handle) + 1 is the first data byte.
struct BlockHeader {
  uint32_t magic;
  int32_t size;
};
static_assert(sizeof(BlockHeader) == 8, "a buffer's data starts at byte 8");

BlockHeader* Block(mfx::MfxBufferHandle buffer) { return reinterpret_cast<BlockHeader*>(uintptr_t(buffer)); }

}  // namespace

// A critical section may be entered again by the thread that holds it; Resize relies on this when
// it calls GetPointer and Create.
struct SysexBufferFactory::Lock {
  explicit Lock(CRITICAL_SECTION& section) : section(section) { EnterCriticalSection(&section); }
  ~Lock() { LeaveCriticalSection(&section); }
  CRITICAL_SECTION& section;
};

SysexBufferFactory& SysexBufferFactory::Instance() {
  // Built on first use and never destroyed: queues of any module may still
  // free buffers while the library's static objects are torn down.
  alignas(SysexBufferFactory) static unsigned char storage[sizeof(SysexBufferFactory)];
  static SysexBufferFactory* const factory = new (storage) SysexBufferFactory;
  return *factory;
}

SysexBufferFactory::SysexBufferFactory() { InitializeCriticalSection(&guard_); }

HRESULT SysexBufferFactory::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxBufferFactory*>(this), iid, out, {mfx::IID_IMfxBufferFactory});
}

ULONG SysexBufferFactory::AddRef() { return ULONG(InterlockedIncrement(&refCount_)); }

// Only counts: reaching zero or below destroys nothing.
ULONG SysexBufferFactory::Release() { return ULONG(InterlockedDecrement(&refCount_)); }

bool SysexBufferFactory::IsLive(mfx::MfxBufferHandle buffer) const {
  // The set is asked first; the magic is read only from a block known to be allocated.
  return live_.count(buffer) && Block(buffer)->magic == kMagic;
}

HRESULT SysexBufferFactory::Create(int32_t size, mfx::MfxBufferHandle* out) {
  if (!out) return E_POINTER;
  *out = 0;
  // A negative size would make a block smaller than its header.
  if (size < 0) return E_OUTOFMEMORY;
  auto* block = static_cast<BlockHeader*>(HeapAlloc(GetProcessHeap(), 0, sizeof(BlockHeader) + size_t(size)));
  if (!block) return E_OUTOFMEMORY;
  *block = BlockHeader{kMagic, size};
  const auto handle = mfx::MfxBufferHandle(uintptr_t(block));
  {
    Lock lock(guard_);
    // An exception must not cross the COM boundary, and a block missing from the set could never
    // be freed.
    try {
      live_.insert(handle);
    } catch (const std::bad_alloc&) {
      HeapFree(GetProcessHeap(), 0, block);
      return E_OUTOFMEMORY;
    }
  }
  *out = handle;
  return S_OK;
}

HRESULT SysexBufferFactory::Resize(mfx::MfxBufferHandle old, int32_t size, mfx::MfxBufferHandle* out) {
  Lock lock(guard_);  // the old block stays live while it is copied
  void* oldData = nullptr;
  int32_t oldSize = 0;
  if (GetPointer(old, &oldData, &oldSize) != S_OK) {
    if (out) *out = 0;
    return E_INVALIDARG;
  }
  const HRESULT made = Create(size, out);
  // A null out ends here with E_POINTER, so *out below is a fresh block.
  if (made != S_OK) return made;
  // Copies the smaller size: from 6 to 3 bytes copies 3, from 6 to 8 copies 6 and leaves the last
  // 2 unset. The old buffer stays the caller's to free.
  std::memcpy(Block(*out) + 1, oldData, size_t(oldSize < size ? oldSize : size));
  return S_OK;
}

HRESULT SysexBufferFactory::GetPointer(mfx::MfxBufferHandle buffer, void** data, int32_t* size) {
  if (!data || !size) return E_POINTER;
  Lock lock(guard_);
  if (!IsLive(buffer)) return E_INVALIDARG;
  *data = Block(buffer) + 1;
  *size = Block(buffer)->size;
  return S_OK;
}

HRESULT SysexBufferFactory::FreeBuffer(mfx::MfxBufferHandle buffer) {
  Lock lock(guard_);
  // Erasing first makes a second call with the same handle fail before the block is touched.
  if (!live_.erase(buffer)) return E_INVALIDARG;
  Block(buffer)->magic = kFreed;
  HeapFree(GetProcessHeap(), 0, Block(buffer));
  return S_OK;
}

}  // namespace pontavo
