#pragma once
// What the recording fake rule module wrote: one entry per call, in call
// order, read back from the file beside the module.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "event_record.h"
#include "fake_modules/rule_call_record.h"
#include "feature_amounts.h"

namespace qvtest {

struct RuleCall {
  std::string module;  // the file name the module was loaded under, e.g. "K17.DLL"
  uint64_t parentWindow = 0;
  bool hasParams = false;
  std::array<uint8_t, RULE_CALL_PARAMS_HEAD> paramsHead = {};
  uint64_t eventsHandle = 0;
  int32_t capacity = 0;
  int32_t used = 0;
  qv::FeatureAmounts masterAmounts = {};
  qv::FeatureAmounts slotAmounts = {};
  uint16_t meter = 0;
  uint16_t reserved = 0;
  uint16_t ticksPerQuarter = 0;
  uint8_t expressionController = 0;
  std::vector<qv::EventRecord> records;  // the list on entry, end record included
};

// The log's path in a folder that holds recording modules (ends with "\").
std::string RuleCallLogPath(const std::string& moduleFolder);

// Every call logged there; none when there is no log. A damaged entry ends
// the reading and fails the current test.
std::vector<RuleCall> ReadRuleCalls(const std::string& moduleFolder);

}  // namespace qvtest
