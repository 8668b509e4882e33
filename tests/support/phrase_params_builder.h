#pragma once
// Phrase-pattern parameter blocks for tests: every curve neutral, the
// search open to any note (one note per phrase, any key, no position test,
// any interval and gap, level 15), envelope step 10.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fill_curve.h"
#include "phrase_pattern_params.h"

namespace qvtest {

inline qv::PhrasePatternParams OpenPhraseParams(int16_t noteCount = 1) {
  qv::PhrasePatternParams p;
  std::memset(&p, 0, sizeof p);
  p.search.level = 15;
  p.search.noteCount = noteCount;
  p.search.keyLow = 0;
  p.search.keyHigh = 127;
  for (int k = 0; k < qv::kPatternLength; ++k) {
    p.search.intervalMin[k] = -127;
    p.search.intervalMax[k] = 127;
    p.search.gapMin[k] = 0;
    p.search.gapMax[k] = 32767;
  }
  std::fill(std::begin(p.tempoCurve), std::end(p.tempoCurve), int16_t(100));
  std::fill(std::begin(p.durationCurve), std::end(p.durationCurve), int16_t(100));
  std::fill(std::begin(p.velocityCurve), std::end(p.velocityCurve), int16_t(100));
  std::fill(std::begin(p.expressionCurve), std::end(p.expressionCurve), int16_t(100));
  std::fill(std::begin(p.wheelCurve), std::end(p.wheelCurve), int16_t(256));
  std::fill(std::begin(p.panCurve), std::end(p.panCurve), int16_t(64));
  std::fill(std::begin(p.modulationCurve), std::end(p.modulationCurve), int16_t(0));
  p.envelopeStep = 10;
  return p;
}

// A few blocks that set every curve to work, for the fuzz targets' seeds:
// lengthened notes with an expression swell, a tempo arch with legato, and
// three-note phrases with wheel, pan and modulation.
inline std::vector<qv::PhrasePatternParams> VariedPhraseParams() {
  qv::PhrasePatternParams swell = OpenPhraseParams();
  FillCurve(swell.durationCurve, 0, qv::kCurveLength - 1, 400);
  FillCurve(swell.expressionCurve, 0, qv::kCurveLength - 1, 150);

  qv::PhrasePatternParams arch = OpenPhraseParams(4);
  for (int k = 0; k < qv::kCurveLength; ++k) arch.tempoCurve[k] = int16_t(60 + (k < 64 ? k : 127 - k) * 2);
  FillCurve(arch.velocityCurve, 32, 95, 130);
  std::fill(std::begin(arch.legato), std::end(arch.legato), int16_t(1));

  qv::PhrasePatternParams bends = OpenPhraseParams(3);
  FillCurve(bends.wheelCurve, 0, 63, 300);
  FillCurve(bends.panCurve, 64, qv::kCurveLength - 1, 100);
  FillCurve(bends.modulationCurve, 0, qv::kCurveLength - 1, 40);
  bends.envelopeStep = 7;
  return {swell, arch, bends};
}

}  // namespace qvtest
