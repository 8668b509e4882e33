#pragma once
// Which dialogs a DialogDriver works, so that the message-box catcher
// leaves them alone: while a driver waits, the next dialog that a thread
// activates is the driver's; every other one is a message box.
#include <windows.h>

namespace qvtest {

// True when dialog (a #32770 just activated) is, or now becomes, a
// driven dialog.
bool IsDrivenDialog(HWND dialog);

}  // namespace qvtest
