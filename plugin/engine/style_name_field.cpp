/*
 * Converts the fixed-size name fields to and from strings.
 */
#include "style_name_field.h"

#include <algorithm>
#include <cstring>

namespace qv {

std::string StyleNameText(const char (&field)[kStyleNameSize]) {
  return std::string(field, strnlen(field, sizeof field));
}

void StoreStyleName(char (&field)[kStyleNameSize], const std::string& text) {
  std::memset(field, 0, sizeof field);
  // At least the last byte is never copied over, so the zero fill leaves a terminator there.
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

}  // namespace qv
