#pragma once
// The sine zones laid over one stretch of the list (a phrase, a span, a
// run): velocity, tempo and wheel each in the order fade-in, middle,
// fade-out. Every zone stays inside the stretch; the tempo or wheel that a
// fade-out, or a zone cut short at e0, leaves behind is restored at e0.
#include <cstddef>
#include <cstdint>

#include "appended_curve_records.h"
#include "rule_list.h"
#include "zone_geometry.h"

namespace qv {

// The records and values of the stretch from s0 to e0. Records appended
// meanwhile lie behind the end record: indexes stay valid.
struct Stretch {
  size_t firstRecord;  // the first record whose time is s0
  size_t lastNote;     // the velocity fade-out walks back from here
  int64_t s0;
  int64_t e0;
  uint8_t channel;     // of the wheel records appended
  // The unscaled values at s0 (also what the look-ups before a zone fall
  // back to) and at e0 (what the restores write).
  int32_t tempoAtStart;
  int32_t wheelAtStart;
  int32_t tempoAtEnd;
  int32_t wheelAtEnd;
};

// The effective values of one feature's three zones: percent, or wheel
// offset; 100 (percent) or 0 (offset) leaves the zone out.
struct ZoneTargets {
  int16_t fadeIn;
  int16_t middle;
  int16_t fadeOut;
};

// Whether the tempo and wheel middle zones end with a restore of the
// unscaled value at their end (one that reaches past e0 is restored at e0
// like the other zones).
enum class MiddleRestore : bool { No = false, Yes = true };

class StretchZones {
 public:
  // step: the grid of the tempo and wheel walks, 0 or less leaves them out.
  // The appended records of this call (or pass) take part in the look-ups.
  StretchZones(RuleList& list, const Stretch& stretch, const SineZones& zones, int32_t step,
               MiddleRestore middleRestore, AppendedCurveRecords& tempos, AppendedCurveRecords& wheels);

  void ShapeVelocities(const ZoneTargets& targets);
  // false: the list was full and is gone.
  bool ShapeTempo(const ZoneTargets& targets);
  bool ShapeWheel(const ZoneTargets& targets);

 private:
  struct Feature;
  bool ShapeCurveKind(const Feature& feature, const ZoneTargets& targets);
  bool RestoreAtEnd(const Feature& feature);

  RuleList& list_;
  const Stretch& stretch_;
  const SineZones& zones_;
  const int32_t step_;
  const MiddleRestore middleRestore_;
  AppendedCurveRecords& tempos_;
  AppendedCurveRecords& wheels_;
};

}  // namespace qv
