/*
 * Turns event records into bars and read-outs. Refresh has to run first: it fills the caller's
 * bins with shares and sets the measures that PaintBars and ReadOutAt work from. Both use the same
 * bin width, so a read-out matches the bar under the mouse.
 */
#include "analyzer_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

AnalyzerView::AnalyzerView(const EventRecord* records, HistogramBins& bins, uint16_t ticksPerQuarter,
                           uint8_t expressionController)
    : input_{records, expressionController, HistogramUnit(ticksPerQuarter)}, bins_(bins) {}

void AnalyzerView::Refresh(int type, bool byTime, const AnalyzerFrame& frame) {
  type_ = type;
  shape_ = ShapeOf(type);
  NormaliseHistogram(bins_, CountHistogram(type, byTime, input_, bins_));
  // At least 1 because ReadOutAt divides by it; a width of 300 gives 128 bins 2 pixels each.
  binWidth_ = std::max(frame.width / shape_.binCount, 1);
  scale_ = (frame.height - 2) / 100.0;
  viewHeight_ = int(std::trunc(scale_ * 100));
  child_ = {frame.left, frame.top, binWidth_ * shape_.binCount + 2, viewHeight_ + 2};
}

const char* AnalyzerView::PositionCaption() const {
  return type_ == HistogramDuration || type_ == HistogramCross ? "Pos (x/64)" : "Position";
}

std::vector<BarLine> AnalyzerView::PaintBars() const {
  std::vector<BarLine> lines;
  for (int i = 0; i < shape_.binCount; ++i) {
    const int64_t v = bins_[size_t(i)];
    if (v == 0) continue;
    // A tiny share still gets a visible bar; at scale 1.0 a share of 5000 gives h = 50.
    const int h = std::max(int(std::trunc(double(v) * scale_ / 100.0)), 1);
    for (int x = i * binWidth_; x < (i + 1) * binWidth_; ++x) lines.push_back({x, viewHeight_, viewHeight_ - h - 1});
  }
  return lines;
}

std::optional<ReadOut> AnalyzerView::ReadOutAt(int x) const {
  const int bin = x / binWidth_;
  // The sign needs its own test, as -1 / 2 truncates to bin 0.
  if (x < 0 || bin >= shape_.binCount) return std::nullopt;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%3.2f%%", double(bins_[size_t(bin)]) / 100.0);
  return ReadOut{std::to_string(bin * shape_.step + shape_.offset), percent};
}

}  // namespace qv
