/*
 * Cuts the class identifier out of a key path and checks that a text has the full 36-character
 * form.
 */
#include "class_id_text.h"

namespace keytrawl {

std::u16string ClassIdTextFromPath(const std::u16string& path) {
  const std::size_t open = path.find(u'{');
  std::u16string rest = open == std::u16string::npos ? path : path.substr(open + 1);
  // Searched in the rest only, so a "}" ahead of the first "{" does not count.
  const std::size_t close = rest.find(u'}');
  if (close == std::u16string::npos) return std::u16string();
  return rest.substr(0, close);
}

bool IsClassIdForm(const std::u16string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The dashes of the 8-4-4-4-12 form stand at these positions.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != u'-') return false;
    } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace keytrawl
