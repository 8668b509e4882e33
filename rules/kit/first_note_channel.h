#pragma once
#include <cstdint>

#include "rule_list.h"

namespace qv {

// The channel of the list's first note; 0 when it has none.
uint8_t FirstNoteChannel(const RuleList& list);

}  // namespace qv
