#pragma once
// What the "Current Drums Mask" window draws and reads out, apart from the
// window itself: 64 columns for keys 23 to 86, each a blue bar from the
// key's lowest to its highest mask share and a red point at its share of
// the part, 100 % at the top of the view.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "k30_params.h"
#include "key_histogram.h"

namespace qv {

inline constexpr int kMaskColumns = 64;
inline constexpr int kFirstMaskKey = 23;

struct ViewFrame {
  int left;
  int top;
  int width;
  int height;
};

struct MaskLayout {
  ViewFrame child;  // the drawing child: the columns and its border
  int columnWidth;  // at least 1
  double scale;     // pixels per percent
  int viewHeight;   // 100 %
};

MaskLayout LayoutMaskView(const ViewFrame& frame);

struct MaskPoint {
  int key;
  int percent;
};

// The key and share under the mouse in the child; none when the view has
// no height to measure in.
std::optional<MaskPoint> MaskPointFromMouse(const MaskLayout& layout, int x, int y);
std::string MaskKeyText(const MaskPoint& point);      // "36"
std::string MaskPercentText(const MaskPoint& point);  // "50 %"

// A vertical line from top down to bottom, bottom excluded.
struct ColumnLine {
  int x;
  int top;
  int bottom;
};
struct ViewPixel {
  int x;
  int y;
};
struct MaskPainting {
  std::vector<ColumnLine> mask;    // blue
  std::vector<ViewPixel> shares;  // red
};

MaskPainting PaintMask(const MaskLayout& layout, const K30Params& params, const KeyHistogram& shares);

// "K30.dat": the 128 shares as little-endian 32-bit integers, no header.
inline constexpr size_t kK30DatSize = 512;
std::array<uint8_t, kK30DatSize> K30DatBytes(const KeyHistogram& shares);

// "K30.dat" beside the module at modulePath; none when the path and its
// terminator would not fit in bufferSize characters.
std::optional<std::string> K30DatPath(std::string_view modulePath, size_t bufferSize);

}  // namespace qv
