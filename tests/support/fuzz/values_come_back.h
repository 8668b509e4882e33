#pragma once
// The invariant of the rules that give back what they shape: the tempo, the
// expression and the wheel in force at the end record come back as the call
// received them, but for what a rule sets for good. As the rules read them,
// records of every channel count: a restore carries the value of any
// channel on the rule's own. A rule that shapes no controller, or no wheel
// either, gives back every one of them, channel by channel.
//
// A rule's target wraps its rule with the check and its own allowances:
//   qvfuzz::FuzzRule<qv::K29Params>(data, size, qvfuzz::RestoringValues(qv::RunK29, qvfuzz::NothingSetForGood));
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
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
  const qv::RuleCall& call;

  // The call's parameter block.
  template <typename Params>
  Params Block() const {
    Params params;
    std::memcpy(&params, call.params, sizeof params);
    return params;
  }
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

inline int32_t ValueOf(const qv::EventRecord& r, EndKind kind) {
  return kind == EndKind::Wheel ? qv::ReadWheelValue(r) : r.data2;
}

// Tempo 120, expression 100 and the centre where the list sets none.
inline int32_t ValueWhereNoneIsSet(EndKind kind) {
  return kind == EndKind::Tempo ? 120 : kind == EndKind::Expression ? 100 : 0;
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

inline int32_t ValueAtTheEnd(const std::vector<qv::EventRecord>& list, EndKind kind, uint8_t expressionController) {
  const qv::EventRecord* last = LastOfKind(list, kind, expressionController);
  return last ? ValueOf(*last, kind) : ValueWhereNoneIsSet(kind);
}

// Whether the list holds `value` in force anywhere: the value where none is
// set, or a record's of the kind.
inline bool HeldByTheList(const std::vector<qv::EventRecord>& list, EndKind kind, int32_t value,
                          uint8_t expressionController) {
  return value == ValueWhereNoneIsSet(kind) || std::any_of(list.begin(), list.end(), [&](const qv::EventRecord& r) {
           return !r.isEnd() && IsOfKind(r, kind, expressionController) && ValueOf(r, kind) == value;
         });
}

// A sine zone that ends inside its stretch has no restore of its own: its
// last grid point stays in force. Not so for a zone left out (its length 0
// or less, or its target neutral), nor for one of twice the stretch or more,
// which e0 always cuts short (a middle zone that wide unless placed at 100 %
// of its room or more).
inline bool FadeInMayStayInForce(int16_t length, int16_t target, int16_t neutral) {
  return target != neutral && length > 0 && length < 200;
}
inline bool MiddleInRoomMayStayInForce(int16_t position, int16_t width, int16_t target, int16_t neutral) {
  return target != neutral && width > 0 && (width < 200 || position >= 100);
}
// Either, for a kind whose zones are those of one stretch.
inline bool AZoneMayStayInForce(int16_t fadeInLength, int16_t fadeInTarget, int16_t middlePosition,
                                int16_t middleWidth, int16_t middleTarget, int16_t neutral) {
  return FadeInMayStayInForce(fadeInLength, fadeInTarget, neutral) ||
         MiddleInRoomMayStayInForce(middlePosition, middleWidth, middleTarget, neutral);
}

// Whether the rule's own rules leave the kind at `value` for good in this
// case, where the input's value was another.
using SetForGood = bool (*)(EndKind kind, int32_t value, const EndCase& c);

inline bool NothingSetForGood(EndKind, int32_t, const EndCase&) { return false; }

// What a rule leaves alone beyond the three kinds: it gives back the value
// in force at the end of each of them, by channel and controller number.
enum class LeavesAlone { NothingMore, Controllers, ControllersAndWheels };

// The controllers, or the wheels, in force at the end, channel by channel.
inline std::map<std::pair<uint8_t, uint8_t>, int32_t> ByChannel(const std::vector<qv::EventRecord>& list,
                                                                 bool wheels) {
  std::map<std::pair<uint8_t, uint8_t>, int32_t> values;
  for (const qv::EventRecord& r : list) {
    if (r.isEnd()) break;
    if (wheels && r.isWheel()) values[{uint8_t(r.status & 0x0F), 0}] = qv::ReadWheelValue(r);
    if (!wheels && r.isController()) values[{uint8_t(r.status & 0x0F), r.data1}] = r.data2;
  }
  return values;
}

inline void CheckValuesComeBack(const EndCase& c, SetForGood setForGood, LeavesAlone leavesAlone) {
  const uint8_t controller = c.call.expressionController;
  for (EndKind kind : {EndKind::Tempo, EndKind::Expression, EndKind::Wheel}) {
    // A controller numbered 0x80 or more is none a list can hold.
    if (kind == EndKind::Expression && controller >= 0x80) continue;
    const int32_t came = ValueAtTheEnd(c.before, kind, controller);
    const int32_t left = ValueAtTheEnd(c.after, kind, controller);
    // Expression on the modulation or pan controller: where the list sets
    // none, the rules start that controller from either kind's own value.
    if (kind == EndKind::Expression && !LastOfKind(c.before, kind, controller) &&
        ((controller == qv::kModulationController && left == 0) || (controller == qv::kPanController && left == 64)))
      continue;
    QV_FUZZ_CHECK(left == came || setForGood(kind, left, c));
  }
  if (leavesAlone != LeavesAlone::NothingMore) QV_FUZZ_CHECK(ByChannel(c.after, false) == ByChannel(c.before, false));
  if (leavesAlone == LeavesAlone::ControllersAndWheels)
    QV_FUZZ_CHECK(ByChannel(c.after, true) == ByChannel(c.before, true));
}

// The rule, checked after every call that returns 1 on a list closed by its
// end record.
template <typename Rule>
auto RestoringValues(Rule rule, SetForGood setForGood, LeavesAlone leavesAlone = LeavesAlone::NothingMore) {
  return [rule, setForGood, leavesAlone](const qv::RuleCall& call, qvtest::FakeRuleSeam& seam) {
    const bool whole = seam.used >= 8 && seam.used % 8 == 0;
    const std::vector<qv::EventRecord> before = whole ? seam.Records() : std::vector<qv::EventRecord>{};
    const int32_t result = rule(call, seam);
    if (result == 1 && whole && before.back().isEnd())
      CheckValuesComeBack({before, seam.Records(), call}, setForGood, leavesAlone);
    return result;
  };
}

}  // namespace qvfuzz
