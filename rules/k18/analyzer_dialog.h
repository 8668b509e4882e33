#pragma once
// The "Tool: Analyzer" dialog as the Windows module shows it: the modal
// dialog "K18" owned by the caller's window, with a drawing child of the
// class "QV12DRAW", registered for the dialog's life.
#include "analyzer_window.h"

namespace qv {

class WindowsAnalyzerWindow final : public AnalyzerWindow {
 public:
  void Show(const void* owner, AnalyzerView& view) override;
};

}  // namespace qv
