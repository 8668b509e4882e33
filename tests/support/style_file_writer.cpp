/*
 * Lays out a style file in memory: a zero-filled fixed part with magic, header length, header and
 * rule count, followed by rule records of varying length. The Put functions overwrite bytes that
 * already exist, the Append functions grow the file. The With functions and TruncatedTo take a
 * finished file by value and return a changed copy, leaving the caller's bytes as they were.
 */
#include "style_file_writer.h"

#include <algorithm>
#include <cstring>

namespace qvtest {

namespace {

constexpr size_t kHeaderSize = qv::kStyleHeaderLength;
// Reaches from the tag to the end of the description (194 + 480 = 674). The checksum byte at 705
// lies outside, so it never counts itself.
constexpr size_t kChecksummedSize = 674;
constexpr size_t kChecksumAt = 705;
// The 2 is the rule count, which sits between header and records.
constexpr size_t kRecordsAt = kStyleHeaderAt + kHeaderSize + 2;

// Low byte first: 0x02A2 is stored as A2 02. Both bytes must already exist in the vector.
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = uint8_t(value);
  out[at + 1] = uint8_t(value >> 8);
}

void AppendU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void PutRange(std::vector<uint8_t>& out, size_t at, qv::StyleRange range) {
  PutU16(out, at, uint16_t(range.low));
  PutU16(out, at + 2, uint16_t(range.high));
}

void PutText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t fieldSize) {
  // The rest of the field keeps its zeros. A text that fills the field has no terminating zero.
  std::memcpy(&out[at], text.data(), std::min(text.size(), fieldSize));
}

void AppendRecord(std::vector<uint8_t>& out, const StyleRuleRecord& record) {
  AppendU16(out, uint16_t(record.name.size()));
  out.insert(out.end(), record.name.begin(), record.name.end());
  AppendU16(out, record.ruleNumber);
  // A declared size changes only this number; the real parameter bytes still follow, so the two
  // can disagree on purpose.
  AppendU16(out, uint16_t(record.declaredParamsSize.value_or(int16_t(record.params.size()))));
  out.insert(out.end(), record.params.begin(), record.params.end());
  out.push_back(record.skip);
  // The amounts go out as they lie in memory, so the struct's layout is the file's layout.
  const auto* amounts = reinterpret_cast<const uint8_t*>(&record.amounts);
  out.insert(out.end(), amounts, amounts + sizeof record.amounts);
}

// Must match what AppendRecord writes. A two-letter name and three parameter bytes make 2 + 2 + 2
// + 2 + 3 + 1 = 12, plus the amounts.
size_t RecordSize(const StyleRuleRecord& record) {
  return 2 + record.name.size() + 2 + 2 + record.params.size() + 1 + sizeof(qv::FeatureAmounts);
}

void SetChecksum(std::vector<uint8_t>& file) {
  unsigned sum = 0;
  for (size_t i = 0; i < kChecksummedSize; ++i) sum += file[kStyleHeaderAt + i];
  file[kStyleHeaderAt + kChecksumAt] = uint8_t(sum);
}

}  // namespace

std::vector<uint8_t> BuildStyleFile(const StyleFileContent& c) {
  std::vector<uint8_t> file(kRecordsAt, 0);
  std::memcpy(&file[0], qv::kStyleMagic, sizeof qv::kStyleMagic);
  PutU16(file, 4, qv::kStyleHeaderLength);
  const size_t h = kStyleHeaderAt;
  std::memcpy(&file[h], qv::kStyleTag, sizeof qv::kStyleTag);
  PutRange(file, h + 4, c.tempo);
  PutRange(file, h + 8, c.durations);
  PutRange(file, h + 12, c.velocity);
  PutRange(file, h + 16, c.expression);
  PutText(file, h + 20, c.scoreType, 16);
  PutText(file, h + 36, c.phraseMark, 16);
  PutRange(file, h + 52, c.notesRange);
  PutU16(file, h + 56, uint16_t(c.timeBase));
  PutText(file, h + 58, c.meter, 16);
  std::copy(c.usage.begin(), c.usage.end(), file.begin() + long(h + 74));
  std::memcpy(&file[h + 82], &c.initialValues, sizeof c.initialValues);
  PutText(file, h + 114, c.notesGen, 16);
  PutText(file, h + 130, c.soloTransf, 16);
  PutText(file, h + 146, c.notesDel, 16);
  PutText(file, h + 162, c.notesDec, 16);
  PutText(file, h + 178, c.testExample, 16);
  PutText(file, h + 194, c.description, 480);
  // Comes after the last header field, since a later change there would make the sum stale. The
  // rule count and records are not summed.
  SetChecksum(file);
  PutU16(file, kRecordsAt - 2, c.declaredRuleCount.value_or(uint16_t(c.rules.size())));
  for (const StyleRuleRecord& record : c.rules) AppendRecord(file, record);
  return file;
}

// An index equal to the number of rules gives the end of the last record; a larger one throws from
// at().
size_t RuleRecordOffset(const StyleFileContent& content, size_t index) {
  size_t offset = kRecordsAt;
  for (size_t i = 0; i < index; ++i) offset += RecordSize(content.rules.at(i));
  return offset;
}

std::vector<uint8_t> WithWrongMagic(std::vector<uint8_t> file) {
  file.at(3) = 'Z';
  return file;
}

std::vector<uint8_t> WithHeaderLength(std::vector<uint8_t> file, uint16_t length) {
  PutU16(file, 4, length);
  return file;
}

std::vector<uint8_t> WithWrongTag(std::vector<uint8_t> file) {
  file.at(kStyleHeaderAt + 3) = 'X';
  SetChecksum(file);  // only the tag is wrong
  return file;
}

// 255 wraps to 0, which still differs from the right sum.
std::vector<uint8_t> WithChecksumOffByOne(std::vector<uint8_t> file) {
  ++file.at(kStyleHeaderAt + kChecksumAt);
  return file;
}

std::vector<uint8_t> TruncatedTo(std::vector<uint8_t> file, size_t size) {
  file.resize(std::min(size, file.size()));
  return file;
}

}  // namespace qvtest
