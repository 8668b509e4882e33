// Times whole spans of the real pontavo.dll over the echoing test filter:
// 1k, 8k and 64k pending events handed to the filter by one ProcessSpan and
// emitted back to the host; the release of a module with 16k, 32k and 64k
// events still pending; and spans that pass over 2.5k, 5k and 10k events
// pending at exactly their end, which stay. Prints the times and the cost
// ratio per doubling (2.0 = linear); --smoke makes one short run of each.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "host_identifiers.h"
#include "host_interfaces.h"
#include "module_test_host.h"
#include "test_filter_probe.h"
#include "test_filter_registration.h"
#include "wine_paths.h"

namespace {

using pontavo::Median;
using pontavo::Now;

struct OpenModule {
  explicit OpenModule(pontavo::IModuleFactory* factory) {
    factory->CreateModule(qvtest::CLSID_TestMfxFilter, pontavo::AsIid(pontavo::kIidMidiModule),
                          reinterpret_cast<void**>(&module));
    module->Open(host.context());
  }
  // `events` notes, every `spacing` ticks from `first`, left pending.
  void Receive(int events, int32_t first, int32_t spacing) {
    for (int i = 0; i < events; ++i) {
      qvtest::KitEvent note;
      note.status = 0x90, note.data1 = i % 128, note.data2 = 100, note.duration = 30, note.time = first + i * spacing;
      module->ReceiveEvent(host.HostOwnedEvent(note));
    }
  }
  qvtest::TestModuleHost host;
  pontavo::IMidiModule* module = nullptr;
};

// Seconds of one ProcessSpan over `events` pending notes, the median of `runs`.
double SpanSeconds(pontavo::IModuleFactory* factory, int events, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    OpenModule open(factory);
    open.Receive(events, 0, 2);
    const double start = Now();
    open.module->ProcessSpan(0, events * 2, 0);
    times.push_back(Now() - start);
    if (open.host.emitted.size() != size_t(events))
      std::printf("lost events: %zu of %d\n", open.host.emitted.size(), events);
    open.module->Close();
    open.module->Release();
  }
  return Median(times);
}

// Seconds of the last release of a closed module with `events` still pending.
double ReleaseSeconds(pontavo::IModuleFactory* factory, int events, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    OpenModule open(factory);
    open.Receive(events, 0, 1);
    open.module->Close();
    const double start = Now();
    open.module->Release();
    times.push_back(Now() - start);
    if (!open.host.Outstanding().empty()) std::printf("unreleased events: %zu\n", open.host.Outstanding().size());
  }
  return Median(times);
}

// Seconds of one span ending where `events` pending notes lie, none taken,
// the median of `runs` runs of `spans` spans each.
double AtTheEndSeconds(pontavo::IModuleFactory* factory, int events, int spans, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    OpenModule open(factory);
    open.Receive(events, 960, 0);
    const double start = Now();
    for (int span = 0; span < spans; ++span) open.module->ProcessSpan(0, 960, 0);
    times.push_back((Now() - start) / spans);
    if (!open.host.emitted.empty()) std::printf("taken early: %zu\n", open.host.emitted.size());
    open.module->Close();
    open.module->Release();
  }
  return Median(times);
}

// One row per size, then the ratio of each doubling (sizes grow by 2 or 8).
void PrintRows(const char* what, const int (&sizes)[3], const double (&seconds)[3], int doublings) {
  for (int i = 0; i < 3; ++i)
    std::printf("%s %6d events: %9.3f ms, %.3f us per event\n", what, sizes[i], seconds[i] * 1e3,
                seconds[i] / sizes[i] * 1e6);
  const double power = 1.0 / doublings;
  std::printf("%s cost ratio per doubling: %d->%d %.3f, %d->%d %.3f\n", what, sizes[0], sizes[1],
              std::pow(seconds[1] / seconds[0], power), sizes[1], sizes[2], std::pow(seconds[2] / seconds[1], power));
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (!pontavo::RegisterTestFilterOnce(qvtest::WindowsPath(QV_TEST_FILTER_DLL))) return 1;
  pontavo::ClearFilterScene();
  pontavo::OfferInScene(qvtest::CLSID_TestMfxFilter, "1");
  HMODULE library = LoadLibraryA(qvtest::WindowsPath(QV_PONTAVO_DLL).c_str());
  if (!library) return 1;
  using GetFactory = pontavo::IModuleFactory*(__cdecl*)();
  auto factory = reinterpret_cast<GetFactory>(reinterpret_cast<void*>(GetProcAddress(library, "GetPluginFactory")))();
  if (smoke) {
    std::printf("1k events: %.3f us per event\n", SpanSeconds(factory, 1024, 1) / 1024 * 1e6);
    std::printf("release of 1k pending: %.3f us per event\n", ReleaseSeconds(factory, 1024, 1) / 1024 * 1e6);
    std::printf("1k pending at the end: %.3f us per event\n", AtTheEndSeconds(factory, 1024, 1, 1) / 1024 * 1e6);
  } else {
    const int spanSizes[3] = {1024, 8192, 65536};
    double seconds[3];
    for (int i = 0; i < 3; ++i) seconds[i] = SpanSeconds(factory, spanSizes[i], 9);
    PrintRows("span", spanSizes, seconds, 3);
    const int releaseSizes[3] = {16384, 32768, 65536};
    for (int i = 0; i < 3; ++i) seconds[i] = ReleaseSeconds(factory, releaseSizes[i], 9);
    PrintRows("release", releaseSizes, seconds, 1);
    const int endSizes[3] = {2500, 5000, 10000};
    for (int i = 0; i < 3; ++i) seconds[i] = AtTheEndSeconds(factory, endSizes[i], 20, 9);
    PrintRows("at the end", endSizes, seconds, 1);
  }
  factory->Release();
  FreeLibrary(library);
  pontavo::ClearFilterScene();
  CoUninitialize();
  return 0;
}
