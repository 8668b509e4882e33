#pragma once
// What a rule leaves of a note near the last tick a record's time holds,
// lengthened past it: the note held to end there, the end record there, and
// nothing placed before the note's time by a wrapped record time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record.h"
#include "event_record_printing.h"

namespace qvtest {

inline void ExpectHeldAtTheLatestTime(const std::vector<qv::EventRecord>& records, const qv::EventRecord& heldNote) {
  for (const qv::EventRecord& r : records) EXPECT_GE(r.time(), heldNote.time()) << ::testing::PrintToString(r);
  const auto note = std::find_if(records.begin(), records.end(), [](const qv::EventRecord& r) { return r.isNote(); });
  ASSERT_NE(note, records.end());
  EXPECT_EQ(*note, heldNote);
  EXPECT_EQ(records.back(), qv::MakeMeta(qv::kLatestRecordTime, qv::MetaEnd, 0));
}

}  // namespace qvtest
