// Rule 41's algorithm over drawn parameter blocks and event lists.
#include "k41_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  const qv::MarkerSpanParams span{1, 5, 30, 80, 60, 50, 30, 120, 130, 30, 70, 50, 0, 100};
  return RuleSeeds(std::vector<qv::K41Params>{{span, 0, 10}, {span, 3, 0}, {span, 5, 30}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K41Params>(data, size, qv::RunK41);
}
