/*
 * Builds the event list in a block that stays locked throughout: ReadSpan maps each input event,
 * passes some straight to the output queue, appends the others, then adds the end record and
 * sorts. BuildEventBuffer allocates the block, unlocks it and publishes the sizes.
 */
#include "build_event_buffer.h"

#include <algorithm>

#include "error_code.h"
#include "error_message.h"
#include "event_buffer.h"
#include "event_mapping.h"
#include "event_order.h"

namespace qv {
namespace {

constexpr uint8_t kEndPayload[] = {kMetaStatus, MetaEnd};

bool Append(EventListBuilder& builder, int32_t time, const uint8_t* payload, int32_t count) {
  builder.pendingTime = time;
  std::copy(payload, payload + count, builder.payload);
  builder.payloadCount = count;
  return AddEventRecord(builder) == 0;
}

// Reads the span into the locked block and sorts it.
BuildResult ReadSpan(EventListBuilder& builder, mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out,
                     uint8_t markerController, uint8_t& inputPort, uint8_t& markerChannel) {
  int32_t count = 0;
  if (FAILED(in->GetCount(&count))) return {ErrorInternalMfx, true, 0};
  int64_t latest = 0;
  for (int32_t index = 0; index < count; ++index) {
    mfx::MfxEvent event;
    if (FAILED(in->GetAt(index, &event))) return {ErrorInternalMfx, true, index};
    // Events before this one may already be in the output queue. The returned index tells the
    // caller where to go on: 3 means events 0 to 2 are dealt with.
    if (!EventFitsEventList(event)) return {ErrorNone, false, index};
    const MappedInput mapped = MapInputEvent(event, markerController, inputPort, markerChannel);
    latest = std::max(latest, mapped.latestTime);
    if (mapped.kind == InputKind::PassThrough) {
      out->Add(&event);
      continue;
    }
    if (!Append(builder, event.time, mapped.payload, mapped.payloadCount)) return {ErrorNoMemory, true, index + 1};
  }
  // An empty queue still gives a list: one end record at time 0.
  if (!Append(builder, int32_t(latest), kEndPayload, 2)) return {ErrorNoMemory, true, count};
  SortEvents(reinterpret_cast<EventRecord*>(builder.base), size_t(builder.used) / sizeof(EventRecord));
  return {ErrorNone, true, count};
}

}  // namespace

BuildResult BuildEventBuffer(EventList& list, mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out,
                             uint8_t markerController, uint8_t& inputPort, uint8_t& markerChannel) {
  EventListBuilder builder;
  // The builder works on the list's own handle, so a growth shows in list.handle.
  builder.events = &list.handle;
  builder.capacity = AllocEventBuffer(list.handle, builder.base);
  list.capacity = builder.capacity;
  list.used = 0;
  if (builder.capacity == 0) {
    ShowErrorMessage(ErrorNoMemory);
    return {ErrorNoMemory, true, 0};
  }
  builder.cursor = builder.base;
  const BuildResult result = ReadSpan(builder, in, out, markerController, inputPort, markerChannel);
  // A failed growth has freed the block; every other way out leaves it locked.
  if (list.handle) GlobalUnlock(list.handle);
  // Taken from the builder again, since growth may have changed it.
  list.capacity = list.handle ? builder.capacity : 0;
  if (result.error == ErrorNone && result.fits) list.used = builder.used;
  return result;
}

}  // namespace qv
