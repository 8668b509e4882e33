#include "loaded_state_check.h"

#include <cstring>

namespace qv {
namespace {

// What follows the end of a name is kept as it came.
void EndWithinField(char (&name)[kStyleNameSize]) {
  if (!std::memchr(name, '\0', sizeof name)) name[sizeof name - 1] = '\0';
}

}  // namespace

bool IsPlainStyleName(const char* name) {
  if (std::strpbrk(name, "\\/:")) return false;
  return name[0] == '\0' || name[std::strspn(name, ". ")] != '\0';
}

bool AcceptLoadedStyleNames(FilterState& state) {
  EndWithinField(state.styleCategory);
  EndWithinField(state.styleName);
  return IsPlainStyleName(state.styleCategory) && IsPlainStyleName(state.styleName);
}

}  // namespace qv
