#pragma once
// A filter of a plug-in copy whose folder holds a tree of styles, connected
// to a test host and bound to a property page, for the tests that open the
// page's window; and the readers of its controls.
#include <gtest/gtest.h>

#include <ocidl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "class_ids.h"
#include "control_helpers.h"
#include "filter_state.h"
#include "message_box_catcher.h"
#include "mfx_event_builders.h"
#include "mfx_interfaces.h"
#include "mfx_test_host.h"
#include "page_controls.h"
#include "page_link.h"
#include "plugin_copy.h"
#include "rule_call_log.h"
#include "style_file_writer.h"
#include "style_folder.h"
#include "test_stream.h"

namespace qv {

// A file's bytes; none when it cannot be read.
inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
    std::fclose(f);
  }
  return bytes;
}

// The selected item's text; empty with no selection.
inline std::string Selected(HWND list) { return fw::ComboItemText(list, fw::ComboSelection(list)); }

// The page's own control: the first child with the identifier and class.
inline HWND Control(HWND page, int id, const char* cls) {
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (GetDlgCtrlID(child) == id && lstrcmpiA(name, cls) == 0) return child;
  }
  return nullptr;
}

inline FilterState StateOf(const std::vector<uint8_t>& bytes) {
  FilterState state{};
  if (bytes.size() == sizeof state) std::memcpy(&state, bytes.data(), sizeof state);
  return state;
}

inline std::vector<uint8_t> BytesOf(const FilterState& state) {
  std::vector<uint8_t> bytes(sizeof state);
  std::memcpy(bytes.data(), &state, sizeof state);
  return bytes;
}

inline void Name(char (&field)[kStyleNameSize], const char* text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text, std::strlen(text));
}

// The Bossa of the tests: keeps 0,0,1,0,1,0 and start values 90, 80, 70, 40
// of its own, Wheel unused, the axes and the seventh label in its text, and
// one rule whose module records its calls.
inline qvtest::StyleFileContent Bossa() {
  qvtest::StyleFileContent style;
  qvtest::StyleRuleRecord rule;
  rule.name = "Recorded";
  rule.ruleNumber = 17;
  rule.params = {1};
  style.rules = {rule};
  style.usage.fill(1);
  style.usage[FeatureWheel] = 0;
  style.initialValues = {0, 0, 1, 0, 1, 0, 90, 80, 70, 40};
  style.description = "Warm.%1254$Swing";
  style.tempo = {60, 140};
  style.durations = {120, 30};
  return style;
}

inline qvtest::StyleFileContent Plain(const char* description) {
  qvtest::StyleFileContent style;
  style.usage.fill(1);
  style.initialValues = {1, 1, 1, 1, 1, 1, 120, 100, 100, 64};
  style.description = description;
  return style;
}

// A new filter of a plug-in copy, connected to a test host, bound to a page;
// the copy's folder holds a tree of styles.
class PageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plugin.module.loaded());
    const std::string folder = plugin.folder.path();
    plugin.folder.CopyIn(QV_FAKE_RULE_RECORDER, "K17.DLL");
    qvtest::PutStyleFile(folder, "Latin", "Samba", qvtest::BuildStyleFile(Plain("Samba.")));
    qvtest::PutStyleFile(folder, "Latin", "Bossa", qvtest::BuildStyleFile(Bossa()));
    qvtest::PutStyleFile(folder, "Latin", "Bossa.Soft", qvtest::BuildStyleFile(Plain("Soft.")));
    qvtest::PutStyleFile(folder, "Pop", "Ballad", qvtest::BuildStyleFile(Plain("Slow.")));
    qvtest::PutStyleFile(folder, ".hidden", "Secret", qvtest::BuildStyleFile(Plain("Hidden.")));
    ASSERT_EQ(plugin.module.Create(CLSID_MidiFilterPropPage, IID_IPropertyPage, reinterpret_cast<void**>(&page)),
              S_OK);
    ASSERT_EQ(plugin.module.Create(CLSID_MidiFilter, IID_IPersistStream, reinterpret_cast<void**>(&persist)), S_OK);
    ASSERT_EQ(persist->QueryInterface(mfx::IID_IMfxEventFilter, reinterpret_cast<void**>(&filter)), S_OK);
    ASSERT_EQ(filter->Connect(static_cast<mfx::IMfxTimeConverter*>(&context)), S_OK);
    fresh = Saved();
    IUnknown* object = persist;
    ASSERT_EQ(page->SetObjects(1, &object), S_OK);
  }
  void TearDown() override {
    if (page) page->Release();
    if (filter) {
      filter->Disconnect();
      filter->Release();
    }
    if (persist) persist->Release();
  }
  // The parent window the style's rule got in one processing call.
  uint64_t RuleParent() {
    qvtest::TestEventQueue in, out;
    in.events = {qvtest::NoteEvent(0, 0, 60, 90, 100)};
    EXPECT_EQ(filter->OnEvents(0, 0, &in, &out), S_OK);
    const std::vector<qvtest::RuleCall> calls = qvtest::ReadRuleCalls(plugin.folder.path());
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? ~0ull : calls.back().parentWindow;
  }
  std::vector<uint8_t> Saved() {
    qvtest::TestStream stream;
    EXPECT_EQ(persist->Save(&stream, FALSE), S_OK);
    return stream.bytes;
  }
  HRESULT Load(const std::vector<uint8_t>& bytes) {
    qvtest::TestStream stream(bytes);
    return persist->Load(&stream);
  }

  PluginCopy plugin{"K0.DLL"};
  qvtest::TestHostContext context;  // its one reference goes to the filter
  IPropertyPage* page = nullptr;
  IPersistStream* persist = nullptr;
  mfx::IMfxEventFilter* filter = nullptr;
  std::vector<uint8_t> fresh;
  qvtest::MessageBoxCatcher boxes;
};

}  // namespace qv
