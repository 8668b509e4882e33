/*
 * Shapes runs of note pairs in two passes over one event list. RunK3 copies the parameter block,
 * decides which features act, and returns before touching the list when none does; otherwise a
 * PairRunShaper works on the list that RunOnList hands it. The first pass gives alternate notes
 * the odd and even values, then the list is sorted and searched afresh, and the second pass lays
 * the sine zones over each run and stamps its notes. Strengths are worked out for each run from
 * the unscaled block, so scaling does not build up from run to run or from pass to pass. A false
 * from any step means the list could not grow and ends the work at once.
 */
#include "k3_rule.h"

#include <cstring>
#include <initializer_list>

#include "appended_curve_records.h"
#include "combine_percent.h"
#include "curve_forms.h"
#include "event_list_tidying.h"
#include "feature_gate.h"
#include "note_curve_value.h"
#include "note_percent.h"
#include "note_queries.h"
#include "pair_run_search.h"
#include "phrase_curves.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "stretch_zones.h"
#include "values_in_force.h"
#include "zone_geometry.h"

namespace qv {
namespace {

struct K3Features {
  bool tempo;
  bool velocity;
  bool wheel;
  bool durations;
};

// Durations also need an odd or even word off neutral, because K3Acts lets them start the rule
// without any zone. The other three are judged by their amounts alone.
K3Features TestK3Features(const K3Params& params, const FeatureAmounts& master, const FeatureAmounts& slot) {
  return {FeaturePairOn(master, slot, FeatureTempo), FeaturePairOn(master, slot, FeatureVelocity),
          FeaturePairOn(master, slot, FeatureWheel),
          FeaturePairOn(master, slot, FeatureDurations) &&
              (params.oddDuration != kPercentNeutral || params.evenDuration != kPercentNeutral)};
}

// With all three zone lengths at 0, odd and even words for tempo, velocity or wheel do not start
// the rule by themselves. They are still applied when durations start it.
bool K3Acts(const K3Params& params, const K3Features& features) {
  const bool anyZone = params.fadeInLength != 0 || params.middleWidth != 0 || params.fadeOutLength != 0;
  return ((features.tempo || features.velocity || features.wheel) && anyZone) || features.durations;
}

// The call's block with the words of each acting feature made effective
// for one run: scaled by the master table's amount and the length factor.
// The slot amounts and the randomness take part in the gate only.
K3Params ChooseK3Strengths(const K3Params& params, const K3Features& features, double lengthFactor,
                           const FeatureAmounts& master) {
  // Words of a feature that is off stay unscaled in the copy, so a reader of the result must test
  // the feature first, as both passes do.
  K3Params effective = params;
  auto percents = [&](FeatureId feature, std::initializer_list<int16_t*> words) {
    for (int16_t* word : words)
      *word = CombinePercentInHundredths(*word, master.pairs[feature].amount, lengthFactor);
  };
  auto& e = effective;
  if (features.tempo)
    percents(FeatureTempo, {&e.fadeInTempo, &e.middleTempo, &e.fadeOutTempo, &e.oddTempo, &e.evenTempo});
  if (features.velocity)
    percents(FeatureVelocity,
             {&e.fadeInVelocity, &e.middleVelocity, &e.fadeOutVelocity, &e.oddVelocity, &e.evenVelocity});
  if (features.durations) percents(FeatureDurations, {&e.oddDuration, &e.evenDuration});
  if (features.wheel)
    for (int16_t* word : {&e.fadeInWheel, &e.middleWheel, &e.fadeOutWheel, &e.oddWheel, &e.evenWheel})
      *word = CombineWheelOffsetInHundredths(*word, master.pairs[FeatureWheel].amount, lengthFactor);
  return effective;
}

// The values of one note of a pair: the odd set for the first note, the
// even set for the second.
struct PairNoteWords {
  int16_t tempo;
  int16_t velocity;
  // An offset, neutral at 0; the other three are percentages, neutral at kPercentNeutral.
  int16_t wheel;
  int16_t duration;
};

// Stops at the end record or the first later record, so a list holding only its end record gives
// the default values.
ValuesInForce ValuesAtTimeZero(const RuleList& list) {
  ValuesInForce values;
  for (size_t i = 0; !list[i].isEnd() && list[i].time() == 0; ++i) values.Pass(list[i], 0);
  return values;
}

class PairRunShaper {
 public:
  PairRunShaper(RuleList& list, const K3Params& params, const K3Features& features, const RuleCall& call)
      : list_(list), params_(params), features_(features), call_(call) {}

  // false: the list could not grow and is gone.
  bool Run() {
    list_.GrowWhenFull();
    bool anyRun = false;
    PairRunSearch first(list_, params_, call_.ticksPerQuarter, ValuesAtTimeZero(list_));
    PairRun run;
    while (first.FindNext(run)) {
      anyRun = true;
      if (!ShapeNotes(run, Strengths(run))) return false;
    }
    // Only durations move note ends. The end record is raised before the sort so that it takes its
    // place by its new time.
    if (features_.durations) RaiseEndRecord(list_.records(), size_t(list_.used() / 8), list_.endIndex());
    list_.SortNow();
    if (!anyRun) return true;
    AppendedCurveRecords tempos(CurveRecordKind::Tempo(), list_.appendStart());
    AppendedCurveRecords wheels(CurveRecordKind::Wheel(), list_.appendStart());
    // The first search's indices do not survive the sort, so the runs are found again, now with
    // the first pass's tempo and wheel records in the list.
    PairRunSearch second(list_, params_, call_.ticksPerQuarter, ValuesAtTimeZero(list_));
    while (second.FindNext(run))
      if (!ShapeZones(run, Strengths(run), tempos, wheels)) return false;
    return true;
  }

 private:
  K3Params Strengths(const PairRun& run) const {
    return ChooseK3Strengths(params_, features_,
                             LengthFactor(run.end - run.start, call_.ticksPerQuarter, params_.lengthScaled != 0),
                             *call_.masterAmounts);
  }

  // The first pass: the notes of the run alternate between the odd and the
  // even words.
  bool ShapeNotes(const PairRun& run, const K3Params& e) {
    const PairNoteWords odd{e.oddTempo, e.oddVelocity, e.oddWheel, e.oddDuration};
    const PairNoteWords even{e.evenTempo, e.evenVelocity, e.evenWheel, e.evenDuration};
    // ApplyNoteCurveValue moves these on to the unscaled values it reads, so percentages do not
    // compound: from tempo 120, odd 110 and even 90 give 132 and 108, not 90 percent of 132.
    int32_t tempo = run.base.tempo;
    int32_t wheel = run.base.wheel;
    bool isOdd = true;
    // Appended records go behind the end record, so the indices up to lastNote stay valid while
    // the list grows.
    for (size_t i = run.firstRecord; i <= run.lastNote; ++i) {
      if (!list_[i].isNote()) continue;
      const PairNoteWords& words = isOdd ? odd : even;
      // Flips for each note, even one whose words are all neutral, or the rest of the run would
      // swap odd and even.
      isOdd = !isOdd;
      EventRecord& note = list_[i];
      // The duration comes first because the tempo and wheel steps below read it to place their
      // restore at the note's end.
      if (features_.durations && words.duration != kPercentNeutral) {
        const int32_t length =
            LimitToNextNote(list_.records(), i, PercentOfDuration(note.duration(), words.duration));
        note.setDuration(HeldNoteLength(note.time(), length));
      }
      if (features_.velocity && words.velocity != kPercentNeutral)
        note.data1 = uint8_t(PercentOfVelocity(note.data1, words.velocity));
      // The appends below may move the block: the note is reached by index.
      if (features_.tempo && words.tempo != kPercentNeutral &&
          !ApplyNoteCurveValue(list_, i, {CurveRecordKind::Tempo(), PercentOfTempo, words.tempo}, tempo))
        return false;
      if (features_.wheel && words.wheel != 0 &&
          !ApplyNoteCurveValue(list_, i, {CurveRecordKind::Wheel(), AddWheelOffset, words.wheel}, wheel))
        return false;
    }
    return true;
  }

  // The second pass: the sine zones over the run, from its base values,
  // the middle zone centred on its position and restored at its end; then
  // the stamp.
  bool ShapeZones(const PairRun& run, const K3Params& e, AppendedCurveRecords& tempos,
                  AppendedCurveRecords& wheels) {
    const Stretch stretch{run.firstRecord, run.lastNote,   run.start,       run.end,        run.channel,
                          run.base.tempo,  run.base.wheel, run.atEnd.tempo, run.atEnd.wheel};
    // The zone words come from params_ because strengths scale the values reached in a zone, not
    // its place or width.
    const SineZones zones =
        MeasureZones(run.start, run.end,
                     ZoneWords{params_.fadeInLength, params_.middlePosition, params_.middleWidth, params_.fadeOutLength},
                     MiddlePlacement::Centred);
    // The step argument is an eighth of a quarter: 15 ticks at 120 per quarter, and 0 below 8.
    StretchZones shaper(list_, stretch, zones, call_.ticksPerQuarter >> 3, MiddleRestore::Yes, tempos, wheels);
    if (features_.velocity) shaper.ShapeVelocities({e.fadeInVelocity, e.middleVelocity, e.fadeOutVelocity});
    if (features_.tempo && !shaper.ShapeTempo({e.fadeInTempo, e.middleTempo, e.fadeOutTempo})) return false;
    if (features_.wheel && !shaper.ShapeWheel({e.fadeInWheel, e.middleWheel, e.fadeOutWheel})) return false;
    // The stamp waits for the second pass because a pair's second note must have a priority below
    // level: stamped in the first pass, the runs would no longer be found here.
    if (params_.mark != 0)
      for (size_t i = run.firstRecord; i <= run.lastNote; ++i)
        if (list_[i].isNote()) StampPriority(list_[i], params_.level);
    return true;
  }

  // The list, parameters and call are borrowed and must outlive the shaper, which RunK3 builds for
  // a single Run.
  RuleList& list_;
  const K3Params& params_;
  const K3Features features_;
  const RuleCall& call_;
};

}  // namespace

int32_t RunK3(const RuleCall& call, RuleSeam& seam) {
  K3Params params;
  // Copied bytewise, so the caller's block needs no particular alignment and is never written.
  std::memcpy(&params, call.params, sizeof params);
  const K3Features features = TestK3Features(params, *call.masterAmounts, *call.slotAmounts);
  if (!K3Acts(params, features)) return 1;
  return RunOnList(seam, call, SeedsRandom::Yes,
                   [&](RuleList& list) { return PairRunShaper(list, params, features, call).Run(); });
}

}  // namespace qv
