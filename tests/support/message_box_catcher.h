#pragma once
// Answers every message box shown on the installing thread, so that no test
// can hang on a modal box, and records what each box said. Catchers nest:
// the newest one on a thread takes the boxes. Dialogs that a DialogDriver
// works are not message boxes and are left alone.
#include <windows.h>

#include <string>
#include <vector>

namespace qvtest {

struct CaughtMessageBox {
  std::string text;
  std::string caption;
  UINT icon = 0;  // MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION, MB_ICONQUESTION or 0
  HWND owner = nullptr;
};

class MessageBoxCatcher {
 public:
  explicit MessageBoxCatcher(int answer = IDOK);
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

  const std::vector<CaughtMessageBox>& boxes() const { return boxes_; }
  void clear() {
    boxes_.clear();
    answered_.clear();
  }

  // Called for each caught box; the test-wide guard uses it to fail the test.
  void (*onCaught)(const CaughtMessageBox&) = nullptr;

 private:
  static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
  void Catch(HWND box);
  static void Reread(HWND box, CaughtMessageBox& caught);

  int answer_;
  HHOOK hook_ = nullptr;
  MessageBoxCatcher* previous_ = nullptr;
  std::vector<CaughtMessageBox> boxes_;
  std::vector<HWND> answered_;
};

}  // namespace qvtest
