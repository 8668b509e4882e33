// The style reader in the test's own process: style files in a scratch module
// folder, read through Load (no page) and through LoadStyle with a page that
// records the steps.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "error_code.h"
#include "filter_fixture.h"
#include "message_box_catcher.h"
#include "module_paths.h"
#include "recording_style_page.h"
#include "scratch_folder.h"
#include "style_file_writer.h"
#include "style_folder.h"
#include "style_reader.h"

namespace qv {
namespace {

using qvtest::BuildStyleFile;
using qvtest::MessageBoxCatcher;
using qvtest::StyleFileContent;
using qvtest::StyleRuleRecord;
using Steps = std::vector<std::string>;

// The velocity is the eighth value: tests look for 90 after Bossa and 64 after Waltz.
InitialValues StyleStartValues() { return {1, 0, 1, 0, 1, 0, 100, 90, 80, 30}; }

// Pair k is {base + k, k}, so SlotAmounts(10) starts {10, 0}, {11, 1}. Different bases make
// amounts stored under the wrong rule show up.
FeatureAmounts SlotAmounts(int base) {
  FeatureAmounts amounts{};
  for (int k = 0; k < kFeaturePairCount; ++k) amounts.pairs[k] = {int16_t(base + k), int16_t(k)};
  return amounts;
}

// The declared parameter size is left at the record's default; the test of a bad size sets it
// afterwards.
StyleRuleRecord Rule(const std::string& name, uint16_t number, std::vector<uint8_t> params, uint8_t skip,
                     const FeatureAmounts& amounts) {
  StyleRuleRecord record;
  record.name = name;
  record.ruleNumber = number;
  record.params = std::move(params);
  record.skip = skip;
  record.amounts = amounts;
  return record;
}

// Uses every feature but the wheel; the description places rows 0, 1, 4
// and 3 on the four regulator axes and names the seventh row "Swing".
StyleFileContent Bossa() {
  StyleFileContent c;
  c.tempo = {60, 140};
  c.durations = {120, 30};
  c.velocity = {90, 90};
  c.expression = {0, 127};
  c.scoreType = "Melody";
  c.phraseMark = "Auto";
  c.notesRange = {36, 96};
  c.timeBase = 480;
  c.meter = "4/4";
  // One flag per feature in feature order; the 0 in sixth place is the wheel.
  c.usage = {1, 1, 1, 1, 1, 0, 1, 1};
  c.initialValues = StyleStartValues();
  c.notesGen = "Yes";
  c.soloTransf = "No";
  c.notesDel = "Some";
  c.notesDec = "None";
  c.testExample = "Bossa1";
  // The text before the percent sign is what the page shows. The digits after it count rows from
  // 1, one per axis, so 1254 means rows 0, 1, 4 and 3. The text after the dollar sign labels the
  // variable row.
  c.description = "Soft bossa%1254$Swing";
  c.rules = {Rule("Phrase", 17, {1, 2, 3}, 0, SlotAmounts(10)), Rule("Notes", 21, {9}, 1, SlotAmounts(50))};
  return c;
}

// Uses only the first four features; one rule.
StyleFileContent Waltz() {
  StyleFileContent c;
  c.usage = {1, 1, 1, 1, 0, 0, 0, 0};
  c.initialValues = {1, 1, 1, 1, 1, 1, 120, 64, 64, 64};
  // With neither a percent nor a dollar part, a read selects no axis rows and the variable row's
  // label is "Variable".
  c.description = "Waltz";
  c.rules = {Rule("Three", 2, {7}, 0, SlotAmounts(0))};
  return c;
}

// An empty slot must also have let go of its parameter block, not just lost its name.
void ExpectEmptyFrom(const RuleSlotTable& slots, size_t from) {
  for (size_t i = from; i < slots.size(); ++i) {
    EXPECT_TRUE(slots[i].empty()) << i;
    EXPECT_EQ(slots[i].params, nullptr) << i;
  }
}

void ExpectSameAmounts(const FeatureAmounts& actual, const FeatureAmounts& expected) {
  EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
}

// The block is at least 4096 bytes whatever the style stores, and the bytes past the stored ones
// must be 0. For {1, 2, 3}, bytes 0 to 2 are compared with those values and byte 3 onwards with 0.
void ExpectParams(const RuleSlot& slot, const std::vector<uint8_t>& head) {
  ASSERT_NE(slot.params, nullptr);
  ASSERT_GE(slot.params->size(), 4096u);
  for (size_t i = 0; i < slot.params->size(); ++i)
    ASSERT_EQ((*slot.params)[i], i < head.size() ? head[i] : 0) << "byte " << i;
}

// Rules fill the slots from 0 in file order, so Bossa's two leave everything from slot 2 empty.
void ExpectBossaSlots(const RuleSlotTable& slots) {
  EXPECT_STREQ(slots[0].name, "Phrase");
  EXPECT_EQ(slots[0].ruleNumber, 17);
  EXPECT_EQ(slots[0].paramsSize, 3);
  ExpectParams(slots[0], {1, 2, 3});
  EXPECT_EQ(slots[0].skip, 0);
  ExpectSameAmounts(slots[0].amounts, SlotAmounts(10));
  EXPECT_STREQ(slots[1].name, "Notes");
  EXPECT_EQ(slots[1].ruleNumber, 21);
  EXPECT_EQ(slots[1].paramsSize, 1);
  ExpectParams(slots[1], {9});
  EXPECT_EQ(slots[1].skip, 1);
  ExpectSameAmounts(slots[1].amounts, SlotAmounts(50));
  ExpectEmptyFrom(slots, 2);
}

// The filter keeps the reverse of the file's usage flags: 1 marks a feature the style does not
// use.
void ExpectNotInStyle(const CMFCMidiFilter& filter, const std::vector<uint32_t>& expected) {
  for (int k = 0; k < kFeatureCount; ++k) EXPECT_EQ(filter.notInStyle[k], expected[size_t(k)]) << "feature " << k;
}

const std::vector<uint32_t> kBossaNotInStyle = {0, 0, 0, 0, 0, 1, 0, 0};

// The count is asserted first because the lines below index the first box. A failed assertion
// leaves only this helper; the calling test goes on.
void ExpectStopBox(const MessageBoxCatcher& catcher, const std::string& text) {
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, text);
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
}

// The regulation rows as a read of Bossa shows them: the wheel is not used.
Steps BossaRows() {
  // The row number is the feature's index, so the 0 for row 5 is the wheel. Row 0 gets no step of
  // its own.
  return {"ShowRegulationRow(1,1)", "ShowRegulationRow(2,1)", "ShowRegulationRow(3,1)", "ShowRegulationRow(4,1)",
          "ShowRegulationRow(5,0)", "ShowRegulationRow(6,1)", "ShowRegulationRow(7,1)", "RefreshVariableSlider"};
}

Steps Join(std::initializer_list<Steps> parts) {
  Steps all;
  for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Gives each test a scratch module folder and a filter of its own. The module directory and the
// last error code are shared by the whole process, so they are set before and reset after each
// test. A test writes a file with Put, points the filter at it with Name, and nothing is read
// until LoadStyle or Load runs.
class StyleReader : public ::testing::Test {
 protected:
  void SetUp() override {
    SetModuleDirectory(folder.path());
    LastErrorCode = ErrorNone;
  }
  void TearDown() override {
    SetModuleDirectory("");
    LastErrorCode = ErrorNone;
  }

  // Returns the path of the written file, which the sharing test needs to open it a second time.
  std::string Put(const std::string& category, const std::string& name, const std::vector<uint8_t>& bytes) {
    return qvtest::PutStyleFile(folder.path(), category, name, bytes);
  }
  void Name(const char* category, const char* name) {
    std::strcpy(filter->state.styleCategory, category);
    std::strcpy(filter->state.styleName, name);
  }
  // The filter as a read of Bossa without a page leaves it.
  void ReadBossa() {
    // The file is written again on each call, so a test may call this repeatedly to get back to a
    // known state.
    Put("Latin", "Bossa", BuildStyleFile(Bossa()));
    Name("Latin", "Bossa");
    ASSERT_EQ(LoadStyle(*filter, nullptr, StyleRead::AfterLoad), StyleReadOutcome::Read);
  }

  qvtest::ScratchFolder folder;
  TestFilter filter;
};

TEST_F(StyleReader, ALoadWithoutAPageReadsTheNamedStyleIntoTheFilter) {
  Put("Latin", "Bossa", BuildStyleFile(Bossa()));
  FilterState loaded = FreshFilterState();
  std::strcpy(loaded.styleCategory, "Latin");
  std::strcpy(loaded.styleName, "Bossa");
  // Both numbers lie above the limits a pick on the page clamps to, so finding them unchanged
  // shows that no clamping took place.
  loaded.amounts.pairs[FeatureVelocity] = {250, 40};
  qvtest::TestStream stream(StateBytes(loaded));
  ASSERT_EQ(filter->Load(&stream), S_OK);

  ExpectBossaSlots(filter->ruleSlots);
  ExpectNotInStyle(*filter, kBossaNotInStyle);
  const InitialValues start = StyleStartValues();
  EXPECT_EQ(std::memcmp(&filter->styleInitialValues, &start, sizeof start), 0);
  // The rows, the regulators and the start values are the page's: untouched.
  EXPECT_EQ(filter->state.amounts.pairs[FeatureVelocity].amount, 250);
  EXPECT_EQ(filter->state.amounts.pairs[FeatureVelocity].random, 40);
  // Bossa's description would give 0, 1, 4 and 3; without a page it is not applied.
  const uint32_t axes[4] = {1, 2, 5, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(filter->state.regulatorAxes[i], axes[i]);
  // The style's own 90 goes to styleInitialValues, while the state keeps its 100.
  EXPECT_EQ(filter->state.initialValues.velocity, 100);
  EXPECT_EQ(LastErrorCode, 0);
}

TEST_F(StyleReader, WithoutAPageBypassAndDirtyStay) {
  // Both values are tried, since one alone could not tell a flag that is kept from one that is set
  // to that value.
  for (uint32_t flags : {0u, 1u}) {
    filter->bypass = flags;
    filter->dirty = flags;
    ReadBossa();
    EXPECT_EQ(filter->bypass, flags);
    EXPECT_EQ(filter->dirty, flags);
    ExpectBossaSlots(filter->ruleSlots);
  }
}

TEST_F(StyleReader, APickOnThePageTakesTheStyleAndMarksTheFilter) {
  Put("Latin", "Bossa", BuildStyleFile(Bossa()));
  Name("Latin", "Bossa");
  filter->bypass = 1;  // as a pick sets it
  // Chosen to break the limits at both ends: -3 must become 0, 31 become 30, and 250 and 201
  // become 200. The wheel's 150 and 5 are replaced whether or not they are in range.
  filter->state.amounts.pairs[FeatureStartTime] = {-3, 31};
  filter->state.amounts.pairs[FeatureVelocity] = {250, 40};
  filter->state.amounts.pairs[FeatureWheel] = {150, 5};
  filter->state.amounts.pairs[FeatureVariable] = {201, 3};
  // An earlier error is planted to see whether a successful read clears it.
  LastErrorCode = ErrorInternalMfx;
  RecordingStylePage page(*filter);

  EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Pick), StyleReadOutcome::Read);

  // The order matters: the header is shown and the axis rows are selected before the regulation
  // rows, the regulators are bound after those, and OK is enabled only once the whole style is in.
  EXPECT_EQ(page.steps, Join({{"ResetFromStyleDefaults(0)", "RefreshInitialRows", "ShowHeaderTexts",
                               "SelectAxisRow(0,0)", "SelectAxisRow(1,1)", "SelectAxisRow(2,4)", "SelectAxisRow(3,3)",
                               "ShowVariableLabel(Swing)", "ShowDescription(Soft bossa)"},
                              BossaRows(),
                              {"BindRegulators", "PlaceRegulatorKnobs", "EnableFrameOk(1)", "MarkPageDirty"}}));
  // Bypass was 1 before the read, so it must already be cleared when the page resets its values.
  EXPECT_EQ(page.bypassWhenReset, 0u);
  EXPECT_EQ(page.header.tempo.low, 60);
  EXPECT_EQ(page.header.tempo.high, 140);
  EXPECT_EQ(page.header.durations.low, 120);
  EXPECT_EQ(page.header.durations.high, 30);
  EXPECT_EQ(page.header.notesRange.high, 96);
  EXPECT_EQ(page.header.timeBase, 480);
  EXPECT_EQ(page.header.scoreType, "Melody");
  EXPECT_EQ(page.header.meter, "4/4");
  EXPECT_EQ(page.header.notesDec, "None");
  EXPECT_EQ(page.header.testExample, "Bossa1");

  // The four digits 1254 of the description, each less one.
  const uint32_t axes[4] = {0, 1, 4, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(filter->state.regulatorAxes[i], axes[i]);
  // Used rows clamped to 0..200 and 0..30, the unused wheel row set to 100
  // and 20; the variable row has no random.
  const FeatureAmounts& amounts = filter->state.amounts;
  EXPECT_EQ(amounts.pairs[FeatureStartTime].amount, 0);
  EXPECT_EQ(amounts.pairs[FeatureStartTime].random, 30);
  EXPECT_EQ(amounts.pairs[FeatureVelocity].amount, 200);
  EXPECT_EQ(amounts.pairs[FeatureVelocity].random, 30);
  EXPECT_EQ(amounts.pairs[FeatureWheel].amount, 100);
  EXPECT_EQ(amounts.pairs[FeatureWheel].random, 20);
  EXPECT_EQ(amounts.pairs[FeatureVariable].amount, 200);
  EXPECT_EQ(amounts.pairs[FeatureVariable].random, 3);
  EXPECT_EQ(filter->bypass, 0u);
  EXPECT_EQ(filter->dirty, 1u);
  ExpectNotInStyle(*filter, kBossaNotInStyle);
  ExpectBossaSlots(filter->ruleSlots);
  EXPECT_EQ(LastErrorCode, ErrorInternalMfx);  // a successful read records nothing
}

TEST_F(StyleReader, ARefreshOfARunningFilterKeepsItsValuesAndAxes) {
  Put("Latin", "Bossa", BuildStyleFile(Bossa()));
  Name("Latin", "Bossa");
  filter->bypass = 0;
  const uint32_t axes[4] = {0, 1, 4, 3};
  std::memcpy(filter->state.regulatorAxes, axes, sizeof axes);
  RecordingStylePage page(*filter);

  EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Refresh), StyleReadOutcome::Read);

  // Compared with a pick, ResetFromStyleDefaults and the four SelectAxisRow steps are absent; the
  // rest is the same, including the dirty mark.
  EXPECT_EQ(page.steps, Join({{"RefreshInitialRows", "ShowHeaderTexts", "ShowVariableLabel(Swing)",
                               "ShowDescription(Soft bossa)"},
                              BossaRows(),
                              {"BindRegulators", "PlaceRegulatorKnobs", "EnableFrameOk(1)", "MarkPageDirty"}}));
  EXPECT_EQ(filter->bypass, 0u);
  EXPECT_EQ(filter->dirty, 1u);
}

TEST_F(StyleReader, ARefreshOfABypassedFilterTakesTheStartValuesOnly) {
  Put("Latin", "Bossa", BuildStyleFile(Bossa()));
  Name("Latin", "Bossa");
  filter->bypass = 1;
  RecordingStylePage page(*filter);
  EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Refresh), StyleReadOutcome::Read);
  ASSERT_GE(page.steps.size(), 2u);
  // The argument is 1 for a refresh and 0 for a pick. Bypass alone decides whether a refresh
  // resets at all: the running filter in the test before gets no such step.
  EXPECT_EQ(page.steps[0], "ResetFromStyleDefaults(1)");
  EXPECT_EQ(page.steps[1], "RefreshInitialRows");
  EXPECT_EQ(filter->bypass, 0u);
}

TEST_F(StyleReader, AnAxisCharacterOutsideOneToSevenLeavesThatAxis) {
  StyleFileContent content = Bossa();
  // The 9 is no row, so axis 0 gets no step and keeps the 1 it had; 2, 5 and 4 still set the other
  // axes to rows 1, 4 and 3.
  content.description = "Plain%9254";
  Put("Latin", "Plain", BuildStyleFile(content));
  Name("Latin", "Plain");
  RecordingStylePage page(*filter);
  EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Pick), StyleReadOutcome::Read);
  const Steps& steps = page.steps;
  // Cuts out the steps after ShowHeaderTexts up to and including ShowDescription; the second + 1
  // keeps the description itself.
  const Steps selected(std::find(steps.begin(), steps.end(), "ShowHeaderTexts") + 1,
                       std::find(steps.begin(), steps.end(), "ShowDescription(Plain)") + 1);
  EXPECT_EQ(selected, Steps({"SelectAxisRow(1,1)", "SelectAxisRow(2,4)", "SelectAxisRow(3,3)",
                             "ShowVariableLabel(Variable)", "ShowDescription(Plain)"}));
  const uint32_t axes[4] = {1, 1, 4, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(filter->state.regulatorAxes[i], axes[i]);
}

// One row per refused style: what names the row in failure output, category and name go into the
// filter, and code and text are what the read must report.
struct Refusal {
  const char* what;
  const char* category;
  const char* name;
  ErrorCode code;
  const char* text;
};

// Each refusal after Bossa was read: the rule slots are emptied, the usage
// flags and start values of the header that was never accepted stay.
const Refusal kRefusals[] = {
    {"a missing file", "Latin", "Samba", ErrorCantOpenFile, "Can't open file"},
    {"a missing category", "Rock", "Bossa", ErrorCantOpenFile, "Can't open file"},
    {"a category leading out of the style folder", "..", "Bossa", ErrorCantOpenFile, "Can't open file"},
    {"a name leading out of the style folder", "Latin", "..\\..\\Bossa", ErrorCantOpenFile, "Can't open file"},
    {"a checksum off by one", "Latin", "Checksum", ErrorBadFileFormat, "Bad file format"},
    {"a wrong magic", "Latin", "Magic", ErrorBadFileFormat, "Bad file format"},
    {"a wrong header length", "Latin", "Length", ErrorBadFileFormat, "Bad file format"},
    {"a file shorter than its header", "Latin", "Short", ErrorBadFileFormat, "Bad file format"},
};

// Adds damaged copies of Waltz to the scratch folder. Bossa is read last, so that each test starts
// with filled slots.
class StyleReaderRefusal : public StyleReader {
 protected:
  void SetUp() override {
    // Must come first: ReadBossa below needs the module directory it sets.
    StyleReader::SetUp();
    // Waltz differs from Bossa in usage flags and velocity. Had a refused header been taken over,
    // features 4 to 7 would be marked unused and the velocity would be 64 rather than 90.
    const std::vector<uint8_t> waltz = BuildStyleFile(Waltz());
    // Where a name that leaves the style folder would reach.
    std::ofstream(folder.path() + "Bossa.cnv", std::ios::binary)
        .write(reinterpret_cast<const char*>(waltz.data()), std::streamsize(waltz.size()));
    Put("Latin", "Checksum", qvtest::WithChecksumOffByOne(waltz));
    Put("Latin", "Magic", qvtest::WithWrongMagic(waltz));
    Put("Latin", "Length", qvtest::WithHeaderLength(waltz, 705));
    Put("Latin", "Short", qvtest::TruncatedTo(waltz, 600));
    ReadBossa();
  }
};

TEST_F(StyleReaderRefusal, WithoutAPageTheRefusalIsShownAndTheSlotsAreEmptied) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    // Fills the slots again, because the previous row emptied them and an emptying could not be
    // seen otherwise.
    ReadBossa();
    filter->bypass = 0;
    LastErrorCode = ErrorNone;
    Name(r.category, r.name);
    // A new catcher for each row keeps the expected count at one box.
    MessageBoxCatcher catcher;
    EXPECT_EQ(LoadStyle(*filter, nullptr, StyleRead::AfterLoad), StyleReadOutcome::Failed);
    ExpectStopBox(catcher, r.text);
    EXPECT_EQ(LastErrorCode, r.code);
    ExpectEmptyFrom(filter->ruleSlots, 0);
    ExpectNotInStyle(*filter, kBossaNotInStyle);
    EXPECT_EQ(filter->styleInitialValues.velocity, 90);
    // Without a page a refusal leaves bypass alone; with one it sets it, as the next test shows.
    EXPECT_EQ(filter->bypass, 0u);
  }
}

TEST_F(StyleReaderRefusal, OnAPageTheRefusalBypassesAndDisablesOk) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    ReadBossa();
    filter->bypass = 0;
    filter->dirty = 0;
    const FeatureAmounts before = filter->state.amounts;
    Name(r.category, r.name);
    RecordingStylePage page(*filter);
    MessageBoxCatcher catcher;
    EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Pick), StyleReadOutcome::Failed);
    ExpectStopBox(catcher, r.text);
    EXPECT_EQ(LastErrorCode, r.code);
    // The single step shows that the file is refused before the page is reset or shown anything.
    EXPECT_EQ(page.steps, Steps({"EnableFrameOk(0)"}));
    EXPECT_EQ(filter->bypass, 1u);
    EXPECT_EQ(filter->dirty, 0u);
    // Neither the clamping nor the wheel's fixed values may be applied for a refused style.
    ExpectSameAmounts(filter->state.amounts, before);
    ExpectEmptyFrom(filter->ruleSlots, 0);
    ExpectNotInStyle(*filter, kBossaNotInStyle);
  }
}

TEST_F(StyleReader, AParameterBlockThatCannotBeHadFailsTheReadAfterTheHeaderIsShown) {
  ReadBossa();
  StyleFileContent content = Waltz();
  content.rules.push_back(Rule("Broken", 21, {}, 0, SlotAmounts(0)));
  // The first rule, "Three", is sound and only the second declares a size of -1, so the read fails
  // with one rule already behind it.
  content.rules.back().declaredParamsSize = -1;
  Put("Classic", "Waltz", BuildStyleFile(content));
  Name("Classic", "Waltz");
  filter->bypass = 1;
  RecordingStylePage page(*filter);
  MessageBoxCatcher catcher;

  EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Pick), StyleReadOutcome::Failed);

  ExpectStopBox(catcher, "No memory");
  EXPECT_EQ(LastErrorCode, ErrorNoMemory);
  // Everything up to RefreshVariableSlider comes from the header and matches a good read. After
  // the failure the regulators are not bound and the page is not marked; OK is disabled instead.
  EXPECT_EQ(page.steps,
            Steps({"ResetFromStyleDefaults(0)", "RefreshInitialRows", "ShowHeaderTexts",
                   "ShowVariableLabel(Variable)", "ShowDescription(Waltz)", "ShowRegulationRow(1,1)",
                   "ShowRegulationRow(2,1)", "ShowRegulationRow(3,1)", "ShowRegulationRow(4,0)",
                   "ShowRegulationRow(5,0)", "ShowRegulationRow(6,0)", "ShowRegulationRow(7,0)",
                   "RefreshVariableSlider", "EnableFrameOk(0)"}));
  // The read clears bypass for the reset and must set it again when it fails.
  EXPECT_EQ(filter->bypass, 1u);
  EXPECT_EQ(filter->dirty, 0u);
  // No rule runs of a style read only in part.
  ExpectEmptyFrom(filter->ruleSlots, 0);
  // Unlike after a refused header, the flags and start values are now Waltz's, since its header
  // was accepted before the rules failed.
  ExpectNotInStyle(*filter, {0, 0, 0, 0, 1, 1, 1, 1});
  EXPECT_EQ(filter->styleInitialValues.velocity, 64);
}

// The callback receives only the box, so the filter and the result travel through these two
// globals. -1 means that the callback never ran.
CMFCMidiFilter* boxedFilter = nullptr;
int lockFreeWhileBoxed = -1;

// Runs while the box is up: another thread tries the filter's lock.
void TryTheLockFromAnotherThread(const qvtest::CaughtMessageBox&) {
  // A critical section lets its owner enter again, so a try from the thread showing the box would
  // succeed even with the lock held. The try does not wait, and the join makes the result ready
  // before the box is answered.
  std::thread([] {
    lockFreeWhileBoxed = TryEnterCriticalSection(&boxedFilter->stateLock) ? 1 : 0;
    if (lockFreeWhileBoxed) LeaveCriticalSection(&boxedFilter->stateLock);
  }).join();
}

TEST_F(StyleReader, TheBoxComesAfterTheLockIsReleasedAndASecondReadWorks) {
  // The box must come after the release on both routes, with and without a page.
  for (bool withPage : {false, true}) {
    SCOPED_TRACE(withPage);
    boxedFilter = &*filter;
    lockFreeWhileBoxed = -1;
    Name("Latin", "Missing");
    RecordingStylePage page(*filter);
    {
      // The inner block ends the catcher before ReadBossa, whose read is expected to show no box.
      MessageBoxCatcher catcher;
      catcher.onCaught = TryTheLockFromAnotherThread;
      EXPECT_EQ(LoadStyle(*filter, withPage ? &page : nullptr, StyleRead::Pick), StyleReadOutcome::Failed);
      ExpectStopBox(catcher, "Can't open file");
    }
    EXPECT_EQ(lockFreeWhileBoxed, 1);
    ReadBossa();
    ExpectBossaSlots(filter->ruleSlots);
  }
}

TEST_F(StyleReader, AStyleFileOthersHaveOpenForReadingIsRead) {
  const std::string path = Put("Latin", "Bossa", BuildStyleFile(Bossa()));
  // This handle shares reading only, so Windows refuses a second open that asks for write access,
  // or one that does not itself share reading.
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  Name("Latin", "Bossa");
  EXPECT_EQ(LoadStyle(*filter, nullptr, StyleRead::AfterLoad), StyleReadOutcome::Read);
  ExpectBossaSlots(filter->ruleSlots);
  CloseHandle(other);
}

TEST_F(StyleReader, AnEmptyNameReadsNothingAndShowsNothing) {
  ReadBossa();
  for (const char* category : {"", "Latin"}) {
    // Pairs an empty category with "Bossa" and "Latin" with an empty name: either one missing is
    // enough for NoStyle, and the style read before stays in the slots.
    Name(category, category[0] ? "" : "Bossa");
    filter->bypass = 1;
    RecordingStylePage page(*filter);
    EXPECT_EQ(LoadStyle(*filter, &page, StyleRead::Pick), StyleReadOutcome::NoStyle);
    EXPECT_TRUE(page.steps.empty());
    EXPECT_EQ(filter->bypass, 1u);
    ExpectBossaSlots(filter->ruleSlots);
  }
}

TEST_F(StyleReader, ANameWithADotNamesTheWholeFileName) {
  // No plain "Bossa" is written here, so a reader that cut the name at the dot would find no file.
  Put("Latin", "Bossa.Soft", BuildStyleFile(Bossa()));
  Name("Latin", "Bossa.Soft");
  EXPECT_EQ(LoadStyle(*filter, nullptr, StyleRead::AfterLoad), StyleReadOutcome::Read);
  ExpectBossaSlots(filter->ruleSlots);
}

TEST_F(StyleReader, WithoutAModuleFolderNoStyleCanBeOpened) {
  // Takes back the folder set by SetUp; the read then fails with the same box as a missing file.
  SetModuleDirectory("");
  Name("Latin", "Bossa");
  MessageBoxCatcher catcher;
  EXPECT_EQ(LoadStyle(*filter, nullptr, StyleRead::AfterLoad), StyleReadOutcome::Failed);
  ExpectStopBox(catcher, "Can't open file");
}

}  // namespace
}  // namespace qv
