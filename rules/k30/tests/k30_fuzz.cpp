// Rule 30's algorithm over drawn parameter blocks and event lists; its mask
// window, when the block asks for it, is shown and closed at once.
#include "k30_params_builder.h"
#include "k30_rule.h"
#include "rule_fuzz.h"

namespace {

class ClosedMaskWindow final : public qv::MaskWindow {
 public:
  void Show(const void*, const qv::K30Params&, const qv::KeyHistogram&) override {}
};

int32_t RunWithClosedWindow(const qv::RuleCall& call, qv::RuleSeam& seam) {
  ClosedMaskWindow window;
  return qv::RunK30(call, seam, window);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() {
  qv::K30Params every = qvtest::QuietK30Params();
  every.trimEnable = 1;
  every.trimMax = 10;
  for (int key = 36; key < 80; ++key) {
    every.maskMin[key] = 0;
    every.maskMax[key] = 100;
  }
  every.maskThreshold = 50;
  every.octaveGroup = every.lengthGroup = every.grooveGroup = 8;
  every.grooveMarkers = 1;
  every.polyphonyEnable = every.octaveEnable = every.lengthEnable = every.grooveEnable = 1;
  every.densityEnable = every.patternEnable = 1;
  every.gridTolerance = 2;
  for (int cell = 0; cell < qv::kPatternCells; cell += 12) every.patterns[0][cell] = 1;
  every.patternTriplet[1] = 1;
  for (int cell = 0; cell < qv::kPatternCells; cell += 8) every.patterns[1][cell] = 1;
  every.patternThreshold = 50;
  qv::K30Params shown = every;
  shown.showMask = 1;
  return RuleSeeds<qv::K30Params>({every, shown, qvtest::QuietK30Params()});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K30Params>(data, size, RunWithClosedWindow);
}
