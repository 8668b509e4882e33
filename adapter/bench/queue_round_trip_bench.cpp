// Times the adapter's round trip of one span: host events converted into an
// event queue, then read back and emitted as host events, at 1k, 8k and 64k
// events. Prints the time per event and the cost ratio per doubling of the
// span (2.0 = linear); --smoke makes one short run at 1k.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "event_translator.h"
#include "host_identifiers.h"
#include "module_test_host.h"
#include "packed_event_queue.h"

namespace {

using pontavo::Median;
using pontavo::Now;

// One span's worth of host events: notes, controllers and wheel moves.
std::vector<pontavo::HostEvent> FillSpan(qvtest::TestModuleHost& host, int events) {
  std::vector<pontavo::HostEvent> span;
  span.reserve(size_t(events));
  const int32_t statuses[3] = {0x90, 0xB0, 0xE0};
  for (int i = 0; i < events; ++i) {
    qvtest::KitEvent e;
    e.status = statuses[i % 3];
    e.data1 = i % 128, e.data2 = (i * 7) % 128, e.duration = 60, e.time = i * 4, e.channel = i % 16;
    span.push_back(host.HostOwnedEvent(e));
  }
  return span;
}

// Seconds of one round trip through a fresh host, the median of `runs`.
double RoundTripSeconds(int events, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    qvtest::TestModuleHost host;
    const std::vector<pontavo::HostEvent> span = FillSpan(host, events);
    pontavo::IHostEvents* hostEvents = nullptr;
    host.context()->QueryInterface(pontavo::AsIid(pontavo::kIidHostEvents), reinterpret_cast<void**>(&hostEvents));
    pontavo::EventTranslator translator(hostEvents);
    const double start = Now();
    auto* queue = new pontavo::PackedEventQueue;
    for (pontavo::HostEvent h : span) {
      mfx::MfxEvent e;
      if (translator.FromHostEvent(&e, h)) queue->Add(&e);
    }
    int32_t count = 0;
    queue->GetCount(&count);
    for (int32_t i = 0; i < count; ++i) {
      mfx::MfxEvent e;
      pontavo::HostEvent made[4];
      int32_t madeCount = 0;
      if (queue->GetAt(i, &e) == S_OK && translator.ToHostEvents(e, made, &madeCount))
        for (int32_t k = 0; k < madeCount; ++k) hostEvents->EmitEvent(made[k]);
    }
    queue->Release();
    times.push_back(Now() - start);
    if (host.emitted.size() != size_t(events)) std::printf("lost events: %zu of %d\n", host.emitted.size(), events);
    hostEvents->Release();
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  if (smoke) {
    std::printf("1k events: %.3f us per event\n", RoundTripSeconds(1024, 1) / 1024 * 1e6);
    return 0;
  }
  const int sizes[3] = {1024, 8192, 65536};
  double seconds[3];
  for (int i = 0; i < 3; ++i) {
    seconds[i] = RoundTripSeconds(sizes[i], 15);
    std::printf("%6d events: %9.3f ms, %.3f us per event\n", sizes[i], seconds[i] * 1e3, seconds[i] / sizes[i] * 1e6);
  }
  // Three doublings between each pair of sizes.
  std::printf("cost ratio per doubling: 1k->8k %.3f, 8k->64k %.3f\n", std::cbrt(seconds[1] / seconds[0]),
              std::cbrt(seconds[2] / seconds[1]));
  return 0;
}
