#pragma once
// The fuzz target of a rule's pure algorithm: the input becomes the call's
// parameter block, amount tables, meter, ticks per quarter, expression
// controller and random draws, and an event list, which is mostly one that
// the filter could hand over (closed, sorted, within its capacity) and
// sometimes one that the runner would refuse. The rule runs once or twice on
// the list, as two slots of a style would, and every call must keep the
// contract: result 1 with the list closed, sorted, every note ending by the
// end record, or result 0 only when an append met a full list, which is then
// gone; a refused list comes back untouched with 1.
//
// A rule's target is then (with the rule's own parameter blocks as seeds):
//   std::vector<qvfuzz::Bytes> qvfuzz::Seeds() { return RuleSeeds<qv::K17Params>({...}); }
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     return qvfuzz::FuzzRule<qv::K17Params>(data, size, qv::RunK17);
//   }
#include <algorithm>
#include <cstring>
#include <vector>

#include "event_order.h"
#include "event_record.h"
#include "fake_rule_seam.h"
#include "feature_amounts.h"
#include "fuzz_target.h"
#include "rule_call.h"

namespace qvfuzz {

inline constexpr uint32_t kLatestTime = 0xFFFFFF;
inline constexpr int kScriptedDraws = 8;

// How the list is drawn: kinds below kFirstRefusedList give a list the
// runner accepts; the others each break one of its checks.
enum ListKind : uint8_t {
  kFirstRefusedList = 4,
  kUsedNotWholeRecords = 4,
  kUsedBeyondCapacity = 5,
  kNotClosedByEndRecord = 6,
  kNoRecordAtAll = 7,
};

// Everything of a case but the parameter block, in the order it is read.
struct RuleCaseHead {
  qv::FeatureAmounts master;
  qv::FeatureAmounts slot;
  uint16_t meter;
  uint16_t ticksPerQuarter;
  uint8_t expressionController;
  uint8_t listKind;     // & 7: ListKind
  uint8_t spare;        // records of room behind the list
  uint8_t calls;        // & 1: the rule runs twice on the list
  uint32_t endTime;     // & kLatestTime; raised to the latest note end
  uint16_t draws[kScriptedDraws];
};

// A record as the filter or an earlier rule leaves it in a list: a note, a
// controller, wheel or program record whose second byte sorts it among the
// other non-notes, or a marker, tempo or deleted record; no note ends after
// kLatestTime.
inline qv::EventRecord AsListRecord(qv::EventRecord r) {
  if (r.status < 0x80) {
    const uint32_t room = kLatestTime - r.time();
    if (r.duration() > room) r.setDuration(uint16_t(room));
  } else if (r.status == qv::kMetaStatus) {
    static constexpr qv::MetaKind kKinds[] = {qv::MetaMarker, qv::MetaTempo, qv::MetaDeleted};
    r.data1 = kKinds[r.data1 % 3];
  } else {
    r.data1 &= 0x7F;
  }
  return r;
}

inline uint32_t LatestEnd(const std::vector<qv::EventRecord>& records) {
  uint32_t latest = 0;
  for (const qv::EventRecord& r : records)
    latest = std::max(latest, r.time() + (r.isNote() ? uint32_t(r.duration()) : 0));
  return latest;
}

// The contract's promises about a list a rule returned with 1.
inline void CheckClosedList(const qvtest::FakeRuleSeam& seam) {
  QV_FUZZ_CHECK(!seam.freed && seam.lockDepth == 0);
  QV_FUZZ_CHECK(seam.used >= 8 && seam.used % 8 == 0 && seam.used <= seam.capacity);
  const std::vector<qv::EventRecord> list = seam.Records();
  const qv::EventRecord& end = list.back();
  QV_FUZZ_CHECK(end.isEnd());
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    QV_FUZZ_CHECK(!list[i].isEnd());
    // A controller numbered 0x80 or more would sort as a meta record.
    QV_FUZZ_CHECK(!list[i].isController() || list[i].data1 < 0x80);
    QV_FUZZ_CHECK(qv::CompareEvents(&list[i], &list[i + 1]) <= 0);
    QV_FUZZ_CHECK(list[i].time() + (list[i].isNote() ? uint32_t(list[i].duration()) : 0) <= end.time());
  }
}

// target(before, after): the rule's own checks over the records of a call
// that returned 1, end records included.
using ExtraCheck = void (*)(const std::vector<qv::EventRecord>& before, const std::vector<qv::EventRecord>& after);

template <typename Params, typename Rule>
int FuzzRule(const uint8_t* data, size_t size, Rule rule, ExtraCheck extraCheck = nullptr) {
  FuzzInput in(data, size);
  // Exactly the block's size, so that a read past it is seen.
  std::vector<uint8_t> params(sizeof(Params));
  in.Read(params.data(), params.size());
  const auto head = in.Take<RuleCaseHead>();
  std::vector<qv::EventRecord> records(in.left() / sizeof(qv::EventRecord));
  in.Read(records.data(), records.size() * sizeof(qv::EventRecord));
  const int kind = head.listKind & 7;

  qvtest::FakeRuleSeam seam({}, 0, 0);
  if (kind < kFirstRefusedList) {
    std::transform(records.begin(), records.end(), records.begin(), AsListRecord);
    qv::SortEvents(records.data(), records.size());
    records.push_back(qv::MakeMeta(std::max(LatestEnd(records), head.endTime & kLatestTime), qv::MetaEnd, 0));
  }
  seam.used = int32_t(records.size() * 8);
  seam.capacity = seam.used + head.spare * 8;
  if (kind == kUsedNotWholeRecords) seam.used = std::max(seam.used - 3, 1);
  if (kind == kUsedBeyondCapacity) seam.capacity = seam.used - 8;
  if (kind == kNotClosedByEndRecord && !records.empty() && records.back().isEnd()) records.back().data1 = 0;
  if (kind == kNoRecordAtAll) seam.used = 0;
  seam.block.assign(size_t(std::max(seam.capacity, seam.used)), 0xCD);
  if (!records.empty()) std::memcpy(seam.block.data(), records.data(), records.size() * 8);
  for (uint16_t draw : head.draws) seam.draws.push_back(draw & qv::kRandomMax);

  const qv::RuleCall call = seam.Call(params.data(), head.master, head.slot, head.meter, head.ticksPerQuarter,
                                      head.expressionController);
  const std::vector<uint8_t> blockBefore = seam.block;
  const int32_t usedBefore = seam.used, capacityBefore = seam.capacity;
  for (int run = 0; run < 1 + (head.calls & 1); ++run) {
    const std::vector<qv::EventRecord> before = kind < kFirstRefusedList ? seam.Records() : records;
    const int32_t result = rule(call, seam);
    QV_FUZZ_CHECK(result == 0 || result == 1);
    if (kind >= kFirstRefusedList) {
      QV_FUZZ_CHECK(result == 1 && !seam.freed && seam.lockDepth == 0);
      QV_FUZZ_CHECK(seam.used == usedBefore && seam.capacity == capacityBefore && seam.block == blockBefore);
      continue;
    }
    if (result == 0) {
      // Only a full list on an append fails a call; the list is gone.
      QV_FUZZ_CHECK(seam.freed && seam.used + 8 > seam.capacity);
      return 0;
    }
    CheckClosedList(seam);
    if (extraCheck) extraCheck(before, seam.Records());
  }
  return 0;
}

// Records before the first note of the list may only be changed in place:
// a rule that shapes phrases and notes appends nothing there.
inline void AppendsNothingBeforeTheFirstNote(const std::vector<qv::EventRecord>& before,
                                             const std::vector<qv::EventRecord>& after) {
  const auto firstNote = std::find_if(before.begin(), before.end(), [](const qv::EventRecord& r) { return r.isNote(); });
  if (firstNote == before.end()) return;
  const auto earlier = [&](const std::vector<qv::EventRecord>& list) {
    return std::count_if(list.begin(), list.end(), [&](const qv::EventRecord& r) { return r.time() < firstNote->time(); });
  };
  QV_FUZZ_CHECK(earlier(after) <= earlier(before));
}

// A case in the order FuzzRule reads it.
template <typename Params>
Bytes RuleCase(const Params& params, const RuleCaseHead& head, const std::vector<qv::EventRecord>& records) {
  SeedWriter seed;
  seed.Put(params).Put(head);
  for (const qv::EventRecord& r : records) seed.Put(r);
  return seed.bytes();
}

// The usual head: amounts 100 with no randomness, 4/4, 120 ticks per
// quarter, expression on controller 11, room for 64 records, two calls.
inline RuleCaseHead PlainHead() {
  RuleCaseHead head{};
  head.master = qvtest::AmountsOf(100, 0);
  head.slot = qvtest::AmountsOf(100, 0);
  head.meter = 0x0204;
  head.ticksPerQuarter = 120;
  head.expressionController = 11;
  head.spare = 64;
  head.calls = 1;
  return head;
}

// Seeds for every parameter block given: a short melody with controllers, a
// wheel record, a tempo and markers; the same near the end of the 24-bit
// times; one with randomness, another meter and a tight list; and each kind
// of refused list.
template <typename Params>
std::vector<Bytes> RuleSeeds(const std::vector<Params>& blocks) {
  using namespace qv;
  const std::vector<EventRecord> melody = {
      MakeMeta(0, MetaMarker, 1),      MakeMeta(0, MetaTempo, 100),      MakeController(0, 0, 11, 90),
      MakeNote(0, 60, 90, 100, 0),     MakeController(60, 0, 1, 20),     MakeNote(120, 64, 80, 110, 0),
      MakeWheel(200, 0, 40),           MakeNote(240, 67, 100, 230, 0),   MakeController(300, 0, 10, 70),
      MakeNote(480, 72, 110, 400, 0),  MakeMeta(480, MetaMarker, 0),     MakeNote(960, 71, 70, 120, 1)};
  std::vector<EventRecord> late;
  for (EventRecord r : melody) {
    r.setTime(r.time() + kLatestTime - 1000);
    late.push_back(r);
  }
  RuleCaseHead random = PlainHead();
  random.master = qvtest::AmountsOf(150, 20);
  random.slot = qvtest::AmountsOf(60, 30);
  random.meter = 0x0306;
  random.ticksPerQuarter = 480;
  random.spare = 2;
  for (int i = 0; i < kScriptedDraws; ++i) random.draws[i] = uint16_t(i * 4099);
  std::vector<Bytes> seeds;
  for (const Params& params : blocks) {
    seeds.push_back(RuleCase(params, PlainHead(), melody));
    seeds.push_back(RuleCase(params, PlainHead(), late));
    seeds.push_back(RuleCase(params, random, melody));
  }
  for (uint8_t kind = kFirstRefusedList; kind <= kNoRecordAtAll; ++kind) {
    RuleCaseHead head = PlainHead();
    head.listKind = kind;
    seeds.push_back(RuleCase(blocks.front(), head, melody));
  }
  return seeds;
}

}  // namespace qvfuzz
