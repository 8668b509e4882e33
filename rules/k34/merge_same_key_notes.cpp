#include "merge_same_key_notes.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kNone = -1;

// links[r]: the next note of record r's key after it, kNone at the last.
void LinkSameKeyNotes(const EventRecord* records, size_t endIndex, int32_t* links) {
  int32_t nextOfKey[128];
  std::fill(nextOfKey, nextOfKey + 128, kNone);
  for (size_t r = endIndex; r-- > 0;) {
    if (!records[r].isNote()) continue;
    links[r] = nextOfKey[records[r].status];
    nextOfKey[records[r].status] = int32_t(r);
  }
}

}  // namespace

size_t MergeLinkBytes(size_t records) { return std::max<size_t>(records, 1) * sizeof(int32_t); }

// A group is a note and the later notes of its key that start before it
// ends. Its walk stops at the first member that stays: every later member
// stays too and only the first one's onset matters. A removed note is
// unlinked at once, so no later walk passes it again; the whole merge
// visits each note a bounded number of times however long its notes are.
bool MergeSameKeyNotes(EventRecord* records, size_t endIndex, int32_t ticksPerQuarter, int32_t* links) {
  const uint32_t grid16 = uint32_t(ticksPerQuarter >> 2);
  const uint32_t grid32 = uint32_t(ticksPerQuarter >> 3);
  LinkSameKeyNotes(records, endIndex, links);
  bool deleted = false;
  for (size_t first = 0; first < endIndex; ++first) {
    if (!records[first].isNote()) continue;
    const uint32_t end = records[first].time() + records[first].duration();
    int32_t keeper = int32_t(first);
    uint32_t keeperOffset = records[first].time() % grid16;
    bool stays = false;
    uint32_t stayingOnset = 0;
    for (int32_t member = links[first]; member != kNone && records[member].time() < end;) {
      const uint32_t time = records[member].time();
      if (time - records[keeper].time() >= grid32) {
        stays = true;
        stayingOnset = time;
        break;
      }
      const int32_t after = links[member];
      const uint32_t offset = time % grid16;
      deleted = true;
      if (offset < keeperOffset) {
        // Every member between the keeper and this one is gone already.
        records[keeper].markDeleted();
        keeper = member;
        keeperOffset = offset;
      } else {
        records[member].markDeleted();
        links[keeper] = after;
      }
      member = after;
    }
    EventRecord& kept = records[keeper];
    if (stays && kept.time() + kept.duration() > stayingOnset)
      kept.setDuration(uint16_t(std::max<int64_t>(int64_t(stayingOnset) - kept.time() - 1, 1)));
  }
  return deleted;
}

}  // namespace qv
