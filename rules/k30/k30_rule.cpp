/*
 * Runs rule 30 from its call to the finished markers. It takes memory for two work copies, shows
 * the mask window if asked, and then lets the enabled analyses read the copies while their markers
 * are appended to the list. The first analysis to report a full list ends the run.
 */
#include "k30_rule.h"

#include <algorithm>
#include <cstring>

#include "k30_analyses.h"
#include "k30_markers.h"
#include "k30_steps.h"
#include "k30_work_copies.h"
#include "key_histogram.h"
#include "rule_frame.h"

namespace qv {

namespace {

void ShowMaskWindow(const RuleCall& call, const K30Params& params, const RuleList& list, MaskWindow& window) {
  KeyHistogram shares;
  // A part without analysed notes opens no window.
  if (PartKeyShares(list.records(), list.endIndex(), shares) > 0) window.Show(call.parentWindow, params, shares);
}

// The analyses after the window, over the two copies.
bool Analyse(const RuleCall& call, const K30Params& params, RuleList& list, RuleSeam& seam, EventRecord* copy,
             EventRecord* polyphonyCopy) {
  const K30Steps steps = MakeK30Steps(call.ticksPerQuarter, call.meter);
  // The copy is made before the first marker is written. Its count includes the end record, so it
  // is at least 1 and copy[count - 1] exists.
  size_t count = MakeAnalysisCopy(list.records(), list.endIndex(), copy);
  if (params.trimEnable != 0) TrimOverlaps(copy, count, params.trimMax);
  MarkerWriter markers(list, steps.sixtyFourth);
  const K30Analysis analysis{params, steps, copy, count - 1, copy[count - 1].time(), markers, seam};
  if (params.polyphonyEnable != 0) {
    std::copy(copy, copy + count, polyphonyCopy);
    // This shortens notes but drops none, so noteCount holds for both copies.
    ShortenForPolyphony(polyphonyCopy, count, steps.sixteenth);
    if (!AnalysePolyphony(analysis, polyphonyCopy)) return false;
  }
  // Each analysis has its own offset into the eighth: at 480 ticks per quarter 0, 30, 60, 90, 120
  // and 150 in this order. Mask markers share offset 0 with polyphony, but key 15 is used there by
  // the mask alone.
  const struct {
    int16_t enable;
    bool (*analyse)(const K30Analysis&);
  } kAnalyses[] = {{params.polyphonyEnable, AnalyseMask},  {params.octaveEnable, AnalyseOctaves},
                   {params.lengthEnable, AnalyseLengths},  {params.grooveEnable, AnalyseGroove},
                   {params.densityEnable, AnalyseDensity}, {params.patternEnable, AnalyseBarPatterns}};
  for (const auto& step : kAnalyses)
    if (step.enable != 0 && !step.analyse(analysis)) return false;
  return true;
}

}  // namespace

int32_t RunK30(const RuleCall& call, RuleSeam& seam, MaskWindow& window) {
  K30Params params;
  std::memcpy(&params, call.params, sizeof params);
  // Both copies are had before the list is locked; each can hold the whole list.
  const size_t bytes = size_t(std::max<int32_t>(*call.used, int32_t(sizeof(EventRecord))));
  auto* copy = static_cast<EventRecord*>(seam.AllocateWork(bytes));
  if (!copy) return 0;
  auto* polyphonyCopy = static_cast<EventRecord*>(seam.AllocateWork(bytes));
  if (!polyphonyCopy) {
    seam.FreeWork(copy);
    // The list has not been touched yet.
    return 0;
  }
  const int32_t result = RunOnList(seam, call, SeedsRandom::No, [&](RuleList& list) {
    if (params.showMask != 0) ShowMaskWindow(call, params, list, window);
    return Analyse(call, params, list, seam, copy, polyphonyCopy);
  });
  seam.FreeWork(polyphonyCopy);
  seam.FreeWork(copy);
  return result;
}

}  // namespace qv
