// Rule 26's algorithm over drawn parameter blocks and event lists.
#include "k26_params_builder.h"
#include "k26_rule.h"
#include "rule_fuzz.h"
#include "values_come_back.h"

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(qvtest::VariedRunParams()); }

namespace {

// After a run the wheel goes back to the centre, not to the bend in force
// before it; tempo and expression come back as they were.
bool WheelCentredAfterARun(qvfuzz::EndKind kind, int32_t value, const qvfuzz::EndCase&) {
  return kind == qvfuzz::EndKind::Wheel && value == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K26Params>(data, size, qvfuzz::RestoringValues(qv::RunK26, WheelCentredAfterARun),
                                         qvfuzz::AppendsNothingBeforeTheFirstNote);
}
