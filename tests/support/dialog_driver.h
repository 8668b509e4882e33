#pragma once
// Works a modal dialog of the test's thread from a thread of its own: it
// waits for the next dialog the test's thread shows, runs work with it
// (sending messages across threads while the test's thread sits in the
// dialog's loop), and cancels the dialog when it is still open after the
// watchdog's time.
//   qvtest::DialogDriver driver([](HWND dialog) { ...; qvtest::ClickButton(dialog, IDOK); });
//   dialog.DoModal(owner);
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

namespace qvtest {

class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(HWND dialog)> work, DWORD watchdogMs = 10000);
  ~DialogDriver();  // waits for the driving thread
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // The dialog that was driven (it may be gone by now), or none yet.
  HWND dialog() const;
  // True when the watchdog had to cancel the dialog, or none came.
  bool timedOut() const { return timedOut_; }

  // Called by the catcher's hook on the test's thread.
  bool Claim(HWND dialog);
  DWORD thread() const { return thread_; }

 private:
  void Drive();

  std::function<void(HWND)> work_;
  DWORD watchdogMs_;
  DWORD thread_;
  std::atomic<HWND> dialog_{nullptr};
  std::atomic<bool> timedOut_{false};
  std::thread driver_;
};

// A button click as the user's: BM_CLICK, sent.
void ClickButton(HWND dialog, int id);

}  // namespace qvtest
