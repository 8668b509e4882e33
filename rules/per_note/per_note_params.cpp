/*
 * Copies the packed parameter block into aligned settings, joining the envelope step's two bytes
 * into a word.
 */
#include "per_note_params.h"

namespace qv {

PerNoteSettings SettingsOf(const PerNoteParams& params) {
  PerNoteSettings settings{params.tests, params.curves, params.trainLegato != 0, 0};
  uint8_t step[2] = {params.envelopeStep[0], params.envelopeStep[1]};
  settings.envelopeStep = ReadWord(step);
  return settings;
}

}  // namespace qv
