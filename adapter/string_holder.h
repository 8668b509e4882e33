#pragma once
// One owned heap text, or none.
#include <cstdint>

namespace pontavo {

class StringHolder {
 public:
  StringHolder() = default;
  ~StringHolder();
  StringHolder(const StringHolder&) = delete;
  StringHolder& operator=(const StringHolder&) = delete;

  // Room for n characters; a longer text is cut. 0 frees the text.
  bool Resize(int32_t n);
  // No text on either side counts as the empty text; differing bytes compare unsigned.
  int32_t Compare(const char* other) const;
  const char* text() const { return text_; }
  char* data() { return text_; }

 private:
  char* text_ = nullptr;
};

}  // namespace pontavo
