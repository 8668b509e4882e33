#pragma once
// The frame every rule module shares once its gate has let the call
// through: seed the generator (when the rule draws strengths), lock the
// list, do the rule's work, close and unlock. The gate itself (copy the
// parameter block, test the features, return 1 when none acts) comes before,
// in the rule's own entry, and never touches the list.
#include <cstdint>

#include "rule_call.h"
#include "rule_list.h"
#include "rule_seam.h"

namespace qv {

enum class SeedsRandom : bool { No = false, Yes = true };

// work(RuleList&) returns false when it stopped early: after a full list
// (the list is gone) or when a work buffer could not be had (the buffers it
// held are freed). Either way the call fails with 0.
template <typename Work>
int32_t RunOnList(RuleSeam& seam, const RuleCall& call, SeedsRandom seeds, Work&& work) {
  if (seeds == SeedsRandom::Yes) seam.SeedRandom();
  RuleList list(seam, *call.capacity, *call.used);
  switch (list.Lock()) {
    case ListLock::Unlockable:
      return 0;
    case ListLock::Malformed:
      return 1;
    case ListLock::Locked:
      break;
  }
  if (!work(list)) {
    if (!list.gone()) list.Unlock();
    return 0;
  }
  list.Close();
  return 1;
}

}  // namespace qv
