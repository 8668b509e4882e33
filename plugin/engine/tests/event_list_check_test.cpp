/*
 * Checks which combinations of block size, capacity and used size IsIntactEventList accepts. The
 * used part must be whole eight-byte records, lie within the capacity and the block, and close
 * with the end record.
 */
#include "event_list_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "event_record.h"

namespace qv {
namespace {

// A block of 64 bytes: a note, a controller and the end record, then room.
std::vector<uint8_t> Block() {
  std::vector<uint8_t> block(64, 0);
  // Three records of eight bytes make the used size 24; the 40 bytes after them stay zero.
  const EventRecord records[] = {MakeNote(0, 60, 100, 120, 0), MakeController(10, 0, 7, 90),
                                 MakeMeta(120, MetaEnd, 0)};
  std::memcpy(block.data(), records, sizeof records);
  return block;
}

TEST(EventListCheck, AListClosedByItsEndRecordWithinItsCapacityIsIntact) {
  const std::vector<uint8_t> block = Block();
  EXPECT_TRUE(IsIntactEventList(block.data(), 64, 64, 24));
  EXPECT_TRUE(IsIntactEventList(block.data(), 64, 24, 24));  // exactly full
}

TEST(EventListCheck, BrokenListsAreRefused) {
  const std::vector<uint8_t> block = Block();
  struct Case {
    size_t blockSize;
    int32_t capacity;
    int32_t used;
    const char* why;
  };
  // The blocks are the same, only the sizes differ. A used size of 16 makes the controller the
  // last record, and 32 makes it the zeroed record behind the end record.
  for (const Case& c : {Case{64, 64, 20, "not a whole number of records"}, Case{64, 64, 0, "not even the end record"},
                        Case{64, 64, -8, "negative"}, Case{64, 16, 24, "used beyond the capacity"},
                        Case{64, 72, 24, "capacity beyond the block"}, Case{64, 64, 16, "last record is no end record"},
                        Case{64, 64, 32, "end record not last"}}) {
    EXPECT_FALSE(IsIntactEventList(block.data(), c.blockSize, c.capacity, c.used)) << c.why;
  }
  // The sizes are those of the intact list, so only the null block can cause the refusal.
  EXPECT_FALSE(IsIntactEventList(nullptr, 64, 64, 24));
}

TEST(EventListCheck, AListOfTheEndRecordAloneIsIntact) {
  std::vector<uint8_t> block(8);
  const EventRecord end = MakeMeta(0, MetaEnd, 0);
  std::memcpy(block.data(), &end, sizeof end);
  EXPECT_TRUE(IsIntactEventList(block.data(), 8, 8, 8));
}

}  // namespace
}  // namespace qv
