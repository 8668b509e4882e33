/*
 * Shapes the stretches between phrase markers with sine zones: velocities are edited in place,
 * tempo curves are added as new records kept behind the end record. ShapeMarkerSpans decides from
 * the features and zone sizes whether anything can act, and then has RunOnList give the list to
 * MarkerSpanWalk. The walk goes from front to back once, carrying the tempo in force, and tests
 * and shapes one span before it looks for the next. The random draws follow that same order: by
 * span, then tempo before velocity, then zone.
 */
#include "marker_span_shaper.h"

#include <initializer_list>

#include "appended_curve_records.h"
#include "combine_percent.h"
#include "curve_forms.h"
#include "feature_gate.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "stretch_zones.h"
#include "strengths.h"

namespace qv {
namespace {

struct SpanFeatures {
  bool tempo;
  bool velocity;
};

bool IsMarker(const EventRecord& record) { return record.isMeta(MetaMarker); }
bool IsMarkerOff(const EventRecord& record) { return IsMarker(record) && record.data2 == 0; }

// The strength drawn for each zone value has never entered it: the draws
// stay, their values go unused.
ZoneTargets CombineTargets(ZoneTargets words, FeatureId feature, const FeatureAmounts& master,
                           const FeatureAmounts& slot, RuleSeam& seam) {
  // The words are a copy, changed in place. A word of 50 at amount 50 becomes 100 - 25 = 75; at
  // amount 0 it becomes the neutral 100.
  for (int16_t* word : {&words.fadeIn, &words.middle, &words.fadeOut}) {
    DrawStrength(master, slot, feature, seam);
    *word = CombinePercent(*word, master.pairs[feature].amount);
  }
  return words;
}

class MarkerSpanWalk {
 public:
  MarkerSpanWalk(RuleList& list, const MarkerSpanParams& params, const SpanFeatures& features,
                 const FeatureAmounts& master, const RuleCall& call, RuleSeam& seam)
      : list_(list), params_(params), features_(features), master_(master), call_(call), seam_(seam) {}

  bool Run() {
    list_.RaiseEndRecordAtClose();
    // In force until the first tempo record; a curve before that is a percentage of 120.
    int32_t tempo = 120;
    size_t i = 0;
    while (!list_[i].isEnd()) {
      if (!IsMarkerOff(list_[i])) {
        if (list_[i].isMeta(MetaTempo)) tempo = list_[i].data2;
        ++i;
        continue;
      }
      const size_t marker = i;
      const int32_t startTempo = tempo;
      size_t spanEnd = marker + 1;
      // A switch-on closes the span too. The closing marker and a tempo record behind it stay
      // outside, even at the same time.
      for (; !list_[spanEnd].isEnd() && !IsMarker(list_[spanEnd]); ++spanEnd)
        if (list_[spanEnd].isMeta(MetaTempo)) tempo = list_[spanEnd].data2;
      if (Shapeable(marker, spanEnd) && !ShapeSpan(marker, spanEnd, startTempo, tempo)) return false;
      // Go on at the closing marker, not behind it: if it is a switch-off, it opens the next span.
      i = spanEnd;
    }
    return true;
  }

 private:
  bool Shapeable(size_t marker, size_t spanEnd) const {
    const int64_t length = int64_t(list_[spanEnd].time()) - list_[marker].time();
    // Multiplied before the shift to keep the fraction: 3 sixteenths at 30 ticks a quarter are 90
    // >> 2 = 22 ticks, not 3 * 7 = 21. Both bounds are inclusive.
    const int32_t shortest = (int32_t(params_.spanMin) * call_.ticksPerQuarter) >> 2;
    const int32_t longest = (int32_t(params_.spanMax) * call_.ticksPerQuarter) >> 2;
    if (length < shortest || length > longest) return false;
    for (size_t i = marker; i < spanEnd; ++i)
      if (list_[i].isNote() && !NoteTakesPart(list_[i], params_.level)) return false;
    return true;
  }

  bool ShapeSpan(size_t marker, size_t spanEnd, int32_t startTempo, int32_t endTempo) {
    const FeatureAmounts& slot = *call_.slotAmounts;
    const ZoneTargets none{kPercentNeutral, kPercentNeutral, kPercentNeutral};
    // A feature that is off takes no draws and leaves its zones neutral.
    const ZoneTargets tempo =
        features_.tempo ? CombineTargets({params_.fadeInTempo, params_.middleTempo, params_.fadeOutTempo},
                                         FeatureTempo, master_, slot, seam_)
                        : none;
    const ZoneTargets velocity =
        features_.velocity ? CombineTargets({params_.fadeInVelocity, params_.middleVelocity, params_.fadeOutVelocity},
                                            FeatureVelocity, master_, slot, seam_)
                           : none;
    // The span's records start at the first record of the marker's time;
    // only markers sort in front of a marker there, so the walks may start
    // at the marker itself.
    const size_t v = marker;
    const Stretch stretch{v,
                          spanEnd - 1,
                          list_[marker].time(),
                          list_[spanEnd].time(),
                          0,
                          startTempo,
                          0,
                          endTempo,
                          0};
    const SineZones zones = MeasureZones(
        stretch.s0, stretch.e0,
        ZoneWords{params_.fadeInLength, params_.middlePosition, params_.middleWidth, params_.fadeOutLength},
        MiddlePlacement::InRoom);
    // The curve grid is half a sixteenth: 15 ticks at 120 a quarter.
    StretchZones shaper(list_, stretch, zones, call_.ticksPerQuarter >> 3, MiddleRestore::No, tempos_, wheels_);
    shaper.ShapeVelocities(velocity);
    if (!shaper.ShapeTempo(tempo)) return false;
    // Stamped last, after Shapeable has read the old priorities; the new ones then keep the span
    // from a rule with the same level.
    if (params_.mark != 0)
      for (size_t i = v; i < spanEnd; ++i)
        if (list_[i].isNote()) StampPriority(list_[i], params_.level);
    return true;
  }

  RuleList& list_;
  const MarkerSpanParams& params_;
  const SpanFeatures features_;
  const FeatureAmounts& master_;
  const RuleCall& call_;
  RuleSeam& seam_;
  // Declared after list_, which the initialisers read. Both live as long as the walk, so
  // successive spans add to the same two sets.
  AppendedCurveRecords tempos_{CurveRecordKind::Tempo(), list_.endIndex() + 1};
  AppendedCurveRecords wheels_{CurveRecordKind::Wheel(), list_.endIndex() + 1};
};

}  // namespace

int32_t ShapeMarkerSpans(const MarkerSpanParams& params, const FeatureAmounts& master, const RuleCall& call,
                         RuleSeam& seam) {
  const SpanFeatures features{FeaturePairOn(master, *call.slotAmounts, FeatureTempo),
                              FeaturePairOn(master, *call.slotAmounts, FeatureVelocity)};
  // The middle position is not asked for: without a width it makes no zone.
  const bool anyZone = params.fadeInLength != 0 || params.middleWidth != 0 || params.fadeOutLength != 0;
  if (!(features.tempo || features.velocity) || !anyZone) return 1;
  return RunOnList(seam, call, SeedsRandom::Yes,
                   [&](RuleList& list) { return MarkerSpanWalk(list, params, features, master, call, seam).Run(); });
}

}  // namespace qv
