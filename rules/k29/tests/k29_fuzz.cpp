// Rule 29's algorithm over drawn parameter blocks and event lists.
#include "k29_rule.h"
#include "per_note_seed_blocks.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(VariedPerNoteParams()); }

// Every tempo, expression and wheel value the rule shapes comes back at the
// note's end: nothing is set for good.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K29Params>(data, size, qvfuzz::RestoringValues(qv::RunK29, qvfuzz::NothingSetForGood));
}
