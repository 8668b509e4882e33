// Each fake rule module, loaded and called directly as the filter will:
// LoadLibrary, GetProcAddress, one call on a list made by AllocEventBuffer,
// FreeLibrary.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "event_buffer.h"
#include "event_record.h"
#include "feature_amounts.h"
#include "qv12_convert.h"
#include "rule_call_log.h"
#include "wine_paths.h"

namespace qvtest {
namespace {

using qv::EventRecord;

// Compares the raw bytes, so a difference in any field counts, including one that a given kind of
// record does not use.
bool SameRecord(const EventRecord& a, const EventRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The size check must stay an ASSERT: it leaves this helper before the loop can index past the
// shorter list. The calling test still goes on afterwards.
void ExpectRecords(const std::vector<EventRecord>& actual, const std::vector<EventRecord>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(SameRecord(actual[i], expected[i])) << "record " << i;
}

// The filter's list: handle, capacity and used size, unlocked between calls.
struct EventList {
  HGLOBAL handle = nullptr;
  int32_t capacity = 0;
  int32_t used = 0;

  // Sizes are in bytes, not records: three 8-byte records give a used size of 24. If allocation
  // yields capacity 0, nothing is copied and used stays 0. The records must fit in the capacity,
  // as the copy does not check it.
  explicit EventList(const std::vector<EventRecord>& records) {
    uint8_t* base = nullptr;
    capacity = qv::AllocEventBuffer(handle, base);
    if (!capacity) return;
    std::memcpy(base, records.data(), records.size() * sizeof(EventRecord));
    used = int32_t(records.size() * sizeof(EventRecord));
    // The module is handed the handle, not the pointer, so the list goes to it unlocked; base must
    // not be used after this.
    GlobalUnlock(handle);
  }
  // Frees whatever the handle holds by then. A module that frees the list itself must therefore
  // also clear the handle, or the block would be freed twice.
  ~EventList() { qv::FreeEventBuffer(handle); }

  // Takes a copy under a lock of its own and releases it again, so a later Unlocked() still
  // reports what the module left behind. The record count comes from used: 24 bytes give 3
  // records.
  std::vector<EventRecord> Records() const {
    std::vector<EventRecord> records(size_t(used) / sizeof(EventRecord));
    const void* base = GlobalLock(handle);
    if (base) std::memcpy(records.data(), base, size_t(used));
    GlobalUnlock(handle);
    return records;
  }
  // A module that returns without undoing its GlobalLock leaves a count above zero here. Ask this
  // while the handle still names a live block.
  bool Unlocked() const { return (GlobalFlags(handle) & GMEM_LOCKCOUNT) == 0; }
};

// Defaults for a call whose arguments do not matter to the test; the parameter block starts as
// 4096 zero bytes.
struct CallArguments {
  HWND parentWindow = nullptr;
  std::vector<uint8_t> params = std::vector<uint8_t>(4096);
  qv::FeatureAmounts master = {};
  qv::FeatureAmounts slot = {};
  uint16_t meter = 0x0204;
  uint16_t ticksPerQuarter = 120;
  uint8_t expressionController = 11;
};

// Gives the modules a folder of their own, because the call log is looked up by folder. The
// process id keeps test programs running side by side apart, while tests within one process reuse
// the same name and rely on TearDown to empty it.
class FakeRuleModule : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "qv_fake_rules_" + std::to_string(GetCurrentProcessId()) + "\\";
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  }
  void TearDown() override {
    // Files go before the folder, since RemoveDirectoryA removes only an empty one. The modules
    // must be unloaded by now, as Windows does not delete a DLL that is still loaded.
    for (const std::string& file : files_) DeleteFileA(file.c_str());
    DeleteFileA(RuleCallLogPath(folder_).c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // Copies a built module into the test's own folder under `name`.
  std::string Install(const char* builtModule, const std::string& name) {
    const std::string path = folder_ + name;
    EXPECT_TRUE(CopyFileA(WindowsPath(builtModule).c_str(), path.c_str(), FALSE)) << builtModule;
    files_.push_back(path);
    return path;
  }

  // Loads, calls once and unloads, as the filter does for each slot.
  static int32_t CallOnce(const std::string& module, const CallArguments& a, EventList& list) {
    HMODULE library = LoadLibraryA(module.c_str());
    EXPECT_NE(library, nullptr) << module;
    // -1 means that no call was made, which keeps it apart from the 0 and 1 the tests expect of
    // the modules.
    if (!library) return -1;
    auto convert = reinterpret_cast<qv::QV12ConvertFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, qv::kQV12ConvertName)));
    EXPECT_NE(convert, nullptr);
    // Handle, capacity and used go by address, so the module can change the list itself. The
    // literal 0 is the argument the log reports as reserved.
    const int32_t result = convert ? convert(a.parentWindow, a.params.data(), &list.handle, &list.capacity,
                                             &list.used, &a.master, &a.slot, a.meter, 0, a.ticksPerQuarter,
                                             a.expressionController)
                                   : -1;
    // The function pointer dies with the library, so the call has to be finished before this.
    FreeLibrary(library);
    return result;
  }

  std::string folder_;
  std::vector<std::string> files_;
};

// In time order, with the end record last at 120, where the note from 0 also ends. Three records
// make the 24 bytes checked below.
const std::vector<EventRecord> kSmallList = {
    qv::MakeNote(0, 60, 100, 120, 0),
    qv::MakeController(60, 0, 11, 64),
    qv::MakeMeta(120, qv::MetaEnd, 0),
};

TEST_F(FakeRuleModule, TheRecorderLogsEveryArgumentAndTheList) {
  const std::string module = Install(QV_FAKE_RULE_RECORDER, "K17.DLL");
  CallArguments a;
  a.parentWindow = reinterpret_cast<HWND>(uintptr_t(0x1234));
  // Counts 1, 2, 3 and so on, wrapping to 0 after 255; the comparison with i + 1 below holds for
  // the bytes before that wrap.
  for (size_t i = 0; i < a.params.size(); ++i) a.params[i] = uint8_t(i + 1);
  for (int k = 0; k < qv::kFeaturePairCount; ++k) {
    // Every pair differs, so swapped fields or swapped blocks would show: k = 1 gives master 101
    // and 21, slot 51 and -1. The negative values check that the sign survives.
    a.master.pairs[k] = {int16_t(100 + k), int16_t(20 + k)};
    a.slot.pairs[k] = {int16_t(50 + k), int16_t(-k)};
  }
  a.meter = 0x0304;
  a.ticksPerQuarter = 480;
  a.expressionController = 7;
  EventList list(kSmallList);
  ASSERT_EQ(list.capacity, 0xFA000);

  EXPECT_EQ(CallOnce(module, a, list), 1);

  const std::vector<RuleCall> calls = ReadRuleCalls(folder_);
  ASSERT_EQ(calls.size(), 1u);
  const RuleCall& call = calls[0];
  EXPECT_EQ(call.module, "K17.DLL");
  EXPECT_EQ(call.parentWindow, 0x1234u);
  EXPECT_TRUE(call.hasParams);
  for (size_t i = 0; i < call.paramsHead.size(); ++i) EXPECT_EQ(call.paramsHead[i], i + 1) << i;
  EXPECT_EQ(call.eventsHandle, uint64_t(uintptr_t(list.handle)));
  EXPECT_EQ(call.capacity, 0xFA000);
  EXPECT_EQ(call.used, 24);
  for (int k = 0; k < qv::kFeaturePairCount; ++k) {
    EXPECT_EQ(call.masterAmounts.pairs[k].amount, 100 + k);
    EXPECT_EQ(call.masterAmounts.pairs[k].random, 20 + k);
    EXPECT_EQ(call.slotAmounts.pairs[k].amount, 50 + k);
    EXPECT_EQ(call.slotAmounts.pairs[k].random, -k);
  }
  EXPECT_EQ(call.meter, 0x0304);
  EXPECT_EQ(call.reserved, 0);
  EXPECT_EQ(call.ticksPerQuarter, 480);
  EXPECT_EQ(call.expressionController, 7);
  ExpectRecords(call.records, kSmallList);
  // The list is the filter's again, as it was.
  ExpectRecords(list.Records(), kSmallList);
  EXPECT_TRUE(list.Unlocked());
}

TEST_F(FakeRuleModule, TheRecorderAppendsOneEntryPerCallInCallOrder) {
  const std::string k17 = Install(QV_FAKE_RULE_RECORDER, "K17.DLL");
  const std::string k21 = Install(QV_FAKE_RULE_RECORDER, "K21.DLL");
  EventList list(kSmallList);
  CallArguments a;
  // Both copies share one folder and so one log. Each call loads and unloads its module, so the
  // entries have to outlast the library. Call 2 goes to K21 with 200 ticks, the others to K17 with
  // 100 and 300.
  for (uint8_t call = 1; call <= 3; ++call) {
    a.params[0] = call;
    a.ticksPerQuarter = uint16_t(100 * call);
    EXPECT_EQ(CallOnce(call == 2 ? k21 : k17, a, list), 1);
  }
  const std::vector<RuleCall> calls = ReadRuleCalls(folder_);
  ASSERT_EQ(calls.size(), 3u);
  const char* modules[] = {"K17.DLL", "K21.DLL", "K17.DLL"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].module, modules[i]);
    EXPECT_EQ(calls[i].paramsHead[0], i + 1);
    EXPECT_EQ(calls[i].ticksPerQuarter, 100 * (i + 1));
  }
}

TEST_F(FakeRuleModule, NoLogBeforeTheFirstCall) {
  Install(QV_FAKE_RULE_RECORDER, "K17.DLL");
  EXPECT_TRUE(ReadRuleCalls(folder_).empty());
}

TEST_F(FakeRuleModule, TheFailingModuleReturns0AndLeavesTheList) {
  const std::string module = Install(QV_FAKE_RULE_FAIL, "K17.DLL");
  EventList list(kSmallList);
  // Kept to show that the module neither replaced nor cleared the handle.
  const HGLOBAL handle = list.handle;
  EXPECT_EQ(CallOnce(module, CallArguments(), list), 0);
  EXPECT_EQ(list.handle, handle);
  EXPECT_EQ(list.used, 24);
  ExpectRecords(list.Records(), kSmallList);
}

TEST_F(FakeRuleModule, TheFullListModuleFreesTheListAndClearsTheHandle) {
  const std::string module = Install(QV_FAKE_RULE_LIST_FULL, "K17.DLL");
  EventList list(kSmallList);
  EXPECT_EQ(CallOnce(module, CallArguments(), list), 0);
  // The result is 0 for a plain failure too; the null handle is what tells the caller that the
  // list is gone.
  EXPECT_EQ(list.handle, nullptr);
}

TEST_F(FakeRuleModule, TheModuleWithoutEntryPointExportsSomethingElse) {
  const std::string module = Install(QV_FAKE_RULE_NO_ENTRY, "K17.DLL");
  HMODULE library = LoadLibraryA(module.c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(GetProcAddress(library, qv::kQV12ConvertName), nullptr);
  EXPECT_NE(GetProcAddress(library, "Convert"), nullptr);
  FreeLibrary(library);
}

// Appended: controller 7 = 90 at 0 and note 60 at the end's time 60, 120
// ticks long. Sorted in: the controller before the note at 0, the new note
// before the end record at 60; the end record then rises to 60 + 120.
TEST_F(FakeRuleModule, TheAppenderAppendsSortsAndRaisesTheEndRecord) {
  const std::string module = Install(QV_FAKE_RULE_APPENDER, "K17.DLL");
  EventList list({qv::MakeNote(0, 64, 90, 60, 1), qv::MakeMeta(60, qv::MetaEnd, 0)});
  EXPECT_EQ(CallOnce(module, CallArguments(), list), 1);
  EXPECT_EQ(list.capacity, 0xFA000);
  // Two records of 8 bytes came in and two were added: 16 + 16.
  EXPECT_EQ(list.used, 32);
  ExpectRecords(list.Records(), {
                                    qv::MakeController(0, 0, 7, 90),
                                    qv::MakeNote(0, 64, 90, 60, 1),
                                    qv::MakeNote(60, 60, 100, 120, 0),
                                    qv::MakeMeta(180, qv::MetaEnd, 0),
                                });
  EXPECT_TRUE(list.Unlocked());
}

TEST_F(FakeRuleModule, TheAppenderFreesAFullListAndFails) {
  const std::string module = Install(QV_FAKE_RULE_APPENDER, "K17.DLL");
  for (int32_t room : {0, 8}) {
    SCOPED_TRACE(room);
    EventList list(kSmallList);
    // Lowers the stated capacity, not the block. With room 8, the first record raises used from 24
    // to 32 and the second no longer fits.
    list.capacity = list.used + room;  // full at the first or the second append
    EXPECT_EQ(CallOnce(module, CallArguments(), list), 0);
    EXPECT_EQ(list.handle, nullptr);
  }
}

#ifdef QV_FOREIGN_RECORDER_DLL
TEST_F(FakeRuleModule, The32BitRecorderCannotBeLoadedHere) {
  const std::string module = Install(QV_FOREIGN_RECORDER_DLL, "K3.DLL");
  // Cleared so that the code checked below comes from this load.
  SetLastError(0);
  HMODULE library = LoadLibraryA(module.c_str());
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));
  if (library) FreeLibrary(library);
}
#endif

}  // namespace
}  // namespace qvtest
