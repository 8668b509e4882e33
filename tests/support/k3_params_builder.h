#pragma once
// Pair-run parameter blocks for tests: every value word neutral, no zone,
// and a search for trills of whole tones on one channel: rising pairs of 2
// semitones, 60 ticks inside a pair and 120 from pair to pair at 120 ticks
// per quarter (8 and 16 sixteenths), lead and answer moves of 0, runs of
// two pairs (count 2 to 3), level 8.
#include <cstring>
#include <vector>

#include "event_record.h"
#include "k3_rule.h"

namespace qvtest {

inline qv::K3Params TrillParams() {
  qv::K3Params p;
  std::memset(&p, 0, sizeof p);
  p.level = 8;
  p.countMin = 2;
  p.countMax = 3;
  p.intervalMin = 2;
  p.intervalMax = 2;
  p.pairGapMin = 16;
  p.pairGapMax = 16;
  p.gapMin = 8;
  p.gapMax = 8;
  for (int16_t* percent : {&p.fadeInTempo, &p.fadeInVelocity, &p.middleTempo, &p.middleVelocity, &p.fadeOutTempo,
                           &p.fadeOutVelocity, &p.oddTempo, &p.oddVelocity, &p.oddDuration, &p.evenTempo,
                           &p.evenVelocity, &p.evenDuration})
    *percent = 100;
  p.middlePosition = 50;
  p.allowRising = 1;
  return p;
}

// The same search for pairs of quarter notes: 120 ticks inside a pair, 240
// from pair to pair.
inline qv::K3Params QuarterPairParams() {
  qv::K3Params p = TrillParams();
  p.gapMin = p.gapMax = 16;
  p.pairGapMin = p.pairGapMax = 32;
  return p;
}

// Two such pairs of 120-tick notes on channel 0, keys 60, 62, 60, 62: a run
// 480 ticks long.
inline std::vector<qv::EventRecord> QuarterPairs(uint8_t velocity) {
  std::vector<qv::EventRecord> notes;
  for (uint32_t k = 0; k < 4; ++k) notes.push_back(qv::MakeNote(k * 120, uint8_t(60 + 2 * (k % 2)), velocity, 120, 0));
  return notes;
}

// Blocks that set every value to work, for the fuzz target's seeds and the
// benchmark: alternating values over trills with every zone, and a wider
// search in both directions with scaled values and the stamp.
inline std::vector<qv::K3Params> VariedPairParams() {
  qv::K3Params trills = TrillParams();
  trills.countMax = 5;
  trills.oddTempo = 110;
  trills.evenTempo = 95;
  trills.oddVelocity = 120;
  trills.evenVelocity = 80;
  trills.oddWheel = 20;
  trills.evenWheel = -10;
  trills.oddDuration = 90;
  trills.evenDuration = 150;
  trills.fadeInLength = 30;
  trills.fadeInTempo = 80;
  trills.fadeInVelocity = 60;
  trills.fadeInWheel = -40;
  trills.middleWidth = 40;
  trills.middleTempo = 120;
  trills.middleVelocity = 130;
  trills.middleWheel = 30;
  trills.fadeOutLength = 30;
  trills.fadeOutTempo = 70;
  trills.fadeOutVelocity = 50;
  trills.fadeOutWheel = 25;

  qv::K3Params wide = trills;
  wide.mark = 1;
  wide.countMin = 3;
  wide.countMax = 40;
  wide.intervalMin = 0;
  wide.intervalMax = 12;
  wide.leadMoveMax = 12;
  wide.answerMoveMax = 12;
  wide.pairGapMin = 0;
  wide.pairGapMax = 64;
  wide.gapMin = 0;
  wide.gapMax = 32;
  wide.allowFalling = 1;
  wide.noWidening = 1;
  wide.lengthScaled = 1;
  wide.middlePosition = 30;
  return {trills, wide};
}

}  // namespace qvtest
