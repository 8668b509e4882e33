/*
 * Opens the analyser dialog inside the list lock, since the view reads the locked records
 * directly. The bins are freed on each path after their allocation, and an empty list succeeds
 * before asking for memory.
 */
#include "k18_rule.h"

#include "rule_list.h"

namespace qv {

int32_t RunK18(const RuleCall& call, RuleSeam& seam, AnalyzerWindow& window) {
  if (*call.used == 0) return 1;
  auto* bins = static_cast<HistogramBins*>(seam.AllocateWork(sizeof(HistogramBins)));
  if (!bins) return 0;
  RuleList list(seam, *call.capacity, *call.used);
  const ListLock lock = list.Lock();
  if (lock == ListLock::Locked) {
    AnalyzerView view(list.records(), *bins, call.ticksPerQuarter, call.expressionController);
    window.Show(call.parentWindow, view);
    list.Unlock();
  }
  seam.FreeWork(bins);
  return lock == ListLock::Unlockable ? 0 : 1;
}

}  // namespace qv
