// Times a processing call's own work on the event list (build, sort, start
// values, thinning, emit) against the least any call must do with the same
// records: one copy and a sort, once by a stable comparison sort and once by
// the list's own sort. Prints the ratios per list size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "event_mapping.h"
#include "event_order.h"
#include "initial_values_pass.h"
#include "synthetic_span.h"
#include "thinning_pass.h"

namespace {

using namespace qv;
using qvbench::BuildList;
using qvbench::kExpressionController;
using qvbench::kMarkerController;
using qvbench::SyntheticSpan;

// Spare records at the end of the list for start values put in by ApplyInitialValues.
constexpr size_t kStartRecordRoom = 2;

// All fields start at zero, so whatever is not set here stays zero. A pan of 64 is the MIDI
// centre.
InitialValues DefaultStartValues() {
  InitialValues v{};
  v.keepTempo = v.keepVelocity = v.keepExpression = v.keepWheel = v.keepModulation = v.keepPan = 1;
  v.velocity = v.expression = 100;
  v.pan = 64;
  return v;
}

// Each iteration runs the whole chain from the span to the output events. The span, the list and
// the output buffer are made before the loop, so their allocation is not timed.
void BM_Processing(benchmark::State& state) {
  const auto span = SyntheticSpan(size_t(state.range(0)));
  std::vector<EventRecord> list(span.size() + 1 + kStartRecordRoom);
  std::vector<mfx::MfxEvent> output;
  output.reserve(list.size());
  const InitialValues startValues = DefaultStartValues();
  ThinningPair thinning[5] = {};
  for (ThinningKind kind : {ThinExpression, ThinWheel, ThinModulation, ThinPan}) thinning[kind] = {1, 2};
  uint8_t inputPort = 0, markerChannel = 0;

  for (auto _ : state) {
    // Built anew each time, because the steps below work on the list in place and would otherwise
    // start from an already processed one.
    const size_t records = BuildList(span, list.data(), inputPort, markerChannel);
    SortEvents(list.data(), records);
    // The passes measure the list in bytes, not records; the capacity given to ApplyInitialValues
    // includes the spare room.
    int32_t used = int32_t(records * sizeof(EventRecord));
    ApplyInitialValues(list.data(), used, int32_t(list.size() * sizeof(EventRecord)), startValues,
                       kExpressionController);
    ThinControllerData(list.data(), used, thinning, kExpressionController);
    // Keeps the reserved memory. A record yields at most one event, so a list's worth of room is
    // enough and push_back does not allocate.
    output.clear();
    // Stops at the end record or at the used size, whichever comes first; a record that maps to
    // nothing is skipped.
    for (size_t i = 0; i < size_t(used) / sizeof(EventRecord) && !list[i].isEnd(); ++i)
      if (const auto e = MapOutputRecord(list[i], inputPort, markerChannel, kMarkerController)) output.push_back(*e);
    // Together with ClobberMemory this keeps the compiler from dropping work whose result nobody
    // reads.
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A copy of the built records and one sort of them, by sort.
template <typename Sort>
void CopyAndSort(benchmark::State& state, Sort sort) {
  const auto span = SyntheticSpan(size_t(state.range(0)));
  std::vector<EventRecord> built(span.size() + 1);
  uint8_t inputPort = 0, markerChannel = 0;
  // Cut to the records BuildList reports, so that no unused ones are copied and sorted.
  built.resize(BuildList(span, built.data(), inputPort, markerChannel));
  std::vector<EventRecord> list(built.size());

  for (auto _ : state) {
    // Brings back the unsorted order; without it, later iterations would time the sorting of a
    // sorted list.
    std::copy(built.begin(), built.end(), list.begin());
    sort(list);
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyAndStableSort(benchmark::State& state) {
  CopyAndSort(state, [](std::vector<EventRecord>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const EventRecord& a, const EventRecord& b) { return CompareEvents(&a, &b) < 0; });
  });
}

void BM_CopyAndSortEvents(benchmark::State& state) {
  CopyAndSort(state, [](std::vector<EventRecord>& list) { SortEvents(list.data(), list.size()); });
}

// The three share sizes and unit on purpose: RatioReporter pairs runs by their argument and
// divides times that are given in each benchmark's own unit.
BENCHMARK(BM_Processing)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyAndStableSort)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyAndSortEvents)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

// The console table, followed by the processing time over each reference
// time for each size that ran both.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints the runs as usual and files their times in times_; the ratios wait for Finalize, when
  // all benchmarks have run.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Leaves out failed runs and aggregates such as mean or median. With repetitions, the last
      // plain run of a size is the one kept.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      Times& t = times_[run.run_name.args];
      // Any name but the first two counts as the SortEvents time, so a further benchmark needs its
      // own branch here.
      const std::string& name = run.run_name.function_name;
      (name == "BM_Processing" ? t.processing : name == "BM_CopyAndStableSort" ? t.stableSort : t.sortEvents) =
          run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    for (const auto& [events, t] : times_) {
      // Zero means that benchmark did not run for this size, for example because of a filter; the
      // ratio is left out then, which also avoids dividing by zero.
      if (t.processing > 0 && t.stableSort > 0)
        std::printf("processing / copy and stable sort at %s events: %.2f\n", events.c_str(),
                    t.processing / t.stableSort);
      if (t.processing > 0 && t.sortEvents > 0)
        std::printf("processing / copy and SortEvents at %s events: %.2f\n", events.c_str(),
                    t.processing / t.sortEvents);
    }
    ConsoleReporter::Finalize();
  }

 private:
  struct Times {
    double processing = 0, stableSort = 0, sortEvents = 0;
  };
  // Keyed by the argument as text, such as "2000". For these three sizes text order is also order
  // of size.
  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize takes out the flags it knows; anything left over ends the program with 1 before a
  // benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
