/*
 * Parses decimal numbers and writes the result only on success, so a refused text leaves the
 * caller's value alone.
 */
#include "row_value_text.h"

#include <cerrno>
#include <cstdlib>

namespace qv {
namespace {

bool OnlySpacesFrom(const char* p) {
  while (*p == ' ') ++p;
  return *p == '\0';
}

}  // namespace

bool CaptionValueInRange(const std::string& caption, uint32_t top, int16_t* value) {
  const char* begin = caption.c_str();
  char* end = nullptr;
  errno = 0;
  const unsigned long long read = std::strtoull(begin, &end, 10);
  // strtoull takes "-5" as a huge number: a negative caption fails.
  if (end == begin || errno != 0 || read > top) return false;
  *value = int16_t(read);
  return true;
}

bool EditorValueInRange(const std::string& text, int low, int high, int* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(begin, &end, 10);
  // end equals begin when there are no digits, and errno reports overflow; "12 " passes and "12a"
  // fails.
  if (end == begin || errno != 0 || !OnlySpacesFrom(end)) return false;
  if (read < low || read > high) return false;
  *value = int(read);
  return true;
}

}  // namespace qv
