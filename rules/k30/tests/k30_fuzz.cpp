// Rule 30's algorithm over drawn parameter blocks and event lists: besides
// the contract, it changes no record of the list and appends only marker
// notes; the window it would show gets shares that add up to 100 at most.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "k30_params_builder.h"
#include "k30_rule.h"
#include "rule_fuzz.h"

namespace {

class CheckedMaskWindow final : public qv::MaskWindow {
 public:
  void Show(const void*, const qv::K30Params&, const qv::KeyHistogram& shares) override {
    QV_FUZZ_CHECK(std::all_of(shares.begin(), shares.begin() + 16, [](int32_t share) { return share == 0; }));
    QV_FUZZ_CHECK(std::all_of(shares.begin(), shares.end(), [](int32_t share) { return share >= 0; }));
    QV_FUZZ_CHECK(std::accumulate(shares.begin(), shares.end(), 0) <= 100);
  }
};

int32_t RunWithCheckedWindow(const qv::RuleCall& call, qv::RuleSeam& seam) {
  CheckedMaskWindow window;
  return qv::RunK30(call, seam, window);
}

bool IsMarker(const qv::EventRecord& r) { return r.isNote() && r.status < 16 && r.data1 == 1 && r.byte7 == 0; }

// The list before, its end record aside, is in order within the list after;
// everything else after is a marker.
void AppendsOnlyMarkers(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  size_t kept = 0;
  for (size_t i = 0; i + 1 < after.size(); ++i) {
    if (kept + 1 < before.size() && std::memcmp(&after[i], &before[kept], sizeof after[i]) == 0)
      ++kept;
    else
      QV_FUZZ_CHECK(IsMarker(after[i]));
  }
  QV_FUZZ_CHECK(kept + 1 == before.size());
}

std::vector<qv::K30Params> VariedK30Params() {
  qv::K30Params all = qvtest::QuietK30Params();
  all.polyphonyEnable = all.octaveEnable = all.lengthEnable = 1;
  all.grooveEnable = all.densityEnable = all.patternEnable = 1;
  all.octaveGroup = all.lengthGroup = all.grooveGroup = all.grooveMarkers = 1;
  all.maskThreshold = 0;
  all.showMask = 1;
  qv::K30Params trimmed = all;
  trimmed.trimEnable = 1;
  trimmed.trimMax = 20;
  trimmed.octaveGroup = 4;
  trimmed.grooveGroup = 8;
  trimmed.grooveMarkers = 3;
  trimmed.gridTolerance = 3;
  trimmed.maskThreshold = 50;
  for (int key = 36; key < 50; ++key) trimmed.maskMin[key] = 10, trimmed.maskMax[key] = 60;
  for (int p = 0; p < qv::kPatternCount; ++p) {
    trimmed.patterns[p][p % 8] = trimmed.patterns[p][(p + 4) % 16] = 1;
    trimmed.patternTriplet[p] = int16_t(p % 3 == 0);
  }
  trimmed.patternThreshold = 60;
  // Groups of eight eighths, the whole mask open, triplet and straight
  // patterns of a cell every half beat or so.
  qv::K30Params grouped = qvtest::QuietK30Params();
  grouped.trimEnable = 1;
  grouped.trimMax = 10;
  for (int key = 36; key < 80; ++key) grouped.maskMin[key] = 0, grouped.maskMax[key] = 100;
  grouped.maskThreshold = 50;
  grouped.octaveGroup = grouped.lengthGroup = grouped.grooveGroup = 8;
  grouped.grooveMarkers = 1;
  grouped.polyphonyEnable = grouped.octaveEnable = grouped.lengthEnable = grouped.grooveEnable = 1;
  grouped.densityEnable = grouped.patternEnable = 1;
  grouped.gridTolerance = 2;
  for (int cell = 0; cell < qv::kPatternCells; cell += 12) grouped.patterns[0][cell] = 1;
  grouped.patternTriplet[1] = 1;
  for (int cell = 0; cell < qv::kPatternCells; cell += 8) grouped.patterns[1][cell] = 1;
  grouped.patternThreshold = 50;
  return {qvtest::QuietK30Params(), all, trimmed, grouped};
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(VariedK30Params()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<qv::K30Params>(data, size, RunWithCheckedWindow, AppendsOnlyMarkers);
}
