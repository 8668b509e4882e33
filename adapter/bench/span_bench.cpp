// Times whole spans of the real pontavo.dll over the echoing test filter:
// 1k, 8k and 64k pending events handed to the filter by one ProcessSpan and
// emitted back to the host. Prints the time per event and the cost ratio
// per doubling (2.0 = linear); --smoke makes one short run at 1k.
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

// Seconds of one ProcessSpan over `events` pending notes, the median of `runs`.
double SpanSeconds(pontavo::IModuleFactory* factory, int events, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    qvtest::TestModuleHost host;
    pontavo::IMidiModule* module = nullptr;
    factory->CreateModule(qvtest::CLSID_TestMfxFilter, pontavo::AsIid(pontavo::kIidMidiModule),
                          reinterpret_cast<void**>(&module));
    module->Open(host.context());
    for (int i = 0; i < events; ++i) {
      qvtest::KitEvent note;
      note.status = 0x90, note.data1 = i % 128, note.data2 = 100, note.duration = 30, note.time = i * 2;
      module->ReceiveEvent(host.HostOwnedEvent(note));
    }
    const double start = Now();
    module->ProcessSpan(0, events * 2, 0);
    times.push_back(Now() - start);
    if (host.emitted.size() != size_t(events)) std::printf("lost events: %zu of %d\n", host.emitted.size(), events);
    module->Close();
    module->Release();
  }
  return Median(times);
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
  } else {
    const int sizes[3] = {1024, 8192, 65536};
    double seconds[3];
    for (int i = 0; i < 3; ++i) {
      seconds[i] = SpanSeconds(factory, sizes[i], 9);
      std::printf("%6d events: %9.3f ms, %.3f us per event\n", sizes[i], seconds[i] * 1e3,
                  seconds[i] / sizes[i] * 1e6);
    }
    std::printf("cost ratio per doubling: 1k->8k %.3f, 8k->64k %.3f\n", std::cbrt(seconds[1] / seconds[0]),
                std::cbrt(seconds[2] / seconds[1]));
  }
  factory->Release();
  FreeLibrary(library);
  pontavo::ClearFilterScene();
  CoUninitialize();
  return 0;
}
