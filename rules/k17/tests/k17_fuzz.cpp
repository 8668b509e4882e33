// Rule 17's algorithm over drawn parameter blocks and event lists.
#include "k17_rule.h"
#include "phrase_params_builder.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(qvtest::VariedPhraseParams()); }

// Every tempo, expression and wheel value the rule shapes comes back: the
// slot curves over a note it lengthened restore at that note's end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K17Params>(data, size,
                                         qvfuzz::RestoringValues(qv::RunK17, qvfuzz::NothingSetForGood),
                                         qvfuzz::AppendsNothingBeforeTheFirstNote);
}
