// Rule 35's algorithm over drawn parameter blocks and event lists.
#include "k35_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K35Params>{{{1, 5, 30, {1, 0}, 1, 1, 4, 60, 40, 10}, 0, 10},
                                              {{0, 8, 200, {0, 0}, 1, 0, 16, 10, -256, 1}, 0, 0}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K35Params>(data, size, qv::RunK35);
}
