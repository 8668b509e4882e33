#pragma once
// How a rule module shows its modal dialog inside its call: the drawing
// class "QV12DRAW" registered for the dialog's life, a blue pen of width 1
// for its drawing, and the modal loop, which runs the host's windows, out
// of the rule's fault catch (the list stays locked). Only modules linking
// the framework include this.
#include <windows.h>

#include <utility>

#include "processor_fault_catch.h"
#include "gdi_object.h"
#include "named_window_class.h"
#include "window.h"

namespace qv {

inline constexpr char kRuleDrawingClass[] = "QV12DRAW";

// Dialog is made from args and the pen, and run owned by owner (none, or a
// window of any thread).
template <typename Dialog, typename... Args>
void RunRuleDialog(const void* owner, Args&&... args) {
  fw::NamedWindowClass drawingClass(fw::Window::ThisModule(), kRuleDrawingClass);
  fw::Pen pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
  Dialog dialog(std::forward<Args>(args)..., pen.get());
  FaultCatchPause pause;
  dialog.DoModal(static_cast<HWND>(const_cast<void*>(owner)));
}

}  // namespace qv
