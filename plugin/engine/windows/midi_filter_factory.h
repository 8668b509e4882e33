#pragma once
// Makes filters for the host.
#include "class_factory.h"

namespace qv {

class CMidiFilterFactory final : public ClassFactory<CMidiFilterFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
};

}  // namespace qv
