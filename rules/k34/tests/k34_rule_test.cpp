// Rule 34 through its entry, on a fake list: the search on short melodies
// worked out by hand, the merge at 120 ticks per quarter (sixteenth 30,
// thirty-second 15 ticks), and every way the call can fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "case_names.h"
#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k34_rule.h"

namespace qv {
namespace {

using qvtest::FakeRuleSeam;

const uint32_t kParams[4] = {0x12345678, 0, 0, 0};
const FeatureAmounts kNoAmounts = qvtest::AmountsOf(0, 0);

int32_t RunRule(FakeRuleSeam& seam, uint16_t ticksPerQuarter = 120, SearchStatistics* statistics = nullptr) {
  return RunK34(seam.Call(kParams, kNoAmounts, kNoAmounts, 0x0204, ticksPerQuarter), seam, statistics);
}

std::vector<EventRecord> Melody(const std::vector<uint8_t>& keys) {
  std::vector<EventRecord> notes;
  for (size_t k = 0; k < keys.size(); ++k) notes.push_back(MakeNote(uint32_t(k) * 120, keys[k], 100, 100, 0));
  return notes;
}

struct MelodyCase {
  const char* what;
  std::vector<uint8_t> keys;
  std::vector<uint8_t> expected;
};

// The reference is the melody as it came in, relative to the tonic (the
// last key's pitch class). 60 62 59 60, tonic 0: note 2 over 62 may not
// repeat note 1's unison; 58 costs 0. Note 3, penultimate, over 59, which
// sounds the leading tone: 62 costs 0. Note 4 must end on 60's pitch class:
// only 60 does. Each note's candidates are in the cost tests.
const MelodyCase kMelodies[] = {
    {"the hand-worked melody", {60, 62, 59, 60}, {60, 58, 62, 60}},
    // A tone higher the line is the same relative to the tonic.
    {"a tone higher", {62, 64, 61, 62}, {62, 60, 64, 62}},
    // Note 2, penultimate over 59: 63 costs 0 (then 62 1, 67 17, 55 18, 50
    // 23, 74 228). Note 3 over 60 from 63: only 60, 3 down.
    {"three notes", {62, 59, 60}, {62, 63, 60}},
    // Every candidate costs 205 more (rule 1); the order stays.
    {"keys near 127", {122, 119, 120}, {122, 123, 120}},
    // The same line a fourth higher (tonic 5): 123 above the tonic is the
    // key 128, folded down an octave.
    {"a key above 127", {127, 124, 125}, {127, 116, 125}},
    // Note 2 over 11: 3 and 2 cost 206 each (205, rule 11 or rule 25: +1),
    // 3 first. Note 3 over 0: only 0, at 516 (a unison reached by similar
    // motion: +200).
    {"keys near 0", {2, 11, 0}, {2, 3, 0}},
    // Two notes: after note 1's unison with the reference the last note
    // may neither repeat it (rule 7) nor leave its pitch class (rule 10).
    {"two notes", {64, 67}, {64, 67}},
    {"one note", {64}, {64}},
};

class K34Melody : public ::testing::TestWithParam<MelodyCase> {};

TEST_P(K34Melody, GetsTheKeysOfTheFirstCompleteLine) {
  const MelodyCase& c = GetParam();
  FakeRuleSeam seam(Melody(c.keys), 400);
  ASSERT_EQ(RunRule(seam), 1);
  std::vector<EventRecord> expected = Melody(c.expected);
  expected.push_back(MakeMeta(400, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.workHeld, 0);
}

INSTANTIATE_TEST_SUITE_P(Search, K34Melody, ::testing::ValuesIn(kMelodies), qvtest::CaseName());

struct CadenceCase {
  const char* what;
  std::vector<uint8_t> keys;
};

// Melodies that end on their tonic: the new line ends on the tonic's pitch
// class, approached by less than a fifth.
const CadenceCase kCadences[] = {
    {"up and down a fifth", {60, 62, 64, 65, 67, 65, 64, 62, 60}},
    {"the same in G", {67, 69, 71, 72, 74, 72, 71, 69, 67}},
    {"the same in F", {65, 67, 69, 70, 72, 70, 69, 67, 65}},
    {"down an octave", {72, 71, 69, 67, 65, 64, 62, 60}},
    {"a neighbour", {60, 62, 60}},
    {"sixteen notes", {64, 62, 60, 62, 64, 64, 64, 62, 62, 62, 64, 67, 67, 64, 62, 60}},
};

class K34Cadence : public ::testing::TestWithParam<CadenceCase> {};

TEST_P(K34Cadence, EndsOnTheTonicByLessThanAFifth) {
  const std::vector<uint8_t>& keys = GetParam().keys;
  FakeRuleSeam seam(Melody(keys), uint32_t(keys.size()) * 120);
  ASSERT_EQ(RunRule(seam), 1);
  std::vector<int> after;
  for (const EventRecord& r : seam.Records())
    if (r.isNote()) after.push_back(r.status);
  ASSERT_EQ(after.size(), keys.size());
  EXPECT_NE(after, std::vector<int>(keys.begin(), keys.end())) << "the melody gets new keys";
  EXPECT_EQ(after.back() % 12, keys.back() % 12);
  EXPECT_LT(std::abs(after.back() - after[after.size() - 2]), 7);
}

INSTANTIATE_TEST_SUITE_P(Search, K34Cadence, ::testing::ValuesIn(kCadences), qvtest::CaseName());

TEST(K34Rule, AListWithoutNotesIsLeftAloneWithoutAllocating) {
  FakeRuleSeam seam({MakeController(0, 0, 7, 100), MakeMeta(10, MetaTempo, 120)}, 100);
  const std::vector<EventRecord> before = seam.Records();
  EXPECT_EQ(RunRule(seam), 1);
  EXPECT_EQ(seam.Records(), before);
  EXPECT_EQ(seam.workRequests, 0);
  EXPECT_EQ(seam.lockDepth, 0);
}

TEST(K34Rule, EveryRefusedWorkBufferFailsTheCallAndLeavesTheList) {
  const std::vector<EventRecord> notes = Melody({62, 59, 60});
  for (int refused = 1;; ++refused) {
    FakeRuleSeam seam(notes, 400);
    seam.refuseWorkRequest = refused;
    const std::vector<EventRecord> before = seam.Records();
    const int32_t result = RunRule(seam);
    if (seam.workRequests < refused) {
      EXPECT_EQ(result, 1);
      EXPECT_GT(refused, 6) << "the five arrays, the reference and the search's storage come first";
      break;
    }
    EXPECT_EQ(result, 0) << "buffer " << refused;
    EXPECT_EQ(seam.Records(), before) << "buffer " << refused;
    EXPECT_EQ(seam.lockDepth, 0) << "buffer " << refused;
    EXPECT_EQ(seam.unlockCalls, seam.lockCalls) << "buffer " << refused;
    EXPECT_EQ(seam.workHeld, 0) << "buffer " << refused;
  }
}

TEST(K34Rule, TheSearchTakesAtMostOneLevelPerNote) {
  std::vector<uint8_t> keys;
  for (int k = 0; k < 500; ++k) keys.push_back(uint8_t(60 + (k * 7) % 12));
  FakeRuleSeam seam(Melody(keys), uint32_t(keys.size()) * 120);
  SearchStatistics statistics;
  ASSERT_EQ(RunRule(seam, 120, &statistics), 1);
  EXPECT_LE(statistics.levels, int64_t(keys.size()));
  EXPECT_LE(statistics.costCalls, 16 * statistics.levels);
  for (const EventRecord& r : seam.Records()) EXPECT_TRUE(r.isNote() || r.isEnd());
}

// Same-key notes through the whole rule: two notes never get new keys.
struct MergeCase {
  const char* what;
  std::vector<EventRecord> notes;
  uint16_t ticksPerQuarter;
  std::vector<EventRecord> expected;
};

const MergeCase kMerges[] = {
    // 15 ticks apart is not less than the thirty-second: both stay, the
    // first ends a tick before the second.
    {"fifteen ticks apart", {MakeNote(40, 60, 100, 30, 0), MakeNote(55, 60, 90, 30, 1)}, 120,
     {MakeNote(40, 60, 100, 14, 0), MakeNote(55, 60, 90, 30, 1)}},
    // 14 apart they compete: offsets 10 and 24 after the grid, the first stays.
    {"fourteen ticks apart", {MakeNote(40, 60, 100, 30, 0), MakeNote(54, 60, 90, 30, 1)}, 120,
     {MakeNote(40, 60, 100, 30, 0)}},
    // A later note that starts after the first has ended is no member.
    {"after the end", {MakeNote(40, 60, 100, 10, 0), MakeNote(54, 60, 90, 30, 0)}, 120,
     {MakeNote(40, 60, 100, 10, 0), MakeNote(54, 60, 90, 30, 0)}},
    // At 8 ticks per quarter the thirty-second is 1 tick: a keeper cut
    // before a note a tick later keeps 1 tick, not 0.
    {"a keeper of one tick", {MakeNote(10, 60, 100, 5, 0), MakeNote(11, 60, 90, 5, 0)}, 8,
     {MakeNote(10, 60, 100, 1, 0), MakeNote(11, 60, 90, 5, 0)}},
    // Below 4 ticks per quarter the grid is 0 ticks: no merge.
    {"a grid of 0 ticks", {MakeNote(10, 60, 100, 5, 0), MakeNote(10, 60, 90, 5, 0)}, 3,
     {MakeNote(10, 60, 100, 5, 0), MakeNote(10, 60, 90, 5, 0)}},
};

class K34Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(K34Merge, KeepsTheNoteNearestAfterTheGrid) {
  const MergeCase& c = GetParam();
  FakeRuleSeam seam(c.notes, 200);
  ASSERT_EQ(RunRule(seam, c.ticksPerQuarter), 1);
  std::vector<EventRecord> expected = c.expected;
  expected.push_back(MakeMeta(200, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.used, int32_t(expected.size() * 8));
  EXPECT_EQ(seam.lockDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Merge, K34Merge, ::testing::ValuesIn(kMerges), qvtest::CaseName());

TEST(K34Rule, OfThreeCloseNotesTheOneNearestAfterTheGridStays) {
  // Offsets 27, 1 and 1: the second takes over from the first, the third
  // ties with it and goes. Three equal keys keep their keys: note 2, the
  // penultimate, over a reference that sounds neither 10 nor 11, may only
  // be the leading tone, and 59 is a second below it.
  FakeRuleSeam seam({MakeNote(27, 60, 100, 20, 0), MakeNote(31, 60, 90, 20, 0), MakeNote(31, 60, 80, 20, 0)}, 200);
  ASSERT_EQ(RunRule(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(31, 60, 90, 20, 0), MakeMeta(200, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.used, 16);
}

}  // namespace
}  // namespace qv
