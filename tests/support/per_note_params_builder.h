#pragma once
// Per-note parameter blocks for tests, built on the aligned settings and
// turned into the packed block the style carries: every curve neutral,
// every note of any key and length qualifying (level 15, no position
// test), no head, a period of one sixteenth, envelope step 10.
#include <cstring>

#include "fill_curve.h"
#include "per_note_params.h"

namespace qvtest {

inline qv::PerNoteSettings OpenPerNoteSettings() {
  qv::PerNoteSettings s;
  std::memset(&s, 0, sizeof s);
  s.tests.level = 15;
  s.tests.keyLow = 0;
  s.tests.keyHigh = 127;
  s.tests.repeatPeriod = 1;
  FillCurve(s.curves.velocity, 100);
  FillCurve(s.curves.duration, 100);
  FillCurve(s.curves.tempo, 100);
  FillCurve(s.curves.timing, 64);
  FillCurve(s.curves.expression, 100);
  FillCurve(s.curves.modulation, 0);
  FillCurve(s.curves.wheel, 256);
  FillCurve(s.curves.pan, 64);
  s.trainLegato = false;
  s.envelopeStep = 10;
  return s;
}

inline qv::PerNoteParams BlockOfSettings(const qv::PerNoteSettings& s) {
  qv::PerNoteParams p;
  p.tests = s.tests;
  p.curves = s.curves;
  p.trainLegato = s.trainLegato ? 1 : 0;
  qv::WriteWord(p.envelopeStep, s.envelopeStep);
  return p;
}

}  // namespace qvtest
