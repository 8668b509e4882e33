/*
 * Checks the per-note curve functions and the same-key cut against tables of values worked out by
 * hand. A curve row is expanded to a full curve, joined with its strength and sent to the one
 * function it names; a cut row becomes a list closed by an end record. The results are compared as
 * exact integers, so a change of rounding, neutral value or clamp shows up as a failing row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record_printing.h"
#include "per_note_curves.h"
#include "same_key_cut.h"

namespace qv {
namespace {

// Selects the function under test. Pan, Modulation and Wheel add an offset to the value;
// Expression, DurationPercent and VelocityNote scale it by a percentage; Timing gives an offset
// alone.
enum class Function { Pan, Expression, Modulation, Wheel, Timing, DurationPercent, VelocityNote };

// Strength is a percentage of the entry's distance from neutral: pan entry 96 is 32 above 64, half
// of that is 16, and 64 + 16 = 80.
struct CurveCase {
  const char* name;
  Function function;
  std::vector<int16_t> entries;  // entries 0, 1, ...; the rest repeat the last
  int32_t strength;
  int32_t value;
  int64_t position;
  int64_t span;
  int32_t expected;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class PerNoteCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(PerNoteCurve, GivesTheValueWorkedOutByHand) {
  const CurveCase& c = GetParam();
  int16_t entries[kCurveLength];
  // Entries past the row's last repeat it, so {96} makes a flat curve on which the position does
  // not matter. A row needs at least one entry, or size() - 1 would wrap around.
  for (int i = 0; i < kCurveLength; ++i) entries[i] = c.entries[std::min<size_t>(size_t(i), c.entries.size() - 1)];
  const ShapingCurve curve{entries, c.strength};
  int32_t result = 0;
  switch (c.function) {
    case Function::Pan:
      result = EnvelopePan(curve, c.value, c.position, c.span);
      break;
    case Function::Expression:
      // Expression is scaled, not shifted: entry 140 on a value of 50 adds 40 percent, which is
      // 20, and gives 70.
      result = EnvelopeExpression(curve, c.value, c.position, c.span);
      break;
    case Function::Modulation:
      result = EnvelopeModulation(curve, c.value, c.position, c.span);
      break;
    case Function::Wheel:
      // The entry is an offset stored 256 high: 356 on a value of -20 gives -20 + 100 = 80.
      result = EnvelopeWheel(curve, c.value, c.position, c.span);
      break;
    case Function::Timing:
      // CurveTiming takes no value, so its rows leave that column at 0. Entry 75 is 11 above the
      // neutral 64; entry 65 at strength 50 makes half a tick, which is dropped.
      result = CurveTiming(curve, c.position, c.span);
      break;
    case Function::DurationPercent:
      // Entry 0 at strength 200 would take 100 down to -100, and the row expects 1; a duration
      // that is 0 to begin with stays 0.
      result = CurveDurationPercent(curve, c.value, c.position, c.span);
      break;
    case Function::VelocityNote:
      result = CurveVelocityNote(curve, c.value, c.position, c.span);
      break;
  }
  EXPECT_EQ(result, c.expected);
}

// Expression and wheel over 256 ticks interpolate over w = 2 ticks between
// entries: at position 1 halfway from entry 0 to entry 1, at 2 on entry 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PerNoteCurve,
    ::testing::Values(
        CurveCase{"expression on entry 0", Function::Expression, {100, 140, 100}, 100, 100, 0, 256, 100},
        CurveCase{"expression halfway: g 20", Function::Expression, {100, 140, 100}, 100, 100, 1, 256, 120},
        CurveCase{"expression on entry 1: g 40", Function::Expression, {100, 140, 100}, 100, 50, 2, 256, 70},
        CurveCase{"expression from entry 1 down: g 20", Function::Expression, {100, 140, 100}, 100, 100, 3, 256, 120},
        CurveCase{"expression unblended over 128 ticks", Function::Expression, {100, 140, 100}, 100, 50, 1, 128, 70},
        CurveCase{"expression at half strength", Function::Expression, {100, 140, 100}, 50, 100, 2, 256, 120},
        CurveCase{"expression clamped at 127", Function::Expression, {100, 140, 100}, 100, 120, 2, 256, 127},
        CurveCase{"wheel halfway: g 50", Function::Wheel, {256, 356, 256}, 100, 0, 1, 256, 50},
        CurveCase{"wheel on entry 1 from -20", Function::Wheel, {256, 356, 256}, 100, -20, 2, 256, 80},
        CurveCase{"wheel clamped at 255", Function::Wheel, {256, 356, 256}, 100, 200, 2, 256, 255},
        CurveCase{"wheel down, clamped at -256", Function::Wheel, {0}, 200, 0, 5, 60, -256},
        CurveCase{"pan +32 at half strength", Function::Pan, {96}, 50, 64, 5, 60, 80},
        CurveCase{"pan clamped at 127", Function::Pan, {96}, 100, 120, 5, 60, 127},
        CurveCase{"modulation +20 at 150", Function::Modulation, {20}, 150, 10, 5, 60, 40},
        CurveCase{"modulation clamped at 0", Function::Modulation, {-50}, 100, 10, 5, 60, 0},
        CurveCase{"timing +11", Function::Timing, {75}, 100, 0, 5, 42, 11},
        CurveCase{"timing -64", Function::Timing, {0}, 100, 0, 5, 42, -64},
        CurveCase{"timing of a half tick is none", Function::Timing, {65}, 50, 0, 5, 42, 0},
        CurveCase{"duration 150 percent", Function::DurationPercent, {150}, 100, 100, 5, 60, 150},
        CurveCase{"duration 150 percent at half strength", Function::DurationPercent, {150}, 50, 100, 5, 60, 125},
        CurveCase{"duration below 0 gives 1", Function::DurationPercent, {0}, 200, 100, 5, 60, 1},
        CurveCase{"duration 0 stays 0", Function::DurationPercent, {150}, 100, 0, 5, 60, 0},
        CurveCase{"duration saturates at 65535", Function::DurationPercent, {400}, 400, 60000, 5, 60, 65535},
        CurveCase{"velocity 80 percent", Function::VelocityNote, {80}, 100, 100, 5, 60, 80},
        CurveCase{"velocity 120 percent at half strength", Function::VelocityNote, {120}, 50, 50, 5, 60, 55},
        CurveCase{"velocity clamped at 127", Function::VelocityNote, {150}, 100, 100, 5, 60, 127}));

// The duration is a column of its own because LimitToNextSameKey does not read the length stored
// in the note.
struct CutCase {
  const char* name;
  std::vector<EventRecord> records;  // closed by an end record at 200
  size_t note;
  int32_t duration;
  int32_t expected;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class SameKeyCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(SameKeyCut, EndsTheNoteWhereTheNextOfItsKeyBegins) {
  const CutCase& c = GetParam();
  std::vector<EventRecord> list = c.records;
  list.push_back(MakeMeta(200, MetaEnd, 0));
  EXPECT_EQ(LimitToNextSameKey(list.data(), c.note, c.duration), c.expected);
}

// The first row walks past a controller and key 62 before key 60 at 80 cuts the note. The last
// asks for an end at 250, past the end record at 200, and keeps its 100 ticks: the end record
// stops the walk without cutting.
INSTANTIATE_TEST_SUITE_P(
    Table, SameKeyCut,
    ::testing::Values(
        CutCase{"cut at the next of its key, past another key",
                {MakeNote(0, 60, 100, 100, 0), MakeController(10, 0, 7, 1), MakeNote(50, 62, 100, 10, 0),
                 MakeNote(80, 60, 100, 10, 0)},
                0, 100, 80},
        CutCase{"a note of its key after the end is no cut",
                {MakeNote(0, 60, 100, 60, 0), MakeNote(80, 60, 100, 10, 0)}, 0, 60, 60},
        CutCase{"a note of its key on another channel cuts",
                {MakeNote(0, 60, 100, 60, 0), MakeNote(30, 60, 100, 10, 5)}, 0, 60, 30},
        CutCase{"a note of its key at the same time cuts to 0",
                {MakeNote(0, 60, 100, 60, 0), MakeNote(0, 60, 100, 60, 1)}, 0, 60, 0},
        CutCase{"the last note reaches past the end record", {MakeNote(150, 60, 100, 100, 0)}, 0, 100, 100}));

}  // namespace
}  // namespace qv
