#pragma once
// Per-note parameter blocks for tests, built on the aligned settings and
// turned into the packed block the style carries: every curve neutral,
// every note of any key and length qualifying (level 15, no position
// test), no head, a period of one sixteenth, envelope step 10.
#include <algorithm>
#include <cstring>

#include "per_note_params.h"

namespace qvtest {

inline qv::PerNoteSettings OpenPerNoteSettings() {
  qv::PerNoteSettings s;
  std::memset(&s, 0, sizeof s);
  s.tests.level = 15;
  s.tests.keyLow = 0;
  s.tests.keyHigh = 127;
  s.tests.repeatPeriod = 1;
  std::fill(std::begin(s.curves.velocity), std::end(s.curves.velocity), int16_t(100));
  std::fill(std::begin(s.curves.duration), std::end(s.curves.duration), int16_t(100));
  std::fill(std::begin(s.curves.tempo), std::end(s.curves.tempo), int16_t(100));
  std::fill(std::begin(s.curves.timing), std::end(s.curves.timing), int16_t(64));
  std::fill(std::begin(s.curves.expression), std::end(s.curves.expression), int16_t(100));
  std::fill(std::begin(s.curves.modulation), std::end(s.curves.modulation), int16_t(0));
  std::fill(std::begin(s.curves.wheel), std::end(s.curves.wheel), int16_t(256));
  std::fill(std::begin(s.curves.pan), std::end(s.curves.pan), int16_t(64));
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
