// Rule 1's algorithm over drawn parameter blocks and event lists.
#include "k1_rule.h"
#include "marker_span_restores.h"
#include "rule_fuzz.h"

namespace {

qv::K1Params block;  // the case's, for the check

void GivesTheTempoBack(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  qvfuzz::GivesTheSpansTempoBack(block, before, after);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K1Params>{{1, 5, 30, 80, 60, 50, 30, 120, 130, 30, 70, 50, 0, 100},
                                             {0, 8, 100, 400, 10, 100, 100, 10, 400, 100, 10, 400, 16, 16},
                                             // A fade-in past the span's end and a fade-out, both restored at it.
                                             {0, 5, 200, 50, 60, 50, 0, 100, 100, 50, 70, 50, 0, 100}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  block = qvfuzz::FuzzInput(data, size).Take<qv::K1Params>();
  return qvfuzz::FuzzRule<qv::K1Params>(data, size, qv::RunK1, GivesTheTempoBack);
}
