/*
 * Exercises the growable global memory block that holds 8-byte event records, and the builder that
 * appends to it. AllocEventBuffer returns a locked block, StartBuilder points the builder at it,
 * and AddEventRecord writes a record from the pending time and payload, growing the block when it
 * is full. The fixture owns the handle, which the builder reaches through a pointer, and TearDown
 * releases whatever a test leaves behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "event_buffer.h"
#include "event_record.h"

namespace qv {
namespace {

class EventBufferTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (handle) {
      // GlobalUnlock returns nonzero while locks remain. Tests leave different lock counts, so the
      // loop runs until the block is fully unlocked before it is freed.
      while (GlobalUnlock(handle)) {
      }
      FreeEventBuffer(handle);
    }
  }
  void StartBuilder() {
    uint8_t* base = nullptr;
    builder.capacity = AllocEventBuffer(handle, base);
    ASSERT_EQ(builder.capacity, kEventBufferStep);
    // The builder gets the address of the handle, not a copy, so the fixture and the builder keep
    // sharing one handle when the block grows.
    builder.events = &handle;
    builder.base = builder.cursor = base;
  }
  void AddNote(int32_t time, uint8_t key) {
    builder.pendingTime = time;
    // The bytes follow the note layout: key, velocity 100, duration 480 as 0xE0 0x01 with the low
    // byte first, then channel 2.
    const uint8_t payload[5] = {key, 100, 0xE0, 0x01, 2};
    std::memcpy(builder.payload, payload, 5);
    builder.payloadCount = 5;
    ASSERT_EQ(AddEventRecord(builder), 0);
  }
  EventRecord At(int32_t index) const {
    EventRecord r;
    // The address is computed from the builder's current base on each call, because growth may
    // move the block.
    std::memcpy(&r, builder.base + 8 * index, 8);
    return r;
  }
  HGLOBAL handle = nullptr;
  EventListBuilder builder;
};

TEST_F(EventBufferTest, AllocatesOneLockedMovableBlockOfTheFirstSize) {
  uint8_t* base = nullptr;
  ASSERT_EQ(AllocEventBuffer(handle, base), 0xFA000);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(GlobalSize(handle), SIZE_T(0xFA000));
  // This must precede the GlobalLock below, which raises the count from 1 to 2.
  EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(GlobalLock(handle), base);  // movable: the handle is not the address
  EXPECT_NE(static_cast<void*>(handle), static_cast<void*>(base));
}

TEST_F(EventBufferTest, AllocatingAgainReplacesThePreviousBlock) {
  uint8_t* base = nullptr;
  ASSERT_EQ(AllocEventBuffer(handle, base), 0xFA000);
  ASSERT_EQ(AllocEventBuffer(handle, base), 0xFA000);
  EXPECT_EQ(GlobalSize(handle), SIZE_T(0xFA000));
}

TEST_F(EventBufferTest, RecordsAreWrittenFromThePendingTimeAndPayload) {
  StartBuilder();
  AddNote(0x01234567, 60);  // time keeps its low 24 bits
  builder.pendingTime = 900;
  builder.payload[0] = 0xB1;
  builder.payload[1] = 7;
  builder.payload[2] = 99;
  builder.payloadCount = 3;
  ASSERT_EQ(AddEventRecord(builder), 0);
  builder.pendingTime = 1000;
  builder.payload[0] = 0xFF;
  builder.payload[1] = 0xFF;
  builder.payload[2] = 0x55;  // a 2-byte payload leaves data2 0
  builder.payloadCount = 2;
  ASSERT_EQ(AddEventRecord(builder), 0);

  EXPECT_EQ(builder.used, 24);
  EXPECT_EQ(builder.cursor, builder.base + 24);
  const uint8_t expected[24] = {0x67, 0x45, 0x23, 60,  100,  0xE0, 0x01, 2,  //
                                0x84, 0x03, 0x00, 0xB1, 7,   99,   0,    0,  //
                                0xE8, 0x03, 0x00, 0xFF, 0xFF, 0,   0,    0};
  EXPECT_EQ(std::memcmp(builder.base, expected, 24), 0);
}

TEST_F(EventBufferTest, TheFirstRecordPastTheFirstBlockGrowsItOnce) {
  StartBuilder();
  // 1024000 / 8 = 128000 records fill the block exactly, and filling it must not yet trigger
  // growth.
  const int32_t fit = 0xFA000 / 8;
  for (int32_t i = 0; i < fit; ++i) AddNote(i, uint8_t(i & 0x7F));
  EXPECT_EQ(builder.capacity, 0xFA000);
  EXPECT_EQ(builder.used, 0xFA000);
  EXPECT_EQ(GlobalSize(handle), SIZE_T(0xFA000));

  AddNote(fit, 5);
  EXPECT_EQ(builder.capacity, 2 * 0xFA000);
  EXPECT_EQ(builder.used, 0xFA000 + 8);
  // The block is one record larger than the capacity the builder reports: 2048008 bytes against
  // 2048000.
  EXPECT_EQ(GlobalSize(handle), SIZE_T(0xFA000 + 0xFA008));
  EXPECT_EQ(builder.base, static_cast<uint8_t*>(GlobalLock(handle)));
  GlobalUnlock(handle);
  // Records on both sides of the old end are read to show that the contents survived the growth.
  EXPECT_EQ(At(0).time(), 0u);
  EXPECT_EQ(At(fit - 1).time(), uint32_t(fit - 1));
  EXPECT_EQ(At(fit).time(), uint32_t(fit));
  EXPECT_EQ(At(fit).status, 5);
}

TEST_F(EventBufferTest, AFailedGrowthFreesTheBlockAndClearsTheHandle) {
  uint8_t* base = nullptr;
  ASSERT_EQ(AllocEventBuffer(handle, base), 0xFA000);
  GlobalUnlock(handle);
  // A size just below the top of SIZE_T cannot be allocated, which forces the failure path.
  const SIZE_T impossible = ~SIZE_T(0) - 0xFFFF;
  EXPECT_FALSE(GrowEventBuffer(handle, impossible));
  EXPECT_EQ(handle, nullptr);
}

TEST_F(EventBufferTest, FreeClearsTheHandle) {
  uint8_t* base = nullptr;
  ASSERT_EQ(AllocEventBuffer(handle, base), 0xFA000);
  GlobalUnlock(handle);
  FreeEventBuffer(handle);
  EXPECT_EQ(handle, nullptr);
  FreeEventBuffer(handle);  // harmless without a block
}

}  // namespace
}  // namespace qv
