/*
 * Writes marker notes behind the list's end record, one at a time or in a run that stops at the
 * first failure.
 */
#include "k30_markers.h"

namespace qv {

namespace {
constexpr int64_t kLastRecordTime = 0xFFFFFF;
constexpr uint8_t kMarkerVelocity = 1;
}  // namespace

bool MarkerWriter::Append(int64_t time, int key) {
  // Skipping counts as success, because false would end all the analyses.
  if (time < 0 || time + duration_ > kLastRecordTime) return true;
  return list_.AppendEvent(MakeNote(uint32_t(time), uint8_t(key), kMarkerVelocity, duration_, 0));
}

bool MarkerWriter::AppendEach(int64_t time, int32_t eighth, int count, int key) {
  for (int j = 0; j < count; ++j)
    if (!Append(time + int64_t(j) * eighth, key)) return false;
  return true;
}

}  // namespace qv
