// Rule 34's algorithm over drawn lists and calls: it never appends, and the
// only records it removes are merged notes.
#include <algorithm>

#include "k34_rule.h"
#include "rule_fuzz.h"

namespace {

int32_t RunRule(const qv::RuleCall& call, qv::RuleSeam& seam) { return qv::RunK34(call, seam); }

void RemovesOnlyNotes(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after) {
  const auto kept = [](const std::vector<qv::EventRecord>& list) {
    return std::count_if(list.begin(), list.end(),
                         [](const qv::EventRecord& r) { return !r.isNote() && !r.isDeleted(); });
  };
  QV_FUZZ_CHECK(after.size() <= before.size());
  QV_FUZZ_CHECK(kept(after) == kept(before));
}

}  // namespace

// Its parameter block is read for its first word only.
std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds(std::vector<uint32_t>{0, 0x12345678}); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qvfuzz::FuzzRule<uint32_t>(data, size, RunRule, RemovesOnlyNotes);
}
