#pragma once
// How rule 18 reaches its "Tool: Analyzer" dialog: the Windows module shows
// the real one, native tests a fake. Returns when the dialog is closed (or
// could not be shown).
#include "analyzer_view.h"

namespace qv {

class AnalyzerWindow {
 public:
  virtual void Show(const void* owner, AnalyzerView& view) = 0;

 protected:
  ~AnalyzerWindow() = default;
};

}  // namespace qv
