#include "key_histogram.h"

#include "k30_work_copies.h"

namespace qv {

int32_t PartKeyShares(const EventRecord* records, size_t endIndex, KeyHistogram& histogram) {
  return CountKeyShares(histogram, [&](auto&& count) {
    for (size_t i = 0; i < endIndex; ++i)
      if (records[i].isNote() && records[i].status >= kFirstAnalysedKey) count(records[i]);
  });
}

}  // namespace qv
