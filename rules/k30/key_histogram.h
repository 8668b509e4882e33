#pragma once
// The part's key distribution that the mask window shows: the share of
// each analysed key among the analysed notes, in whole percent (keys 0 to
// 15 stay 0).
#include <array>
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "k30_params.h"

namespace qv {

using KeyHistogram = std::array<int32_t, kKeyCount>;

// The shares of the analysed notes of records[0, endIndex); the number of
// notes counted (none leaves every share 0).
int32_t PartKeyShares(const EventRecord* records, size_t endIndex, KeyHistogram& histogram);

}  // namespace qv
