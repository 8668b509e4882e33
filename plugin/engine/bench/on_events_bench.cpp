// Times whole processing calls of the real plug-in (no rule runs: no style
// is loaded) against the least any call must do with the same records: one
// copy and a stable sort. Prints the time per call and the ratio for spans
// of 2k, 20k and 200k events; --smoke makes one short run at 2k.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "class_ids.h"
#include "event_order.h"
#include "filter_defaults.h"
#include "mfx_interfaces.h"
#include "mfx_test_host.h"
#include "pinned_options.h"
#include "plugin_module.h"
#include "synthetic_span.h"
#include "test_stream.h"
#include "wine_paths.h"

namespace {

using qvbench::SyntheticSpan;

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return double(count.QuadPart) / double(frequency.QuadPart);
}

// The median time of one run, over as many runs as fill the given time.
template <typename Run>
double MedianSeconds(Run run, double budget, int leastRuns) {
  std::vector<double> times;
  const double end = Now() + budget;
  while (int(times.size()) < leastRuns || Now() < end) {
    const double start = Now();
    run();
    times.push_back(Now() - start);
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// A filter of the plug-in that processes: a Load of a fresh state clears its
// bypass; with no style named, no rule runs.
mfx::IMfxEventFilter* ProcessingFilter(const qvtest::PluginModule& plugin) {
  mfx::IMfxEventFilter* filter = nullptr;
  if (FAILED(plugin.Create(qv::CLSID_MidiFilter, mfx::IID_IMfxEventFilter, reinterpret_cast<void**>(&filter))))
    return nullptr;
  IPersistStream* persist = nullptr;
  const qv::FilterState fresh = qv::FreshFilterState();
  const auto* bytes = reinterpret_cast<const uint8_t*>(&fresh);
  qvtest::TestStream stream(std::vector<uint8_t>(bytes, bytes + sizeof fresh));
  const bool loaded = SUCCEEDED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))) &&
                      persist->Load(&stream) == S_OK;
  if (persist) persist->Release();
  if (!loaded) {
    filter->Release();
    return nullptr;
  }
  return filter;
}

bool TimeSize(mfx::IMfxEventFilter* filter, size_t events, double budget, int leastRuns) {
  qvtest::TestEventQueue in, out;
  in.events = SyntheticSpan(events);
  out.events.reserve(events + 2);
  const auto call = [&] {
    out.events.clear();
    filter->OnEvents(0, 0, &in, &out);
  };
  call();
  // Every event of the span is held by the list and nothing is thinned: a
  // call that processed gives them all back, with its two start records.
  if (out.events.size() != events + 2) {
    std::fprintf(stderr, "%zu events: %zu came back, not processed\n", events, out.events.size());
    return false;
  }
  const double processing = MedianSeconds(call, budget, leastRuns);

  std::vector<qv::EventRecord> built(events + 1), list(events + 1);
  uint8_t port = 0, markerChannel = 0;
  built.resize(qvbench::BuildList(in.events, built.data(), port, markerChannel));
  const double reference = MedianSeconds(
      [&] {
        std::copy(built.begin(), built.end(), list.begin());
        qv::SortEvents(list.data(), built.size());
      },
      budget, leastRuns);

  std::printf("%7zu events: OnEvents %9.1f us, copy and stable sort %9.1f us, ratio %.2f\n", events, processing * 1e6,
              reference * 1e6, processing / reference);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  // Timed with the built-in options, nothing thinned, whatever the user stored.
  const qvtest::PinnedOptions options;
  qvtest::PluginModule plugin(qvtest::WindowsPath(QV_PLUGIN_DLL));
  mfx::IMfxEventFilter* filter = plugin.loaded() ? ProcessingFilter(plugin) : nullptr;
  if (!filter) {
    std::fprintf(stderr, "cannot make a processing filter of %s\n", QV_PLUGIN_DLL);
    return 1;
  }
  bool ok = true;
  if (smoke) {
    ok = TimeSize(filter, 2000, 0.0, 3);
  } else {
    for (size_t events : {2000, 20000, 200000}) ok = TimeSize(filter, events, 1.0, 10) && ok;
  }
  filter->Release();
  CoUninitialize();
  return ok ? 0 : 1;
}
