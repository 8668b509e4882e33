/*
 * Gives the notes of a part new keys from the counterpoint search and then merges close notes of
 * one key. The keys are copied from the records into work arrays, searched there, and written back
 * in the same record order only when a line was found; the merge runs either way. All buffers are
 * had before a record changes, so a failed allocation leaves the list as it was.
 */
#include "k34_rule.h"

#include <cstring>
#include <limits>

#include "merge_same_key_notes.h"
#include "rule_frame.h"

namespace qv {

namespace {

constexpr int kWorkArrays = 5;

// Every buffer of one call, had before anything changes.
struct K34Work {
  int32_t* arrays[kWorkArrays] = {};
  int32_t* reference = nullptr;  // the reference voice: the part's notes only, entries 0..notes
  void* lineStorage = nullptr;
  void* stack = nullptr;
  int32_t* links = nullptr;

  // May follow FreeSearch or a partly failed AllocateWork: pointers are nulled once freed, so no
  // buffer is freed twice.
  void FreeAll(RuleSeam& seam) {
    FreeSearch(seam);
    seam.FreeWork(links);
    links = nullptr;
  }
  // The search's buffers, the five arrays and the reference with them.
  void FreeSearch(RuleSeam& seam) {
    for (int32_t*& array : arrays) {
      seam.FreeWork(array);
      array = nullptr;
    }
    seam.FreeWork(reference);
    reference = nullptr;
    seam.FreeWork(lineStorage);
    seam.FreeWork(stack);
    lineStorage = stack = nullptr;
  }
};

void* Allocate(RuleSeam& seam, uint64_t bytes) {
  // Sizes are computed in 64 bits, so one too large for size_t fails here instead of wrapping to a
  // small buffer.
  if (bytes > std::numeric_limits<size_t>::max()) return nullptr;
  return seam.AllocateWork(size_t(bytes));
}

bool AllocateWork(RuleSeam& seam, int32_t notes, size_t records, const SearchSettings& settings, K34Work& work) {
  const uint64_t entries = uint64_t(notes) * 6;
  for (int a = 0; a < kWorkArrays; ++a) {
    work.arrays[a] = static_cast<int32_t*>(Allocate(seam, entries * sizeof(int32_t)));
    if (!work.arrays[a]) return false;
    // Array 0, the pitch line, is filled by RunK34 itself. The others start at zero, which the
    // search reads as no onset.
    if (a > 0) std::memset(work.arrays[a], 0, size_t(entries) * sizeof(int32_t));
  }
  const uint64_t referenceBytes = (uint64_t(notes) + 1) * sizeof(int32_t);
  work.reference = static_cast<int32_t*>(Allocate(seam, referenceBytes));
  if (!work.reference) return false;
  std::memset(work.reference, 0, size_t(referenceBytes));
  work.lineStorage = Allocate(seam, CounterpointLine::StorageBytes(int32_t(entries)));
  work.stack = work.lineStorage ? Allocate(seam, SearchStackBytes(settings)) : nullptr;
  // Each buffer is asked for only if the one before was had, so links alone tells whether all
  // succeeded.
  work.links = work.stack ? static_cast<int32_t*>(Allocate(seam, MergeLinkBytes(records))) : nullptr;
  return work.links != nullptr;
}

// A key written back stays a key: folded by octaves into 0..127.
uint8_t FoldedKey(int32_t key) {
  // Takes the fewest octaves that fit: 130 becomes 118, 139 becomes 127 and 140 becomes 116. Below
  // zero, -1 becomes 11 and -13 becomes 11.
  if (key > 127) key -= (key - 127 + 11) / 12 * 12;
  if (key < 0) key += (11 - key) / 12 * 12;
  return uint8_t(key);
}

}  // namespace

int32_t RunK34(const RuleCall& call, RuleSeam& seam, SearchStatistics* statistics) {
  uint32_t firstWord;  // read, as every call reads it, and not used
  std::memcpy(&firstWord, call.params, sizeof firstWord);
  (void)firstWord;
  return RunOnList(seam, call, SeedsRandom::No, [&](RuleList& list) {
    const size_t end = list.endIndex();
    int32_t notes = 0;
    int32_t firstKey = 0;
    bool firstKeySeen = false;
    for (size_t r = 0; r < end; ++r) {
      if (!list[r].isNote()) continue;
      ++notes;
      // A key of 0 is passed over here, though the note still counts; if all keys are 0, firstKey
      // stays 0.
      if (!firstKeySeen && list[r].status != 0) {
        firstKey = list[r].status;
        firstKeySeen = true;
      }
    }
    if (notes == 0) return true;

    const SearchSettings settings{2, {firstKey}, 1, notes, 1};
    K34Work work;
    if (!AllocateWork(seam, notes, end, settings, work)) {
      work.FreeAll(seam);
      return false;
    }
    const CounterpointArrays arrays{work.arrays[0], work.arrays[1], work.arrays[2], work.arrays[3],
                                    work.arrays[4], work.reference, notes * 6};
    // Raised before each write, so notes fill entries 1 to notes, as the search indexes them.
    int32_t k = 0;
    for (size_t r = 0; r < end; ++r)
      if (list[r].isNote()) arrays.pitchLine[++k] = list[r].status;
    arrays.pitchLine[0] = arrays.pitchLine[1];

    // A single note gives the search no position to go to.
    if (notes >= 2) {
      CounterpointLine line(arrays, work.lineStorage);
      SearchStatistics figures;
      if (SetupSearch(line, settings, work.stack, figures)) {
        // The same walk as when the keys were read, so note k gets entry k of bestLine.
        k = 0;
        for (size_t r = 0; r < end; ++r)
          if (list[r].isNote()) list[r].status = FoldedKey(arrays.bestLine[++k]);
      }
      if (statistics) *statistics = figures;
    }
    // Comes after bestLine was read; the merge needs only links, so the larger buffers go first.
    work.FreeSearch(seam);

    // Below 4 ticks per quarter the sixteenth grid is 0 ticks.
    if (call.ticksPerQuarter >= 4 && MergeSameKeyNotes(list.records(), end, call.ticksPerQuarter, work.links))
      list.NoteRecordsDeleted();
    work.FreeAll(seam);
    return true;
  });
}

}  // namespace qv
