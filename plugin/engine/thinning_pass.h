#pragma once
// Thinning of dense controller data: expression, pitch wheel, modulation and
// pan records that change their channel's value too little are removed.
#include <cstdint>

#include "event_record.h"
#include "module_options.h"

namespace qv {

// Works in place on the list at base with used bytes (end record included);
// used shrinks by the records removed. Only the expression, wheel,
// modulation and pan settings are read. Each channel is thinned against its
// own previous value. Cannot fail.
void ThinControllerData(EventRecord* list, int32_t& used, const ThinningPair (&settings)[5],
                        uint8_t expressionController);

}  // namespace qv
