#include "note_curve_value.h"

#include <algorithm>

namespace qv {
namespace {

// Rewrites the records of the kind appended at time t; false: none.
bool RewriteAppendedAt(RuleList& list, int64_t t, const CurveRecordKind& kind, int32_t value) {
  list.SortAppended();
  EventRecord* const first = list.records() + list.appendStart();
  EventRecord* const last = list.records() + list.used() / 8;
  EventRecord* at =
      std::lower_bound(first, last, t, [](const EventRecord& record, int64_t time) { return record.time() < time; });
  bool any = false;
  for (; at != last && int64_t(at->time()) == t; ++at) {
    if (!kind.Matches(*at)) continue;
    kind.Write(*at, value);
    any = true;
  }
  return any;
}

}  // namespace

bool ApplyNoteCurveValue(RuleList& list, size_t note, const NoteCurveValue& value, int32_t& base) {
  const CurveRecordKind& kind = value.kind;
  const int64_t t = list[note].time();
  const uint8_t channel = list[note].channel();
  auto shape = [&](int32_t v) { return value.shape(v, value.word); };
  int32_t unscaled = base;
  size_t next = note + 1;
  for (; !list[next].isNote() && !list[next].isEnd(); ++next)
    if (kind.Matches(list[next])) base = kind.Read(list[next]);
  // The value holds while the note sounds, up to the onset of a next note
  // that starts under it: from there on the records are that note's, to
  // read as the list holds them. A note without length, or one with another
  // at its own onset after it, changes nothing.
  int64_t end = t + list[note].duration();
  if (list[next].isNote()) end = std::min<int64_t>(end, list[next].time());
  if (end == t) return true;

  size_t first = note;
  while (first > 0 && int64_t(list[first - 1].time()) == t) --first;
  bool atOnset = false;
  int32_t written = 0;
  for (size_t i = first; i < note; ++i) {
    if (!kind.Matches(list[i])) continue;
    unscaled = kind.Read(list[i]);
    written = shape(unscaled);
    kind.Write(list[i], written);
    atOnset = true;
  }
  if (!atOnset) {
    written = shape(unscaled);
    if (!RewriteAppendedAt(list, t, kind, written) && !list.AppendEvent(kind.Make(uint32_t(t), channel, written)))
      return false;
  }

  size_t i = note + 1;
  for (; !list[i].isEnd() && int64_t(list[i].time()) < end; ++i) {
    if (int64_t(list[i].time()) == t || !kind.Matches(list[i])) continue;
    unscaled = kind.Read(list[i]);
    written = shape(unscaled);
    kind.Write(list[i], written);
  }
  if (written == unscaled) return true;
  // An end record that comes before the note's end takes the restore in
  // front of it: the records of the kind there sounded within the note and
  // were rescaled. Otherwise a record of the kind at the note's end keeps the
  // restore away.
  if (list[i].isEnd() && int64_t(list[i].time()) < end)
    return list.AppendEvent(kind.Make(list[i].time(), channel, unscaled));
  for (; !list[i].isEnd() && int64_t(list[i].time()) == end; ++i)
    if (kind.Matches(list[i])) return true;
  return list.AppendEvent(kind.Make(uint32_t(end), channel, unscaled));
}

}  // namespace qv
