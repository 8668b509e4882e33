#pragma once
// The temporary stream through which a filter's state passes to and from
// the host: a shareable, fixed global memory block.
#include <objbase.h>

#include "memory_stream_core.h"

namespace pontavo {

class GlobalMemoryStream : public IStream {
 public:
  GlobalMemoryStream();
  virtual ~GlobalMemoryStream() = default;
  GlobalMemoryStream(const GlobalMemoryStream&) = delete;
  GlobalMemoryStream& operator=(const GlobalMemoryStream&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Read(void* destination, ULONG length, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* source, ULONG length, ULONG* written) override;
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* record, DWORD flag) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** out) override;

  void Rewind() { core_.Rewind(); }
  const uint8_t* data() const { return core_.data(); }
  int32_t size() const { return core_.size(); }
  int32_t capacity() const { return core_.capacity(); }

 private:
  int32_t refCount_ = 1;
  MemoryStreamCore core_;
  FILETIME creationTime_, modificationTime_, accessTime_;
};

}  // namespace pontavo
