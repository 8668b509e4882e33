// The style-file parser over any bytes: first as they come, then with the
// header's checksum made right, so that the fuzzer also reaches the header's
// fields and the rule records behind a header it changed.
#include <algorithm>
#include <cstring>

#include "fuzz_target.h"
#include "style_file.h"
#include "style_file_writer.h"

namespace {

using qvfuzz::Bytes;

constexpr size_t kHeaderAt = qvtest::kStyleHeaderAt;
// The 2 bytes between header and records hold the rule count.
constexpr size_t kRecordsAt = kHeaderAt + qv::kStyleHeaderLength + 2;

// Stores the low byte of the sum of the header's first 674 bytes, so a sum of 0x1234 gives 0x34. A
// file too short for the whole header is left as it is.
void MendChecksum(Bytes& file) {
  if (file.size() < kRecordsAt - 2) return;
  unsigned sum = 0;
  for (size_t i = 0; i < 674; ++i) sum += file[kHeaderAt + i];
  file[kHeaderAt + 705] = uint8_t(sum);
}

// Little-endian and signed: the bytes FD FF give -3. Callers check the range first, as nothing is
// checked here.
int16_t I16At(const Bytes& file, size_t at) { return int16_t(uint16_t(file[at] | file[at + 1] << 8)); }

bool IsEmptySlot(const qv::RuleSlot& slot) {
  return slot.empty() && slot.name[0] == '\0' && slot.paramsSize == 0 && !slot.params && slot.skip == 0;
}

// Walks the records again beside the parser: every slot it filled must be
// the record at that place, its parameter block within the bytes read.
void CheckRules(const Bytes& file, const qv::ParsedStyle& style) {
  size_t at = kRecordsAt;
  const size_t count = file.size() >= kRecordsAt ? uint16_t(file[at - 2] | file[at - 1] << 8) : 0;
  size_t slot = 0;
  // Filled slots are those with a parameter block, and they must form one unbroken run from slot
  // 0; the loops below check what follows them.
  for (; slot < style.rules.size() && style.rules[slot].params; ++slot) {
    const qv::RuleSlot& rule = style.rules[slot];
    QV_FUZZ_CHECK(slot < count);
    QV_FUZZ_CHECK(at + 2 <= file.size());
    const size_t nameLength = size_t(std::max<int16_t>(I16At(file, at), 0));
    // The slot keeps at most 63 characters and a NUL, but the record is passed over by its full
    // length: a 65-character name is compared on 63 and moves the position by 2 + 65. A negative
    // length counts as 0.
    const size_t kept = std::min<size_t>(nameLength, 63);
    QV_FUZZ_CHECK(at + 2 + nameLength + 4 <= file.size());
    QV_FUZZ_CHECK(std::memcmp(rule.name, &file[at + 2], kept) == 0 && rule.name[kept] == '\0');
    at += 2 + nameLength;
    QV_FUZZ_CHECK(rule.ruleNumber == uint16_t(file[at] | file[at + 1] << 8));
    QV_FUZZ_CHECK(rule.paramsSize == I16At(file, at + 2) && rule.paramsSize >= 0);
    at += 4;
    const size_t size = size_t(rule.paramsSize);
    QV_FUZZ_CHECK(at + size + 1 + sizeof(qv::FeatureAmounts) <= file.size());
    const std::vector<uint8_t>& params = *rule.params;
    // A block smaller than the minimum is padded with zeros up to it, while paramsSize keeps the
    // size from the file.
    QV_FUZZ_CHECK(params.size() == std::max(size, qv::kMinRuleParamsSize));
    QV_FUZZ_CHECK(std::equal(params.begin(), params.begin() + long(size), file.begin() + long(at)));
    QV_FUZZ_CHECK(std::all_of(params.begin() + long(size), params.end(), [](uint8_t b) { return b == 0; }));
    at += size;
    QV_FUZZ_CHECK(rule.skip == file[at]);
    QV_FUZZ_CHECK(std::memcmp(&rule.amounts, &file[at + 1], sizeof rule.amounts) == 0);
    at += 1 + sizeof(qv::FeatureAmounts);
  }
  // Only a block that could not be had leaves a slot behind the filled
  // ones, without parameters; every other slot is empty.
  if (slot < style.rules.size() && style.error == qv::ErrorNoMemory) {
    QV_FUZZ_CHECK(!style.rules[slot].params && style.rules[slot].paramsSize < 0);
    ++slot;
  }
  for (; slot < style.rules.size(); ++slot) QV_FUZZ_CHECK(IsEmptySlot(style.rules[slot]));
}

void Check(const Bytes& file) {
  const qv::ParsedStyle style = qv::ParseStyleFile(file.data(), file.size());
  QV_FUZZ_CHECK(style.error == qv::ErrorNone || style.error == qv::ErrorBadFileFormat ||
                style.error == qv::ErrorNoMemory);
  // Rows come from the digits 1 to 7, less one, so 6 is the highest.
  for (const auto& axis : style.header.description.regulatorAxes) QV_FUZZ_CHECK(!axis || *axis <= 6);
  const qv::RuleSlotTable kept = qv::RuleSlotsAfterRead(style);
  if (style.error == qv::ErrorBadFileFormat) {
    // A bad file must not leave rules behind, not even ones parsed before the error was found.
    for (const qv::RuleSlot& slot : style.rules) QV_FUZZ_CHECK(IsEmptySlot(slot));
    return;
  }
  CheckRules(file, style);
  // Compares the pointers: on success the table shares the parser's blocks, and after a failed
  // read it is empty, even where the parser had filled some slots.
  for (size_t i = 0; i < kept.size(); ++i)
    QV_FUZZ_CHECK(style.error == qv::ErrorNone ? kept[i].params == style.rules[i].params : IsEmptySlot(kept[i]));
}

qvtest::StyleRuleRecord Rule(std::string name, uint16_t number, Bytes params) {
  qvtest::StyleRuleRecord record;
  record.name = std::move(name);
  record.ruleNumber = number;
  record.params = std::move(params);
  for (qv::FeaturePair& pair : record.amounts.pairs) pair = {100, 20};
  return record;
}

}  // namespace

// One sound file, one whose counts lie and one with many rules, each with a leading control byte,
// give the fuzzer a start behind the header checks.
std::vector<Bytes> qvfuzz::Seeds() {
  qvtest::StyleFileContent plain;
  plain.scoreType = "Solo";
  plain.meter = "4/4";
  plain.usage = {1, 1, 1, 1, 1, 1, 1, 1};
  plain.description = "Phrased legato%1254$Swing";
  plain.rules = {Rule("Phrase", 17, Bytes(1888, 1)), Rule("Curve", 43, Bytes(100, 2)), Rule("", 0xFFFF, {})};

  qvtest::StyleFileContent lying = plain;
  // 70 rules are declared but three written, and the second one's size is negative, so the parser
  // must stop by the bytes it has and not by the count.
  lying.declaredRuleCount = 70;
  lying.rules[1].declaredParamsSize = -3;

  qvtest::StyleFileContent many;
  // Names grow from 0 to 65 characters, past the 63 that a slot keeps.
  for (int i = 0; i < 66; ++i) many.rules.push_back(Rule(std::string(size_t(i), 'n'), uint16_t(i), Bytes(3, 7)));

  std::vector<Bytes> seeds;
  for (const qvtest::StyleFileContent* content : {&plain, &lying, &many}) {
    Bytes seed = {1};  // mend the checksum
    const Bytes file = qvtest::BuildStyleFile(*content);
    seed.insert(seed.end(), file.begin(), file.end());
    seeds.push_back(seed);
  }
  // Just the control byte: an empty file, parsed once without mending.
  seeds.push_back(Bytes{0});
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte is not part of the file; its lowest bit asks for the second pass. The rest is
  // copied because the mending writes into it.
  Bytes file(data + 1, data + size);
  Check(file);
  if (data[0] & 1) {
    MendChecksum(file);
    Check(file);
  }
  return 0;
}
