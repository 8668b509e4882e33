#pragma once
// The one font of every slider's scale labels: made by the first slider,
// deleted when the module unloads.
#include <windows.h>

namespace qv {

HFONT ScaleFont();

}  // namespace qv
