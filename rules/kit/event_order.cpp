#include "event_order.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qv {
namespace {

// The order compares a 27-bit key: the 24-bit time above the 3-bit class.
// A stable least-significant-digit radix sort over it gives exactly the
// order of a stable comparison sort.
constexpr int kClassBits = 3;
constexpr int kKeyBits = 24 + kClassBits;
static_assert(uint32_t(EventRank::EndRecord) < 1u << kClassBits, "every rank fits the key's class bits");

uint32_t SortKey(const EventRecord& record) { return record.time() << kClassBits | uint32_t(EventClass(record)); }

// Measured on lists as the builder and the rules leave them: insertion sort
// wins up to about 48 records; up to a few thousand, three passes of nine
// bits cost least; above, twelve-bit digits, whose third pass (the top
// three time bits) nearly every list skips, win despite the larger counts.
constexpr size_t kInsertionSortMax = 48;
constexpr size_t kNarrowDigitsMax = 4096;
constexpr int kNarrowDigitBits = 9;
constexpr int kWideDigitBits = 12;
// The counts are 32-bit; an event list's size in bytes is one 32-bit number.
constexpr size_t kRadixSortMax = INT32_MAX;

void InsertionSort(EventRecord* first, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    const EventRecord record = first[i];
    const uint32_t key = SortKey(record);
    size_t j = i;
    for (; j > 0 && SortKey(first[j - 1]) > key; --j) first[j] = first[j - 1];
    first[j] = record;
  }
}

template <int DigitBits>
struct Digits {
  static constexpr int kPasses = (kKeyBits + DigitBits - 1) / DigitBits;
  static constexpr uint32_t kMask = (1u << DigitBits) - 1;
  // The top digit holds only the key's remaining bits.
  static constexpr uint32_t Buckets(int pass) { return 1u << std::min(DigitBits, kKeyBits - pass * DigitBits); }
  static constexpr uint32_t kCounts = (kPasses - 1) * Buckets(0) + Buckets(kPasses - 1);
  static uint32_t Of(uint32_t key, int pass) { return key >> (pass * DigitBits) & kMask; }
};

template <int DigitBits>
void RadixSort(EventRecord* first, size_t count, EventRecord* scratch) {
  using D = Digits<DigitBits>;
  uint32_t counts[D::kCounts] = {};
  uint32_t* passCounts[D::kPasses];
  for (int pass = 0; pass < D::kPasses; ++pass) passCounts[pass] = counts + pass * D::Buckets(0);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t key = SortKey(first[i]);
    for (int pass = 0; pass < D::kPasses; ++pass) ++passCounts[pass][D::Of(key, pass)];
  }
  EventRecord* from = first;
  EventRecord* to = scratch;
  const uint32_t firstKey = SortKey(first[0]);
  for (int pass = 0; pass < D::kPasses; ++pass) {
    uint32_t* offsets = passCounts[pass];
    // A digit that every record shares leaves the order as it is.
    if (offsets[D::Of(firstKey, pass)] == count) continue;
    uint32_t sum = 0;
    for (uint32_t bucket = 0; bucket < D::Buckets(pass); ++bucket) sum += std::exchange(offsets[bucket], sum);
    for (size_t i = 0; i < count; ++i) to[offsets[D::Of(SortKey(from[i]), pass)]++] = from[i];
    std::swap(from, to);
  }
  if (from != first) std::memcpy(first, from, count * sizeof(EventRecord));
}

// The sort that needs no scratch of ours: it takes what memory it can get
// and merges in place without.
void ComparisonSort(EventRecord* first, size_t count) {
  std::stable_sort(first, first + count,
                   [](const EventRecord& a, const EventRecord& b) { return CompareEvents(&a, &b) < 0; });
}

}  // namespace

size_t SortScratchRecords(size_t count) { return count > kInsertionSortMax ? count : 0; }

void SortEvents(EventRecord* first, size_t count, EventRecord* scratch) {
  if (count <= kInsertionSortMax)
    InsertionSort(first, count);
  else if (!scratch || count > kRadixSortMax)
    ComparisonSort(first, count);
  else if (count <= kNarrowDigitsMax)
    RadixSort<kNarrowDigitBits>(first, count, scratch);
  else
    RadixSort<kWideDigitBits>(first, count, scratch);
}

void SortEvents(EventRecord* first, size_t count) {
  const size_t records = SortScratchRecords(count);
  void* scratch = records && records <= SIZE_MAX / sizeof(EventRecord) ? std::malloc(records * sizeof(EventRecord))
                                                                         : nullptr;
  SortEvents(first, count, static_cast<EventRecord*>(scratch));
  std::free(scratch);
}

}  // namespace qv
