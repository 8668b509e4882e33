// Rule 17's algorithm over drawn parameter blocks and event lists.
#include "k17_rule.h"
#include "phrase_params_builder.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(qvtest::VariedPhraseParams()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K17Params>(data, size, qv::RunK17, qvfuzz::AppendsNothingBeforeTheFirstNote);
}
