/*
 * Operates a modal dialog from a second thread while the thread that opened it is held in the
 * dialog's loop. Drivers register in a list shared under a lock. IsDrivenDialog offers a new
 * dialog to the drivers of its thread, and the claim is what Drive polls for before it runs the
 * work and waits for the window to close.
 */
#include "dialog_driver.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "driven_dialogs.h"

namespace qvtest {
namespace {

std::mutex driversLock;
std::vector<DialogDriver*> drivers;

}  // namespace

bool IsDrivenDialog(HWND dialog) {
  const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
  std::lock_guard<std::mutex> hold(driversLock);
  // Claimed dialogs are matched first, so one activated again isn't handed to a second driver
  // waiting on the same thread.
  for (DialogDriver* d : drivers)
    if (d->dialog() == dialog) return true;
  for (DialogDriver* d : drivers)
    if (d->thread() == thread && d->Claim(dialog)) return true;
  return false;
}

DialogDriver::DialogDriver(std::function<void(HWND)> work, DWORD watchdogMs)
    : work_(std::move(work)), watchdogMs_(watchdogMs), thread_(GetCurrentThreadId()) {
  {
    std::lock_guard<std::mutex> hold(driversLock);
    drivers.push_back(this);
  }
  driver_ = std::thread(&DialogDriver::Drive, this);
}

DialogDriver::~DialogDriver() {
  driver_.join();
  std::lock_guard<std::mutex> hold(driversLock);
  drivers.erase(std::remove(drivers.begin(), drivers.end(), this), drivers.end());
}

HWND DialogDriver::dialog() const { return dialog_; }

bool DialogDriver::Claim(HWND dialog) {
  HWND none = nullptr;
  // Succeeds only while nothing is claimed, so a driver takes one dialog in its lifetime.
  return dialog_.compare_exchange_strong(none, dialog);
}

void DialogDriver::Drive() {
  const DWORD start = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
  auto late = [&] { return GetTickCount() - start >= watchdogMs_; };
  // Shown once its WM_INITDIALOG is over.
  while (!(dialog_ && IsWindowVisible(dialog_)) && !late()) Sleep(5);
  HWND dialog = dialog_;
  if (!dialog || !IsWindowVisible(dialog)) {
    timedOut_ = true;
    return;
  }
  work_(dialog);
  while (IsWindow(dialog) && !late()) Sleep(5);
  if (IsWindow(dialog)) {
    timedOut_ = true;
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
}

void ClickButton(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

}  // namespace qvtest
