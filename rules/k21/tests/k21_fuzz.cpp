// Rule 21's algorithm over drawn parameter blocks and event lists.
#include <algorithm>

#include "fill_curve.h"
#include "k21_params_builder.h"
#include "k21_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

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

namespace {

// Whether the input's last record of the kind lies under a note as it came
// out: from its onset to its end.
bool LastRecordLiesUnderANote(qvfuzz::EndKind kind, const qvfuzz::EndCase& c) {
  const qv::EventRecord* last = qvfuzz::LastOfKind(c.before, kind, c.call.expressionController);
  if (!last) return false;
  return std::any_of(c.after.begin(), c.after.end(), [&](const qv::EventRecord& r) {
    return r.isNote() && r.time() <= last->time() && last->time() < int64_t(r.time()) + r.duration();
  });
}

// What rule 21 sets for good. The wheel is absolute: after a note it goes
// back to the centre. The expression envelope overwrites a record under a
// note from the expression at the onset, which is what comes back at the
// note's end. The tempo comes back.
bool SetForGoodByRule21(qvfuzz::EndKind kind, int32_t value, const qvfuzz::EndCase& c) {
  switch (kind) {
    case qvfuzz::EndKind::Wheel:
      return value == 0;
    case qvfuzz::EndKind::Expression:
      return LastRecordLiesUnderANote(kind, c);
    case qvfuzz::EndKind::Tempo:
      return false;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K21Params>(data, size, qvfuzz::RestoringValues(qv::RunK21, SetForGoodByRule21));
}
