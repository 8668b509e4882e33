#include "run_merger.h"

#include <algorithm>
#include <cstddef>

#include "curve_record_kind.h"
#include "musical_time.h"
#include "phrase_curve_walks.h"
#include "phrase_curves.h"
#include "phrase_search.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "truncate.h"
#include "values_in_force.h"

namespace qv {

int32_t WheelFromSemitones(int32_t value, int32_t semitones, int16_t wheelRange) {
  const int64_t offset = TruncToInt(double(semitones) * 512.0 / wheelRange);
  return int32_t(std::clamp<int64_t>(int64_t(value) + offset, kWheelMin, kWheelMax));
}

namespace {

// The longest run a note's 16-bit duration holds; a longer one is passed
// over like a run whose keys span too wide.
inline constexpr int64_t kLongestRun = 0xFFFF;
inline constexpr size_t kNone = SIZE_MAX;

class RunMerger {
 public:
  RunMerger(RuleList& list, const K26Params& params, const PhraseFeatures& features, const FeatureAmounts& master,
            const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam)
      : list_(list), params_(params), features_(features), master_(master), slot_(slot), call_(call), seam_(seam),
        appendedScan_(list.appendStart()) {}

  bool MergeAll() {
    const PhraseSearchContext context{call_.ticksPerQuarter, TicksPerBar(call_.meter, call_.ticksPerQuarter),
                                      call_.expressionController, params_.wheelRange, kLongestRun};
    PhraseSearch search(list_.records(), params_.search, context, values_);
    for (Phrase run; search.FindNext(run);)
      if (!MergeRun(run, WheelInForce(values_.wheel, search.latestWheelPassed()), search)) return false;
    list_.RaiseEndRecordAtClose();
    return true;
  }

 private:
  // A wheel record appended earlier in this call counts over the list's own
  // when it is not older than the latest one the scan passed.
  int32_t WheelInForce(int32_t listValue, int64_t latestPassed) const {
    if (newestAppendedWheel_ == kNone) return listValue;
    const EventRecord& appended = list_[newestAppendedWheel_];
    if (latestPassed != kNoWheelPassed && int64_t(appended.time()) < latestPassed) return listValue;
    return ReadWheelValue(appended);
  }

  bool MergeRun(const Phrase& run, int32_t wheelAtStart, PhraseSearch& search) {
    run_ = run;
    MeasureKeys();
    search.ValuesReadBefore(MeasureValues());
    strengths_ = ChooseStrengths(features_, master_, slot_, seam_);
    const CurveStretch stretch{run_.regionStart, run_.regionEnd, run_.startTime, end_, run_.channel,
                               params_.search.noteCount};
    if (features_.tempo && !ShapeTempoAcross(list_, stretch, {params_.tempoCurve, strengths_.tempo}, atStart_.tempo,
                                             atEnd_.tempo, call_.ticksPerQuarter, comparisons_.tempo))
      return false;
    if (!WalkSlotCurves(stretch)) return false;
    if (!FollowKeysWithWheel(wheelAtStart)) return false;
    MergeNotes();
    return true;
  }

  // The keys, velocities and length of the run's notes.
  void MeasureKeys() {
    int32_t lowest = list_[run_.firstNote].status;
    int32_t highest = lowest;
    int64_t velocities = 0;
    int32_t notes = 0;
    size_t last = run_.firstNote;
    for (size_t i = run_.firstNote; i < run_.regionEnd; ++i) {
      const EventRecord& r = list_[i];
      if (!r.isNote()) continue;
      lowest = std::min<int32_t>(lowest, r.status);
      highest = std::max<int32_t>(highest, r.status);
      velocities += r.data1;
      ++notes;
      last = i;
    }
    middleKey_ = lowest + (highest - lowest) / 2;
    averageVelocity_ = int32_t(velocities / notes);
    runLength_ = int64_t(list_[last].time()) + list_[last].duration() - run_.startTime;
    end_ = run_.startTime + runLength_;
  }

  // The values in force at the run's start and, over every record up to
  // its end, at its end, read before the curves and the wheel change any
  // record. The result: the record after the last one read.
  size_t MeasureValues() {
    atStart_ = values_;
    size_t i = run_.regionStart;
    for (; !list_[i].isEnd() && int64_t(list_[i].time()) <= end_; ++i)
      if (!list_[i].isNote()) values_.Pass(list_[i], call_.expressionController);
    atEnd_ = values_;
    return i;
  }

  // The run's notes keep their lengths under the slot curves: each kind's
  // restore stands at the run's end.
  static SlotRestore AtEnd(const CurveStretch& stretch, int32_t valueAtEnd) {
    return {stretch.end, stretch.regionEnd, valueAtEnd};
  }

  bool WalkSlotCurves(const CurveStretch& stretch) {
    const int32_t quarterStep = CurveRecordStep(call_.ticksPerQuarter);
    if (features_.expression &&
        !WalkSlotsAndRestore(list_, stretch, CurveRecordKind::Controller(call_.expressionController),
                             params_.envelopeStep, atStart_.expression, AtEnd(stretch, atEnd_.expression),
                             CompareWith::LastMet, comparisons_.expression,
                             [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                               return CurveExpressionSlot({params_.expressionCurve, strengths_.expression}, v, pos,
                                                          span, slot);
                             }))
      return false;
    if (features_.pan &&
        !WalkSlotsAndRestore(list_, stretch, CurveRecordKind::Controller(kPanController), quarterStep, atStart_.pan,
                             AtEnd(stretch, atEnd_.pan), CompareWith::ValueAtEnd, comparisons_.pan,
                             [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                               return CurvePanSlot({params_.panCurve, strengths_.pan}, v, pos, span, slot);
                             }))
      return false;
    return !features_.modulation ||
           WalkSlotsAndRestore(list_, stretch, CurveRecordKind::Controller(kModulationController), quarterStep,
                               atStart_.modulation, AtEnd(stretch, atEnd_.modulation), CompareWith::ValueAtEnd,
                               comparisons_.modulation, [&](int32_t v, int64_t pos, int64_t span, NoteSlot slot) {
                                 return CurveModulationSlot({params_.modulationCurve, strengths_.modulation}, v, pos,
                                                            span, slot);
                               });
  }

  int32_t Bent(int32_t value, int32_t key) const {
    return WheelFromSemitones(value, key - middleKey_, params_.wheelRange);
  }

  // At every onset the wheel takes the note's distance from the middle key;
  // the list's wheel records inside the run are bent by the latest note's.
  // At the run's end the wheel goes back to centre.
  bool FollowKeysWithWheel(int32_t wheelAtStart) {
    int32_t inForce = wheelAtStart;
    int32_t comparison = wheelAtStart;
    int32_t key = -1;  // of the latest run note met
    size_t previousNote = run_.regionStart;
    for (size_t i = run_.regionStart; !list_[i].isEnd() && int64_t(list_[i].time()) < end_; ++i) {
      EventRecord& r = list_[i];
      if (r.isWheel()) {
        if (key < 0) {
          inForce = comparison = ReadWheelValue(r);
        } else if (!BentAtTheNote(i)) {
          inForce = ReadWheelValue(r);
          comparison = Bent(inForce, key);
          WriteWheelValue(r, comparison);
        }
      } else if (r.isNote()) {
        key = r.status;
        const size_t own = LatestWheelAtOnset(i, previousNote);
        previousNote = i;
        if (own != kNone) {
          inForce = ReadWheelValue(list_[own]);
          comparison = Bent(inForce, key);
          WriteWheelValue(list_[own], comparison);
        } else if (const size_t appended = FirstAppendedWheelAt(r.time()); appended != kNone) {
          comparison = Bent(inForce, key);
          WriteWheelValue(list_[appended], comparison);
        } else if (const int32_t value = Bent(inForce, key); value != comparison) {
          comparison = value;
          if (!AppendWheel(r.time(), value)) return false;
        }
      }
    }
    if (comparison == 0 || ListHasWheelAtEnd()) return true;
    if (const size_t appended = FirstAppendedWheelAt(uint32_t(end_)); appended != kNone) {
      WriteWheelValue(list_[appended], 0);
      return true;
    }
    return AppendWheel(uint32_t(end_), 0);
  }

  // Whether the wheel record at `wheel` is the last one before a run note
  // at its own time, which bends it when it is reached.
  bool BentAtTheNote(size_t wheel) const {
    const uint32_t t = list_[wheel].time();
    for (size_t i = wheel + 1; i < run_.regionEnd && list_[i].time() == t; ++i) {
      if (list_[i].isWheel()) return false;
      if (list_[i].isNote()) return true;
    }
    return false;
  }

  // The latest wheel record at the note's time before it, back to the
  // previous run note (whose own one it bent already).
  size_t LatestWheelAtOnset(size_t note, size_t previousNote) const {
    const uint32_t t = list_[note].time();
    for (size_t i = note; i > previousNote && list_[i - 1].time() == t;) {
      --i;
      if (list_[i].isWheel()) return i;
      if (list_[i].isNote()) break;
    }
    return kNone;
  }

  bool ListHasWheelAtEnd() const {
    for (size_t i = run_.regionEnd; !list_[i].isEnd() && int64_t(list_[i].time()) <= end_; ++i)
      if (list_[i].isWheel() && int64_t(list_[i].time()) == end_) return true;
    return false;
  }

  // The wheel records this call appends come in time order, and so do the
  // times asked for: one scan forward finds the first one at each.
  size_t FirstAppendedWheelAt(uint32_t t) {
    const size_t appendedEnd = size_t(list_.used() / 8);
    for (; appendedScan_ < appendedEnd; ++appendedScan_) {
      const EventRecord& r = list_[appendedScan_];
      if (r.isWheel() && r.time() >= t) return r.time() == t ? appendedScan_ : kNone;
    }
    return kNone;
  }

  bool AppendWheel(uint32_t t, int32_t value) {
    if (!list_.AppendEvent(MakeWheel(t, run_.channel, value))) return false;
    newestAppendedWheel_ = size_t(list_.used() / 8) - 1;
    return true;
  }

  void MergeNotes() {
    EventRecord& first = list_[run_.firstNote];
    first.status = uint8_t(middleKey_);
    first.data1 = uint8_t(averageVelocity_);
    first.setDuration(uint16_t(runLength_));
    if (params_.search.mark != 0) StampPriority(first, params_.search.level);
    for (size_t i = run_.firstNote + 1; i < run_.regionEnd; ++i) {
      if (!list_[i].isNote()) continue;
      list_[i].markDeleted();
      list_.NoteRecordsDeleted();
    }
  }

  RuleList& list_;
  const K26Params& params_;
  const PhraseFeatures& features_;
  const FeatureAmounts& master_;
  const FeatureAmounts& slot_;
  const RuleCall& call_;
  RuleSeam& seam_;
  ValuesInForce values_;
  CurveComparisons comparisons_;
  size_t appendedScan_;
  size_t newestAppendedWheel_ = kNone;
  Phrase run_{};
  int32_t middleKey_ = 0;
  int32_t averageVelocity_ = 0;
  int64_t runLength_ = 0;
  int64_t end_ = 0;
  ValuesInForce atStart_;
  ValuesInForce atEnd_;
  PhraseStrengths strengths_;
};

}  // namespace

int32_t MergeRuns(const K26Params& params, const PhraseFeatures& features, const FeatureAmounts& master,
                  const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam) {
  return RunOnList(seam, call, SeedsRandom::Yes, [&](RuleList& list) {
    return RunMerger(list, params, features, master, slot, call, seam).MergeAll();
  });
}

}  // namespace qv
