/*
 * Takes GlobalMemoryStream through its IStream methods: write a state, seek, read it back, and
 * then the refusals. It also checks that the data lies in a block from the global heap and that
 * the reference count falls to 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "global_memory_stream.h"

namespace pontavo {
namespace {

LARGE_INTEGER Offset(LONGLONG value) {
  LARGE_INTEGER offset;
  offset.QuadPart = value;
  return offset;
}

TEST(GlobalMemoryStream, CarriesAStateThroughAGlobalBlock) {
  auto* stream = new GlobalMemoryStream;
  STATSTG stat;
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 0u);
  EXPECT_EQ(stat.type, DWORD(STGTY_STREAM));
  EXPECT_EQ(CompareFileTime(&stat.ctime, &stat.mtime), 0);
  EXPECT_EQ(CompareFileTime(&stat.ctime, &stat.atime), 0);

  std::vector<uint8_t> state(636);
  for (size_t i = 0; i < state.size(); ++i) state[i] = uint8_t(i * 3);
  ULONG written = 0;
  ASSERT_EQ(stream->Write(state.data(), ULONG(state.size()), &written), S_OK);
  EXPECT_EQ(written, 636u);
  EXPECT_EQ(stream->capacity(), 4096);
  EXPECT_EQ(GlobalSize(GlobalHandle(stream->data())), 4096u);  // a global block, fixed
  ULARGE_INTEGER at;
  // 636 - 36 = 600, so the read of 100 below gets only the last 36 bytes.
  ASSERT_EQ(stream->Seek(Offset(-36), STREAM_SEEK_END, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 600u);
  uint8_t read[100];
  ULONG count = 0;
  ASSERT_EQ(stream->Read(read, 100, &count), S_OK);
  EXPECT_EQ(count, 36u);
  EXPECT_EQ(std::memcmp(read, state.data() + 600, 36), 0);
  // At the end a read still succeeds and reports a count of 0.
  ASSERT_EQ(stream->Read(read, 100, &count), S_OK);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(stream->Seek(Offset(-1), STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(at.QuadPart, ~0ULL);  // widened with its sign

  ULARGE_INTEGER huge;
  // 2^31, one more than a signed 32-bit size can hold.
  huge.QuadPart = 0x80000000ULL;
  EXPECT_EQ(stream->SetSize(huge), STG_E_MEDIUMFULL);
  EXPECT_EQ(stream->capacity(), 4096);
  // Starts non-null so that the null below proves Clone cleared it.
  IStream* clone = stream;
  EXPECT_EQ(stream->Clone(&clone), E_NOTIMPL);
  EXPECT_EQ(clone, nullptr);
  void* answer = nullptr;
  EXPECT_EQ(stream->QueryInterface(IID_ISequentialStream, &answer), S_OK);
  // QueryInterface added a reference, so the first release leaves 1 and the second destroys the
  // stream.
  EXPECT_EQ(stream->Release(), 1u);
  EXPECT_EQ(stream->Release(), 0u);
}

}  // namespace
}  // namespace pontavo
