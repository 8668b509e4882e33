#pragma once
// Run-merger parameter blocks for tests: every curve neutral, the search
// open to any run of noteCount notes, envelope step 10, a wheel range of 4
// semitones.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fill_curve.h"
#include "k26_rule.h"
#include "phrase_params_builder.h"

namespace qvtest {

inline qv::K26Params OpenRunParams(int16_t noteCount = 3) {
  qv::K26Params p;
  std::memset(&p, 0, sizeof p);
  p.search = OpenPhraseParams(noteCount).search;
  std::fill(std::begin(p.tempoCurve), std::end(p.tempoCurve), int16_t(100));
  std::fill(std::begin(p.expressionCurve), std::end(p.expressionCurve), int16_t(100));
  std::fill(std::begin(p.panCurve), std::end(p.panCurve), int16_t(64));
  p.envelopeStep = 10;
  p.wheelRange = 4;
  return p;
}

// Blocks that set the curves to work, for the fuzz target's seeds and the
// benchmark: a tempo arch over three-note runs, and two-note runs with
// expression, pan and modulation over a narrow wheel range.
inline std::vector<qv::K26Params> VariedRunParams() {
  qv::K26Params arch = OpenRunParams(3);
  for (int k = 0; k < qv::kCurveLength; ++k) arch.tempoCurve[k] = int16_t(60 + (k < 64 ? k : 127 - k) * 2);
  arch.wheelRange = 12;
  arch.search.mark = 1;
  arch.search.level = 8;

  qv::K26Params slots = OpenRunParams(2);
  for (int k = 0; k < qv::kCurveLength; ++k) {
    slots.expressionCurve[k] = int16_t(50 + k);
    slots.panCurve[k] = int16_t(64 + (k - 64) / 2);
    slots.modulationCurve[k] = int16_t(k / 4);
  }
  slots.envelopeStep = 7;
  slots.wheelRange = 2;
  return {arch, slots};
}

}  // namespace qvtest
