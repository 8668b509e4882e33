#pragma once
// One span of events that processing calls on one thread take while
// another thread changes the filter, and the forms an output may have.
#include <atomic>
#include <vector>

#include "mfx_event_builders.h"
#include "processing_filter.h"

namespace qv {

inline std::vector<mfx::MfxEvent> Span() {
  return {qvtest::NoteEvent(0, 1, 60, 90, 100, 3), qvtest::SysexEvent(5, 9), qvtest::ControllerEvent(10, 1, 7, 80)};
}

// Processed with the start values of a fresh filter, without a rule that
// changes the list.
inline std::vector<mfx::MfxEvent> Plain() {
  using qvtest::ControllerEvent;
  return {qvtest::SysexEvent(5, 9), ControllerEvent(0, 1, 11, 100, 3), ControllerEvent(0, 1, 10, 64, 3),
          NoteOut(0, 1, 60, 90, 100, 3), ControllerEvent(10, 1, 7, 80, 3)};
}

// The same with the appender after it: its controller at 0 and its note at
// the end record's time (100), a quarter note long.
inline std::vector<mfx::MfxEvent> Appended() {
  using qvtest::ControllerEvent;
  return {qvtest::SysexEvent(5, 9),        ControllerEvent(0, 1, 11, 100, 3), ControllerEvent(0, 1, 10, 64, 3),
          ControllerEvent(0, 0, 7, 90, 3), NoteOut(0, 1, 60, 90, 100, 3),     ControllerEvent(10, 1, 7, 80, 3),
          NoteOut(100, 0, 60, 100, 120, 3)};
}

// The whole input: as it came while bypassed; the sysex event first when
// a rule failed after the list was built.
inline std::vector<mfx::MfxEvent> FellBack() {
  const std::vector<mfx::MfxEvent> in = Span();
  return {in[1], in[0], in[2]};
}

inline bool SameEvents(const std::vector<mfx::MfxEvent>& a, const std::vector<mfx::MfxEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!qvtest::SameEvent(a[i], b[i])) return false;
  return true;
}

// How many outputs of the processing thread took each form.
struct SpanOutcomes {
  std::atomic<int> appended{0}, plain{0}, fellBack{0}, wrong{0};

  // One processing call of the span through the filter.
  void Process(mfx::IMfxEventFilter* filter) {
    qvtest::TestEventQueue in, out;
    in.events = Span();
    filter->OnEvents(0, 0, &in, &out);
    if (SameEvents(out.events, Appended()))
      ++appended;
    else if (SameEvents(out.events, Plain()))
      ++plain;
    else if (SameEvents(out.events, in.events) || SameEvents(out.events, FellBack()))
      ++fellBack;
    else
      ++wrong;
  }
};

}  // namespace qv
