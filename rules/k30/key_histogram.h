#pragma once
// Shares of the analysed keys among a set of notes, in whole percent (keys
// 0 to 15 stay 0): what the mask compares and the mask window shows.
#include <array>
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "k30_params.h"

namespace qv {

using KeyHistogram = std::array<int32_t, kKeyCount>;

// Counts into histogram and converts the counts to shares of their total;
// the number of notes counted.
template <typename Notes>
int32_t CountKeyShares(KeyHistogram& histogram, Notes&& forEachNote) {
  histogram.fill(0);
  int32_t counted = 0;
  forEachNote([&](const EventRecord& note) {
    ++histogram[note.status];
    ++counted;
  });
  if (counted > 0)
    for (int32_t& share : histogram) share = int32_t(int64_t(share) * 100 / counted);
  return counted;
}

// The shares of the analysed notes of records[0, endIndex), for the window;
// none counted leaves every share 0.
int32_t PartKeyShares(const EventRecord* records, size_t endIndex, KeyHistogram& histogram);

}  // namespace qv
