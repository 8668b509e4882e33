// Rule 2's algorithm over drawn parameter blocks and event lists.
#include "k2_rule.h"
#include "rule_fuzz.h"
#include "values_at_end.h"

namespace {

qv::K2Params block;  // the case's, for the check

// Every phrase gets its tempo and wheel back at its end, and no controller
// is touched. What the rule sets for good, and the check allows:
// - the wheel records of every channel are one value to it (it reads and
//   rewrites any channel's and restores on the phrase's): the wheel is
//   checked as that one value;
// - a fade-in or middle zone that ends inside a phrase has no restore: its
//   last grid point stays, and that kind is not checked;
// - it reads the values in force only at time 0 and while it measures a
//   phrase, not between phrases: a restore may give back a value the list
//   held before, not the latest;
// - a phrase whose notes sound into the next one's rescales records that
//   the next one reads as its values in force: such lists are not checked.
void GivesBackWhatItShapes(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  using namespace qvfuzz;
  AppendsNothingBeforeTheFirstNote(before, after);
  const ValuesAtEnd given(before), returned(after);
  QV_FUZZ_CHECK(returned.controllers == given.controllers);
  if (!NotesFollowOneAnother(before)) return;
  const qv::K2Params& p = block;
  if (!FadeInMayStayInForce(p.fadeInLength, p.fadeInTempo, 100) &&
      !MiddleInRoomMayStayInForce(p.middlePosition, p.middleWidth, p.middleTempo, 100))
    QV_FUZZ_CHECK(HoldsTempo(before, returned.tempo));
  if (!FadeInMayStayInForce(p.fadeInLength, p.fadeInWheel, 0) &&
      !MiddleInRoomMayStayInForce(p.middlePosition, p.middleWidth, p.middleWheel, 0))
    QV_FUZZ_CHECK(HoldsWheel(before, returned.wheel));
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
  block = qvfuzz::FuzzInput(data, size).Take<qv::K2Params>();
  return qvfuzz::FuzzRule<qv::K2Params>(data, size, qv::RunK2, GivesBackWhatItShapes);
}
