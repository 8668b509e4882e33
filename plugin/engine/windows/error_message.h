#pragma once
// Shows the text of an ErrorCode (1 to 19) in a message box with the stop icon.
#include <windows.h>

#include "error_code.h"

namespace qv {

// The text of LastErrorCode.
void ShowErrorMessage();
// The text of the given code, whatever another thread has recorded meanwhile.
void ShowErrorMessage(ErrorCode code);
// The same, owned by owner.
void ShowErrorMessage(ErrorCode code, HWND owner);

}  // namespace qv
