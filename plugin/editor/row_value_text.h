#pragma once
// Reading the rows' numbers back from text: a button's caption and the value
// editor's text.
#include <cstdint>
#include <string>

namespace qv {

// A caption read as an unsigned number, so a negative one fails; true with
// value set when it is at most top.
bool CaptionValueInRange(const std::string& caption, uint32_t top, int16_t* value);

// The editor's whole text as a signed decimal number (spaces around it
// allowed); true with value set when it lies in low..high.
bool EditorValueInRange(const std::string& text, int low, int high, int* value);

}  // namespace qv
