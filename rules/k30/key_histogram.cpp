/*
 * Counts the analysed notes by key and turns the counts into percentages of their total.
 */
#include "key_histogram.h"

#include "k30_work_copies.h"

namespace qv {

int32_t PartKeyShares(const EventRecord* records, size_t endIndex, KeyHistogram& histogram) {
  histogram.fill(0);
  int32_t counted = 0;
  for (size_t i = 0; i < endIndex; ++i) {
    if (!records[i].isNote() || records[i].status < kFirstAnalysedKey) continue;
    ++histogram[records[i].status];
    ++counted;
  }
  if (counted > 0)
    for (int32_t& share : histogram) share = int32_t(int64_t(share) * 100 / counted);
  return counted;
}

}  // namespace qv
