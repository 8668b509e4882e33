#pragma once
// The seven analyses of rule 30 over its analysis copy. Each returns false
// when a marker did not fit: the list is then gone.
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "k30_markers.h"
#include "k30_params.h"
#include "k30_steps.h"
#include "rule_seam.h"

namespace qv {

struct K30Analysis {
  const K30Params& params;
  const K30Steps& steps;
  const EventRecord* notes;  // the analysis copy, in time order
  size_t noteCount;          // its notes, without the end record
  int64_t length;            // the end record's time
  MarkerWriter& markers;
  RuleSeam& seam;
};

// Notes sounding at once per eighth, over the polyphony copy.
bool AnalysePolyphony(const K30Analysis& analysis, const EventRecord* polyphonyNotes);
// Bars whose key shares lie within the drum mask.
bool AnalyseMask(const K30Analysis& analysis);
// Octaves of the highest and lowest key per group.
bool AnalyseOctaves(const K30Analysis& analysis);
// Length classes of the longest and shortest note per group.
bool AnalyseLengths(const K30Analysis& analysis);
// Shift off the sixteenth or triplet grid, and the finest grid kept.
bool AnalyseGroove(const K30Analysis& analysis);
// Notes starting per group.
bool AnalyseDensity(const K30Analysis& analysis);
// The stored bar pattern each bar resembles.
bool AnalyseBarPatterns(const K30Analysis& analysis);

}  // namespace qv
