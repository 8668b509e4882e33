// Rule 14's algorithm over drawn parameter blocks and event lists.
#include "k14_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K14Params>{{1, 5, 30, {1, 0}, 1, 1, 4, 60, 40, 10},   // both modes
                                              {0, 8, 200, {0, 0}, 1, 0, 16, 10, -256, 1},  // long fades, marker mode
                                              {0, 5, 10, {3, 0}, 0, 1, 2, 400, 255, 0}});  // automatic, no grid
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K14Params>(data, size, qv::RunK14);
}
