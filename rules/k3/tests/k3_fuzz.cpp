// Rule 3's algorithm over drawn parameter blocks and event lists.
#include <algorithm>
#include <array>

#include "k3_params_builder.h"
#include "k3_rule.h"
#include "rule_fuzz.h"
#include "values_at_end.h"

namespace {

qv::K3Params block;  // the case's, for the check

// Every note of a pair run and every run gets its tempo and wheel back, and
// no controller is touched. What the rule sets for good, and the check
// allows:
// - the wheel records of every channel are one value to it (it reads and
//   rewrites any channel's and restores on the note's or run's): the wheel
//   is checked as that one value;
// - a fade-in that ends inside a run has no restore: its last grid point
//   stays, and that kind is not checked;
// - the middle zone's restore at its end is left out past the 24-bit times:
//   only one that ends within its run is sure to come;
// - a run's changes start from the values in force where its search
//   started, not at its first note: a restore may give back a value the
//   list held before, not the latest;
// - the second pass reads what the first wrote at the notes as the values
//   in force (at time 0 and before each zone): with both passes at work on
//   a kind, that kind is not checked;
// - the first pass rescales the records that sound within a note, and the
//   next run's search passes again, rescaled, a run's records after its
//   last note: a kind is checked only when its records stand before the
//   first note or at notes' onsets;
// - a note that sounds into the next one's rescales records that the next
//   one reads as its values in force, and a note of no length is restored
//   at its own onset, among the values the notes there take: such lists are
//   not checked.
void GivesBackWhatItShapes(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  using namespace qvfuzz;
  AppendsNothingBeforeTheFirstNote(before, after);
  const ValuesAtEnd given(before), returned(after);
  QV_FUZZ_CHECK(returned.controllers == given.controllers);
  const bool lengthless = std::any_of(before.begin(), before.end(),
                                     [](const qv::EventRecord& r) { return r.isNote() && r.duration() == 0; });
  if (!NotesFollowOneAnother(before) || lengthless) return;
  const qv::K3Params& p = block;
  // The words of one kind: the fade-in, middle and fade-out, odd and even.
  auto checked = [&](std::array<int16_t, 5> words, int16_t neutral) {
    const bool zones = (p.fadeInLength != 0 && words[0] != neutral) || (p.middleWidth != 0 && words[1] != neutral) ||
                       (p.fadeOutLength != 0 && words[2] != neutral);
    const bool notes = words[3] != neutral || words[4] != neutral;
    const bool middleMayStay =
        words[1] != neutral && p.middleWidth > 0 && 2 * std::max<int32_t>(p.middlePosition, 0) + p.middleWidth > 200;
    return !(zones && notes) && !FadeInMayStayInForce(p.fadeInLength, words[0], neutral) && !middleMayStay;
  };
  if (checked({p.fadeInTempo, p.middleTempo, p.fadeOutTempo, p.oddTempo, p.evenTempo}, 100) &&
      OnlyAtNoteOnsets(before, [](const qv::EventRecord& r) { return r.isMeta(qv::MetaTempo); }))
    QV_FUZZ_CHECK(HoldsTempo(before, returned.tempo));
  if (checked({p.fadeInWheel, p.middleWheel, p.fadeOutWheel, p.oddWheel, p.evenWheel}, 0) &&
      OnlyAtNoteOnsets(before, [](const qv::EventRecord& r) { return r.isWheel(); }))
    QV_FUZZ_CHECK(HoldsWheel(before, returned.wheel));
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
  block = qvfuzz::FuzzInput(data, size).Take<qv::K3Params>();
  return qvfuzz::FuzzRule<qv::K3Params>(data, size, qv::RunK3, GivesBackWhatItShapes);
}
