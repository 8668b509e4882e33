/*
 * Checks the analyser at three levels: the counting functions against a table, the view's layout
 * and read-outs, and the rule's call around a fake window. CountHistogram fills the bins and
 * returns a total, NormaliseHistogram turns them into hundredths of a percent, and the view lays
 * these out as bars and text. The counting functions get a pointer without a length, so the lists
 * they read are closed by an end record. Expected shares are cut, not rounded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "analyzer_view.h"
#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k18_histograms.h"
#include "k18_rule.h"

namespace qv {
namespace {

using qvtest::FakeRuleSeam;
using Bin = std::pair<int, int64_t>;  // bin, hundredths of a percent

// A note keeps its key in the status field; a program record instead has its channel in the low
// four bits of status and the program number in data1, which is the bin the table expects.
EventRecord Program(uint32_t time, uint8_t channel, uint8_t program) {
  EventRecord r{};
  r.setTime(time);
  r.status = uint8_t(kProgramStatus | channel);
  r.data1 = program;
  return r;
}

// Key, velocity and channel are fixed, so that the priority cases differ only in what they test.
EventRecord NoteWithPriority(uint32_t time, uint16_t duration, uint8_t priority) {
  EventRecord note = MakeNote(time, 60, 100, duration, 0);
  note.setPriority(priority);
  return note;
}

// Works on its own copy of the records. The end time is also what shares by time are measured
// against: a key held for 100 ticks of 200 gives 5000. Pass the records in time order, with an end
// time no earlier than the last start.
std::vector<EventRecord> Closed(std::vector<EventRecord> records, uint32_t endTime) {
  records.push_back(MakeMeta(endTime, MetaEnd, 0));
  return records;
}

// The name becomes part of the gtest name, so it must be unique and free of spaces and
// punctuation. The expected shares of a row need not add up to 10000: they are cut, and by time
// the bins may cover only part of the list or overlap.
struct HistogramCase {
  const char* name;
  int type;
  bool byTime;
  std::vector<EventRecord> records;  // closed by the end record
  std::vector<Bin> expected;         // every other bin 0
};

// gtest finds this by argument-dependent lookup and prints the case's name on a failure instead of
// the raw bytes of the struct.
void PrintTo(const HistogramCase& c, std::ostream* out) { *out << c.name; }

// 120 ticks per quarter: the unit is 7 ticks.
const HistogramCase kHistogramCases[] = {
    {"NotesByKey", HistogramNotes, false,
     Closed({MakeNote(0, 60, 100, 10, 0), MakeNote(10, 60, 100, 10, 0), MakeNote(20, 62, 100, 10, 0)}, 100),
     {{60, 6666}, {62, 3333}}},
    {"NotesByTimeHeld", HistogramNotes, true,
     Closed({MakeNote(0, 60, 100, 100, 0), MakeNote(100, 62, 100, 50, 0)}, 200), {{60, 5000}, {62, 2500}}},
    // 7, 14 and 1000 ticks: 1, 2 and 142 units, the last in bin 127.
    {"DurationInUnits", HistogramDuration, false,
     Closed({MakeNote(0, 60, 100, 7, 0), MakeNote(0, 61, 100, 14, 0), MakeNote(0, 62, 100, 1000, 0)}, 700),
     {{1, 3333}, {2, 3333}, {127, 3333}}},
    // Each adds its bin number over 700 / 7 = 100 units: 127 / 100 is cut
    // to 100 %.
    {"DurationByTimeAddsTheBin", HistogramDuration, true,
     Closed({MakeNote(0, 60, 100, 7, 0), MakeNote(0, 61, 100, 14, 0), MakeNote(0, 62, 100, 1000, 0)}, 700),
     {{1, 100}, {2, 200}, {127, 10000}}},
    // Two chords of three and a single note.
    {"ChordsBySize", HistogramChords, false,
     Closed({MakeNote(0, 60, 100, 100, 0), MakeNote(0, 64, 100, 100, 0), MakeNote(0, 67, 100, 100, 0),
             MakeController(50, 0, 7, 1), MakeNote(100, 60, 100, 100, 0), MakeNote(100, 64, 100, 100, 0),
             MakeNote(100, 67, 100, 100, 0), MakeNote(300, 60, 100, 50, 0)},
            400),
     {{1, 3333}, {3, 6666}}},
    // Averages 100 / 7 = 14 units twice and 50 / 7 = 7, over 400 / 7 = 57.
    {"ChordsByTimeAddTheirAverageLength", HistogramChords, true,
     Closed({MakeNote(0, 60, 100, 100, 0), MakeNote(0, 64, 100, 100, 0), MakeNote(0, 67, 100, 100, 0),
             MakeNote(100, 60, 100, 100, 0), MakeNote(100, 64, 100, 100, 0), MakeNote(100, 67, 100, 100, 0),
             MakeNote(300, 60, 100, 50, 0)},
            400),
     {{1, 1228}, {3, 4912}}},
    // The second note starts 50 ticks before the first ends: 7 units; the
    // others overlap nothing and are not counted.
    {"CrossOverlaps", HistogramCross, false,
     Closed({MakeNote(0, 60, 100, 100, 0), MakeNote(50, 62, 100, 100, 0), MakeNote(200, 64, 100, 20, 0)}, 300),
     {{7, 10000}}},
    {"CrossByTimeAddsTheBin", HistogramCross, true,
     Closed({MakeNote(0, 60, 100, 100, 0), MakeNote(50, 62, 100, 100, 0), MakeNote(200, 64, 100, 20, 0)}, 300),
     {{7, 1666}}},
    {"TempoByRecord", HistogramTempo, false,
     Closed({MakeMeta(0, MetaTempo, 120), MakeMeta(500, MetaTempo, 100)}, 1000), {{50, 5000}, {60, 5000}}},
    {"TempoByTimeHeld", HistogramTempo, true, Closed({MakeMeta(0, MetaTempo, 120)}, 1000), {{60, 10000}}},
    {"TempoByTimeUntilTheNext", HistogramTempo, true,
     Closed({MakeMeta(0, MetaTempo, 120), MakeMeta(250, MetaTempo, 100)}, 1000), {{50, 7500}, {60, 2500}}},
    {"VelocityByNote", HistogramVelocity, false,
     Closed({MakeNote(0, 60, 100, 10, 0), MakeNote(0, 61, 100, 30, 0), MakeNote(0, 62, 50, 60, 0)}, 200),
     {{50, 3333}, {100, 6666}}},
    {"VelocityByTimeAddsDurations", HistogramVelocity, true,
     Closed({MakeNote(0, 60, 100, 10, 0), MakeNote(0, 61, 100, 30, 0), MakeNote(0, 62, 50, 60, 0)}, 200),
     {{50, 3000}, {100, 2000}}},
    // Controller 11 of any channel; controller 7 is not expression.
    {"ExpressionByRecord", HistogramExpression, false,
     Closed({MakeController(0, 0, 11, 100), MakeController(0, 0, 7, 1), MakeController(100, 3, 11, 50)}, 400),
     {{50, 5000}, {100, 5000}}},
    {"ExpressionByTimeAcrossChannels", HistogramExpression, true,
     Closed({MakeController(0, 0, 11, 100), MakeController(0, 0, 7, 1), MakeController(100, 3, 11, 50)}, 400),
     {{50, 7500}, {100, 2500}}},
    {"WheelByRecord", HistogramWheel, false,
     Closed({MakeWheel(0, 0, -256), MakeWheel(100, 0, 0), MakeWheel(200, 1, 255)}, 400),
     {{0, 3333}, {64, 3333}, {127, 3333}}},
    {"WheelByTime", HistogramWheel, true,
     Closed({MakeWheel(0, 0, -256), MakeWheel(100, 0, 0), MakeWheel(200, 1, 255)}, 400),
     {{0, 2500}, {64, 2500}, {127, 5000}}},
    {"ModulationByRecord", HistogramModulation, false,
     Closed({MakeController(0, 0, 1, 64), MakeController(100, 0, 10, 5), MakeController(300, 0, 1, 0)}, 400),
     {{0, 5000}, {64, 5000}}},
    {"ModulationByTime", HistogramModulation, true,
     Closed({MakeController(0, 0, 1, 64), MakeController(100, 0, 10, 5), MakeController(300, 0, 1, 0)}, 400),
     {{0, 2500}, {64, 7500}}},
    {"PanningByRecord", HistogramPanning, false,
     Closed({MakeController(0, 0, 1, 64), MakeController(100, 0, 10, 5), MakeController(300, 0, 10, 0)}, 400),
     {{0, 5000}, {5, 5000}}},
    {"PanningByTime", HistogramPanning, true,
     Closed({MakeController(0, 0, 1, 64), MakeController(100, 0, 10, 5), MakeController(300, 0, 10, 0)}, 400),
     {{0, 2500}, {5, 5000}}},
    {"ProgramByRecord", HistogramProgram, false, Closed({Program(0, 0, 5), Program(300, 1, 7)}, 400),
     {{5, 5000}, {7, 5000}}},
    {"ProgramByTime", HistogramProgram, true, Closed({Program(0, 0, 5), Program(300, 1, 7)}, 400),
     {{5, 7500}, {7, 2500}}},
    // Notes by their channel, other records by their status; the tempo
    // record (0xFF) is no channel's.
    {"ChannelByRecord", HistogramChannel, false,
     Closed({MakeNote(0, 60, 100, 10, 0), MakeNote(0, 62, 100, 30, 0), MakeController(0, 3, 7, 1),
             MakeMeta(0, MetaTempo, 120), MakeWheel(0, 15, 0)},
            100),
     {{0, 5000}, {3, 2500}, {15, 2500}}},
    {"ChannelByTimeNotesOnly", HistogramChannel, true,
     Closed({MakeNote(0, 60, 100, 10, 0), MakeNote(0, 62, 100, 30, 2), MakeController(0, 3, 7, 1)}, 100),
     {{0, 1000}, {2, 3000}}},
    {"PriorityByNote", HistogramPriority, false,
     Closed({NoteWithPriority(0, 10, 0), NoteWithPriority(0, 30, 2), NoteWithPriority(0, 30, 2)}, 100),
     {{0, 3333}, {2, 6666}}},
    {"PriorityByTime", HistogramPriority, true,
     Closed({NoteWithPriority(0, 10, 0), NoteWithPriority(0, 30, 2), NoteWithPriority(0, 30, 2)}, 100),
     {{0, 1000}, {2, 6000}}},
};

class K18Histograms : public ::testing::TestWithParam<HistogramCase> {};

// Compares the whole array rather than the listed bins alone, so a count that strays into another
// bin fails the case too.
TEST_P(K18Histograms, CountAndNormalise) {
  const HistogramCase& c = GetParam();
  HistogramBins bins;
  // Stale values on purpose: if counting added to the bins without clearing them first, the bins a
  // case does not list would not come out as 0.
  bins.fill(-1);
  const HistogramInput input{c.records.data(), 11, HistogramUnit(120)};
  // The inner call runs first, so the bins hold raw sums when the shares are worked out. For keys
  // 60, 60 and 62 the total is 3: 2 * 10000 / 3 gives 6666 and 1 * 10000 / 3 gives 3333.
  NormaliseHistogram(bins, CountHistogram(c.type, c.byTime, input, bins));
  HistogramBins expected{};
  for (const Bin& bin : c.expected) expected[size_t(bin.first)] = bin.second;
  EXPECT_EQ(bins, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, K18Histograms, ::testing::ValuesIn(kHistogramCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bin's value is bin * step + offset, and the bin count sets how many bars share the frame's
// width.
TEST(K18Histograms, ShapesGiveTheValueOfEachBin) {
  EXPECT_EQ(ShapeOf(HistogramNotes).binCount, 128);
  EXPECT_EQ(ShapeOf(HistogramChords).binCount, 16);
  EXPECT_EQ(ShapeOf(HistogramPriority).binCount, 16);
  const HistogramShape tempo = ShapeOf(HistogramTempo);
  // Pins the value shown for bin 60, where the table expects a tempo of 120, and not step and
  // offset separately.
  EXPECT_EQ(60 * tempo.step + tempo.offset, 120);
  const HistogramShape wheel = ShapeOf(HistogramWheel);
  EXPECT_EQ(wheel.step, 4);
  // Wheel values run from -256 in steps of 4: bin 64 stands for 0, and 255 falls into bin 127,
  // whose value is 252.
  EXPECT_EQ(wheel.offset, -256);
  const HistogramShape channel = ShapeOf(HistogramChannel);
  EXPECT_EQ(channel.binCount, 16);
  // Channels are stored from 0 but shown from 1.
  EXPECT_EQ(channel.offset, 1);
}

// Below 16 ticks per quarter a sixty-fourth would be 0 ticks: 1 instead.
TEST(K18Histograms, TheUnitIsAtLeastOneTick) {
  // 120 / 16 is 7.5 and is cut to 7, the unit the table's cases count in.
  EXPECT_EQ(HistogramUnit(120), 7);
  EXPECT_EQ(HistogramUnit(16), 1);
  EXPECT_EQ(HistogramUnit(8), 1);
  EXPECT_EQ(HistogramUnit(0), 1);
  // With a unit of 1 tick the 5 ticks of the note land in bin 5. The unit divides the durations,
  // so a unit of 0 could not be used.
  const std::vector<EventRecord> records = Closed({MakeNote(0, 60, 100, 5, 0)}, 10);
  HistogramBins bins;
  EXPECT_EQ(CountHistogram(HistogramDuration, false, {records.data(), 11, HistogramUnit(8)}, bins), 1);
  EXPECT_EQ(bins[5], 1);
}

// Four notes of 65535 ticks on one key hold it for 262140 of 524280 ticks:
// past 214748, 32 bits would overflow times 10000.
TEST(K18Histograms, ALongHeldBinStillReadsItsShare) {
  // One note holds at most 65535 ticks, its duration being 16 bits, so four that follow each other
  // without a gap are needed. Their sum of 262140 times 10000 is 2621400000, above the signed
  // 32-bit limit of 2147483647.
  const std::vector<EventRecord> records =
      Closed({MakeNote(0, 60, 100, 65535, 0), MakeNote(65535, 60, 100, 65535, 0),
              MakeNote(131070, 60, 100, 65535, 0), MakeNote(196605, 60, 100, 65535, 0)},
             524280);
  HistogramBins bins;
  NormaliseHistogram(bins, CountHistogram(HistogramNotes, true, {records.data(), 11, 7}, bins));
  EXPECT_EQ(bins[60], 5000);
}

class AnalyzerViewTest : public ::testing::Test {
 protected:
  // Storage that the view fills on Refresh. It belongs to the fixture and so outlives the view
  // each test makes on its stack.
  HistogramBins bins{};
};

// Follows one frame through all three outputs: child rectangle, read-outs and bar lines. The frame
// is given as left, top, width and height.
TEST_F(AnalyzerViewTest, LaysOutTheBinsAndReadsOutValueAndShare) {
  const std::vector<EventRecord> records =
      Closed({MakeNote(0, 60, 100, 10, 0), MakeNote(10, 60, 100, 10, 0), MakeNote(20, 62, 100, 10, 0)}, 100);
  AnalyzerView view(records.data(), bins, 120, 11);
  // 400 / 128: 3 pixels a bin; (202 - 2) / 100: 2 pixels a percent.
  view.Refresh(HistogramNotes, false, {10, 20, 400, 202});
  EXPECT_STREQ(view.PositionCaption(), "Position");
  EXPECT_EQ(view.child().left, 10);
  EXPECT_EQ(view.child().top, 20);
  // The child is sized to whole bins, not to the frame: 3 * 128 + 2 = 386 of the 400 pixels.
  EXPECT_EQ(view.child().width, 3 * 128 + 2);
  EXPECT_EQ(view.child().height, 202);
  // Dividing x by the 3 pixels of a bin and cutting gives the bin: 180 / 3 = 60, 188 / 3 = 62, 383
  // / 3 = 127. Empty bins still read out, with a share of 0.
  const struct {
    int x;
    const char* value;
    const char* percent;
  } readOuts[] = {{180, "60", "66.66%"}, {188, "62", "33.33%"}, {0, "0", "0.00%"}, {383, "127", "0.00%"}};
  for (const auto& r : readOuts) {
    const std::optional<ReadOut> readOut = view.ReadOutAt(r.x);
    ASSERT_TRUE(readOut.has_value()) << r.x;
    EXPECT_EQ(readOut->value, r.value);
    EXPECT_EQ(readOut->percent, r.percent);
  }
  // 384 / 3 = 128 is one past the last bin, so there is nothing to read out.
  EXPECT_FALSE(view.ReadOutAt(384).has_value());
  // 6666 * 2 / 100 = 133 pixels, 3333: 66, from the bottom of the view
  // (200) up to one past the bar.
  const std::vector<BarLine> lines = view.PaintBars();
  // One line for each pixel column of a bar: two filled bins of 3 columns. Bins with no share give
  // no lines.
  ASSERT_EQ(lines.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[size_t(i)].x, 180 + i);
    EXPECT_EQ(lines[size_t(i)].bottom, 200);
    EXPECT_EQ(lines[size_t(i)].top, 200 - 133 - 1);
    EXPECT_EQ(lines[size_t(i) + 3].x, 186 + i);
    EXPECT_EQ(lines[size_t(i) + 3].top, 200 - 66 - 1);
  }
}

// One view serves all the histograms; each Refresh replaces type, bins and layout. A frame 128
// wide makes x equal to the bin for the histograms of 128 bins.
TEST_F(AnalyzerViewTest, ReadsOutEachHistogramsOwnValues) {
  const std::vector<EventRecord> records =
      Closed({MakeMeta(0, MetaTempo, 120), MakeNote(0, 60, 100, 10, 0), MakeWheel(0, 0, -256)}, 1000);
  AnalyzerView view(records.data(), bins, 120, 11);
  view.Refresh(HistogramTempo, true, {0, 0, 128, 102});
  EXPECT_EQ(view.ReadOutAt(60)->value, "120");
  // The only tempo record stands at 0 and holds until the end at 1000, hence the full share.
  EXPECT_EQ(view.ReadOutAt(60)->percent, "100.00%");
  view.Refresh(HistogramDuration, false, {0, 0, 128, 102});
  EXPECT_STREQ(view.PositionCaption(), "Pos (x/64)");
  view.Refresh(HistogramCross, false, {0, 0, 128, 102});
  EXPECT_STREQ(view.PositionCaption(), "Pos (x/64)");
  view.Refresh(HistogramWheel, false, {0, 0, 128, 102});
  EXPECT_EQ(view.ReadOutAt(0)->value, "-256");
  // 127 * 4 - 256 = 252, the lowest wheel value of the last bin.
  EXPECT_EQ(view.ReadOutAt(127)->value, "252");
  // 16 bins of 8 pixels; channel 0 (the note and the wheel record; the
  // tempo record is no channel's) reads as 1.
  view.Refresh(HistogramChannel, false, {0, 0, 128, 102});
  EXPECT_EQ(view.ReadOutAt(0)->value, "1");
  EXPECT_EQ(view.ReadOutAt(0)->percent, "100.00%");
  // 128 / 8 = 16 lies past the last of the 16 channel bins.
  EXPECT_FALSE(view.ReadOutAt(128).has_value());
}

// A frame narrower than the bins still gives bins of a pixel.
TEST_F(AnalyzerViewTest, BinsAreAtLeastOnePixelWide) {
  // Key 127 puts the only bar in the last bin, at x = 127, which lies outside a frame 100 pixels
  // wide.
  const std::vector<EventRecord> records = Closed({MakeNote(0, 127, 100, 10, 0)}, 100);
  AnalyzerView view(records.data(), bins, 120, 11);
  view.Refresh(HistogramNotes, false, {0, 0, 100, 52});
  // 100 / 128 would be cut to 0 pixels. With 1 pixel a bin the child is 128 + 2 wide, more than
  // the frame.
  EXPECT_EQ(view.child().width, 130);
  ASSERT_TRUE(view.ReadOutAt(127).has_value());
  EXPECT_EQ(view.ReadOutAt(127)->percent, "100.00%");
  const std::vector<BarLine> lines = view.PaintBars();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 127);
  // The vertical scale keeps its fraction: (52 - 2) / 100 is half a pixel a percent, so 100 %
  // fills all 50 rows. The top then comes out as -1, one past the bar.
  EXPECT_EQ(lines[0].top, 50 - 50 - 1);
}

// Stands in for the dialog. It uses the view only inside Show, while the list is locked and the
// bins exist, and keeps the share as a string for checking after the call.
class FakeAnalyzerWindow final : public AnalyzerWindow {
 public:
  void Show(const void* ownerShown, AnalyzerView& view) override {
    ++shown;
    owner = ownerShown;
    view.Refresh(HistogramNotes, false, {0, 0, 128, 102});
    share = view.ReadOutAt(60)->percent;
  }
  int shown = 0;
  const void* owner = nullptr;
  std::string share;
};

// The share of 50.00% shows that the view was built over the seam's own list, which has one note
// on key 60 and one on 62.
TEST(K18Rule, ShowsTheDialogOverTheLockedListAndChangesNothing) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0), MakeNote(10, 62, 100, 10, 0)}, 100);
  const std::vector<EventRecord> before = seam.Records();
  const FeatureAmounts none{};
  const uint8_t params[8] = {};
  RuleCall call = seam.Call(params, none, none);
  // Only the address matters: it must reach the window unchanged as the dialog's parent.
  int owner = 0;
  call.parentWindow = &owner;
  FakeAnalyzerWindow window;
  EXPECT_EQ(RunK18(call, seam, window), 1);
  EXPECT_EQ(window.shown, 1);
  EXPECT_EQ(window.owner, &owner);
  EXPECT_EQ(window.share, "50.00%");
  EXPECT_EQ(seam.Records(), before);
  // One lock, released again, and no work memory held: the rule must leave the seam as it found
  // it.
  EXPECT_EQ(seam.lockCalls, 1);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.workHeld, 0);
}

// The two early exits differ in their result: nothing to show is a success (1), missing memory is
// a failure (0).
TEST(K18Rule, AnEmptyListOrNoBinsShowNothing) {
  const FeatureAmounts none{};
  const uint8_t params[8] = {};
  FakeRuleSeam empty({}, 0);
  // The rule tests the used count before anything else, so no work memory may have been requested.
  empty.used = 0;
  FakeAnalyzerWindow window;
  EXPECT_EQ(RunK18(empty.Call(params, none, none), empty, window), 1);
  EXPECT_EQ(empty.workRequests, 0);
  FakeRuleSeam noBins({MakeNote(0, 60, 100, 10, 0)}, 100);
  // Refuses the request for the bins. It comes before the lock, so the list must stay unlocked.
  noBins.refuseWorkRequest = 1;
  EXPECT_EQ(RunK18(noBins.Call(params, none, none), noBins, window), 0);
  EXPECT_EQ(noBins.lockCalls, 0);
  // Both calls share this window, so the count covers both.
  EXPECT_EQ(window.shown, 0);
}

}  // namespace
}  // namespace qv
