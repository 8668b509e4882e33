// Rule 18 over drawn event lists: its dialog shows every histogram both
// ways and reads out every bar, and the list comes back as it went in.
#include <cstring>

#include "k18_rule.h"
#include "rule_fuzz.h"

namespace {

// The rule reads no parameter block.
struct NoParams {
  uint8_t unused;
};

class EveryHistogramWindow final : public qv::AnalyzerWindow {
 public:
  void Show(const void*, qv::AnalyzerView& view) override {
    const qv::AnalyzerFrame frame{10, 10, 300, 200};
    for (int type = 0; type < qv::kHistogramTypes; ++type) {
      for (bool byTime : {false, true}) {
        view.Refresh(type, byTime, frame);
        view.PaintBars();
        for (int x = frame.left - 1; x <= frame.left + frame.width; x += 31) view.ReadOutAt(x);
      }
    }
  }
};

int32_t RunWithEveryHistogram(const qv::RuleCall& call, qv::RuleSeam& seam) {
  EveryHistogramWindow window;
  return qv::RunK18(call, seam, window);
}

void ChangesNothing(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  QV_FUZZ_CHECK(before.size() == after.size() &&
                std::memcmp(before.data(), after.data(), before.size() * sizeof(qv::EventRecord)) == 0);
}

}  // namespace

std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds<NoParams>({NoParams{}}); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<NoParams>(data, size, RunWithEveryHistogram, ChangesNothing);
}
