#include "sysex_buffer_factory.h"

#include <new>

#include "com_object.h"

namespace pontavo {
namespace {

static_assert(sizeof(void*) == sizeof(mfx::MfxBufferHandle), "a buffer's handle is its block's address");

HRESULT AsHresult(SysexBufferLedger::Result result) {
  switch (result) {
    case SysexBufferLedger::Result::Done:
      return S_OK;
    case SysexBufferLedger::Result::NoMemory:
      return E_OUTOFMEMORY;
    case SysexBufferLedger::Result::NotLive:
      break;
  }
  return E_INVALIDARG;
}

}  // namespace

uint32_t SysexBufferFactory::HeapBlocks::Allocate(uint32_t bytes) {
  return uint32_t(uintptr_t(HeapAlloc(GetProcessHeap(), 0, bytes)));
}

uint8_t* SysexBufferFactory::HeapBlocks::Address(uint32_t block) {
  return reinterpret_cast<uint8_t*>(uintptr_t(block));
}

void SysexBufferFactory::HeapBlocks::Free(uint32_t block) { HeapFree(GetProcessHeap(), 0, Address(block)); }

SysexBufferFactory& SysexBufferFactory::Instance() {
  // Built on first use and never destroyed: queues of any module may still
  // free buffers while the library's static objects are torn down.
  alignas(SysexBufferFactory) static unsigned char storage[sizeof(SysexBufferFactory)];
  static SysexBufferFactory* const factory = new (storage) SysexBufferFactory;
  return *factory;
}

HRESULT SysexBufferFactory::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxBufferFactory*>(this), iid, out, {mfx::IID_IMfxBufferFactory});
}

ULONG SysexBufferFactory::AddRef() { return ULONG(InterlockedIncrement(&refCount_)); }

ULONG SysexBufferFactory::Release() { return ULONG(InterlockedDecrement(&refCount_)); }

HRESULT SysexBufferFactory::Create(int32_t size, mfx::MfxBufferHandle* out) {
  if (!out) return E_POINTER;
  return AsHresult(ledger_.Create(size, out));
}

HRESULT SysexBufferFactory::Resize(mfx::MfxBufferHandle old, int32_t size, mfx::MfxBufferHandle* out) {
  if (!out) {
    uint8_t* data = nullptr;
    int32_t oldSize = 0;
    return ledger_.Data(old, &data, &oldSize) == SysexBufferLedger::Result::Done ? E_POINTER : E_INVALIDARG;
  }
  return AsHresult(ledger_.Resize(old, size, out));
}

HRESULT SysexBufferFactory::GetPointer(mfx::MfxBufferHandle buffer, void** data, int32_t* size) {
  if (!data || !size) return E_POINTER;
  uint8_t* bytes = nullptr;
  const HRESULT result = AsHresult(ledger_.Data(buffer, &bytes, size));
  if (result == S_OK) *data = bytes;
  return result;
}

HRESULT SysexBufferFactory::FreeBuffer(mfx::MfxBufferHandle buffer) { return AsHresult(ledger_.Free(buffer)); }

void SysexBufferFactory::Claim(mfx::MfxBufferHandle buffer, const void* queue) { ledger_.Claim(buffer, queue); }

HRESULT SysexBufferFactory::FreeOwnedBuffer(mfx::MfxBufferHandle buffer, const void* queue) {
  return AsHresult(ledger_.FreeOwned(buffer, queue));
}

}  // namespace pontavo
