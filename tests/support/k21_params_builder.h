#pragma once
// Rule 21's parameter blocks for tests: every word and curve neutral, every
// note of any key and length, no position test, level 15, envelope step 20.
#include <cstring>

#include "fill_curve.h"
#include "k21_rule.h"

namespace qvtest {

inline qv::K21Params OpenK21Params() {
  qv::K21Params p;
  std::memset(&p, 0, sizeof p);
  p.level = 15;
  p.keyHigh = 127;
  FillCurve(p.expressionCurve, 100);
  FillCurve(p.wheelCurve, 256);
  FillCurve(p.modulationCurve, 0);
  p.tempoPercent = 100;
  p.durationPercent = 100;
  p.velocityPercent = 100;
  p.panOffset = 64;
  p.envelopeStep = 20;
  return p;
}

}  // namespace qvtest
