// Rule 0's algorithm over drawn parameter blocks and event lists.
#include "k0_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K0Params>{{1, 5, 8, 50, 60, 70, 8, 150, 40, 30},   // both zones, every feature
                                             {0, 5, 64, 75, 100, 100, 0, 100, 100, 100},  // an intro past the melody
                                             {0, 0, 0, 100, 100, 100, -4, 20, 20, 20}});  // an outro of no length
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K0Params>(data, size, qv::RunK0);
}
