#include "global_memory_stream.h"

#include <cstring>

#include "com_object.h"

namespace pontavo {
namespace {

class GlobalBlocks : public StreamBlockAllocator {
 public:
  uint8_t* Allocate(int32_t bytes) override {
    return static_cast<uint8_t*>(GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE, SIZE_T(bytes)));
  }
  bool ResizeInPlace(uint8_t* block, int32_t bytes) override {
    // A fixed block reallocated without GMEM_MOVEABLE stays where it is or fails.
    return GlobalReAlloc(block, SIZE_T(bytes), 0) == block;
  }
  void Free(uint8_t* block) override { GlobalFree(block); }
};

GlobalBlocks g_blocks;

FILETIME Now() {
  FILETIME now;
  CoFileTimeNow(&now);
  return now;
}

}  // namespace

GlobalMemoryStream::GlobalMemoryStream() : core_(g_blocks) {
  creationTime_ = modificationTime_ = accessTime_ = Now();
}

HRESULT GlobalMemoryStream::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<IStream*>(this), iid, out, {IID_ISequentialStream, IID_IStream});
}

ULONG GlobalMemoryStream::Release() { return ReleasePlainCount(this, refCount_); }

HRESULT GlobalMemoryStream::Read(void* destination, ULONG length, ULONG* read) {
  accessTime_ = Now();
  if (read) *read = 0;
  if (!destination) return S_OK;
  const int32_t n = core_.Read(destination, length);
  if (read) *read = ULONG(n);
  return S_OK;
}

HRESULT GlobalMemoryStream::Write(const void* source, ULONG length, ULONG* written) {
  accessTime_ = modificationTime_ = Now();
  uint32_t count = 0;
  const bool stored = core_.Write(source, length, &count);
  if (written) *written = count;
  return stored ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT GlobalMemoryStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) {
  accessTime_ = Now();
  const int64_t at = core_.Seek(offset.QuadPart, int(origin));
  if (position) position->QuadPart = ULONGLONG(at);  // widened with its sign
  return S_OK;
}

HRESULT GlobalMemoryStream::SetSize(ULARGE_INTEGER size) {
  accessTime_ = Now();
  return core_.SetSize(size.QuadPart) ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT GlobalMemoryStream::Stat(STATSTG* record, DWORD) {
  if (!record) return STG_E_INVALIDPOINTER;
  std::memset(record, 0, sizeof *record);
  record->type = STGTY_STREAM;
  record->cbSize.QuadPart = ULONGLONG(core_.size());
  record->mtime = modificationTime_;
  record->ctime = creationTime_;
  record->atime = accessTime_;
  return S_OK;
}

HRESULT GlobalMemoryStream::Clone(IStream** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

}  // namespace pontavo
