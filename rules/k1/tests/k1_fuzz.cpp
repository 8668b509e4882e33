// Rule 1's algorithm over drawn parameter blocks and event lists.
#include "k1_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

namespace {

// Every span it shapes gets its tempo back at its end, and no controller
// or wheel is touched. What the rule sets for good: a tempo fade-in or
// middle zone that ends inside a span has no restore, its last grid point
// stays, and the tempo is not checked.
bool SetForGoodByRule1(qvfuzz::EndKind kind, int32_t, const qvfuzz::EndCase& c) {
  const qv::K1Params span = c.Block<qv::K1Params>();
  return kind == qvfuzz::EndKind::Tempo &&
         qvfuzz::AZoneMayStayInForce(span.fadeInLength, span.fadeInTempo, span.middlePosition, span.middleWidth,
                                     span.middleTempo, 100);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  return RuleSeeds(std::vector<qv::K1Params>{{1, 5, 30, 80, 60, 50, 30, 120, 130, 30, 70, 50, 0, 100},
                                             {0, 8, 100, 400, 10, 100, 100, 10, 400, 100, 10, 400, 16, 16},
                                             // A fade-in past the span's end and a fade-out, both restored at it.
                                             {0, 5, 200, 50, 60, 50, 0, 100, 100, 50, 70, 50, 0, 100}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K1Params>(
      data, size, qvfuzz::RestoringValues(qv::RunK1, SetForGoodByRule1, qvfuzz::LeavesAlone::ControllersAndWheels));
}
