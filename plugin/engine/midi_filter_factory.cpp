/*
 * Creates a filter for a COM caller and hands it out through the requested interface.
 */
#include "midi_filter_factory.h"

#include <new>

#include "midi_filter.h"

namespace qv {

HRESULT CMidiFilterFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  // Cleared first, so that the early returns below leave the caller a null pointer.
  if (out) *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // With nothrow a failed allocation gives null, reported as E_OUTOFMEMORY, not an exception.
  auto* filter = new (std::nothrow) CMFCMidiFilter;
  if (!filter) return E_OUTOFMEMORY;
  return HandOutNewObject(static_cast<mfx::IMfxEventFilter*>(filter), iid, out);
}

}  // namespace qv
