#pragma once
// The analyser's thirteen histograms of one property of the part, counted
// by records ("By Enrollment") or weighted by time ("By Time"), and their
// normalisation to hundredths of a percent. Counted in 64 bits: a bin
// weighted by time passes 32 bits long before the product with 10000 does.
#include <array>
#include <cstdint>

#include "event_record.h"

namespace qv {

inline constexpr int kHistogramTypes = 13;
inline constexpr int kHistogramBins = 128;

enum HistogramType : int {
  HistogramNotes,
  HistogramDuration,
  HistogramChords,
  HistogramCross,
  HistogramTempo,
  HistogramVelocity,
  HistogramExpression,
  HistogramWheel,
  HistogramModulation,
  HistogramPanning,
  HistogramProgram,
  HistogramChannel,
  HistogramPriority,
};

using HistogramBins = std::array<int64_t, kHistogramBins>;

struct HistogramShape {
  int binCount;  // 128 or 16
  int step;      // the value shown for bin i: i * step + offset
  int offset;
};

HistogramShape ShapeOf(int type);

struct HistogramInput {
  const EventRecord* records;  // up to and including the end record
  uint8_t expressionController;
  int32_t unit;  // a sixty-fourth note in ticks, at least 1
};

// Fills bins (cleared first) and returns the normaliser: the records or
// chords counted, or by time the part's length (in units for durations,
// chords and overlaps).
int64_t CountHistogram(int type, bool byTime, const HistogramInput& input, HistogramBins& bins);

// Each bin as hundredths of a percent of the normaliser, at most 10000; a
// normaliser of 0 leaves the bins as they are.
void NormaliseHistogram(HistogramBins& bins, int64_t normaliser);

// A sixty-fourth note at the resolution, at least 1 tick.
int32_t HistogramUnit(uint16_t ticksPerQuarter);

}  // namespace qv
