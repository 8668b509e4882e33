// Rule 2's algorithm over drawn parameter blocks and event lists.
#include "k2_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

namespace {

// Every phrase gets its tempo and wheel back at its end, and no controller
// is touched. What the rule sets for good, and the check allows:
// - a fade-in or middle zone that ends inside a phrase has no restore: its
//   last grid point stays, and that kind is not checked;
// - it reads the values in force only at time 0 and while it measures a
//   phrase, not between phrases: a restore may give back a value the list
//   held before, not the latest.
bool SetForGoodByRule2(qvfuzz::EndKind kind, int32_t value, const qvfuzz::EndCase& c) {
  using namespace qvfuzz;
  const qv::K2Params p = c.Block<qv::K2Params>();
  if (kind == EndKind::Tempo &&
      AZoneMayStayInForce(p.fadeInLength, p.fadeInTempo, p.middlePosition, p.middleWidth, p.middleTempo, 100))
    return true;
  if (kind == EndKind::Wheel &&
      AZoneMayStayInForce(p.fadeInLength, p.fadeInWheel, p.middlePosition, p.middleWidth, p.middleWheel, 0))
    return true;
  return HeldByTheList(c.before, kind, value, c.call.expressionController);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K2Params>{
      // Every zone and legato on runs of 2 to 4 notes.
      {1, 5, 2, 4, 1, 12, 0, 64, 30, 80, 60, 20, 50, 30, 120, 130, -30, 30, 70, 50, 40, 0, 0, 0, 0, 1, 1, 1},
      // Rising runs in one direction, single notes allowed, a long phrase's zones.
      {0, 8, 1, 8, 0, 24, 1, 128, 100, 50, 50, 255, 100, 100, 400, 10, -256, 100, 10, 400, 255, 1, 0, 1, 0, 0, 0, 1},
      // A fade-in past the phrase's end and a fade-out, both restored at the end.
      {0, 8, 2, 4, 0, 24, 0, 64, 200, 50, 50, -60, 50, 0, 100, 100, 0, 50, 70, 50, 40, 0, 0, 0, 0, 0, 0, 0}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K2Params>(
      data, size, qvfuzz::RestoringValues(qv::RunK2, SetForGoodByRule2, qvfuzz::LeavesAlone::Controllers),
      qvfuzz::AppendsNothingBeforeTheFirstNote);
}
