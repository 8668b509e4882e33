// Rule 2's algorithm over drawn parameter blocks and event lists.
#include "k2_rule.h"
#include "rule_fuzz.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K2Params>{
      // Every zone and legato on runs of 2 to 4 notes.
      {1, 5, 2, 4, 1, 12, 0, 64, 30, 80, 60, 20, 50, 30, 120, 130, -30, 30, 70, 50, 40, 0, 0, 0, 0, 1, 1, 1},
      // Rising runs in one direction, single notes allowed, a long phrase's zones.
      {0, 8, 1, 8, 0, 24, 1, 128, 100, 50, 50, 255, 100, 100, 400, 10, -256, 100, 10, 400, 255, 1, 0, 1, 0, 0, 0, 1}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K2Params>(data, size, qv::RunK2, qvfuzz::AppendsNothingBeforeTheFirstNote);
}
