#pragma once
// The module's one buffer factory: it makes the system-exclusive payloads
// that travel in MFX events, on the process heap, each handle the block's
// 32-bit address. Every module and every host thread shares it; the
// queues that hold a buffer free it through it, its owner alone. It is
// never destroyed.
#include <windows.h>

#include "mfx_interfaces.h"
#include "sysex_buffer_ledger.h"

namespace pontavo {

class SysexBufferFactory : public mfx::IMfxBufferFactory {
 public:
  static SysexBufferFactory& Instance();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Create(int32_t size, mfx::MfxBufferHandle* out) override;
  HRESULT STDMETHODCALLTYPE Resize(mfx::MfxBufferHandle old, int32_t size, mfx::MfxBufferHandle* out) override;
  HRESULT STDMETHODCALLTYPE GetPointer(mfx::MfxBufferHandle buffer, void** data, int32_t* size) override;

  // Frees a live buffer once; a handle already freed is refused unread.
  HRESULT FreeBuffer(mfx::MfxBufferHandle buffer);
  // A queue that holds the buffer: the first to hold it owns it.
  void Claim(mfx::MfxBufferHandle buffer, const void* queue);
  // What a queue frees as it goes: only a buffer it owns.
  HRESULT FreeOwnedBuffer(mfx::MfxBufferHandle buffer, const void* queue);
  LONG refCount() const { return refCount_; }

 private:
  class HeapBlocks : public SysexBlockAllocator {
   public:
    uint32_t Allocate(uint32_t bytes) override;
    uint8_t* Address(uint32_t block) override;
    void Free(uint32_t block) override;
  };

  SysexBufferFactory() = default;

  volatile LONG refCount_ = 0;
  HeapBlocks blocks_;
  SysexBufferLedger ledger_{blocks_};
};

}  // namespace pontavo
