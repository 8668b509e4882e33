/*
 * Shapes each melodic phrase found in the event list: velocity, tempo and wheel through a fade-in,
 * a middle and a fade-out zone, then note lengths and the priority stamp. RunK2 copies the
 * parameters, returns early if nothing would act, and otherwise runs a MelodicPhraseShaper over
 * the list. For each phrase the shaper first measures its end and the values in force, then
 * chooses the zone targets, and only then changes records. The values in force and the two sets of
 * appended records live across phrases, so the phrases have to be handled in list order by the
 * same shaper.
 */
#include "k2_rule.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "appended_curve_records.h"
#include "combine_percent.h"
#include "curve_forms.h"
#include "feature_gate.h"
#include "k2_phrase_search.h"
#include "note_queries.h"
#include "priority_rule.h"
#include "rule_frame.h"
#include "stretch_zones.h"
#include "strengths.h"
#include "values_in_force.h"
#include "zone_geometry.h"

namespace qv {
namespace {

struct K2Features {
  bool tempo;
  bool velocity;
  bool wheel;
  bool legato;
};

// Legato counts as on if either switch is set, even with the durations pair off. With the pair on
// and both switches 0 it is on as well, but Legato then skips each note.
K2Features TestK2Features(const K2Params& params, const FeatureAmounts& master, const FeatureAmounts& slot) {
  return {FeaturePairOn(master, slot, FeatureTempo), FeaturePairOn(master, slot, FeatureVelocity),
          FeaturePairOn(master, slot, FeatureWheel),
          FeaturePairOn(master, slot, FeatureDurations) || params.legatoFirst != 0 || params.legatoSecond != 0};
}

// The three curve features need a zone with a length other than 0; middlePosition alone does not
// count. Legato needs no zone, as it uses only the split point.
bool K2Acts(const K2Params& params, const K2Features& features) {
  const bool anyZone = params.fadeInLength != 0 || params.middleWidth != 0 || params.fadeOutLength != 0;
  return ((features.tempo || features.velocity || features.wheel) && anyZone) || features.legato;
}

// The zone values of one phrase. The strength drawn for each has never
// entered it: the draws stay, their values go unused.
struct PhraseTargets {
  // A feature that is off keeps these defaults: the neutral percentage for tempo and velocity, an
  // offset of 0 for the wheel.
  ZoneTargets tempo{kPercentNeutral, kPercentNeutral, kPercentNeutral};
  ZoneTargets velocity{kPercentNeutral, kPercentNeutral, kPercentNeutral};
  ZoneTargets wheel{0, 0, 0};
};

PhraseTargets ChooseK2Strengths(const K2Params& params, const K2Features& features, double lengthFactor,
                                const FeatureAmounts& master, const FeatureAmounts& slot, RuleSeam& seam) {
  PhraseTargets targets;
  auto combine = [&](ZoneTargets words, FeatureId feature, bool wheelForm) {
    // Only the master amount scales the words; the slot amounts go no further than DrawStrength.
    const int32_t amount = master.pairs[feature].amount;
    for (int16_t* word : {&words.fadeIn, &words.middle, &words.fadeOut}) {
      DrawStrength(master, slot, feature, seam);
      *word = wheelForm ? CombineWheelOffset(*word, amount, lengthFactor)
                        : CombinePercentOverLength(*word, amount, lengthFactor);
    }
    return words;
  };
  if (features.tempo)
    targets.tempo = combine({params.fadeInTempo, params.middleTempo, params.fadeOutTempo}, FeatureTempo, false);
  if (features.velocity)
    targets.velocity =
        combine({params.fadeInVelocity, params.middleVelocity, params.fadeOutVelocity}, FeatureVelocity, false);
  if (features.wheel)
    targets.wheel = combine({params.fadeInWheel, params.middleWheel, params.fadeOutWheel}, FeatureWheel, true);
  return targets;
}

class MelodicPhraseShaper {
 public:
  MelodicPhraseShaper(RuleList& list, const K2Params& params, const K2Features& features, const RuleCall& call,
                      RuleSeam& seam)
      : list_(list), params_(params), features_(features), call_(call), seam_(seam) {}

  bool Run() {
    if (features_.legato) list_.NoteNotesMayBeLonger();
    // Records at time 0 count as in force before a first phrase that starts there, wherever they
    // stand among the records of that time.
    for (size_t i = 0; !list_[i].isEnd() && list_[i].time() == 0; ++i) values_.Pass(list_[i], 0);
    MelodicPhraseSearch search(list_, params_, call_.ticksPerQuarter);
    MelodicPhrase phrase;
    while (search.FindNext(phrase))
      if (!Shape(phrase)) return false;
    return true;
  }

 private:
  // Walks the phrase and the records after it up to e0: its end, and the
  // tempo and wheel in force there. A record an earlier phrase read, which
  // its zones may have rescaled since, is not read again.
  int64_t MeasurePhrase(const MelodicPhrase& phrase) {
    // The end is the latest note end, not that of the last note: notes at 0 for 200 ticks and at
    // 100 for 50 give 200.
    int64_t e0 = list_[phrase.firstRecord].time();
    for (size_t i = phrase.firstRecord; i <= phrase.lastNote; ++i) {
      const EventRecord& record = list_[i];
      if (record.isNote()) e0 = std::max(e0, int64_t(record.time()) + record.duration());
      if (i >= valuesRead_) values_.Pass(record, 0);
    }
    // Records exactly at e0 are included, so a tempo or wheel record there sets the value in force
    // at the end.
    size_t i = std::max(phrase.lastNote + 1, valuesRead_);
    for (; !list_[i].isEnd() && int64_t(list_[i].time()) <= e0; ++i) values_.Pass(list_[i], 0);
    valuesRead_ = i;
    return e0;
  }

  bool Shape(const MelodicPhrase& phrase) {
    // Copied before MeasurePhrase, which moves values_ on to the phrase's end.
    const ValuesInForce atStart = values_;
    const int64_t s0 = list_[phrase.firstRecord].time();
    const int64_t e0 = MeasurePhrase(phrase);
    const Stretch stretch{phrase.firstRecord, phrase.lastNote, s0,           e0,           phrase.channel,
                          atStart.tempo,      atStart.wheel,   values_.tempo, values_.wheel};
    const PhraseTargets targets =
        ChooseK2Strengths(params_, features_, LengthFactor(e0 - s0, call_.ticksPerQuarter, params_.lengthScaled != 0),
                          *call_.masterAmounts, *call_.slotAmounts, seam_);
    const SineZones zones =
        MeasureZones(s0, e0, ZoneWords{params_.fadeInLength, params_.middlePosition, params_.middleWidth,
                                       params_.fadeOutLength},
                     MiddlePlacement::InRoom);
    // The shift gives an eighth of a quarter note, 15 ticks at 120 per quarter.
    StretchZones shaper(list_, stretch, zones, call_.ticksPerQuarter >> 3, MiddleRestore::No, tempos_, wheels_);
    if (features_.velocity) shaper.ShapeVelocities(targets.velocity);
    if (features_.tempo && !shaper.ShapeTempo(targets.tempo)) return false;
    if (features_.wheel && !shaper.ShapeWheel(targets.wheel)) return false;
    // Runs on the s0 and e0 measured before any change, and since no note is extended past e0, the
    // phrase's end stays where the zones put it.
    if (features_.legato) Legato(phrase, s0, e0);
    if (params_.mark != 0)
      for (size_t i = phrase.firstRecord; i <= phrase.lastNote; ++i)
        if (list_[i].isNote()) StampPriority(list_[i], params_.level);
    return true;
  }

  // Notes before the split (legatoFirst) or from it on (legatoSecond) reach
  // the next note, but not past e0 nor past what 16 bits and the 24-bit
  // times hold; none is shortened.
  void Legato(const MelodicPhrase& phrase, int64_t s0, int64_t e0) {
    // With a phrase from 0 to 400 and a position of 50 the split is at 200; a note exactly at 200
    // belongs to the second part.
    const int64_t split = s0 + PercentOfLength(params_.middlePosition, e0 - s0);
    for (size_t i = phrase.firstRecord; i <= phrase.lastNote; ++i) {
      EventRecord& note = list_[i];
      if (!note.isNote()) continue;
      const bool first = int64_t(note.time()) < split;
      if (first ? params_.legatoFirst == 0 : params_.legatoSecond == 0) continue;
      // A note at 0 of 50 ticks, with the next at 120 and e0 at 340, gets 120 ticks. The phrase's
      // last note can grow only if an earlier note sounds beyond it.
      const int64_t limit = std::min<int64_t>(int64_t(note.time()) + GapToNextNote(list_.records(), i), e0);
      const int64_t end = int64_t(note.time()) + note.duration();
      if (end < limit) note.setDuration(HeldNoteLength(note.time(), int32_t(limit - note.time())));
    }
  }

  RuleList& list_;
  const K2Params& params_;
  const K2Features features_;
  const RuleCall& call_;
  RuleSeam& seam_;
  ValuesInForce values_;
  size_t valuesRead_ = 0;  // the records before it went into values_
  // Both initialisers read list_, so list_ must stay declared above them: members are initialised
  // in declaration order.
  AppendedCurveRecords tempos_{CurveRecordKind::Tempo(), list_.endIndex() + 1};
  AppendedCurveRecords wheels_{CurveRecordKind::Wheel(), list_.endIndex() + 1};
};

}  // namespace

// Returns 1 without opening the list when nothing acts. The parameters are copied bytewise because
// the caller's block need not be aligned for K2Params.
int32_t RunK2(const RuleCall& call, RuleSeam& seam) {
  K2Params params;
  std::memcpy(&params, call.params, sizeof params);
  const K2Features features = TestK2Features(params, *call.masterAmounts, *call.slotAmounts);
  if (!K2Acts(params, features)) return 1;
  return RunOnList(seam, call, SeedsRandom::Yes,
                   [&](RuleList& list) { return MelodicPhraseShaper(list, params, features, call, seam).Run(); });
}

}  // namespace qv
