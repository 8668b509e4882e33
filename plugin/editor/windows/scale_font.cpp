/*
 * Creates one small GDI font on first use and lends that same handle to every caller, who must not
 * delete it.
 */
#include "scale_font.h"

#include "gdi_object.h"

namespace qv {
namespace {

fw::Font scaleFont;

}  // namespace

HFONT ScaleFont() {
  if (!scaleFont)
    scaleFont.Reset(CreateFontA(8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_DONTCARE, nullptr));
  return scaleFont.get();
}

}  // namespace qv
