#pragma once
// A rule seam for native tests: the list block is a byte vector of exactly
// the list's capacity (so that ASan sees every write past it) that moves
// whenever it grows (so that ASan sees a use of the old one), the generator
// gives scripted draws, and every use of the seam is counted.
#include <algorithm>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <vector>

#include "event_record.h"
#include "feature_amounts.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qvtest {

class FakeRuleSeam final : public qv::RuleSeam {
 public:
  // The records given, closed by an end record at endTime, in a block with
  // room for spareRecords more.
  FakeRuleSeam(const std::vector<qv::EventRecord>& records, uint32_t endTime, int spareRecords = 256) {
    std::vector<qv::EventRecord> list = records;
    list.push_back(qv::MakeMeta(endTime, qv::MetaEnd, 0));
    used = int32_t(list.size() * 8);
    capacity = used + spareRecords * 8;
    block.assign(size_t(capacity), 0xCD);
    std::memcpy(block.data(), list.data(), size_t(used));
  }

  qv::RuleCall Call(const void* params, const qv::FeatureAmounts& master, const qv::FeatureAmounts& slot,
                    uint16_t meter = 0x0204, uint16_t ticksPerQuarter = 120, uint8_t expressionController = 11) {
    return qv::RuleCall{nullptr, params, &capacity, &used, &master, &slot, meter, ticksPerQuarter,
                        expressionController};
  }

  // The used records as they stand.
  std::vector<qv::EventRecord> Records() const {
    std::vector<qv::EventRecord> list(size_t(used / 8));
    std::memcpy(list.data(), block.data(), list.size() * 8);
    return list;
  }

  void Script(std::initializer_list<int> values) { draws.insert(draws.end(), values); }

  uint8_t* LockList() override {
    ++lockCalls;
    if (refuseLock || freed) return nullptr;
    ++lockDepth;
    return block.data();
  }
  void UnlockList() override {
    ++unlockCalls;
    --lockDepth;
  }
  void FreeList() override {
    ++freeCalls;
    freed = true;
    lockDepth = 0;
    std::vector<uint8_t>().swap(block);  // any later touch is a use after free
  }
  uint8_t* GrowList(size_t bytes, int32_t& newCapacity) override {
    ++growths;
    if (refuseGrowth) {
      FreeList();
      return nullptr;
    }
    std::vector<uint8_t> moved(bytes, 0xCD);
    std::memcpy(moved.data(), block.data(), std::min(bytes, block.size()));
    block.swap(moved);  // the old block is freed here
    newCapacity = int32_t(bytes);
    return block.data();
  }
  void SeedRandom() override { ++seeds; }
  int Random() override {
    ++drawsTaken;
    if (draws.empty()) return 0;
    const int value = draws.front();
    draws.pop_front();
    return value;
  }
  void* AllocateWork(size_t bytes) override {
    if (++workRequests == refuseWorkRequest) return nullptr;
    ++workHeld;
    return ::operator new(bytes);
  }
  void FreeWork(void* buffer) override {
    if (buffer) --workHeld;
    ::operator delete(buffer);
  }

  std::vector<uint8_t> block;
  int32_t capacity;
  int32_t used;
  std::deque<int> draws;  // an empty script draws 0
  bool refuseLock = false;
  bool freed = false;     // the list was freed and the handle cleared
  int freeCalls = 0;
  bool refuseGrowth = false;  // a growth frees the list instead
  int growths = 0;
  int lockDepth = 0;
  int lockCalls = 0;
  int unlockCalls = 0;
  int seeds = 0;
  int drawsTaken = 0;
  int refuseWorkRequest = 0;  // the n-th work buffer (from 1) is refused; 0: none
  int workRequests = 0;
  int workHeld = 0;  // buffers handed out and not yet freed
};

// Amount tables with the same pair for every feature.
inline qv::FeatureAmounts AmountsOf(int16_t amount, int16_t random) {
  qv::FeatureAmounts table{};
  for (qv::FeaturePair& pair : table.pairs) pair = {amount, random};
  return table;
}

}  // namespace qvtest
