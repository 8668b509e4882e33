/*
 * Runs one rule call in stages: the gate on feature amounts, the percents scaled into a private
 * copy of the parameter block, then an IntroOutroShaper over the event list. The shaper settles
 * for both zones whether they may be touched before it changes anything. It then rewrites note
 * velocities, adds tempo and expression points behind the end record, and stamps priorities last.
 * The later stages rely on the zone flags and tick bounds fixed by the earlier ones.
 */
#include "k0_rule.h"

#include <algorithm>
#include <cstring>

#include "appended_curve_records.h"
#include "combine_percent.h"
#include "curve_forms.h"
#include "curve_record_kind.h"
#include "feature_gate.h"
#include "note_queries.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "strengths.h"
#include "value_before_zone.h"
#include "zone_grid_walk.h"
#include "zone_velocity.h"

namespace qv {
namespace {

struct K0Features {
  bool tempo;
  bool velocity;
  bool expression;
};

// The durations pair opens the rule and does nothing else in it. Without a
// controller number for expression there is no expression to shape.
bool TestK0Features(const FeatureAmounts& master, const FeatureAmounts& slot, uint8_t expressionController,
                    K0Features& features) {
  // An invalid controller number switches off expression alone; tempo and velocity can still carry
  // the rule.
  features = {FeaturePairOn(master, slot, FeatureTempo), FeaturePairOn(master, slot, FeatureVelocity),
              FeaturePairOn(master, slot, FeatureExpression) && IsControllerNumber(expressionController)};
  return FeaturePairOn(master, slot, FeatureDurations) && (features.tempo || features.velocity || features.expression);
}

// Once for the call. The strength drawn for each percent has never entered
// it: the draws stay, their values go unused.
void ChooseK0Strengths(K0Params& params, const K0Features& features, const FeatureAmounts& master,
                       const FeatureAmounts& slot, RuleSeam& seam) {
  // Only the master amount scales the percent; the slot's amount counts in the gate and is handed
  // to the draw. Each enabled feature draws twice, intro before outro, so skipping or reordering a
  // call would shift the random sequence.
  auto combine = [&](int16_t& percent, FeatureId feature) {
    DrawStrength(master, slot, feature, seam);
    percent = CombinePercentTruncatedLast(percent, master.pairs[feature].amount);
  };
  if (features.tempo) {
    combine(params.introTempo, FeatureTempo);
    combine(params.outroTempo, FeatureTempo);
  }
  if (features.velocity) {
    combine(params.introVelocity, FeatureVelocity);
    combine(params.outroVelocity, FeatureVelocity);
  }
  if (features.expression) {
    combine(params.introExpression, FeatureExpression);
    combine(params.outroExpression, FeatureExpression);
  }
}

// The notes from the list's first record while the onset is at most n.
template <typename Visit>
void ForIntroNotes(RuleList& list, int64_t n, Visit&& visit) {
  // Stopping at the first later onset relies on the records being in time order.
  for (size_t i = 0; !list[i].isEnd() && int64_t(list[i].time()) <= n; ++i)
    if (list[i].isNote()) visit(list[i]);
}

// The notes from the end record back to the list's first record while the
// onset is at least b.
template <typename Visit>
void ForOutroNotes(RuleList& list, int64_t b, Visit&& visit) {
  // The test on i before the decrement ends the walk on a list that holds only its end record.
  for (size_t i = list.endIndex(); i-- > 0 && int64_t(list[i].time()) >= b;)
    if (list[i].isNote()) visit(list[i]);
}

// Works on one list for one call. It keeps references to the list and the parameters, so both must
// outlive it.
class IntroOutroShaper {
 public:
  IntroOutroShaper(RuleList& list, const K0Params& params, const K0Features& features, const RuleCall& call)
      : list_(list),
        params_(params),
        features_(features),
        expressionController_(call.expressionController),
        n_(int64_t(call.ticksPerQuarter >> 2) * params.introLength),
        e_(list[list.endIndex()].time()),
        b_(e_ - int64_t(call.ticksPerQuarter >> 2) * params.outroLength),
        step_(call.ticksPerQuarter >> 3),
        intro_{ZoneShape::FadeIn, 0, n_},
        outro_{ZoneShape::FadeOut, b_, e_} {}

  // Returns false only when a curve walk fails; velocities may have been rewritten by then, but no
  // note is stamped.
  bool Shape() {
    bool introFree = true;
    bool outroFree = true;
    // Both zones are tested before any change, so stamps set below cannot influence the decision.
    // A zone without notes counts as free.
    ForIntroNotes(list_, n_, [&](const EventRecord& note) { introFree &= NoteTakesPart(note, params_.level); });
    ForOutroNotes(list_, b_, [&](const EventRecord& note) { outroFree &= NoteTakesPart(note, params_.level); });
    introOn_ = params_.introLength != 0 && introFree;
    outroOn_ = params_.outroLength != 0 && outroFree;
    if (!introOn_ && !outroOn_) return true;
    list_.KeepEndRecord();
    if (features_.velocity) ShapeVelocities();
    if (features_.tempo &&
        !ShapeCurve(CurveRecordKind::Tempo(), 0, kTempoRange, 120, params_.introTempo, params_.outroTempo, tempos_))
      return false;
    if (features_.expression &&
        !ShapeCurve(CurveRecordKind::Controller(expressionController_), FirstNoteChannel(list_), kMidiValueRange, 100,
                    params_.introExpression, params_.outroExpression, expressions_))
      return false;
    if (params_.mark != 0) Stamp();
    return true;
  }

 private:
  void ShapeVelocities() {
    const OnsetWindow wholeList{0, e_};
    if (introOn_ && params_.introVelocity != kPercentNeutral)
      ShapeVelocitiesForward(list_, 0, ZoneCurve{intro_, ZoneForm::Percent, params_.introVelocity, kMidiValueRange},
                             wholeList);
    // With only the end record in the list, endIndex() - 1 would wrap around, hence the last test.
    if (outroOn_ && params_.outroVelocity != kPercentNeutral && list_.endIndex() > 0)
      ShapeVelocitiesBackward(list_, list_.endIndex() - 1,
                              ZoneCurve{outro_, ZoneForm::Percent, params_.outroVelocity, kMidiValueRange}, wholeList);
  }

  // The intro from its neutral value, so that tick 0 always gets one; the
  // outro from the value in force before it, on a grid that starts no
  // earlier than tick 0. Both write a point at the end record's time.
  bool ShapeCurve(const CurveRecordKind& kind, uint8_t channel, ValueRange range, int32_t neutral,
                  int16_t introPercent, int16_t outroPercent, AppendedCurveRecords& appended) {
    // A negative length still leaves the zone on, as no note lies in it, so n_ >= 0 is what keeps
    // its curve out.
    if (introOn_ && introPercent != kPercentNeutral && n_ >= 0) {
      size_t visit = 0;
      int32_t inForce = neutral;
      int32_t lastWritten = kNothingWritten;
      // The bound n_ + 1 lets the grid reach n_ itself: at 120 ticks per quarter and length 1, n_
      // is 30 and step_ 15, giving points at 0, 15 and 30. At 50 percent, expression there is 50,
      // 85 and 100.
      const ZoneGridWalk walk{kind, channel, ZoneCurve{intro_, ZoneForm::Percent, introPercent, range}, 0, n_ + 1,
                              step_};
      if (!WalkZoneGrid(list_, walk, visit, inForce, lastWritten)) return false;
    }
    // A length of -4 at 120 ticks per quarter puts b_ 120 ticks past e_, and no outro curve is
    // written.
    if (outroOn_ && outroPercent != kPercentNeutral && b_ <= e_) {
      size_t visit = FirstRecordFrom(list_, 0, b_);
      // The intro's points lie behind the end record, out of time order, so the lookup also needs
      // the appended records to find the value in force.
      int32_t inForce = ValueBeforeZone(list_, 0, b_, kind, neutral, appended);
      int32_t lastWritten = inForce;
      const ZoneGridWalk walk{kind,        channel, ZoneCurve{outro_, ZoneForm::Percent, outroPercent, range},
                              std::max<int64_t>(b_, 0), e_ + 1,  step_};
      if (!WalkZoneGrid(list_, walk, visit, inForce, lastWritten)) return false;
    }
    return true;
  }

  void Stamp() {
    auto stamp = [&](EventRecord& note) { StampPriority(note, params_.level); };
    if (introOn_) ForIntroNotes(list_, n_, stamp);
    if (outroOn_) ForOutroNotes(list_, b_, stamp);
  }

  // Declaration order matters from here on: b_ is computed from e_, the zones from n_, b_ and e_,
  // and expressions_ from expressionController_.
  RuleList& list_;
  const K0Params& params_;
  const K0Features features_;
  const uint8_t expressionController_;
  const int64_t n_;  // the intro's end
  const int64_t e_;  // the list's end
  const int64_t b_;  // the outro's start
  const int32_t step_;
  const SineZone intro_;
  const SineZone outro_;
  bool introOn_ = false;
  bool outroOn_ = false;
  AppendedCurveRecords tempos_{CurveRecordKind::Tempo(), list_.endIndex() + 1};
  AppendedCurveRecords expressions_{CurveRecordKind::Controller(expressionController_), list_.endIndex() + 1};
};

}  // namespace

int32_t RunK0(const RuleCall& call, RuleSeam& seam) {
  K0Params params;
  // The percents are scaled in this copy, leaving the caller's block as it was.
  std::memcpy(&params, call.params, sizeof params);
  K0Features features;
  // With nothing to shape the call returns 1 before seeding, drawing or opening the list.
  if (!TestK0Features(*call.masterAmounts, *call.slotAmounts, call.expressionController, features)) return 1;
  // Seeding has to precede the draws in ChooseK0Strengths, which is why RunOnList is told not to
  // seed.
  seam.SeedRandom();
  ChooseK0Strengths(params, features, *call.masterAmounts, *call.slotAmounts, seam);
  return RunOnList(seam, call, SeedsRandom::No,
                   [&](RuleList& list) { return IntroOutroShaper(list, params, features, call).Shape(); });
}

}  // namespace qv
