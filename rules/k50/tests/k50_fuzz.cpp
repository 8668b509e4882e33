// Rule 50's algorithm over drawn parameter blocks and event lists.
#include "k50_rule.h"
#include "per_note_seed_blocks.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  std::vector<qv::K50Params> blocks;
  uint8_t target = 1;
  for (const qv::PerNoteParams& perNote : VariedPerNoteParams()) blocks.push_back({perNote, {target++, 0}, {10, 0}});
  return RuleSeeds(blocks);
}

// Every tempo, expression and wheel value the rule shapes comes back at the
// note's end: nothing is set for good.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K50Params>(data, size, qvfuzz::RestoringValues(qv::RunK50, qvfuzz::NothingSetForGood));
}
