#pragma once
// The module's one editor template: the host's preset bar above the
// filter's first property page, of the page's size or 500 by 500 when
// the page gives none.
#include <cstdint>

namespace pontavo {

inline constexpr int32_t kEditorTemplateSize = 1024;
inline constexpr int32_t kFallbackPageSide = 500;

// Writes the template for a page of width by height (either 0: the
// fallback) into `text` of kEditorTemplateSize bytes.
void FormatEditorTemplate(int32_t width, int32_t height, char* text);

}  // namespace pontavo
