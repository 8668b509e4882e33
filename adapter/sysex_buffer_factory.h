#pragma once
// The module's one buffer factory: it owns the system-exclusive payloads
// that travel in MFX events. A handle is the block's 32-bit address. Every
// module and every host thread shares it, so its set of live blocks is
// guarded; it is never destroyed.
#include <windows.h>

#include <unordered_set>

#include "mfx_interfaces.h"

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
  LONG refCount() const { return refCount_; }

 private:
  SysexBufferFactory();
  struct Lock;
  bool IsLive(mfx::MfxBufferHandle buffer) const;  // under the lock

  volatile LONG refCount_ = 0;
  mutable CRITICAL_SECTION guard_;
  std::unordered_set<mfx::MfxBufferHandle> live_;
};

}  // namespace pontavo
