// The host's thread runs the rules while the page's thread picks styles and a
// saved state is loaded: bounded, on one filter, with real style files and a
// real rule module.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "event_buffer.h"
#include "event_record.h"
#include "filter_fixture.h"
#include "master_amounts.h"
#include "message_box_catcher.h"
#include "module_paths.h"
#include "rule_runner.h"
#include "scratch_folder.h"
#include "style_file_writer.h"
#include "style_folder.h"
#include "style_reader.h"

namespace qv {
namespace {

constexpr int kRuns = 120;
constexpr int kPicks = 120;

qvtest::StyleFileContent StyleOf(int rules) {
  qvtest::StyleFileContent content;
  content.usage = {1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < rules; ++i) {
    qvtest::StyleRuleRecord rule;
    rule.name = "Done";
    rule.ruleNumber = 0;
    // Rule i gets 16 + i bytes, each of value i: the fourth rule of "Four" carries 19 bytes of 3.
    rule.params = std::vector<uint8_t>(size_t(16 + i), uint8_t(i));
    content.rules.push_back(rule);
  }
  return content;
}

// The rule slots in use: those of one style or the other, never a mixture.
int UsedSlots(const RuleSlotTable& slots) {
  int used = 0;
  for (const RuleSlot& slot : slots) used += slot.empty() ? 0 : 1;
  return used;
}

TEST(RunnerStress, RulesRunWhileStylesArePickedAndStatesLoaded) {
  qvtest::ScratchFolder folder;
  folder.CopyIn(QV_FAKE_RULE_DLL, "K0.DLL");
  qvtest::PutStyleFile(folder.path(), "Stress", "Four", qvtest::BuildStyleFile(StyleOf(4)));
  qvtest::PutStyleFile(folder.path(), "Stress", "Two", qvtest::BuildStyleFile(StyleOf(2)));
  SetModuleDirectory(folder.path());
  TestFilter filter;
  CMFCMidiFilter& f = *filter;

  // The threads only count; the counts are judged on the test's thread after both joins.
  std::atomic<int> failedRuns{0}, mixedSnapshots{0}, boxes{0};
  std::thread host([&] {
    for (int run = 0; run < kRuns; ++run) {
      const RuleSlotTable slots = f.SnapshotRuleSlots();
      const int used = UsedSlots(slots);
      // 0 is allowed because the host may run before the first style is in; 2 and 4 are the two
      // whole styles.
      if (used != 0 && used != 2 && used != 4) ++mixedSnapshots;
      HGLOBAL events = nullptr;
      uint8_t* base = nullptr;
      int32_t capacity = AllocEventBuffer(events, base);
      // The list is just its end record, so size is one record and the rules run over a span
      // without events.
      const EventRecord end = MakeMeta(0, MetaEnd, 0);
      std::memcpy(base, &end, sizeof end);
      int32_t size = sizeof end;
      // AllocEventBuffer hands the block over locked. It is unlocked here because RunRuleModules
      // gets the handle itself, by address, along with the capacity and size.
      GlobalUnlock(events);
      const FeatureAmounts master = MasterAmounts(f.state.amounts, f.state.muteFlags, f.notInStyle);
      if (RunRuleModules(slots, &events, &capacity, &size, master, f.meter, f.reserved, f.ticksPerQuarter, 11,
                         [&f] { return f.OpenPageWindow(); }) != ErrorNone)
        ++failedRuns;
      FreeEventBuffer(events);
    }
  });
  std::thread page([&] {
    qvtest::MessageBoxCatcher catcher;  // a box here would wait for ever
    for (int pick = 0; pick < kPicks; ++pick) {
      const char* name = pick % 2 ? "Two" : "Four";
      // Names alternate by 2 and routes by 3, so six picks take both styles through both routes:
      // picks 0 and 3 load "Four" and "Two" from a state, picks 1 and 2 read "Two" and "Four"
      // directly.
      if (pick % 3 == 0) {
        FilterState loaded = f.state;
        std::strcpy(loaded.styleCategory, "Stress");
        std::strcpy(loaded.styleName, name);
        qvtest::TestStream stream(StateBytes(loaded));
        f.Load(&stream);
      } else {
        std::strcpy(f.state.styleCategory, "Stress");
        std::strcpy(f.state.styleName, name);
        LoadStyle(f, nullptr, StyleRead::AfterLoad);
      }
    }
    // Copied out while the catcher, which is local to this thread's function, still exists.
    boxes = int(catcher.boxes().size());
  });
  // Both threads use the filter and the style files by reference or path, so they must end before
  // those locals are destroyed.
  host.join();
  page.join();

  EXPECT_EQ(failedRuns, 0);
  EXPECT_EQ(mixedSnapshots, 0);
  EXPECT_EQ(boxes, 0);
  SetModuleDirectory("");
}

}  // namespace
}  // namespace qv
