/*
 * Scans the list once forward and turns each note that passes the tests into a shaped head and
 * train, before the closing pass over all notes. For such a note the order is fixed: strengths are
 * drawn, the curve values under it are read, the envelopes are laid, and only then does the split
 * overwrite its record. The values in force, the latest note end and the index of the previous
 * note carry over from note to note. A false from the envelopes or the split ends the run at once,
 * without the closing pass.
 */
#include "per_note_repetition.h"

#include <algorithm>
#include <cstddef>

#include "curve_record_kind.h"
#include "curve_tempo.h"
#include "event_order.h"
#include "musical_time.h"
#include "note_envelope.h"
#include "note_position.h"
#include "note_queries.h"
#include "per_note_curves.h"
#include "per_note_features.h"
#include "priority_rule.h"
#include "repeated_train.h"
#include "rule_frame.h"
#include "same_key_cut.h"
#include "values_in_force.h"
#include "work_records.h"

namespace qv {

namespace {

constexpr size_t kNoNote = SIZE_MAX;

class Repeater {
 public:
  Repeater(RuleList& list, const PerNoteSettings& settings, const FeatureFlags& acting, const FeatureAmounts& master,
           const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam)
      : list_(list),
        settings_(settings),
        tests_(settings.tests),
        acting_(acting),
        master_(master),
        slot_(slot),
        call_(call),
        seam_(seam),
        head_(GapToTicks(tests_.headLength, call.ticksPerQuarter)),
        period_(GapToTicks(tests_.repeatPeriod, call.ticksPerQuarter)),
        position_(list.records(), tests_.positionMode, GapToTicks(tests_.positionMin, call.ticksPerQuarter),
                  GapToTicks(tests_.positionMax, call.ticksPerQuarter), TicksPerBar(call.meter, call.ticksPerQuarter)) {}

  bool Run() {
    // Keeps TrainLength from dividing by 0. When it is false no note is shaped, but Close still
    // cuts and deletes notes.
    const bool splits = period_ >= 1 && head_ >= 0;
    int64_t coveredUntil = 0;
    size_t previous = kNoNote;
    for (size_t i = 0; !list_[i].isEnd(); ++i) {
      const EventRecord& record = list_[i];
      if (!record.isNote()) {
        // Records under a processed note went into values_ before they were rescaled; passing them
        // again would take the shaped values for the received ones.
        if (i >= valuesRead_) values_.Pass(record, call_.expressionController);
        continue;
      }
      // The latest end of the notes so far, on whatever channel: after a note at 0 of 480 ticks,
      // one at 240 of 120 ticks leaves it at 480, so a note at 400 still counts as covered.
      int64_t end = std::max<int64_t>(coveredUntil, int64_t(record.time()) + record.duration());
      int32_t length = 0;
      if (splits && Qualifies(i, previous, coveredUntil, end, length) && !Process(i, previous, length)) return false;
      // Comes from the end found before the split, since the record itself may now hold only the
      // head or the first period.
      coveredUntil = end;
      previous = i;
    }
    Close();
    return true;
  }

 private:
  const EventRecord* NoteAt(size_t index) const { return index == kNoNote ? nullptr : &list_[index]; }

  // The tests in their order; the last one may lengthen the note to the
  // next one, and gives the length the note is shaped over.
  bool Qualifies(size_t i, size_t previous, int64_t coveredUntil, int64_t& end, int32_t& length) {
    EventRecord& note = list_[i];
    const int64_t t = note.time();
    const int32_t tpq = call_.ticksPerQuarter;
    if (t < coveredUntil || !NoteTakesPart(note, tests_.level)) return false;
    // With keyLow -2, keyHigh 2 and a previous key of 60 the window is 58..62. The first note of
    // the list is measured against itself, so it passes only when the window includes 0.
    const int32_t k = tests_.keyRelative != 0 ? (previous == kNoNote ? note.status : list_[previous].status) : 0;
    if (note.status < tests_.keyLow + k || note.status > tests_.keyHigh + k) return false;
    if (tests_.lengthFilter != 0 &&
        (note.duration() < GapToTicks(tests_.lengthMin, tpq) || note.duration() > GapToTicks(tests_.lengthMax, tpq)))
      return false;
    if (!position_.Passes(i, NoteAt(previous))) return false;
    size_t next = i + 1;
    while (!list_[next].isNote() && !list_[next].isEnd()) ++next;
    // Rejects overlaps with the next note of any channel. In a chord the first note fails here and
    // the later ones fail the coveredUntil test. An end record before the note's end rejects it
    // too.
    if (int64_t(list_[next].time()) < end) return false;
    // Room for one repeated note at least: with a head of 120 and a period of 60, 180 ticks give
    // two notes, while 179 would give the head alone.
    const int64_t shortest = int64_t(head_) + period_;
    if (tests_.extendToNext != 0) {
      // Measured against the head as the note's 16 bits can hold it: a head
      // longer than that would leave a train of fewer than no notes.
      const int64_t reach =
          std::min<int64_t>({GapToTicks(tests_.extendMax, tpq), GapToNextNote(list_.records(), i), 0xFFFF});
      // Returns before the record is written, so a note too short to split keeps its duration.
      if (reach < shortest) return false;
      length = int32_t(reach);
      // The cap also works downwards: a note of 480 ticks with an extendMax of 240 ticks becomes
      // 240 long, while end stays at 480.
      note.setDuration(uint16_t(length));
      end = std::max(end, t + length);
      return true;
    }
    if (note.duration() < shortest) return false;
    length = note.duration();
    return true;
  }

  bool Process(size_t i, size_t previous, int32_t length) {
    const EventRecord& note = list_[i];
    // Goes back to the first record of the onset tick, so that a curve record standing before the
    // note at the same time is shaped along with it.
    size_t first = i;
    while (first > 0 && list_[first - 1].time() == note.time()) --first;
    // One set of strengths serves both the envelopes and the train of this note. Rejected notes
    // never get here and so use up no draws.
    strengths_ = ChoosePerNoteStrengths(acting_, master_, slot_, seam_);
    const NoteSpan span{first, note.time(), length, note.channel()};
    // Copied before the next call moves values_ on to the note's end; the envelopes need both
    // states, one to start from and one to restore.
    const ValuesInForce atOnset = values_;
    ReadValuesUnder(i, span.end());
    return LayEnvelopes(span, atOnset, values_) && Split(i, previous, length);
  }

  // The values in force up to the note's end, read before its envelopes
  // rescale any record; the scan does not read those records again.
  void ReadValuesUnder(size_t note, int64_t end) {
    size_t i = std::max(valuesRead_, note + 1);
    // A record exactly at the end is left to the scan: it is outside the span, and where one of
    // the kind lies there nothing is restored.
    for (; !list_[i].isEnd() && int64_t(list_[i].time()) < end; ++i) values_.Pass(list_[i], call_.expressionController);
    valuesRead_ = i;
  }

  ShapingCurve Curve(const int16_t (&entries)[kCurveLength], FeatureId feature) const {
    return ShapingCurve{entries, strengths_[feature]};
  }

  bool LayEnvelopes(const NoteSpan& span, const ValuesInForce& atOnset, const ValuesInForce& atEnd) {
    const PerNoteCurves& c = settings_.curves;
    // Pan, modulation and tempo step by the resolution, expression and wheel by the style's own
    // step. RunnableFeatures has cleared the features whose step is not positive.
    const int32_t quarterStep = CurveRecordStep(call_.ticksPerQuarter);
    const int32_t envelopeStep = settings_.envelopeStep;
    if (acting_[FeatureVariable]) {
      const ShapingCurve curve = Curve(c.pan, FeatureVariable);
      if (!LayNoteEnvelope(list_, CurveRecordKind::Controller(kPanController), span, quarterStep, atOnset.pan,
                           atEnd.pan, [&](int32_t v, int64_t p, int64_t s) { return EnvelopePan(curve, v, p, s); }))
        return false;
    }
    if (acting_[FeatureExpression]) {
      const ShapingCurve curve = Curve(c.expression, FeatureExpression);
      if (!LayNoteEnvelope(list_, CurveRecordKind::Controller(call_.expressionController), span, envelopeStep,
                           atOnset.expression, atEnd.expression,
                           [&](int32_t v, int64_t p, int64_t s) { return EnvelopeExpression(curve, v, p, s); }))
        return false;
    }
    if (acting_[FeatureModulation]) {
      const ShapingCurve curve = Curve(c.modulation, FeatureModulation);
      if (!LayNoteEnvelope(list_, CurveRecordKind::Controller(kModulationController), span, quarterStep,
                           atOnset.modulation, atEnd.modulation,
                           [&](int32_t v, int64_t p, int64_t s) { return EnvelopeModulation(curve, v, p, s); }))
        return false;
    }
    if (acting_[FeatureWheel]) {
      const ShapingCurve curve = Curve(c.wheel, FeatureWheel);
      if (!LayNoteEnvelope(list_, CurveRecordKind::Wheel(), span, envelopeStep, atOnset.wheel, atEnd.wheel,
                           [&](int32_t v, int64_t p, int64_t s) { return EnvelopeWheel(curve, v, p, s); }))
        return false;
    }
    if (acting_[FeatureTempo]) {
      const ShapingCurve curve = Curve(c.tempo, FeatureTempo);
      if (!LayNoteEnvelope(list_, CurveRecordKind::Tempo(), span, quarterStep, atOnset.tempo, atEnd.tempo,
                           [&](int32_t v, int64_t p, int64_t s) { return CurveTempo(curve, v, p, s); }))
        return false;
    }
    return true;
  }

  bool Split(size_t i, size_t previous, int32_t length) {
    const int32_t count = TrainLength(length, head_, period_);
    // One record more than the notes, for the closing record that LayTrain writes at train[count].
    WorkRecords train(seam_, size_t(count) + 1);
    if (!train.records()) return false;
    EventRecord& note = list_[i];
    const PerNoteCurves& c = settings_.curves;
    const ShapingCurve timing = Curve(c.timing, FeatureStartTime);
    const ShapingCurve durations = Curve(c.duration, FeatureDurations);
    const ShapingCurve velocity = Curve(c.velocity, FeatureVelocity);
    // The previous note's key takes precedence over the interval; the first note of the list has
    // none and falls back to the interval.
    const bool keyFromPrevious = tests_.secondKeyFromPrevious != 0 && previous != kNoNote;
    const TrainShape shape{head_,
                           period_,
                           keyFromPrevious ? list_[previous].status : SecondKey(note.status, ReadWord(tests_.secondKeyInterval)),
                           tests_.mark != 0,
                           tests_.level,
                           acting_[FeatureStartTime] ? &timing : nullptr,
                           acting_[FeatureDurations] ? &durations : nullptr,
                           acting_[FeatureVelocity] ? &velocity : nullptr,
                           settings_.trainLegato};
    // Without its scratch the train's sort falls back to one that needs none.
    const WorkRecords sortScratch(seam_, shape.timing ? SortScratchRecords(size_t(count)) : 0);
    LayTrain(train.records(), count, note, shape, sortScratch.records());
    const EventRecord& head = train.records()[0];
    if (head.duration() != 0) {
      // The timing curve can shift a repeated note to before the onset, and sorting then makes it
      // element 0. Writing it here changes the time of a record already in the list, so the list
      // has to be told.
      if (head.time() != note.time()) list_.NoteRecordsMoved();
      note = head;
    }
    for (int32_t k = 1; k < count; ++k) {
      const EventRecord& repeated = train.records()[k];
      // Repeated notes that the curves or the legato gaps left without length are dropped. Element
      // 0 took the note's own record, so the loop starts at 1.
      if (repeated.duration() != 0 && !list_.AppendEvent(repeated)) return false;
    }
    return true;
  }

  // Every note of the list, split or not and of any channel, ends where the
  // next note of its key begins, and by the last tick a record holds; those
  // left without length go.
  void Close() {
    // The walk to the next note of the same key relies on time order, which the appended and moved
    // records may have broken.
    list_.SortNow();
    bool deleted = false;
    for (size_t i = 0; !list_[i].isEnd(); ++i) {
      EventRecord& note = list_[i];
      if (!note.isNote()) continue;
      // Of two notes with the same key and time the earlier in the list gets 0 and goes, and the
      // last one survives.
      const int32_t cut = LimitToNextSameKey(list_.records(), i, note.duration());
      if (cut == 0) {
        note.markDeleted();
        deleted = true;
      } else {
        note.setDuration(HeldNoteLength(note.time(), cut));
      }
    }
    if (deleted) list_.NoteRecordsDeleted();
    list_.NoteNotesMayBeLonger();
  }

  RuleList& list_;
  const PerNoteSettings& settings_;
  const PerNoteTests& tests_;
  const FeatureFlags& acting_;
  const FeatureAmounts& master_;
  const FeatureAmounts& slot_;
  const RuleCall& call_;
  RuleSeam& seam_;
  const int32_t head_;
  const int32_t period_;
  PositionTest position_;
  // Covers the records before the scan's index, or before valuesRead_ while that is ahead.
  ValuesInForce values_;
  size_t valuesRead_ = 0;  // the records before it went into values_
  FeatureStrengths strengths_{};
};

// Envelopes whose records cannot step are left out rather than stepping by 0,
// and expression without a controller number a record can carry.
FeatureFlags RunnableFeatures(FeatureFlags acting, const PerNoteSettings& settings, const RuleCall& call) {
  if (CurveRecordStep(call.ticksPerQuarter) <= 0)
    acting[FeatureVariable] = acting[FeatureModulation] = acting[FeatureTempo] = false;
  if (settings.envelopeStep <= 0) acting[FeatureExpression] = acting[FeatureWheel] = false;
  if (!IsControllerNumber(call.expressionController)) acting[FeatureExpression] = false;
  return acting;
}

}  // namespace

int32_t RunPerNoteRepetition(const PerNoteSettings& settings, FeatureFlags acting, const FeatureAmounts& master,
                             const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam) {
  // Must come before the Repeater runs: strengths are drawn per acting feature, so an envelope
  // left out here takes no draw either.
  acting = RunnableFeatures(acting, settings, call);
  return RunOnList(seam, call, SeedsRandom::Yes, [&](RuleList& list) {
    return Repeater(list, settings, acting, master, slot, call, seam).Run();
  });
}

}  // namespace qv
