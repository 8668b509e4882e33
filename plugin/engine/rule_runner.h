#pragma once
// The rule run of a processing call: the rule module of each active rule
// slot works on the call's event list in turn.
#include <cstdint>

#include "event_list.h"
#include "feature_amounts.h"

namespace qv {

class CMFCMidiFilter;

// Runs the filter's rule slots in order on the list, unlocked on entry and
// on return. Each module gets the list's handle, capacity and used size by
// address (it may replace or free the block), masterAmounts as the master
// table, the filter's meter, ticks per quarter note and open page window.
// Returns 0 when every rule was done, else the ErrorCode of the failure
// that ended the run; the caller records it.
int32_t RunRuleModules(CMFCMidiFilter& filter, EventList& list, const FeatureAmounts& masterAmounts);

}  // namespace qv
