#pragma once
// Per-note parameter blocks that set every curve to work, for the per-note
// rules' fuzz seeds: lengthened notes with an expression swell and onset
// shifts, and tempo, wheel, pan and modulation across each note.
#include <vector>

#include "fill_curve.h"
#include "per_note_params_builder.h"

namespace qvfuzz {

inline std::vector<qv::PerNoteParams> VariedPerNoteParams() {
  qv::PerNoteSettings swell = qvtest::OpenPerNoteSettings();
  qvtest::FillCurve(swell.curves.duration, 400);
  qvtest::FillCurve(swell.curves.expression, 150);
  qvtest::FillCurve(swell.curves.timing, 0, 63, 40);
  qvtest::FillCurve(swell.curves.velocity, 64, qv::kCurveLength - 1, 130);
  swell.trainLegato = true;

  qv::PerNoteSettings bends = qvtest::OpenPerNoteSettings();
  qvtest::FillCurve(bends.curves.tempo, 0, 63, 80);
  qvtest::FillCurve(bends.curves.wheel, 300);
  qvtest::FillCurve(bends.curves.pan, 64, qv::kCurveLength - 1, 100);
  qvtest::FillCurve(bends.curves.modulation, 40);
  bends.envelopeStep = 7;
  return {qvtest::BlockOfSettings(swell), qvtest::BlockOfSettings(bends)};
}

}  // namespace qvfuzz
