/*
 * Splits a description field into text, axis groups and label in one forward scan. For example,
 * Waltz%31x2$Swing gives the text Waltz, the rows 2, 0, unset and 1, and the label Swing.
 */
#include "style_description.h"

#include <cstring>
#include <string_view>

namespace qv {

namespace {

constexpr size_t kAxisGroupLength = 5;  // "%" and one character per axis

}  // namespace

StyleDescription ParseStyleDescription(const uint8_t* field, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), size));
  StyleDescription description;
  size_t pos = all.find_first_of("%$");
  description.text = std::string(all.substr(0, pos));
  if (pos == std::string_view::npos) return description;

  // Groups may repeat; a later one overrides only the axes for which it has a digit from 1 to 7.
  for (; pos < all.size() && all[pos] == '%'; pos += kAxisGroupLength) {
    // A group the text ends inside ends the tail.
    if (all.size() - pos < kAxisGroupLength) return description;
    for (size_t axis = 0; axis < description.regulatorAxes.size(); ++axis) {
      const char c = all[pos + 1 + axis];
      if (c >= '1' && c <= '7') description.regulatorAxes[axis] = uint32_t(c - '1');
    }
  }
  // Anything but a $ after the last group is dropped and the default label stays; a $ at the very
  // end gives an empty label.
  if (pos < all.size() && all[pos] == '$') description.variableLabel = std::string(all.substr(pos + 1));
  return description;
}

}  // namespace qv
