// Rule 41's algorithm over drawn parameter blocks and event lists.
#include "k41_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

namespace {

// Every span it shapes gets its tempo back at its end, and no controller
// or wheel is touched. What the rule sets for good: a tempo fade-in or
// middle zone that ends inside a span has no restore, its last grid point
// stays, and the tempo is not checked.
bool SetForGoodByRule41(qvfuzz::EndKind kind, int32_t, const qvfuzz::EndCase& c) {
  const qv::MarkerSpanParams span = c.Block<qv::K41Params>().span;
  return kind == qvfuzz::EndKind::Tempo &&
         qvfuzz::AZoneMayStayInForce(span.fadeInLength, span.fadeInTempo, span.middlePosition, span.middleWidth,
                                     span.middleTempo, 100);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  const qv::MarkerSpanParams span{1, 5, 30, 80, 60, 50, 30, 120, 130, 30, 70, 50, 0, 100};
  // A fade-in past the span's end and a fade-out, both restored at it.
  const qv::MarkerSpanParams restored{0, 5, 200, 50, 60, 50, 0, 100, 100, 50, 70, 50, 0, 100};
  return RuleSeeds(std::vector<qv::K41Params>{{span, 0, 10}, {span, 3, 0}, {span, 5, 30}, {restored, 0, 10}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K41Params>(
      data, size, qvfuzz::RestoringValues(qv::RunK41, SetForGoodByRule41, qvfuzz::LeavesAlone::ControllersAndWheels));
}
