/*
 * Resizes and compares one malloc'd text, where a null pointer stands for no text.
 */
#include "string_holder.h"

#include <cstdlib>
#include <cstring>

namespace pontavo {

StringHolder::~StringHolder() { std::free(text_); }

bool StringHolder::Resize(int32_t n) {
  if (n <= 0) {
    std::free(text_);
    text_ = nullptr;
    return true;
  }
  if (text_) {
    // On failure realloc leaves the old block valid, so text_ is replaced only after success.
    char* grown = static_cast<char*>(std::realloc(text_, size_t(n) + 1));
    if (!grown) return false;
    // Cuts "abcdef" to "abc" for n = 3; when growing, the earlier terminator still ends the text.
    grown[n] = 0;
    text_ = grown;
    return true;
  }
  text_ = static_cast<char*>(std::malloc(size_t(n) + 1));
  if (!text_) return false;
  text_[0] = 0;
  return true;
}

int32_t StringHolder::Compare(const char* other) const {
  const char* mine = text_ ? text_ : "";
  const int result = std::strcmp(mine, other ? other : "");  // compares as unsigned char
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

}  // namespace pontavo
