// Rule 41's algorithm over drawn parameter blocks and event lists.
#include "k41_rule.h"
#include "marker_span_restores.h"
#include "rule_fuzz.h"

namespace {

qv::K41Params block;  // the case's, for the check

void GivesTheTempoBack(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  qvfuzz::GivesTheSpansTempoBack(block.span, before, after);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  const qv::MarkerSpanParams span{1, 5, 30, 80, 60, 50, 30, 120, 130, 30, 70, 50, 0, 100};
  // A fade-in past the span's end and a fade-out, both restored at it.
  const qv::MarkerSpanParams restored{0, 5, 200, 50, 60, 50, 0, 100, 100, 50, 70, 50, 0, 100};
  return RuleSeeds(std::vector<qv::K41Params>{{span, 0, 10}, {span, 3, 0}, {span, 5, 30}, {restored, 0, 10}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  block = qvfuzz::FuzzInput(data, size).Take<qv::K41Params>();
  return qvfuzz::FuzzRule<qv::K41Params>(data, size, qv::RunK41, GivesTheTempoBack);
}
