// The merge on groups larger than any fixed limit.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "merge_same_key_notes.h"

namespace qv {
namespace {

std::vector<EventRecord> Merged(std::vector<EventRecord> records, bool& deleted) {
  std::vector<int32_t> links(MergeLinkBytes(records.size()) / sizeof(int32_t));
  deleted = MergeSameKeyNotes(records.data(), records.size(), 120, links.data());
  std::vector<EventRecord> kept;
  for (const EventRecord& r : records)
    if (!r.isDeleted()) kept.push_back(r);
  return kept;
}

TEST(MergeSameKeyNotes, TwoHundredNotesStartingTogetherLeaveTheFirst) {
  std::vector<EventRecord> records;
  for (int k = 0; k < 200; ++k) records.push_back(MakeNote(100, 60, uint8_t(k % 100 + 1), 10, 0));
  records.push_back(MakeNote(100, 62, 50, 10, 0));
  bool deleted = false;
  const std::vector<EventRecord> kept = Merged(records, deleted);
  EXPECT_TRUE(deleted);
  const std::vector<EventRecord> expected = {MakeNote(100, 60, 1, 10, 0), MakeNote(100, 62, 50, 10, 0)};
  EXPECT_EQ(kept, expected);
}

TEST(MergeSameKeyNotes, ALongNoteOverAThousandNotesIsCutBeforeTheFirstThatStays) {
  // A note 60000 ticks long, and 1000 notes of its key every 30 ticks from
  // 5: the one at 5 competes with offset 5 against 0 and goes; the one at
  // 35 stays, and the long note ends at 34. Each later note, 30 long, ends
  // where the next one starts and so forms no group.
  std::vector<EventRecord> records = {MakeNote(0, 60, 100, 60000, 0)};
  for (int k = 0; k < 1000; ++k) records.push_back(MakeNote(uint32_t(5 + 30 * k), 60, 90, 30, 0));
  bool deleted = false;
  const std::vector<EventRecord> kept = Merged(records, deleted);
  EXPECT_TRUE(deleted);
  ASSERT_EQ(kept.size(), 1000u);
  EXPECT_EQ(kept[0], MakeNote(0, 60, 100, 34, 0));
  for (size_t k = 1; k < kept.size(); ++k) EXPECT_EQ(kept[k], MakeNote(uint32_t(5 + 30 * k), 60, 90, 30, 0)) << k;
}

TEST(MergeSameKeyNotes, NotesOfOtherKeysAndOtherRecordsAreNoMembers) {
  const std::vector<EventRecord> records = {MakeNote(0, 60, 100, 100, 0), MakeController(5, 0, 60, 1),
                                            MakeNote(5, 61, 100, 10, 0), MakeNote(10, 60, 90, 10, 3)};
  bool deleted = false;
  const std::vector<EventRecord> kept = Merged(records, deleted);
  EXPECT_TRUE(deleted);
  const std::vector<EventRecord> expected = {records[0], records[1], records[2]};
  EXPECT_EQ(kept, expected);
}

}  // namespace
}  // namespace qv
