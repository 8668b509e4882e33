/*
 * Closes a note's envelope by putting a value back at the note's end.
 */
#include "note_envelope.h"

namespace qv {

bool RestoreAtNoteEnd(RuleList& list, const CurveRecordKind& kind, const NoteSpan& note, size_t from,
                      int32_t compareWith, int32_t restoreValue, int32_t comparison) {
  if (comparison == compareWith) return true;
  while (!list[from].isEnd() && int64_t(list[from].time()) < note.end()) ++from;
  // The scan may have stopped at the end record, before the note's end.
  return RestoreCurveValue(list, kind, note.channel, from, note.end(), compareWith, restoreValue, comparison);
}

}  // namespace qv
