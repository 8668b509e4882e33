// The list's sort against a stable comparison sort by CompareEvents, on 1k
// to 128k records as a rule leaves them before its close: a sorted part
// with its end record, and behind it the curve records the rule appended.
// Prints the time of SortEvents over the comparison sort per size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "event_order.h"

namespace {

using qv::EventRecord;

// Three records in four are the part (notes and controllers, rising by ten
// ticks per pair), one in four is appended behind the end record: curve
// steps of expression and wheel over the same times.
std::vector<EventRecord> ListAtClose(size_t records) {
  const size_t appended = records / 4, part = records - appended - 1;
  std::vector<EventRecord> list;
  list.reserve(records);
  for (size_t i = 0; i < part; ++i) {
    const uint32_t t = uint32_t(i / 2 * 10);
    list.push_back(i % 2 ? qv::MakeNote(t, uint8_t(60 + i % 12), 100, 60, 0)
                         : qv::MakeController(t, 0, uint8_t(i % 3 ? 11 : 1), uint8_t(i % 128)));
  }
  const uint32_t end = uint32_t(part / 2 * 10 + 10);
  list.push_back(qv::MakeMeta(end, qv::MetaEnd, 0));
  for (size_t i = 0; i < appended; ++i) {
    const uint32_t t = uint32_t(i * (end / (appended + 1)));
    list.push_back(i % 2 ? qv::MakeWheel(t, 0, int(i % 64) - 32) : qv::MakeController(t, 0, 11, uint8_t(i % 128)));
  }
  return list;
}

template <typename Sort>
void CopyAndSort(benchmark::State& state, Sort sort) {
  const std::vector<EventRecord> input = ListAtClose(size_t(state.range(0)));
  std::vector<EventRecord> list(input.size());
  for (auto _ : state) {
    std::copy(input.begin(), input.end(), list.begin());
    sort(list);
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StableSort(benchmark::State& state) {
  CopyAndSort(state, [](std::vector<EventRecord>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const EventRecord& a, const EventRecord& b) { return qv::CompareEvents(&a, &b) < 0; });
  });
}

// With its scratch made once, as a rule's work buffer or the plug-in's heap
// block would be.
void SortEvents(benchmark::State& state) {
  std::vector<EventRecord> scratch(qv::SortScratchRecords(size_t(state.range(0))));
  CopyAndSort(state, [&](std::vector<EventRecord>& list) { qv::SortEvents(list.data(), list.size(), scratch.data()); });
}

// The fallback when no scratch can be had.
void SortEventsWithoutScratch(benchmark::State& state) {
  CopyAndSort(state, [](std::vector<EventRecord>& list) { qv::SortEvents(list.data(), list.size(), nullptr); });
}

// Size by size, the three sorts one after another, so that a machine
// whose speed drifts during the run treats them alike.
void RegisterSorts() {
  for (int64_t records = 1 << 10; records <= 1 << 17; records *= 2) {
    benchmark::RegisterBenchmark("StableSort", StableSort)->Arg(records)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SortEvents", SortEvents)->Arg(records)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SortEventsWithoutScratch", SortEventsWithoutScratch)
        ->Arg(records)
        ->Unit(benchmark::kMicrosecond);
  }
}

// The console table, then each sort's time over the comparison sort's,
// from the fastest of the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
        double& time = times_[std::stoll(run.run_name.args)][run.run_name.function_name];
        time = time > 0 ? std::min(time, run.GetAdjustedRealTime()) : run.GetAdjustedRealTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nTime over the stable comparison sort's:\n");
    for (auto& [records, bySort] : times_) {
      const double reference = bySort["StableSort"];
      if (reference <= 0) continue;
      std::printf("%6lldk records: SortEvents %.2f, without scratch %.2f\n", records / 1024,
                  bySort["SortEvents"] / reference, bySort["SortEventsWithoutScratch"] / reference);
    }
  }

 private:
  std::map<long long, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterSorts();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
