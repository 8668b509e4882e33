/*
 * Counts one property of a part into bins and scales them to shares. CountHistogram clears the
 * bins and picks a counting loop, which adds 1 per item or a weight by time and returns the total
 * that NormaliseHistogram then divides by. The loops stop only at the end record, so the list must
 * have one, and its time serves as the part's length. Bins and total must be in the same measure,
 * either ticks or units, or the shares come out wrong.
 */
#include "k18_histograms.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int kLastBin = kHistogramBins - 1;
constexpr int kMostChordNotes = 15;

// Values outside the range gather in the edge bins: 200 goes to bin 127, -5 to bin 0.
int Capped(int64_t value) { return int(std::clamp<int64_t>(value, 0, kLastBin)); }

// Every note adds 1, or its weight by time, to its bin.
template <typename BinOf, typename WeightOf>
int64_t CountNotes(const HistogramInput& in, bool byTime, HistogramBins& bins, BinOf binOf, WeightOf weightOf) {
  int64_t counted = 0;
  const EventRecord* r = in.records;
  for (; !r->isEnd(); ++r) {
    if (!r->isNote()) continue;
    const int bin = binOf(*r);
    bins[size_t(bin)] += byTime ? weightOf(*r, bin) : 1;
    ++counted;
  }
  // r now stands on the end record. Notes sounding together each add their full length, so the
  // bins may add up to more than this total.
  return byTime ? int64_t(r->time()) : counted;
}

// Records of one kind: by time each holds its bin until the next of the
// kind, the last until the end record.
template <typename IsKind, typename BinOf>
int64_t CountHeld(const HistogramInput& in, bool byTime, HistogramBins& bins, IsKind isKind, BinOf binOf) {
  int64_t counted = 0;
  const EventRecord* held = nullptr;
  const EventRecord* r = in.records;
  for (; !r->isEnd(); ++r) {
    if (!isKind(*r)) continue;
    if (!byTime) {
      bins[size_t(binOf(*r))] += 1;
    } else if (held) {
      // The stretch belongs to the earlier record's value, which is why held moves on only
      // afterwards. With records at 0 and 960 and the end at 1920, each gets 960 ticks; time
      // before the first record goes to no bin.
      bins[size_t(binOf(*held))] += int64_t(r->time()) - held->time();
    }
    held = r;
    ++counted;
  }
  if (!byTime) return counted;
  if (held) bins[size_t(binOf(*held))] += int64_t(r->time()) - held->time();
  return r->time();
}

// A chord: a note and every later note starting before it ends.
int64_t CountChords(const HistogramInput& in, bool byTime, HistogramBins& bins) {
  int64_t groups = 0;
  const EventRecord* r = in.records;
  while (!r->isEnd()) {
    if (!r->isNote()) {
      ++r;
      continue;
    }
    // The first note alone sets the end; later notes do not extend the chord. The inner loop stops
    // at the first record at or past it, so the records must be in time order.
    const int64_t end = int64_t(r->time()) + r->duration();
    int size = 1;
    int64_t average = r->duration();
    const EventRecord* last = r;
    for (const EventRecord* n = r + 1; !n->isEnd() && n->time() < end; ++n) {
      if (!n->isNote()) continue;
      ++size;
      // A running halving, not a true mean, so later notes weigh more: 96, 48 and 24 give 72, then
      // 48.
      average = (n->duration() + average) >> 1;
      last = n;
    }
    const int bin = std::min(size, kMostChordNotes);
    bins[size_t(bin)] += byTime ? average / in.unit : 1;
    ++groups;
    // Continues after the chord's last note, so each note belongs to one chord only. A note with
    // none starting inside it counts as a chord of size 1.
    r = last + 1;
  }
  return byTime ? int64_t(r->time()) / in.unit : groups;
}

// How far the next note starting within a note's length overlaps it.
int64_t CountOverlaps(const HistogramInput& in, bool byTime, HistogramBins& bins) {
  int64_t counted = 0;
  const EventRecord* r = in.records;
  for (; !r->isEnd(); ++r) {
    if (!r->isNote()) continue;
    const int64_t end = int64_t(r->time()) + r->duration();
    int64_t overlap = 0;
    for (const EventRecord* n = r + 1; !n->isEnd() && n->time() < end; ++n) {
      if (!n->isNote()) continue;
      // Only the first such note is looked at. A note from 0 to 96 and one at 72 lasting 48
      // overlap by min(48, 24) = 24 ticks, which is bin 4 at a unit of 6.
      overlap = std::min<int64_t>(n->duration(), end - n->time());
      break;
    }
    if (overlap == 0) continue;
    const int bin = Capped(overlap / in.unit);
    bins[size_t(bin)] += byTime ? bin : 1;
    ++counted;
  }
  return byTime ? int64_t(r->time()) / in.unit : counted;
}

// By records, notes by channel and every other channel record by its
// status; by time, notes only.
int64_t CountChannels(const HistogramInput& in, bool byTime, HistogramBins& bins) {
  if (byTime)
    return CountNotes(
        in, true, bins, [](const EventRecord& n) { return int(n.channel()); },
        [](const EventRecord& n, int) { return int64_t(n.duration()); });
  int64_t counted = 0;
  for (const EventRecord* r = in.records; !r->isEnd(); ++r) {
    if (r->isNote()) {
      bins[r->channel()] += 1;
    } else if (r->status >= 0x81 && r->status <= 0xFE) {
      // The low four bits are the channel counted from 0: 0xB3 goes to bin 3, which ShapeOf's
      // offset shows as 4.
      bins[r->status & 0x0F] += 1;
    } else {
      continue;
    }
    ++counted;
  }
  return counted;
}

int64_t NoteDuration(const EventRecord& note, int) { return note.duration(); }
// Weighs a note by its length in whole units, so one capped into bin 127 adds just 127.
int64_t BinItself(const EventRecord&, int bin) { return bin; }

}  // namespace

// Step and offset undo the reduction made in CountHistogram and must change with it: a tempo value
// of 121 is halved into bin 60 and shown as 120.
HistogramShape ShapeOf(int type) {
  switch (type) {
    case HistogramChords:
    case HistogramPriority:
      return {16, 1, 0};
    case HistogramChannel:
      return {16, 1, 1};
    case HistogramTempo:
      return {kHistogramBins, 2, 0};
    case HistogramWheel:
      return {kHistogramBins, 4, kWheelMin};
    default:
      return {kHistogramBins, 1, 0};
  }
}

int64_t CountHistogram(int type, bool byTime, const HistogramInput& in, HistogramBins& bins) {
  // Also covers an unknown type, which leaves empty bins and a total of 0.
  bins.fill(0);
  const auto controller = [](uint8_t number) {
    // Captures number by value, since the returned test outlives this call.
    return [number](const EventRecord& r) { return r.isController(number); };
  };
  const auto value = [](const EventRecord& r) { return Capped(r.data2); };
  switch (type) {
    case HistogramNotes:
      return CountNotes(in, byTime, bins, [](const EventRecord& n) { return int(n.status); }, NoteDuration);
    case HistogramDuration:
      // By time the bins hold units, so the total in ticks is divided too: with a unit of 6, a
      // note of 24 ticks adds 4, and a part of 384 ticks counts as 64.
      return CountNotes(in, byTime, bins, [&](const EventRecord& n) { return Capped(n.duration() / in.unit); },
                        BinItself) /
             (byTime ? in.unit : 1);
    case HistogramChords:
      return CountChords(in, byTime, bins);
    case HistogramCross:
      return CountOverlaps(in, byTime, bins);
    case HistogramTempo:
      return CountHeld(in, byTime, bins, [](const EventRecord& r) { return r.isMeta(MetaTempo); },
                       [](const EventRecord& r) { return r.data2 >> 1; });
    case HistogramVelocity:
      return CountNotes(in, byTime, bins, [](const EventRecord& n) { return Capped(n.data1); }, NoteDuration);
    case HistogramExpression:
      return CountHeld(in, byTime, bins, controller(in.expressionController), value);
    case HistogramWheel:
      return CountHeld(in, byTime, bins, [](const EventRecord& r) { return r.isWheel(); },
                       [](const EventRecord& r) { return (ReadWheelValue(r) - kWheelMin) >> 2; });
    case HistogramModulation:
      return CountHeld(in, byTime, bins, controller(kModulationController), value);
    case HistogramPanning:
      return CountHeld(in, byTime, bins, controller(kPanController), value);
    case HistogramProgram:
      return CountHeld(in, byTime, bins, [](const EventRecord& r) { return (r.status & 0xF0) == kProgramStatus; },
                       [](const EventRecord& r) { return Capped(r.data1); });
    case HistogramChannel:
      return CountChannels(in, byTime, bins);
    case HistogramPriority:
      return CountNotes(in, byTime, bins, [](const EventRecord& n) { return int(n.priority()); }, NoteDuration);
    default:
      return 0;
  }
}

void NormaliseHistogram(HistogramBins& bins, int64_t normaliser) {
  if (normaliser == 0) return;
  // Multiplying first keeps the fraction: 3 of 8 gives 3750. The cap matters where overlapping
  // notes fill one bin beyond the part's length.
  for (int64_t& bin : bins) bin = std::min<int64_t>(bin * 10000 / normaliser, 10000);
}

// 96 ticks give 6 and 480 give 30. Read as signed, resolutions from 0x8000 up turn negative and
// end at 1, as do those below 32; the counts divide by this, so it must not be 0.
int32_t HistogramUnit(uint16_t ticksPerQuarter) { return std::max(int32_t(int16_t(ticksPerQuarter)) >> 4, 1); }

}  // namespace qv
