/*
 * Computes the geometry, lines, readout texts and file bytes as plain values. LayoutMaskView must
 * run first, since painting and mouse readout both measure by its MaskLayout and so agree; the
 * file functions need none.
 */
#include "mask_view.h"

#include <algorithm>
#include <cmath>

namespace qv {

MaskLayout LayoutMaskView(const ViewFrame& frame) {
  MaskLayout layout;
  // Integer division leaves up to 63 pixels unused; below 64 pixels the minimum of 1 makes the
  // child wider than its frame.
  layout.columnWidth = std::max(frame.width / kMaskColumns, 1);
  layout.scale = frame.height / 100.0;
  layout.viewHeight = int(std::trunc(layout.scale * 100));
  layout.child = {frame.left, frame.top, layout.columnWidth * kMaskColumns + 2, layout.viewHeight + 2};
  return layout;
}

std::optional<MaskPoint> MaskPointFromMouse(const MaskLayout& layout, int x, int y) {
  if (layout.scale <= 0) return std::nullopt;
  // y grows downwards, so it is subtracted: at height 200 and scale 2, y 100 reads 50 %.
  const int percent = int(std::clamp(std::trunc((layout.viewHeight - y) / layout.scale), 0.0, 100.0));
  const int key = std::clamp(x / layout.columnWidth + kFirstMaskKey, 0, kKeyCount - 1);
  return MaskPoint{key, percent};
}

std::string MaskKeyText(const MaskPoint& point) { return std::to_string(point.key); }

std::string MaskPercentText(const MaskPoint& point) { return std::to_string(point.percent) + " %"; }

MaskPainting PaintMask(const MaskLayout& layout, const K30Params& params, const KeyHistogram& shares) {
  MaskPainting painting;
  const auto height = [&](int percent) { return layout.viewHeight - int(std::trunc(percent * layout.scale)); };
  for (int i = 0; i < kMaskColumns; ++i) {
    const int key = kFirstMaskKey + i;
    for (int x = i * layout.columnWidth; x < (i + 1) * layout.columnWidth; ++x) {
      // The added 1 keeps the lowest share's row inside the excluded bottom, so equal limits still
      // draw one pixel.
      if (params.maskMin[key] != kNotInMask)
        painting.mask.push_back({x, height(params.maskMax[key]), height(params.maskMin[key]) + 1});
      if (shares[size_t(key)] != 0) painting.shares.push_back({x, height(shares[size_t(key)])});
    }
  }
  return painting;
}

std::array<uint8_t, kK30DatSize> K30DatBytes(const KeyHistogram& shares) {
  std::array<uint8_t, kK30DatSize> bytes;
  for (size_t k = 0; k < shares.size(); ++k)
    for (size_t b = 0; b < 4; ++b) bytes[k * 4 + b] = uint8_t(uint32_t(shares[k]) >> (8 * b));
  return bytes;
}

std::optional<std::string> K30DatPath(std::string_view modulePath, size_t bufferSize) {
  const size_t cut = modulePath.find_last_of('\\');
  std::string path(modulePath.substr(0, cut == std::string_view::npos ? 0 : cut + 1));
  path += "K30.dat";
  // An equal size fails too: the bare name's 7 characters need a buffer of 8.
  if (path.size() >= bufferSize) return std::nullopt;
  return path;
}

}  // namespace qv
