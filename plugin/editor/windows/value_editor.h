#pragma once
// The page's in-place value editor: its edit control and spin laid over a
// value button while the user types the button's number.
#include <windows.h>

#include <cstdint>

#include "grad_btn.h"

namespace qv {

class ValueEditor {
 public:
  void Attach(HWND page, HWND edit, HWND spin);

  // Hides button and opens the editor on its rectangle with the range
  // low..high and the field's value; selectAll for the regulation values.
  void Open(CGradBtn& button, int16_t* field, int low, int high, bool selectAll);

  // The editor's text changed: a number in the spin's range is stored in
  // the field and shown on the button. False when nothing was stored.
  bool Commit();

  // The editor lost the focus: closed, the button shown again.
  void End();

  // Escape: the value from before the opening back in the field and on
  // the button.
  void Restore();

  // A press of the left button (down or double click) while the editor is
  // open: on the spin it goes to the spin, in the editor it goes on; any
  // other closes the editor by giving closer the focus and does nothing
  // else. True when the press is used up here.
  bool FilterPress(const MSG& message, HWND closer);

  bool IsOpen() const { return editTarget != nullptr; }
  // The spin's top: 200 for a depth value.
  int RangeTop() const;

  int16_t* editTarget = nullptr;
  uint32_t editButtonId = 0;
  int16_t editOldValue = 0;

 private:
  HWND page_ = nullptr;
  HWND edit_ = nullptr;
  HWND spin_ = nullptr;
  CGradBtn* button_ = nullptr;
};

}  // namespace qv
