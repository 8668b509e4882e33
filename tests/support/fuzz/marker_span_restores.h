#pragma once
// The invariant of the marker-span rules K41 and K1: they touch no
// controller and no wheel, and every span they shape gets its tempo back at
// its end. The one thing they set for good is the last grid point of a
// tempo fade-in or middle zone that ends inside a span, which has no
// restore; with such a zone at work the tempo is not checked.
#include <vector>

#include "event_record.h"
#include "fuzz_target.h"
#include "marker_span_params.h"
#include "values_at_end.h"

namespace qvfuzz {

inline void GivesTheSpansTempoBack(const qv::MarkerSpanParams& span, const std::vector<qv::EventRecord>& before,
                                   const std::vector<qv::EventRecord>& after) {
  const ValuesAtEnd given(before), returned(after);
  QV_FUZZ_CHECK(returned.controllers == given.controllers && returned.channelWheels == given.channelWheels);
  if (FadeInMayStayInForce(span.fadeInLength, span.fadeInTempo, 100) ||
      MiddleInRoomMayStayInForce(span.middlePosition, span.middleWidth, span.middleTempo, 100))
    return;
  QV_FUZZ_CHECK(returned.tempo == given.tempo);
}

}  // namespace qvfuzz
