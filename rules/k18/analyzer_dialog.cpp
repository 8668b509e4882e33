/*
 * Shows one histogram at a time and lets radio buttons switch it. Each choice lands in type_ or
 * byTime_ and goes through the dialog's Refresh, which has the model recount and lay out the bars
 * before the drawing child is placed. The child only reads that model, to paint and to look up the
 * bin under the mouse. Both windows share valueShown_: the child raises it, the dialog lowers it.
 */
#include "analyzer_dialog.h"

#include <windows.h>

#include "analyzer_dialog_ids.h"
#include "center_on_owner.h"
#include "dialog.h"
#include "drawing_child.h"
#include "gdi_object.h"
#include "rule_dialog.h"

namespace qv {

namespace {

// The drawing child: the bars, and the read-out of the bin under the mouse
// into the dialog's texts.
class HistogramView final : public fw::DrawingChild {
 public:
  HistogramView(const AnalyzerView& model, HPEN pen, bool& valueShown)
      : model_(model), pen_(pen), valueShown_(valueShown) {}

 protected:
  void Paint(HDC dc) override {
    fw::SelectGuard pen(dc, pen_);
    for (const BarLine& line : model_.PaintBars()) {
      MoveToEx(dc, line.x, line.bottom, nullptr);
      LineTo(dc, line.x, line.top);
    }
  }

  void MouseMove(int x, int) override {
    valueShown_ = true;
    const std::optional<ReadOut> readOut = model_.ReadOutAt(x);
    // Right of the last bin the texts of the previous bin stay until the dialog clears them.
    if (!readOut) return;
    const HWND dialog = GetParent(hwnd());
    SetDlgItemTextA(dialog, IDC_ANALYZER_VALUE, readOut->value.c_str());
    SetDlgItemTextA(dialog, IDC_ANALYZER_PERCENT, readOut->percent.c_str());
  }

 private:
  const AnalyzerView& model_;
  HPEN pen_;
  bool& valueShown_;
};

class AnalyzerDialog final : public fw::Dialog {
 public:
  AnalyzerDialog(AnalyzerView& model, HPEN pen)
      : Dialog(Window::ThisModule(), "K18"), model_(model), view_(model, pen, valueShown_) {
    for (int id = IDC_ANALYZER_NOTES; id <= IDC_ANALYZER_PRIORITY; ++id)
      OnCommand(id, BN_CLICKED, &AnalyzerDialog::ChooseHistogram);
    OnCommand(IDC_ANALYZER_BY_ENROLLMENT, BN_CLICKED, &AnalyzerDialog::ChooseByEnrollment);
    OnCommand(IDC_ANALYZER_BY_TIME, BN_CLICKED, &AnalyzerDialog::ChooseByTime);
    OnMessage(WM_MOUSEMOVE, &AnalyzerDialog::ClearReadOut);
  }

 protected:
  BOOL OnInitDialog() override {
    fw::CenterOnOwner(hwnd());
    // The button IDs run in the order of the HistogramType values, so type 4 is button 1009;
    // reordering one means reordering the other.
    CheckRadioButton(hwnd(), IDC_ANALYZER_NOTES, IDC_ANALYZER_PRIORITY, IDC_ANALYZER_NOTES + type_);
    CheckRadioButton(hwnd(), IDC_ANALYZER_BY_ENROLLMENT, IDC_ANALYZER_BY_TIME,
                     IDC_ANALYZER_BY_ENROLLMENT + (byTime_ ? 1 : 0));
    RECT frame;
    view_.CreateOverFrame(hwnd(), IDC_ANALYZER_FRAME, kRuleDrawingClass, frame);
    // Must be set before Refresh, which lays the bars out in frame_.
    frame_ = {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
    Refresh();
    return FALSE;
  }
  // Close, Escape and the system close end the dialog alike.
  void OnOK() override { EndDialog(hwnd(), 0); }
  void OnCancel() override { EndDialog(hwnd(), 0); }

 private:
  void Refresh() {
    model_.Refresh(type_, byTime_, frame_);
    SetDlgItemTextA(hwnd(), IDC_ANALYZER_POSITION, model_.PositionCaption());
    // Without a child window the count and the caption are still updated; only the placing is
    // skipped.
    if (!view_.hwnd()) return;
    const AnalyzerFrame child = model_.child();
    view_.Place(child.left, child.top, child.width, child.height);
  }

  void ChooseHistogram() {
    for (int id = IDC_ANALYZER_NOTES; id <= IDC_ANALYZER_PRIORITY; ++id)
      if (IsDlgButtonChecked(hwnd(), id) == BST_CHECKED) type_ = id - IDC_ANALYZER_NOTES;
    Refresh();
  }
  void ChooseByEnrollment() {
    byTime_ = false;
    Refresh();
  }
  void ChooseByTime() {
    byTime_ = true;
    Refresh();
  }

  // Runs when the mouse moves over the dialog itself; the flag spares rewriting empty texts on
  // each further move.
  LRESULT ClearReadOut(WPARAM, LPARAM) {
    if (valueShown_) {
      valueShown_ = false;
      SetDlgItemTextA(hwnd(), IDC_ANALYZER_PERCENT, "");
      SetDlgItemTextA(hwnd(), IDC_ANALYZER_VALUE, "");
    }
    return 0;
  }

  AnalyzerView& model_;
  int type_ = HistogramNotes;  // each call starts with the notes, by records
  bool byTime_ = false;
  // Declared before view_, which keeps a reference to it, so it outlives the view.
  bool valueShown_ = false;
  AnalyzerFrame frame_{};
  HistogramView view_;
};

}  // namespace

void WindowsAnalyzerWindow::Show(const void* owner, AnalyzerView& view) { RunRuleDialog<AnalyzerDialog>(owner, view); }

}  // namespace qv
