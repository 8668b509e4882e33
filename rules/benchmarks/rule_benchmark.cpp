// The cost of the rule modules on lists of 1k to 128k records, and
// how it grows: a rule that stays linear (plus the one sort of the appended
// records) grows by about 2 per doubling of the list. Each rule's time is
// also given over the least a rule that appends costs: a copy of the same
// list and one stable comparison sort of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "analyzer_view.h"
#include "candidate_cost.h"
#include "counterpoint_fixture.h"
#include "counterpoint_tables.h"
#include "event_order.h"
#include "fake_rule_seam.h"
#include "k0_rule.h"
#include "k14_rule.h"
#include "k17_rule.h"
#include "k1_rule.h"
#include "k2_rule.h"
#include "k30_rule.h"
#include "k34_melodies.h"
#include "k34_rule.h"
#include "k3_params_builder.h"
#include "k3_rule.h"
#include "k35_rule.h"
#include "k41_rule.h"
#include "k43_rule.h"
#include "k21_rule.h"
#include "k26_params_builder.h"
#include "k26_rule.h"
#include "k29_rule.h"
#include "k50_rule.h"
#include "per_note_params_builder.h"
#include "phrase_params_builder.h"

namespace {

using qv::EventRecord;

// Groups of eight records over 120 ticks: a note and the continuous data a
// played part carries, a tempo change every sixteen groups.
std::vector<EventRecord> PlayedPart(int64_t records, uint32_t& endTime) {
  std::vector<EventRecord> list;
  list.reserve(size_t(records));
  for (uint32_t group = 0; int64_t(list.size()) + 8 <= records - 1; ++group) {
    const uint32_t t = group * 120;
    if (group % 16 == 0)
      list.push_back(qv::MakeMeta(t, qv::MetaTempo, uint8_t(100 + group % 40)));
    else
      list.push_back(qv::MakeController(t, 0, 7, 100));
    list.push_back(qv::MakeController(t, 0, 11, uint8_t(90 + group % 30)));
    list.push_back(qv::MakeNote(t, uint8_t(60 + 2 * (group % 3)), 100, 100, 0));
    list.push_back(qv::MakeController(t + 20, 0, 1, uint8_t(group % 20)));
    list.push_back(qv::MakeWheel(t + 30, 0, int(group % 64) - 32));
    list.push_back(qv::MakeController(t + 40, 0, 10, 64));
    list.push_back(qv::MakeController(t + 60, 0, 11, 100));
    list.push_back(qv::MakeWheel(t + 80, 0, 0));
    endTime = t + 120;
  }
  while (int64_t(list.size()) < records - 1) list.push_back(qv::MakeController(endTime, 0, 7, 1));
  return list;
}

// Three-note phrases with every curve a ramp, so that most steps write.
qv::PhrasePatternParams RampedPhrases() {
  qv::PhrasePatternParams p = qvtest::OpenPhraseParams(3);
  for (int i = 0; i < qv::kCurveLength; ++i) {
    p.tempoCurve[i] = int16_t(70 + i / 2);
    p.durationCurve[i] = int16_t(60 + i / 2);
    p.velocityCurve[i] = int16_t(60 + i);
    p.expressionCurve[i] = int16_t(50 + i);
    p.wheelCurve[i] = int16_t(256 + i - 64);
    p.panCurve[i] = int16_t(64 + (i - 64) / 2);
    p.modulationCurve[i] = int16_t(i / 4);
  }
  p.legato[0] = 1;
  p.envelopeStep = 10;
  return p;
}

template <typename Params>
void RunRule(benchmark::State& state, int32_t (*rule)(const qv::RuleCall&, qv::RuleSeam&), const Params& params) {
  uint32_t endTime = 0;
  const std::vector<EventRecord> part = PlayedPart(state.range(0), endTime);
  const qv::FeatureAmounts master = qvtest::AmountsOf(100, 20);
  const qv::FeatureAmounts slot = qvtest::AmountsOf(100, 20);
  for (auto _ : state) {
    state.PauseTiming();
    qvtest::FakeRuleSeam seam(part, endTime, int(state.range(0)) * 16);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rule(seam.Call(&params, master, slot), seam));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void K17(benchmark::State& state) { RunRule(state, qv::RunK17, RampedPhrases()); }

void K43(benchmark::State& state) {
  qv::K43Params params;
  params.phrase = RampedPhrases();
  params.variableTarget = qv::FeatureVelocity;
  params.variableRandom = 10;
  RunRule(state, qv::RunK43, params);
}

// The part's three rising notes merged into one, with the tempo arch and
// the slot curves over each run and the part's wheel data bent.
void K26(benchmark::State& state) {
  const std::vector<qv::K26Params> varied = qvtest::VariedRunParams();
  qv::K26Params params = varied[0];
  std::memcpy(params.expressionCurve, varied[1].expressionCurve, sizeof params.expressionCurve);
  std::memcpy(params.panCurve, varied[1].panCurve, sizeof params.panCurve);
  std::memcpy(params.modulationCurve, varied[1].modulationCurve, sizeof params.modulationCurve);
  RunRule(state, qv::RunK26, params);
}

// Trills of whole tones, a note every 60 ticks with wheel and expression
// data between them and a tempo change every sixteen notes: every eight
// notes a run of four pairs. The list starts full, so the rule grows it.
void K3(benchmark::State& state) {
  std::vector<EventRecord> part;
  uint32_t endTime = 0;
  for (uint32_t group = 0; int64_t(part.size()) + 4 <= state.range(0) - 1; ++group) {
    const uint32_t t = group * 60;
    if (group % 16 == 0)
      part.push_back(qv::MakeMeta(t, qv::MetaTempo, uint8_t(100 + group % 40)));
    else
      part.push_back(qv::MakeController(t, 0, 7, 100));
    part.push_back(qv::MakeNote(t, uint8_t(60 + 2 * (group % 2)), 90, 30, 0));
    part.push_back(qv::MakeWheel(t + 20, 0, int(group % 32) - 16));
    part.push_back(qv::MakeController(t + 40, 0, 11, uint8_t(90 + group % 30)));
    endTime = t + 60;
  }
  while (int64_t(part.size()) < state.range(0) - 1) part.push_back(qv::MakeController(endTime, 0, 7, 1));
  const qv::K3Params params = qvtest::VariedPairParams()[0];
  const qv::FeatureAmounts master = qvtest::AmountsOf(100, 20);
  const qv::FeatureAmounts slot = qvtest::AmountsOf(100, 20);
  for (auto _ : state) {
    state.PauseTiming();
    qvtest::FakeRuleSeam seam(part, endTime, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(qv::RunK3(seam.Call(&params, master, slot), seam));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every analysis of the drum analyser on, one eighth a group.
class NoMaskWindow final : public qv::MaskWindow {
 public:
  void Show(const void*, const qv::K30Params&, const qv::KeyHistogram&) override {}
};

void K30(benchmark::State& state) {
  qv::K30Params params{};
  std::memset(params.maskMin, 30, sizeof params.maskMin);
  std::memset(params.maskMax, 100, sizeof params.maskMax);
  params.trimEnable = params.polyphonyEnable = params.octaveEnable = params.lengthEnable = 1;
  params.grooveEnable = params.densityEnable = params.patternEnable = 1;
  params.trimMax = 10;
  params.octaveGroup = params.lengthGroup = params.grooveGroup = params.grooveMarkers = 1;
  params.gridTolerance = 2;
  for (int p = 16; p < 32; ++p) params.patterns[p][(p % 4) * 4] = 1;
  static NoMaskWindow window;
  RunRule(state, +[](const qv::RuleCall& call, qv::RuleSeam& seam) { return qv::RunK30(call, seam, window); },
          params);
}

// One refresh of each of the analyser's histograms, by records and by time.
void K18(benchmark::State& state) {
  uint32_t endTime = 0;
  std::vector<EventRecord> part = PlayedPart(state.range(0), endTime);
  part.push_back(qv::MakeMeta(endTime, qv::MetaEnd, 0));
  qv::HistogramBins bins;
  qv::AnalyzerView view(part.data(), bins, 120, 11);
  for (auto _ : state)
    for (int type = 0; type < qv::kHistogramTypes; ++type)
      for (const bool byTime : {false, true}) view.Refresh(type, byTime, {0, 0, 400, 202});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The played part with a phrase marker switched off every eight groups, in
// place of the group's first controller: spans of 960 ticks.
std::vector<EventRecord> MarkedPart(int64_t records, uint32_t& endTime) {
  std::vector<EventRecord> list = PlayedPart(records, endTime);
  for (size_t i = 8 * 4; i + 8 <= list.size(); i += 8 * 8)
    if (list[i].isController(7)) list[i] = qv::MakeMeta(list[i].time(), qv::MetaMarker, 0);
  return list;
}

template <typename Params>
void RunRuleOn(benchmark::State& state, std::vector<EventRecord> (*makePart)(int64_t, uint32_t&),
               int32_t (*rule)(const qv::RuleCall&, qv::RuleSeam&), const Params& params) {
  uint32_t endTime = 0;
  const std::vector<EventRecord> part = makePart(state.range(0), endTime);
  const qv::FeatureAmounts master = qvtest::AmountsOf(100, 20);
  const qv::FeatureAmounts slot = qvtest::AmountsOf(100, 20);
  for (auto _ : state) {
    state.PauseTiming();
    qvtest::FakeRuleSeam seam(part, endTime, int(state.range(0)) * 16);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rule(seam.Call(&params, master, slot), seam));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Phrases of the part's three rising notes with every zone and legato.
void K2(benchmark::State& state) {
  const qv::K2Params params{1,  8,  3,  3,   1,  12, 0,  64, 30, 80, 70, 20, 50, 30,
                            110, 120, 30, 30, 90, 60, -20, 0,  0,  0,  0,  0,  1,  1};
  RunRuleOn(state, PlayedPart, qv::RunK2, params);
}

// An intro and an outro of 64 sixteenths each, every feature shaped.
void K0(benchmark::State& state) {
  const qv::K0Params params{1, 8, 64, 70, 60, 50, 64, 80, 60, 40};
  RunRuleOn(state, PlayedPart, qv::RunK0, params);
}

const qv::MarkerSpanParams kSpans{1, 8, 30, 80, 70, 50, 30, 110, 120, 30, 90, 60, 0, 100};

void K1(benchmark::State& state) { RunRuleOn(state, MarkedPart, qv::RunK1, kSpans); }

void K41(benchmark::State& state) {
  RunRuleOn(state, MarkedPart, qv::RunK41, qv::K41Params{kSpans, qv::FeatureVelocity, 10});
}

// Marker mode, then automatic mode over windows of one second.
const qv::ReleaseParams kReleases{1, 8, 30, {1, 0}, 1, 1, 4, 60, 40, 10};

void K14(benchmark::State& state) { RunRuleOn(state, MarkedPart, qv::RunK14, kReleases); }

void K35(benchmark::State& state) { RunRuleOn(state, MarkedPart, qv::RunK35, qv::K35Params{kReleases, 0, 10}); }
// The melody re-pitcher: time, and the search's levels and scored
// candidates per note.
void RunK34On(benchmark::State& state, std::vector<EventRecord> (*melody)(int64_t, uint32_t&)) {
  uint32_t endTime = 0;
  const std::vector<EventRecord> notes = melody(state.range(0), endTime);
  const uint32_t params = 0;
  const qv::FeatureAmounts amounts = qvtest::AmountsOf(0, 0);
  qv::SearchStatistics statistics;
  for (auto _ : state) {
    state.PauseTiming();
    qvtest::FakeRuleSeam seam(notes, endTime, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(qv::RunK34(seam.Call(&params, amounts, amounts), seam, &statistics));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["levels/note"] = double(statistics.levels) / double(notes.size());
  state.counters["scored/note"] = double(statistics.costCalls) / double(notes.size());
}

void K34(benchmark::State& state) { RunK34On(state, qvtest::ScaleMelody); }
void K34Worst(benchmark::State& state) { RunK34On(state, qvtest::WorstMelody); }

// One level of the search deep in a line: the 16 candidates of its last
// note scored, after the line's tallies have reached it; the same at note
// 1k as at note 128k.
void K34Level(benchmark::State& state) {
  uint32_t endTime = 0;
  std::vector<int32_t> pitches;
  for (const EventRecord& note : qvtest::ScaleMelody(state.range(0) + 1, endTime)) pitches.push_back(note.status);
  qvtest::FixtureLine fixture(pitches);
  qv::CounterpointLine& line = fixture.line;
  const int32_t i = int32_t(pitches.size());
  const auto scoreLevel = [&] {
    int32_t total = 0;
    for (int c = 1; c <= qv::kCandidateCount; ++c) {
      const int32_t pitch = line.pitch(i - 1) + qv::kCandidateSteps[c];
      total += qv::CandidateCost(line, i, pitch, 1, 1, 1, qv::kForbidden);
      line.SetPitch(i, pitch);
    }
    return total;
  };
  scoreLevel();
  for (auto _ : state) benchmark::DoNotOptimize(scoreLevel());
}

// Every curve of the per-note rules a ramp and every note qualifying: a
// head of 15 ticks and a train of 7-tick notes, so that each note of the
// part is split into thirteen.
qv::PerNoteSettings RampedNotes() {
  qv::PerNoteSettings s = qvtest::OpenPerNoteSettings();
  for (int i = 0; i < qv::kCurveLength; ++i) {
    s.curves.velocity[i] = int16_t(60 + i);
    s.curves.duration[i] = int16_t(60 + i / 2);
    s.curves.tempo[i] = int16_t(70 + i / 2);
    s.curves.timing[i] = int16_t(64 + (i - 64) / 16);
    s.curves.expression[i] = int16_t(50 + i);
    s.curves.modulation[i] = int16_t(i / 4);
    s.curves.wheel[i] = int16_t(256 + i - 64);
    s.curves.pan[i] = int16_t(64 + (i - 64) / 2);
  }
  s.tests.headLength = 2;
  s.tests.repeatPeriod = 1;
  qv::WriteWord(s.tests.secondKeyInterval, 7);
  s.envelopeStep = 10;
  return s;
}

// The part has no markers, so a position measured from or to one searches
// the whole list unless the search runs along with the scan; a window above
// 0 lets no note pass, so that only the searches and the closing pass are
// timed.
qv::PerNoteSettings MarkerPositions(int16_t positionMode) {
  qv::PerNoteSettings s = RampedNotes();
  s.tests.positionMode = positionMode;
  s.tests.positionMin = 1;
  s.tests.positionMax = 2;
  return s;
}

void K29(benchmark::State& state) { RunRule(state, qv::RunK29, qvtest::BlockOfSettings(RampedNotes())); }
void K29Mode5(benchmark::State& state) {
  RunRule(state, qv::RunK29, qvtest::BlockOfSettings(MarkerPositions(5)));
}

qv::K50Params BoundExpression(const qv::PerNoteSettings& settings) {
  qv::K50Params params{};
  params.perNote = qvtest::BlockOfSettings(settings);
  qv::WriteWord(params.variableTarget, qv::FeatureExpression);
  qv::WriteWord(params.variableRandom, 10);
  return params;
}

void K50(benchmark::State& state) { RunRule(state, qv::RunK50, BoundExpression(RampedNotes())); }
void K50Mode4(benchmark::State& state) { RunRule(state, qv::RunK50, BoundExpression(MarkerPositions(4))); }

// Every word of rule 21 off its neutral value and its three curves ramps.
qv::K21Params ShapedNotes(int16_t positionMode) {
  qv::K21Params p{};
  p.level = 15;
  p.keyHigh = 127;
  for (int i = 0; i < qv::kCurveLength; ++i) {
    p.expressionCurve[i] = int16_t(50 + i);
    p.wheelCurve[i] = int16_t(256 + i - 64);
    p.modulationCurve[i] = int16_t(i / 4);
  }
  p.tempoPercent = 110;
  p.durationPercent = 120;
  p.velocityPercent = 90;
  p.panOffset = 80;
  p.envelopeStep = 10;
  p.positionMode = positionMode;
  p.positionMin = positionMode == 0 ? 0 : 1;
  p.positionMax = positionMode == 0 ? 0 : 2;
  return p;
}

// Three-note chords every 120 ticks, each note lasting three chords, over
// the continuous data of a played part: every note overwrites the
// envelopes of the notes before it from its onset on.
std::vector<EventRecord> LongChords(int64_t records, uint32_t& endTime) {
  std::vector<EventRecord> list;
  list.reserve(size_t(records));
  for (uint32_t group = 0; int64_t(list.size()) + 8 <= records - 1; ++group) {
    const uint32_t t = group * 120;
    const uint8_t root = uint8_t(48 + group % 12);
    list.push_back(qv::MakeController(t, 0, 11, uint8_t(90 + group % 30)));
    for (uint8_t interval : {0, 4, 7}) list.push_back(qv::MakeNote(t, uint8_t(root + interval), 100, 360, 0));
    list.push_back(qv::MakeController(t + 20, 0, 1, uint8_t(group % 20)));
    list.push_back(qv::MakeWheel(t + 40, 0, int(group % 64) - 32));
    list.push_back(qv::MakeController(t + 60, 0, 10, 64));
    if (group % 16 == 0)
      list.push_back(qv::MakeMeta(t + 80, qv::MetaTempo, uint8_t(100 + group % 40)));
    else
      list.push_back(qv::MakeController(t + 80, 0, 7, 100));
    endTime = t + 360;
  }
  while (int64_t(list.size()) < records - 1) list.push_back(qv::MakeController(endTime, 0, 7, 1));
  return list;
}

// One note held over the whole part and a melody of short notes under it,
// each with an expression record: every melody note takes over from the
// held one.
std::vector<EventRecord> HeldUnderMelody(int64_t records, uint32_t& endTime) {
  std::vector<EventRecord> list;
  list.reserve(size_t(records));
  endTime = 0xFFFF;
  list.push_back(qv::MakeNote(0, 36, 100, 0xFFFF, 0));
  const int64_t melody = (records - 2) / 2;
  for (int64_t i = 0; i < melody; ++i) {
    const uint32_t t = uint32_t(1 + i * 0xFFF0 / melody);
    list.push_back(qv::MakeController(t, 0, 11, uint8_t(80 + i % 40)));
    list.push_back(qv::MakeNote(t, uint8_t(60 + i % 12), 100, 1, 0));
  }
  while (int64_t(list.size()) < records - 1) list.push_back(qv::MakeController(endTime, 0, 7, 1));
  return list;
}

void K21(benchmark::State& state) { RunRuleOn(state, LongChords, qv::RunK21, ShapedNotes(0)); }
void K21HeldNote(benchmark::State& state) { RunRuleOn(state, HeldUnderMelody, qv::RunK21, ShapedNotes(0)); }
void K21Mode3(benchmark::State& state) { RunRuleOn(state, LongChords, qv::RunK21, ShapedNotes(3)); }

constexpr char kReference[] = "CopyAndStableSort";

void CopyAndStableSort(benchmark::State& state) {
  uint32_t endTime = 0;
  std::vector<EventRecord> part = PlayedPart(state.range(0), endTime);
  part.push_back(qv::MakeMeta(endTime, qv::MetaEnd, 0));
  std::vector<EventRecord> list(part.size());
  for (auto _ : state) {
    std::copy(part.begin(), part.end(), list.begin());
    std::stable_sort(list.begin(), list.end(),
                     [](const EventRecord& a, const EventRecord& b) { return qv::CompareEvents(&a, &b) < 0; });
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(CopyAndStableSort)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K17)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K3)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K26)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K43)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K30)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K18)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K2)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K0)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K1)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K41)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K14)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K35)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K29)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K29Mode5)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K50)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K50Mode4)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K21)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K21HeldNote)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K21Mode3)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K34)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K34Worst)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(K34Level)->Arg(1 << 10)->Arg(1 << 13)->Arg(1 << 16)->Arg(1 << 17)->Unit(benchmark::kMicrosecond);

// Prints, after the usual table, the growth of each rule's time per
// doubling of the list between the sizes measured.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      times_[run.run_name.function_name][std::stoll(run.run_name.args)] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nGrowth of the time per doubling of the list:\n");
    for (const auto& [rule, bySize] : times_) {
      std::printf("%-8s", rule.c_str());
      for (auto it = bySize.begin(); std::next(it) != bySize.end(); ++it) {
        const auto next = std::next(it);
        const double doublings = std::log2(double(next->first) / double(it->first));
        std::printf("  %lldk->%lldk: %.2f", it->first / 1024, next->first / 1024,
                    std::pow(next->second / it->second, 1.0 / doublings));
      }
      std::printf("\n");
    }
    const auto reference = times_.find(kReference);
    if (reference == times_.end()) return;
    std::printf("\nTime over a copy and stable sort of the same list:\n");
    for (const auto& [rule, bySize] : times_) {
      if (rule == kReference) continue;
      std::printf("%-4s", rule.c_str());
      for (const auto& [size, time] : bySize)
        if (const auto r = reference->second.find(size); r != reference->second.end())
          std::printf("  %lldk: %.2f", size / 1024, time / r->second);
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, std::map<long long, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
