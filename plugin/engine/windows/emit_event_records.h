#pragma once
// Hands the processed list back to the host: one event per record that the
// host knows, in list order.
#include <cstdint>

#include "event_record.h"
#include "mfx_interfaces.h"

namespace qv {

// Every record before the end record (within used bytes) that maps to a host
// event is added to the output; every event gets inputPort. Cannot fail.
void EmitEventRecords(const EventRecord* list, int32_t used, mfx::IMfxEventQueue* out, uint8_t inputPort,
                      uint8_t markerChannel, uint8_t markerController);

}  // namespace qv
