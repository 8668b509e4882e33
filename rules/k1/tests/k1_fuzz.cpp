// Rule 1's algorithm over drawn parameter blocks and event lists.
#include "k1_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K1Params>{{1, 5, 30, 80, 60, 50, 30, 120, 130, 30, 70, 50, 0, 100},
                                             {0, 8, 100, 400, 10, 100, 100, 10, 400, 100, 10, 400, 16, 16}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K1Params>(data, size, qv::RunK1);
}
