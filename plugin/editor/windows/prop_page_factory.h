#pragma once
// Makes property pages for the host.
#include "class_factory.h"

namespace qv {

class CPropPageFactory final : public ClassFactory<CPropPageFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
};

}  // namespace qv
