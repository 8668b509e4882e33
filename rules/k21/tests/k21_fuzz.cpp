// Rule 21's algorithm over drawn parameter blocks and event lists.
#include <algorithm>

#include "fill_curve.h"
#include "k21_params_builder.h"
#include "k21_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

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

// Whether a note starts at or before the end of an earlier one, as they came
// out.
bool NotesOverlap(const std::vector<qv::EventRecord>& list) {
  int64_t latestEnd = -1;
  for (const qv::EventRecord& r : list) {
    if (!r.isNote()) continue;
    if (r.time() <= latestEnd) return true;
    latestEnd = std::max(latestEnd, int64_t(r.time()) + r.duration());
  }
  return false;
}

// Whether the input's last record of the kind lies under a note as it came
// out: from its onset to its end, or (withoutLength) at the onset of a note
// without length.
bool LastRecordLiesUnderANote(qvfuzz::EndKind kind, const qvfuzz::EndCase& c, bool withoutLength) {
  const qv::EventRecord* last = qvfuzz::LastOfKind(c.before, kind, c.expressionController);
  if (!last) return false;
  return std::any_of(c.after.begin(), c.after.end(), [&](const qv::EventRecord& r) {
    if (!r.isNote()) return false;
    if (withoutLength) return r.duration() == 0 && r.time() == last->time();
    return r.time() <= last->time() && last->time() < int64_t(r.time()) + r.duration();
  });
}

// What rule 21 sets for good. The wheel is absolute: after a note it goes
// back to the centre. A record under a note is overwritten from the
// expression at the onset, which is what comes back at the note's end. A
// note that overlaps an earlier one deletes that one's expression and wheel
// records from its onset on, restores included, and writes none of its own
// where its curve gives the value in force at its onset. A note without
// length rescales a tempo record at its onset, which lies at its end too and
// so keeps the restore away.
bool SetForGoodByRule21(qvfuzz::EndKind kind, int32_t value, const qvfuzz::EndCase& c) {
  switch (kind) {
    case qvfuzz::EndKind::Wheel:
      return value == 0 || NotesOverlap(c.after);
    case qvfuzz::EndKind::Expression:
      return LastRecordLiesUnderANote(kind, c, false) || NotesOverlap(c.after);
    case qvfuzz::EndKind::Tempo:
      return LastRecordLiesUnderANote(kind, c, true);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K21Params>(data, size, qvfuzz::RestoringValues(qv::RunK21, SetForGoodByRule21));
}
