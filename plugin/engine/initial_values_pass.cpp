#include "initial_values_pass.h"

#include <algorithm>
#include <cstring>

#include "event_list_tidying.h"

namespace qv {
namespace {

constexpr int32_t kRecordSize = int32_t(sizeof(EventRecord));

// A stored start value is 16 bits wide (a style file or a loaded state may
// hold any); what reaches the host must be a MIDI data byte.
uint8_t DataByte(int16_t value) { return uint8_t(std::clamp<int16_t>(value, 0, 127)); }

// A start controller (expression or pan): the one at the first time takes
// the stored value unless kept, later ones go unless kept.
void ApplyStartController(EventRecord& r, uint32_t firstTime, uint32_t keep, int16_t value, bool& atStart,
                          bool& anythingDeleted) {
  if (r.time() <= firstTime) {
    atStart = true;
    if (!keep) r.data2 = DataByte(value);
  } else if (!keep) {
    r.markDeleted();
    anythingDeleted = true;
  }
}

void DeleteUnlessKept(EventRecord& r, uint32_t keep, bool& anythingDeleted) {
  if (keep) return;
  r.markDeleted();
  anythingDeleted = true;
}

void InsertAtFront(EventRecord* list, int32_t& used, int32_t capacity, const EventRecord& record) {
  if (capacity - used < kRecordSize) return;
  std::memmove(list + 1, list, size_t(used));
  list[0] = record;
  used += kRecordSize;
}

}  // namespace

void ApplyInitialValues(EventRecord* list, int32_t& used, int32_t capacity, const InitialValues& values,
                        uint8_t expressionController) {
  if (used < kRecordSize) return;
  const int32_t count = used / kRecordSize;
  const uint32_t firstTime = list[0].time();
  uint8_t channel = 0;
  bool expressionAtStart = false, panAtStart = false, anythingDeleted = false;

  for (int32_t i = 0; i < count && !list[i].isEnd(); ++i) {
    EventRecord& r = list[i];
    if (r.isNote()) {
      channel = r.channel();
      if (!values.keepVelocity) r.data1 = DataByte(values.velocity);
    } else if (r.isController(expressionController)) {
      ApplyStartController(r, firstTime, values.keepExpression, values.expression, expressionAtStart, anythingDeleted);
    } else if (r.isWheel()) {
      DeleteUnlessKept(r, values.keepWheel, anythingDeleted);
    } else if (r.isController(kModulationController)) {
      DeleteUnlessKept(r, values.keepModulation, anythingDeleted);
    } else if (r.isController(kPanController)) {
      ApplyStartController(r, firstTime, values.keepPan, values.pan, panAtStart, anythingDeleted);
    }
  }
  if (anythingDeleted) SqueezeDeleted(list, used);

  // Pan first, so that expression ends up in front of it.
  if (!panAtStart)
    InsertAtFront(list, used, capacity, MakeController(firstTime, channel, kPanController, DataByte(values.pan)));
  if (!expressionAtStart)
    InsertAtFront(list, used, capacity,
                  MakeController(firstTime, channel, expressionController, DataByte(values.expression)));
}

}  // namespace qv
