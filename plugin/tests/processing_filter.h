#pragma once
// A filter of the real plug-in, connected to a test host and made to process
// its spans: a Load of a saved state clears the bypass, and with empty style
// names no style is read, so no rule runs. Also reaches the module's current
// error code through the plug-in file's symbol table.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "class_ids.h"
#include "hex_fixture.h"
#include "mfx_interfaces.h"
#include "mfx_test_host.h"
#include "module_symbol.h"
#include "pinned_options.h"
#include "plugin_copy.h"
#include "test_stream.h"

namespace qv {

inline IUnknown* AsContext(qvtest::TestHostContext& context) { return static_cast<mfx::IMfxTimeConverter*>(&context); }

inline std::vector<uint8_t> FreshStateBytes() { return qvtest::ReadHexFixture(QV_FRESH_STATE_FIXTURE); }

inline mfx::IMfxEventFilter* NewFilter(const PluginCopy& plugin) {
  mfx::IMfxEventFilter* filter = nullptr;
  EXPECT_EQ(plugin.module.Create(CLSID_MidiFilter, mfx::IID_IMfxEventFilter, reinterpret_cast<void**>(&filter)), S_OK);
  return filter;
}

inline HRESULT LoadState(mfx::IMfxEventFilter* filter, const std::vector<uint8_t>& bytes) {
  IPersistStream* persist = nullptr;
  if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)))) return E_FAIL;
  qvtest::TestStream stream(bytes);
  const HRESULT loaded = persist->Load(&stream);
  persist->Release();
  return loaded;
}

inline std::vector<uint8_t> SavedState(mfx::IMfxEventFilter* filter) {
  IPersistStream* persist = nullptr;
  if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)))) return {};
  qvtest::TestStream stream;
  persist->Save(&stream, TRUE);
  persist->Release();
  return stream.bytes;
}

// The plug-in's LastErrorCode, by its symbol.
inline std::atomic<int32_t>* ModuleErrorCode(const PluginCopy& plugin) {
  return qvtest::FindModuleVariableAs<std::atomic<int32_t>>(plugin.module.handle(), "_ZN2qv13LastErrorCodeE");
}

// The events the list gives back: a note leaves with release velocity 64.
inline mfx::MfxEvent NoteOut(int32_t time, uint8_t channel, uint8_t key, uint8_t velocity, int32_t duration,
                             uint8_t port) {
  mfx::MfxEvent e = qvtest::NoteEvent(time, channel, key, velocity, duration, port);
  e.note.releaseVelocity = 64;
  return e;
}

inline void ExpectSameEvents(const std::vector<mfx::MfxEvent>& actual, const std::vector<mfx::MfxEvent>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(qvtest::SameEvent(actual[i], expected[i])) << "event " << i;
}

// A connected filter of a plug-in copy: Start connects it through the test
// host and loads a state; every Process is one processing call. The copy
// finds the given options stored, the built-in ones unless a test says.
class ConnectedFilter : public ::testing::Test {
 protected:
  explicit ConnectedFilter(const std::string& ruleModule,
                           const std::map<std::string, DWORD>& storedOptions = qvtest::BuiltInStoredOptions())
      : options(storedOptions), plugin(ruleModule) {}
  void TearDown() override {
    if (!filter) return;
    filter->Disconnect();
    filter->Release();
  }

  void Start(const std::vector<uint8_t>& state) {
    filter = NewFilter(plugin);
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
    ASSERT_EQ(LoadState(filter, state), S_OK);
    errorCode = ModuleErrorCode(plugin);
    ASSERT_NE(errorCode, nullptr) << "the plug-in file has no symbol for LastErrorCode";
  }

  // One processing call; the output it gives.
  std::vector<mfx::MfxEvent> Process(qvtest::TestEventQueue& in) {
    qvtest::TestEventQueue out;
    EXPECT_EQ(filter->OnEvents(0, 0, &in, &out), S_OK);
    return out.events;
  }
  std::vector<mfx::MfxEvent> Process(const std::vector<mfx::MfxEvent>& events) {
    qvtest::TestEventQueue in;
    in.events = events;
    return Process(in);
  }

  qvtest::PinnedOptions options;
  PluginCopy plugin;
  qvtest::TestHostContext context;  // its one reference goes to the filter
  mfx::IMfxEventFilter* filter = nullptr;
  std::atomic<int32_t>* errorCode = nullptr;
};

// With one rule module present and no style named: no rule runs.
class ProcessingFilter : public ConnectedFilter {
 protected:
  ProcessingFilter() : ConnectedFilter("K0.DLL") {}
  void SetUp() override { Start(FreshStateBytes()); }
};

}  // namespace qv
