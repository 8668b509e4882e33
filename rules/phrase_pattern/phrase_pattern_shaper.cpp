/*
 * Runs the phrase search over a rule list and reshapes each phrase it returns. The entry function
 * drops features whose records cannot step, then runs one shaper inside the rule frame. For a
 * phrase, the ends and the values in force are measured first, strengths are drawn next, the notes
 * are changed in place, and only then are the tempo and slot curves laid, because the slot curves
 * must know where the changed notes end. Search and shaper feed one set of running values, so the
 * shaper tells the search how far it has read. A curve that returns false stops the whole run.
 */
#include "phrase_pattern_shaper.h"

#include <algorithm>

#include "curve_record_kind.h"
#include "musical_time.h"
#include "note_queries.h"
#include "phrase_curve_walks.h"
#include "phrase_curves.h"
#include "phrase_search.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "values_in_force.h"

namespace qv {

namespace {

class PhraseShaper {
 public:
  PhraseShaper(RuleList& list, const PhrasePatternParams& params, const PhraseFeatures& features,
               const FeatureAmounts& master, const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam)
      : list_(list), params_(params), features_(features), master_(master), slot_(slot), call_(call), seam_(seam) {}

  bool ShapeAll() {
    // keySpanMax and lengthMax keep their default of -1 here, so neither limit applies to this
    // rule's phrases.
    const PhraseSearchContext context{call_.ticksPerQuarter, TicksPerBar(call_.meter, call_.ticksPerQuarter),
                                      call_.expressionController};
    PhraseSearch search(list_.records(), params_.search, context, values_);
    for (Phrase phrase; search.FindNext(phrase);)
      if (!ShapePhrase(phrase, search)) return false;
    if (features_.durations || features_.legato) list_.NoteNotesMayBeLonger();
    return true;
  }

 private:
  bool ShapePhrase(const Phrase& phrase, PhraseSearch& search) {
    phrase_ = phrase;
    const size_t measured = Measure();
    strengths_ = ChooseStrengths(features_, master_, slot_, seam_);
    if (features_.velocity) ShapeVelocities();
    if (features_.durations) ShapeDurations();
    // Legato runs after durations because it replaces the length of a tied note outright; the
    // other way round the duration curve would change the tied lengths again.
    if (features_.legato) TieLegatoNotes();
    // Needs the final note lengths, so it follows both length steps, and must come before the
    // first curve that writes records. The search is then told to skip what was read, or it would
    // take rescaled values for the ones that came.
    search.ValuesReadBefore(ReadValuesUnderTheNotes(measured));
    if (features_.tempo && !ShapeTempo()) return false;
    const int32_t quarterStep = CurveRecordStep(call_.ticksPerQuarter);
    if (features_.expression &&
        !WalkSlots(CurveRecordKind::Controller(call_.expressionController), params_.envelopeStep,
                   &ValuesInForce::expression, CompareWith::LastMet, comparisons_.expression,
                   [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                     return CurveExpressionSlot({params_.expressionCurve, strengths_.expression}, v, pos, span, slot);
                   }))
      return false;
    if (features_.pan &&
        !WalkSlots(CurveRecordKind::Controller(kPanController), quarterStep, &ValuesInForce::pan,
                   CompareWith::ValueAtEnd, comparisons_.pan, [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                     return CurvePanSlot({params_.panCurve, strengths_.pan}, v, pos, span, slot);
                   }))
      return false;
    if (features_.modulation &&
        !WalkSlots(CurveRecordKind::Controller(kModulationController), quarterStep, &ValuesInForce::modulation,
                   CompareWith::ValueAtEnd, comparisons_.modulation,
                   [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                     return CurveModulationSlot({params_.modulationCurve, strengths_.modulation}, v, pos, span, slot);
                   }))
      return false;
    if (features_.wheel &&
        !WalkSlots(CurveRecordKind::Wheel(), params_.envelopeStep, &ValuesInForce::wheel, CompareWith::ValueAtEnd,
                   comparisons_.wheel, [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                     return CurveWheelSlot({params_.wheelCurve, strengths_.wheel}, v, pos, span, slot);
                   }))
      return false;
    if (params_.search.mark != 0) StampNotes();
    return true;
  }

  // The phrase's end time from the notes as they came, and the values in
  // force at its start and at its end, read before the curves rescale any
  // record. The result: the record after the last one read.
  size_t Measure() {
    // The search has passed everything up to the first note, so this includes records at the start
    // time that stand before that note.
    atStart_ = values_;
    end_ = phrase_.startTime;
    for (size_t i = phrase_.regionStart; i < phrase_.regionEnd; ++i) {
      const EventRecord& r = list_[i];
      if (r.isNote())
        end_ = std::max(end_, int64_t(r.time()) + r.duration());
      else
        values_.Pass(r, call_.expressionController);
    }
    size_t i = phrase_.regionEnd;
    // Records exactly at end_ count here: with a phrase ending at tick 340, a controller at 340 is
    // part of atEnd_ and one at 341 is not.
    for (; !list_[i].isEnd() && int64_t(list_[i].time()) <= end_; ++i)
      values_.Pass(list_[i], call_.expressionController);
    atEnd_ = values_;
    return i;
  }

  // The slot curves step over the notes as they are now, which may reach
  // past the phrase's end: the values in force there are read before the
  // curves rescale the records. From `from` on; the result: the record after
  // the last one read, the first at or after the notes' end.
  size_t ReadValuesUnderTheNotes(size_t from) {
    // Starting from end_ means shortened notes never pull the limit back. If a last note at 240
    // now ends at 400 and end_ is 340, the loop below reads records after 340 and before 400; if
    // no note grew past end_, it reads none.
    notesEnd_ = end_;
    ForEachNote([&](size_t, const EventRecord& note) {
      notesEnd_ = std::max(notesEnd_, int64_t(note.time()) + note.duration());
    });
    for (; !list_[from].isEnd() && int64_t(list_[from].time()) < notesEnd_; ++from)
      values_.Pass(list_[from], call_.expressionController);
    atNotesEnd_ = values_;
    notesEndRecord_ = from;
    return from;
  }

  // A slot curve's restore stands at the phrase's end, or, where a note
  // came out lengthened past it, at that note's end: the curve steps on
  // over the note and must not leave its last value in force.
  SlotRestore SlotRestoreOf(int32_t ValuesInForce::*value) const {
    if (notesEnd_ > end_) return {notesEnd_, notesEndRecord_, atNotesEnd_.*value};
    return {end_, phrase_.regionEnd, atEnd_.*value};
  }

  // Span and positions rest on onsets and the measured end, so changing one note's length does not
  // shift the curve for the next. A lone note of zero duration gives a span of 0.
  int64_t Span() const { return end_ - phrase_.startTime; }
  int64_t PositionOf(const EventRecord& r) const { return int64_t(r.time()) - phrase_.startTime; }

  template <typename Change>
  void ForEachNote(Change&& change) {
    // The search takes consecutive notes of the list, so the notes in the region it found are
    // exactly the phrase's own, in pattern order.
    for (size_t i = phrase_.regionStart; i < phrase_.regionEnd; ++i)
      if (list_[i].isNote()) change(i, list_[i]);
  }

  void ShapeVelocities() {
    const ShapingCurve curve{params_.velocityCurve, strengths_.velocity};
    ForEachNote([&](size_t, EventRecord& note) {
      note.data1 = uint8_t(CurveVelocity(curve, note.data1, PositionOf(note), Span()));
    });
  }

  void ShapeDurations() {
    const ShapingCurve curve{params_.durationCurve, strengths_.durations};
    ForEachNote([&](size_t i, EventRecord& note) {
      const int32_t shaped = CurveDuration(curve, note.duration(), PositionOf(note), Span());
      note.setDuration(HeldNoteLength(note.time(), LimitToNextNote(list_.records(), i, shaped)));
    });
  }

  void TieLegatoNotes() {
    int k = 0;
    ForEachNote([&](size_t i, EventRecord& note) {
      // The count is tested before the array is read: legato has 7 entries, and with 8 notes k
      // reaches 7. With 3 notes only k = 0 and k = 1 can tie; the last note has no following
      // phrase note to reach.
      if (k < params_.search.noteCount - 1 && params_.legato[k] != 0)
        note.setDuration(HeldNoteLength(note.time(), GapToNextNote(list_.records(), i)));
      ++k;
    });
  }

  CurveStretch Stretch() const {
    return {phrase_.regionStart, phrase_.regionEnd, phrase_.startTime, end_, phrase_.channel,
            params_.search.noteCount};
  }

  bool ShapeTempo() {
    return ShapeTempoAcross(list_, Stretch(), {params_.tempoCurve, strengths_.tempo}, atStart_.tempo, atEnd_.tempo,
                            call_.ticksPerQuarter, comparisons_.tempo);
  }

  template <typename SlotShape>
  bool WalkSlots(const CurveRecordKind& kind, int32_t step, int32_t ValuesInForce::*value, CompareWith compareWith,
                 int32_t& comparison, SlotShape&& shape) {
    return WalkSlotsAndRestore(list_, Stretch(), kind, step, atStart_.*value, SlotRestoreOf(value), compareWith,
                               comparison, shape);
  }

  void StampNotes() {
    ForEachNote([&](size_t, EventRecord& note) { StampPriority(note, params_.search.level); });
  }

  RuleList& list_;
  const PhrasePatternParams& params_;
  const PhraseFeatures& features_;
  const FeatureAmounts& master_;
  const FeatureAmounts& slot_;
  const RuleCall& call_;
  RuleSeam& seam_;
  ValuesInForce values_;
  // Not reset in ShapePhrase, so what the curves leave here carries over to the next phrase of the
  // list.
  CurveComparisons comparisons_;
  Phrase phrase_{};
  int64_t end_ = 0;
  int64_t notesEnd_ = 0;       // the latest end of the phrase's notes as they stand, at least end_
  size_t notesEndRecord_ = 0;  // the first record at or after notesEnd_
  ValuesInForce atStart_;
  ValuesInForce atEnd_;
  ValuesInForce atNotesEnd_;
  PhraseStrengths strengths_;
};

}  // namespace

int32_t ShapePhrasePatterns(const PhrasePatternParams& params, PhraseFeatures features, const FeatureAmounts& master,
                            const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam) {
  if (!PhraseSearchCanRun(params.search, TicksPerBar(call.meter, call.ticksPerQuarter))) return 1;
  // Must come before ChooseStrengths, which draws once per acting feature: a dropped feature takes
  // no draw, so the features after it get earlier ones.
  features = RunnableFeatures(features, params.envelopeStep, call);
  if (!features.Any()) return 1;
  return RunOnList(seam, call, SeedsRandom::Yes, [&](RuleList& list) {
    return PhraseShaper(list, params, features, master, slot, call, seam).ShapeAll();
  });
}

// Velocity, durations and legato write no stepped records, so they pass through unchanged. With an
// envelopeStep of 0 and a sufficient resolution, tempo, pan and modulation still run while
// expression and wheel drop out.
PhraseFeatures RunnableFeatures(PhraseFeatures features, int16_t envelopeStep, const RuleCall& call) {
  if (CurveRecordStep(call.ticksPerQuarter) <= 0) features.tempo = features.pan = features.modulation = false;
  if (envelopeStep <= 0) features.expression = features.wheel = false;
  if (!IsControllerNumber(call.expressionController)) features.expression = false;
  return features;
}

}  // namespace qv
