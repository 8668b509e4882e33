/*
 * Scans in list order, relying on an end record to stop it.
 */
#include "first_note_channel.h"

namespace qv {

uint8_t FirstNoteChannel(const RuleList& list) {
  for (size_t i = 0; !list[i].isEnd(); ++i)
    if (list[i].isNote()) return list[i].channel();
  return 0;
}

}  // namespace qv
