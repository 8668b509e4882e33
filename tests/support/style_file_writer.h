#pragma once
// Builds style files for tests from a small description, with the checksum
// right, and the damaged variants the reader must refuse or cut short.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "feature_amounts.h"
#include "initial_values.h"
#include "style_file.h"

namespace qvtest {

struct StyleRuleRecord {
  std::string name;
  uint16_t ruleNumber = 0;
  std::vector<uint8_t> params;
  std::optional<int16_t> declaredParamsSize;  // written in place of params.size()
  uint8_t skip = 0;
  qv::FeatureAmounts amounts = {};
};

struct StyleFileContent {
  qv::StyleRange tempo = {};
  qv::StyleRange durations = {};
  qv::StyleRange velocity = {};
  qv::StyleRange expression = {};
  std::string scoreType;  // texts longer than their 16-byte field are cut
  std::string phraseMark;
  qv::StyleRange notesRange = {};
  int16_t timeBase = 0;
  std::string meter;
  std::array<uint8_t, qv::kFeatureCount> usage = {};
  qv::InitialValues initialValues = {};
  std::string notesGen;
  std::string soloTransf;
  std::string notesDel;
  std::string notesDec;
  std::string testExample;
  std::string description;  // the whole field, tail included; cut at 480 bytes
  std::vector<StyleRuleRecord> rules;
  std::optional<uint16_t> declaredRuleCount;  // written in place of rules.size()
};

std::vector<uint8_t> BuildStyleFile(const StyleFileContent& content);

// Where rule record `index` starts in the built file.
size_t RuleRecordOffset(const StyleFileContent& content, size_t index);

// Where the header starts in every style file.
inline constexpr size_t kStyleHeaderAt = 6;

std::vector<uint8_t> WithWrongMagic(std::vector<uint8_t> file);
std::vector<uint8_t> WithHeaderLength(std::vector<uint8_t> file, uint16_t length);
std::vector<uint8_t> WithWrongTag(std::vector<uint8_t> file);
std::vector<uint8_t> WithChecksumOffByOne(std::vector<uint8_t> file);
std::vector<uint8_t> TruncatedTo(std::vector<uint8_t> file, size_t size);

}  // namespace qvtest
