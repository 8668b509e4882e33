#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "event_list_tidying.h"
#include "event_order.h"
#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "rule_frame.h"
#include "rule_list.h"

namespace qv {
namespace {

using qvtest::FakeRuleSeam;

const FeatureAmounts kAmounts = qvtest::AmountsOf(100, 0);

TEST(AppendEvent, CopiesTheRecordBehindTheUsedRecords) {
  // The last argument is the number of spare records: 1 leaves room for exactly one append, 0
  // makes the list full from the start.
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 1);
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  EXPECT_TRUE(list.AppendEvent(MakeController(5, 0, 7, 99)));
  EXPECT_EQ(seam.used, 24);
  // The new record stays at index 2, behind the end record at index 1, although its time is
  // earlier. Appending does not sort; that waits until the list is closed or a sort is asked for.
  EXPECT_EQ(seam.Records()[2], MakeController(5, 0, 7, 99));
  EXPECT_FALSE(list.gone());
}

// Unless GrowWhenFull was called, a full list is not enlarged: the append fails and the whole
// block is given up. The caller has to stop using the list at that point, which gone() tells it.
TEST(AppendEvent, AFullListIsFreedWithItsHandleCleared) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 0);
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  EXPECT_FALSE(list.AppendEvent(MakeController(5, 0, 7, 99)));
  EXPECT_TRUE(seam.freed);
  EXPECT_TRUE(list.gone());
  EXPECT_EQ(seam.used, 16);
}

TEST(AppendEvent, RefusesARecordThatWouldPassTheCapacity) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 0);
  seam.capacity += 4;  // room for half a record only
  // The block grows with the capacity, so it really has 20 bytes. A check that merely asked
  // whether 16 is below 20 would let the record through and write up to byte 24.
  seam.block.resize(size_t(seam.capacity));
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  EXPECT_FALSE(list.AppendEvent(MakeController(5, 0, 7, 99)));
  EXPECT_TRUE(seam.freed);
  EXPECT_EQ(seam.used, 16);
}

TEST(AppendEvent, GrowingAFullListDoublesItsMovedBlockAndKeepsEveryRecord) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0), MakeWheel(5, 1, -20)}, 10, 0);
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  list.GrowWhenFull();
  // Kept for comparison only. Growth moves the block, so a record pointer taken before an append
  // may be stale after it, and records() has to be asked again.
  const uint8_t* before = seam.block.data();
  ASSERT_TRUE(list.AppendEvent(MakeMeta(5, MetaTempo, 90)));
  EXPECT_EQ(seam.growths, 1);
  EXPECT_NE(seam.block.data(), before);
  // Three records filled all 24 bytes, and the capacity doubles to 48. The fourth record brings
  // the used count to 32, so two more fit before the next doubling to 96.
  EXPECT_EQ(seam.capacity, 48);
  EXPECT_EQ(list.records(), reinterpret_cast<EventRecord*>(seam.block.data()));
  EXPECT_EQ(seam.Records(), (std::vector<EventRecord>{MakeNote(0, 60, 100, 10, 0), MakeWheel(5, 1, -20),
                                                      MakeMeta(10, MetaEnd, 0), MakeMeta(5, MetaTempo, 90)}));
  // Room for two more before the next growth.
  ASSERT_TRUE(list.AppendEvent(MakeMeta(6, MetaTempo, 91)));
  ASSERT_TRUE(list.AppendEvent(MakeMeta(7, MetaTempo, 92)));
  EXPECT_EQ(seam.growths, 1);
  ASSERT_TRUE(list.AppendEvent(MakeMeta(8, MetaTempo, 93)));
  EXPECT_EQ(seam.growths, 2);
  EXPECT_EQ(seam.capacity, 96);
  EXPECT_EQ(seam.used, 56);
}

TEST(AppendEvent, ARefusedGrowthFreesTheListOnce) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 0);
  seam.refuseGrowth = true;
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  list.GrowWhenFull();
  EXPECT_FALSE(list.AppendEvent(MakeMeta(5, MetaTempo, 90)));
  EXPECT_TRUE(list.gone());
  // The block must be given up exactly once when growth is refused; a second free would hit a
  // block that is already gone. The used count and the capacity keep their old values.
  EXPECT_EQ(seam.freeCalls, 1);
  EXPECT_EQ(seam.used, 16);
  EXPECT_EQ(seam.capacity, 16);
}

TEST(DoubledCapacity, IsZeroWhenThirtyTwoBitsCannotHoldIt) {
  EXPECT_EQ(DoubledCapacity(0xFA000), 0x1F4000);
  // Twice 0x3FFFFFFF is one below INT32_MAX and still fits. One step further the double would be
  // 0x80000000, so 0 is returned to say that the list cannot grow.
  EXPECT_EQ(DoubledCapacity(0x3FFFFFFF), 0x7FFFFFFE);
  EXPECT_EQ(DoubledCapacity(0x40000000), 0);
  EXPECT_EQ(DoubledCapacity(INT32_MAX), 0);
}

TEST(RuleFrame, SortsAppendedRecordsInAndUnlocks) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0), MakeNote(20, 62, 100, 10, 0)}, 40);
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  const int32_t result = RunOnList(seam, call, SeedsRandom::No, [](RuleList& list) {
    // The rule appends out of place and leaves the ordering to the frame. At time 20 the tempo
    // record has to end up in front of the note that was there before it, since the class of a
    // record decides between equal times.
    return list.AppendEvent(MakeController(10, 0, 7, 1)) && list.AppendEvent(MakeMeta(20, MetaTempo, 90));
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.seeds, 0);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 10, 0), MakeController(10, 0, 7, 1),
                                             MakeMeta(20, MetaTempo, 90), MakeNote(20, 62, 100, 10, 0),
                                             MakeMeta(40, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// Long enough for the sort to ask for scratch: a part of notes and
// controllers, appended curve records at the same times, the end record
// later than all of them.
struct LongListAtClose {
  std::vector<EventRecord> part, appended;
  LongListAtClose() {
    // Each time step of 10 holds a controller and two notes, 150 records from time 0 to 490.
    for (uint32_t i = 0; i < 150; ++i)
      part.push_back(i % 3 ? MakeNote(i / 3 * 10, uint8_t(40 + i % 50), 100, 5, 0) : MakeController(i / 3 * 10, 0, 7, 9));
    // Wheels run backwards in time from 490 to 0 while tempo records run forwards from 0 to 490,
    // so the appended records are thoroughly out of order and share many times with the part.
    for (uint32_t i = 0; i < 100; ++i)
      appended.push_back(i % 2 ? MakeWheel(495 - i * 5, 0, int(i)) : MakeMeta(i * 5, MetaTempo, uint8_t(60 + i)));
  }
  // The order of a stable sort by CompareEvents over the whole block.
  std::vector<EventRecord> Sorted() const {
    // The starting order has to match the block, with the part first, then the end record, then
    // the appended records, because a stable sort settles ties by position.
    std::vector<EventRecord> all = part;
    all.push_back(MakeMeta(1000, MetaEnd, 0));
    all.insert(all.end(), appended.begin(), appended.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const EventRecord& a, const EventRecord& b) { return CompareEvents(&a, &b) < 0; });
    return all;
  }
};

TEST(RuleFrame, SortsWithAWorkBufferAndWithoutOneWhenItIsRefused) {
  const LongListAtClose lists;
  for (const int refused : {0, 1}) {
    SCOPED_TRACE(refused ? "scratch refused" : "scratch given");
    FakeRuleSeam seam(lists.part, 1000);
    // 0 refuses nothing and 1 refuses the first request. Either way the sort asks once and must
    // give the same order, so without scratch it has to manage in place.
    seam.refuseWorkRequest = refused;
    const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
    const int32_t result = RunOnList(seam, call, SeedsRandom::No, [&](RuleList& list) {
      for (const EventRecord& r : lists.appended)
        if (!list.AppendEvent(r)) return false;
      return true;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seam.Records(), lists.Sorted());
    EXPECT_EQ(seam.workRequests, 1);
    EXPECT_EQ(seam.workHeld, 0);
    EXPECT_EQ(seam.lockDepth, 0);
  }
}

// Appending at 50 behind an end at 10 raises the end to 50. The two then share a time, and the end
// record must still sort last, because a list without an end record in last place counts as
// malformed.
TEST(RuleFrame, KeepsARecordAppendedAfterTheOldEndInFrontOfTheRaisedEnd) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10);
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  RunOnList(seam, call, SeedsRandom::No,
            [](RuleList& list) { return list.AppendEvent(MakeController(50, 0, 7, 1)); });
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 10, 0), MakeController(50, 0, 7, 1),
                                             MakeMeta(50, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST(RuleFrame, RaisesTheEndOverLengthenedNotes) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10);
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  RunOnList(seam, call, SeedsRandom::No, [](RuleList& list) {
    list[0].setDuration(30);
    // A changed duration cannot be noticed by the list itself. This call makes closing look at the
    // note ends again, and 0 + 30 moves the end from 10 to 30.
    list.NoteNotesMayBeLonger();
    return true;
  });
  EXPECT_EQ(seam.Records().back(), MakeMeta(30, MetaEnd, 0));
}

TEST(RuleFrame, SqueezesDeletedRecordsOutOfTheWholeList) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0), MakeController(5, 0, 7, 1), MakeNote(10, 62, 100, 10, 0)}, 20);
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  RunOnList(seam, call, SeedsRandom::No, [](RuleList& list) {
    list[1].markDeleted();
    // Marking alone leaves the record in place; this call tells the list to squeeze it out when it
    // closes. Four records, one appended and one dropped, leave four, or 32 bytes.
    list.NoteRecordsDeleted();
    return list.AppendEvent(MakeController(15, 0, 7, 2));
  });
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 10, 0), MakeNote(10, 62, 100, 10, 0),
                                             MakeController(15, 0, 7, 2), MakeMeta(20, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.used, 32);
}

TEST(RuleFrame, SeedsForRulesThatDrawStrengths) {
  FakeRuleSeam seam({}, 0);
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  RunOnList(seam, call, SeedsRandom::Yes, [](RuleList&) { return true; });
  EXPECT_EQ(seam.seeds, 1);
}

TEST(RuleFrame, AFullListEndsTheCallAtOnceWithoutUnlocking) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 0);
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  const int32_t result = RunOnList(seam, call, SeedsRandom::No,
                                   [](RuleList& list) { return list.AppendEvent(MakeController(5, 0, 7, 1)); });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(seam.freed);
  // The failed append has already freed the block, so the frame must return without unlocking,
  // sorting or otherwise touching it.
  EXPECT_EQ(seam.unlockCalls, 0);
}

// The work returns false while the list still exists. The frame tells this from a lost list: it
// unlocks, leaves the records as they are and returns 0.
TEST(RuleFrame, AWorkBufferFailureUnlocksTheListAndFails) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10);
  const std::vector<EventRecord> before = seam.Records();
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  EXPECT_EQ(RunOnList(seam, call, SeedsRandom::No, [](RuleList&) { return false; }), 0);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_FALSE(seam.freed);
  EXPECT_EQ(seam.Records(), before);
}

TEST(RuleFrame, AListThatCannotBeLockedFails) {
  FakeRuleSeam seam({}, 0);
  seam.refuseLock = true;
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  bool worked = false;
  // The lambda sets the flag and returns true, so both the flag and the result would show that the
  // work had been run.
  EXPECT_EQ(RunOnList(seam, call, SeedsRandom::No, [&](RuleList&) { return worked = true; }), 0);
  EXPECT_FALSE(worked);
}

// Describes how a sound list of one note and its end record, 16 bytes in all, is spoilt. The
// changes are byte counts added to the used count and the capacity.
struct MalformedList {
  const char* what;
  int32_t usedChange;
  int32_t capacityChange;
  bool endReplaced;
};

void PrintTo(const MalformedList& c, std::ostream* out) { *out << c.what; }

class RuleFrameMalformed : public ::testing::TestWithParam<MalformedList> {};

TEST_P(RuleFrameMalformed, IsLeftUntouchedAndUnlocked) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 0);
  if (GetParam().endReplaced) {
    const EventRecord note = MakeNote(10, 61, 100, 10, 0);
    // Offset 8 is the second record, the end record; with a note in its place the list no longer
    // ends properly.
    std::memcpy(seam.block.data() + 8, &note, 8);
  }
  seam.used += GetParam().usedChange;
  seam.capacity += GetParam().capacityChange;
  // Copied after the spoiling, so the comparison at the end shows only what RunOnList did.
  const std::vector<uint8_t> before = seam.block;
  const RuleCall call = seam.Call(nullptr, kAmounts, kAmounts);
  bool worked = false;
  // A malformed list is not a failure: the call returns 1 without running the work. The cases give
  // used counts of 24 in a 16-byte block, 12, which is no multiple of 8, and 0.
  EXPECT_EQ(RunOnList(seam, call, SeedsRandom::No, [&](RuleList&) { return worked = true; }), 1);
  EXPECT_FALSE(worked);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.block, before);
}

INSTANTIATE_TEST_SUITE_P(Lists, RuleFrameMalformed,
                         ::testing::Values(MalformedList{"no end record last", 0, 0, true},
                                           MalformedList{"used past the capacity", 8, 0, false},
                                           MalformedList{"used not whole records", -4, 0, false},
                                           MalformedList{"no record at all", -16, 0, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // spaces of the description are replaced.
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(CompactDeleted, DropsDeletedRecordsUpToTheCursorKeepingTheOrder) {
  EventRecord deleted = MakeController(3, 0, 7, 1);
  deleted.markDeleted();
  EventRecord records[6] = {MakeNote(0, 60, 100, 5, 0), deleted, MakeNote(5, 61, 100, 5, 0), deleted,
                            MakeNote(9, 62, 100, 5, 0), deleted};
  EventRecord* cursor = records + 5;  // the last deleted record lies behind the cursor
  int32_t used = 48;
  CompactDeleted(records, cursor, used);
  // The two deleted records in front of the cursor are squeezed out, so it moves from 5 to 3 and
  // still points at the same record. The third one stays, which is why 48 bytes shrink to 32 and
  // not to 24.
  EXPECT_EQ(cursor, records + 3);
  EXPECT_EQ(used, 32);
  EXPECT_EQ(records[0], MakeNote(0, 60, 100, 5, 0));
  EXPECT_EQ(records[1], MakeNote(5, 61, 100, 5, 0));
  EXPECT_EQ(records[2], MakeNote(9, 62, 100, 5, 0));
}

TEST(RaiseEndRecord, TakesTheLatestNoteEndOrRecordTimeButNotDeletedOnes) {
  EventRecord deleted = MakeController(300, 0, 7, 1);
  deleted.markDeleted();
  EventRecord records[4] = {MakeNote(0, 60, 100, 100, 0), MakeMeta(50, MetaEnd, 0), MakeController(150, 0, 7, 1),
                            deleted};
  // Takes the record count and the index of the end record. The note ends at 100, the controller
  // lies at 150, and the deleted record at 300 does not count, so the end moves from 50 to 150.
  RaiseEndRecord(records, 4, 1);
  EXPECT_EQ(records[1].time(), 150u);
}

TEST(RaiseEndRecord, NeverLowersTheEnd) {
  EventRecord records[2] = {MakeNote(0, 60, 100, 100, 0), MakeMeta(500, MetaEnd, 0)};
  RaiseEndRecord(records, 2, 1);
  EXPECT_EQ(records[1].time(), 500u);
}

TEST(RaiseEndRecord, StopsAtTheLastTimeTwentyFourBitsHold) {
  EventRecord records[2] = {MakeNote(0xFFFFF0, 60, 100, 0x100, 0), MakeMeta(0xFFFFF0, MetaEnd, 0)};
  // The note would end at 0x10000F0, which needs 25 bits. Cut down to 24 bits it would wrap to
  // 0xF0, far before the note, so the time is held at the maximum.
  RaiseEndRecord(records, 2, 1);
  EXPECT_EQ(records[1].time(), 0xFFFFFFu);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Opens a locked list that a test can sort, compact and append to step by step, without the frame
// around it. The list works on the seam and refers to its capacity and used count, so the seam is
// created first and, being declared first, destroyed last.
class RuleListSorts : public ::testing::Test {
 protected:
  void Open(const std::vector<EventRecord>& records, uint32_t endTime) {
    seam = std::make_unique<qvtest::FakeRuleSeam>(records, endTime);
    list = std::make_unique<RuleList>(*seam, seam->capacity, seam->used);
    ASSERT_EQ(list->Lock(), ListLock::Locked);
  }
  // Copies the records from an index on, so a test can check the appended ones without the part
  // and its end record.
  std::vector<EventRecord> From(size_t first) const {
    const std::vector<EventRecord> all = seam->Records();
    return std::vector<EventRecord>(all.begin() + long(first), all.end());
  }
  std::unique_ptr<qvtest::FakeRuleSeam> seam;
  std::unique_ptr<RuleList> list;
};

TEST_F(RuleListSorts, SortNowRaisesTheEndSortsAndAppendsBehindIt) {
  Open({MakeNote(0, 60, 100, 10, 0), MakeNote(20, 62, 100, 10, 0)}, 30);
  ASSERT_TRUE(list->AppendEvent(MakeNote(40, 64, 100, 10, 0)));
  ASSERT_TRUE(list->AppendEvent(MakeController(10, 0, 7, 1)));
  // The note appended at 40 lasts until 50, so the end goes from 30 to 50 before sorting. All five
  // records are then one sorted part, and new ones are appended from index 5.
  list->SortNow();
  const std::vector<EventRecord> sorted = {MakeNote(0, 60, 100, 10, 0), MakeController(10, 0, 7, 1),
                                           MakeNote(20, 62, 100, 10, 0), MakeNote(40, 64, 100, 10, 0),
                                           MakeMeta(50, MetaEnd, 0)};
  EXPECT_EQ(seam->Records(), sorted);
  EXPECT_EQ(list->endIndex(), 4u);
  EXPECT_EQ(list->appendStart(), 5u);
  ASSERT_TRUE(list->AppendEvent(MakeController(5, 0, 7, 2)));
  // Closing sorts once more: the controller appended at 5 moves from behind the end record to
  // index 1.
  list->Close();
  EXPECT_EQ(seam->Records()[1], MakeController(5, 0, 7, 2));
  EXPECT_EQ(seam->Records()[5], MakeMeta(50, MetaEnd, 0));
  EXPECT_EQ(seam->lockDepth, 0);
}

TEST_F(RuleListSorts, SortNowLeavesAnUntouchedListAsItIs) {
  Open({MakeNote(0, 60, 100, 100, 0)}, 30);
  list->SortNow();
  // The note runs to 100, past the end at 30, yet nothing was appended or reported as longer, so
  // the end is not raised.
  EXPECT_EQ(seam->Records()[1], MakeMeta(30, MetaEnd, 0));
  EXPECT_EQ(list->endIndex(), 1u);
}

// Records of equal time and class keep the order they were appended in,
// as one full stable sort would leave them.
TEST_F(RuleListSorts, SortAppendedMergesTheNewRecordsIntoTheSortedOnes) {
  Open({MakeNote(0, 60, 100, 100, 0)}, 100);
  const size_t first = list->appendStart();
  for (const EventRecord& r : {MakeController(30, 0, 7, 1), MakeController(10, 0, 7, 2), MakeController(50, 0, 7, 3)})
    ASSERT_TRUE(list->AppendEvent(r));
  list->SortAppended();
  for (const EventRecord& r : {MakeController(30, 0, 7, 4), MakeMeta(30, MetaTempo, 90), MakeController(20, 0, 7, 5)})
    ASSERT_TRUE(list->AppendEvent(r));
  // The second batch is merged into 10, 30, 50. At time 30 the tempo record goes first by its
  // class, and the controller with value 1 stays ahead of the one with value 4 because it was
  // appended earlier.
  list->SortAppended();
  const std::vector<EventRecord> merged = {MakeController(10, 0, 7, 2), MakeController(20, 0, 7, 5),
                                           MakeMeta(30, MetaTempo, 90), MakeController(30, 0, 7, 1),
                                           MakeController(30, 0, 7, 4), MakeController(50, 0, 7, 3)};
  EXPECT_EQ(From(first), merged);
}

TEST_F(RuleListSorts, CompactAppendedDropsDeletedRecordsAndKeepsTheOrderKnown) {
  Open({MakeNote(0, 60, 100, 100, 0)}, 100);
  const size_t first = list->appendStart();
  for (const EventRecord& r : {MakeController(10, 0, 7, 1), MakeController(20, 0, 1, 2), MakeController(30, 0, 7, 3)})
    ASSERT_TRUE(list->AppendEvent(r));
  list->SortAppended();
  ASSERT_TRUE(list->AppendEvent(MakeController(25, 0, 1, 4)));
  (*list)[first + 1].markDeleted();
  // Three appended records were sorted and the one at 25 was not. Dropping the record at 20 must
  // also shorten the stretch known to be sorted from 3 to 2; otherwise the record at 25 would be
  // taken for sorted and stay behind 30.
  list->CompactAppended(first + 1);
  // Five records remain: the note, the end record and the controllers at 10, 30 and 25.
  EXPECT_EQ(seam->used, 8 * 5);
  // The record at 25 is still to be sorted in.
  list->SortAppended();
  const std::vector<EventRecord> left = {MakeController(10, 0, 7, 1), MakeController(25, 0, 1, 4),
                                         MakeController(30, 0, 7, 3)};
  EXPECT_EQ(From(first), left);
}

}  // namespace
}  // namespace qv
