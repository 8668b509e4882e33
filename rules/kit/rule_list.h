#pragma once
// The event list as a rule holds it during one call: locked through the
// seam, with the filter's capacity and used size by reference, appended to
// behind its end record and closed again by the frame.
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "rule_seam.h"

namespace qv {

// Twice the capacity, or 0 when 32 bits cannot hold it.
int32_t DoubledCapacity(int32_t capacity);

enum class ListLock {
  Locked,
  Unlockable,  // the block cannot be locked: the call fails
  Malformed,   // not closed by its end record within its capacity: the rule cannot run
};

class RuleList {
 public:
  RuleList(RuleSeam& seam, int32_t& capacity, int32_t& used);

  // Locks the block and checks that every scan will meet an end record:
  // used is a whole number of records, within the capacity, and the last
  // one is the end record. A malformed list is unlocked again at once.
  ListLock Lock();

  EventRecord* records() const { return records_; }
  EventRecord& operator[](size_t index) const { return records_[index]; }
  // The end record as the list came in; scans stop there, appended records
  // lie behind it until the close.
  size_t endIndex() const { return endIndex_; }
  int32_t& used() const { return used_; }

  // Copies the record behind the used records. false: the list was full
  // (and, growing, could not grow); the block is freed and the caller's
  // handle cleared, and nothing may touch the list any more.
  bool AppendEvent(const EventRecord& record);
  // From now on a full list grows to twice its capacity instead (the 32-bit
  // rule's AppendEventGrowing): the block may move, so callers hold record
  // indexes, never addresses, across an append.
  void GrowWhenFull() { growsWhenFull_ = true; }
  bool gone() const { return gone_; }

  // What the rule did that the close must tidy up.
  void NoteRecordsDeleted() { deleted_ = true; }
  void NoteNotesMayBeLonger() { lengthened_ = true; }
  // A rule that appends only within the list's length and must leave the
  // end record as it came.
  void KeepEndRecord() { endKept_ = true; }
  // A rule whose close always repairs an end record that came in too early.
  void RaiseEndRecordAtClose() { lengthened_ = true; }
  // A record of the list changed its time in place.
  void NoteRecordsMoved() { unsorted_ = true; }

  // Sorts in what was appended or moved, when anything was, before the
  // rule's work is done, as the close would: the end record raised first,
  // so that nothing appended beyond it is cut off, and then the last record
  // again; appending goes on behind it.
  void SortNow();

  // The records appended since the lock (or since SortNow): [appendStart,
  // used / 8).
  size_t appendStart() const { return appendStart_; }
  // Sorts the appended records among themselves: only those appended since
  // the last call are sorted, then merged in, in the order of a full sort.
  void SortAppended();
  // Squeezes the deleted records out of the appended ones from index `from`
  // on, keeping the order.
  void CompactAppended(size_t from);

  // The frame's close: raise the end record over lengthened notes and
  // appended or moved records, sort them in, squeeze out the deleted ones,
  // unlock.
  void Close();
  // Unlocks without tidying: after a failure with the list still there.
  void Unlock();

 private:
  void Sort(EventRecord* first, size_t count);
  bool Grow();

  RuleSeam& seam_;
  int32_t& capacity_;
  int32_t& used_;
  EventRecord* records_ = nullptr;
  size_t endIndex_ = 0;
  size_t appendStart_ = 0;
  size_t appendedSorted_ = 0;  // [appendStart_, appendedSorted_) is in order
  bool unsorted_ = false;
  bool deleted_ = false;
  bool lengthened_ = false;
  bool endKept_ = false;
  bool growsWhenFull_ = false;
  bool gone_ = false;
};

}  // namespace qv
