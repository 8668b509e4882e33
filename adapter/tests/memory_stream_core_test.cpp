/*
 * Tests the stream's storage logic without Windows, using an allocator that can be told to refuse.
 * The stream keeps a size, a capacity and a position: writes grow the block in steps of 4096,
 * reads stop at the size, and the position may lie outside the data. A size past the 32-bit limit
 * leaves everything as it was, whereas a failed allocation empties the stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "memory_stream_core.h"

namespace pontavo {
namespace {

// Blocks from the C heap, never grown in place, with a switch that refuses
// any new block; fresh blocks are filled with 0xCD so that zero-filling shows.
class FakeAllocator : public StreamBlockAllocator {
 public:
  bool allocates = true;
  // Counts the blocks not yet freed; 0 at the end of a test shows that none leaked.
  int live = 0;

  uint8_t* Allocate(int32_t bytes) override {
    if (!allocates) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size_t(bytes)));
    std::memset(block, 0xCD, size_t(bytes));
    ++live;
    return block;
  }
  // Forces each growth to take a new block, so the tests exercise the copying of the old content.
  bool ResizeInPlace(uint8_t*, int32_t) override { return false; }
  // Lowers the count even for a null block, so it stays right only if the stream frees what it was
  // given.
  void Free(uint8_t* block) override {
    std::free(block);
    --live;
  }
};

// Values wrap at 256, so a long run repeats its pattern; a different first value tells two runs
// apart.
std::vector<uint8_t> Bytes(size_t n, uint8_t first) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(first + i);
  return bytes;
}

TEST(MemoryStreamCore, GrowsInStepsOf4096) {
  FakeAllocator allocator;
  MemoryStreamCore stream(allocator);
  const std::vector<uint8_t> state = Bytes(636, 1);
  uint32_t written = 0;
  ASSERT_TRUE(stream.Write(state.data(), 636, &written));
  EXPECT_EQ(written, 636u);
  EXPECT_EQ(stream.capacity(), 4096);
  EXPECT_EQ(stream.size(), 636);
  const std::vector<uint8_t> more = Bytes(4000, 7);
  ASSERT_TRUE(stream.Write(more.data(), 4000, &written));
  // 636 + 4000 = 4636, which rounds up to two steps of 4096.
  EXPECT_EQ(stream.capacity(), 8192);
  EXPECT_EQ(stream.size(), 4636);
  EXPECT_EQ(std::memcmp(stream.data(), state.data(), 636), 0);  // moved with the block
  EXPECT_EQ(std::memcmp(stream.data() + 636, more.data(), 4000), 0);
  // A size within the capacity changes nothing: the block is not shrunk and the size is not cut to
  // 100.
  ASSERT_TRUE(stream.SetSize(100));
  EXPECT_EQ(stream.capacity(), 8192);
  EXPECT_EQ(stream.size(), 4636);
  // Only 0 gives the block back.
  ASSERT_TRUE(stream.SetSize(0));
  EXPECT_EQ(stream.capacity(), 0);
  EXPECT_EQ(stream.size(), 0);
  EXPECT_EQ(stream.data(), nullptr);
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(allocator.live, 0);
}

TEST(MemoryStreamCore, ReadsStopAtTheEndAndSeeksGoNoFurther) {
  FakeAllocator allocator;
  MemoryStreamCore stream(allocator);
  const std::vector<uint8_t> state = Bytes(636, 1);
  ASSERT_TRUE(stream.Write(state.data(), 636, nullptr));
  const struct {
    int64_t offset;
    int origin;
    int32_t position;
  } seeks[] = {{600, 0, 600}, {10, 2, 636}, {-36, 2, 600}, {-100, 1, 500}, {0x100000000LL + 5, 0, 5}, {7, 9, 5}};
  for (const auto& s : seeks) EXPECT_EQ(stream.Seek(s.offset, s.origin), s.position) << s.offset << " " << s.origin;
  stream.Seek(600, 0);
  uint8_t buffer[100];
  EXPECT_EQ(stream.Read(buffer, 100), 36);
  EXPECT_EQ(std::memcmp(buffer, state.data() + 600, 36), 0);
  EXPECT_EQ(stream.Read(buffer, 100), 0);
  EXPECT_EQ(stream.position(), 636);
  stream.Seek(-1, 0);
  EXPECT_EQ(stream.Read(buffer, 10), 0);  // below 0 reads nothing
  stream.Rewind();
  EXPECT_EQ(stream.position(), 0);
}

TEST(MemoryStreamCore, AGapReadsZeros) {
  FakeAllocator allocator;
  MemoryStreamCore stream(allocator);
  // A seek from the start may go past the end; nothing is allocated until the write.
  stream.Seek(5000, 0);
  const uint8_t tail[2] = {9, 9};
  ASSERT_TRUE(stream.Write(tail, 2, nullptr));
  EXPECT_EQ(stream.size(), 5002);
  EXPECT_EQ(stream.capacity(), 8192);
  stream.Rewind();
  // Filled with 0xEE, and fresh blocks with 0xCD, so the zeros can only come from the stream
  // clearing the gap.
  std::vector<uint8_t> read(5002, 0xEE);
  EXPECT_EQ(stream.Read(read.data(), 5002), 5002);
  EXPECT_EQ(read[0], 0);
  EXPECT_EQ(read[4999], 0);
  EXPECT_EQ(read[5000], 9);
}

TEST(MemoryStreamCore, SizesPastTheLimitChangeNothing) {
  FakeAllocator allocator;
  MemoryStreamCore stream(allocator);
  const std::vector<uint8_t> state = Bytes(636, 1);
  ASSERT_TRUE(stream.Write(state.data(), 636, nullptr));
  EXPECT_FALSE(stream.SetSize(0x80000000ULL));
  EXPECT_FALSE(stream.SetSize(~0ULL));
  // 16 below 2^31, so the 16 bytes written next would end just past the largest signed 32-bit
  // value.
  stream.Seek(0x7FFFFFF0, 0);
  // Starts nonzero so that the 0 below proves a failed write resets the count.
  uint32_t written = 5;
  EXPECT_FALSE(stream.Write(state.data(), 16, &written));  // would end at 2^31
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream.size(), 636);
  EXPECT_EQ(stream.capacity(), 4096);
  EXPECT_EQ(stream.position(), 0x7FFFFFF0);
  EXPECT_EQ(std::memcmp(stream.data(), state.data(), 636), 0);
}

// The 636 bytes already stored are lost along with the failed write, so a caller cannot go on
// reading the old content after a refusal.
TEST(MemoryStreamCore, ABlockThatCannotGrowEmptiesTheStream) {
  FakeAllocator allocator;
  MemoryStreamCore stream(allocator);
  const std::vector<uint8_t> state = Bytes(636, 1);
  ASSERT_TRUE(stream.Write(state.data(), 636, nullptr));
  allocator.allocates = false;  // neither in place nor anew
  const std::vector<uint8_t> more = Bytes(4000, 7);
  uint32_t written = 5;
  EXPECT_FALSE(stream.Write(more.data(), 4000, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream.size(), 0);
  EXPECT_EQ(stream.capacity(), 0);
  EXPECT_EQ(stream.data(), nullptr);
  EXPECT_EQ(allocator.live, 0);
  EXPECT_TRUE(stream.SetSize(100));  // still S_OK to its caller, and still empty
  EXPECT_EQ(stream.capacity(), 0);
  allocator.allocates = true;
  // The emptied stream is still usable once memory can be had again.
  ASSERT_TRUE(stream.Write(state.data(), 10, &written));
  EXPECT_EQ(written, 10u);
}

TEST(MemoryStreamCore, AWriteWithoutSourceWritesNothing) {
  FakeAllocator allocator;
  MemoryStreamCore stream(allocator);
  uint32_t written = 5;
  // A null source counts as success with 0 bytes written, and the stream does not grow.
  EXPECT_TRUE(stream.Write(nullptr, 10, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream.size(), 0);
}

}  // namespace
}  // namespace pontavo
