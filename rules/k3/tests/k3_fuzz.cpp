// Rule 3's algorithm over drawn parameter blocks and event lists.
#include "k3_params_builder.h"
#include "k3_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(qvtest::VariedPairParams()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K3Params>(data, size, qv::RunK3, qvfuzz::AppendsNothingBeforeTheFirstNote);
}
