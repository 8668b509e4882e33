/*
 * Shows the drum mask with the part's key shares drawn over it, and can save the shares to a file.
 * The dialog lays a drawing child over a frame control; the child paints from the stored layout
 * and writes the key and percentage under the mouse into the dialog's text fields. Parameters and
 * shares are held by reference, so the caller must keep both alive while the dialog is open.
 */
#include "mask_dialog.h"

#include <windows.h>

#include "center_on_owner.h"
#include "dialog.h"
#include "drawing_child.h"
#include "gdi_object.h"
#include "mask_dialog_ids.h"
#include "mask_view.h"
#include "replace_file.h"
#include "rule_dialog.h"

namespace qv {

namespace {

constexpr COLORREF kShareColour = RGB(255, 0, 0);

// The drawing child: the mask and the part's shares, and the read-out of
// the point under the mouse into the dialog's texts.
class MaskView final : public fw::DrawingChild {
 public:
  MaskView(const K30Params& params, const KeyHistogram& shares, HPEN pen)
      : params_(params), shares_(shares), pen_(pen) {}

  // The layout is stored before the child is placed, so painting and mouse reading use the same
  // geometry as the new position.
  void Lay(const MaskLayout& layout) {
    layout_ = layout;
    Place(layout.child.left, layout.child.top, layout.child.width, layout.child.height);
  }

 protected:
  void Paint(HDC dc) override {
    const MaskPainting painting = PaintMask(layout_, params_, shares_);
    fw::SelectGuard pen(dc, pen_);
    for (const ColumnLine& line : painting.mask) {
      // LineTo leaves out its end point, so the pixel at line.bottom itself is not drawn.
      MoveToEx(dc, line.x, line.top, nullptr);
      LineTo(dc, line.x, line.bottom);
    }
    // Drawn after the mask lines, so a share stays visible where the two meet.
    for (const ViewPixel& pixel : painting.shares) SetPixel(dc, pixel.x, pixel.y, kShareColour);
  }

  void MouseMove(int x, int y) override {
    const std::optional<MaskPoint> point = MaskPointFromMouse(layout_, x, y);
    // Where the layout gives no point, the texts keep their last reading.
    if (!point) return;
    const HWND dialog = GetParent(hwnd());
    SetDlgItemTextA(dialog, IDC_MASK_KEY, MaskKeyText(*point).c_str());
    SetDlgItemTextA(dialog, IDC_MASK_PERCENT, MaskPercentText(*point).c_str());
  }

 private:
  const K30Params& params_;
  const KeyHistogram& shares_;
  HPEN pen_;
  MaskLayout layout_{};
};

class MaskDialog final : public fw::Dialog {
 public:
  MaskDialog(const K30Params& params, const KeyHistogram& shares, HPEN pen)
      : Dialog(Window::ThisModule(), "K30"), shares_(shares), view_(params, shares, pen) {
    OnCommand(IDC_MASK_SAVE, BN_CLICKED, &MaskDialog::Save);
    // Moves over the drawing child go to the child, so the dialog gets this message once the mouse
    // is outside it, and the old reading is cleared.
    OnMessage(WM_MOUSEMOVE, &MaskDialog::ClearReadOut);
  }

 protected:
  BOOL OnInitDialog() override {
    fw::CenterOnOwner(hwnd());
    RECT frame;
    if (view_.CreateOverFrame(hwnd(), IDC_MASK_FRAME, kRuleDrawingClass, frame))
      view_.Lay(LayoutMaskView({frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}));
    // As the answer to WM_INITDIALOG, FALSE keeps Windows from setting the default keyboard focus.
    return FALSE;
  }

 private:
  // Errors are not shown: without a path, a file or room the old file stays.
  void Save() {
    try {
      char module[MAX_PATH];
      const DWORD length = GetModuleFileNameA(Window::ThisModule(), module, MAX_PATH);
      // A return equal to the buffer size means the path was cut off.
      if (length == 0 || length >= MAX_PATH) return;
      const std::optional<std::string> path = K30DatPath(module, MAX_PATH);
      if (!path) return;
      const std::array<uint8_t, kK30DatSize> bytes = K30DatBytes(shares_);
      fw::ReplaceFile(path->c_str(), bytes.data(), bytes.size());
    } catch (...) {
      // Out of memory for the path: not saved, as when the file cannot be written.
    }
  }

  LRESULT ClearReadOut(WPARAM, LPARAM) {
    SetDlgItemTextA(hwnd(), IDC_MASK_KEY, "");
    SetDlgItemTextA(hwnd(), IDC_MASK_PERCENT, "");
    return 0;
  }

  const KeyHistogram& shares_;
  MaskView view_;
};

}  // namespace

void WindowsMaskWindow::Show(const void* owner, const K30Params& params, const KeyHistogram& shares) {
  RunRuleDialog<MaskDialog>(owner, params, shares);
}

}  // namespace qv
