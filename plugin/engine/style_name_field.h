#pragma once
// The filter's two style name fields (category and style) as text.
#include <string>

#include "filter_state.h"

namespace qv {

// The text up to the terminator, or the whole field when it has none.
std::string StyleNameText(const char (&field)[kStyleNameSize]);

// text cut to fit and terminated; the rest of the field zero, so that a
// shorter name leaves nothing of the one before it in the saved state.
void StoreStyleName(char (&field)[kStyleNameSize], const std::string& text);

}  // namespace qv
