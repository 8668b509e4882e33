/*
 * Pins down how SysexBufferLedger hands out, claims and frees sysex buffers when the allocator
 * reuses a handle at once. Tests make a buffer through Made, claim it for a queue, free it by Free
 * or FreeOwned, and read it back through Content. A queue is just an address to compare, so claims
 * are tested without real queues. Each test must free what it made, since TearDown compares live
 * buffers and allocator counts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sysex_buffer_ledger.h"

namespace pontavo {
namespace {

using Result = SysexBufferLedger::Result;

// Hands a freed block's handle out again at the very next allocation, as a
// heap may; each block is its own heap allocation, freed at once, so that
// any look at a freed block is seen by the address sanitizer.
class ReusingAllocator : public SysexBlockAllocator {
 public:
  // Freed handles come back last in, first out: after 0x1000 is freed the next call returns 0x1000
  // again and next_ stays at 0x1001.
  uint32_t Allocate(uint32_t bytes) override {
    uint32_t handle = next_;
    if (freed_.empty())
      ++next_;
    else
      handle = freed_.back(), freed_.pop_back();
    blocks_[handle] = new uint8_t[bytes];
    ++allocations;
    return handle;
  }
  // The map entry outlives Free, so a freed handle yields its old, dangling pointer until the
  // handle is given out again.
  uint8_t* Address(uint32_t block) override { return blocks_.at(block); }
  void Free(uint32_t block) override {
    delete[] blocks_.at(block);
    freed_.push_back(block);
    ++frees;
  }
  int allocations = 0, frees = 0;

 private:
  uint32_t next_ = 0x1000;
  std::vector<uint32_t> freed_;
  std::map<uint32_t, uint8_t*> blocks_;
};

class SysexBufferLedgerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(ledger.liveCount(), 0u);
    EXPECT_EQ(blocks.frees, blocks.allocations);
  }
  SysexBufferLedger::Handle Made(const std::string& bytes) {
    SysexBufferLedger::Handle handle = 0;
    EXPECT_EQ(ledger.Create(int32_t(bytes.size()), &handle), Result::Done);
    uint8_t* data = nullptr;
    int32_t size = 0;
    EXPECT_EQ(ledger.Data(handle, &data, &size), Result::Done);
    std::memcpy(data, bytes.data(), bytes.size());
    return handle;
  }
  std::string Content(SysexBufferLedger::Handle handle) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (ledger.Data(handle, &data, &size) != Result::Done) return "(not live)";
    return std::string(reinterpret_cast<char*>(data), size_t(size));
  }

  // Declared before the ledger, which is built on it and must be destroyed first.
  ReusingAllocator blocks;
  SysexBufferLedger ledger{blocks};
  // Queues stand for themselves by their addresses.
  const char inputA = 0, outputA = 0, inputB = 0;
};

TEST_F(SysexBufferLedgerTest, ABufferIsMagicSizeAndData) {
  const SysexBufferLedger::Handle handle = Made("\xF0\x7E\xF7");
  // The last four bytes are the data size, 3, low byte first.
  const uint8_t header[8] = {0x4D, 0x66, 0x78, 0x42, 3, 0, 0, 0};
  EXPECT_EQ(std::memcmp(blocks.Address(handle), header, 8), 0);
  EXPECT_EQ(Content(handle), "\xF0\x7E\xF7");
  EXPECT_EQ(ledger.Free(handle), Result::Done);
  EXPECT_EQ(ledger.Free(handle), Result::NotLive);
}

// A filter that echoes a sysex event leaves its handle in both queues of a
// span; whichever goes first, another module's buffer made in between under
// the same handle survives the span.
TEST_F(SysexBufferLedgerTest, OnlyTheQueueThatHeldTheBufferFirstFreesIt) {
  for (bool inputFirst : {true, false}) {
    SCOPED_TRACE(inputFirst ? "input queue destroyed first" : "output queue destroyed first");
    const SysexBufferLedger::Handle echoed = Made("span");
    ledger.Claim(echoed, &inputA);
    ledger.Claim(echoed, &outputA);  // already owned
    const void* first = inputFirst ? &inputA : &outputA;
    const void* second = inputFirst ? &outputA : &inputA;
    EXPECT_EQ(ledger.FreeOwned(echoed, first), inputFirst ? Result::Done : Result::NotLive);
    if (!inputFirst) {
      EXPECT_EQ(Content(echoed), "span");  // still the input's
    }
    // With the input first, 0x1000 is free again and other gets it, so echoed and other are one
    // number. With the output first, nothing was freed and other gets 0x1001.
    const SysexBufferLedger::Handle other = Made("other module");
    if (inputFirst) {
      EXPECT_EQ(other, echoed);  // the allocator's reuse, at once
    }
    ledger.Claim(other, &inputB);
    // The second queue is refused in the first case because the handle now belongs to inputB; in
    // the other case the input still owns its buffer and frees it.
    EXPECT_EQ(ledger.FreeOwned(echoed, second), inputFirst ? Result::NotLive : Result::Done);
    EXPECT_EQ(Content(other), "other module");
    EXPECT_EQ(ledger.FreeOwned(other, &inputB), Result::Done);
  }
}

TEST_F(SysexBufferLedgerTest, AHandleHeldTwiceByOneQueueIsFreedOnce) {
  const SysexBufferLedger::Handle twice = Made("twice");
  ledger.Claim(twice, &outputA);
  ledger.Claim(twice, &outputA);
  EXPECT_EQ(ledger.FreeOwned(twice, &outputA), Result::Done);
  const SysexBufferLedger::Handle fresh = Made("fresh, no queue yet");
  EXPECT_EQ(fresh, twice);
  // Both claims ended with the first block, so the queue has no hold on the fresh buffer under the
  // same number.
  EXPECT_EQ(ledger.FreeOwned(twice, &outputA), Result::NotLive);
  EXPECT_EQ(Content(fresh), "fresh, no queue yet");
  EXPECT_EQ(ledger.Free(fresh), Result::Done);
}

TEST_F(SysexBufferLedgerTest, NoQueueOwnsWhatWasDeadWhenItWasHeld) {
  const SysexBufferLedger::Handle gone = Made("gone");
  EXPECT_EQ(ledger.Free(gone), Result::Done);
  ledger.Claim(gone, &outputA);  // a stale handle held: nothing is owned
  const SysexBufferLedger::Handle again = Made("again");
  ASSERT_EQ(again, gone);
  EXPECT_EQ(ledger.FreeOwned(again, &outputA), Result::NotLive);
  // A null queue must not match a buffer without an owner, as it would if the ledger simply
  // compared it with an empty owner field.
  EXPECT_EQ(ledger.FreeOwned(again, nullptr), Result::NotLive);
  ledger.Claim(again, &inputB);
  EXPECT_EQ(ledger.FreeOwned(again, &inputB), Result::Done);
}

TEST_F(SysexBufferLedgerTest, ResizeCopiesTheFrontAndKeepsTheOld) {
  const SysexBufferLedger::Handle old = Made("abcdef");
  ledger.Claim(old, &inputA);
  const struct {
    int32_t size;
    std::string content;
  } rows[] = {{3, "abc"}, {6, "abcdef"}, {0, ""}};
  for (const auto& row : rows) {
    SysexBufferLedger::Handle resized = 0;
    ASSERT_EQ(ledger.Resize(old, row.size, &resized), Result::Done);
    EXPECT_EQ(Content(resized), row.content);
    ledger.Claim(resized, &outputA);
    EXPECT_EQ(ledger.FreeOwned(resized, &outputA), Result::Done);  // owned apart from the old one
  }
  SysexBufferLedger::Handle grown = 0;
  ASSERT_EQ(ledger.Resize(old, 8, &grown), Result::Done);
  // Just the first six of the eight bytes are compared; nothing is promised about the added two.
  EXPECT_EQ(Content(grown).substr(0, 6), "abcdef");
  EXPECT_EQ(ledger.Free(grown), Result::Done);
  EXPECT_EQ(Content(old), "abcdef");
  EXPECT_EQ(ledger.FreeOwned(old, &inputA), Result::Done);
  // Starting at 5 shows that a failed Resize writes 0 to the handle.
  SysexBufferLedger::Handle out = 5;
  EXPECT_EQ(ledger.Resize(old, 4, &out), Result::NotLive);
  EXPECT_EQ(out, 0u);
}

TEST_F(SysexBufferLedgerTest, NegativeSizesMakeNoBlock) {
  // Eight header bytes added to -1 give 7 and to -8 give 0, which look like usable totals, so a
  // check on the sum alone would let them through; -9 stays negative even then.
  for (int32_t size : {-1, -8, -9, INT32_MIN}) {
    SysexBufferLedger::Handle out = 7;
    EXPECT_EQ(ledger.Create(size, &out), Result::NoMemory) << size;
    EXPECT_EQ(out, 0u);
  }
  EXPECT_EQ(blocks.allocations, 0);
}

}  // namespace
}  // namespace pontavo
