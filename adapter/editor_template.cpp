/*
 * Formats the editor template into the caller's buffer, with the page's view starting at 20, right
 * below the preset bar.
 */
#include "editor_template.h"

#include <cstdio>

namespace pontavo {

void FormatEditorTemplate(int32_t width, int32_t height, char* text) {
  // One zero side replaces both: 300 by 0 becomes 500 by 500.
  if (width == 0 || height == 0) width = height = kFallbackPageSide;
  std::snprintf(text, kEditorTemplateSize,
                "<template name=\"editor\">"
                "<view name=\"host.PresetViewHorizontalSmall\" data=\"Preset\" size=\"0,0,140,20\"/>"
                "<view name=\"propertyPages\" size=\"0,20,%d,%d\"/>"
                "</template>",
                int(width), int(height));
}

}  // namespace pontavo
