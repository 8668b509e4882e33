#include "midi_filter_factory.h"

#include <mutex>
#include <new>

#include "midi_filter.h"
#include "module_options_store.h"

namespace qv {

HRESULT CMidiFilterFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (out) *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // The stored options count from the first filter a host makes; a page
  // open loads them again.
  static std::once_flag optionsLoaded;
  std::call_once(optionsLoaded, [] { LoadModuleOptions(); });
  auto* filter = new (std::nothrow) CMFCMidiFilter;
  if (!filter) return E_OUTOFMEMORY;
  return HandOutNewObject(static_cast<mfx::IMfxEventFilter*>(filter), iid, out);
}

}  // namespace qv
