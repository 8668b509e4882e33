/*
 * Checks the phrase search on short hand-made event lists, without the curves. FirstNotes closes
 * its list with an end record, runs the search until it ends and keeps the phrases found, so a
 * test can look at the first-note indexes and then at the regions. Tests set only the parameters
 * they are about on top of a shared builder's block. With the fixture's 120 ticks per quarter, 16
 * sixteenths mean 120 ticks, and a bar is 480.
 */
#include <gtest/gtest.h>

#include <vector>

#include "phrase_params_builder.h"
#include "phrase_search.h"

namespace qv {
namespace {

EventRecord Note(uint32_t time, uint8_t key, uint16_t duration, uint8_t channel = 0, uint8_t priority = 0) {
  EventRecord note = MakeNote(time, key, 100, duration, channel);
  note.setPriority(priority);
  return note;
}

// Runs a search over the records (closed by an end record at endTime) and
// gives the first notes of the phrases found.
class PhraseSearchTest : public ::testing::Test {
 protected:
  // phrases and values are not cleared between calls, so tests that read them call this once.
  std::vector<size_t> FirstNotes(std::vector<EventRecord> records, uint32_t endTime) {
    records.push_back(MakeMeta(endTime, MetaEnd, 0));
    list = records;
    PhraseSearch search(list.data(), params.search, context, values);
    std::vector<size_t> found;
    for (Phrase phrase; search.FindNext(phrase);) {
      found.push_back(phrase.firstNote);
      phrases.push_back(phrase);
    }
    return found;
  }

  PhrasePatternParams params = qvtest::OpenPhraseParams();
  PhraseSearchContext context{120, 480, 11};
  ValuesInForce values;
  std::vector<EventRecord> list;
  std::vector<Phrase> phrases;
};

TEST_F(PhraseSearchTest, FindsARunThatKeepsToThePattern) {
  params.search.noteCount = 3;
  for (int k = 0; k < 2; ++k) {
    params.search.intervalMin[k] = 1;
    params.search.intervalMax[k] = 3;
    params.search.gapMin[k] = params.search.gapMax[k] = 16;  // 120 ticks
  }
  // Steps of +2 and gaps of 120 fit, and each note lasts 100, so none overlaps the next. Channel 1
  // tells the reported channel apart from a plain 0.
  EXPECT_EQ(FirstNotes({Note(0, 60, 100, 1), Note(120, 62, 100, 1), Note(240, 64, 100, 1)}, 340),
            std::vector<size_t>{0});
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_EQ(phrases[0].regionStart, 0u);
  EXPECT_EQ(phrases[0].regionEnd, 3u);
  EXPECT_EQ(phrases[0].startTime, 0);
  EXPECT_EQ(phrases[0].channel, 1);
}

TEST_F(PhraseSearchTest, IntervalAndGapBoundsAreInclusive) {
  params.search.noteCount = 2;
  params.search.intervalMin[0] = -2;
  params.search.intervalMax[0] = -1;
  params.search.gapMin[0] = params.search.gapMax[0] = 8;  // 60 ticks
  EXPECT_EQ(FirstNotes({Note(0, 64, 10), Note(60, 62, 10)}, 100), std::vector<size_t>{0});
  // Fails on the key step of +1 alone; the next two keep the step at -1 and miss the 60-tick gap
  // by one tick on either side.
  EXPECT_TRUE(FirstNotes({Note(0, 64, 10), Note(60, 65, 10)}, 100).empty());
  EXPECT_TRUE(FirstNotes({Note(0, 64, 10), Note(59, 63, 10)}, 100).empty());
  EXPECT_TRUE(FirstNotes({Note(0, 64, 10), Note(61, 63, 10)}, 100).empty());
}

TEST_F(PhraseSearchTest, ANoteOfAnotherChannelBreaksThePattern) {
  params.search.noteCount = 3;
  // From note 0 the next note is on channel 2, and from note 1 the next is on channel 1, so both
  // fail. Note 2 finds one more note and then the end, which stops the search.
  EXPECT_TRUE(FirstNotes({Note(0, 60, 50, 1), Note(60, 70, 50, 2), Note(120, 62, 50, 1), Note(240, 64, 50, 1)}, 300)
                  .empty());
}

TEST_F(PhraseSearchTest, AnOverlapWithinThePatternFails) {
  params.search.noteCount = 2;
  // 61 ticks against a gap of 60; a duration of 60 would still pass, as only a gap shorter than
  // the note is refused.
  EXPECT_TRUE(FirstNotes({Note(0, 60, 61), Note(60, 62, 10)}, 100).empty());
}

TEST_F(PhraseSearchTest, AChordPartnerPassesOnlyWithAGapOfZeroAllowedAndNoDuration) {
  params.search.noteCount = 2;
  EXPECT_EQ(FirstNotes({Note(0, 60, 0), Note(0, 64, 0)}, 10), std::vector<size_t>{0});
  EXPECT_TRUE(FirstNotes({Note(0, 60, 10), Note(0, 64, 0)}, 10).empty());
  params.search.gapMin[0] = 1;
  EXPECT_TRUE(FirstNotes({Note(0, 60, 0), Note(0, 64, 0)}, 10).empty());
}

TEST_F(PhraseSearchTest, NoNoteMayStartUnderTheLastNote) {
  // The note at 0 is overlapped by the one at 50 (another channel); that one
  // is a phrase of its own.
  EXPECT_EQ(FirstNotes({Note(0, 60, 100, 0), Note(50, 62, 10, 5)}, 100), std::vector<size_t>{1});
}

TEST_F(PhraseSearchTest, ThePriorityLevelAndTheKeyRangeChooseTheFirstNote) {
  params.search.level = 2;
  params.search.keyLow = 60;
  params.search.keyHigh = 62;
  // Note 0 has priority 2, equal to the level, and is refused; note 1 with priority 1 passes. Keys
  // 59 and 63 lie just outside the range, and 62 on its edge counts.
  EXPECT_EQ(FirstNotes({Note(0, 60, 10, 0, 2), Note(10, 61, 10, 0, 1), Note(20, 59, 10), Note(30, 63, 10),
                        Note(40, 62, 10)},
                       100),
            (std::vector<size_t>{1, 4}));
  // At level 0 even priority 0 is not below the level, so the note cannot take part.
  params.search.level = 0;
  EXPECT_TRUE(FirstNotes({Note(0, 60, 10)}, 100).empty());
}

TEST_F(PhraseSearchTest, ThePatternNotesMustBeBelowTheLevelToo) {
  params.search.noteCount = 2;
  params.search.level = 3;
  EXPECT_TRUE(FirstNotes({Note(0, 60, 10), Note(20, 62, 10, 0, 3)}, 100).empty());
}

TEST_F(PhraseSearchTest, ReachingTheEndInThePatternEndsTheSearch) {
  params.search.noteCount = 3;
  EXPECT_TRUE(FirstNotes({Note(0, 60, 10), Note(20, 62, 10)}, 100).empty());
}

TEST_F(PhraseSearchTest, ThePositionInTheBarIsTestedAndTheNextNoteTried) {
  params.search.positionMode = PositionInBar;
  params.search.positionMin = 0;
  params.search.positionMax = 8;  // up to 60 ticks into the bar
  // Positions in the 480-tick bar are 240, 0, 60 and 61: the second and third fit, the last is one
  // tick late.
  EXPECT_EQ(FirstNotes({Note(240, 60, 10), Note(480, 62, 10), Note(1020, 64, 10), Note(1501, 65, 10)}, 2000),
            (std::vector<size_t>{1, 2}));
}

TEST_F(PhraseSearchTest, ThePositionAfterTheLatestMarkerOff) {
  params.search.positionMode = PositionAfterMarkerOff;
  params.search.positionMin = params.search.positionMax = 16;  // 120 ticks
  // The marker with value 1 at 210 must not count. Measured from 200, the note at 320 is at 120;
  // measured from 210, the note at 330 would fit instead.
  EXPECT_EQ(FirstNotes({Note(100, 60, 10), MakeMeta(200, MetaMarker, 0), MakeMeta(210, MetaMarker, 1),
                        Note(320, 62, 10), Note(330, 64, 10)},
                       400),
            std::vector<size_t>{3});
}

TEST_F(PhraseSearchTest, WithoutAMarkerOffThePositionCountsFromTheFirstRecord) {
  params.search.positionMode = PositionAfterMarkerOff;
  params.search.positionMin = params.search.positionMax = 16;
  // The first record is at 10, so the note at 130 lies at 120.
  EXPECT_EQ(FirstNotes({MakeController(10, 0, 7, 1), Note(130, 60, 10)}, 200), std::vector<size_t>{1});
}

TEST_F(PhraseSearchTest, OtherPositionModesTestNothing) {
  params.search.positionMode = 3;
  params.search.positionMin = params.search.positionMax = 1;
  EXPECT_EQ(FirstNotes({Note(7, 60, 10)}, 100), std::vector<size_t>{0});
}

TEST_F(PhraseSearchTest, TheRegionStartsAtTheFirstRecordOfTheFirstNotesTime) {
  EXPECT_EQ(FirstNotes({MakeController(0, 0, 7, 1), MakeMeta(10, MetaTempo, 90), MakeController(10, 0, 11, 80),
                        Note(10, 60, 10)},
                       100),
            std::vector<size_t>{3});
  EXPECT_EQ(phrases[0].regionStart, 1u);
  EXPECT_EQ(phrases[0].startTime, 10);
  EXPECT_EQ(values.tempo, 90);
  EXPECT_EQ(values.expression, 80);
}

TEST_F(PhraseSearchTest, ARejectedNoteMovesTheSearchStartPastIt) {
  params.search.keyLow = 60;
  // The controller shares time 0 with the accepted note but stands before the rejected one, so the
  // region starts at index 2, not 0.
  EXPECT_EQ(FirstNotes({MakeController(0, 0, 7, 1), Note(0, 50, 10), Note(0, 61, 10)}, 100),
            std::vector<size_t>{2});
  EXPECT_EQ(phrases[0].regionStart, 2u);
}

TEST_F(PhraseSearchTest, ASearchGoesOnAfterEachPhrase) {
  params.search.noteCount = 2;
  // The second phrase starts at note 2, not note 1, so the phrases share no notes. Note 4 is left
  // without a partner.
  EXPECT_EQ(FirstNotes({Note(0, 60, 10), Note(20, 62, 10), Note(40, 64, 10), Note(60, 65, 10), Note(80, 67, 10)},
                       100),
            (std::vector<size_t>{0, 2}));
  EXPECT_EQ(phrases[1].regionStart, 2u);
  EXPECT_EQ(phrases[1].regionEnd, 4u);
}

TEST_F(PhraseSearchTest, APhraseEndingPastTheLengthMaxIsRejectedAndItsNextNoteTried) {
  params.search.noteCount = 2;
  context.lengthMax = 100;
  // 0 to 100 fits exactly; 200 to 301 is rejected, and 250 then starts one.
  EXPECT_EQ(
      FirstNotes({Note(0, 60, 10), Note(90, 62, 10), Note(200, 60, 10), Note(250, 62, 51), Note(310, 64, 10)}, 400),
      (std::vector<size_t>{0, 3}));
}

TEST_F(PhraseSearchTest, TheRecordsReadBeforeAreNotReadAgain) {
  std::vector<EventRecord> records = {Note(0, 60, 10), MakeMeta(30, MetaTempo, 90), MakeController(40, 0, 11, 70),
                                      Note(60, 62, 10), MakeMeta(100, MetaEnd, 0)};
  PhraseSearch search(records.data(), params.search, context, values);
  Phrase phrase;
  ASSERT_TRUE(search.FindNext(phrase));
  // Covers the tempo record at index 1 but not the controller at index 2, so tempo stays at its
  // default of 120 and expression becomes 70.
  search.ValuesReadBefore(2);
  ASSERT_TRUE(search.FindNext(phrase));
  EXPECT_EQ(phrase.firstNote, 3u);
  EXPECT_EQ(values.tempo, 120);
  EXPECT_EQ(values.expression, 70);
}

TEST(PhraseSearchCanRun, NeedsOneToEightNotesAndABarWhenPositionsInTheBarCount) {
  PhrasePatternParams params = qvtest::OpenPhraseParams();
  for (int16_t n : {1, 8}) {
    params.search.noteCount = n;
    EXPECT_TRUE(PhraseSearchCanRun(params.search, 480));
  }
  for (int16_t n : {0, 9, -1}) {
    params.search.noteCount = n;
    EXPECT_FALSE(PhraseSearchCanRun(params.search, 480));
  }
  params.search.noteCount = 1;
  EXPECT_TRUE(PhraseSearchCanRun(params.search, 0));
  params.search.positionMode = PositionInBar;
  EXPECT_FALSE(PhraseSearchCanRun(params.search, 0));
  EXPECT_TRUE(PhraseSearchCanRun(params.search, -480));
}

}  // namespace
}  // namespace qv
