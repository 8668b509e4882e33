// Rule 26's algorithm over drawn parameter blocks and event lists.
#include "k26_params_builder.h"
#include "k26_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(qvtest::VariedRunParams()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K26Params>(data, size, qv::RunK26, qvfuzz::AppendsNothingBeforeTheFirstNote);
}
