#include "thinning_pass.h"

#include <cstdlib>

#include "event_list_tidying.h"

namespace qv {
namespace {

// Farther from every value than any step, so that each channel's first
// record of a kind always stays.
constexpr int kNoPreviousValue = 10000;

struct PreviousValues {
  int values[kChannelCount];
  PreviousValues() {
    for (int& v : values) v = kNoPreviousValue;
  }
  int& of(const EventRecord& r) { return values[r.status & 0x0F]; }
};

// Expression and pan: a value stays when it moved by the step or more.
bool KeepLevel(int value, int& previous, int32_t step) {
  if (std::abs(value - previous) < step) return false;
  previous = value;
  return true;
}

// The wheel snaps once to the centre when it comes back within the step of
// it, and never repeats a value.
bool KeepWheel(EventRecord& r, int& previous, int32_t step) {
  const int v = ReadWheelValue(r);
  if (v != 0 && std::abs(v) < step) {
    if (previous == 0) return false;
    WriteWheelValue(r, 0);
    previous = 0;
    return true;
  }
  if (v != 0 && std::abs(v - previous) < step) return false;
  if (v == previous) return false;
  previous = v;
  return true;
}

// Modulation: a return to 0 always stays; a value never repeats.
bool KeepModulation(int value, int& previous, int32_t step) {
  if (value != 0 && std::abs(value - previous) < step) return false;
  if (value == previous) return false;
  previous = value;
  return true;
}

}  // namespace

void ThinControllerData(EventRecord* list, int32_t& used, const ThinningPair (&settings)[5],
                        uint8_t expressionController) {
  const ThinningPair& expression = settings[ThinExpression];
  const ThinningPair& wheel = settings[ThinWheel];
  const ThinningPair& modulation = settings[ThinModulation];
  const ThinningPair& pan = settings[ThinPan];
  if (!expression.enabled && !wheel.enabled && !modulation.enabled && !pan.enabled) return;

  PreviousValues expressionBefore, wheelBefore, modulationBefore, panBefore;
  bool anythingDeleted = false;
  const int32_t count = used / int32_t(sizeof(EventRecord));
  for (int32_t i = 0; i < count && !list[i].isEnd(); ++i) {
    EventRecord& r = list[i];
    bool keep = true;
    // The expression controller is expression before anything else, even
    // when it is 1 or 10.
    if (r.isController(expressionController)) {
      if (expression.enabled) keep = KeepLevel(r.data2, expressionBefore.of(r), expression.step);
    } else if (r.isWheel()) {
      if (wheel.enabled) keep = KeepWheel(r, wheelBefore.of(r), wheel.step);
    } else if (r.isController(kModulationController)) {
      if (modulation.enabled) keep = KeepModulation(r.data2, modulationBefore.of(r), modulation.step);
    } else if (r.isController(kPanController)) {
      if (pan.enabled) keep = KeepLevel(r.data2, panBefore.of(r), pan.step);
    }
    if (!keep) {
      r.markDeleted();
      anythingDeleted = true;
    }
  }
  if (anythingDeleted) SqueezeDeleted(list, used);
}

}  // namespace qv
