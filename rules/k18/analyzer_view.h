#pragma once
// What the "Tool: Analyzer" dialog shows, apart from the windows: the
// chosen histogram laid out in the drawing frame as blue bars, 100 % at the
// top, and the value and share of the bin under the mouse.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "k18_histograms.h"

namespace qv {

struct AnalyzerFrame {
  int left;
  int top;
  int width;
  int height;
};

struct BarLine {  // from (x, bottom) up to (x, top), top excluded
  int x;
  int bottom;
  int top;
};

struct ReadOut {
  std::string value;    // text 1000
  std::string percent;  // text 1001
};

class AnalyzerView {
 public:
  AnalyzerView(const EventRecord* records, HistogramBins& bins, uint16_t ticksPerQuarter,
               uint8_t expressionController);

  // Counts the chosen histogram again and lays it out in frame.
  void Refresh(int type, bool byTime, const AnalyzerFrame& frame);

  // "Pos (x/64)" for the histograms counted in sixty-fourths, else "Position".
  const char* PositionCaption() const;
  AnalyzerFrame child() const { return child_; }
  std::vector<BarLine> PaintBars() const;
  // None right of the last bin.
  std::optional<ReadOut> ReadOutAt(int x) const;

  const HistogramBins& bins() const { return bins_; }

 private:
  HistogramInput input_;
  HistogramBins& bins_;
  int type_ = HistogramNotes;
  HistogramShape shape_ = ShapeOf(HistogramNotes);
  int binWidth_ = 1;
  double scale_ = 0;
  int viewHeight_ = 0;
  AnalyzerFrame child_{};
};

}  // namespace qv
