// Rule 21's algorithm over drawn parameter blocks and event lists.
#include "fill_curve.h"
#include "k21_params_builder.h"
#include "k21_rule.h"
#include "rule_fuzz.h"

// The first seed lengthens notes fourfold under a two-part expression curve, so neighbouring notes
// tend to overlap and their envelopes meet. The second builds on it and keeps its wide position
// and length limits.
std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  qv::K21Params swell = qvtest::OpenK21Params();
  swell.positionMax = 32767;
  swell.lengthMax = 32767;
  qvtest::FillCurve(swell.expressionCurve, 0, 63, 150);
  qvtest::FillCurve(swell.expressionCurve, 64, qv::kCurveLength - 1, 60);
  swell.durationPercent = 400;
  swell.velocityPercent = 110;
  swell.envelopeStep = 10;

  qv::K21Params bends = swell;
  bends.mark = 1;
  bends.level = 5;
  bends.lengthFilter = 1;
  bends.lengthMin = 2;
  // Back to a flat 100 percent, which leaves the wheel and modulation curves to shape this seed's
  // envelopes.
  qvtest::FillCurve(bends.expressionCurve, 100);
  qvtest::FillCurve(bends.wheelCurve, 300);
  qvtest::FillCurve(bends.modulationCurve, 40);
  bends.tempoPercent = 80;
  bends.durationPercent = 100;
  bends.panOffset = 90;
  bends.envelopeStep = 7;
  return RuleSeeds<qv::K21Params>({swell, bends});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K21Params>(data, size, qv::RunK21);
}
