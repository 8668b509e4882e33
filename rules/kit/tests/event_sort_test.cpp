#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "event_order.h"

namespace qv {
namespace {

// The order the list had before: a stable comparison sort by CompareEvents.
std::vector<EventRecord> ReferenceOrder(std::vector<EventRecord> records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const EventRecord& a, const EventRecord& b) { return CompareEvents(&a, &b) < 0; });
  return records;
}

bool SameBytes(const std::vector<EventRecord>& a, const std::vector<EventRecord>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(EventRecord)) == 0);
}

// One record of every kind the list holds, chosen by kind; serial goes into
// bytes the order ignores, so that records equal in the order differ and the
// stability of the sort shows byte for byte.
EventRecord RecordOfKind(uint32_t kind, uint32_t time, uint32_t serial) {
  EventRecord r{};
  switch (kind % 8) {
    case 0: r = MakeMeta(time, MetaMarker, uint8_t(serial & 1)); break;
    case 1: r = MakeMeta(time, MetaTempo, 120); break;
    case 2: r = MakeController(time, uint8_t(serial % 16), uint8_t(serial % 120), 64); break;
    case 3: r = MakeWheel(time, 0, int(serial % 512) - 256); break;
    case 4: {  // a deleted record and a meta kind the order does not know: class 2 like the controllers
      r = MakeController(time, 0, 7, 1);
      r.markDeleted();
      if (serial & 1) r.data1 = 0x01;
      break;
    }
    case 5: r.status = uint8_t(kProgramStatus | (serial % 16)); r.setTime(time); break;
    case 6: r = MakeMeta(time, MetaEnd, 0); break;
    default: r = MakeNote(time, uint8_t(serial % 128), 100, 10, 0); break;
  }
  r.data2 = uint8_t(serial);
  r.byte6 = uint8_t(serial >> 8);
  r.byte7 = uint8_t(serial >> 16);
  return r;
}

// count records whose times come from a few values, 0 and 0xFFFFFF among
// them, so that most keys repeat many times.
std::vector<EventRecord> ManyEqualTimes(size_t count, uint32_t seed) {
  static constexpr uint32_t kTimes[] = {0, 1, 7, 480, 481, 0x8000, 0x7FFF, 0xFFFFFE, 0xFFFFFF};
  std::mt19937 generator(seed);
  std::vector<EventRecord> records;
  for (size_t i = 0; i < count; ++i)
    records.push_back(RecordOfKind(generator(), kTimes[generator() % std::size(kTimes)], uint32_t(i)));
  return records;
}

// Times over the whole 24-bit range, so that every digit differs.
std::vector<EventRecord> SpreadTimes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<EventRecord> records;
  for (size_t i = 0; i < count; ++i)
    records.push_back(RecordOfKind(generator(), generator() & 0xFFFFFF, uint32_t(i)));
  return records;
}

// A played part as the builder leaves it: times rising with steps back.
std::vector<EventRecord> NearlySorted(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<EventRecord> records;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t time = uint32_t(i * 3) + generator() % 10;
    records.push_back(RecordOfKind(generator(), time, uint32_t(i)));
  }
  return records;
}

// Every record at one time: the order is the class alone.
std::vector<EventRecord> OneTime(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<EventRecord> records;
  for (size_t i = 0; i < count; ++i) records.push_back(RecordOfKind(generator(), 0x123456, uint32_t(i)));
  return records;
}

using Lists = std::vector<EventRecord> (*)(size_t, uint32_t);
constexpr Lists kLists[] = {ManyEqualTimes, SpreadTimes, NearlySorted, OneTime};
constexpr size_t kSizes[] = {0, 1, 2, 3, 10, 47, 48, 49, 50, 200, 1000, 4096, 30000, 131072};

void ExpectSortedAsBefore(const std::vector<EventRecord>& input, EventRecord* scratch, const char* how) {
  std::vector<EventRecord> sorted = input;
  SortEvents(sorted.data(), sorted.size(), scratch);
  EXPECT_TRUE(SameBytes(sorted, ReferenceOrder(input))) << how << ", " << input.size() << " records";
}

TEST(SortEvents, GivesTheOrderOfAStableSortByCompareEventsByteForByte) {
  for (Lists lists : kLists)
    for (size_t count : kSizes) {
      const std::vector<EventRecord> input = lists(count, uint32_t(count));
      std::vector<EventRecord> scratch(SortScratchRecords(count));
      ExpectSortedAsBefore(input, scratch.data(), "with scratch");
    }
}

TEST(SortEvents, WithoutScratchGivesTheSameOrder) {
  for (Lists lists : kLists)
    for (size_t count : kSizes) ExpectSortedAsBefore(lists(count, uint32_t(count) + 1), nullptr, "without scratch");
}

TEST(SortEvents, TakesItsScratchFromTheHeap) {
  for (size_t count : kSizes) {
    const std::vector<EventRecord> input = ManyEqualTimes(count, 7);
    std::vector<EventRecord> sorted = input;
    SortEvents(sorted.data(), sorted.size());
    EXPECT_TRUE(SameBytes(sorted, ReferenceOrder(input))) << count << " records";
  }
}

TEST(SortEvents, ShortListsNeedNoScratch) {
  EXPECT_EQ(SortScratchRecords(0), 0u);
  EXPECT_EQ(SortScratchRecords(2), 0u);
  EXPECT_GE(SortScratchRecords(10000), 10000u);
}

}  // namespace
}  // namespace qv
