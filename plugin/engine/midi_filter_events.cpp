// The host's event calls: transport notifications, the processing call and
// live input.
#include "midi_filter.h"
#include "pass_events_through.h"

namespace qv {

HRESULT CMFCMidiFilter::OnStart(int32_t, mfx::IMfxEventQueue*) { return S_OK; }

HRESULT CMFCMidiFilter::OnLoop(int32_t, int32_t, mfx::IMfxEventQueue*) { return S_OK; }

HRESULT CMFCMidiFilter::OnStop(int32_t, mfx::IMfxEventQueue*) { return S_OK; }

// The event list is not built here: every span passes through as a bypassed
// filter passes it.
HRESULT CMFCMidiFilter::OnEvents(int32_t, int32_t, mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out) {
  if (!in || !out) return E_POINTER;
  int32_t count = 0;
  if (FAILED(in->GetCount(&count))) return E_FAIL;
  if (count <= 0) return S_OK;
  PassEventsThrough(in, out, 0);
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
