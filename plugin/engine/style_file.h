#pragma once
// A style file (".cnv") from its bytes: the header the page shows and the
// filter takes its start values and usage flags from, and up to 64 rules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "error_code.h"
#include "feature_amounts.h"
#include "initial_values.h"
#include "rule_slot.h"
#include "style_description.h"

namespace qv {

inline constexpr char kStyleMagic[4] = {'S', 'A', 'C', 'S'};
inline constexpr char kStyleTag[4] = {'Q', 'V', 'L', 'T'};
inline constexpr uint16_t kStyleHeaderLength = 706;
// No style file is read beyond this: the header and 64 records, each with
// the longest name and parameter block a 16-bit size can give.
inline constexpr size_t kStyleFileReadLimit = 714 + 64 * (2 + 32767 + 2 + 2 + 32767 + 1 + 36);
// Every parameter block has at least this many bytes, zero beyond what the
// file holds: rule modules copy their own fixed size whatever the file says.
inline constexpr size_t kMinRuleParamsSize = 4096;

struct StyleRange {
  int16_t low;
  int16_t high;
};

struct StyleHeader {
  StyleRange tempo = {};
  StyleRange durations = {};
  StyleRange velocity = {};
  StyleRange expression = {};
  std::string scoreType;
  std::string phraseMark;
  StyleRange notesRange = {};
  int16_t timeBase = 0;  // 0 = indifferent
  std::string meter;
  uint8_t usage[kFeatureCount] = {};  // by FeatureId; 0 = the style does not use it
  InitialValues initialValues = {};
  std::string notesGen;
  std::string soloTransf;
  std::string notesDel;
  std::string notesDec;
  std::string testExample;
  StyleDescription description;
};

struct ParsedStyle {
  // ErrorNone; ErrorBadFileFormat: the header was refused and nothing else
  // holds; ErrorNoMemory: a rule's parameter block could not be had.
  ErrorCode error = ErrorNone;
  StyleHeader header;
  // As read: the records before a failure filled, the failing one without
  // parameters, the rest empty. A file that ends inside a record stops
  // there and still succeeds.
  RuleSlotTable rules;
};

ParsedStyle ParseStyleFile(const uint8_t* data, size_t size);

// The slots a filter holds after a read: the rules read, or none at all when
// the read failed, so that no rules run under the new style's name.
RuleSlotTable RuleSlotsAfterRead(const ParsedStyle& style);

}  // namespace qv
