#include "k21_rule.h"

#include <algorithm>
#include <cstring>

#include "curve_forms.h"
#include "curve_record_kind.h"
#include "musical_time.h"
#include "note_envelope.h"
#include "note_position.h"
#include "note_queries.h"
#include "per_note_curves.h"
#include "per_note_features.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "same_key_cut.h"
#include "strengths.h"
#include "values_in_force.h"
#include "work_records.h"

namespace qv {

namespace {

constexpr int16_t kNoChangePercent = 100;
constexpr int16_t kNoPanOffset = 64;

// Only the three curves are tested for being neutral here; tempo, velocity, duration and pan words
// are compared later, note by note. Durations therefore count as acting even at 100 percent, and
// Run still reports that notes may be longer.
FeatureFlags TestK21Features(const K21Params& params, const FeatureAmounts& master, const FeatureAmounts& slot) {
  auto on = [&](FeatureId feature) { return FeaturePairOn(master, slot, feature); };
  FeatureFlags acting{};
  acting[FeatureTempo] = on(FeatureTempo);
  acting[FeatureVelocity] = on(FeatureVelocity);
  acting[FeatureDurations] = on(FeatureDurations);
  acting[FeatureExpression] = on(FeatureExpression) && !CurveIsNeutral(params.expressionCurve, kPercentNeutral);
  acting[FeatureWheel] = on(FeatureWheel) && !CurveIsNeutral(params.wheelCurve, kWheelNeutral);
  acting[FeatureModulation] = on(FeatureModulation) && !CurveIsNeutral(params.modulationCurve, kModulationNeutral);
  acting[FeatureVariable] = on(FeatureVariable);
  return acting;
}

// Envelopes whose records cannot step are left out rather than stepping by 0,
// and expression without a controller number a record can carry.
FeatureFlags RunnableFeatures(FeatureFlags acting, const K21Params& params, const RuleCall& call) {
  // Modulation steps by a length derived from the quarter, while expression and wheel share the
  // block's own step, so a bad step word stops those two but not modulation.
  if (CurveRecordStep(call.ticksPerQuarter) <= 0) acting[FeatureModulation] = false;
  if (params.envelopeStep <= 0) acting[FeatureExpression] = acting[FeatureWheel] = false;
  if (!IsControllerNumber(call.expressionController)) acting[FeatureExpression] = false;
  return acting;
}

bool AnyActs(const FeatureFlags& acting) { return std::any_of(acting.begin(), acting.end(), [](bool a) { return a; }); }

bool ReadsValuesInForce(const FeatureFlags& acting) {
  return acting[FeatureTempo] || acting[FeatureVariable] || acting[FeatureExpression] || acting[FeatureModulation] ||
         acting[FeatureWheel];
}

class NoteShaper {
 public:
  NoteShaper(RuleList& list, const K21Params& params, const FeatureFlags& acting, const FeatureAmounts& master,
             const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam)
      : list_(list),
        params_(params),
        acting_(acting),
        master_(master),
        slot_(slot),
        call_(call),
        seam_(seam),
        position_(list.records(), PositionModeOfK21(params.positionMode),
                  GapToTicks(params.positionMin, call.ticksPerQuarter),
                  GapToTicks(params.positionMax, call.ticksPerQuarter), TicksPerBar(call.meter, call.ticksPerQuarter)) {}

  bool Run() {
    // A record one note rescaled may lie under a later one, which must still
    // read the value the list holds there: the values come from a copy of the
    // list as the call received it. Without values to read, none is made.
    const bool readsValues = ReadsValuesInForce(acting_);
    const size_t records = list_.endIndex() + 1;
    const WorkRecords copy(seam_, readsValues ? records : 0);
    if (readsValues) {
      if (!copy.records()) return false;
      std::memcpy(copy.records(), list_.records(), records * sizeof(EventRecord));
    }
    received_ = readsValues ? copy.records() : list_.records();
    for (size_t i = 0; !list_[i].isEnd();) {
      const EventRecord& record = list_[i];
      if (!record.isNote()) {
        values_.Pass(received_[i], call_.expressionController);
        ++i;
      } else if (!Passes(i)) {
        ++i;
      } else if (!Shape(i)) {
        return false;
      }
    }
    if (acting_[FeatureDurations]) list_.NoteNotesMayBeLonger();
    return true;
  }

 private:
  // Tests the note as it stands before shaping, with both ends of the key and length windows
  // included. In a note record the status byte holds the key.
  bool Passes(size_t i) {
    const EventRecord& note = list_[i];
    const int32_t tpq = call_.ticksPerQuarter;
    if (!NoteTakesPart(note, params_.level)) return false;
    if (note.status < params_.keyLow || note.status > params_.keyHigh) return false;
    if (params_.lengthFilter != 0 &&
        (note.duration() < GapToTicks(params_.lengthMin, tpq) || note.duration() > GapToTicks(params_.lengthMax, tpq)))
      return false;
    return position_.Passes(i, nullptr);
  }

  // Shapes list[i]; i moves on to the next note or the end record, the
  // records before it read ahead.
  bool Shape(size_t& i) {
    const size_t noteIndex = i;
    const ValuesInForce atOnset = values_;
    for (++i; !list_[i].isNote() && !list_[i].isEnd(); ++i) values_.Pass(received_[i], call_.expressionController);
    EventRecord& note = list_[noteIndex];
    size_t first = noteIndex;
    while (first > 0 && list_[first - 1].time() == note.time()) --first;
    strengths_ = ChoosePerNoteStrengths(acting_, master_, slot_, seam_);

    if (Changes(FeatureVelocity, params_.velocityPercent, kNoChangePercent))
      note.data1 = uint8_t(Clamp(ApplyPercentCurve(note.data1, params_.velocityPercent, strengths_[FeatureVelocity]),
                                 kMidiValueRange));
    if (Changes(FeatureDurations, params_.durationPercent, kNoChangePercent)) {
      const int32_t longer =
          Clamp(ApplyPercentCurve(note.duration(), params_.durationPercent, strengths_[FeatureDurations]),
                kDurationRange);
      note.setDuration(HeldNoteLength(note.time(), std::max(1, LimitToNextSameKey(list_.records(), noteIndex, longer))));
    }
    const NoteSpan span{first, note.time(), note.duration(), note.channel()};
    if (Changes(FeatureTempo, params_.tempoPercent, kNoChangePercent) &&
        !ShapeSingleValue(list_, received_, CurveRecordKind::Tempo(), span, atOnset.tempo, [&](int32_t tempo) {
          return Clamp(ApplyPercentCurve(tempo, params_.tempoPercent, strengths_[FeatureTempo]), kTempoRange);
        }))
      return false;
    if (Changes(FeatureVariable, params_.panOffset, kNoPanOffset) &&
        !ShapeSingleValue(
            list_, received_, CurveRecordKind::Controller(kPanController), span, atOnset.pan, [&](int32_t pan) {
              return Clamp(ApplyPanCurve(pan, params_.panOffset, strengths_[FeatureVariable]), kMidiValueRange);
            }))
      return false;
    if (!LayEnvelopes(span, atOnset)) return false;
    if (params_.mark != 0) StampPriority(note, params_.level);
    return true;
  }

  bool Changes(FeatureId feature, int16_t word, int16_t neutral) const { return acting_[feature] && word != neutral; }

  bool LayEnvelopes(const NoteSpan& span, const ValuesInForce& atOnset) {
    const bool anyEnvelope = acting_[FeatureExpression] || acting_[FeatureModulation] || acting_[FeatureWheel];
    const bool overlaps = anyEnvelope && span.start <= processedUntil_;
    const int64_t overwrittenUntil = lastEnvelopeEnd_;
    const size_t overwritten = overlaps ? OverwrittenPart(span.start) : SIZE_MAX;
    processedUntil_ = std::max(processedUntil_, span.end());
    lastEnvelopeEnd_ = span.end();
    // Over an earlier note the note takes over from its onset: the earlier
    // one's appended records from there on make way, and the list's own
    // that it overwrote take back their values; its records before the
    // onset stand, so the note writes its own value at its onset even where
    // the list holds that value there.
    auto lay = [&](const CurveRecordKind& kind, int32_t step, int32_t base, int32_t valueInForce, auto&& shape) {
      DeleteAppended(kind, overwritten);
      if (overlaps) GiveBackReceivedValues(kind, span.firstAtOnset, overwrittenUntil);
      return LayFixedBaseEnvelope(list_, kind, span, step, base, overlaps ? kNothingWritten : valueInForce, shape);
    };

    if (acting_[FeatureExpression]) {
      const ShapingCurve curve{params_.expressionCurve, strengths_[FeatureExpression]};
      if (!lay(CurveRecordKind::Controller(call_.expressionController), params_.envelopeStep, atOnset.expression,
               atOnset.expression,
               [&](int32_t v, int64_t p, int64_t s) { return EnvelopeExpression(curve, v, p, s); }))
        return false;
    }
    if (acting_[FeatureModulation]) {
      const ShapingCurve curve{params_.modulationCurve, strengths_[FeatureModulation]};
      if (!lay(CurveRecordKind::Controller(kModulationController), CurveRecordStep(call_.ticksPerQuarter),
               atOnset.modulation, atOnset.modulation,
               [&](int32_t v, int64_t p, int64_t s) { return EnvelopeModulation(curve, v, p, s); }))
        return false;
    }
    if (acting_[FeatureWheel]) {
      const ShapingCurve curve{params_.wheelCurve, strengths_[FeatureWheel]};
      // The wheel is absolute: from the centre, back to the centre.
      if (!lay(CurveRecordKind::Wheel(), params_.envelopeStep, 0, atOnset.wheel,
               [&](int32_t v, int64_t p, int64_t s) { return EnvelopeWheel(curve, v, p, s); }))
        return false;
    }
    return true;
  }

  // The list's records of the kind from `from` on, before `until`, get the
  // values the call received.
  void GiveBackReceivedValues(const CurveRecordKind& kind, size_t from, int64_t until) {
    for (size_t i = from; !list_[i].isEnd() && int64_t(list_[i].time()) < until; ++i)
      if (kind.Matches(list_[i])) kind.Write(list_[i], kind.Read(received_[i]));
  }

  // The first of the records appended so far whose time is `start` or
  // later, once they are in order; SIZE_MAX when there is none.
  size_t OverwrittenPart(int64_t start) {
    // The binary search below relies on time order, and records are appended note by note, not by
    // time.
    list_.SortAppended();
    EventRecord* const first = list_.records() + list_.appendStart();
    // The list counts its used space in bytes, at 8 per record.
    EventRecord* const last = list_.records() + list_.used() / 8;
    EventRecord* const from =
        std::partition_point(first, last, [&](const EventRecord& r) { return int64_t(r.time()) < start; });
    return from == last ? SIZE_MAX : size_t(from - list_.records());
  }

  // The appended records of the kind from `from` on make way for the note's own.
  void DeleteAppended(const CurveRecordKind& kind, size_t from) {
    if (from == SIZE_MAX) return;
    bool any = false;
    for (size_t i = from; i < size_t(list_.used() / 8); ++i) {
      if (!kind.Matches(list_[i])) continue;
      // Only marked during the scan, so the indexes hold still until the single compaction
      // afterwards.
      list_[i].markDeleted();
      any = true;
    }
    if (any) list_.CompactAppended(from);
  }

  RuleList& list_;
  const K21Params& params_;
  const FeatureFlags& acting_;
  const FeatureAmounts& master_;
  const FeatureAmounts& slot_;
  const RuleCall& call_;
  RuleSeam& seam_;
  PositionTest position_;
  const EventRecord* received_ = nullptr;
  ValuesInForce values_;
  FeatureStrengths strengths_{};
  int64_t processedUntil_ = -1;  // the latest end of the notes shaped so far
  // The end of the last note whose envelopes were laid. Each take-over gives
  // back what lies under the note before it, up to there: what earlier notes
  // overwrote past it was given back when that note took over, so a held
  // note under many short ones is not walked again for each of them.
  int64_t lastEnvelopeEnd_ = -1;
};

}  // namespace

// Works on a local copy of the block. Returns 1 without touching the list when nothing acts, which
// is checked again after the narrowing because that can switch off the last feature.
int32_t RunK21(const RuleCall& call, RuleSeam& seam) {
  K21Params params;
  std::memcpy(&params, call.params, sizeof params);
  FeatureFlags acting = TestK21Features(params, *call.masterAmounts, *call.slotAmounts);
  if (!AnyActs(acting)) return 1;
  acting = RunnableFeatures(acting, params, call);
  if (!AnyActs(acting)) return 1;
  return RunOnList(seam, call, SeedsRandom::Yes, [&](RuleList& list) {
    return NoteShaper(list, params, acting, *call.masterAmounts, *call.slotAmounts, call, seam).Run();
  });
}

}  // namespace qv
