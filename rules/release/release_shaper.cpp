#include "release_shaper.h"

#include <algorithm>
#include <cmath>

#include "combine_percent.h"
#include "curve_forms.h"
#include "curve_record_kind.h"
#include "feature_gate.h"
#include "note_queries.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "stepped_curve.h"
#include "strengths.h"
#include "value_before_zone.h"
#include "values_in_force.h"
#include "zone_grid_walk.h"

namespace qv {
namespace {

struct ReleaseFeatures {
  bool expression;
  bool wheel;
  bool durations;
};

struct SegmentValues {
  int32_t wheel;
  int32_t expression;
};

SegmentValues ValuesOf(const ValuesInForce& values) { return {values.wheel, values.expression}; }

// From its first record v (the first at time t) up to the record that ends
// its range, whose time (or the computed release point) is e.
struct Segment {
  size_t v;
  size_t rangeEnd;
  int64_t t;
  int64_t e;
  SegmentValues atStart;
  SegmentValues atEnd;
};

struct SegmentStrengths {
  int16_t releaseExpression;
  int32_t releaseWheel;
  int32_t durations;  // 100 with the durations pair off: the lengths stay as the style gives them
};

bool IsMarkerOff(const EventRecord& record) { return record.isMeta(MetaMarker) && record.data2 == 0; }

class ReleaseShaper {
 public:
  ReleaseShaper(RuleList& list, const ReleaseParams& params, const ReleaseFeatures& features,
                const FeatureAmounts& master, const RuleCall& call, RuleSeam& seam)
      : list_(list),
        params_(params),
        features_(features),
        master_(master),
        call_(call),
        seam_(seam),
        expression_(CurveRecordKind::Controller(call.expressionController)),
        channel_(FirstNoteChannel(list)) {
    for (size_t i = 0; !list_[i].isEnd() && list_[i].time() == 0; ++i) start_.Pass(list_[i], call.expressionController);
  }

  bool Run() {
    if (params_.markerRelease != 0 && !MarkerMode()) return false;
    return params_.autoRelease == 0 || AutomaticMode();
  }

 private:
  bool MarkerMode() {
    ValuesInForce values = start_;
    size_t i = 0;
    while (!list_[i].isEnd()) {
      if (!IsMarkerOff(list_[i])) {
        values.Pass(list_[i++], call_.expressionController);
        continue;
      }
      const size_t marker = i;
      const SegmentValues atStart = ValuesOf(values);
      size_t rangeEnd = marker + 1;
      for (; !list_[rangeEnd].isEnd() && !list_[rangeEnd].isMeta(MetaMarker); ++rangeEnd)
        values.Pass(list_[rangeEnd], call_.expressionController);
      // Only markers sort in front of a marker at its time: the segment's
      // first record may be the marker itself.
      const Segment segment{marker, rangeEnd, list_[marker].time(), list_[rangeEnd].time(), atStart, ValuesOf(values)};
      if (!ShapeSegment(segment)) return false;
      i = rangeEnd;
    }
    return true;
  }

  bool AutomaticMode() {
    ValuesInForce values = start_;
    size_t current = 0;
    size_t firstAtTime = 0;
    while (!list_[current].isEnd()) {
      const int64_t t = list_[current].time();
      const double window = double(params_.windowSeconds()) * values.tempo * call_.ticksPerQuarter / 60.0;
      const int64_t windowEnd = t + TruncToInt(window);
      int32_t velocityAverage = 100;
      int32_t expressionAverage = 100;
      int64_t durationSum = 0;
      size_t i = current + 1;
      for (; !list_[i].isEnd() && int64_t(list_[i].time()) < windowEnd; ++i) {
        const EventRecord& record = list_[i];
        if (record.isNote()) {
          velocityAverage = (velocityAverage + record.data1) >> 1;
          durationSum += record.duration();
        } else if (record.isController(call_.expressionController)) {
          expressionAverage = (expressionAverage + record.data2) >> 1;
        }
        values.Pass(record, call_.expressionController);
      }
      if (list_[i].isEnd() && params_.markerRelease != 0) return true;
      size_t next = current + 1;
      // A window without notes or time, or a release point past what a
      // double holds, makes no segment; the walk goes on all the same.
      const double q = window > 0 && durationSum > 0 ? ReleaseDistance(window, durationSum, values.tempo,
                                                                         velocityAverage, expressionAverage)
                                                      : NAN;
      if (std::isfinite(q)) {
        const int64_t e = t + TruncToInt(q / 100);
        ValuesInForce atEnd = values;
        size_t stop = firstAtTime;
        for (; !list_[stop].isEnd() && int64_t(list_[stop].time()) < e; ++stop)
          atEnd.Pass(list_[stop], call_.expressionController);
        if (list_[stop].isEnd() && params_.markerRelease != 0) return true;
        if (!ShapeSegment(Segment{firstAtTime, stop, t, e, ValuesOf(values), ValuesOf(atEnd)})) return false;
        next = std::max(stop, next);
      }
      if (list_[next].time() != list_[next - 1].time() || next != current + 1) firstAtTime = next;
      current = next;
    }
    return true;
  }

  // 100 times the ticks from the window's start to its release point: its
  // 0.75 share, shrunk by the notes' weight, grown with the tempo (against
  // the start tempo), the velocity and the expression.
  double ReleaseDistance(double window, int64_t durationSum, int32_t tempo, int32_t velocityAverage,
                         int32_t expressionAverage) const {
    double q = 0.75 * window;
    q = q / (double(durationSum) / window);
    q = q * tempo;
    q = q / start_.tempo;
    q = q * velocityAverage;
    q = q / 100;
    return q * expressionAverage;
  }

  // A fresh copy of the style's values for every segment. The expression's
  // draw has never been used.
  SegmentStrengths ChooseStrengths() {
    const FeatureAmounts& slot = *call_.slotAmounts;
    SegmentStrengths strengths{params_.releaseExpression, params_.releaseWheel, 100};
    if (features_.expression) {
      seam_.Random();
      strengths.releaseExpression =
          CombinePercentTruncatedLast(params_.releaseExpression, master_.pairs[FeatureExpression].amount);
    }
    if (features_.wheel) {
      const int16_t strength = DrawStrength(master_, slot, FeatureWheel, seam_);
      strengths.releaseWheel = TruncToInt(double(params_.releaseWheel) * strength / 100.0);
    }
    if (features_.durations) strengths.durations = DrawStrength(master_, slot, FeatureDurations, seam_);
    return strengths;
  }

  static int32_t ScaleDuration(int32_t length, const SegmentStrengths& strengths) {
    return Clamp(TruncToInt(double(length) * strengths.durations / 100.0), kDurationRange);
  }

  bool ShapeSegment(const Segment& segment) {
    const SegmentStrengths strengths = ChooseStrengths();
    const int64_t h = segment.e - ScaleDuration(params_.releaseOffset, strengths);
    const int64_t i = h - ScaleDuration((int32_t(params_.fadeLength) * call_.ticksPerQuarter) >> 3, strengths);
    if (i <= segment.t) return true;
    if (!CutSoundingNotes(segment, i, h)) return true;
    SegmentValues atI = segment.atStart;
    for (size_t k = segment.v; k < segment.rangeEnd && int64_t(list_[k].time()) < i; ++k) {
      if (list_[k].isWheel()) atI.wheel = ReadWheelValue(list_[k]);
      if (expression_.Matches(list_[k])) atI.expression = list_[k].data2;
    }
    const SineZone zone{ZoneShape::FadeOut, i, h};
    if (features_.expression &&
        !MoveAndRestore(segment, expression_,
                        ZoneCurve{zone, ZoneForm::Percent, strengths.releaseExpression, kMidiValueRange},
                        atI.expression, segment.atEnd.expression))
      return false;
    return !features_.wheel ||
           MoveAndRestore(segment, CurveRecordKind::Wheel(),
                          ZoneCurve{zone, ZoneForm::WheelOffset, strengths.releaseWheel, kWheelValueRange}, atI.wheel,
                          segment.atEnd.wheel);
  }

  // Notes still sounding at i end at h; one that would keep less than a
  // tick goes. false: a protected note sounds at i, and the rest of the
  // segment is left alone.
  bool CutSoundingNotes(const Segment& segment, int64_t i, int64_t h) {
    for (size_t k = segment.v; k < segment.rangeEnd; ++k) {
      EventRecord& note = list_[k];
      const int64_t onset = note.time();
      const int64_t end = onset + note.duration();
      if (!note.isNote() || end <= i) continue;
      if (!NoteTakesPart(note, params_.level)) return false;
      if (!features_.durations || end <= h) continue;
      if (h - onset >= 1) {
        note.setDuration(uint16_t(h - onset));
        if (params_.mark != 0) StampPriority(note, params_.level);
      } else {
        note.markDeleted();
        list_.NoteRecordsDeleted();
        list_.NoteNotesMayBeLonger();
      }
    }
    return true;
  }

  // From the value at the fade's start to the curve's target at h, on the
  // envelope's grid; then the value in force at the segment's end put back.
  bool MoveAndRestore(const Segment& segment, const CurveRecordKind& kind, const ZoneCurve& curve, int32_t atI,
                      int32_t atEnd) {
    if (params_.envelopeStep <= 0) return true;
    size_t visit = FirstRecordFrom(list_, segment.v, curve.zone.start);
    int32_t inForce = atI;
    int32_t lastWritten = atI;
    const ZoneGridWalk walk{kind, channel_, curve, curve.zone.start, curve.zone.end + 1, params_.envelopeStep};
    if (!WalkZoneGrid(list_, walk, visit, inForce, lastWritten)) return false;
    return RestoreCurveValue(list_, kind, channel_, FirstRecordFrom(list_, segment.v, segment.e), segment.e, atEnd,
                             atEnd, lastWritten);
  }

  RuleList& list_;
  const ReleaseParams& params_;
  const ReleaseFeatures features_;
  const FeatureAmounts& master_;
  const RuleCall& call_;
  RuleSeam& seam_;
  const CurveRecordKind expression_;
  const uint8_t channel_;  // of every record appended
  ValuesInForce start_;
};

}  // namespace

int32_t ShapeReleases(const ReleaseParams& params, const FeatureAmounts& master, const RuleCall& call,
                      RuleSeam& seam) {
  const FeatureAmounts& slot = *call.slotAmounts;
  // Without a controller number for expression there is no expression to fade.
  const bool expression = params.releaseExpression != kPercentNeutral &&
                          IsControllerNumber(call.expressionController) &&
                          FeaturePairOn(master, slot, FeatureExpression);
  const ReleaseFeatures features{expression, params.releaseWheel != 0 && FeaturePairOn(master, slot, FeatureWheel),
                                 FeaturePairOn(master, slot, FeatureDurations)};
  if (!features.expression && !features.wheel && !features.durations) return 1;
  return RunOnList(seam, call, SeedsRandom::Yes,
                   [&](RuleList& list) { return ReleaseShaper(list, params, features, master, call, seam).Run(); });
}

}  // namespace qv
