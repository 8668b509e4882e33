/*
 * Implements the stream over a byte vector with one position shared by Read, Write and Seek. Calls
 * are counted even when they are told to fail, and a failing call moves no data.
 */
#include "test_stream.h"

#include <algorithm>
#include <cstring>

namespace qvtest {

HRESULT TestStream::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_ISequentialStream) && !IsEqualIID(iid, IID_IStream))
    return E_NOINTERFACE;
  *out = static_cast<IStream*>(this);
  AddRef();
  return S_OK;
}

HRESULT TestStream::Read(void* data, ULONG size, ULONG* read) {
  if (read) *read = 0;
  // The count is at least 1 here, so a failReadCall of 0 never fails.
  if (++readCalls == failReadCall) return readFailure;
  // Seek may leave the position past the end; the inner min then gives 0 instead of wrapping.
  const size_t count = std::min<size_t>(size, bytes.size() - std::min(position, bytes.size()));
  if (count) std::memcpy(data, bytes.data() + position, count);
  position += count;
  if (read) *read = ULONG(count);
  return S_OK;
}

HRESULT TestStream::Write(const void* data, ULONG size, ULONG* written) {
  if (written) *written = 0;
  if (++writeCalls == failWriteCall) return writeFailure;
  // Grows only when needed; a gap left by seeking past the end becomes zeros.
  if (bytes.size() < position + size) bytes.resize(position + size);
  std::memcpy(bytes.data() + position, data, size);
  position += size;
  if (written) *written = size;
  return S_OK;
}

HRESULT TestStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
  const int64_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? int64_t(position)
                                                                                 : int64_t(bytes.size());
  if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
  position = size_t(base + move.QuadPart);
  if (newPosition) newPosition->QuadPart = position;
  return S_OK;
}

}  // namespace qvtest
