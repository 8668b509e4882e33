#pragma once
// How rule 30 reaches its "Current Drums Mask" window: the Windows module
// shows the real dialog, native tests a fake. The call returns when the
// window has been closed (or could not be shown).
#include "k30_params.h"
#include "key_histogram.h"

namespace qv {

class MaskWindow {
 public:
  // owner: the window the dialog belongs to, or none; shares: the part's
  // key distribution in percent.
  virtual void Show(const void* owner, const K30Params& params, const KeyHistogram& shares) = 0;

 protected:
  ~MaskWindow() = default;
};

}  // namespace qv
