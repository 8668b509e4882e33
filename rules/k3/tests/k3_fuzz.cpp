// Rule 3's algorithm over drawn parameter blocks and event lists.
#include <array>

#include "k3_params_builder.h"
#include "k3_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

namespace {

// Every note of a pair run and every run gets its tempo and wheel back, and
// no controller is touched. What the rule sets for good, and the check
// allows:
// - a fade-in that ends inside a run has no restore: its last grid point
//   stays, and that kind is not checked;
// - a run's changes start from the values in force where its search
//   started, not at its first note: a restore may give back a value the
//   list held before, not the latest;
// - the second pass shapes the first pass's output: what the first wrote
//   at the notes are its values in force (at time 0 and before each zone),
//   so with both passes at work on a kind, that kind is not checked.
bool SetForGoodByRule3(qvfuzz::EndKind kind, int32_t value, const qvfuzz::EndCase& c) {
  using namespace qvfuzz;
  const qv::K3Params p = c.Block<qv::K3Params>();
  // The words of one kind: the fade-in, middle and fade-out, odd and even.
  auto setForGood = [&](std::array<int16_t, 5> words, int16_t neutral) {
    const bool zones = (p.fadeInLength != 0 && words[0] != neutral) || (p.middleWidth != 0 && words[1] != neutral) ||
                       (p.fadeOutLength != 0 && words[2] != neutral);
    const bool notes = words[3] != neutral || words[4] != neutral;
    return (zones && notes) || FadeInMayStayInForce(p.fadeInLength, words[0], neutral);
  };
  if (kind == EndKind::Tempo &&
      setForGood({p.fadeInTempo, p.middleTempo, p.fadeOutTempo, p.oddTempo, p.evenTempo}, 100))
    return true;
  if (kind == EndKind::Wheel && setForGood({p.fadeInWheel, p.middleWheel, p.fadeOutWheel, p.oddWheel, p.evenWheel}, 0))
    return true;
  return HeldByTheList(c.before, kind, value, c.call.expressionController);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  std::vector<qv::K3Params> blocks = qvtest::VariedPairParams();
  // Tempo and wheel by the first pass alone, and by the second alone, with
  // a fade-in past the run's end.
  qv::K3Params notes = blocks.front();
  notes.fadeInTempo = notes.middleTempo = notes.fadeOutTempo = 100;
  notes.fadeInWheel = notes.middleWheel = notes.fadeOutWheel = 0;
  qv::K3Params zones = blocks.front();
  zones.oddTempo = zones.evenTempo = 100;
  zones.oddWheel = zones.evenWheel = 0;
  zones.fadeInLength = 200;
  blocks.push_back(notes);
  blocks.push_back(zones);
  return RuleSeeds(blocks);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K3Params>(
      data, size, qvfuzz::RestoringValues(qv::RunK3, SetForGoodByRule3, qvfuzz::LeavesAlone::Controllers),
      qvfuzz::AppendsNothingBeforeTheFirstNote);
}
