/*
 * Feeds ParseStyleFile style files held in memory and checks the error code, header and rule slots
 * it returns. Some files are laid out byte by byte here and others come from BuildStyleFile;
 * comparing the two keeps reader and writer from sharing one mistake about the layout. Damaged
 * files are made by patching or cutting a good one. A refused header or a negative parameter size
 * gives an error, while a file that ends early among its rules still succeeds. RuleSlotsAfterRead
 * then hands the rules on or, after an error, an empty table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "style_file.h"
#include "style_file_writer.h"

namespace qv {
namespace {

using qvtest::BuildStyleFile;
using qvtest::kStyleHeaderAt;
using qvtest::RuleRecordOffset;
using qvtest::StyleFileContent;
using qvtest::StyleRuleRecord;
using qvtest::TruncatedTo;
using Bytes = std::vector<uint8_t>;

// Header offsets count from here, after four magic bytes and the two-byte length. The header's 706
// bytes end at h + 706, where the rule count starts.
constexpr size_t h = kStyleHeaderAt;

ParsedStyle Parse(const Bytes& file) { return ParseStyleFile(file.data(), file.size()); }

// "SACS", header length 706, a header that holds only the tag "QVLT" and
// its checksum, then the rule count.
Bytes MinimalFile(uint8_t checksum) {
  // The length is stored low byte first: 0xC2 + 0x02 * 256 = 194 + 512 = 706.
  Bytes file = {'S', 'A', 'C', 'S', 0xC2, 0x02};
  file.resize(h + 706, 0);
  std::memcpy(&file[h], "QVLT", 4);
  file[h + 705] = checksum;
  file.push_back(0);  // rule count 0
  file.push_back(0);
  return file;
}

// 'Q' + 'V' + 'L' + 'T' = 0x51 + 0x56 + 0x4C + 0x54 = 327, modulo 256 = 0x47.
constexpr uint8_t kMinimalChecksum = 0x47;

// Must run after the last change to the first 674 header bytes, because each of them is part of
// the sum. The checksum byte itself lies outside the summed part, so an old value there does no
// harm.
void PutChecksum(Bytes& file) {
  unsigned sum = 0;
  for (size_t i = 0; i < 674; ++i) sum += file[h + i];
  file[h + 705] = uint8_t(sum);
}

// Checks the fields besides empty(), so a slot that counts as empty but keeps a stale size or
// block fails too. Slots before from are left unchecked.
void ExpectAllEmpty(const RuleSlotTable& slots, size_t from = 0) {
  for (size_t i = from; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(slots[i].empty());
    EXPECT_EQ(slots[i].name[0], 0);
    EXPECT_EQ(slots[i].paramsSize, 0);
    EXPECT_EQ(slots[i].params, nullptr);
    EXPECT_EQ(slots[i].skip, 0);
  }
}

StyleRuleRecord Rule(std::string name, uint16_t number, Bytes params = {1, 2, 3}) {
  StyleRuleRecord record;
  record.name = std::move(name);
  record.ruleNumber = number;
  record.params = std::move(params);
  record.amounts.pairs[0] = {100, 20};
  return record;
}

StyleFileContent WithRules(std::vector<StyleRuleRecord> rules) {
  StyleFileContent content;
  content.rules = std::move(rules);
  return content;
}

TEST(StyleFile, AMinimalFileBuiltByHandIsAccepted) {
  const ParsedStyle style = Parse(MinimalFile(kMinimalChecksum));
  EXPECT_EQ(style.error, ErrorNone);
  ExpectAllEmpty(style.rules);
  EXPECT_EQ(style.header.description.text, "");
  EXPECT_EQ(style.header.description.variableLabel, "Variable");
  // The writer makes the same bytes from an empty description.
  EXPECT_EQ(BuildStyleFile(StyleFileContent{}), MinimalFile(kMinimalChecksum));
}

TEST(StyleFile, TheChecksumMustMatchExactly) {
  EXPECT_EQ(Parse(MinimalFile(kMinimalChecksum - 1)).error, ErrorBadFileFormat);
  EXPECT_EQ(Parse(MinimalFile(kMinimalChecksum + 1)).error, ErrorBadFileFormat);
}

TEST(StyleFile, TheChecksumCoversTheFirst674HeaderBytesOnly) {
  Bytes covered = MinimalFile(kMinimalChecksum);
  // h + 673 is the last summed byte. The sum becomes 0x48 while the stored byte stays 0x47, so the
  // file must be refused.
  covered[h + 673] = 1;
  EXPECT_EQ(Parse(covered).error, ErrorBadFileFormat);
  Bytes uncovered = MinimalFile(kMinimalChecksum);
  // Stops before 705, because that byte holds the checksum.
  for (size_t i = 674; i < 705; ++i) uncovered[h + i] = 0xA5;
  EXPECT_EQ(Parse(uncovered).error, ErrorNone);
}

// what is also turned into the test's name, so each entry needs its own text, made of letters,
// digits and spaces.
struct Refusal {
  const char* what;
  Bytes file;
};

class StyleFileRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StyleFileRefusal, IsABadFileFormatWithNoRules) {
  const ParsedStyle style = Parse(GetParam().file);
  EXPECT_EQ(style.error, ErrorBadFileFormat);
  ExpectAllEmpty(style.rules);
  ExpectAllEmpty(RuleSlotsAfterRead(style));
  EXPECT_STREQ(ErrorCodeText(style.error), "Bad file format");
}

// Source of the damaged copies. The undamaged file parses, so each refusal comes from the one
// change made to its copy.
const Bytes kValid = BuildStyleFile(WithRules({Rule("Swing", 17)}));

// Lengths 705 and 707 sit on both sides of the accepted 706. The cuts follow the layout: 4 bytes
// end after the magic, 6 after the length, and 711 = 6 + 706 - 1 lacks the checksum byte.
INSTANTIATE_TEST_SUITE_P(
    Damaged, StyleFileRefusal,
    ::testing::Values(Refusal{"wrong magic", qvtest::WithWrongMagic(kValid)},
                      Refusal{"header length 705", qvtest::WithHeaderLength(kValid, 705)},
                      Refusal{"header length 707", qvtest::WithHeaderLength(kValid, 707)},
                      Refusal{"header length 0", qvtest::WithHeaderLength(kValid, 0)},
                      Refusal{"wrong tag", qvtest::WithWrongTag(kValid)},
                      Refusal{"checksum off by one", qvtest::WithChecksumOffByOne(kValid)},
                      Refusal{"empty file", TruncatedTo(kValid, 0)},
                      Refusal{"magic only", TruncatedTo(kValid, 4)},
                      Refusal{"no header", TruncatedTo(kValid, 6)},
                      Refusal{"header one byte short", TruncatedTo(kValid, 711)}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(StyleFile, HeaderFieldsAreReadFromTheirOffsets) {
  Bytes file = MinimalFile(0);
  // Each range is two signed 16-bit numbers, low end first, each with its low byte first. For the
  // velocity, FB FF is 0xFFFB = 65531, and 65531 - 65536 = -5.
  const Bytes fields[] = {
      {0x5A, 0x00, 0x8C, 0x00},  // h+4 tempo 90..140
      {0x1E, 0x00, 0x78, 0x00},  // h+8 durations 30..120
      {0xFB, 0xFF, 0x7F, 0x00},  // h+12 velocity -5..127
      {0x50, 0x00, 0x64, 0x00},  // h+16 expression 80..100
  };
  for (size_t i = 0; i < 4; ++i) std::memcpy(&file[h + 4 + 4 * i], fields[i].data(), 4);
  std::memcpy(&file[h + 20], "Melody", 6);
  // The next field starts right after, at h + 52. A reader that looked for a NUL instead of
  // stopping after 16 bytes would take the 0x24 of the note range into the text.
  std::memcpy(&file[h + 36], "ABCDEFGHIJKLMNOP", 16);  // fills its field: no NUL
  const uint8_t notesRange[] = {0x24, 0x00, 0x60, 0x00};  // 36..96
  std::memcpy(&file[h + 52], notesRange, 4);
  file[h + 56] = 0xE0;  // time base 480
  file[h + 57] = 0x01;
  std::memcpy(&file[h + 58], "4/4\0junk", 8);
  const uint8_t usage[] = {1, 1, 1, 1, 1, 0, 2, 1};
  std::memcpy(&file[h + 74], usage, 8);
  // Six 32-bit flags fill the first 24 bytes, then four 16-bit values the last 8. The flags
  // alternate between 1 and 0, so a reader that is off by one flag is caught.
  const uint8_t initial[32] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                               0x84, 0x00, 0x5A, 0x00, 0x6E, 0x00, 0x28, 0x00};  // 132, 90, 110, 40
  std::memcpy(&file[h + 82], initial, 32);
  std::memcpy(&file[h + 114], "Yes", 3);
  std::memcpy(&file[h + 130], "No", 2);
  std::memcpy(&file[h + 146], "Some", 4);
  std::memcpy(&file[h + 162], "Few", 3);
  std::memcpy(&file[h + 178], "Demo 1", 6);
  // The text ends at the percent sign. Each digit is a row counted from 1 and is stored less one,
  // so 1254 becomes 0, 1, 4, 3. What follows the dollar sign is the label.
  const char description[] = "Calm%1254$Brush";
  std::memcpy(&file[h + 194], description, sizeof description - 1);
  PutChecksum(file);

  const ParsedStyle style = Parse(file);
  ASSERT_EQ(style.error, ErrorNone);
  const StyleHeader& hd = style.header;
  EXPECT_EQ(hd.tempo.low, 90);
  EXPECT_EQ(hd.tempo.high, 140);
  EXPECT_EQ(hd.durations.low, 30);
  EXPECT_EQ(hd.durations.high, 120);
  EXPECT_EQ(hd.velocity.low, -5);
  EXPECT_EQ(hd.velocity.high, 127);
  EXPECT_EQ(hd.expression.low, 80);
  EXPECT_EQ(hd.expression.high, 100);
  EXPECT_EQ(hd.scoreType, "Melody");
  EXPECT_EQ(hd.phraseMark, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(hd.notesRange.low, 36);
  EXPECT_EQ(hd.notesRange.high, 96);
  EXPECT_EQ(hd.timeBase, 480);
  EXPECT_EQ(hd.meter, "4/4");
  EXPECT_EQ(Bytes(hd.usage, hd.usage + 8), Bytes(usage, usage + 8));
  EXPECT_EQ(hd.initialValues.keepTempo, 1u);
  EXPECT_EQ(hd.initialValues.keepVelocity, 0u);
  EXPECT_EQ(hd.initialValues.keepExpression, 1u);
  EXPECT_EQ(hd.initialValues.keepWheel, 0u);
  EXPECT_EQ(hd.initialValues.keepModulation, 1u);
  EXPECT_EQ(hd.initialValues.keepPan, 0u);
  EXPECT_EQ(hd.initialValues.tempo, 132);
  EXPECT_EQ(hd.initialValues.velocity, 90);
  EXPECT_EQ(hd.initialValues.expression, 110);
  EXPECT_EQ(hd.initialValues.pan, 40);
  EXPECT_EQ(hd.notesGen, "Yes");
  EXPECT_EQ(hd.soloTransf, "No");
  EXPECT_EQ(hd.notesDel, "Some");
  EXPECT_EQ(hd.notesDec, "Few");
  EXPECT_EQ(hd.testExample, "Demo 1");
  EXPECT_EQ(hd.description.text, "Calm");
  EXPECT_EQ(hd.description.variableLabel, "Brush");
  EXPECT_EQ(hd.description.regulatorAxes[0], 0u);
  EXPECT_EQ(hd.description.regulatorAxes[1], 1u);
  EXPECT_EQ(hd.description.regulatorAxes[2], 4u);
  EXPECT_EQ(hd.description.regulatorAxes[3], 3u);

  // The writer puts every field where the table says.
  StyleFileContent content;
  content.tempo = {90, 140};
  content.durations = {30, 120};
  content.velocity = {-5, 127};
  content.expression = {80, 100};
  content.scoreType = "Melody";
  content.phraseMark = "ABCDEFGHIJKLMNOP";
  content.notesRange = {36, 96};
  content.timeBase = 480;
  // The explicit length 8 keeps the NUL and the bytes behind it; built from the bare literal, the
  // string would end at "4/4" and the files would differ.
  content.meter = std::string("4/4\0junk", 8);
  content.usage = {1, 1, 1, 1, 1, 0, 2, 1};
  content.initialValues = {1, 0, 1, 0, 1, 0, 132, 90, 110, 40};
  content.notesGen = "Yes";
  content.soloTransf = "No";
  content.notesDel = "Some";
  content.notesDec = "Few";
  content.testExample = "Demo 1";
  content.description = description;
  EXPECT_EQ(BuildStyleFile(content), file);
}

TEST(StyleFile, TimeBaseIsReadAsItStands) {
  for (int16_t timeBase : {int16_t(0), int16_t(480)}) {
    StyleFileContent content;
    content.timeBase = timeBase;
    EXPECT_EQ(Parse(BuildStyleFile(content)).header.timeBase, timeBase);
  }
}

TEST(StyleFile, AZeroUsageByteMarksTheWheelUnused) {
  StyleFileContent content;
  content.usage = {1, 1, 1, 1, 1, 0, 1, 1};
  const ParsedStyle style = Parse(BuildStyleFile(content));
  ASSERT_EQ(style.error, ErrorNone);
  for (int k = 0; k < kFeatureCount; ++k) EXPECT_EQ(style.header.usage[k] == 0, k == FeatureWheel) << k;
}

TEST(StyleFile, AFileEndingBeforeTheRuleCountHasNoRules) {
  // 712 = 6 + 706 is the end of the header. One byte less is refused in the list above, but from
  // here on a missing part costs rules and not the whole file.
  const ParsedStyle style = Parse(TruncatedTo(kValid, 712));
  EXPECT_EQ(style.error, ErrorNone);
  ExpectAllEmpty(style.rules);
}

TEST(StyleFile, ARuleCountOfZeroLeavesEverySlotEmpty) {
  const ParsedStyle style = Parse(BuildStyleFile(StyleFileContent{}));
  EXPECT_EQ(style.error, ErrorNone);
  ExpectAllEmpty(style.rules);
}

TEST(StyleFile, ARuleRecordBuiltByHandFillsItsSlot) {
  Bytes file = MinimalFile(kMinimalChecksum);
  file[h + 706] = 1;  // rule count 1
  // The record is 4 + 2 + 5 + 1 + 36 = 48 bytes. The amounts are nine pairs of four bytes, so pair
  // 8 starts 32 bytes into them, after the 20 bytes of the first row and 12 zeros of the second.
  const Bytes record = {
      0x02, 0x00, 'A', 'b',  // name length 2, name
      0x11, 0x00,            // rule 17
      0x03, 0x00, 1, 2, 3,   // 3 parameter bytes
      0x01,                  // switched off
      0x64, 0x00, 0x14, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // pair 0 (100, 20)
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x02, 0x00,              // pair 8 (-1, 2)
  };
  file.insert(file.end(), record.begin(), record.end());

  const ParsedStyle style = Parse(file);
  ASSERT_EQ(style.error, ErrorNone);
  const RuleSlot& slot = style.rules[0];
  EXPECT_STREQ(slot.name, "Ab");
  EXPECT_EQ(slot.ruleNumber, 17);
  EXPECT_EQ(slot.paramsSize, 3);
  ASSERT_NE(slot.params, nullptr);
  EXPECT_EQ(Bytes(slot.params->begin(), slot.params->begin() + 3), Bytes({1, 2, 3}));
  EXPECT_EQ(slot.skip, 1);
  EXPECT_EQ(slot.amounts.pairs[0].amount, 100);
  EXPECT_EQ(slot.amounts.pairs[0].random, 20);
  EXPECT_EQ(slot.amounts.pairs[8].amount, -1);
  EXPECT_EQ(slot.amounts.pairs[8].random, 2);
  ExpectAllEmpty(style.rules, 1);

  StyleRuleRecord written = Rule("Ab", 17);
  written.skip = 1;
  written.amounts.pairs[8] = {-1, 2};
  EXPECT_EQ(BuildStyleFile(WithRules({written})), file);
}

// Every parameter block is at least 4096 bytes, the file's bytes first and
// zeros after them; paramsSize stays what the file says.
TEST(StyleFile, ParameterBlocksAreAtLeast4096BytesZeroFilled) {
  for (size_t size : {size_t(0), size_t(1), size_t(3492), size_t(4096), size_t(5000)}) {
    SCOPED_TRACE(size);
    Bytes params(size);
    // The pattern runs from 1 to 251 and has no zero, so a file byte can't be mistaken for
    // filling. For size 3492 the filling is 4096 - 3492 = 604 zeros; sizes 4096 and 5000 get none.
    for (size_t i = 0; i < size; ++i) params[i] = uint8_t(i % 251 + 1);
    StyleRuleRecord record = Rule("Block", 21, params);
    record.skip = 0xEE;  // file bytes after the block must not leak into it
    record.amounts.pairs[0] = {0x7777, 0x7777};
    const ParsedStyle style = Parse(BuildStyleFile(WithRules({record, Rule("Next", 29)})));
    ASSERT_EQ(style.error, ErrorNone);
    const RuleSlot& slot = style.rules[0];
    EXPECT_EQ(slot.paramsSize, int16_t(size));
    ASSERT_NE(slot.params, nullptr);
    ASSERT_EQ(slot.params->size(), std::max(size, size_t(4096)));
    EXPECT_EQ(Bytes(slot.params->begin(), slot.params->begin() + long(size)), params);
    for (size_t i = size; i < slot.params->size(); ++i) ASSERT_EQ((*slot.params)[i], 0) << i;
    // The following record is found if the reader moves on by the size in the file; moving on by
    // the block's 4096 bytes would miss it.
    EXPECT_EQ(style.rules[1].ruleNumber, 29);
  }
}

struct NameCase {
  size_t length;
  size_t kept;
};

TEST(StyleFile, NamesKeepAtMost63CharactersAndTheNextRecordReadsRight) {
  for (NameCase c : {NameCase{0, 0}, NameCase{1, 1}, NameCase{63, 63}, NameCase{64, 63}, NameCase{80, 63}}) {
    SCOPED_TRACE(c.length);
    std::string name;
    for (size_t i = 0; i < c.length; ++i) name += char('A' + i % 26);
    StyleRuleRecord next = Rule("After", 21, {9, 8});
    next.skip = 1;
    const ParsedStyle style = Parse(BuildStyleFile(WithRules({Rule(name, 17), next})));
    ASSERT_EQ(style.error, ErrorNone);
    EXPECT_EQ(std::string(style.rules[0].name), name.substr(0, c.kept));
    // Shows that the cut-off characters are skipped as well. With the 80-character name, stopping
    // after 63 would leave 17 of them to be read as the rule number and what follows.
    EXPECT_EQ(style.rules[0].ruleNumber, 17);
    EXPECT_STREQ(style.rules[1].name, "After");
    EXPECT_EQ(style.rules[1].ruleNumber, 21);
    EXPECT_EQ(style.rules[1].paramsSize, 2);
    EXPECT_EQ((*style.rules[1].params)[1], 8);
    EXPECT_EQ(style.rules[1].skip, 1);
    EXPECT_EQ(style.rules[1].amounts.pairs[0].amount, 100);
  }
}

TEST(StyleFile, ANegativeNameLengthCountsAsZero) {
  const StyleFileContent content = WithRules({Rule("", 17), Rule("Next", 29)});
  Bytes file = BuildStyleFile(content);
  // The offset is that of the record's name length. The name was written empty, so changing these
  // two bytes to 0xFFFD leaves the rest of the record in its place, and a length taken as 0 reads
  // it right.
  const size_t at = RuleRecordOffset(content, 0);
  file[at] = 0xFD;  // -3
  file[at + 1] = 0xFF;
  const ParsedStyle style = Parse(file);
  ASSERT_EQ(style.error, ErrorNone);
  EXPECT_STREQ(style.rules[0].name, "");
  EXPECT_EQ(style.rules[0].ruleNumber, 17);
  EXPECT_EQ(style.rules[1].ruleNumber, 29);
}

TEST(StyleFile, OnlyTheFirst64RecordsAreRead) {
  std::vector<StyleRuleRecord> rules;
  for (uint16_t i = 0; i < 70; ++i) rules.push_back(Rule("R" + std::to_string(i), i));
  const ParsedStyle style = Parse(BuildStyleFile(WithRules(rules)));
  ASSERT_EQ(style.error, ErrorNone);
  for (uint16_t i = 0; i < 64; ++i) {
    EXPECT_EQ(style.rules[i].ruleNumber, i);
    EXPECT_EQ(std::string(style.rules[i].name), "R" + std::to_string(i));
  }
}

// Record 0 is whole; the file ends after `cut` bytes of record 1.
TEST(StyleFile, AFileEndingInsideARecordEmptiesThatSlotAndSucceeds) {
  StyleFileContent content = WithRules({Rule("First", 17), Rule("Swing", 21, {4, 5, 6, 7}), Rule("Third", 29)});
  content.rules[1].skip = 1;
  const Bytes file = BuildStyleFile(content);
  const size_t second = RuleRecordOffset(content, 1);
  const size_t recordSize = RuleRecordOffset(content, 2) - second;
  // Name length, 5 name bytes, number, size, 4 parameter bytes, skip and amounts make 52 bytes.
  // Should the record layout change, the test stops here instead of cutting at the wrong places.
  ASSERT_EQ(recordSize, size_t(2 + 5 + 2 + 2 + 4 + 1 + 36));
  // Cut 0 ends the file where record 1 would start, and cut 51 lacks one byte of its amounts.
  // Nothing of the record may stay, not even a name already read.
  for (size_t cut = 0; cut < recordSize; ++cut) {
    SCOPED_TRACE(cut);
    const ParsedStyle style = Parse(TruncatedTo(file, second + cut));
    EXPECT_EQ(style.error, ErrorNone);
    EXPECT_EQ(style.rules[0].ruleNumber, 17);
    EXPECT_NE(style.rules[0].params, nullptr);
    ExpectAllEmpty(style.rules, 1);
  }
  const ParsedStyle whole = Parse(TruncatedTo(file, second + recordSize));
  EXPECT_EQ(whole.error, ErrorNone);
  EXPECT_EQ(whole.rules[1].ruleNumber, 21);
  EXPECT_EQ(whole.rules[1].skip, 1);
  ExpectAllEmpty(whole.rules, 2);
}

TEST(StyleFile, ARuleCountBeyondTheRecordsReadsWhatIsThere) {
  StyleFileContent content = WithRules({Rule("First", 17), Rule("Second", 21)});
  // 70 is more than the two records written and also more than the 64 slots, so the count alone
  // can't be what ends the read.
  content.declaredRuleCount = 70;
  const ParsedStyle style = Parse(BuildStyleFile(content));
  EXPECT_EQ(style.error, ErrorNone);
  EXPECT_EQ(style.rules[1].ruleNumber, 21);
  ExpectAllEmpty(style.rules, 2);
}

TEST(StyleFile, ANameLongerThanTheFileEndsTheRead) {
  const StyleFileContent content = WithRules({Rule("First", 17), Rule("", 21)});
  Bytes file = BuildStyleFile(content);
  const size_t at = RuleRecordOffset(content, 1);
  file[at] = 0xFF;  // 32767 characters
  file[at + 1] = 0x7F;
  const ParsedStyle style = Parse(file);
  EXPECT_EQ(style.error, ErrorNone);
  EXPECT_EQ(style.rules[0].ruleNumber, 17);
  ExpectAllEmpty(style.rules, 1);
}

TEST(StyleFile, ANegativeParamsSizeIsNoMemoryAndStopsTheRead) {
  for (int16_t size : {int16_t(-1), int16_t(-32768)}) {
    SCOPED_TRACE(size);
    StyleRuleRecord bad = Rule("Bad", 29, {});
    bad.declaredParamsSize = size;
    // The file says 1 but the slot must show 0, so reading has to stop before the skip byte.
    bad.skip = 1;
    const ParsedStyle style = Parse(BuildStyleFile(WithRules({Rule("First", 17), bad, Rule("Third", 21)})));
    EXPECT_EQ(style.error, ErrorNoMemory);
    EXPECT_STREQ(ErrorCodeText(style.error), "No memory");
    EXPECT_EQ(style.rules[0].ruleNumber, 17);
    EXPECT_NE(style.rules[0].params, nullptr);
    // The failing slot keeps name, number and size, without parameters.
    const RuleSlot& failed = style.rules[1];
    EXPECT_STREQ(failed.name, "Bad");
    EXPECT_EQ(failed.ruleNumber, 29);
    EXPECT_EQ(failed.paramsSize, size);
    EXPECT_EQ(failed.params, nullptr);
    EXPECT_EQ(failed.skip, 0);
    ExpectAllEmpty(style.rules, 2);
    // No rule of a failed read reaches the filter.
    ExpectAllEmpty(RuleSlotsAfterRead(style));
  }
}

TEST(StyleFile, NothingBeyondTheReadLimitIsRead) {
  // The largest name and block make a record of 2 + 32767 + 2 + 2 + 32767 + 1 + 36 = 65577 bytes.
  // With 6 + 706 + 2 bytes in front, 64 such records end at 4197642, and the two cuts below pin
  // the limit to that number. The 65th record takes the file past it.
  std::vector<StyleRuleRecord> rules(65, Rule(std::string(32767, 'n'), 17, Bytes(32767, 1)));
  const Bytes file = BuildStyleFile(WithRules(rules));
  ASSERT_GT(file.size(), kStyleFileReadLimit);
  const ParsedStyle cut = Parse(TruncatedTo(file, kStyleFileReadLimit));
  ASSERT_EQ(cut.error, ErrorNone);
  EXPECT_EQ(cut.rules[63].ruleNumber, 17);
  EXPECT_EQ(cut.rules[63].paramsSize, 32767);
  // One byte less cuts the 64th record.
  EXPECT_TRUE(Parse(TruncatedTo(file, kStyleFileReadLimit - 1)).rules[63].empty());
}

TEST(StyleFile, ASuccessfulReadHandsItsRulesOn) {
  const ParsedStyle style = Parse(BuildStyleFile(WithRules({Rule("First", 17), Rule("Second", 21)})));
  ASSERT_EQ(style.error, ErrorNone);
  const RuleSlotTable slots = RuleSlotsAfterRead(style);
  EXPECT_EQ(slots[0].ruleNumber, 17);
  // Compares pointers: the table handed on shares the block with the parse result instead of
  // copying it.
  EXPECT_EQ(slots[0].params, style.rules[0].params);
  EXPECT_EQ(slots[1].ruleNumber, 21);
  ExpectAllEmpty(slots, 2);
}

}  // namespace
}  // namespace qv
