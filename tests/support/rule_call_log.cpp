/*
 * Turns the binary log file into a list of calls. The whole file is read first, then walked entry
 * by entry: a fixed head, followed by its event records of 8 bytes each. Calls decoded before a
 * damaged entry are still returned.
 */
#include "rule_call_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace qvtest {

std::string RuleCallLogPath(const std::string& moduleFolder) { return moduleFolder + RULE_CALL_LOG_NAME; }

std::vector<RuleCall> ReadRuleCalls(const std::string& moduleFolder) {
  // A missing file yields no bytes, so the loop never runs and the list is empty.
  std::ifstream file(RuleCallLogPath(moduleFolder), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<RuleCall> calls;
  for (size_t at = 0; at < bytes.size();) {
    RuleCallHead head;
    if (bytes.size() - at < sizeof head) {
      ADD_FAILURE() << "rule call log: a head is cut at byte " << at;
      break;
    }
    // Copied out because an entry need not start at an address aligned for the head.
    std::memcpy(&head, &bytes[at], sizeof head);
    // Three records need a size of the head plus 24. The sum is done in 64 bits so a large count
    // cannot wrap, and an accepted size is at least one head, so the walk always advances.
    if (head.size != sizeof head + uint64_t(head.recordCount) * 8 || head.size > bytes.size() - at) {
      ADD_FAILURE() << "rule call log: a damaged entry at byte " << at;
      break;
    }
    RuleCall call;
    // A name that fills its field has no closing null.
    call.module.assign(head.module, strnlen(head.module, sizeof head.module));
    call.parentWindow = head.parentWindow;
    call.hasParams = head.hasParams != 0;
    std::memcpy(call.paramsHead.data(), head.paramsHead, sizeof head.paramsHead);
    call.eventsHandle = head.eventsHandle;
    call.capacity = head.capacity;
    call.used = head.used;
    std::memcpy(&call.masterAmounts, head.masterAmounts, sizeof head.masterAmounts);
    std::memcpy(&call.slotAmounts, head.slotAmounts, sizeof head.slotAmounts);
    call.meter = head.meter;
    call.reserved = head.reserved;
    call.ticksPerQuarter = head.ticksPerQuarter;
    call.expressionController = head.expressionController;
    call.records.resize(head.recordCount);
    // Skipped for no records, as the index could then lie just past the end of the bytes.
    if (head.recordCount) std::memcpy(call.records.data(), &bytes[at + sizeof head], head.recordCount * 8);
    calls.push_back(std::move(call));
    at += head.size;
  }
  return calls;
}

}  // namespace qvtest
