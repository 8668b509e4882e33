#pragma once
// The invariant of the rules that restore what they shape: the tempo, the
// expression and the wheel in force at the end record come back as the call
// received them, but for what a rule sets for good. As the rules read them,
// records of every channel count: a note's restore carries the value of any
// channel on the note's own.
//
// A rule's target wraps its rule with the check:
//   qvfuzz::FuzzRule<qv::K29Params>(data, size, qvfuzz::RestoringValues(qv::RunK29, qvfuzz::NothingSetForGood));
#include <algorithm>
#include <cstdint>
#include <vector>

#include "event_record.h"
#include "fake_rule_seam.h"
#include "fuzz_target.h"
#include "rule_call.h"

namespace qvfuzz {

enum class EndKind { Tempo, Expression, Wheel };

struct EndCase {
  const std::vector<qv::EventRecord>& before;
  const std::vector<qv::EventRecord>& after;
  uint8_t expressionController;
};

inline bool IsOfKind(const qv::EventRecord& r, EndKind kind, uint8_t expressionController) {
  switch (kind) {
    case EndKind::Tempo:
      return r.isMeta(qv::MetaTempo);
    case EndKind::Expression:
      return r.isController(expressionController);
    case EndKind::Wheel:
      return r.isWheel();
  }
  return false;
}

// The last record of the kind before the end record, or none.
inline const qv::EventRecord* LastOfKind(const std::vector<qv::EventRecord>& list, EndKind kind,
                                         uint8_t expressionController) {
  const qv::EventRecord* last = nullptr;
  for (const qv::EventRecord& r : list) {
    if (r.isEnd()) break;
    if (IsOfKind(r, kind, expressionController)) last = &r;
  }
  return last;
}

// Tempo 120, expression 100 and the centre where the list sets none.
inline int32_t ValueAtTheEnd(const std::vector<qv::EventRecord>& list, EndKind kind, uint8_t expressionController) {
  const qv::EventRecord* last = LastOfKind(list, kind, expressionController);
  if (!last) return kind == EndKind::Tempo ? 120 : kind == EndKind::Expression ? 100 : 0;
  return kind == EndKind::Wheel ? qv::ReadWheelValue(*last) : last->data2;
}

// Whether the rule's own rules leave the kind at `value` for good in this
// case, where the input's value was another.
using SetForGood = bool (*)(EndKind kind, int32_t value, const EndCase& c);

inline bool NothingSetForGood(EndKind, int32_t, const EndCase&) { return false; }

// For the rules that keep their notes in order, never removing one: whether
// one came out longer than it came in.
inline bool ANoteCameOutLonger(const EndCase& c) {
  auto next = c.after.begin();
  for (const qv::EventRecord& note : c.before) {
    if (!note.isNote()) continue;
    next = std::find_if(next, c.after.end(), [](const qv::EventRecord& r) { return r.isNote(); });
    if (next == c.after.end()) return false;
    if (next++->duration() > note.duration()) return true;
  }
  return false;
}

// The phrase-pattern rules: the restore stands at the phrase's end as
// measured before the durations change, while the slot curves (expression
// and wheel among the kinds checked) step over the notes as lengthened, on
// past that end. Tempo steps only up to the end.
inline bool SlotCurvesOutlastTheRestore(EndKind kind, int32_t, const EndCase& c) {
  return kind != EndKind::Tempo && ANoteCameOutLonger(c);
}

inline void CheckValuesComeBack(const EndCase& c, SetForGood setForGood) {
  for (EndKind kind : {EndKind::Tempo, EndKind::Expression, EndKind::Wheel}) {
    // A controller numbered 0x80 or more is none a list can hold.
    if (kind == EndKind::Expression && c.expressionController >= 0x80) continue;
    const int32_t came = ValueAtTheEnd(c.before, kind, c.expressionController);
    const int32_t left = ValueAtTheEnd(c.after, kind, c.expressionController);
    // Expression on the modulation or pan controller: where the list sets
    // none, the rules start that controller from either kind's own value.
    if (kind == EndKind::Expression && !LastOfKind(c.before, kind, c.expressionController) &&
        ((c.expressionController == qv::kModulationController && left == 0) ||
         (c.expressionController == qv::kPanController && left == 64)))
      continue;
    QV_FUZZ_CHECK(left == came || setForGood(kind, left, c));
  }
}

// The rule, checked after every call that returns 1 on a list closed by its
// end record.
template <typename Rule>
auto RestoringValues(Rule rule, SetForGood setForGood) {
  return [rule, setForGood](const qv::RuleCall& call, qvtest::FakeRuleSeam& seam) {
    const bool whole = seam.used >= 8 && seam.used % 8 == 0;
    const std::vector<qv::EventRecord> before = whole ? seam.Records() : std::vector<qv::EventRecord>{};
    const int32_t result = rule(call, seam);
    if (result == 1 && whole && before.back().isEnd())
      CheckValuesComeBack({before, seam.Records(), call.expressionController}, setForGood);
    return result;
  };
}

}  // namespace qvfuzz
