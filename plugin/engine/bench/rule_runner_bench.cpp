// Times the rule runner with 0, 1, 8 and 64 active slots of a no-op rule
// module, the same with the module held loaded elsewhere, and loading and
// unloading that module alone, so that the cost of one slot can be told
// apart from the platform's loader.
//   rule_runner_bench <no-op rule module> [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "event_buffer.h"
#include "event_record.h"
#include "module_paths.h"
#include "rule_runner.h"
#include "scratch_folder.h"

namespace {

double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) / double(frequency.QuadPart);
}

qv::RuleSlotTable ActiveSlots(int count) {
  qv::RuleSlotTable slots;
  const auto params = std::make_shared<const std::vector<uint8_t>>(4096, uint8_t(0));
  for (int i = 0; i < count; ++i) {
    slots[size_t(i)].ruleNumber = 0;
    slots[size_t(i)].paramsSize = 16;
    slots[size_t(i)].params = params;
  }
  return slots;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rule_runner_bench <no-op rule module> [rounds]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  qvtest::ScratchFolder folder;
  const std::string module = folder.CopyIn(argv[1], "K0.DLL");
  if (GetFileAttributesA(module.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "cannot copy %s\n", argv[1]);
    return 2;
  }
  qv::SetModuleDirectory(folder.path());

  HGLOBAL events = nullptr;
  uint8_t* base = nullptr;
  int32_t capacity = qv::AllocEventBuffer(events, base);
  if (!capacity) return 1;
  const qv::EventRecord end = qv::MakeMeta(0, qv::MetaEnd, 0);
  std::memcpy(base, &end, sizeof end);
  int32_t used = sizeof end;
  GlobalUnlock(events);
  const qv::FeatureAmounts master = {};
  const std::function<HWND()> noPage = [] { return HWND(nullptr); };

  std::printf("rounds: %d\n", rounds);
  std::printf("%-8s %14s %14s\n", "slots", "per run (us)", "per slot (us)");
  for (int count : {0, 1, 8, 64}) {
    const qv::RuleSlotTable slots = ActiveSlots(count);
    const double start = Seconds();
    for (int round = 0; round < rounds; ++round) {
      if (qv::RunRuleModules(slots, &events, &capacity, &used, master, 0x0204, 0, 120, 11, noPage) !=
          qv::ErrorNone) {
        std::fprintf(stderr, "the run failed with %d slots\n", count);
        return 1;
      }
    }
    const double perRun = (Seconds() - start) / rounds * 1e6;
    if (count)
      std::printf("%-8d %14.2f %14.2f\n", count, perRun, perRun / count);
    else
      std::printf("%-8d %14.2f %14s\n", count, perRun, "-");
  }

  // With the module held loaded, each slot's load and unload only count
  // references: what is left is the runner's own cost and the call.
  HMODULE held = LoadLibraryA(module.c_str());
  if (!held) return 1;
  const qv::RuleSlotTable full = ActiveSlots(64);
  const double heldStart = Seconds();
  for (int round = 0; round < rounds; ++round)
    qv::RunRuleModules(full, &events, &capacity, &used, master, 0x0204, 0, 120, 11, noPage);
  std::printf("64 slots, the module held loaded: %.2f us per slot\n", (Seconds() - heldStart) / rounds / 64 * 1e6);
  FreeLibrary(held);

  const int cycles = rounds * 8;
  const double start = Seconds();
  for (int cycle = 0; cycle < cycles; ++cycle) {
    HMODULE library = LoadLibraryA(module.c_str());
    if (!library) return 1;
    FreeLibrary(library);
  }
  std::printf("load and unload of the module alone: %.2f us\n", (Seconds() - start) / cycles * 1e6);
  qv::FreeEventBuffer(events);
  qv::SetModuleDirectory("");
  return 0;
}
