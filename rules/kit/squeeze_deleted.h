#pragma once
#include <cstdint>

#include "event_record.h"

namespace qv {

// Removes the MetaDeleted records among the used bytes of a list (end record
// included), keeping the order of the rest; lowers used by 8 for each.
void SqueezeDeleted(EventRecord* list, int32_t& used);

}  // namespace qv
