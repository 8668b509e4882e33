#pragma once
// The user's start values and keep switches, applied to a freshly built,
// sorted event list before the rules see it.
#include <cstdint>

#include "event_record.h"
#include "initial_values.h"

namespace qv {

// Works in place on the list at base: used bytes (end record included, may
// shrink or grow by up to two records), capacity bytes of room. Makes sure
// the part starts with an expression and a pan value, inserted at the very
// front at the first record's time on the channel of the last note, as far
// as the room allows; the list is never grown. Each start value is written
// as a MIDI data byte, limited to 0..127 (the stored values stay as they
// are). Cannot fail.
void ApplyInitialValues(EventRecord* list, int32_t& used, int32_t capacity, const InitialValues& values,
                        uint8_t expressionController);

}  // namespace qv
