#include "rule_runner.h"

#include "error_code.h"

namespace qv {

// No rule module is called yet: every list leaves as the filter's own
// passes make it.
int32_t RunRuleModules(CMFCMidiFilter&, EventList&, const FeatureAmounts&) { return ErrorNone; }

}  // namespace qv
