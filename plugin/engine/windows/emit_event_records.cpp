#include "emit_event_records.h"

#include "event_mapping.h"

namespace qv {

void EmitEventRecords(const EventRecord* list, int32_t used, mfx::IMfxEventQueue* out, uint8_t inputPort,
                      uint8_t markerChannel, uint8_t markerController) {
  const int32_t count = used / int32_t(sizeof(EventRecord));
  for (int32_t i = 0; i < count && !list[i].isEnd(); ++i)
    if (const auto event = MapOutputRecord(list[i], inputPort, markerChannel, markerController)) out->Add(&*event);
}

}  // namespace qv
