// The host's event calls: transport notifications, the processing call and
// live input.
#include "build_event_buffer.h"
#include "emit_event_records.h"
#include "error_code.h"
#include "initial_values_pass.h"
#include "master_amounts.h"
#include "midi_filter.h"
#include "module_values.h"
#include "pass_events_through.h"
#include "rule_runner.h"
#include "thinning_pass.h"

namespace qv {
namespace {

EventRecord* LockList(const EventList& list) {
  return list.handle ? static_cast<EventRecord*>(GlobalLock(list.handle)) : nullptr;
}

// The passes after the build: start values, the rules, thinning and the
// way back to the host. Returns the call's outcome: ErrorNone, or the code of
// the failure that leaves the list unused, before anything is emitted.
ErrorCode ProcessEventList(CMFCMidiFilter& filter, EventList& list, const FeatureAmounts& masterAmounts,
                           const ModuleOptions& options, mfx::IMfxEventQueue* out) {
  EventRecord* records = LockList(list);
  if (!records) return ErrorNoMemory;
  ApplyInitialValues(records, list.used, list.capacity, filter.state.initialValues, options.ExpressionController);
  GlobalUnlock(list.handle);

  // The rules run on a copy of the slots: a style picked meanwhile on the
  // page's thread neither waits for them nor frees their parameters.
  const RuleSlotTable slots = filter.SnapshotRuleSlots();
  const ErrorCode ruleOutcome =
      RunRuleModules(slots, &list.handle, &list.capacity, &list.used, masterAmounts, filter.meter, filter.reserved,
                     filter.ticksPerQuarter, options.ExpressionController, [&filter] { return filter.OpenPageWindow(); });
  if (ruleOutcome != ErrorNone) return ruleOutcome;

  // A rule that reports success has left a list; without one nothing can
  // be emitted, and the span passes through.
  records = LockList(list);
  if (!records) return ErrorNoMemory;
  ThinControllerData(records, list.used, options.ThinningSettings, options.ExpressionController);
  EmitEventRecords(records, list.used, out, filter.inputPort, filter.markerChannel, options.MarkerController);
  GlobalUnlock(list.handle);
  return ErrorNone;
}

}  // namespace

HRESULT CMFCMidiFilter::OnStart(int32_t, mfx::IMfxEventQueue*) { return S_OK; }

HRESULT CMFCMidiFilter::OnLoop(int32_t, int32_t, mfx::IMfxEventQueue*) { return S_OK; }

HRESULT CMFCMidiFilter::OnStop(int32_t, mfx::IMfxEventQueue*) { return S_OK; }

// The call's outcome is its own: LastErrorCode only records it, so that a
// failure of another filter, on another thread, never turns this call into
// a pass-through. No lock is held while the span is built, processed or a
// message is shown.
HRESULT CMFCMidiFilter::OnEvents(int32_t, int32_t, mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out) {
  if (!in || !out) return E_POINTER;
  int32_t count = 0;
  if (FAILED(in->GetCount(&count))) return E_FAIL;
  if (count <= 0) return S_OK;
  if (bypass) {
    PassEventsThrough(in, out, 0);
    return S_OK;
  }

  // The rules see muted features and those the style does not use with no
  // strength; the user's own amounts stay as they are.
  const FeatureAmounts masterAmounts = MasterAmounts(state.amounts, state.muteFlags, notInStyle);
  ReadHostTimeBase();
  const ModuleOptions options = TheModuleOptions;
  LastErrorCode = ErrorNone;

  EventList list = TakeEventList();
  const BuildResult built = BuildEventBuffer(list, in, out, options.MarkerController, inputPort, markerChannel);
  ErrorCode outcome = built.error;
  if (outcome == ErrorNone && built.fits) outcome = ProcessEventList(*this, list, masterAmounts, options, out);
  ReturnEventList(list);

  if (outcome != ErrorNone) LastErrorCode = outcome;
  if (outcome != ErrorNone || !built.fits) PassEventsThrough(in, out, built.eventsRead);
  return S_OK;
}

// Live input is played as it comes, whatever the filter's state.
HRESULT CMFCMidiFilter::OnInput(mfx::IMfxDataQueue* in, mfx::IMfxDataQueue* out) {
  if (!in || !out) return E_POINTER;
  int32_t count = 0;
  if (FAILED(in->GetCount(&count))) return E_FAIL;
  for (int32_t index = 0; index < count; ++index) {
    mfx::MfxDataItem item;
    if (FAILED(in->GetAt(index, &item))) return E_FAIL;
    out->Add(&item);
  }
  return S_OK;
}

}  // namespace qv
