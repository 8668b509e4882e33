/*
 * Creates a new property page per call, refuses aggregation and leaves handing out the requested
 * interface to HandOutNewObject.
 */
#include "prop_page_factory.h"

#include <new>

#include "sample_prop_page.h"

namespace qv {

HRESULT CPropPageFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (out) *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  auto* page = new (std::nothrow) CMFCSamplePropPage;
  if (!page) return E_OUTOFMEMORY;
  return HandOutNewObject(static_cast<IPropertyPage*>(page), iid, out);
}

}  // namespace qv
