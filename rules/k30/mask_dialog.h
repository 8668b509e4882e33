#pragma once
// The "Current Drums Mask" window as the Windows module shows it: the modal
// dialog "K30" owned by the filter's page, with a drawing child of the class
// "QV12DRAW", registered for the dialog's life.
#include "mask_window.h"

namespace qv {

class WindowsMaskWindow final : public MaskWindow {
 public:
  void Show(const void* owner, const K30Params& params, const KeyHistogram& shares) override;
};

}  // namespace qv
