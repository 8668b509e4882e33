#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k3_params_builder.h"
#include "k3_rule.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;

class K3Rule : public ::testing::Test {
 protected:
  int32_t Run(FakeRuleSeam& seam) { return RunK3(seam.Call(&params, master, slot, 0x0204, 120, 11), seam); }
  K3Params params = qvtest::TrillParams();
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

// Notes on channel 0 at velocity 80, 60 ticks apart from `start` on.
std::vector<EventRecord> Notes(std::vector<uint8_t> keys, uint16_t duration = 30, uint32_t start = 0) {
  std::vector<EventRecord> notes;
  for (size_t k = 0; k < keys.size(); ++k) notes.push_back(MakeNote(start + uint32_t(k) * 60, keys[k], 80, duration, 0));
  return notes;
}

// The trill shaped: 150 % of 30 ticks on the first note of each pair, 50 %
// of velocity 80 on the second.
EventRecord Odd(uint32_t time) { return MakeNote(time, 60, 80, 45, 0); }
EventRecord Even(uint32_t time) { return MakeNote(time, 62, 40, 30, 0); }

TEST_F(K3Rule, GivesTheFirstAndSecondNotesOfEveryPairTheirOwnValues) {
  params.oddDuration = 150;
  params.evenVelocity = 50;
  FakeRuleSeam seam(Notes({60, 62, 60, 62, 60, 62, 60, 62}), 480);
  ASSERT_EQ(Run(seam), 1);
  // Two runs of two pairs; the second search finds them again, each second
  // note still starting after its first note's end.
  const std::vector<EventRecord> expected = {Odd(0),   Even(60),  Odd(120), Even(180), Odd(240),
                                             Even(300), Odd(360), Even(420), MakeMeta(480, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.lockDepth, 0);
}

const std::vector<EventRecord> kTempoTrill = {
    MakeMeta(0, MetaTempo, 240),   Odd(0),   MakeMeta(45, MetaTempo, 120),  Even(60),
    MakeMeta(120, MetaTempo, 240), Odd(120), MakeMeta(165, MetaTempo, 120), Even(180),
    MakeMeta(240, MetaEnd, 0)};

TEST_F(K3Rule, SetsTheTempoWhileAFirstNoteSoundsAndRestoresItAtItsEnd) {
  params.oddDuration = 150;
  params.evenVelocity = 50;
  params.oddTempo = 200;
  FakeRuleSeam seam(Notes({60, 62, 60, 62}), 240);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.Records(), kTempoTrill);
  EXPECT_EQ(seam.used, 72);
  EXPECT_EQ(seam.growths, 0);
}

TEST_F(K3Rule, AFullListGrowsOnAMovingBlockAndKeepsEveryRecord) {
  params.oddDuration = 150;
  params.evenVelocity = 50;
  params.oddTempo = 200;
  FakeRuleSeam seam(Notes({60, 62, 60, 62}), 240, 0);
  ASSERT_EQ(seam.capacity, 40);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.growths, 1);
  EXPECT_EQ(seam.capacity, 80);
  EXPECT_EQ(seam.Records(), kTempoTrill);
  EXPECT_EQ(seam.lockDepth, 0);
}

// The tempo at the first note's end is left as it is and keeps the
// restore away; it is the third note's base.
TEST_F(K3Rule, ATempoAtANotesEndTakesThePlaceOfTheRestore) {
  params.oddTempo = 200;
  params.oddDuration = 101;  // durations act, the lengths stay
  std::vector<EventRecord> notes = Notes({60, 62, 60, 62});
  notes.insert(notes.begin() + 1, MakeMeta(30, MetaTempo, 90));
  FakeRuleSeam seam(notes, 240);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {
      MakeMeta(0, MetaTempo, 240),  MakeNote(0, 60, 80, 30, 0),   MakeMeta(30, MetaTempo, 90),
      MakeNote(60, 62, 80, 30, 0),  MakeMeta(120, MetaTempo, 180), MakeNote(120, 60, 80, 30, 0),
      MakeMeta(150, MetaTempo, 90), MakeNote(180, 62, 80, 30, 0),  MakeMeta(240, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The second note sounds to 150, past the third's onset, where the third
// takes over: the second restores the 120 at 120, which the third turns
// into its own 240, and the tempo of 100 at 130 is the third's to scale
// (200) and to give back at 150; the fourth starts from it.
TEST_F(K3Rule, ANoteStartingUnderTheLastTakesOverItsTempo) {
  params.oddTempo = 200;
  params.evenTempo = 50;
  params.oddDuration = 101;  // durations act, the lengths stay
  std::vector<EventRecord> notes = Notes({60, 62, 60, 62});
  notes[1].setDuration(90);
  notes.insert(notes.begin() + 3, MakeMeta(130, MetaTempo, 100));
  FakeRuleSeam seam(notes, 240);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {
      MakeMeta(0, MetaTempo, 240),   MakeNote(0, 60, 80, 30, 0),   MakeMeta(30, MetaTempo, 120),
      MakeMeta(60, MetaTempo, 60),   MakeNote(60, 62, 80, 90, 0),  MakeMeta(120, MetaTempo, 240),
      MakeNote(120, 60, 80, 30, 0),  MakeMeta(130, MetaTempo, 200), MakeMeta(150, MetaTempo, 100),
      MakeMeta(180, MetaTempo, 50),  MakeNote(180, 62, 80, 30, 0), MakeMeta(210, MetaTempo, 100),
      MakeMeta(240, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The restore after a run's last note, with room in the list and from a
// full one, which grows for it. Durations act (101 % on the first notes,
// whose lengths stay).
struct LastNoteCase {
  std::string name;
  int16_t K3Params::*word;  // the one value word that acts
  int16_t value;
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<EventRecord> expected;  // with the end record
  int16_t evenDuration = 100;
};

class K3LastNote : public ::testing::TestWithParam<LastNoteCase> {};

TEST_P(K3LastNote, GetsItsRestore) {
  const LastNoteCase& c = GetParam();
  K3Params params = qvtest::TrillParams();
  params.oddDuration = 101;
  params.evenDuration = c.evenDuration;
  params.*c.word = c.value;
  const FeatureAmounts amounts = AmountsOf(100, 0);
  for (int spare : {256, 0}) {
    FakeRuleSeam seam(c.records, c.endTime, spare);
    ASSERT_EQ(RunK3(seam.Call(&params, amounts, amounts), seam), 1);
    EXPECT_EQ(seam.Records(), c.expected) << spare;
    EXPECT_EQ(seam.growths, spare == 0 ? 1 : 0);
  }
}

// The trill: +50 on the wheel while each second note sounds.
const std::vector<EventRecord> kWheelTrill = {MakeNote(0, 60, 80, 30, 0),   MakeWheel(60, 0, 50),
                                              MakeNote(60, 62, 80, 30, 0),  MakeWheel(90, 0, 0),
                                              MakeNote(120, 60, 80, 30, 0), MakeWheel(180, 0, 50),
                                              MakeNote(180, 62, 80, 30, 0)};

std::vector<EventRecord> Join(std::vector<EventRecord> a, const std::vector<EventRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, K3LastNote,
    ::testing::Values(
        LastNoteCase{"TheWheelComesBackInFrontOfTheEndRecord", &K3Params::evenWheel, 50, Notes({60, 62, 60, 62}), 210,
                     Join(kWheelTrill, {MakeWheel(210, 0, 0), MakeMeta(210, MetaEnd, 0)})},
        LastNoteCase{"TheWheelComesBackAtTheNotesEndBeforeALaterEndRecord", &K3Params::evenWheel, 50,
                     Notes({60, 62, 60, 62}), 240,
                     Join(kWheelTrill, {MakeWheel(210, 0, 0), MakeMeta(240, MetaEnd, 0)})},
        LastNoteCase{"AWheelAtTheNotesEndKeepsTheRestoreAway", &K3Params::evenWheel, 50,
                     Join(Notes({60, 62, 60, 62}), {MakeWheel(210, 0, 7)}), 210,
                     Join(kWheelTrill, {MakeWheel(210, 0, 7), MakeMeta(210, MetaEnd, 0)})},
        // The first run's last note scales the tempo of 100 at 195, within it, to 50 and restores 100 at 210; the
        // runs after it start from that 100 all the same: 50 while each second note sounds, 100 back.
        LastNoteCase{"TheRunsAfterARecordARunScaledRestoreItsOwnValue", &K3Params::evenTempo, 50,
                     Join(Notes({60, 62, 60, 62}), Join({MakeMeta(195, MetaTempo, 100)},
                                                        Notes({60, 62, 60, 62, 60, 62, 60, 62}, 30, 240))),
                     720,
                     {MakeNote(0, 60, 80, 30, 0),     MakeMeta(60, MetaTempo, 60),   MakeNote(60, 62, 80, 30, 0),
                      MakeMeta(90, MetaTempo, 120),   MakeNote(120, 60, 80, 30, 0),  MakeMeta(180, MetaTempo, 60),
                      MakeNote(180, 62, 80, 30, 0),   MakeMeta(195, MetaTempo, 50),  MakeMeta(210, MetaTempo, 100),
                      MakeNote(240, 60, 80, 30, 0),   MakeMeta(300, MetaTempo, 50),  MakeNote(300, 62, 80, 30, 0),
                      MakeMeta(330, MetaTempo, 100),  MakeNote(360, 60, 80, 30, 0),  MakeMeta(420, MetaTempo, 50),
                      MakeNote(420, 62, 80, 30, 0),   MakeMeta(450, MetaTempo, 100), MakeNote(480, 60, 80, 30, 0),
                      MakeMeta(540, MetaTempo, 50),   MakeNote(540, 62, 80, 30, 0),  MakeMeta(570, MetaTempo, 100),
                      MakeNote(600, 60, 80, 30, 0),   MakeMeta(660, MetaTempo, 50),  MakeNote(660, 62, 80, 30, 0),
                      MakeMeta(690, MetaTempo, 100),  MakeMeta(720, MetaEnd, 0)}},
        // The same with every second note made 60 long and the tempo of 100 at 225, past the first run's end
        // as it came (210), within its last note as it is now: the note scales it to 50 and restores 100 at
        // 240. The second run starts from the 120 in force at 210; the third from the list's 100 at 225.
        LastNoteCase{"TheRunsAfterARecordALengthenedNoteScaledRestoreItsOwnValue", &K3Params::evenTempo, 50,
                     Join(Notes({60, 62, 60, 62}), Join({MakeMeta(225, MetaTempo, 100)},
                                                        Notes({60, 62, 60, 62, 60, 62, 60, 62}, 30, 240))),
                     720,
                     {MakeNote(0, 60, 80, 30, 0),     MakeMeta(60, MetaTempo, 60),   MakeNote(60, 62, 80, 60, 0),
                      MakeMeta(120, MetaTempo, 120),  MakeNote(120, 60, 80, 30, 0),  MakeMeta(180, MetaTempo, 60),
                      MakeNote(180, 62, 80, 60, 0),   MakeMeta(225, MetaTempo, 50),  MakeMeta(240, MetaTempo, 100),
                      MakeNote(240, 60, 80, 30, 0),   MakeMeta(300, MetaTempo, 60),  MakeNote(300, 62, 80, 60, 0),
                      MakeMeta(360, MetaTempo, 120),  MakeNote(360, 60, 80, 30, 0),  MakeMeta(420, MetaTempo, 60),
                      MakeNote(420, 62, 80, 60, 0),   MakeMeta(480, MetaTempo, 120), MakeNote(480, 60, 80, 30, 0),
                      MakeMeta(540, MetaTempo, 50),   MakeNote(540, 62, 80, 60, 0),  MakeMeta(600, MetaTempo, 100),
                      MakeNote(600, 60, 80, 30, 0),   MakeMeta(660, MetaTempo, 50),  MakeNote(660, 62, 80, 60, 0),
                      MakeMeta(720, MetaTempo, 100),  MakeMeta(720, MetaEnd, 0)},
                     200},
        // The second note has no length: it leaves the tempo of 100 at its onset as it is, for the notes
        // there, and restores nothing. The fourth takes half the 120 in force where the run started: 60.
        LastNoteCase{"ANoteWithoutLengthChangesNothing", &K3Params::evenTempo, 50,
                     {MakeNote(0, 60, 80, 30, 0), MakeMeta(60, MetaTempo, 100), MakeNote(60, 62, 80, 0, 0),
                      MakeNote(120, 60, 80, 30, 0), MakeNote(180, 62, 80, 30, 0)},
                     210,
                     {MakeNote(0, 60, 80, 30, 0), MakeMeta(60, MetaTempo, 100), MakeNote(60, 62, 80, 0, 0),
                      MakeNote(120, 60, 80, 30, 0), MakeMeta(180, MetaTempo, 60), MakeNote(180, 62, 80, 30, 0),
                      MakeMeta(210, MetaTempo, 120), MakeMeta(210, MetaEnd, 0)}},
        // The end record at 80 comes within the note 60..90: the tempo comes back at 80, and the end record
        // then moves to the note's end.
        LastNoteCase{"AnEndRecordWithinTheNoteTakesTheRestoreInFrontOfIt", &K3Params::evenTempo, 50,
                     Notes({60, 62}), 80,
                     {MakeNote(0, 60, 80, 30, 0), MakeMeta(60, MetaTempo, 60), MakeNote(60, 62, 80, 30, 0),
                      MakeMeta(80, MetaTempo, 120), MakeMeta(90, MetaEnd, 0)}}),
    [](const ::testing::TestParamInfo<LastNoteCase>& info) { return info.param.name; });

TEST_F(K3Rule, ARefusedGrowthFreesTheListOnceAndNothingTouchesItLater) {
  params.oddTempo = 200;
  params.oddDuration = 150;
  FakeRuleSeam seam(Notes({60, 62, 60, 62}), 240, 0);
  seam.refuseGrowth = true;
  EXPECT_EQ(Run(seam), 0);
  EXPECT_TRUE(seam.freed);
  EXPECT_EQ(seam.freeCalls, 1);
  EXPECT_EQ(seam.unlockCalls, 0);
  EXPECT_EQ(seam.lockDepth, 0);
}

// The wheel in force before a note is shared along the run: the record
// inside the first note becomes the third note's base.
TEST_F(K3Rule, OffsetsTheWheelWhileAFirstNoteSoundsFromTheValueInForce) {
  params.oddWheel = 20;
  params.oddDuration = 101;  // durations act: the call works without a zone
  std::vector<EventRecord> notes = Notes({60, 62, 60, 62});
  notes.insert(notes.begin() + 1, MakeWheel(10, 3, 5));
  FakeRuleSeam seam(notes, 240);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {
      MakeWheel(0, 0, 20),   MakeNote(0, 60, 80, 30, 0),   MakeWheel(10, 3, 25),        MakeWheel(30, 0, 5),
      Notes({62}, 30, 60)[0], MakeWheel(120, 0, 25),        MakeNote(120, 60, 80, 30, 0), MakeWheel(150, 0, 5),
      Notes({62}, 30, 180)[0], MakeMeta(240, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// From 58 the second pair falls; from 60 two pairs follow. A record in
// front of the first note at its time does not make the same note start
// the dropped run again.
TEST_F(K3Rule, ARunTooShortIsRetriedOneNoteLater) {
  params.countMin = 3;
  params.oddDuration = 150;
  params.evenVelocity = 50;
  const std::vector<EventRecord> shaped = {MakeNote(0, 58, 80, 30, 0),  MakeNote(60, 60, 80, 45, 0),
                                           MakeNote(120, 62, 40, 30, 0), MakeNote(180, 60, 80, 45, 0),
                                           MakeNote(240, 62, 40, 30, 0), MakeMeta(300, MetaEnd, 0)};
  for (bool recordInFront : {false, true}) {
    std::vector<EventRecord> notes = Notes({58, 60, 62, 60, 62});
    std::vector<EventRecord> expected = shaped;
    if (recordInFront) {
      notes.insert(notes.begin(), MakeController(0, 0, 7, 90));
      expected.insert(expected.begin(), MakeController(0, 0, 7, 90));
    }
    FakeRuleSeam seam(notes, 300);
    ASSERT_EQ(Run(seam), 1);
    EXPECT_EQ(seam.Records(), expected) << recordInFront;
  }
}

// The last note, a second one, ends at 180 + 120.
TEST_F(K3Rule, LongerNotesRaiseTheEndRecord) {
  params.evenDuration = 400;
  FakeRuleSeam seam(Notes({60, 62, 60, 62}), 240);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> records = seam.Records();
  EXPECT_EQ(records[1].duration(), 60);  // cut at the next note
  EXPECT_EQ(records[3].duration(), 120);
  EXPECT_EQ(records.back(), MakeMeta(300, MetaEnd, 0));
}

TEST_F(K3Rule, WithBothDirectionsARunOfRisingPairsEndsAtTheFirstFallingPair) {
  params.countMin = 3;
  params.countMax = 10;
  params.allowFalling = 1;
  params.leadMoveMax = 2;
  params.answerMoveMax = 2;
  params.oddDuration = 150;
  FakeRuleSeam seam(Notes({60, 62, 60, 62, 62, 60}), 360);
  ASSERT_EQ(Run(seam), 1);
  // The falling pair alone is too short.
  const std::vector<EventRecord> expected = {
      MakeNote(0, 60, 80, 45, 0),   MakeNote(60, 62, 80, 30, 0),  MakeNote(120, 60, 80, 45, 0),
      MakeNote(180, 62, 80, 30, 0), MakeNote(240, 62, 80, 30, 0), MakeNote(300, 60, 80, 30, 0),
      MakeMeta(360, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// A run needs one accepted pair whatever countMin says: the lone notes
// stay, the pair is shaped.
TEST_F(K3Rule, ACountMinBelowTwoCountsAsTwo) {
  for (int16_t countMin : {-1, 0, 1, 2}) {
    params.countMin = countMin;
    params.oddDuration = 150;
    FakeRuleSeam seam({MakeNote(0, 60, 80, 30, 0), MakeNote(60, 70, 80, 30, 0), MakeNote(300, 60, 80, 30, 0),
                       MakeNote(360, 62, 80, 30, 0)},
                      420);
    ASSERT_EQ(Run(seam), 1);
    const std::vector<EventRecord> expected = {MakeNote(0, 60, 80, 30, 0), MakeNote(60, 70, 80, 30, 0),
                                               MakeNote(300, 60, 80, 45, 0), MakeNote(360, 62, 80, 30, 0),
                                               MakeMeta(420, MetaEnd, 0)};
    EXPECT_EQ(seam.Records(), expected) << countMin;
  }
}

TEST_F(K3Rule, OddAndEvenWordsAloneWithoutAZoneLeaveTheListUnlocked) {
  params.oddTempo = 150;
  params.oddVelocity = 120;
  params.oddWheel = 20;
  params.evenTempo = 80;
  params.evenVelocity = 70;
  params.evenWheel = -20;
  FakeRuleSeam seam(Notes({60, 62, 60, 62}), 240);
  const std::vector<EventRecord> before = seam.Records();
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);
  EXPECT_EQ(seam.Records(), before);
}

// At 4 ticks per quarter the grid step is 0: the tempo zones are left out,
// the velocity fade-in over its 3 ticks stays (sin(pi/3) at the second
// note: 80 * (1 - 0.134 * 0.5)).
TEST_F(K3Rule, WithAGridStepOfZeroOnlyTheVelocityZonesWork) {
  params.fadeInLength = 50;
  params.fadeInVelocity = 50;
  params.fadeInTempo = 50;
  std::vector<EventRecord> notes;
  for (uint32_t k = 0; k < 4; ++k) notes.push_back(MakeNote(2 * k, uint8_t(60 + 2 * (k % 2)), 80, 1, 0));
  FakeRuleSeam seam(notes, 8);
  ASSERT_EQ(RunK3(seam.Call(&params, master, slot, 0x0204, 4, 11), seam), 1);
  const std::vector<EventRecord> records = seam.Records();
  ASSERT_EQ(records.size(), 5u);
  const int velocities[] = {40, 74, 80, 80};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(records[size_t(k)].data1, velocities[k]) << k;
}

// Four 120-tick notes: the run is 480 ticks long, the fade-in 240; the
// second note lies halfway, at sin(pi/4): 100 * (1 - 0.2929 * 0.5).
TEST_F(K3Rule, TheSecondPassFadesTheVelocityIn) {
  params = qvtest::QuarterPairParams();
  params.fadeInLength = 50;
  params.fadeInVelocity = 50;
  FakeRuleSeam seam(qvtest::QuarterPairs(100), 480);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> records = seam.Records();
  ASSERT_EQ(records.size(), 5u);
  const int velocities[] = {50, 85, 100, 100};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(records[size_t(k)].data1, velocities[k]) << k;
}

// The tempo at 30 lies between the search's start and the run: the fade-in
// starts from 120, in force where the search started, at half of it.
TEST_F(K3Rule, TheFadeInStartsFromTheValueInForceWhereTheSearchStarted) {
  params = qvtest::QuarterPairParams();
  params.fadeInLength = 50;
  params.fadeInTempo = 50;
  std::vector<EventRecord> records = {MakeMeta(30, MetaTempo, 90)};
  for (EventRecord note : qvtest::QuarterPairs(100)) {
    note.setTime(note.time() + 60);
    records.push_back(note);
  }
  FakeRuleSeam seam(records, 540);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> after = seam.Records();
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[0], MakeMeta(30, MetaTempo, 90));
  EXPECT_EQ(after[1], MakeMeta(60, MetaTempo, 60));
}

// middlePosition 25 of 480 ticks with a width of 240: the zone is centred
// on 120, from 0 to 240, 120 * (1 + 0.5 * sin(pi * t / 240)) on the grid of
// 15 ticks, and ends with the unscaled 120 restored at 240.
TEST_F(K3Rule, TheMiddleZoneIsCentredOnItsPositionAndRestoredAtItsEnd) {
  params = qvtest::QuarterPairParams();
  params.middlePosition = 25;
  params.middleWidth = 50;
  params.middleTempo = 150;
  FakeRuleSeam seam(qvtest::QuarterPairs(100), 480);
  ASSERT_EQ(Run(seam), 1);
  auto tempo = [](uint32_t t, uint8_t bpm) { return MakeMeta(t, MetaTempo, bpm); };
  const std::vector<EventRecord> expected = {
      MakeNote(0, 60, 100, 120, 0), tempo(15, 131),  tempo(30, 142),  tempo(45, 153),  tempo(60, 162),
      tempo(75, 169),               tempo(90, 175),  tempo(105, 178), tempo(120, 180), MakeNote(120, 62, 100, 120, 0),
      tempo(135, 178),              tempo(150, 175), tempo(165, 169), tempo(180, 162), tempo(195, 153),
      tempo(210, 142),              tempo(225, 131), tempo(240, 120), MakeNote(240, 60, 100, 120, 0),
      MakeNote(360, 62, 100, 120, 0), MakeMeta(480, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The first run's last note sounds to 660, over the second run's start:
// its fade-out from b = 495, 120 * (1 - (1 - sin((660 - R) pi / 330)) / 5),
// rescales the tempo of 100 at 540 to 98 and restores 100 at 660. The
// second run reads that record as the list gave it: its fade-out from
// b = 840, from the 100 appended at 660, ends with the list's 100 at 960.
TEST_F(K3Rule, ARunUnderTheLastOnesNoteRestoresTheListsOwnTempo) {
  params = qvtest::QuarterPairParams();
  params.fadeOutLength = 25;
  params.fadeOutTempo = 80;
  std::vector<EventRecord> records = qvtest::QuarterPairs(100);
  records[3].setDuration(300);
  for (EventRecord note : qvtest::QuarterPairs(100)) {
    note.setTime(note.time() + 480);
    records.push_back(note);
  }
  records.insert(records.begin() + 5, MakeMeta(540, MetaTempo, 100));
  FakeRuleSeam seam(records, 960);
  ASSERT_EQ(Run(seam), 1);
  auto tempo = [](uint32_t t, uint8_t bpm) { return MakeMeta(t, MetaTempo, bpm); };
  const std::vector<EventRecord> expected = {
      MakeNote(0, 60, 100, 120, 0),   MakeNote(120, 62, 100, 120, 0), MakeNote(240, 60, 100, 120, 0),
      MakeNote(360, 62, 100, 300, 0), MakeNote(480, 60, 100, 120, 0), tempo(510, 119),
      tempo(540, 98),                 tempo(555, 96),                 tempo(570, 95),
      tempo(585, 93),                 tempo(600, 90),                 MakeNote(600, 62, 100, 120, 0),
      tempo(615, 88),                 tempo(630, 85),                 tempo(645, 82),
      tempo(660, 100),                MakeNote(720, 60, 100, 120, 0), MakeNote(840, 62, 100, 120, 0),
      tempo(855, 99),                 tempo(870, 98),                 tempo(885, 96),
      tempo(900, 94),                 tempo(915, 91),                 tempo(930, 87),
      tempo(945, 83),                 tempo(960, 100),                MakeMeta(960, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K3Rule, TheSecondPassStampsTheRunsNotesKeepingTheirChannel) {
  params.mark = 1;
  params.level = 5;
  params.oddDuration = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 30, 3), MakeNote(60, 62, 80, 30, 3), MakeNote(120, 64, 80, 30, 3)}, 240);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> records = seam.Records();
  EXPECT_EQ(records[0].byte7, 0x53);
  EXPECT_EQ(records[1].byte7, 0x53);
  EXPECT_EQ(records[2].byte7, 0x03);  // not in the run
}

}  // namespace
}  // namespace qv
