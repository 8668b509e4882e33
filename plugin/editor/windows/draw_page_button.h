#pragma once
// How the page draws one of its buttons when the system asks it to
// (WM_DRAWITEM): a four-pen frame, raised or pressed, the face and the
// caption.
#include <windows.h>

#include "grad_btn.h"

namespace qv {

struct ButtonPens {
  HPEN darkShadow;  // COLOR_3DDKSHADOW
  HPEN highlight;   // COLOR_3DHIGHLIGHT
  HPEN shadow;      // COLOR_BTNSHADOW
  HPEN face;        // COLOR_BTNFACE
};

// Draws button into item's context and rectangle; the context's pen, text
// colour and background mode are put back.
void DrawPageButton(const DRAWITEMSTRUCT &item, const CGradBtn &button, const ButtonPens &pens);

}  // namespace qv
