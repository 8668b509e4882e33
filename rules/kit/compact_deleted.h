#pragma once
#include <cstdint>

#include "event_record.h"

namespace qv {

// Drops every MetaDeleted record from first up to the cursor, moving the
// rest down in order; used and the cursor go down by 8 bytes per record
// dropped. For a module that compacts its own records before the close.
void CompactDeleted(EventRecord* first, EventRecord*& cursor, int32_t& used);

}  // namespace qv
