#include "loaded_state_check.h"

#include <cstring>

#include "style_path.h"

namespace qv {
namespace {

// What follows the end of a name is kept as it came.
void EndWithinField(char (&name)[kStyleNameSize]) {
  if (!std::memchr(name, '\0', sizeof name)) name[sizeof name - 1] = '\0';
}

}  // namespace

bool IsPlainStyleName(const char* name) { return name[0] == '\0' || IsValidStyleName(name); }

bool AcceptLoadedStyleNames(FilterState& state) {
  EndWithinField(state.styleCategory);
  EndWithinField(state.styleName);
  return IsPlainStyleName(state.styleCategory) && IsPlainStyleName(state.styleName);
}

}  // namespace qv
