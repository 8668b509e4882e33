#pragma once
// A saved state comes from outside: its style names end up in a file path
// below the style folder and must stay inside it.
#include "filter_state.h"

namespace qv {

// A name of one folder or file: no path separator, no drive, and not made
// only of dots and spaces (which the platform reads as "." or ".."). An
// empty name is allowed: it names no style.
bool IsPlainStyleName(const char* name);

// Ends both style names within their fields, then tells whether both are plain.
bool AcceptLoadedStyleNames(FilterState& state);

}  // namespace qv
