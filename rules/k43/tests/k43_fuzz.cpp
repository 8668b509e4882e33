// Rule 43's algorithm over drawn parameter blocks and event lists.
#include "k43_rule.h"
#include "phrase_params_builder.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  std::vector<qv::K43Params> blocks;
  int16_t target = 0;
  for (const qv::PhrasePatternParams& phrase : qvtest::VariedPhraseParams())
    blocks.push_back({phrase, target++, 10});  // bound to tempo, the start time (binds nothing), durations
  return RuleSeeds(blocks);
}

// Every tempo, expression and wheel value the rule shapes comes back: the
// slot curves over a note it lengthened restore at that note's end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K43Params>(data, size,
                                         qvfuzz::RestoringValues(qv::RunK43, qvfuzz::NothingSetForGood),
                                         qvfuzz::AppendsNothingBeforeTheFirstNote);
}
