/*
 * Joins value bytes in pairs, low byte first, into text: 51 00 56 00 gives QV.
 */
#include "value_text.h"

namespace keytrawl {

std::u16string ValueDataAsText(const std::vector<std::uint8_t>& data) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const char16_t c = char16_t(data[i] | (data[i + 1] << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

}  // namespace keytrawl
