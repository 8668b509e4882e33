#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k30_params_builder.h"
#include "k30_rule.h"

namespace qv {
namespace {

using qvtest::FakeRuleSeam;
using Marker = std::pair<uint32_t, int>;  // time, key

class FakeMaskWindow final : public MaskWindow {
 public:
  void Show(const void* ownerShown, const K30Params& params, const KeyHistogram& sharesShown) override {
    ++shown;
    owner = ownerShown;
    shares = sharesShown;
    showMask = params.showMask;
  }
  int shown = 0;
  const void* owner = nullptr;
  KeyHistogram shares{};
  int16_t showMask = 0;
};

struct K30Run {
  int32_t result;
  std::vector<Marker> markers;      // sorted by time, then key
  std::vector<EventRecord> others;  // every other record, in order
};

K30Run RunRule(FakeRuleSeam& seam, const K30Params& params, MaskWindow& window, uint16_t ticksPerQuarter = 120,
           uint16_t meter = 0x0204) {
  const FeatureAmounts none{};
  const RuleCall call = seam.Call(&params, none, none, meter, ticksPerQuarter);
  K30Run run{RunK30(call, seam, window), {}, {}};
  if (seam.freed) return run;
  for (const EventRecord& r : seam.Records()) {
    if (r.isNote() && r.status < 16 && r.data1 == 1)
      run.markers.push_back({r.time(), r.status});
    else
      run.others.push_back(r);
  }
  std::sort(run.markers.begin(), run.markers.end());
  return run;
}

std::vector<EventRecord> NotesAt(uint32_t time, uint8_t firstKey, int count, uint16_t duration) {
  std::vector<EventRecord> notes;
  for (int i = 0; i < count; ++i) notes.push_back(MakeNote(time, uint8_t(firstKey + i), 100, duration, 2));
  return notes;
}

std::vector<Marker> Each(uint32_t first, uint32_t step, int count, int key) {
  std::vector<Marker> markers;
  for (int i = 0; i < count; ++i) markers.push_back({first + uint32_t(i) * step, key});
  return markers;
}

std::vector<Marker> Joined(std::vector<std::vector<Marker>> parts) {
  std::vector<Marker> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end());
  return all;
}

struct AnalysisCase {
  const char* name;
  std::function<void(K30Params&)> set;
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<Marker> expected;
};

void PrintTo(const AnalysisCase& c, std::ostream* out) { *out << c.name; }

// At 120 ticks per quarter in 4/4: eighth 60, sixteenth 30, thirty-second
// 15, sixty-fourth 7, sextuplet 20, bar 480.
const AnalysisCase kAnalysisCases[] = {
    {"FourNotesSoundingGivePolyphonyKey3", [](K30Params& p) { p.polyphonyEnable = 1; }, NotesAt(0, 36, 4, 60), 60,
     {{0, 3}}},
    {"TwelveNotesGiveKey11", [](K30Params& p) { p.polyphonyEnable = 1; }, NotesAt(0, 36, 12, 60), 60, {{0, 11}}},
    {"ThirteenNotesGiveKey14", [](K30Params& p) { p.polyphonyEnable = 1; }, NotesAt(0, 36, 13, 60), 60, {{0, 14}}},
    // The first note reaches one tick into the second eighth.
    {"UntrimmedOverlapCountsTwice", [](K30Params& p) { p.polyphonyEnable = 1; },
     {MakeNote(0, 36, 100, 61, 0), MakeNote(60, 38, 100, 60, 0)}, 120, {{0, 0}, {60, 1}}},
    // Trimmed to 59 ticks, it ends before the second note.
    {"TrimmingTwoTicksSeparatesTheNotes",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.trimEnable = 1;
       p.trimMax = 2;
     },
     {MakeNote(0, 36, 100, 61, 0), MakeNote(60, 38, 100, 60, 0)}, 120, {{0, 0}, {60, 0}}},
    {"TrimmingOneTickIsTooLittle",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.trimEnable = 1;
       p.trimMax = 1;
     },
     {MakeNote(0, 36, 100, 61, 0), MakeNote(60, 38, 100, 60, 0)}, 120, {{0, 0}, {60, 1}}},
    // n = -1 for the first of two notes at one time: 5 + 1 <= 6 drops it.
    {"TrimmingDropsANoteStartingWithTheNext",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.trimEnable = 1;
       p.trimMax = 6;
     },
     {MakeNote(0, 36, 100, 5, 0), MakeNote(0, 38, 100, 5, 0)}, 60, {{0, 0}}},
    // Shares 50, 25, 25; 36 and 38 lie within the mask, 42 is not part of
    // it: 2 * 100 / 3 = 66.
    {"BarWithinTheMask",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.maskThreshold = 66;
       p.maskMin[36] = 40, p.maskMax[36] = 60, p.maskMin[38] = 20, p.maskMax[38] = 25;
     },
     {MakeNote(0, 36, 100, 60, 0), MakeNote(120, 36, 100, 60, 0), MakeNote(240, 38, 100, 60, 0),
      MakeNote(360, 42, 100, 60, 0)},
     480, Joined({Each(0, 120, 4, 0), Each(0, 60, 8, 15)})},
    {"BarShortOfTheThreshold",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.maskThreshold = 67;
       p.maskMin[36] = 40, p.maskMax[36] = 60, p.maskMin[38] = 20, p.maskMax[38] = 25;
     },
     {MakeNote(0, 36, 100, 60, 0), MakeNote(120, 36, 100, 60, 0), MakeNote(240, 38, 100, 60, 0),
      MakeNote(360, 42, 100, 60, 0)},
     480, Each(0, 120, 4, 0)},
    // A threshold of 0 fits a bar with no key in the mask...
    {"ThresholdZeroFitsEveryBar",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.maskThreshold = 0;
     },
     NotesAt(0, 16, 100, 1), 60, Joined({{{0, 14}}, Each(0, 60, 8, 15)})},
    // ...but not one whose 101 keys each truncate to 0 %.
    {"SharesAllZeroDoNotFit",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.maskThreshold = 0;
     },
     NotesAt(0, 16, 101, 1), 60, {{0, 14}}},
    // Keys 36 and 62: octaves 3 and 5, on both eighths of the group.
    {"OctavesOfTheHighestAndLowestKey",
     [](K30Params& p) {
       p.octaveEnable = 1;
       p.octaveGroup = 2;
     },
     {MakeNote(0, 36, 100, 60, 0), MakeNote(30, 62, 100, 60, 0)}, 120, {{7, 3}, {7, 5}, {67, 3}, {67, 5}}},
    {"OneOctaveMarkerWhenBothAreAlike",
     [](K30Params& p) {
       p.octaveEnable = 1;
       p.octaveGroup = 1;
     },
     {MakeNote(0, 36, 100, 60, 0), MakeNote(30, 40, 100, 20, 0)}, 60, {{7, 3}}},
    // Thresholds at 120: 2720, 1360, 680, 340, 170, 85, 42, 21, 10, 5, 0.
    // 100 > 85: class 5; 30 > 21: class 7; the long note reaches the next
    // eighth alone.
    {"LengthClassesOfTheLongestAndShortestNote",
     [](K30Params& p) {
       p.lengthEnable = 1;
       p.lengthGroup = 1;
     },
     {MakeNote(0, 36, 100, 100, 0), MakeNote(10, 38, 100, 30, 0)}, 120, {{15, 5}, {15, 7}, {75, 5}}},
    // Shifted by -3 all four onsets lie on sixteenths: behind (15), small
    // (12). Only 63 is a multiple of a grid (7 = 120 / 16, class 1), and
    // only the end 7 of the note ends: they keep class 1 (11).
    {"GrooveBehindTheSixteenths",
     [](K30Params& p) {
       p.grooveEnable = 1;
       p.grooveGroup = 8;
       p.grooveMarkers = 1;
     },
     {MakeNote(3, 36, 100, 4, 0), MakeNote(33, 38, 100, 4, 0), MakeNote(63, 36, 100, 4, 0),
      MakeNote(93, 38, 100, 4, 0)},
     120, {{22, 1}, {22, 11}, {22, 12}, {22, 15}}},
    // Onsets 6 and 26, tolerance 2: shifts -8 to -4 put both on sextuplets
    // (0, 20) but only one on sixteenths (0). The triplets win with the
    // first of them, -8: behind, large. 6 and 26 are multiples of no grid.
    {"GrooveFarBehindTheTriplets",
     [](K30Params& p) {
       p.grooveEnable = 1;
       p.grooveGroup = 1;
       p.grooveMarkers = 2;
       p.gridTolerance = 2;
     },
     {MakeNote(6, 36, 100, 4, 0), MakeNote(26, 38, 100, 4, 0)}, 60, {{22, 13}, {22, 15}, {82, 13}, {82, 15}}},
    // Three start in the first eighth; the third is held into the second;
    // nothing sounds in the third and in the fourth, which the end opens.
    {"DensityStartsHeldAndSilence",
     [](K30Params& p) {
       p.densityEnable = 1;
       p.grooveGroup = 1;
     },
     {MakeNote(0, 36, 100, 10, 0), MakeNote(10, 38, 100, 10, 0), MakeNote(20, 40, 100, 40, 0)}, 180,
     {{30, 2}, {90, 14}, {150, 15}, {210, 15}}},
    // Quarters on cells 0, 4, 8, 12 of the first half of 4/4's 32 cells:
    // pattern 16 (cells 0 and 2) scores (1 + 11) * 100 / 16 = 75, pattern
    // 17 (the quarters) 100.
    {"BarPatternTheQuartersMatch",
     [](K30Params& p) {
       p.patternEnable = 1;
       p.patternThreshold = 80;
       p.patterns[16][0] = p.patterns[16][2] = 1;
       p.patterns[17][0] = p.patterns[17][4] = p.patterns[17][8] = p.patterns[17][12] = 1;
     },
     {MakeNote(0, 36, 100, 30, 0), MakeNote(120, 38, 100, 30, 0), MakeNote(240, 36, 100, 30, 0),
      MakeNote(360, 38, 100, 30, 0)},
     480, Each(37, 60, 8, 1)},
    {"BarPatternBelowTheThreshold",
     [](K30Params& p) {
       p.patternEnable = 1;
       p.patternThreshold = 80;
       p.patterns[16][0] = p.patterns[16][2] = 1;
     },
     {MakeNote(0, 36, 100, 30, 0), MakeNote(120, 38, 100, 30, 0), MakeNote(240, 36, 100, 30, 0),
      MakeNote(360, 38, 100, 30, 0)},
     480, {}},
    // Notes on the marker keys are not analysed: silence in both eighths.
    {"MarkerKeysAreNotAnalysed",
     [](K30Params& p) {
       p.polyphonyEnable = 1;
       p.densityEnable = 1;
       p.grooveGroup = 1;
     },
     {MakeNote(0, 15, 100, 60, 0)}, 60, {{30, 15}, {90, 15}}},
};

class K30Analyses : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(K30Analyses, WriteTheirMarkersAndChangeNoRecord) {
  const AnalysisCase& c = GetParam();
  K30Params params = qvtest::QuietK30Params();
  c.set(params);
  FakeRuleSeam seam(c.records, c.endTime);
  const std::vector<EventRecord> before = seam.Records();
  FakeMaskWindow window;
  const K30Run run = RunRule(seam, params, window);
  ASSERT_EQ(run.result, 1);
  EXPECT_EQ(run.markers, c.expected);
  // The part's own records come back as they were; only the end record may
  // move, up to the last marker's end.
  ASSERT_EQ(run.others.size(), before.size());
  for (size_t i = 0; i + 1 < before.size(); ++i) EXPECT_EQ(run.others[i], before[i]) << i;
  const uint32_t lastEnd = run.markers.empty() ? 0 : run.markers.back().first + 7;
  EXPECT_EQ(run.others.back(), MakeMeta(std::max(c.endTime, lastEnd), MetaEnd, 0));
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.workHeld, 0);
  EXPECT_EQ(window.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, K30Analyses, ::testing::ValuesIn(kAnalysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(K30Rule, AMarkerIsAShortVelocity1NoteOnChannel0) {
  K30Params params = qvtest::QuietK30Params();
  params.polyphonyEnable = 1;
  FakeRuleSeam seam(NotesAt(0, 36, 4, 60), 60);
  FakeMaskWindow window;
  ASSERT_EQ(RunRule(seam, params, window).result, 1);
  const std::vector<EventRecord> after = seam.Records();
  // Behind the part's four notes of the same time.
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after[4], MakeNote(0, 3, 1, 7, 0));
}

TEST(K30Rule, WithEverythingOffTheListComesBackUntouched) {
  const K30Params params = qvtest::QuietK30Params();
  FakeRuleSeam seam(NotesAt(0, 36, 4, 60), 60);
  const std::vector<EventRecord> before = seam.Records();
  FakeMaskWindow window;
  EXPECT_EQ(RunRule(seam, params, window).result, 1);
  EXPECT_EQ(seam.Records(), before);
  EXPECT_EQ(seam.lockCalls, 1);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.seeds, 0);
  EXPECT_EQ(window.shown, 0);
}

TEST(K30Rule, TheWindowShowsThePartsKeySharesToTheOwner) {
  K30Params params = qvtest::QuietK30Params();
  params.showMask = 1;
  FakeRuleSeam seam({MakeNote(0, 36, 100, 60, 0), MakeNote(0, 5, 100, 60, 0), MakeNote(120, 36, 100, 60, 0),
                     MakeNote(240, 38, 100, 60, 0), MakeNote(360, 42, 100, 60, 0)},
                    480);
  const FeatureAmounts none{};
  RuleCall call = seam.Call(&params, none, none);
  int owner = 0;
  call.parentWindow = &owner;
  FakeMaskWindow window;
  ASSERT_EQ(RunK30(call, seam, window), 1);
  ASSERT_EQ(window.shown, 1);
  EXPECT_EQ(window.owner, &owner);
  EXPECT_EQ(window.showMask, 1);
  KeyHistogram expected{};
  expected[36] = 50, expected[38] = 25, expected[42] = 25;
  EXPECT_EQ(window.shares, expected);
}

TEST(K30Rule, NoWindowForAPartWithoutAnalysedNotes) {
  K30Params params = qvtest::QuietK30Params();
  params.showMask = 1;
  FakeRuleSeam seam({MakeNote(0, 15, 100, 60, 0), MakeController(0, 0, 7, 100)}, 60);
  FakeMaskWindow window;
  EXPECT_EQ(RunRule(seam, params, window).result, 1);
  EXPECT_EQ(window.shown, 0);
}

// The counters span an eighth and its end tick: 481 at 960 ticks per
// quarter, 961 at 1920.
TEST(K30Rule, PolyphonyAtFineResolutions) {
  for (const uint16_t tpq : {960, 1920}) {
    K30Params params = qvtest::QuietK30Params();
    params.polyphonyEnable = 1;
    const uint16_t eighth = tpq / 2;
    FakeRuleSeam seam(NotesAt(0, 36, 4, eighth), eighth);
    FakeMaskWindow window;
    const K30Run run = RunRule(seam, params, window, tpq);
    ASSERT_EQ(run.result, 1) << tpq;
    EXPECT_EQ(run.markers, (std::vector<Marker>{{0, 3}})) << tpq;
    EXPECT_EQ(seam.Records()[4], MakeNote(0, 3, 1, uint16_t(tpq / 16), 0)) << tpq;
  }
}

// 6/8 at 120: a bar of 360 ticks, patterns 32 to 47 in their first half.
// Onsets 0, 40, 80 lie on sextuplets (0, 2, 4) but only the first on a
// sixteenth: only the triplet patterns are tried. Pattern 33, a triplet
// one, is 24 * 3 / 2 / 2 = 18 cells long and matches them all; pattern 32
// would too but is not a triplet pattern.
TEST(K30Rule, TripletBarsTryOnlyTheTripletPatterns) {
  K30Params params = qvtest::QuietK30Params();
  params.patternEnable = 1;
  params.patternThreshold = 100;
  params.patternTriplet[33] = 1;
  for (const int cell : {0, 2, 4}) params.patterns[32][cell] = params.patterns[33][cell] = 1;
  FakeRuleSeam seam({MakeNote(0, 36, 100, 20, 0), MakeNote(40, 38, 100, 20, 0), MakeNote(80, 36, 100, 20, 0)}, 360);
  FakeMaskWindow window;
  const K30Run run = RunRule(seam, params, window, 120, 0x0306);
  ASSERT_EQ(run.result, 1);
  EXPECT_EQ(run.markers, Each(37, 60, 6, 1));
}

K30Params EverythingOn() {
  K30Params params = qvtest::QuietK30Params();
  params.polyphonyEnable = params.octaveEnable = params.lengthEnable = 1;
  params.grooveEnable = params.densityEnable = params.patternEnable = 1;
  params.octaveGroup = params.lengthGroup = params.grooveGroup = params.grooveMarkers = 1;
  params.maskThreshold = 0;
  return params;
}

// A length of 0 would divide by zero or never end a loop: the analyses
// that need it do nothing.
TEST(K30Rule, StepsAndGroupsOfZeroSwitchTheirAnalysesOff) {
  struct Case {
    const char* name;
    uint16_t tpq;
    uint16_t meter;
    int16_t group;
    std::vector<Marker> expected;
  };
  // One note at 0 of 1 tick, every analysis on, mask threshold 0.
  const Case cases[] = {
      {"resolution 1: no eighth", 1, 0x0204, 1, {}},
      // Eighth 1, the rest 0, bar 12. Polyphony 0 and density 0 at 0, the
      // density's held 14 at 1; the bar fits on its twelve eighths; octave
      // 3; length 1 > 0 = 85 * 3 / 480: class 7. No groove, no pattern.
      {"resolution 3: no sixteenth", 3, 0x0204, 1,
       Joined({{{0, 0}, {0, 0}, {0, 3}, {0, 7}, {1, 14}}, Each(0, 1, 12, 15)})},
      {"no beats, groups of 0", 120, 0x0200, 0, {{0, 0}}},
      {"negative groups", 120, 0x0204, -1, Joined({{{0, 0}}, Each(0, 60, 8, 15)})},
  };
  for (const Case& c : cases) {
    K30Params params = EverythingOn();
    params.octaveGroup = params.lengthGroup = params.grooveGroup = c.group;
    FakeRuleSeam seam({MakeNote(0, 36, 100, 1, 0)}, 1);
    FakeMaskWindow window;
    const K30Run run = RunRule(seam, params, window, c.tpq, c.meter);
    ASSERT_EQ(run.result, 1) << c.name;
    EXPECT_EQ(run.markers, c.expected) << c.name;
  }
}

TEST(K30Rule, AWorkCopyMissingFailsBeforeTheListIsLocked) {
  for (const int refused : {1, 2}) {
    K30Params params = EverythingOn();
    FakeRuleSeam seam(NotesAt(0, 36, 4, 60), 60);
    seam.refuseWorkRequest = refused;
    const std::vector<EventRecord> before = seam.Records();
    FakeMaskWindow window;
    EXPECT_EQ(RunRule(seam, params, window).result, 0) << refused;
    EXPECT_EQ(seam.lockCalls, 0) << refused;
    EXPECT_EQ(seam.workHeld, 0) << refused;
    EXPECT_EQ(seam.Records(), before) << refused;
  }
}

// The third buffer is the first group's onset array: that group is passed
// over, the next one is marked.
TEST(K30Rule, AGrooveGroupWithoutItsOnsetArrayIsPassedOver) {
  K30Params params = qvtest::QuietK30Params();
  params.grooveEnable = 1;
  params.grooveGroup = 1;
  params.grooveMarkers = 1;
  FakeRuleSeam seam({MakeNote(3, 36, 100, 4, 0), MakeNote(63, 38, 100, 4, 0)}, 120);
  seam.refuseWorkRequest = 3;
  FakeMaskWindow window;
  const K30Run run = RunRule(seam, params, window);
  ASSERT_EQ(run.result, 1);
  // 63 - 3 = 60 on the sixteenths; 63 is a multiple of 7 (class 1), its end
  // 67 of none.
  EXPECT_EQ(run.markers, (std::vector<Marker>{{82, 1}, {82, 12}, {82, 15}}));
  EXPECT_EQ(seam.workHeld, 0);
}

// At 32766 ticks per quarter an eighth is 16383 ticks and a marker 2047
// long. Eighth 1024 starts at 16776192: its marker would end past 0xFFFFFF,
// the last tick a record's time holds, and is not written; eighth 1023's is.
TEST(K30Rule, NoMarkerEndsPastTheLastTick) {
  K30Params params = qvtest::QuietK30Params();
  params.polyphonyEnable = 1;
  FakeRuleSeam seam({MakeNote(16759809, 36, 100, 100, 0), MakeNote(16776192, 36, 100, 100, 0)}, 16776292);
  FakeMaskWindow window;
  const K30Run run = RunRule(seam, params, window, 32766);
  ASSERT_EQ(run.result, 1);
  EXPECT_EQ(run.markers, (std::vector<Marker>{{16759809, 0}}));
  EXPECT_EQ(run.others.back(), MakeMeta(16776292, MetaEnd, 0));
}

TEST(K30Rule, AFullListIsFreedAndTheCallFails) {
  K30Params params = qvtest::QuietK30Params();
  params.densityEnable = 1;
  params.grooveGroup = 1;
  FakeRuleSeam seam(NotesAt(0, 36, 1, 60), 240, 2);
  FakeMaskWindow window;
  EXPECT_EQ(RunRule(seam, params, window).result, 0);
  EXPECT_TRUE(seam.freed);
  EXPECT_EQ(seam.workHeld, 0);
}

}  // namespace
}  // namespace qv
