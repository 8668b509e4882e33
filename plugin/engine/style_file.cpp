/*
 * Parses a style file held in memory into a header and a table of rule slots. ParseStyleFile hands
 * one ByteReader first to AcceptedHeader and then to ReadRuleRecords, so the position carries over
 * and fields must be taken in file order. DecodeHeader instead uses fixed offsets and relies on
 * the whole header block having been accepted. A file that ends early keeps the rules read so far,
 * while a bad header or a parameter block that cannot be had sets an error, for which
 * RuleSlotsAfterRead gives an empty table.
 */
#include "style_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace qv {

namespace {

// Offsets inside the header.
constexpr size_t kTempoAt = 4;
constexpr size_t kDurationsAt = 8;
constexpr size_t kVelocityAt = 12;
constexpr size_t kExpressionAt = 16;
constexpr size_t kScoreTypeAt = 20;
constexpr size_t kPhraseMarkAt = 36;
constexpr size_t kNotesRangeAt = 52;
constexpr size_t kTimeBaseAt = 56;
constexpr size_t kMeterAt = 58;
constexpr size_t kUsageAt = 74;
constexpr size_t kInitialValuesAt = 82;
constexpr size_t kNotesGenAt = 114;
constexpr size_t kSoloTransfAt = 130;
constexpr size_t kNotesDelAt = 146;
constexpr size_t kNotesDecAt = 162;
constexpr size_t kTestExampleAt = 178;
constexpr size_t kDescriptionAt = 194;
constexpr size_t kDescriptionSize = 480;
// The sum covers bytes 0 to 673, up to the end of the description (194 + 480 = 674). The checksum
// is the last of the header's 706 bytes, outside that range.
constexpr size_t kChecksummedSize = 674;
constexpr size_t kChecksumAt = 705;
constexpr size_t kTextSize = 16;

// Reads little-endian values from the file, never beyond its end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}

  // Gives a pointer into the file's own bytes, not a copy, so it holds only as long as the data
  // does. On failure the position does not move and bytes is left unset. Comparing with what is
  // left, rather than adding to a position, keeps a large count from overflowing.
  bool Take(size_t count, const uint8_t*& bytes) {
    if (count > left_) return false;
    bytes = data_;
    data_ += count;
    left_ -= count;
    return true;
  }
  bool ReadU8(uint8_t& value) {
    const uint8_t* p;
    if (!Take(1, p)) return false;
    value = p[0];
    return true;
  }
  bool ReadU16(uint16_t& value) {
    const uint8_t* p;
    if (!Take(2, p)) return false;
    // Low byte first: the bytes 34 12 read as 0x1234.
    value = uint16_t(p[0] | p[1] << 8);
    return true;
  }
  bool ReadI16(int16_t& value) {
    uint16_t raw;
    if (!ReadU16(raw)) return false;
    value = int16_t(raw);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t left_;
};

int16_t I16At(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }

StyleRange RangeAt(const uint8_t* p) { return {I16At(p), I16At(p + 2)}; }

// A text ends at its NUL or, filling its field, at the field's end.
std::string TextAt(const uint8_t* p, size_t size) {
  const char* text = reinterpret_cast<const char*>(p);
  return std::string(text, strnlen(text, size));
}

// The header when magic, length, tag and checksum are right, else nullptr.
const uint8_t* AcceptedHeader(ByteReader& in) {
  // Four magic bytes and a two-byte length come first, so header offset 0 is byte 6 of the file.
  const uint8_t* magic;
  uint16_t length;
  const uint8_t* header;
  if (!in.Take(sizeof kStyleMagic, magic) || std::memcmp(magic, kStyleMagic, sizeof kStyleMagic) != 0) return nullptr;
  if (!in.ReadU16(length) || length != kStyleHeaderLength) return nullptr;
  if (!in.Take(kStyleHeaderLength, header) || std::memcmp(header, kStyleTag, sizeof kStyleTag) != 0) return nullptr;
  unsigned sum = 0;
  for (size_t i = 0; i < kChecksummedSize; ++i) sum += header[i];
  // Only the low byte of the sum counts: a sum of 0x1234 needs a stored 0x34.
  return uint8_t(sum) == header[kChecksumAt] ? header : nullptr;
}

StyleHeader DecodeHeader(const uint8_t* h) {
  StyleHeader header;
  header.tempo = RangeAt(h + kTempoAt);
  header.durations = RangeAt(h + kDurationsAt);
  header.velocity = RangeAt(h + kVelocityAt);
  header.expression = RangeAt(h + kExpressionAt);
  header.scoreType = TextAt(h + kScoreTypeAt, kTextSize);
  header.phraseMark = TextAt(h + kPhraseMarkAt, kTextSize);
  header.notesRange = RangeAt(h + kNotesRangeAt);
  header.timeBase = I16At(h + kTimeBaseAt);
  header.meter = TextAt(h + kMeterAt, kTextSize);
  std::memcpy(header.usage, h + kUsageAt, sizeof header.usage);
  // Copied byte for byte, so the layout of InitialValues must match the file's.
  std::memcpy(&header.initialValues, h + kInitialValuesAt, sizeof header.initialValues);
  header.notesGen = TextAt(h + kNotesGenAt, kTextSize);
  header.soloTransf = TextAt(h + kSoloTransfAt, kTextSize);
  header.notesDel = TextAt(h + kNotesDelAt, kTextSize);
  header.notesDec = TextAt(h + kNotesDecAt, kTextSize);
  header.testExample = TextAt(h + kTestExampleAt, kTextSize);
  header.description = ParseStyleDescription(h + kDescriptionAt, kDescriptionSize);
  return header;
}

std::shared_ptr<const std::vector<uint8_t>> CopyParams(const uint8_t* bytes, size_t size) {
  try {
    // A block of 10 bytes becomes 4096 with 4086 zeros behind it; one of 5000 bytes stays at 5000.
    auto block = std::make_shared<std::vector<uint8_t>>(std::max(size, kMinRuleParamsSize), uint8_t(0));
    std::copy(bytes, bytes + size, block->begin());
    return block;
  } catch (const std::bad_alloc&) {
    // ReadRuleRecord reports the null as NoMemory, so the exception goes no further.
    return nullptr;
  }
}

enum class RecordRead { Done, FileEnded, NoMemory };

RecordRead ReadRuleRecord(ByteReader& in, RuleSlot& slot) {
  int16_t nameLength;
  const uint8_t* name;
  // A negative name length counts as 0, and reading goes on with the rule number.
  if (!in.ReadI16(nameLength) || !in.Take(size_t(std::max<int16_t>(nameLength, 0)), name)) return RecordRead::FileEnded;
  // The reader has moved past the whole name, but at most 63 bytes are kept: a 100-byte name loses
  // its last 37 and the next field is still found.
  const size_t kept = std::min(size_t(std::max<int16_t>(nameLength, 0)), sizeof slot.name - 1);
  std::memcpy(slot.name, name, kept);
  slot.name[kept] = '\0';

  if (!in.ReadU16(slot.ruleNumber) || !in.ReadI16(slot.paramsSize)) return RecordRead::FileEnded;
  // A negative size is a block that cannot be had.
  if (slot.paramsSize < 0) return RecordRead::NoMemory;

  const uint8_t* params;
  uint8_t skip;
  const uint8_t* amounts;
  if (!in.Take(size_t(slot.paramsSize), params) || !in.ReadU8(skip) || !in.Take(sizeof slot.amounts, amounts))
    return RecordRead::FileEnded;
  slot.params = CopyParams(params, size_t(slot.paramsSize));
  if (!slot.params) return RecordRead::NoMemory;
  slot.skip = skip;
  std::memcpy(&slot.amounts, amounts, sizeof slot.amounts);
  return RecordRead::Done;
}

ErrorCode ReadRuleRecords(ByteReader& in, RuleSlotTable& rules) {
  uint16_t count;
  // A file that ends right after the header is a valid style without rules.
  if (!in.ReadU16(count)) return ErrorNone;
  // Records beyond the 64th are left unread.
  const size_t records = std::min(size_t(count), rules.size());
  for (size_t i = 0; i < records; ++i) {
    switch (ReadRuleRecord(in, rules[i])) {
      case RecordRead::Done:
        break;
      case RecordRead::FileEnded:
        // The cut-off record may already have stored its name and rule number, and a slot with a
        // rule number no longer counts as empty.
        rules[i].Empty();
        return ErrorNone;
      case RecordRead::NoMemory:
        // The failing slot keeps what was read of it; the error code is what tells
        // RuleSlotsAfterRead not to use the table.
        return ErrorNoMemory;
    }
  }
  return ErrorNone;
}

}  // namespace

ParsedStyle ParseStyleFile(const uint8_t* data, size_t size) {
  ParsedStyle style;
  ByteReader in(data, size);
  const uint8_t* header = AcceptedHeader(in);
  if (!header) {
    style.error = ErrorBadFileFormat;
    return style;
  }
  style.header = DecodeHeader(header);
  style.error = ReadRuleRecords(in, style.rules);
  return style;
}

RuleSlotTable RuleSlotsAfterRead(const ParsedStyle& style) {
  return style.error == ErrorNone ? style.rules : RuleSlotTable();
}

}  // namespace qv
