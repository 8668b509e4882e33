#include "stretch_zones.h"

#include <algorithm>

#include "curve_forms.h"
#include "value_before_zone.h"
#include "zone_grid_walk.h"
#include "zone_velocity.h"

namespace qv {

struct StretchZones::Feature {
  CurveRecordKind kind;
  uint8_t channel;
  ZoneForm form;
  int32_t neutral;
  ValueRange range;
  int32_t atStart;
  int32_t atEnd;
  AppendedCurveRecords& appended;
  // The wheel's fade-out rewrites the records it meets from the value
  // before it, not from their own.
  VisitedValue fadeOutVisits;
};

// The list, stretch, zones and both appended trackers are held by reference and must outlive this
// object.
StretchZones::StretchZones(RuleList& list, const Stretch& stretch, const SineZones& zones, int32_t step,
                           MiddleRestore middleRestore, AppendedCurveRecords& tempos, AppendedCurveRecords& wheels)
    : list_(list),
      stretch_(stretch),
      zones_(zones),
      step_(step),
      middleRestore_(middleRestore),
      tempos_(tempos),
      wheels_(wheels) {}

void StretchZones::ShapeVelocities(const ZoneTargets& targets) {
  auto curve = [](const SineZone& zone, int16_t target) {
    return ZoneCurve{zone, ZoneForm::Percent, target, kMidiValueRange};
  };
  // A note at e0 starts after the stretch.
  const OnsetWindow stretch{stretch_.s0, stretch_.e0 - 1};
  if (targets.fadeIn != kPercentNeutral)
    ShapeVelocitiesForward(list_, stretch_.firstRecord, curve(zones_.fadeIn, targets.fadeIn), stretch);
  if (targets.middle != kPercentNeutral)
    ShapeVelocitiesForward(list_, stretch_.firstRecord, curve(zones_.middle, targets.middle), stretch);
  if (targets.fadeOut != kPercentNeutral)
    ShapeVelocitiesBackward(list_, stretch_.lastNote, curve(zones_.fadeOut, targets.fadeOut), stretch);
}

bool StretchZones::ShapeTempo(const ZoneTargets& targets) {
  return ShapeCurveKind(Feature{CurveRecordKind::Tempo(), 0, ZoneForm::Percent, kPercentNeutral, kTempoRange,
                                stretch_.tempoAtStart, stretch_.tempoAtEnd, tempos_, VisitedValue::Own},
                        targets);
}

bool StretchZones::ShapeWheel(const ZoneTargets& targets) {
  return ShapeCurveKind(Feature{CurveRecordKind::Wheel(), stretch_.channel, ZoneForm::WheelOffset, 0,
                                kWheelValueRange, stretch_.wheelAtStart, stretch_.wheelAtEnd, wheels_,
                                VisitedValue::Start},
                        targets);
}

bool StretchZones::ShapeCurveKind(const Feature& f, const ZoneTargets& targets) {
  // Zone words outside 0..100 put a zone's edge outside the stretch; its
  // grid points stay inside, so that nothing is written before s0 (or at a
  // time below 0) or after e0. A zone without a restore of its own that
  // reaches past e0 is cut short of it, and e0 always gets the restore: a
  // later zone's look-up may start from a value it scaled.
  auto walk = [&](const SineZone& zone, int16_t target, int64_t below, VisitedValue visits) {
    return ZoneGridWalk{f.kind,
                        f.channel,
                        ZoneCurve{zone, f.form, target, f.range},
                        std::max(zone.start, stretch_.s0),
                        std::min(below, stretch_.e0 + 1),
                        step_,
                        visits};
  };
  const int64_t e0 = stretch_.e0;
  bool restoreAtEnd = false;
  if (targets.fadeIn != f.neutral) {
    size_t visit = stretch_.firstRecord;
    int32_t inForce = f.atStart;
    int32_t lastWritten = inForce;
    const SineZone& zone = zones_.fadeIn;
    const bool cut = zone.end > e0;
    if (!WalkZoneGrid(list_, walk(zone, targets.fadeIn, cut ? e0 : zone.end + 1, VisitedValue::Own), visit, inForce,
                      lastWritten))
      return false;
    restoreAtEnd = cut && step_ > 0;
  }
  // A middle zone that starts at e0 or later would only rewrite the records
  // at e0, which belong to what follows. One that reaches past e0 is cut
  // short of it, its own restore too: its start may come from a zone before
  // it, and its end lies among what follows.
  if (targets.middle != f.neutral && !zones_.middle.empty() && zones_.middle.start < e0 && step_ > 0) {
    const SineZone& zone = zones_.middle;
    const bool cut = zone.end > e0;
    size_t visit = FirstRecordFrom(list_, stretch_.firstRecord, zone.start);
    int32_t inForce = ValueBeforeZone(list_, stretch_.firstRecord, zone.start, f.kind, f.atStart, f.appended);
    int32_t lastWritten = inForce;
    if (!WalkZoneGrid(list_, walk(zone, targets.middle, cut ? e0 : zone.end, VisitedValue::Own), visit, inForce,
                      lastWritten))
      return false;
    if (!cut && middleRestore_ == MiddleRestore::Yes &&
        !RestoreCurveValueAfterWindow(list_, f.kind, f.channel, visit, zone.end, inForce, inForce, lastWritten))
      return false;
    restoreAtEnd = restoreAtEnd || cut;
  }
  if (targets.fadeOut != f.neutral && !zones_.fadeOut.empty() && step_ > 0) {
    const SineZone& zone = zones_.fadeOut;
    size_t visit = FirstRecordFrom(list_, stretch_.firstRecord, zone.start);
    int32_t inForce = ValueBeforeZone(list_, stretch_.firstRecord, zone.start, f.kind, f.atStart, f.appended);
    int32_t lastWritten = inForce;
    if (!WalkZoneGrid(list_, walk(zone, targets.fadeOut, zone.end, f.fadeOutVisits), visit, inForce, lastWritten))
      return false;
    // What the walk leaves is set against what must stand after e0: the
    // value it started from may be one a zone before it scaled, or held at
    // its limit.
    restoreAtEnd = restoreAtEnd || lastWritten != f.atEnd;
  }
  return !restoreAtEnd || RestoreAtEnd(f);
}

// The unscaled value in force at e0 comes back there, once, unless a record
// of the kind (a wheel: on the stretch's channel) already stands at e0, or
// the 24-bit times cannot hold e0.
bool StretchZones::RestoreAtEnd(const Feature& f) {
  const int64_t e0 = stretch_.e0;
  if (e0 > int64_t(kLatestRecordTime)) return true;
  for (size_t i = FirstRecordFrom(list_, stretch_.firstRecord, e0);
       !list_[i].isEnd() && int64_t(list_[i].time()) == e0; ++i) {
    const EventRecord& record = list_[i];
    if (f.kind.Matches(record) && (!record.isWheel() || (record.status & 0x0F) == f.channel)) return true;
  }
  return list_.AppendEvent(f.kind.Make(uint32_t(e0), f.channel, f.atEnd));
}

}  // namespace qv
